// The main window: its controls, the line-driver binding, the bus cycles on
// the I2C bus engine and the operator's commands.
#pragma once

#include "bus_engine.h"
#include "extctrls.h"
#include "forms.h"
#include "line_driver_binding.h"
#include "winapi.h"

#include <cstdint>

// Privately a BusObserver: the engine sends its traces, read results and problems back to the
// window through the overrides below.
class TForm1 : public TForm, private i2cbus::BusObserver {
public:
    // The controls, in the order the window holds them.
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TButton* Button1 = nullptr;
    TButton* ButtonWrite = nullptr;
    TEdit* Edit2 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TRadioButton* RadioCom1 = nullptr;
    TRadioButton* RadioCom2 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TComboBox* ComboBox2 = nullptr;
    TEdit* Edit1 = nullptr;
    TButton* ButtonRead = nullptr;
    TCheckBox* CheckBoxCount = nullptr;
    TCheckBox* CheckBoxRead = nullptr;
    TTimer* Timer1 = nullptr;

    void Button1Click(TObject* Sender);
    void ButtonWriteClick(TObject* Sender);
    void ButtonReadClick(TObject* Sender);
    void CheckBoxCountClick(TObject* Sender);
    void CheckBoxReadClick(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    explicit TForm1(TComponent* Owner);

    // Null when port.dll could not be loaded.
    HMODULE DriverModule = nullptr;
    i2cbus::LineDriverBinding Driver;
    // These aliases give Driver's entries the contract's names. Members are initialized in
    // declaration order, so Driver must come before Bus, whose initializer calls Driver.lines.
    i2cbus::LineEntry<OpenComFn>& OPENCOM = Driver.OPENCOM;
    i2cbus::LineEntry<SetLineFn>& DTR = Driver.DTR;
    i2cbus::LineEntry<SetLineFn>& RTS = Driver.RTS;
    i2cbus::LineEntry<GetLineFn>& DSR = Driver.DSR;
    i2cbus::BusEngine Bus{
        Driver.lines([](uint32_t milliseconds) { Sleep(milliseconds); }), *this}; // calls the entries above
    // Must be declared after Bus, since it binds to a member of Bus.
    String& StatusText = Bus.StatusText; // the engine keeps the trace
    // Zero until OpenPort sets it to 1 or 2. WriteData and ReadData open the port first while it
    // is zero.
    int32_t PortNumber = 0;
    // The running light's current value, advanced by ModeStep on each timer tick.
    int32_t ShiftValue = 0;

    void OpenPort();

    void WriteCycle(int32_t address, int32_t value);
    void ReadCycle(int32_t address);

    int32_t DeviceAddress();

    void WriteData();
    void ReadData();

private:
    PublishedNames Published();
    void BindLineDriver();
    void ReleaseLineDriver();
    void ShowTrace(const std::string& trace) override;
    void ShowReadDisplay(const std::string& text) override;
    void ShowProblem(const std::string& problem) override;
    void SwitchMode(TCheckBox* box, TButton* repeatedCommand, TCheckBox* otherBox);
    void ModeStep();

    // Set by a FlagScope for the length of a bus cycle or an error report. Timer1Timer skips any
    // tick that comes while either flag is set.
    bool BusCycleRunning = false;
    bool TickReportOpen = false;
};

extern TForm1* Form1;
