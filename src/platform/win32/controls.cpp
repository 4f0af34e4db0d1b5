#include "controls.h"

#include "back_end.h"
#include "native_window.h"

NativeBounds PlaceOf(const Win32Window& widget)
{
    RECT box;
    GetWindowRect(widget.Handle(), &box);
    MapWindowPoints(HWND_DESKTOP, GetParent(widget.Handle()), reinterpret_cast<POINT*>(&box), 2);
    return {Unscaled(box.left), Unscaled(box.top), Unscaled(box.right - box.left), Unscaled(box.bottom - box.top)};
}

namespace {

// A drop-down list's window is as tall as the list when open; the closed
// part is as tall as the system makes it for its font (under wine 20 px for
// the description's 21).
int WindowHeight(const Win32Window& widget, int height)
{
    if (widget.listLines == 0) return height;
    return height + widget.listLines * static_cast<int>(SendMessageW(widget.Handle(), CB_GETITEMHEIGHT, 0, 0));
}

} // namespace

void Place(Win32Window& widget, const NativeBounds& bounds)
{
    SetWindowPos(widget.Handle(), nullptr, Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width),
        WindowHeight(widget, Scaled(bounds.height)), SWP_NOZORDER | SWP_NOACTIVATE);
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
