// A fresh main window on a misbehaving line driver, with what the driver
// reports of the program and a count of the timer's ticks.
#pragma once

#include "window_fixture.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

class HardeningTest : public WindowTest {
protected:
    void SetUp() override;

    // One of the driver's Probe* queries; fails the test if the driver has none.
    int32_t Probe(const char* query) const;
    void markReleased() const;
    // DSR answers these readings in turn, then `thereafter`.
    void scriptReadings(const std::vector<int32_t>& readings, int32_t thereafter) const;
    // Ticks that Timer1 has delivered since the window was made.
    int Ticks() const { return static_cast<int>(ticks_->count()); }
    // Switches a mode on, lets the loop run until its timer has ticked at
    // least that many times, and switches it off again; returns the ticks.
    int runMode(TCheckBox* box, int ticks);
    // Bus cycles, as the driver saw them, never overlapped, nor did its calls.
    void expectNoOverlap() const;

private:
    std::unique_ptr<QSignalSpy> ticks_;
};

// The read trace when no device ever acknowledges.
inline constexpr const char* kUnacknowledgedRead = "Start01000001ACK->c =10<-Adr:DatareadEnde";

// Each program names its tests after its driver, so that a test built into
// several programs gets a name of its own in each.
using HARDENING_SUITE = HardeningTest;
