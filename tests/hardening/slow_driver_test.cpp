// Every call of this driver takes 20 ms, so a tick's cycle lasts over a
// second while the timer falls due every millisecond: still one cycle per
// tick, one after the other.
#include "hardening_test.h"

TEST_F(HARDENING_SUITE, ASlowDriverGetsOneCyclePerTick)
{
    const int ticks = runMode(form->CheckBoxCount, 2);

    EXPECT_EQ(Probe("ProbeCyclesStarted"), ticks);
    EXPECT_EQ(form->Edit2->Text(), std::to_string(1 << (ticks - 1)));
    expectNoOverlap();
}
