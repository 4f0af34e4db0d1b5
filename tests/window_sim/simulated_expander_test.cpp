// The whole engine against the simulated expander, with real pauses.
#include "window_fixture.h"

#include <QComboBox>

namespace {
using Latch = int32_t (*)(int32_t);
using SetInputs = void (*)(int32_t, int32_t);
} // namespace

// Resets the simulated bus after the base SetUp, so each test starts from the simulator's starting
// state.
class SimulatedExpander : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        exportedEntry<void (*)()>("SimReset")();
    }
};

TEST_F(SimulatedExpander, WriteReachesThePcf8574Outputs)
{
    form->Edit2->SetText("85");
    click(form->ButtonWrite);

    EXPECT_EQ(form->StatusBar1->Text(), "Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende");
    EXPECT_EQ(exportedEntry<Latch>("SimOutputLatch")(0x40), 85);
    EXPECT_EQ(exportedEntry<Latch>("SimOutputLatch")(0x70), 0xFF) << "the other device is not touched";
}

// Offset item 3, set through the Qt widget, gives 0x46, where no device sits, so the trace's
// acknowledge fields differ from those of an answered cycle.
TEST_F(SimulatedExpander, NobodyAnswersAtAnAddressWithoutDevice)
{
    static_cast<QComboBox*>(form->ComboBox2->Widget())->setCurrentIndex(3);
    click(form->ButtonWrite);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000110ACK->c =10<-Adr:00000000ACK->c =10<-Data:Ende");
}

// The outside drives 0xA5 onto device 0x70's pins. Type item 1 selects 0x70, so the read goes to
// 0x71 and shows 0xA5, which is 165.
TEST_F(SimulatedExpander, ReadShowsThePinLevelsThatTheOutsideDrives)
{
    exportedEntry<SetInputs>("SimSetInputs")(0x70, 0xA5);
    static_cast<QComboBox*>(form->ComboBox1->Widget())->setCurrentIndex(1);

    click(form->ButtonRead);

    EXPECT_EQ(form->Edit1->Text(), "10100101 -> 165");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01110001ACK->c =0<-Adr:DatareadEnde");
}

// "$0F" is written as 15, and the pins whose latch bit is 0 read low, so the read shows 00001111.
TEST_F(SimulatedExpander, PinsReadLowWhereTheOutputLatchIsLow)
{
    form->Edit2->SetText("$0F");
    click(form->ButtonWrite);
    form->WriteCycle(0x40, 0x0F); // "Read data" would write 255 first; read the latch as it is
    form->ReadCycle(0x40);
    EXPECT_EQ(form->Edit1->Text(), "00001111 -> 15");
}
