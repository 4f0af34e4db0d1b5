// The running light and input polling, driven by the timer.
#include "Dll_rw.h"

#include "FlagScope.h"
#include "running_light.h"

void TForm1::CheckBoxCountClick(TObject*)
{
    SwitchMode(CheckBoxCount, ButtonWrite, CheckBoxRead);
}

void TForm1::CheckBoxReadClick(TObject*)
{
    SwitchMode(CheckBoxRead, ButtonRead, CheckBoxCount);
}

// Unchecking the other box runs its handler, which stops the timer; so the
// timer is started only afterwards.
void TForm1::SwitchMode(TCheckBox* box, TButton* repeatedCommand, TCheckBox* otherBox)
{
    if (box->Checked()) {
        repeatedCommand->SetEnabled(false);
        otherBox->SetChecked(false);
        Timer1->SetEnabled(true);
    } else {
        Timer1->SetEnabled(false);
        repeatedCommand->SetEnabled(true);
    }
}

// A message box runs its own loop, which goes on delivering ticks. A tick that
// comes while a bus cycle waits in such a box, or while the report of an
// earlier tick's error is open, is skipped, not kept for later.
void TForm1::Timer1Timer(TObject*)
{
    if (BusCycleRunning || TickReportOpen) return;
    try {
        ModeStep();
    } catch (...) {
        const FlagScope reporting(TickReportOpen);
        Application->HandleException(this);
    }
}

void TForm1::ModeStep()
{
    if (CheckBoxCount->Checked()) {
        CheckBoxRead->SetChecked(false);
        ShiftValue = i2cbus::nextShiftValue(ShiftValue);
        Edit2->SetText(IntToStr(ShiftValue));
        WriteData();
        ShiftValue = i2cbus::heldShiftValue(ShiftValue);
    }
    if (CheckBoxRead->Checked()) ReadData();
}
