// A fixture that starts every test on the built port.dll from the defaults.
#pragma once

#include <gtest/gtest.h>

#include "port_library.h"
#include "program_engine.h"
#include "raw_master.h"
#include "sim_variables.h"

class PortDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(portLibrary(), nullptr) << dlerror();
        clearEnvironment();
    }
    void TearDown() override { clearEnvironment(); }

    // Every test starts from the defaults, whatever the one before it set.
    void clearEnvironment()
    {
        for (const char* name : {i2csim::kAdapterVariable, i2csim::kDevicesVariable, i2csim::kInputsVariable,
                 i2csim::kLogVariable, i2csim::kVcdVariable}) {
            unsetenv(name);
        }
        setenv(i2csim::kRegionVariable, "", 1);
        reset();
    }

    DllLines lines;
    const i2cbus::LineEntry<OpenComFn>& openCom = lines.binding().OPENCOM;
    const i2cbus::LineEntry<GetLineFn>& dsr = lines.binding().DSR;
    SimAddressQueryFn outputLatch = portEntry<SimAddressQueryFn>("SimOutputLatch");
    SimAddressQueryFn pinLevels = portEntry<SimAddressQueryFn>("SimPinLevels");
    SimSetInputsFn setInputs = portEntry<SimSetInputsFn>("SimSetInputs");
    SimResetFn reset = portEntry<SimResetFn>("SimReset");
    ProgramEngine program{lines};
    RawMaster raw{lines};
};
