// The application object: its title, its error box and the one place where
// handlers are dispatched.
#include "case_name.h"
#include "forms.h"
#include "modal_boxes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

// Pairs an executable path with the title that ApplicationTitleFor must make of it.
struct TitleCase {
    std::string path;
    std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* out)
{
    *out << '"' << c.path << "\" gives \"" << c.title << '"';
}

class ApplicationTitle : public ::testing::TestWithParam<TitleCase> {};

// Worked from the cases: "C:/TOOLS/PROBE.TOOL.EXE" keeps the file name "PROBE.TOOL.EXE" and cuts
// it at its first dot to "PROBE". Every character after the first is lowered, giving "Probe". A
// lowercase first letter stays, as in "i2cbuscheck". A name that begins with a dot, such as
// ".hidden", leaves an empty title.
TEST_P(ApplicationTitle, IsTheFileNameCutAtTheFirstDotAndLowered)
{
    EXPECT_EQ(ApplicationTitleFor(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Application, ApplicationTitle,
    ::testing::Values(TitleCase{"C:/TOOLS/PROBE.TOOL.EXE", "Probe"},
        TitleCase{"/usr/lib/i2cbuscheck/i2cbuscheck", "i2cbuscheck"}, TitleCase{"I2CBUSCHECK", "I2cbuscheck"},
        TitleCase{"/opt/x/.hidden", ""}, TitleCase{"noext", "noext"}),
    [](const auto& info) { return caseName(info.param.path); });

struct ErrorTextCase {
    std::string message;
    std::string shown;
};

void PrintTo(const ErrorTextCase& c, std::ostream* out)
{
    *out << '"' << c.message << "\" shown as \"" << c.shown << '"';
}

class ErrorBoxRule : public ::testing::TestWithParam<ErrorTextCase> {};

// The full stop is added only when the last character sorts after '.'. 'r', '7', '/' and even '?'
// (0x3F) get one. '!', ')', ' ', '"' and '-' sort before '.', so they do not. A message that
// already ends in '.' is left alone, and an empty message stays empty.
TEST_P(ErrorBoxRule, AddsAFullStopOnlyAfterCharactersSortingAfterIt)
{
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Application, ErrorBoxRule,
    ::testing::Values(ErrorTextCase{"Fehler", "Fehler."}, ErrorTextCase{"Code 7", "Code 7."},
        ErrorTextCase{"Why?", "Why?."}, ErrorTextCase{"Done.", "Done."}, ErrorTextCase{"Stop!", "Stop!"},
        ErrorTextCase{"(x)", "(x)"}, ErrorTextCase{"trailing ", "trailing "}, ErrorTextCase{"quoted\"", "quoted\""},
        ErrorTextCase{"", ""}, ErrorTextCase{"a/", "a/."}, ErrorTextCase{"a-", "a-"}),
    [](const auto& info) { return caseName(info.param.message); });

struct EscapingCase {
    const char* name;
    std::function<void()> handler;
    std::string shown;
};

void PrintTo(const EscapingCase& c, std::ostream* out)
{
    *out << c.name << " shown as \"" << c.shown << '"';
}

class DispatchedHandler : public ::testing::TestWithParam<EscapingCase> {};

// The second handler setting after proves that the dispatch loop goes on after the first one
// throws. Exactly one stop box, carrying the application's title, must have been collected by
// boxes.
TEST_P(DispatchedHandler, AnEscapedErrorIsShownInTheErrorBoxAndTheLoopGoesOn)
{
    ModalBoxes boxes;
    bool after = false;
    Application->Dispatch(GetParam().handler);
    Application->Dispatch([&] { after = true; });

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, GetParam().shown);
    EXPECT_EQ(boxes.shown()[0].title, Application->Title());
    EXPECT_TRUE(boxes.shown()[0].stopIcon);
    EXPECT_TRUE(after);
}

// Both the platform error and the standard exception pass their text through the error box rule. A
// thrown int has no message, so its box is still shown, with empty text.
INSTANTIATE_TEST_SUITE_P(Application, DispatchedHandler,
    ::testing::Values(EscapingCase{"PlatformError", [] { throw EConvertError("'x' ist kein gültiger Integerwert"); },
                          "'x' ist kein gültiger Integerwert."},
        EscapingCase{"StandardError", [] { throw std::runtime_error("disk full"); }, "disk full."},
        EscapingCase{"AnythingElse", [] { throw 42; }, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The test binary's name has no dot, so the whole name becomes the title.
TEST(Application, TheTitleComesFromTheRunningExecutable)
{
    EXPECT_EQ(Application->Title(), "platform_tests");
}

} // namespace
