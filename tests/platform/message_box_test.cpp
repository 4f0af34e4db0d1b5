// Every way the program opens a message box shows its text as typed: markup
// and character references in it are drawn as the characters they are.
#include "forms.h"
#include "modal_boxes.h"
#include "winapi.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

const std::string kMarkup = "'<b>7</b>&lt;<i>x</i>&amp;'";

struct BoxCase {
    std::string name;
    std::function<void()> open;
    std::string shown;
};

void PrintTo(const BoxCase& box, std::ostream* out)
{
    *out << box.name;
}

class MessageBoxText : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxText, IsDrawnLiterally)
{
    ModalBoxes boxes;
    GetParam().open();

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, GetParam().shown);
    EXPECT_TRUE(boxes.shown()[0].literal) << "the box interprets markup in " << GetParam().shown;
}

INSTANTIATE_TEST_SUITE_P(Platform, MessageBoxText,
    ::testing::Values(BoxCase{"SystemBox", [] { MessageBoxA(nullptr, kMarkup.c_str(), "Error", MB_OK); }, kMarkup},
        BoxCase{"ApplicationBox", [] { Application->MessageBox(kMarkup, "Error", MB_OK); }, kMarkup},
        BoxCase{"ErrorBox", [] { Application->Dispatch([] { throw Exception(kMarkup); }); }, kMarkup}),
    [](const auto& info) { return info.param.name; });

} // namespace
