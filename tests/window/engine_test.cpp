// The bus engine wired into the window, on the recording driver: its line
// calls reach port.dll, its pauses are the platform's Sleep(1), and what it
// shows lands in the status bar, the read display and a message box. The
// cycles themselves are the engine tests' matter.
#include "line_sequences.h"
#include "modal_boxes.h"
#include "window_fixture.h"

TEST_F(WindowTest, WriteCycleMakesTheExactLineSequenceAndTrace)
{
    form->WriteCycle(64, 85);

    EXPECT_EQ(busLog(), AcknowledgedWriteCycle(64, 85));
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000000ACK->c =0<-Adr:01010101ACK->c =0<-Data:Ende");
    EXPECT_EQ(form->StatusText, form->StatusBar1->Text());
}

TEST_F(WindowTest, ReadCycleSendsTheReadAddressAndShowsTheReceivedBits)
{
    scriptDsr({0, 1, 1, 0, 0, 1, 0, 1, 0});

    form->ReadCycle(64);

    EXPECT_EQ(busLog(), AcknowledgedReadCycle(64, 0b11001010));
    EXPECT_EQ(form->Edit1->Text(), "11001010 -> 202");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =0<-Adr:DatareadEnde");
}

TEST_F(WindowTest, TheLastCycleAloneIsInTheStatusBar)
{
    form->WriteCycle(0x40, 255);
    form->WriteCycle(0x4E, 0);
    EXPECT_EQ(form->StatusBar1->Text(), "Start01001110ACK->c =0<-Adr:00000000ACK->c =0<-Data:Ende");
}

TEST_F(WindowTest, ReadingOutsideZeroToNineShowsTheLengthMessageOncePerByte)
{
    ModalBoxes boxes;
    std::string readDisplayWhileOpen = "not opened";
    boxes.onOpen = [&](const ShownBox&) {
        appendToBusLog("box opened");
        readDisplayWhileOpen = form->Edit1->Text();
    };
    scriptDsr({0, 1, 32, 0, 0, 1, 0, 1, 0});
    const std::string displayBefore = form->Edit1->Text();

    form->ReadCycle(64);

    EXPECT_EQ(busLog(),
        join({kStartSequence, sentBits(65), ackClock(1), receivedBits({1, 32, 0, 0, 1, 0, 1, 0}), kMasterNotAcknowledge,
            {"box opened"}, kClosingSequence}))
        << "the message comes after the master's closing clock of the byte";
    EXPECT_EQ(readDisplayWhileOpen, displayBefore) << "and before the read display is set";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Data is longer than 8 bits");
    EXPECT_EQ(boxes.shown()[0].text, "Error");
    EXPECT_FALSE(boxes.shown()[0].stopIcon);
    EXPECT_EQ(form->Edit1->Text(), "132001010 -> 458");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =0<-Adr:DatareadEnde");
}
