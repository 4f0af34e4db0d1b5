// A fresh main window on the recording line driver for each test.
#pragma once

#include "Dll_rw.h"
#include "bus_log.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // DSR answers these readings in turn, then `thereafter`.
    void scriptDsr(std::initializer_list<int32_t> readings, int32_t thereafter = 0);
    void failDsr(bool fail);
    // Clicks the control as the operator would.
    static void click(TControl* control);
    // Selects the list's item as the operator would.
    static void select(TComboBox* list, int index);
    // The transfers decoded from everything since the window was made.
    static std::vector<Transfer> transfersOf() { return decodeTransfers(busLog()); }

    // The test holds the driver too, so that its exports stay callable after
    // the window has released it.
    template <class Function>
    Function exportedEntry(const char* name) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<i2cbus::EntryAddress>(GetProcAddress(driver_, name)));
    }

    std::unique_ptr<TForm1> form;

private:
    HMODULE driver_ = nullptr;
};
