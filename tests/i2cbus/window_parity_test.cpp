// i2cbus makes the window's line calls and pauses, in the window's order, for
// the same port, address and value: "Write data" against write, "Read data"
// against read --release, each from a fresh start that opens the port.
#include "i2cbus_fixture.h"
#include "window_fixture.h"

struct ParityCase {
    std::string name;
    bool com1;
    int type, offset; // the items selected in the two address lists, -1 none
    std::string valueText; // "Write data" only
    std::vector<std::string> i2cbusArguments;
};

void PrintTo(const ParityCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class WindowParity : public WindowTest, public ::testing::WithParamInterface<ParityCase> {};

TEST_P(WindowParity, I2cbusMakesTheWindowsLineCallsAndPauses)
{
    const auto& param = GetParam();
    form->RadioCom1->SetChecked(param.com1);
    if (param.type >= 0) Select(form->ComboBox1, param.type);
    if (param.offset >= 0) Select(form->ComboBox2, param.offset);
    form->Edit2->SetText(param.valueText);
    Click(param.valueText.empty() ? form->ButtonRead : form->ButtonWrite);

    const ScratchFolder scratch;
    const auto recording = scratch.Path() / "recording";
    const ProcessEnd end = RunToEnd(I2cbusOnRecorder(recording, param.i2cbusArguments));

    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_GT(CountOf(BusLog(), "pause"), 38);
    EXPECT_EQ(FileLines(recording), BusLog());
}

INSTANTIATE_TEST_SUITE_P(I2cbus, WindowParity,
    ::testing::Values(ParityCase{"WriteAtStart", false, -1, -1, "85", {"write", "0x40", "85"}},
        ParityCase{"WriteOffset10", false, 0, 5, "$A5", {"write", "0x4A", "165"}},
        ParityCase{"WriteCom1HighestA", true, 1, 7, "0", {"--port", "com1", "write", "$7E", "0"}},
        ParityCase{"ReadOffset6", false, 0, 3, "", {"read", "0x46", "--release"}},
        ParityCase{"ReadCom1HighestA", true, 1, 7, "", {"--port=com1", "read", "126", "--release"}}),
    [](const auto& info) { return info.param.name; });
