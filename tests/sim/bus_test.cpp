/*
 * Runs the simulated bus through BusLines with two masters on the same lines: ProgramEngine, which
 * performs whole write and read cycles or single bytes, and RawMaster, which drives single bits,
 * STARTs, STOPs and acknowledges to break into transfers. Tests check what the program gets back,
 * the devices' latches and pins, that both lines end high, and the exact sequence of bus events.
 * Device lookups take either the write or the read form of an address.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "expander_addresses.h"

#include "bus_lines.h"
#include "core/bus.h"
#include "program_engine.h"
#include "raw_master.h"
#include "sim_printers.h"

namespace {

using i2csim::BusEvent;
using i2csim::DeviceSetup;
using Kind = BusEvent::Kind;

// Two devices at 0x40 and 0x70, the setup of most tests.
const std::vector<DeviceSetup> kDefaultDevices = {{.address = 0x40}, {.address = 0x70}};

// Most significant bit first, as in the read results: 0x55 gives "01010101".
std::string bitsOf(int byte)
{
    return std::bitset<8>(static_cast<unsigned>(byte)).to_string();
}

// Every byte value that isExpanderAddress accepts, in rising order.
std::vector<int> allExpanderAddresses()
{
    std::vector<int> addresses;
    for (int a = 0; a <= 0xFF; ++a) {
        if (i2cbus::isExpanderAddress(a)) addresses.push_back(a);
    }
    return addresses;
}

BusEvent start()
{
    return {.kind = Kind::Start};
}
BusEvent address(int byte, bool ack)
{
    return {.kind = Kind::Address, .address = static_cast<std::uint8_t>(byte), .ack = ack};
}
// OUTPUTS events are built with ack false, as they carry no acknowledge in the log.
BusEvent transfer(Kind kind, int address, int data, bool ack)
{
    return {.kind = kind,
        .address = static_cast<std::uint8_t>(address),
        .data = static_cast<std::uint8_t>(data),
        .ack = ack};
}
BusEvent outputs(int address, int latch)
{
    return transfer(Kind::Outputs, address, latch, false);
}

long countOf(const std::vector<BusEvent>& events, Kind kind)
{
    return std::count_if(events.begin(), events.end(), [&](const BusEvent& e) { return e.kind == kind; });
}

class BusTest : public ::testing::Test {
protected:
    // The masters are constructed before the body runs, so release can leave the lines idle before
    // every test.
    explicit BusTest(const std::vector<DeviceSetup>& devices = kDefaultDevices) : bus(devices) { raw.release(); }

    int latch(int addressByte) { return bus.device(addressByte)->latch(); }
    void expectIdle()
    {
        EXPECT_TRUE(bus.scl());
        EXPECT_TRUE(bus.sda());
    }

    i2csim::Bus bus;
    // Members are built in declaration order: the bus first, then the lines that observe it, then
    // both masters on those lines.
    BusLines lines{bus};
    ProgramEngine program{lines};
    RawMaster raw{lines};
};

class WriteTest : public BusTest, public ::testing::WithParamInterface<int> {};

TEST_P(WriteTest, AcknowledgesAddressAndDataAndLatchesTheValue)
{
    const int value = GetParam();
    EXPECT_EQ(program.WriteCycle(0x40, value), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(latch(0x40), value);
    // The untouched device keeps its starting latch of 0xFF.
    EXPECT_EQ(latch(0x70), 0xFF);
    // No outside levels are set, so the pins equal the latch.
    EXPECT_EQ(bus.device(0x40)->pins(), value);
    expectIdle();
    // A write cycle ends without STOP, and OUTPUTS follows the data byte's acknowledge.
    EXPECT_EQ(lines.events,
        (std::vector<BusEvent>{
            start(), address(0x40, true), transfer(Kind::Write, 0x40, value, true), outputs(0x40, value)}));
}

INSTANTIATE_TEST_SUITE_P(Values, WriteTest, ::testing::Values(0x00, 0x01, 0x55, 0x80, 0xAA, 0xFE, 0xFF),
    ::testing::PrintToStringParamName());

class AddressTest : public BusTest, public ::testing::WithParamInterface<int> {
protected:
    // The only device sits at the parameter address.
    AddressTest() : BusTest({{.address = static_cast<std::uint8_t>(GetParam())}}) {}
};

TEST_P(AddressTest, OnlyTheDevicesOwnAddressIsAnswered)
{
    const int own = GetParam();
    for (int other : allExpanderAddresses()) {
        if (other == own) continue;
        SCOPED_TRACE(other);
        // No device answers other addresses, so the write gives the unanswered result and the read
        // sees SDA high at every bit, 0xFF.
        EXPECT_EQ(program.WriteCycle(other, 0x00), (i2cbus::WriteResult{10, 10}));
        EXPECT_EQ(program.ReadCycle(other), (i2cbus::ReadResult{10, "11111111", 0xFF}));
    }
    EXPECT_EQ(latch(own), 0xFF);
    // XOR with 0x5A gives each address its own value, different from the starting 0xFF: 0x40 gives
    // 0x1A.
    const int value = own ^ 0x5A;
    EXPECT_EQ(program.WriteCycle(own, value), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(program.ReadCycle(own), (i2cbus::ReadResult{0, bitsOf(value), value}));
    EXPECT_EQ(latch(own), value);
}

INSTANTIATE_TEST_SUITE_P(BothTypesEveryOffset, AddressTest, ::testing::ValuesIn(allExpanderAddresses()),
    ::testing::PrintToStringParamName());

TEST_F(BusTest, AbsentAddressLeavesTheDataLineToTheMaster)
{
    EXPECT_EQ(program.WriteCycle(0x42, 0x00), (i2cbus::WriteResult{10, 10}));
    // Nobody pulls SDA low, so it follows DTR at every sample.
    for (const auto& sample : lines.samples) EXPECT_EQ(sample.sda, sample.dtr);
    EXPECT_EQ(latch(0x40), 0xFF);
    EXPECT_EQ(latch(0x70), 0xFF);
    EXPECT_EQ(
        lines.events, (std::vector<BusEvent>{start(), address(0x42, false), transfer(Kind::Write, 0x42, 0x00, false)}));
}

struct PinCase {
    int latch;
    int outside;
};

// PinCase{0xF0, 0x3C} gives "LatchF0_Outside3C".
std::string pinCaseName(const PinCase& c)
{
    char name[32];
    std::snprintf(name, sizeof(name), "Latch%02X_Outside%02X", c.latch, c.outside);
    return name;
}

void PrintTo(const PinCase& c, std::ostream* out)
{
    *out << pinCaseName(c);
}

class ReadTest : public BusTest, public ::testing::WithParamInterface<PinCase> {};

TEST_P(ReadTest, ReturnsLatchAndOutsideLevelsMsbFirst)
{
    const auto [latchValue, outside] = GetParam();
    // A pin is high only when both the latch and the outside level leave it high: 0xF0 & 0x3C is
    // 0x30.
    const int pins = latchValue & outside;
    program.WriteCycle(0x40, latchValue);
    bus.device(0x40)->setOutside(static_cast<std::uint8_t>(outside));
    // Only the read cycle's events remain to be compared.
    lines.events.clear();
    EXPECT_EQ(program.ReadCycle(0x40), (i2cbus::ReadResult{0, bitsOf(pins), pins}));
    EXPECT_EQ(bus.device(0x40)->pins(), pins);
    EXPECT_EQ(latch(0x40), latchValue);
    expectIdle();
    EXPECT_EQ(
        lines.events, (std::vector<BusEvent>{start(), address(0x41, true), transfer(Kind::Read, 0x41, pins, false)}));
}

INSTANTIATE_TEST_SUITE_P(Pins, ReadTest,
    ::testing::Values(PinCase{0xFF, 0xFF}, PinCase{0xFF, 0x0F}, PinCase{0x55, 0xFF}, PinCase{0xF0, 0x3C},
        PinCase{0x00, 0xFF}, PinCase{0xA5, 0x5A}, PinCase{0xFF, 0xFE}, PinCase{0x7F, 0xFF}),
    [](const auto& info) { return pinCaseName(info.param); });

TEST_F(BusTest, CyclesBackToBackWithoutStop)
{
    EXPECT_EQ(program.WriteCycle(0x40, 0x55), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(program.ReadCycle(0x40), (i2cbus::ReadResult{0, "01010101", 0x55}));
    EXPECT_EQ(lines.events,
        (std::vector<BusEvent>{start(), address(0x40, true), transfer(Kind::Write, 0x40, 0x55, true),
            outputs(0x40, 0x55), start(), address(0x41, true), transfer(Kind::Read, 0x41, 0x55, false)}));
    EXPECT_EQ(program.WriteCycle(0x70, 0x0F), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(program.ReadCycle(0x70), (i2cbus::ReadResult{0, "00001111", 0x0F}));
    EXPECT_EQ(program.WriteCycle(0x40, 0xAA), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(latch(0x40), 0xAA);
    EXPECT_EQ(latch(0x70), 0x0F);
    // Each of the five cycles starts with its own START, and no STOP is ever sent between them.
    EXPECT_EQ(countOf(lines.events, Kind::Start), 5);
    EXPECT_EQ(countOf(lines.events, Kind::Stop), 0);
}

class RestartTest : public BusTest, public ::testing::WithParamInterface<int> {
protected:
    // After the interrupted transfer, a whole cycle must work as if nothing came before.
    void expectCleanWriteAfterwards()
    {
        EXPECT_EQ(program.WriteCycle(0x40, 0x33), (i2cbus::WriteResult{0, 0}));
        EXPECT_EQ(latch(0x40), 0x33);
        // Only the clean write latches anything; the interrupted transfer must not have produced
        // OUTPUTS.
        EXPECT_EQ(countOf(lines.events, Kind::Outputs), 1);
        EXPECT_EQ(countOf(lines.events, Kind::Stop), 0);
        expectIdle();
    }
};

// Range(1, 8) gives one to seven bits, so the START always interrupts an unfinished byte.
TEST_P(RestartTest, StartInTheAddressByte)
{
    raw.start();
    raw.sendBits(0x40, GetParam());
    raw.release();
    expectCleanWriteAfterwards();
}

TEST_P(RestartTest, StartInTheDataByteDropsThePartialByte)
{
    raw.start();
    // 0 means the address was acknowledged; unanswered bytes give 10 below.
    EXPECT_EQ(program.SendByte(0x40), 0);
    raw.sendBits(0x0F, GetParam());
    raw.release();
    // The partial byte is not latched.
    EXPECT_EQ(latch(0x40), 0xFF);
    expectCleanWriteAfterwards();
}

INSTANTIATE_TEST_SUITE_P(BitsBeforeTheStart, RestartTest, ::testing::Range(1, 8), ::testing::PrintToStringParamName());

class ReadRestartTest : public BusTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadRestartTest, StartWhileTheDeviceSendsOnes)
{
    // The outside levels keep the first four bits high, and Range(0, 4) interrupts only within
    // them, so the device has SDA released when the START comes.
    bus.device(0x40)->setOutside(0xF0);
    raw.start();
    EXPECT_EQ(program.SendByte(0x41), 0);
    EXPECT_EQ(raw.receiveBits(GetParam()), std::string(GetParam(), '1'));
    raw.release();
    EXPECT_EQ(program.WriteCycle(0x40, 0x33), (i2cbus::WriteResult{0, 0}));
    EXPECT_EQ(latch(0x40), 0x33);
    // The latch 0x33 is masked by the outside 0xF0, giving 0x30.
    EXPECT_EQ(program.ReadCycle(0x40), (i2cbus::ReadResult{0, "00110000", 0x30}));
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(
    BitsBeforeTheStart, ReadRestartTest, ::testing::Range(0, 4), ::testing::PrintToStringParamName());

TEST_F(BusTest, StopEndsTheTransferAndLaterClocksAreIgnored)
{
    raw.start();
    EXPECT_EQ(program.SendByte(0x40), 0);
    raw.stop();
    EXPECT_EQ(lines.events.back(), BusEvent{.kind = Kind::Stop});
    // Without a START nobody listens, not even to its own address.
    lines.rts(0);
    // After the STOP even the device's own address goes unanswered, and no further event is
    // logged.
    EXPECT_EQ(program.SendByte(0x40), 10);
    EXPECT_EQ(program.SendByte(0x00), 10);
    EXPECT_EQ(latch(0x40), 0xFF);
    EXPECT_EQ(lines.events.back(), BusEvent{.kind = Kind::Stop});
}

TEST_F(BusTest, EveryWrittenByteIsLatchedAtItsAcknowledge)
{
    raw.start();
    EXPECT_EQ(program.SendByte(0x40), 0);
    int previous = 0xFF;
    for (int value : {0x01, 0x02, 0x03}) {
        raw.sendBits(value, 8);
        // Eight data bits alone change nothing; the latch takes the byte only at its acknowledge
        // clock.
        EXPECT_EQ(latch(0x40), previous) << "latched before its acknowledge clock";
        EXPECT_TRUE(raw.acknowledgeClock());
        EXPECT_EQ(latch(0x40), value);
        previous = value;
    }
    raw.release();
    EXPECT_EQ(countOf(lines.events, Kind::Outputs), 3);
    EXPECT_EQ(lines.events.back(), outputs(0x40, 0x03));
}

TEST_F(BusTest, MasterAcknowledgeAsksForAnotherByteSampledWhenItBegins)
{
    bus.device(0x70)->setOutside(0x3C);
    raw.start();
    EXPECT_EQ(program.SendByte(0x71), 0);
    // The first byte went out with its first bit, at the end of the address acknowledge.
    bus.device(0x70)->setOutside(0xC3);
    // The first byte was sampled as the address acknowledge ended, so it reads 0x3C although the
    // outside levels have become 0xC3.
    EXPECT_EQ(raw.receiveBits(8), "00111100");
    raw.acknowledge();
    // The master's acknowledge starts a second byte that samples the levels at its start; the
    // program NACKs it, which ends the read.
    EXPECT_EQ(program.ReceiveByte(), (i2cbus::ReceivedByte{"11000011", 0xC3})) << "the program's byte, with its NACK";
    raw.release();
    expectIdle();
    EXPECT_EQ(lines.events,
        (std::vector<BusEvent>{start(), address(0x71, true), transfer(Kind::Read, 0x71, 0x3C, true),
            transfer(Kind::Read, 0x71, 0xC3, false)}));
}

TEST(BusDevices, AddressLookupTakesEitherFormAndRejectsOthers)
{
    i2csim::Bus bus(kDefaultDevices);
    EXPECT_EQ(bus.device(0x40), bus.device(0x41));
    ASSERT_NE(bus.device(0x71), nullptr);
    EXPECT_EQ(bus.device(0x71)->address(), 0x70);
    EXPECT_EQ(bus.device(0x42), nullptr);
    // 0x140 and -0xC0 both have 0x40 as their low byte, so they must be refused rather than cut to
    // a byte.
    EXPECT_EQ(bus.device(0x140), nullptr);
    EXPECT_EQ(bus.device(-0xC0), nullptr);
}

TEST(BusDevices, AddTakesFreeExpanderAddressesUpToSixteen)
{
    i2csim::Bus bus(kDefaultDevices);
    // The taken 0x40 is refused in both forms, and so are 0x50, 0x3E and 0x80.
    for (int refused : {0x40, 0x41, 0x50, 0x3E, 0x80}) {
        EXPECT_FALSE(bus.addDevice({.address = static_cast<std::uint8_t>(refused)})) << refused;
    }
    // Results are ignored, as the two defaults already hold their addresses; the bus ends full at
    // kMaxDevices.
    for (int address : allExpanderAddresses()) bus.addDevice({.address = static_cast<std::uint8_t>(address)});
    EXPECT_EQ(bus.devices().size(), i2csim::Bus::kMaxDevices);
    // The read form 0x43 removes the device at 0x42, so removing 0x42 afterward finds nothing.
    EXPECT_TRUE(bus.removeDevice(0x43)) << "either form";
    EXPECT_FALSE(bus.removeDevice(0x42));
    EXPECT_EQ(bus.device(0x42), nullptr);
    EXPECT_EQ(bus.devices().size(), i2csim::Bus::kMaxDevices - 1);
    EXPECT_NE(bus.device(0x7E), nullptr) << "the devices after it stay";
}

TEST_F(BusTest, AddedDeviceAnswersFromTheNextStartAndARemovedOneNoMore)
{
    raw.start();
    raw.sendBits(0x44, 4);
    ASSERT_TRUE(bus.addDevice({.address = 0x44, .outside = 0x3C}));
    raw.sendBits(0x44 << 4, 4);
    // A device added after half the address bits has missed the START, so it does not acknowledge
    // even its own address.
    EXPECT_FALSE(raw.acknowledgeClock()) << "it came in the middle of the address";
    raw.release();
    EXPECT_EQ(program.ReadCycle(0x44), (i2cbus::ReadResult{0, "00111100", 0x3C}));

    EXPECT_TRUE(bus.removeDevice(0x40));
    // The removed device no longer answers, while 0x70 still does.
    EXPECT_EQ(program.WriteCycle(0x40, 0x12), (i2cbus::WriteResult{10, 10}));
    EXPECT_EQ(program.WriteCycle(0x70, 0x12), (i2cbus::WriteResult{0, 0}));
}

TEST_F(BusTest, ResetForgetsStateAndTakesTheNewDevices)
{
    raw.start();
    raw.sendBits(0x40, 8);
    // After the eight address bits the device holds SDA low to acknowledge; the reset must release
    // it.
    ASSERT_FALSE(bus.sda()) << "the device should be acknowledging";
    bus.reset(std::vector<DeviceSetup>{{.address = 0x7E, .outside = 0x0F}});
    expectIdle();
    EXPECT_EQ(bus.device(0x40), nullptr);
    ASSERT_EQ(bus.devices().size(), 1u);
    // The new device starts with its latch all ones, so its pins are its outside levels.
    EXPECT_EQ(bus.devices()[0].pins(), 0x0F);
    EXPECT_EQ(program.WriteCycle(0x7E, 0x81), (i2cbus::WriteResult{0, 0}));
    // The written 0x81 is masked by the outside 0x0F, giving 0x01.
    EXPECT_EQ(program.ReadCycle(0x7E), (i2cbus::ReadResult{0, "00000001", 0x01}));
}

} // namespace
