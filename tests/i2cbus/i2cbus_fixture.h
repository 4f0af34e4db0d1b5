// i2cbus run as a script runs it: on the simulated expander beside it, or on
// the recording driver named with --driver, which logs every call to a file.
#pragma once

#include "child_process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

// DSR's answers on the recorder: the idle line high, as every command but
// lines and recover first reads it, then these.
std::string afterIdleReading(const std::string& readings);

// i2cbus on the recording driver, which logs its calls into `recording`,
// with every pause logged between them; DSR reads high with the bus idle,
// then low for ever, a device that acknowledges at once.
ProcessSetup i2cbusOnRecorder(const std::filesystem::path& recording, const std::vector<std::string>& arguments);

class I2cbusTest : public ::testing::Test {
protected:
    // On the simulated driver beside the program; no shared region, so a
    // bench or program running beside keeps its own.
    ProcessEnd Run(const std::vector<std::string>& arguments, EnvironmentChanges environment = {}) const;
    ProcessSetup recorded(const std::vector<std::string>& arguments) const
    {
        return i2cbusOnRecorder(recordingFile(), arguments);
    }
    ProcessEnd runRecorded(const std::vector<std::string>& arguments) const { return runToEnd(recorded(arguments)); }
    std::vector<std::string> recording() const { return fileLines(recordingFile()); }
    std::filesystem::path recordingFile() const { return scratch.path() / "recording"; }

    ScratchFolder scratch;
};
