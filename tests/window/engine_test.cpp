// The bus engine on the recording driver: line sequences, pauses, acknowledge
// polling, the trace and the read display.
#include "modal_boxes.h"
#include "window_fixture.h"

#include <algorithm>

namespace {

using Log = std::vector<std::string>;

Log Join(std::initializer_list<Log> parts)
{
    Log all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Log SentBits(int byte)
{
    Log bits;
    for (int mask = 0x80; mask; mask >>= 1) {
        Log bit = {(byte & mask) ? "DTR(1)" : "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause"};
        bits.insert(bits.end(), bit.begin(), bit.end());
    }
    return bits;
}

Log AckClock(int readings)
{
    Log ack = {"RTS(0)", "DTR(1)", "pause", "RTS(1)"};
    for (int i = 0; i < readings; ++i) ack.push_back(i + 1 < readings || readings == 10 ? "DSR()=1" : "DSR()=0");
    Log tail = {"DTR(1)", "RTS(0)", "pause"};
    ack.insert(ack.end(), tail.begin(), tail.end());
    return ack;
}

const Log kStart = {"DTR(0)", "pause", "RTS(0)", "pause"};
const Log kClosing = {"RTS(1)", "pause", "DTR(1)"};

} // namespace

TEST_F(WindowTest, WriteCycleMakesTheExactLineSequenceAndTrace)
{
    form->WriteCycle(64, 85);

    const Log expected = Join({kStart, SentBits(64), AckClock(1), SentBits(85), AckClock(1), kClosing});
    EXPECT_EQ(BusLog(), expected);
    EXPECT_EQ(CountOf(BusLog(), "pause"), 39);
    EXPECT_EQ(CountOf(BusLog(), "DTR(") + CountOf(BusLog(), "RTS("), 62);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende");
    EXPECT_EQ(form->StatusText, form->StatusBar1->Text());
}

TEST_F(WindowTest, ReadCycleSendsTheReadAddressAndShowsTheReceivedBits)
{
    ScriptDsr({0, 1, 1, 0, 0, 1, 0, 1, 0});

    form->ReadCycle(64);

    Log receive = {"RTS(0)"};
    for (int reading : {1, 1, 0, 0, 1, 0, 1, 0}) {
        Log bit = {"RTS(1)", "pause", "DSR()=" + std::to_string(reading), "RTS(0)", "pause"};
        receive.insert(receive.end(), bit.begin(), bit.end());
    }
    const Log nack = {"RTS(0)", "DTR(1)", "RTS(1)", "pause", "RTS(0)"};
    EXPECT_EQ(BusLog(), Join({kStart, SentBits(65), AckClock(1), receive, nack, kClosing}));
    EXPECT_EQ(CountOf(BusLog(), "pause"), 38);
    EXPECT_EQ(CountOf(BusLog(), "DTR(") + CountOf(BusLog(), "RTS("), 54);
    EXPECT_EQ(form->Edit1->Text(), "11001010 -> 202");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =0<-Adr:DatareadEnde");
}

struct AckCase {
    std::vector<int32_t> readings;
    int32_t thereafter;
    int dsrCalls;
    std::string piece;
};

class AcknowledgePolling : public WindowTest, public ::testing::WithParamInterface<AckCase> {};

TEST_P(AcknowledgePolling, CountsNonzeroReadingsUpToTen)
{
    const auto& param = GetParam();
    const std::vector<int32_t> readings = param.readings;
    if (auto setScript = Export<void (*)(const int32_t*, int32_t, int32_t)>("RecorderScriptDsr"))
        setScript(readings.data(), static_cast<int32_t>(readings.size()), param.thereafter);

    form->StatusText.clear();
    form->SendByte(64);

    EXPECT_EQ(CountOf(BusLog(), "DSR()"), param.dsrCalls);
    EXPECT_EQ(form->StatusText, "01000000ACK" + param.piece);
}

INSTANTIATE_TEST_SUITE_P(Engine, AcknowledgePolling,
    ::testing::Values(AckCase{{0}, 0, 1, "->c =0<-"}, AckCase{{1, 1, 1, 0}, 0, 4, "->c =3<-"},
        AckCase{{1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 0, 10, "->c =9<-"}, AckCase{{}, 1, 10, "->c =10<-"},
        AckCase{{}, -5, 10, "->c =10<-"}));

TEST_F(WindowTest, SendByteSendsOnlyTheLowByte)
{
    form->StatusText.clear();
    form->SendByte(321);
    EXPECT_EQ(form->StatusText.substr(0, 8), "01000001");
    EXPECT_EQ(CountOf(BusLog(), "DTR(1)"), 2 + 2) << "two one bits, the release for the acknowledge and after it";
}

TEST_F(WindowTest, DeviceAcknowledgingTheAddressButNotTheData)
{
    ScriptDsr({0}, 1);
    form->WriteCycle(0x40, 0);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000000ACK->c =0<-Adr:00000000ACK->c =10<-Data:Ende");
}

TEST_F(WindowTest, BusWithoutDeviceShowsTenInEveryAcknowledge)
{
    ScriptDsr({}, 1);
    form->WriteCycle(64, 85);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000000ACK->c =10<-Adr:01010101ACK->c =10<-Data:Ende");
    form->ReadCycle(64);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =10<-Adr:DatareadEnde");
    EXPECT_EQ(form->Edit1->Text(), "11111111 -> 255");
}

TEST_F(WindowTest, TheLastCycleAloneIsInTheStatusBar)
{
    form->WriteCycle(0x40, 255);
    form->WriteCycle(0x4E, 0);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01001110ACK->c =0<-Adr:00000000ACK->c =0<-Data:Ende");
}

TEST_F(WindowTest, HighestAddressesOfBothTypesReadWithTheirReadBit)
{
    form->ReadCycle(78);
    form->ReadCycle(126);
    const auto transfers = Transfers();
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(transfers[0].bytes.front(), 79);
    EXPECT_EQ(transfers[1].bytes.front(), 127);
    EXPECT_EQ(form->StatusText.substr(0, 13), "Start01111111");
}

TEST_F(WindowTest, ReadingOutsideZeroToNineShowsTheLengthMessageOncePerByte)
{
    ModalBoxes boxes;
    ScriptDsr({0, 1, 32, 0, 0, 1, 0, 1, 0});

    form->ReadCycle(64);

    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Data is longer than 8 bits");
    EXPECT_EQ(boxes.Shown()[0].text, "Error");
    EXPECT_FALSE(boxes.Shown()[0].stopIcon);
    EXPECT_EQ(form->Edit1->Text(), "132001010 -> 458");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =0<-Adr:DatareadEnde");
}

struct BitsCase {
    std::string bits;
    int32_t value;
};

class BitsToValueRule : public WindowTest, public ::testing::WithParamInterface<BitsCase> {};

TEST_P(BitsToValueRule, GivesTheBinaryNumberAndADefinedValueForOddTexts)
{
    ModalBoxes boxes;
    EXPECT_EQ(form->BitsToValue(GetParam().bits), GetParam().value);
    EXPECT_EQ(boxes.Shown().size(), GetParam().bits.size() > 8 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Engine, BitsToValueRule,
    ::testing::Values(BitsCase{"11001010", 202}, BitsCase{"00000000", 0}, BitsCase{"11111111", 255}, BitsCase{"", 0},
        BitsCase{"0-1000000", 0b011000000}, BitsCase{std::string(40, '1'), -1},
        BitsCase{"-2147483648"
                 "00000000",
            0x7FF00}));
