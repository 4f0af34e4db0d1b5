/*
 * Win32 forms of the radio group, the bit button, the status bar and the timer. Each constructor
 * creates the native window or timer that the component then works through: captions and status
 * text are the window's text, and the timer's settings live in its Win32Timer. ShowCloseGlyph
 * turns a button owner-drawn and draws its glyph and caption through onDraw. The timer's ticks
 * reach onTimer_ through DispatchEvent.
 */
#include "extctrls.h"

#include "native_timer.h"
#include "native_window.h"
#include "win32_text.h"
#include "xpm_image.h"

#include <commctrl.h>

#include "close_glyph.xpm"

// A BS_GROUPBOX button only draws a frame with its window text as the caption.
TRadioGroup::TRadioGroup(NativeWidget* parent) : TControl(new Win32Window(parent, L"BUTTON", BS_GROUPBOX)) {}

String TRadioGroup::Text() const
{
    return WindowText(Widget()->Handle());
}

void TRadioGroup::SetText(const String& text)
{
    SetWindowTextW(Widget()->Handle(), Wide(text).c_str());
}

// It stays a plain push button until ShowCloseGlyph is called.
TBitBtn::TBitBtn(NativeWidget* parent) : TButton(parent) {}

namespace {

// A push button with its glyph left of its caption, both centred.
void DrawGlyphButton(const DRAWITEMSTRUCT& item, const XpmImage& glyph)
{
    HDC context = item.hDC;
    RECT box = item.rcItem;
    const bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(context, &box, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    const auto caption = Wide(WindowText(item.hwndItem));
    HGDIOBJ previousFont = SelectObject(context, Win32Window::Of(item.hwndItem)->Font());
    RECT text{};
    // DT_CALCRECT only measures: from a zero rectangle, text.right and text.bottom become the
    // caption's width and height.
    DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &text, DT_CALCRECT | DT_SINGLELINE);
    constexpr int kGap = 4;
    const int shift = pushed ? 1 : 0;
    // Glyph, gap and caption are centred as one strip; for a box from 0 to 100, a 16 px glyph and
    // a 40 px caption, (100 - 60) / 2 gives 20, so the glyph starts at 20 and the caption at 40.
    // Pushed, everything moves 1 px right and down.
    const int left = (box.left + box.right - (glyph.width + kGap + text.right)) / 2 + shift;
    DrawXpm(context, glyph, left, (box.top + box.bottom - glyph.height) / 2 + shift);
    OffsetRect(&text, left + glyph.width + kGap, (box.top + box.bottom - text.bottom) / 2 + shift);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, GetSysColor(item.itemState & ODS_DISABLED ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    DrawTextW(context, caption.c_str(), static_cast<int>(caption.size()), &text,
        DT_SINGLELINE | (item.itemState & ODS_NOACCEL ? DT_HIDEPREFIX : 0));
    // The device context gets its own font back before the call returns.
    SelectObject(context, previousFont);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        // The focus rectangle sits 4 px inside the button's frame.
        InflateRect(&box, -4, -4);
        DrawFocusRect(context, &box);
    }
}

} // namespace

void TBitBtn::ShowCloseGlyph()
{
    // Read once on the first call, then shared by every button that shows it.
    static const XpmImage glyph = ReadXpm({std::begin(close_glyph_xpm), std::end(close_glyph_xpm)});
    HWND button = Widget()->Handle();
    // With BS_OWNERDRAW in place of the button's type bits, the system asks for the drawing
    // through WM_DRAWITEM instead of drawing the button itself.
    SetWindowLongPtrW(button, GWL_STYLE, (GetWindowLongPtrW(button, GWL_STYLE) & ~BS_TYPEMASK) | BS_OWNERDRAW);
    Widget()->onDraw = [](const DRAWITEMSTRUCT& item) { DrawGlyphButton(item, glyph); };
    // Repaints at once in the new style.
    InvalidateRect(button, nullptr, TRUE);
}

// Placed by the form, not by its own rule, at the height its description
// gives; its one part spans it.
TStatusBar::TStatusBar(NativeWidget* parent)
    : TControl(
        new Win32Window(parent, STATUSCLASSNAMEW, SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER))
{
}

String TStatusBar::Text() const
{
    return WindowText(Widget()->Handle());
}

// One repaint of the bar, which draws the text itself.
void TStatusBar::SetText(const String& text)
{
    SetWindowTextW(Widget()->Handle(), Wide(text).c_str());
}

namespace {

Win32Timer* Timer(const TComponent* timer)
{
    // A TTimer's native object is the Win32Timer that its constructor made, which makes this cast
    // hold.
    return static_cast<Win32Timer*>(timer->Native());
}

} // namespace

TTimer::TTimer(NativeWidget* parent) : TComponent(new Win32Timer(parent))
{
    Timer(this)->SetInterval(kDefaultInterval);
    Timer(this)->onTick = [this] { DispatchEvent(onTimer_, this); };
}

bool TTimer::Enabled() const
{
    return Timer(this)->Active();
}

void TTimer::SetEnabled(bool enabled)
{
    // Setting the same state again leaves the timer untouched.
    if (enabled != Enabled()) Timer(this)->SetActive(enabled);
}

int TTimer::Interval() const
{
    return Timer(this)->Interval();
}

void TTimer::SetInterval(int milliseconds)
{
    Timer(this)->SetInterval(milliseconds);
}
