// The window's life: construction from its description, closing.
#include "Dll_rw.h"

// Builds the main window from its description and tears down its link to the line driver on close.
// Published() maps the names in the description to the control fields and handlers, so ReadForm
// can fill the null pointers and connect events. Once the controls exist, the port.dll entries are
// bound and the timer is held off. Closing reverses this.
TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    // ReadForm has to run first, because it sets the control pointers that Timer1 and the later
    // handlers dereference.
    ReadForm(":/Dll_rw.dfm", Published());
    // StatusText refers to the engine's trace, so this clears whatever the bus engine holds.
    StatusText = "";
    BindLineDriver();
    ShiftValue = 0;
    Timer1->SetEnabled(false);
}

void TForm1::FormClose(TObject*, TCloseAction&)
{
    // The timer stops before the driver is released, so no later tick can start a bus cycle
    // through unbound entries.
    Timer1->SetEnabled(false);
    ReleaseLineDriver();
}

PublishedNames TForm1::Published()
{
    PublishedNames published;
    // Each name here has to match one in the description; the handlers are bound to this window.
    published.Field("Label1", Label1)
        .Field("Label2", Label2)
        .Field("Label3", Label3)
        .Field("Label4", Label4)
        .Field("Button1", Button1)
        .Field("ButtonWrite", ButtonWrite)
        .Field("Edit2", Edit2)
        .Field("RadioGroup1", RadioGroup1)
        .Field("RadioCom1", RadioCom1)
        .Field("RadioCom2", RadioCom2)
        .Field("StatusBar1", StatusBar1)
        .Field("BitBtn1", BitBtn1)
        .Field("ComboBox1", ComboBox1)
        .Field("ComboBox2", ComboBox2)
        .Field("Edit1", Edit1)
        .Field("ButtonRead", ButtonRead)
        .Field("CheckBoxCount", CheckBoxCount)
        .Field("CheckBoxRead", CheckBoxRead)
        .Field("Timer1", Timer1)
        .Handler("Button1Click", std::bind_front(&TForm1::Button1Click, this))
        .Handler("ButtonWriteClick", std::bind_front(&TForm1::ButtonWriteClick, this))
        .Handler("ButtonReadClick", std::bind_front(&TForm1::ButtonReadClick, this))
        .Handler("CheckBoxCountClick", std::bind_front(&TForm1::CheckBoxCountClick, this))
        .Handler("CheckBoxReadClick", std::bind_front(&TForm1::CheckBoxReadClick, this))
        .Handler("Timer1Timer", std::bind_front(&TForm1::Timer1Timer, this))
        .CloseHandler("FormClose", std::bind_front(&TForm1::FormClose, this));
    return published;
}
