// The device address and the operator's write and read commands.
#include "Dll_rw.h"
#include "data_byte.h"
#include "expander_addresses.h"

int32_t TForm1::DeviceAddress()
{
    // The lists name the types and the address pins in the core's order; no
    // item, or the empty one at the end, counts as the first.
    const auto picked = [](int item, std::size_t count) {
        return item >= 0 && static_cast<std::size_t>(item) < count ? static_cast<std::size_t>(item) : 0;
    };
    return i2cbus::expanderAddress(picked(ComboBox1->ItemIndex(), i2cbus::kExpanderTypes.size()),
        picked(ComboBox2->ItemIndex(), i2cbus::kAddressesPerType));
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
    if (!i2cbus::isDataByte(value)) {
        Application->MessageBox("Error", "Data is to big", MB_OK);
        value = 0;
    }
    WriteCycle(DeviceAddress(), value);
}

void TForm1::ReadData()
{
    if (PortNumber == 0) OpenPort();
    Edit2->SetText(IntToStr(i2cbus::kReleaseValue));
    WriteData();
    ReadCycle(DeviceAddress());
}
