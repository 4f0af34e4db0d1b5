// A driver with OPENCOM and DSR only: the port is opened, the lines are never
// driven, and what the trace and the read display show comes from DSR alone.
#include "hardening_test.h"

TEST_F(HARDENING_SUITE, AReadOpensThePortAndOnlyReadsDsr)
{
    // Acknowledges of the write's two bytes and of the read address, then the bits.
    scriptDsr({0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0}, 0);
    click(form->ButtonRead);

    EXPECT_EQ(lineCalls(busLog()),
        "OPENCOM(com2:9600,N,8,1) DSR()=0 DSR()=0 DSR()=0 DSR()=1 DSR()=1 DSR()=0 "
        "DSR()=0 DSR()=1 DSR()=0 DSR()=1 DSR()=0");
    EXPECT_EQ(form->Edit1->Text(), "11001010 -> 202");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01000001ACK->c =0<-Adr:DatareadEnde");
}
