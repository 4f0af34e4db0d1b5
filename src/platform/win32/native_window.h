// The Win32 back end's native objects. A window is the form or one of its
// controls; it owns the objects made on it (its controls, the form's
// timers), as a Qt widget owns its children, and keeps what Win32 leaves to
// the program: the font its parts make, the handlers of its notifications.
#pragma once

#include "sysutils.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Win32Window;

class Win32Object {
public:
    // Made on `owner`, which deletes it with itself; none for the form.
    explicit Win32Object(Win32Window* owner);
    virtual ~Win32Object() = default;
    Win32Object(const Win32Object&) = delete;
    Win32Object& operator=(const Win32Object&) = delete;

    // For tools and tests that look a control up by its component's name.
    String name;
};

class Win32Window : public Win32Object {
public:
    // A control of `parent` of a system window class; the form registers its own.
    Win32Window(Win32Window* parent, const wchar_t* windowClass, DWORD style, DWORD extendedStyle = 0);
    ~Win32Window() override;

    HWND Handle() const { return handle_; }
    Win32Window* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Win32Object>>& Children() const { return children_; }
    HFONT Font() const { return font_; }

    // The font's parts set here; what is not set comes from the parent.
    std::optional<bool> bold;
    std::optional<int> pixelHeight;
    std::optional<String> family;
    // Makes the font anew here and below, from the parts as they now stand.
    void ApplyFont();

    // A notification (BN_CLICKED ...) that the control sent its parent.
    std::function<void(WORD code)> onNotify;
    // An owner-drawn control's painting.
    std::function<void(const DRAWITEMSTRUCT& item)> onDraw;
    // A drop-down list's height when open, in lines; its window is that tall.
    int listLines = 0;

    // The window's own messages, as its window procedure gets them; nothing
    // to let the system's procedure answer.
    virtual std::optional<LRESULT> Receive(UINT message, WPARAM wParam, LPARAM lParam);

    static Win32Window* Of(HWND handle);
    // The form's window procedure: each message goes to the window it names.
    static LRESULT CALLBACK FormProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // The form: a top-level window of a class registered for it.
    Win32Window(const wchar_t* windowClass, DWORD style);

private:
    friend class Win32Object;
    void TakeHandle(HWND handle);
    std::optional<LRESULT> ChildMessage(UINT message, WPARAM wParam, LPARAM lParam);

    Win32Window* parent_;
    HWND handle_ = nullptr;
    HFONT font_ = nullptr;
    std::vector<std::unique_ptr<Win32Object>> children_;
};

// Form pixels to the screen's, by the system's DPI, and back.
int Scaled(int pixels);
int Unscaled(int pixels);
