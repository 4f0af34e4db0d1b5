// A freshly loaded driver, with the shim and the device variables cleared,
// no settle time, and a sysfs that knows no adapter.
#pragma once

#include "adapter_info.h"
#include "loaded_driver.h"
#include "settle_time.h"
#include "syscall_shim.h"

#include <cstdlib>
#include <gtest/gtest.h>

class DriverTest : public ::testing::Test {
protected:
    DriverTest()
    {
        shim::reset();
        unsetenv("I2CBUS_COM1");
        unsetenv("I2CBUS_COM2");
        unsetenv(serialdriver::kSettleVariable);
        setenv(serialdriver::kSysfsRootVariable, (::testing::TempDir() + "no-sysfs").c_str(), 1);
    }

    LoadedDriver driver;
};
