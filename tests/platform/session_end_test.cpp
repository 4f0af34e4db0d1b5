// The end of the session reaches the program as a signal. Before the loop
// runs (the start-up message), it closes the open box, and the loop will not
// start.
#include "forms.h"
#include "modal_boxes.h"
#include "winapi.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class SessionEnd : public ::testing::TestWithParam<int> {};

TEST_P(SessionEnd, ClosesTheBoxThatWaitsBeforeTheLoop)
{
    ModalBoxes boxes(60000); // no operator answers
    boxes.onOpen = [signal = GetParam()](const ShownBox&) { std::raise(signal); };
    bool answered = false;
    boxes.onAnswer = [&answered] { answered = true; };
    MessageBoxA(nullptr, "Can not load port.dll", "Error", MB_OK);

    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_FALSE(answered) << "the box stayed open until the operator answered it";
    EXPECT_TRUE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(Platform, SessionEnd, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
    [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
