// The built port.dll, loaded by its path as the program loads it by its name,
// and a fixture that starts every test from the defaults.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/sim_exports.h"
#include "linedriver/port_dll.h"
#include "program_master.h"

// Tests never touch the shared region of a program that may be running:
// it is off unless a test names one.
inline void* portLibrary() {
  static void* const handle = [] {
    setenv("I2CBUS_SIM_SHM", "", 0);
    return dlopen(SIM_PORT_DLL, RTLD_NOW | RTLD_LOCAL);
  }();
  return handle;
}

template <typename Fn>
Fn portEntry(const char* name) {
  return reinterpret_cast<Fn>(dlsym(portLibrary(), name));
}

class DllLines final : public LineAccess {
 public:
  void dtr(int level) override { dtr_(level); }
  void rts(int level) override { rts_(level); }
  int dsr() override { return dsr_(); }

 private:
  SetLineFn dtr_ = portEntry<SetLineFn>("DTR");
  SetLineFn rts_ = portEntry<SetLineFn>("RTS");
  GetLineFn dsr_ = portEntry<GetLineFn>("DSR");
};

class PortDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(portLibrary(), nullptr) << dlerror();
    clearEnvironment();
  }
  void TearDown() override { clearEnvironment(); }

  // Every test starts from the defaults, whatever the one before it set.
  void clearEnvironment() {
    for (const char* name : {"I2CBUS_SIM_DEVICES", "I2CBUS_SIM_INPUTS", "I2CBUS_SIM_LOG", "I2CBUS_SIM_VCD"}) {
      unsetenv(name);
    }
    setenv("I2CBUS_SIM_SHM", "", 1);
    reset();
  }

  OpenComFn openCom = portEntry<OpenComFn>("OPENCOM");
  GetLineFn dsr = portEntry<GetLineFn>("DSR");
  SimAddressQueryFn outputLatch = portEntry<SimAddressQueryFn>("SimOutputLatch");
  SimAddressQueryFn pinLevels = portEntry<SimAddressQueryFn>("SimPinLevels");
  SimSetInputsFn setInputs = portEntry<SimSetInputsFn>("SimSetInputs");
  SimResetFn reset = portEntry<SimResetFn>("SimReset");
  DllLines lines;
  ProgramMaster master{lines};
};
