// A freshly loaded driver, with the shim and the device variables cleared.
#pragma once

#include "loaded_driver.h"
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
    }

    LoadedDriver driver;
};
