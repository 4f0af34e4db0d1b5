// The behaviours of the controls that the window relies on.
#include "extctrls.h"
#include "forms.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QWidget>

namespace {

class ControlsTest : public ::testing::Test {
protected:
    QWidget parent;

    // Builds a T on the fixture's parent widget and applies each property in the given order. A
    // refused property fails the test under its name, but the control is still returned.
    template <class T>
    std::unique_ptr<T> make(std::initializer_list<std::pair<std::string, PropertyValue>> properties = {})
    {
        auto control = std::make_unique<T>(&parent);
        for (const auto& [name, value] : properties) EXPECT_TRUE(control->SetProperty(name, value)) << name;
        return control;
    }
};

// These helpers fill only the field that their kind uses and leave the other fields empty.
PropertyValue Number(long long n)
{
    return {PropertyValue::Kind::Number, n, {}, {}};
}

PropertyValue items(std::vector<std::string> items)
{
    return {PropertyValue::Kind::List, 0, {}, std::move(items)};
}

PropertyValue Text(std::string text)
{
    return {PropertyValue::Kind::Text, 0, std::move(text), {}};
}

// Traced: false on an unchecked box changes nothing, so no call is made. True calls the handler
// with true, and true again makes no call. The click toggles the box to false and calls the
// handler with false, and the final false changes nothing. The handler reads Checked(), so the new
// state is already set when it runs.
TEST_F(ControlsTest, CheckBoxRunsItsHandlerOnlyWhenItsStateChanges)
{
    auto box = make<TCheckBox>();
    std::vector<bool> seen;
    box->SetEvent("OnClick", [&](TObject*) { seen.push_back(box->Checked()); });

    box->SetChecked(false);
    box->SetChecked(true);
    box->SetChecked(true);
    static_cast<QAbstractButton*>(box->Widget())->click(); // the operator: toggle, then the handler
    box->SetChecked(false);

    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Preset text stays while no item is picked. Picking the empty third item sets the text to "",
// which shows that the editable field follows the selected item.
TEST_F(ControlsTest, ComboBoxSelectsNothingUntilAnItemIsPicked)
{
    auto combo = make<TComboBox>({{"Text", Text("preset")}, {"Items.Strings", items({"0", "2", ""})}});
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "preset");

    auto* list = static_cast<QComboBox*>(combo->Widget());
    list->setCurrentIndex(2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_TRUE(list->isEditable());
}

// The Qt timer is found by the name given to SetName. An unchanged timerId after the second enable
// shows it was not restarted. Disabling it stops it, and Enabled() reports false.
TEST_F(ControlsTest, EnablingARunningTimerDoesNotRestartItsPeriod)
{
    auto timer = make<TTimer>({{"Interval", Number(1000)}});
    timer->SetName("Timer1");
    auto* qtTimer = parent.findChild<QTimer*>("Timer1");
    ASSERT_NE(qtTimer, nullptr);
    EXPECT_FALSE(qtTimer->isActive());

    timer->SetEnabled(true);
    const int id = qtTimer->timerId();
    timer->SetEnabled(true);
    EXPECT_EQ(qtTimer->timerId(), id);
    timer->SetEnabled(false);
    EXPECT_FALSE(qtTimer->isActive());
    EXPECT_FALSE(timer->Enabled());
}

// Both buttons share one parent, so a click on com1 unchecks com2 even though com2 was created
// checked. Setting com2 from code unchecks com1 again.
TEST_F(ControlsTest, RadioButtonsOfOneWindowExcludeEachOther)
{
    auto com1 = make<TRadioButton>();
    auto com2 = make<TRadioButton>({{"Checked", {PropertyValue::Kind::Identifier, 0, "True", {}}}});
    static_cast<QRadioButton*>(com1->Widget())->click();
    EXPECT_TRUE(com1->Checked());
    EXPECT_FALSE(com2->Checked());
    com2->SetChecked(true);
    EXPECT_FALSE(com1->Checked());
}

// ReadOnly only stops typing in the field. SetText from code still replaces the text.
TEST_F(ControlsTest, ReadOnlyEditKeepsItsTextFromTyping)
{
    auto edit
        = make<TEdit>({{"ReadOnly", {PropertyValue::Kind::Identifier, 0, "True", {}}}, {"Text", Text("EditRead")}});
    EXPECT_TRUE(static_cast<QLineEdit*>(edit->Widget())->isReadOnly());
    edit->SetText("11111111 -> 255");
    EXPECT_EQ(edit->Text(), "11111111 -> 255");
}

// The bar is placed from the parent's size: y = 500 - 19 = 481, and it spans the full width of
// 600.
TEST_F(ControlsTest, StatusBarSpansTheBottomEdgeWithAGrip)
{
    auto bar = make<TStatusBar>({{"Height", Number(19)}});
    bar->ParentResized(600, 500);
    EXPECT_EQ(bar->Widget()->geometry(), QRect(0, 481, 600, 19));
    EXPECT_TRUE(static_cast<QStatusBar*>(bar->Widget())->isSizeGripEnabled());
    bar->SetText("Start");
    EXPECT_EQ(bar->Text(), "Start");
}

// Both a property name the button does not know and an event the button does not have are reported
// as false.
TEST_F(ControlsTest, UnknownPropertiesAndClassesAreRefused)
{
    auto button = make<TButton>();
    EXPECT_FALSE(button->SetProperty("Colour", Number(1)));
    EXPECT_FALSE(button->SetEvent("OnTimer", [](TObject*) {}));
}

} // namespace
