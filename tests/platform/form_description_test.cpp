// Reading the text form description.
#include "form_description.h"
#include "sysutils.h"

#include <gtest/gtest.h>

// The description mixes every value kind the reader handles: a doubled quote inside a quoted
// string reads as one quote, a dotted name such as Font.Height stays one property name, and both a
// bracketed set and a parenthesised list of strings land in items, with empty strings kept.
TEST(FormDescription, ReadsObjectsPropertiesAndEveryKindOfValue)
{
    const auto form = ParseFormDescription(R"(
object Form1: TForm1
  Left = 201
  Font.Height = -11
  Caption = 'It''s I2C'
  Visible = True
  object Box: TComboBox
    Font.Style = [fsBold, fsItalic]
    items.strings = (
      'PCF8574     Adr.=0x40'
      '')
  end
  object Empty: TTimer
  end
end
)");
    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    // Four, not five: the nested objects go to children, never into properties.
    ASSERT_EQ(form.properties.size(), 4u);
    EXPECT_EQ(form.properties[0].second.number, 201);
    EXPECT_EQ(form.properties[1].second.number, -11);
    EXPECT_EQ(form.properties[2].second.text, "It's I2C");
    EXPECT_EQ(form.properties[3].second.kind, PropertyValue::Kind::Identifier);
    ASSERT_EQ(form.children.size(), 2u);
    const auto& box = form.children[0];
    EXPECT_EQ(box.properties[0].first, "Font.Style");
    EXPECT_EQ(box.properties[0].second.items, (std::vector<std::string>{"fsBold", "fsItalic"}));
    EXPECT_EQ(box.properties[1].second.items, (std::vector<std::string>{"PCF8574     Adr.=0x40", ""}));
    EXPECT_TRUE(form.children[1].properties.empty());
}

TEST(FormDescription, NamesTheLineOfASyntaxError)
{
    const std::pair<const char*, const char*> broken[] = {
        {"object A: TA\n  Left = ,\nend\n", "line 2"},
        {"object A: TA\n  Caption = 'open\nend\n", "line 2"},
        {"object A: TA\nend\nend\n", "line 3"},
        {"object A TA\nend\n", "line 1"},
        {"object A: TA\n  Left = 1\n", "line 3"},
    };
    for (const auto& [text, line] : broken) {
        try {
            ParseFormDescription(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const Exception& error) {
            // Only the line is checked, and it may appear anywhere in the message.
            EXPECT_NE(error.Message().find(line), std::string::npos) << error.Message();
        }
    }
}
