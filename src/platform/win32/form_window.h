// The form's own window: a top-level window of the program's form class,
// which keeps the focus and the hints as a dialog does and takes the
// session's end.
#pragma once

#include "native_window.h"

#include <string>

class FormWindow : public Win32Window {
public:
    FormWindow();
    ~FormWindow() override;

    // Every control shows the window's hint: none has one of its own.
    void SetHint(const String& hint);
    void Show();

    std::optional<LRESULT> Receive(UINT message, WPARAM wParam, LPARAM lParam) override;

    // What the end of the session runs.
    static std::function<void()> sessionEnded;
    static constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

protected:
    // As the title bar's close asks; the form may refuse.
    virtual void CloseRequested(bool& accept) = 0;
    virtual void Resized() = 0;

private:
    void ShowHints();
    void AddTip(HWND tool);
    static BOOL CALLBACK AddChildTip(HWND child, LPARAM window);

    std::wstring hint_;
    HWND tips_ = nullptr;
    HWND focus_ = nullptr;
};
