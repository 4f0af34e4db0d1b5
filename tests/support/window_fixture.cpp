/*
 * Sets up each window test: the bus log is emptied, port.dll is loaded by the test itself, and the
 * window is built. The driver's recorder is then pointed at the bus log, with DSR scripted to
 * answer 0 and not to fail. TearDown detaches the recorder before the window goes and frees the
 * library last.
 */
#include "window_fixture.h"

#include "recorder.h"
#include "window_driving.h"

#include <vector>

void WindowTest::SetUp()
{
    busLog().clear();
    driver_ = LoadLibraryA("port.dll");
    form = std::make_unique<TForm1>(Application);
    // Each driver entry is looked up by name, and where the driver does not export it the step is
    // skipped rather than failing.
    if (auto attach = exportedEntry<void (*)(RecorderSink)>("RecorderAttach")) attach(&appendToBusLog);
    scriptDsr({}, 0);
    failDsr(false);
}

void WindowTest::TearDown()
{
    if (auto attach = exportedEntry<void (*)(RecorderSink)>("RecorderAttach")) attach(nullptr);
    form.reset();
    FreeLibrary(driver_);
}

void WindowTest::scriptDsr(std::initializer_list<int32_t> readings, int32_t thereafter)
{
    const std::vector<int32_t> script(readings);
    if (auto setScript = exportedEntry<void (*)(const int32_t*, int32_t, int32_t)>("RecorderScriptDsr"))
        setScript(script.data(), static_cast<int32_t>(script.size()), thereafter);
}

void WindowTest::failDsr(bool fail)
{
    if (auto setFail = exportedEntry<void (*)(int32_t)>("RecorderFailDsr")) setFail(fail);
}

void WindowTest::click(TControl* control)
{
    clickControl(control);
}

void WindowTest::select(TComboBox* list, int index)
{
    selectItem(list, index);
}
