/*
 * Makes the form and its control windows and ties each handle back to its Win32Window through
 * GWLP_USERDATA, so FormProcedure can hand messages to that window's Receive. A control's
 * WM_COMMAND and WM_DRAWITEM arrive at its parent, which passes them on to the control's onNotify
 * or onDraw; WM_TIMER goes to the parent's timers. Fonts are built from parts looked up the parent
 * chain and are remade down the tree by ApplyFont.
 */
#include "native_window.h"

#include "dialog_font.h"
#include "native_timer.h"
#include "win32_text.h"

namespace {

int ScreenDpi()
{
    // Read once per process; 96 when the device reports nothing usable.
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    // Returning zero stops the enumeration at the first match.
    return 0;
}

bool Installed(const String& family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Cut to LF_FACESIZE - 1 characters, so the zeroed last slot still ends the name.
    const auto name = Wide(family).substr(0, LF_FACESIZE - 1);
    name.copy(wanted.lfFaceName, name.size());
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

// The dialog font where the system has it, else its first stand-in there.
String InstalledFamily(const String& family)
{
    // Only the dialog font is replaced; any other family goes through as named.
    if (family != kDialogFont || Installed(family)) return family;
    for (const char* standIn : kDialogFontStandIns) {
        if (Installed(standIn)) return standIn;
    }
    return family;
}

struct FontParts {
    bool bold = false;
    int pixelHeight = 11;
    String family = kDialogFont;
};

FontParts PartsOf(const Win32Window& window)
{
    FontParts parts;
    bool boldSet = false, heightSet = false, familySet = false;
    // From this window up, the nearest one that sets a part wins: a bold form holding a label with
    // pixelHeight 14 gives the label a bold 14-pixel face of the default family.
    for (const Win32Window* at = &window; at; at = at->Parent()) {
        if (!boldSet && at->bold) boldSet = true, parts.bold = *at->bold;
        if (!heightSet && at->pixelHeight) heightSet = true, parts.pixelHeight = *at->pixelHeight;
        if (!familySet && at->family) familySet = true, parts.family = *at->family;
    }
    return parts;
}

HFONT MakeFont(const FontParts& parts)
{
    // A negative height asks for the characters' height, not the cell's; at 120 DPI, 11 pixels
    // become MulDiv(11, 120, 96) = 13.75, rounded to 14.
    return CreateFontW(-Scaled(parts.pixelHeight), 0, 0, 0, parts.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
        Wide(InstalledFamily(parts.family)).c_str());
}

int NextControlId()
{
    // Ids start at 100, clear of IDOK and IDCANCEL.
    static int last = 99;
    return ++last;
}

} // namespace

int Scaled(int pixels)
{
    return MulDiv(pixels, ScreenDpi(), 96);
}

int Unscaled(int pixels)
{
    return MulDiv(pixels, 96, ScreenDpi());
}

Win32Object::Win32Object(Win32Window* owner)
{
    // The owner deletes it through a unique_ptr, so it must have been made with new.
    if (owner) owner->children_.emplace_back(this);
}

// `parent` must not be null: its handle becomes the control's parent window.
Win32Window::Win32Window(Win32Window* parent, const wchar_t* windowClass, DWORD style, DWORD extendedStyle)
    : Win32Object(parent), parent_(parent)
{
    // Each control starts a group of its own for the dialog manager's arrow
    // keys; radio buttons in a row make one (ChainTabOrder).
    TakeHandle(CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_GROUP | style, 0, 0, 0, 0,
        parent->Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())), GetModuleHandleW(nullptr),
        nullptr));
    ApplyFont();
}

Win32Window::Win32Window(const wchar_t* windowClass, DWORD style) : Win32Object(nullptr), parent_(nullptr)
{
    // The window procedure takes the handle at its first message.
    CreateWindowExW(0, windowClass, L"", style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
        nullptr, GetModuleHandleW(nullptr), this);
    // handle_ is already set here, because WM_NCCREATE ran TakeHandle inside CreateWindowExW.
    ApplyFont();
}

Win32Window::~Win32Window()
{
    // Children go first, so timers can kill their timers and controls can destroy their windows
    // while this window still exists.
    children_.clear();
    if (handle_) DestroyWindow(handle_);
    if (font_) DeleteObject(font_);
}

void Win32Window::TakeHandle(HWND handle)
{
    handle_ = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Window* Win32Window::Of(HWND handle)
{
    return handle ? reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA)) : nullptr;
}

void Win32Window::ApplyFont()
{
    HFONT previous = font_;
    font_ = MakeFont(PartsOf(*this));
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    // The old font is deleted only after the window has taken the new one.
    if (previous) DeleteObject(previous);
    // Children inherit their unset parts from here, so they remake their fonts too.
    for (const auto& child : children_) {
        if (auto* window = dynamic_cast<Win32Window*>(child.get())) window->ApplyFont();
    }
}

std::optional<LRESULT> Win32Window::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_DRAWITEM:
        return ChildMessage(message, wParam, lParam);
    case WM_TIMER:
        for (const auto& child : children_) {
            // The first timer that owns the id takes the tick; 0 tells the system the message was
            // handled.
            if (auto* timer = dynamic_cast<Win32Timer*>(child.get()); timer && timer->Tick(wParam)) return 0;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Win32 sends a control's notifications to its parent; they go on to the control.
std::optional<LRESULT> Win32Window::ChildMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        auto* control = Of(item.hwndItem);
        if (!control || !control->onDraw) return std::nullopt;
        control->onDraw(item);
        // TRUE reports the item drawn; a control without onDraw is left to the system.
        return TRUE;
    }
    // For WM_COMMAND, lParam is the control's handle and HIWORD(wParam) is its notification code.
    auto* control = Of(reinterpret_cast<HWND>(lParam));
    // Enter and Escape come as IDOK and IDCANCEL from no control of ours.
    if (!control || control->parent_ != this) return std::nullopt;
    if (control->onNotify) control->onNotify(HIWORD(wParam));
    return 0;
}

LRESULT CALLBACK Win32Window::FormProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Messages that come before WM_NCCREATE find no window through Of, since the user data is
        // still zero, so they go to DefWindowProcW.
        window->TakeHandle(handle);
    }
    if (auto* window = Win32Window::Of(handle)) {
        if (const auto result = window->Receive(message, wParam, lParam)) return *result;
    }
    return DefWindowProcW(handle, message, wParam, lParam);
}
