// Opening the port, the device address, and the write and read commands.
#include "case_name.h"
#include "modal_boxes.h"
#include "value_cases.h"
#include "window_fixture.h"

#include <algorithm>
#include <iterator>

// Button1 opens COM2, the radio that is checked by default, at 9600 8N1 and raises both lines. The
// button is then disabled.
TEST_F(WindowTest, OpenComOpensTheCheckedPortAndIdlesTheBus)
{
    click(form->Button1);

    EXPECT_EQ(lineCalls(busLog()), "OPENCOM(com2:9600,N,8,1) DTR(1) RTS(1)");
    EXPECT_EQ(form->PortNumber, 2);
    EXPECT_FALSE(form->Button1->Enabled());
}

// A write with the port still closed opens it first, on the radio checked at that moment. The
// transfer goes to 0x40 with byte 0, from the default value text "0".
TEST_F(WindowTest, WriteBeforeOpeningOpensCom1FirstWhenItIsChecked)
{
    form->RadioCom1->SetChecked(true);
    EXPECT_FALSE(form->RadioCom2->Checked());

    click(form->ButtonWrite);

    EXPECT_TRUE(lineCalls(busLog()).starts_with("OPENCOM(com1:9600,N,8,1) DTR(1) RTS(1) DTR(0)"));
    EXPECT_EQ(form->PortNumber, 1);
    EXPECT_FALSE(form->Button1->Enabled());
    EXPECT_EQ(transfersOf(), (std::vector<Transfer>{{{0x40, 0}, {0, 0}}}));
}

// The first command fixes the port; checking COM1 afterwards neither reopens nor switches it, and
// PortNumber stays 2.
TEST_F(WindowTest, ThePortIsOpenedOnceWhateverIsCheckedLater)
{
    click(form->ButtonRead);
    form->RadioCom1->SetChecked(true);
    click(form->ButtonWrite);
    click(form->ButtonRead);

    EXPECT_EQ(countOf(busLog(), "OPENCOM"), 1);
    EXPECT_EQ(busLog().front(), "OPENCOM(com2:9600,N,8,1)");
    EXPECT_EQ(form->PortNumber, 2);
}

// One row: the item picked in each list, and the address DeviceAddress must then give.
struct AddressCase {
    int type; // the item picked in each list, -1 for none
    int offset;
    int address;
};

// Lets gtest print a failing row in words.
void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << "type item " << c.type << ", offset item " << c.offset << " give " << c.address;
}

// Gives the test-name part for an item, spelling -1 as None, since a minus sign cannot appear in a
// gtest name.
std::string itemName(int item)
{
    return item < 0 ? "None" : std::to_string(item);
}

class DeviceAddressRule : public WindowTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(DeviceAddressRule, ComesFromTheSelectedItemsOnly)
{
    const auto [type, offset, address] = GetParam();
    if (type != -1) select(form->ComboBox1, type);
    if (offset != -1) select(form->ComboBox2, offset);
    form->ComboBox1->SetText("PCF8574A   Adr.=0x70"); // typed text never counts
    EXPECT_EQ(form->DeviceAddress(), address);
}

// With no selection the address is 0x40. Type item 1 moves the base to 0x70, and item 2 gives the
// same base as item 0. Each offset item adds twice its index: item 3 gives 0x40 + 6 = 0x46, item 5
// alone gives 0x4A, and item 7 on 0x70 gives 0x7E. Offset item 8 on type 1 gives 0x70, as item 0
// does.
INSTANTIATE_TEST_SUITE_P(Commands, DeviceAddressRule,
    ::testing::Values(AddressCase{-1, -1, 0x40}, AddressCase{0, 3, 0x46}, AddressCase{1, 7, 0x7E},
        AddressCase{2, 1, 0x42}, AddressCase{1, 8, 0x70}, AddressCase{-1, 5, 0x4A}, AddressCase{1, 0, 0x70}),
    [](const auto& info) { return "Type" + itemName(info.param.type) + "_Offset" + itemName(info.param.offset); });

// The lists show text although no item is selected; the cases above show that DeviceAddress goes
// by the selection alone.
TEST_F(WindowTest, NoItemIsSelectedAtStartWhateverTheListsShow)
{
    EXPECT_EQ(form->ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(form->ComboBox2->ItemIndex(), -1);
    EXPECT_EQ(form->ComboBox1->Text(), "PCF8574     Adr.=0x40");
    EXPECT_EQ(form->ComboBox2->Text(), "0");
}

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << ::testing::PrintToString(c.text) << " writes " << c.written << (c.rangeMessage ? " after the message" : "");
}

// The shared table, one suite per outcome.
std::vector<ValueCase> valueCasesWhere(bool (*outcome)(const ValueCase&))
{
    // Keeps the rows of kValueCases that satisfy outcome, in table order, so each suite below runs
    // its own share of the shared table.
    std::vector<ValueCase> cases;
    std::copy_if(kValueCases.begin(), kValueCases.end(), std::back_inserter(cases), outcome);
    return cases;
}

// Fixture for one value-text row. The text is put into Edit2 before the test, and TearDown checks
// for every row that COM2 was opened and that Edit2 still holds the text.
class WriteValueText : public WindowTest, public ::testing::WithParamInterface<ValueCase> {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, since it builds the form that Edit2 belongs to.
        WindowTest::SetUp();
        form->Edit2->SetText(GetParam().text);
    }

    void TearDown() override
    {
        // These checks run before the base TearDown destroys the form.
        EXPECT_EQ(form->PortNumber, 2) << "the port is opened first in every case";
        EXPECT_EQ(form->Edit2->Text(), GetParam().text);
        WindowTest::TearDown();
    }
};

class WrittenValueText : public WriteValueText {};

TEST_P(WrittenValueText, IsWrittenWithoutABox)
{
    ModalBoxes boxes;
    click(form->ButtonWrite);

    EXPECT_EQ(transfersOf(), (std::vector<Transfer>{{{0x40, GetParam().written}, {0, 0}}}));
    EXPECT_TRUE(boxes.shown().empty());
}

// Rows with a byte of 0 or more and no range message.
INSTANTIATE_TEST_SUITE_P(Commands, WrittenValueText,
    ::testing::ValuesIn(valueCasesWhere([](const ValueCase& c) { return c.written >= 0 && !c.rangeMessage; })),
    [](const auto& info) { return caseName(info.param.text); });

class OutOfRangeValueText : public WriteValueText {};

TEST_P(OutOfRangeValueText, ShowsTheRangeMessageThenWritesZero)
{
    ModalBoxes boxes;
    click(form->ButtonWrite);

    EXPECT_EQ(transfersOf(), (std::vector<Transfer>{{{0x40, 0}, {0, 0}}}));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].title, "Data is to big");
    EXPECT_EQ(boxes.shown()[0].text, "Error");
    EXPECT_FALSE(boxes.shown()[0].stopIcon);
}

// Rows flagged for the range message; each writes 0 once the box is answered.
INSTANTIATE_TEST_SUITE_P(Commands, OutOfRangeValueText,
    ::testing::ValuesIn(valueCasesWhere([](const ValueCase& c) { return c.rangeMessage; })),
    [](const auto& info) { return caseName(info.param.text); });

class RejectedValueText : public WriteValueText {};

// A text that does not convert shows a stop-icon box titled with the application's title. It sends
// no bytes and leaves the status bar empty.
TEST_P(RejectedValueText, ShowsTheConversionErrorAndWritesNothing)
{
    ModalBoxes boxes;
    click(form->ButtonWrite);

    EXPECT_TRUE(transfersOf().empty());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "'" + GetParam().text + "' ist kein gültiger Integerwert.");
    EXPECT_EQ(boxes.shown()[0].title, Application->Title());
    EXPECT_TRUE(boxes.shown()[0].stopIcon);
    EXPECT_EQ(form->StatusBar1->Text(), "");
}

// A negative written byte marks a row whose text is rejected.
INSTANTIATE_TEST_SUITE_P(Commands, RejectedValueText,
    ::testing::ValuesIn(valueCasesWhere([](const ValueCase& c) { return c.written < 0; })),
    [](const auto& info) { return caseName(info.param.text); });

// While the range message is open, onOpen selects offset item 2. The write then goes to 0x44, so
// the address is taken after the box is answered.
TEST_F(WindowTest, AfterTheRangeMessageTheWriteGoesToTheAddressSelectedThen)
{
    ModalBoxes boxes;
    boxes.onOpen = [this](const ShownBox&) { select(form->ComboBox2, 2); };
    form->Edit2->SetText("300");

    click(form->ButtonWrite);

    EXPECT_EQ(transfersOf(), (std::vector<Transfer>{{{0x44, 0}, {0, 0}}}));
}

// The read first writes 255 to 0x7E (type item 1, offset item 7) and puts "255" into Edit2, so the
// unreadable text raises no box. The read then uses 0x7F, and the bits shown, 01011001, are 89.
TEST_F(WindowTest, ReadDataWrites255ThenReadsWhateverTheValueTextWas)
{
    ModalBoxes boxes;
    select(form->ComboBox1, 1);
    select(form->ComboBox2, 7);
    form->Edit2->SetText("no number");
    scriptDsr({0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1}, 0);

    click(form->ButtonRead);

    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(form->Edit2->Text(), "255");
    const auto transfers = transfersOf();
    ASSERT_EQ(transfers.size(), 2u);
    EXPECT_EQ(transfers[0], (Transfer{{0x7E, 255}, {0, 0}}));
    EXPECT_EQ(transfers[1].bytes.front(), 0x7F);
    EXPECT_EQ(form->Edit1->Text(), "01011001 -> 89");
    EXPECT_EQ(form->StatusBar1->Text(), "Start01111111ACK->c =0<-Adr:DatareadEnde");
}

// After one read the displays hold that read's results. The log is then cleared, so the rejected
// write must leave both displays alone and put nothing on the bus.
TEST_F(WindowTest, ConversionErrorLeavesTheDisplaysAsTheyWere)
{
    ModalBoxes boxes;
    click(form->ButtonRead);
    const auto trace = form->StatusBar1->Text();
    const auto display = form->Edit1->Text();
    busLog().clear();
    form->Edit2->SetText("zwölf");

    click(form->ButtonWrite);

    EXPECT_TRUE(busLog().empty());
    EXPECT_EQ(form->StatusBar1->Text(), trace);
    EXPECT_EQ(form->Edit1->Text(), display);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "'zwölf' ist kein gültiger Integerwert.");
}
