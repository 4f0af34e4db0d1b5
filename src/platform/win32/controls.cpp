#include "controls.h"

#include "back_end.h"
#include "native_window.h"

TControl::TControl(NativeWidget* widget) : TComponent(widget), widget_(widget) {}

bool TControl::Enabled() const
{
    return IsWindowEnabled(widget_->Handle());
}

void TControl::SetEnabled(bool enabled)
{
    HWND control = widget_->Handle();
    // A disabled control that kept the focus would leave the keyboard nowhere.
    if (!enabled && GetFocus() == control) {
        if (HWND next = GetNextDlgTabItem(GetAncestor(control, GA_ROOT), control, FALSE)) SetFocus(next);
    }
    EnableWindow(control, enabled);
}

NativeBounds PlaceOf(const Win32Window& widget)
{
    RECT box;
    GetWindowRect(widget.Handle(), &box);
    MapWindowPoints(HWND_DESKTOP, GetParent(widget.Handle()), reinterpret_cast<POINT*>(&box), 2);
    return {Unscaled(box.left), Unscaled(box.top), Unscaled(box.right - box.left), Unscaled(box.bottom - box.top)};
}

namespace {

// A drop-down list's window is as tall as the list when open; the closed
// part is as tall as its selection field, which is set apart.
void PlaceDropDownList(Win32Window& list, const NativeBounds& bounds)
{
    HWND handle = list.Handle();
    const int itemHeight = static_cast<int>(SendMessageW(handle, CB_GETITEMHEIGHT, 0, 0));
    SetWindowPos(handle, nullptr, Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
        Scaled(bounds.height) + list.listLines * itemHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT closed;
    GetWindowRect(handle, &closed);
    const int field = static_cast<int>(SendMessageW(handle, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    const int missing = Scaled(bounds.height) - (closed.bottom - closed.top);
    if (missing != 0) SendMessageW(handle, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field + missing);
}

} // namespace

void Place(Win32Window& widget, const NativeBounds& bounds)
{
    if (widget.listLines > 0) return PlaceDropDownList(widget, bounds);
    SetWindowPos(widget.Handle(), nullptr, Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
        Scaled(bounds.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetFontBold(Win32Window& widget, bool bold)
{
    widget.bold = bold;
    widget.ApplyFont();
}

void SetFontPixelHeight(Win32Window& widget, int pixels)
{
    widget.pixelHeight = pixels;
    widget.ApplyFont();
}

void SetFontFamily(Win32Window& widget, const String& family)
{
    widget.family = family;
    widget.ApplyFont();
}
