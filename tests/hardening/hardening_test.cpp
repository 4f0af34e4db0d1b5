/*
 * Implements the fixture's helpers on top of the driver's optional exports, looked up by name with
 * exportedEntry. When an export is absent, Probe records a failure and returns -1, markReleased
 * and scriptReadings stop the test, and SetUp skips the reset. SetUp resets the probe and then
 * starts counting Timer1's timeouts, which Ticks and runMode read.
 */
#include "hardening_test.h"

#include "wait_bound.h"

#include <QTest>
#include <QTimer>
#include <QWidget>

void HardeningTest::SetUp()
{
    WindowTest::SetUp();
    // The program has made no call yet; what earlier tests did is forgotten.
    if (const auto reset = exportedEntry<void (*)()>("ProbeReset")) reset();
    ticks_ = std::make_unique<QSignalSpy>(form->Widget()->findChild<QTimer*>("Timer1"), &QTimer::timeout);
    ASSERT_TRUE(ticks_->isValid());
}

int32_t HardeningTest::Probe(const char* query) const
{
    const auto function = exportedEntry<int32_t (*)()>(query);
    if (!function) ADD_FAILURE() << "the driver has no " << query;
    return function ? function() : -1;
}

void HardeningTest::markReleased() const
{
    const auto mark = exportedEntry<void (*)()>("ProbeMarkReleased");
    ASSERT_NE(mark, nullptr);
    mark();
}

void HardeningTest::scriptReadings(const std::vector<int32_t>& readings, int32_t thereafter) const
{
    const auto script = exportedEntry<void (*)(const int32_t*, int32_t, int32_t)>("RecorderScriptDsr");
    ASSERT_NE(script, nullptr);
    script(readings.data(), static_cast<int32_t>(readings.size()), thereafter);
}

int HardeningTest::runMode(TCheckBox* box, int ticks)
{
    const int before = Ticks();
    click(box);
    // Waits at most kWaitBoundMs; a mode that never ticks fails here but is still switched off
    // below.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks() >= before + ticks; }, kWaitBoundMs))
        << box->Text() << " did not tick";
    click(box);
    // Ticks that arrive between reaching the target and the second click are counted too, so the
    // result can exceed `ticks`.
    return Ticks() - before;
}

void HardeningTest::expectNoOverlap() const
{
    // At most one, since a run that began no cycle reports 0.
    EXPECT_LE(Probe("ProbeMostCyclesAtOnce"), 1) << "a bus cycle began inside another";
    // Exactly 1, so at least one call must have reached the driver, and none overlapped another.
    EXPECT_EQ(Probe("ProbeMostCallsAtOnce"), 1) << "a line call came while another was inside the driver";
}
