// The controls as elements that the page mirrors, the timer as the loop's.
#include "back_end.h"
#include "message_loop.h"
#include "page_element.h"
#include "page_link.h"

#include "close_glyph.xpm"

PageElement* MakeControl(PageElement* parent, ControlKind kind)
{
    switch (kind) {
    case ControlKind::Button:
        return new PageElement(parent, "button");
    case ControlKind::CheckBox:
        return new PageElement(parent, "checkbox");
    // The page's radio buttons of one parent form one group, in which only
    // the checked one is a tab stop.
    case ControlKind::RadioButton:
        return new PageElement(parent, "radio");
    case ControlKind::Edit:
        return new PageElement(parent, "edit");
    case ControlKind::ComboBox:
        return new PageElement(parent, "combo");
    case ControlKind::Label:
        return new PageElement(parent, "label");
    case ControlKind::GroupBox:
        return new PageElement(parent, "group");
    case ControlKind::StatusBar:
        return new PageElement(parent, "statusbar");
    }
    return nullptr;
}

PageElement* ObjectOf(PageElement* widget)
{
    return widget;
}

void SetNativeName(PageElement& element, const String& name)
{
    element.SetName(name);
}

String TextOf(const PageElement& element)
{
    return element.Text();
}

void SetTextOf(PageElement& element, const String& text)
{
    element.SetText(text);
}

bool IsEnabled(const PageElement& element)
{
    return element.Enabled();
}

void SetEnabledOf(PageElement& element, bool enabled)
{
    element.SetEnabled(enabled);
}

bool IsChecked(const PageElement& button)
{
    return button.Checked();
}

void SetCheckedOf(PageElement& button, bool checked)
{
    button.SetChecked(checked);
}

void OnClick(PageElement& button, std::function<void()> click)
{
    button.OnClick = std::move(click);
}

void SetReadOnly(PageElement& edit, bool readOnly)
{
    edit.SetReadOnly(readOnly);
}

void SetItems(PageElement& list, const std::vector<String>& items)
{
    list.SetItems(items);
}

int SelectedItem(const PageElement& list)
{
    return list.ItemIndex();
}

// How many lines the open list shows is the page's.
void SetListLines(PageElement&, int) {}

// The page sizes a label to its caption and font.
void FitToText(PageElement&) {}

void ShowCloseGlyph(PageElement& button)
{
    String picture;
    for (const char* line : close_glyph_xpm) picture += String(line) + '\n';
    PostToPage<pageprotocol::ToPage::Glyph>(button.Id(), picture);
}

namespace {

// A timer is an element of the page that shows nothing; it carries the loop's timer.
class TimerElement : public PageElement {
public:
    TimerElement(PageElement* parent, std::function<void()> tick) : PageElement(parent, "timer"), timer(std::move(tick))
    {
    }
    MessageLoopTimer timer;
};

MessageLoopTimer& LoopTimer(const PageElement& element)
{
    return const_cast<TimerElement&>(static_cast<const TimerElement&>(element)).timer;
}

} // namespace

PageElement* MakeTimer(PageElement* window, std::function<void()> tick)
{
    return new TimerElement(window, std::move(tick));
}

bool IsActive(const PageElement& timer)
{
    return LoopTimer(timer).Active();
}

void SetActive(PageElement& timer, bool active)
{
    LoopTimer(timer).SetActive(active);
}

int IntervalOf(const PageElement& timer)
{
    return LoopTimer(timer).Interval();
}

void SetIntervalOf(PageElement& timer, int milliseconds)
{
    LoopTimer(timer).SetInterval(milliseconds);
}
