// The bus engine on a table of line operations that logs every call, with
// what it shows logged in the same order.
#include "bus_engine.h"
#include "case_name.h"
#include "cycle_results_print.h"
#include "line_sequences.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// Stands in for both the line operations and the observer, so that line calls and what the engine
// shows land in one log in the order they happen. The golden tables and the join comparisons
// depend on that single order.
class LoggedBus : public i2cbus::BusObserver {
public:
    // DSR answers these readings in turn, then `thereafter`.
    void scriptDsr(const std::vector<int32_t>& readings, int32_t thereafter = 0)
    {
        readings_.assign(readings.begin(), readings.end());
        thereafter_ = thereafter;
    }

    // The four callbacks are DTR, RTS, DSR and pause, placed by position into LineOperations. They
    // capture this, so the LoggedBus must outlive any engine that holds them.
    i2cbus::LineOperations operations()
    {
        return {
            [this](int32_t level) { log.push_back("DTR(" + std::to_string(level) + ")"); },
            [this](int32_t level) { log.push_back("RTS(" + std::to_string(level) + ")"); },
            [this] {
                // Takes the next scripted reading, or thereafter once the script is empty. Every
                // reading is logged with its value, which lets tests count DSR calls.
                int32_t reading = thereafter_;
                if (!readings_.empty()) {
                    reading = readings_.front();
                    readings_.pop_front();
                }
                log.push_back("DSR()=" + std::to_string(reading));
                return reading;
            },
            [this] { log.push_back("pause"); },
        };
    }

    void ShowTrace(const std::string& trace) override { log.push_back("trace " + trace); }
    void ShowReadDisplay(const std::string& text) override { log.push_back("read display " + text); }
    void ShowProblem(const std::string& problem) override { log.push_back("problem " + problem); }

    // Every line call and every observer message, in order; tests clear or compare it whole.
    LineLog log;

private:
    std::deque<int32_t> readings_;
    int32_t thereafter_ = 0;
};

// The bus is declared before the engine, so it is built first and its operations exist when the
// engine is constructed; it is also destroyed last.
class EngineTest : public ::testing::Test {
protected:
    LoggedBus bus;
    i2cbus::BusEngine engine{bus.operations(), bus};
};

// Two whole cycles written out call by call, one bit a row, so that they do not
// share a mistake with the engine's loops or with line_sequences.h.
// clang-format off
const LineLog kGoldenWrite = {
    // start
    "DTR(0)", "pause", "RTS(0)", "pause",
    // address 0x4A: 0 1 0 0 1 0 1 0
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    // acknowledge after two readings of a high data line
    "RTS(0)", "DTR(1)", "pause", "RTS(1)", "DSR()=1", "DSR()=1", "DSR()=0", "DTR(1)", "RTS(0)", "pause",
    // data 0xA5: 1 0 1 0 0 1 0 1
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    // acknowledge at the first reading
    "RTS(0)", "DTR(1)", "pause", "RTS(1)", "DSR()=0", "DTR(1)", "RTS(0)", "pause",
    // closing, without a stop edge
    "RTS(1)", "pause", "DTR(1)",
    "trace Start01001010ACK->c =2<-Adr:10100101ACK->c =0<-Data:Ende",
};

// After the address acknowledge the read differs from the write. The master sets RTS(0) once, then
// for each bit raises the clock, pauses and reads DSR. Its not-acknowledge clocks with DTR(1), and
// the read display comes before the closing sequence.
const LineLog kGoldenRead = {
    // start
    "DTR(0)", "pause", "RTS(0)", "pause",
    // address 0x4A + 1: 0 1 0 0 1 0 1 1
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(0)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    "DTR(1)", "RTS(1)", "pause", "RTS(0)", "pause",
    // acknowledge at the first reading
    "RTS(0)", "DTR(1)", "pause", "RTS(1)", "DSR()=0", "DTR(1)", "RTS(0)", "pause",
    // the device's byte: 0 1 1 0 0 0 1 1, read while the clock is high
    "RTS(0)",
    "RTS(1)", "pause", "DSR()=0", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=1", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=1", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=0", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=0", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=0", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=1", "RTS(0)", "pause",
    "RTS(1)", "pause", "DSR()=1", "RTS(0)", "pause",
    // the master's not-acknowledge
    "RTS(0)", "DTR(1)", "RTS(1)", "pause", "RTS(0)",
    "read display 01100011 -> 99",
    // closing, without a stop edge
    "RTS(1)", "pause", "DTR(1)",
    "trace Start01001011ACK->c =0<-Adr:DatareadEnde",
};
// clang-format on

TEST_F(EngineTest, GoldenWriteCycle)
{
    // The first acknowledge reads 1, 1, 0 and counts 2; the second reads the next 0 at once and
    // counts 0.
    bus.scriptDsr({1, 1, 0, 0});
    EXPECT_EQ(engine.WriteCycle(0x4A, 0xA5), (i2cbus::WriteResult{2, 0}));
    EXPECT_EQ(bus.log, kGoldenWrite);
}

TEST_F(EngineTest, GoldenReadCycle)
{
    // The leading 0 answers the address acknowledge, and the remaining eight are the data bits
    // 01100011, which is 64+32+2+1 = 99.
    bus.scriptDsr({0, 0, 1, 1, 0, 0, 0, 1, 1});
    EXPECT_EQ(engine.ReadCycle(0x4A), (i2cbus::ReadResult{0, "01100011", 99}));
    EXPECT_EQ(bus.log, kGoldenRead);
}

TEST_F(EngineTest, WriteCycleMakesTheLineCallsPausesAndTraceInOrder)
{
    // With no script every DSR answers 0, so each acknowledge ends at its first reading with a
    // count of 0.
    EXPECT_EQ(engine.WriteCycle(64, 85), (i2cbus::WriteResult{0, 0}));

    const std::string trace = "Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende";
    EXPECT_EQ(bus.log,
        join({kStartSequence, sentBits(64), ackClock(1), sentBits(85), ackClock(1), kClosingSequence,
            {"trace " + trace}}));
    EXPECT_EQ(engine.StatusText, trace);
}

TEST_F(EngineTest, ReadCycleShowsTheReadDisplayBeforeItsClosingSequence)
{
    bus.scriptDsr({0, 1, 1, 0, 0, 1, 0, 1, 0});

    EXPECT_EQ(engine.ReadCycle(64), (i2cbus::ReadResult{0, "11001010", 202}));

    const std::string trace = "Start01000001ACK->c =0<-Adr:DatareadEnde";
    EXPECT_EQ(bus.log,
        join({kStartSequence, sentBits(65), ackClock(1), receivedBits({1, 1, 0, 0, 1, 0, 1, 0}), kMasterNotAcknowledge,
            {"read display 11001010 -> 202"}, kClosingSequence, {"trace " + trace}}));
    // Pauses: 2 for the START, 16 for the address, 2 for the acknowledge, 16 for the received
    // bits, 1 for the not-acknowledge and 1 for closing, 38 in all. Line calls: 2+24+5+17+4+2 =
    // 54.
    EXPECT_EQ(countOf(bus.log, "pause"), 38);
    EXPECT_EQ(countOf(bus.log, "DTR(") + countOf(bus.log, "RTS("), 54);
    EXPECT_EQ(engine.StatusText, trace) << "the received bits are not in the trace";
}

TEST_F(EngineTest, LengthProblemComesAfterTheMastersClosingClockAndBeforeTheReadDisplay)
{
    // A reading of 32 becomes the bit text 32, so the bits are nine characters long. Counting
    // every character other than 0 as a one gives 111001010, which is 458, and this raises the
    // length problem.
    bus.scriptDsr({0, 1, 32, 0, 0, 1, 0, 1, 0});

    EXPECT_EQ(engine.ReadCycle(64), (i2cbus::ReadResult{0, "132001010", 458}));

    EXPECT_EQ(bus.log,
        join({kStartSequence, sentBits(65), ackClock(1), receivedBits({1, 32, 0, 0, 1, 0, 1, 0}), kMasterNotAcknowledge,
            {"problem Data is longer than 8 bits", "read display 132001010 -> 458"}, kClosingSequence,
            {"trace Start01000001ACK->c =0<-Adr:DatareadEnde"}}));
}

TEST_F(EngineTest, EachCycleReportsTheAcknowledgeCountsOfItsBytes)
{
    // The address acknowledge reads 0 and counts 0. The data acknowledge then reads 1 on all ten
    // polls and stops at 10.
    bus.scriptDsr({0}, 1);
    EXPECT_EQ(engine.WriteCycle(0x40, 0), (i2cbus::WriteResult{0, 10}));
    EXPECT_EQ(engine.StatusText, "Start01000000ACK->c =0<-Adr:00000000ACK->c =10<-Data:Ende");

    // Reading 1, 1, 0 gives an address count of 2, and the next eight readings give 10101011 =
    // 0xAB; 0x7E with the read bit is sent as 01111111.
    bus.scriptDsr({1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1});
    EXPECT_EQ(engine.ReadCycle(0x7E), (i2cbus::ReadResult{2, "10101011", 0xAB}));
    EXPECT_EQ(engine.StatusText, "Start01111111ACK->c =2<-Adr:DatareadEnde") << "a new cycle starts a new trace";
}

TEST_F(EngineTest, BusWithoutDeviceCountsTenInEveryAcknowledgeAndReadsAllOnes)
{
    // With DSR always 1, each acknowledge polls ten times and every received bit reads 1, so the
    // data byte is 255.
    bus.scriptDsr({}, 1);
    EXPECT_EQ(engine.WriteCycle(64, 85), (i2cbus::WriteResult{10, 10}));
    EXPECT_EQ(engine.StatusText, "Start01000000ACK->c =10<-Adr:01010101ACK->c =10<-Data:Ende");
    EXPECT_EQ(engine.ReadCycle(64), (i2cbus::ReadResult{10, "11111111", 255}));
    EXPECT_EQ(engine.StatusText, "Start01000001ACK->c =10<-Adr:DatareadEnde");
    EXPECT_EQ(countOf(bus.log, "read display 11111111 -> 255"), 1);
}

TEST_F(EngineTest, HighestAddressesOfBothTypesReadWithTheirReadBit)
{
    // Each read sends the address plus its read bit, so 78 becomes 79 and 126 becomes 127. Only
    // the START and address prefix is compared, because what follows depends on DSR.
    for (const auto& [address, sent] : {std::pair{78, 79}, std::pair{126, 127}}) {
        bus.log.clear();
        engine.ReadCycle(address);
        const LineLog addressByte = join({kStartSequence, sentBits(sent)});
        ASSERT_GE(bus.log.size(), addressByte.size());
        EXPECT_EQ(LineLog(bus.log.begin(), bus.log.begin() + addressByte.size()), addressByte) << address;
    }
    // StatusText is that of the last read in the loop, the one at 126.
    EXPECT_EQ(engine.StatusText.substr(0, 13), "Start01111111");
}

// The readings and thereafter script DSR. dsrCalls is the expected number of DSR calls, piece is
// the trace text expected after ACK, and count is the expected SendByte result.
struct AckCase {
    std::vector<int32_t> readings;
    int32_t thereafter;
    int dsrCalls;
    std::string piece;
    int32_t count;
};

void PrintTo(const AckCase& c, std::ostream* out)
{
    *out << "DSR reads " << ::testing::PrintToString(c.readings) << ", then " << c.thereafter;
}

// For example, readings 1,1,1,0 followed by 0 give Reads1110_Then plus caseName of 0; thereafter
// goes through caseName because it can be negative, as -5 is.
std::string ackCaseName(const AckCase& c)
{
    std::string name = "Reads";
    for (const int32_t reading : c.readings) name += std::to_string(reading);
    return name + "_Then" + caseName(std::to_string(c.thereafter));
}

class AcknowledgePolling : public EngineTest, public ::testing::WithParamInterface<AckCase> {};

TEST_P(AcknowledgePolling, CountsNonzeroReadingsUpToTen)
{
    const auto& param = GetParam();
    bus.scriptDsr(param.readings, param.thereafter);

    EXPECT_EQ(engine.SendByte(64), param.count);

    EXPECT_EQ(countOf(bus.log, "DSR()"), param.dsrCalls);
    EXPECT_EQ(engine.StatusText, "01000000ACK" + param.piece);
}

// Polling stops at the first 0 or after ten readings, and the count is the number of nonzero
// readings: 1,1,1,0 takes 4 calls and counts 3. A reading of -5 counts as nonzero, just as 1 does.
INSTANTIATE_TEST_SUITE_P(Engine, AcknowledgePolling,
    ::testing::Values(AckCase{{0}, 0, 1, "->c =0<-", 0}, AckCase{{1, 1, 1, 0}, 0, 4, "->c =3<-", 3},
        AckCase{{1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, 0, 10, "->c =9<-", 9}, AckCase{{}, 1, 10, "->c =10<-", 10},
        AckCase{{}, -5, 10, "->c =10<-", 10}),
    [](const auto& info) { return ackCaseName(info.param); });

// 321 is 0x141, and only its low byte 0x41 = 65 is sent. SendByte alone has no START or closing,
// only the bits and the acknowledge clock.
TEST_F(EngineTest, SendByteSendsOnlyTheLowByte)
{
    engine.SendByte(321);
    EXPECT_EQ(bus.log, join({sentBits(65), ackClock(1)}));
    EXPECT_EQ(engine.StatusText, "01000001ACK->c =0<-");
}

struct BitsCase {
    std::string bits;
    int32_t value;
};

void PrintTo(const BitsCase& c, std::ostream* out)
{
    *out << '"' << c.bits << "\" is " << c.value;
}

class BitsToValueRule : public EngineTest, public ::testing::WithParamInterface<BitsCase> {};

// BitsToValue makes no line call and logs the problem only when the text is longer than eight
// characters.
TEST_P(BitsToValueRule, GivesTheBinaryNumberAndADefinedValueForOddTexts)
{
    EXPECT_EQ(engine.BitsToValue(GetParam().bits), GetParam().value);
    const LineLog problem = {"problem Data is longer than 8 bits"};
    EXPECT_EQ(bus.log, GetParam().bits.size() > 8 ? problem : LineLog{}) << "no line call, a problem only if long";
}

// The expected values fit a rule where every character other than 0 shifts in a one: 0-1000000
// becomes 011000000, forty ones keep only the low 32 bits and give -1, and the last text has
// eleven nonzero characters followed by eight zeros, giving 0x7FF00.
INSTANTIATE_TEST_SUITE_P(Engine, BitsToValueRule,
    ::testing::Values(BitsCase{"11001010", 202}, BitsCase{"00000000", 0}, BitsCase{"11111111", 255}, BitsCase{"", 0},
        BitsCase{"0-1000000", 0b011000000}, BitsCase{std::string(40, '1'), -1},
        BitsCase{"-2147483648"
                 "00000000",
            0x7FF00}),
    [](const auto& info) { return caseName(info.param.bits); });

} // namespace
