// i2cbus makes the window's line calls and pauses, in the window's order, for
// the same port, address and value: "Write data" against write, "Read data"
// against read --release, the running light's ticks against light and the
// polling's ticks against poll, each from a fresh start that opens the port.
#include "i2cbus_fixture.h"
#include "window_fixture.h"

enum class WindowAction { WriteData, ReadData, RunningLight, Polling };

struct ParityCase {
    std::string name;
    bool com1;
    int type, offset; // the items selected in the two address lists, -1 none
    WindowAction action;
    std::string valueText; // "Write data" only
    int ticks; // the modes only: timer ticks, one bus command each
    std::vector<std::string> i2cbusArguments;
};

void PrintTo(const ParityCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class WindowParity : public WindowTest, public ::testing::WithParamInterface<ParityCase> {
protected:
    void act(const ParityCase& param)
    {
        switch (param.action) {
        case WindowAction::WriteData:
            form->Edit2->SetText(param.valueText);
            click(form->ButtonWrite);
            break;
        case WindowAction::ReadData:
            click(form->ButtonRead);
            break;
        case WindowAction::RunningLight:
        case WindowAction::Polling:
            // The box starts the timer; its ticks are delivered here one by
            // one, so that their number is exact.
            click(param.action == WindowAction::RunningLight ? form->CheckBoxCount : form->CheckBoxRead);
            for (int tick = 0; tick < param.ticks; ++tick) form->Timer1Timer(form->Timer1);
            break;
        }
    }
};

TEST_P(WindowParity, I2cbusMakesTheWindowsLineCallsAndPauses)
{
    const auto& param = GetParam();
    form->RadioCom1->SetChecked(param.com1);
    if (param.type >= 0) select(form->ComboBox1, param.type);
    if (param.offset >= 0) select(form->ComboBox2, param.offset);
    act(param);

    const ScratchFolder scratch;
    const auto recording = scratch.path() / "recording";
    const ProcessEnd end = runToEnd(i2cbusOnRecorder(recording, param.i2cbusArguments));

    EXPECT_EQ(end.exitCode, 0) << end.err;
    EXPECT_GT(countOf(busLog(), "pause"), 38 * std::max(param.ticks, 1));
    // i2cbus reads the idle line once after opening the port; the window does not.
    auto calls = fileLines(recording);
    ASSERT_GT(calls.size(), 3u);
    EXPECT_EQ(calls[3], "DSR()=1");
    calls.erase(calls.begin() + 3);
    EXPECT_EQ(calls, busLog());
}

INSTANTIATE_TEST_SUITE_P(I2cbus, WindowParity,
    ::testing::Values(
        ParityCase{"WriteAtStart", false, -1, -1, WindowAction::WriteData, "85", 0, {"write", "0x40", "85"}},
        ParityCase{"WriteOffset10", false, 0, 5, WindowAction::WriteData, "$A5", 0, {"write", "0x4A", "165"}},
        ParityCase{
            "WriteCom1HighestA", true, 1, 7, WindowAction::WriteData, "0", 0, {"--port", "com1", "write", "$7E", "0"}},
        ParityCase{"ReadOffset6", false, 0, 3, WindowAction::ReadData, "", 0, {"read", "0x46", "--release"}},
        ParityCase{
            "ReadCom1HighestA", true, 1, 7, WindowAction::ReadData, "", 0, {"--port=com1", "read", "126", "--release"}},
        // Past 128 and round to 1 and 2 again.
        ParityCase{
            "RunningLightWraps", false, 0, 2, WindowAction::RunningLight, "", 10, {"light", "0x44", "--cycles", "10"}},
        ParityCase{"RunningLightCom1TypeA", true, 1, 0, WindowAction::RunningLight, "", 3,
            {"--port", "com1", "light", "0x70", "--cycles", "3"}},
        ParityCase{"PollingOffset14", false, 0, 7, WindowAction::Polling, "", 3, {"poll", "0x4E", "--cycles", "3"}},
        ParityCase{"PollingCom1TypeA", true, 1, 1, WindowAction::Polling, "", 2,
            {"--port", "com1", "poll", "0x72", "--cycles", "2"}}),
    [](const auto& info) { return info.param.name; });
