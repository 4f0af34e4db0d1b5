// The device address and the operator's write and read commands.
#include "Dll_rw.h"

int32_t TForm1::DeviceAddress()
{
    const int32_t base = ComboBox1->ItemIndex() == 1 ? 0x70 : 0x40;
    const int offsetIndex = ComboBox2->ItemIndex();
    const int32_t offset = offsetIndex >= 1 && offsetIndex <= 7 ? 2 * offsetIndex : 0;
    return base + offset;
}

void TForm1::Button1Click(TObject*)
{
    OpenPort();
}

void TForm1::ButtonWriteClick(TObject*)
{
    WriteData();
}

void TForm1::ButtonReadClick(TObject*)
{
    ReadData();
}

void TForm1::WriteData()
{
    if (PortNumber == 0) OpenPort();
    int32_t value = StrToInt(Edit2->Text());
    if (value < 0 || value > 255) {
        Application->MessageBox("Error", "Data is to big", MB_OK);
        value = 0;
    }
    WriteCycle(DeviceAddress(), value);
}

void TForm1::ReadData()
{
    if (PortNumber == 0) OpenPort();
    Edit2->SetText("255");
    WriteData();
    ReadCycle(DeviceAddress());
}
