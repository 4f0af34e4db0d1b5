/*
 * Builds the page's back end for the group box, the glyph button, the status bar and the timer
 * directly on page elements, each created under the given parent with its kind name. The group box
 * and the status bar keep their text on the element itself. A timer is a hidden element that
 * carries a MessageLoopTimer whose tick dispatches onTimer_, and the timer's calls reach it by
 * casting the component's native object back to that element.
 */
#include "extctrls.h"

#include "message_loop.h"
#include "page_element.h"
#include "page_link.h"

#include "close_glyph.xpm"

#include <memory>

TRadioGroup::TRadioGroup(NativeWidget* parent) : TControl(new PageElement(parent, "group")) {}

String TRadioGroup::Text() const
{
    return Widget()->Text();
}

void TRadioGroup::SetText(const String& text)
{
    Widget()->SetText(text);
}

TBitBtn::TBitBtn(NativeWidget* parent) : TButton(parent) {}

void TBitBtn::ShowCloseGlyph()
{
    String picture;
    for (const char* line : close_glyph_xpm) picture += String(line) + '\n';
    // The picture is sent to the page as its lines joined with newlines, under the button's
    // element id.
    PostToPage<pageprotocol::ToPage::Glyph>(Widget()->Id(), picture);
}

TStatusBar::TStatusBar(NativeWidget* parent) : TControl(new PageElement(parent, "statusbar")) {}

String TStatusBar::Text() const
{
    return Widget()->Text();
}

void TStatusBar::SetText(const String& text)
{
    Widget()->SetText(text);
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

MessageLoopTimer& LoopTimer(const TComponent* component)
{
    // This cast holds because every TTimer gets a TimerElement as its native object in its
    // constructor.
    return static_cast<TimerElement*>(component->Native())->timer;
}

} // namespace

TTimer::TTimer(NativeWidget* parent) : TComponent(new TimerElement(parent, [this] { DispatchEvent(onTimer_, this); }))
{
    SetInterval(kDefaultInterval);
}

bool TTimer::Enabled() const
{
    return LoopTimer(this).Active();
}

void TTimer::SetEnabled(bool enabled)
{
    // There is no check for a change here; MessageLoopTimer::SetActive returns early when the
    // state is the same.
    LoopTimer(this).SetActive(enabled);
}

int TTimer::Interval() const
{
    return LoopTimer(this).Interval();
}

void TTimer::SetInterval(int milliseconds)
{
    LoopTimer(this).SetInterval(milliseconds);
}
