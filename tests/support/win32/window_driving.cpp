/*
 * Carries out the window tests' actions on the Win32 back end by sending messages to the native
 * controls. It runs the loop itself: each turn handles one message the way the program's loop
 * does, or waits up to 1 ms for one. The open message box is found among the thread's visible
 * windows of the class named below, and read through its text control and its icon. LoopPoll uses
 * thread timers whose callback finds its poll by timer id in a shared list. TickCounter wraps the
 * timer's onTick handler and puts the old one back when destroyed.
 */
#include "window_driving.h"

#include "loop_message.h"
#include "native_timer.h"
#include "native_window.h"
#include "win32_text.h"

#include <chrono>

// Win32 needs no platform choice before the application object exists.
void prepareTestPlatform() {}

void clickControl(TControl* control)
{
    // BM_CLICK presses and releases the button, so its click handler runs as it would for an
    // operator.
    SendMessageW(control->Widget()->Handle(), BM_CLICK, 0, 0);
}

void selectItem(TComboBox* list, int index)
{
    SendMessageW(list->Widget()->Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {

// One message, as the program's loop handles it, or a wait of at most 1 ms
// for one; no Sleep, which the tests' pause probe takes over.
void runOnce()
{
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        HandleLoopMessage(message);
    } else {
        // With nothing queued, this returns after 1 ms or as soon as any input arrives. That waits
        // without calling Sleep.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

} // namespace

bool waitFor(const std::function<bool()>& condition, int boundMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!condition()) {
        // The condition is checked before every turn, so one that already holds returns true
        // without running the loop.
        if (std::chrono::steady_clock::now() >= end) return false;
        runOnce();
    }
    return true;
}

void runLoopFor(int milliseconds)
{
    // The deadline is checked only between turns, so one turn may run past it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) runOnce();
}

namespace {

// The message box's text, as the system makes it.
constexpr int kBoxText = 0xFFFF;

HWND boxIcon(HWND box)
{
    // Walks the box's children for the first visible static control with the icon style.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child)) return child;
    }
    return nullptr;
}

BOOL CALLBACK NoteMessageBox(HWND window, LPARAM found)
{
    wchar_t windowClass[8] = {};
    GetClassNameW(window, windowClass, 8);
    // The 8-wide buffer cuts longer class names short so that they fail to match. Returning FALSE
    // stops the enumeration at the first box found.
    if (lstrcmpW(windowClass, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND modalBox()
{
    HWND found = nullptr;
    // Only windows of the calling thread are searched, which is where the tests open their boxes.
    EnumThreadWindows(GetCurrentThreadId(), NoteMessageBox, reinterpret_cast<LPARAM>(&found));
    return found;
}

} // namespace

std::optional<OpenBox> openBox()
{
    HWND box = modalBox();
    if (!box) return std::nullopt;
    HWND text = GetDlgItem(box, kBoxText);
    HWND icon = boxIcon(box);
    // The stop icon counts only when the icon shown is the system's stock icon, compared handle
    // for handle.
    const bool stop = icon
        && reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))
            == LoadIconW(nullptr, MAKEINTRESOURCEW(32513)); // IDI_HAND
    return OpenBox{box,
        {WindowText(box), text ? WindowText(text) : "", stop,
            text && (GetWindowLongPtrW(text, GWL_STYLE) & SS_NOPREFIX)}};
}

void answerOpenBox()
{
    if (HWND box = modalBox()) SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
}

struct LoopPoll::Native {
    // A thread timer: a box's own loop delivers its ticks too.
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        for (auto* poll : polls()) {
            // A thread timer's callback gets no object pointer, so each tick finds its poll by
            // timer id.
            if (poll->id == id) return poll->poll();
        }
    }
    static std::vector<Native*>& polls()
    {
        static std::vector<Native*> all;
        return all;
    }

    std::function<void()> poll;
    UINT_PTR id = 0;
};

LoopPoll::LoopPoll(std::function<void()> poll) : native_(std::make_unique<Native>())
{
    native_->poll = std::move(poll);
    // With no window given, SetTimer returns a new id for each timer, and that id is what tick()
    // matches on.
    native_->id = SetTimer(nullptr, 0, 1, Native::tick);
    Native::polls().push_back(native_.get());
}

LoopPoll::~LoopPoll()
{
    // The timer is killed before the entry is removed, so no tick can reach a Native that is being
    // destroyed.
    KillTimer(nullptr, native_->id);
    std::erase(Native::polls(), native_.get());
}

struct TickCounter::Native {
    Win32Timer* timer;
    std::function<void()> handler;
};

TickCounter::TickCounter(TTimer* timer)
    : native_(std::make_unique<Native>(static_cast<Win32Timer*>(timer->Native()), nullptr))
{
    // The previous handler is kept so that it still runs on each tick and is put back by the
    // destructor.
    native_->handler = native_->timer->onTick;
    native_->timer->onTick = [this] {
        ++count_;
        native_->handler();
    };
}

TickCounter::~TickCounter()
{
    native_->timer->onTick = native_->handler;
}

std::vector<std::pair<int, int>> windowIconSizes(TForm* form)
{
    // Takes the big icon set on the window and falls back to the class icon.
    auto icon = reinterpret_cast<HICON>(SendMessageW(form->Widget()->Handle(), WM_GETICON, ICON_BIG, 0));
    if (!icon) icon = reinterpret_cast<HICON>(GetClassLongPtrW(form->Widget()->Handle(), GCLP_HICON));
    ICONINFO parts{};
    if (!icon || !GetIconInfo(icon, &parts)) return {};
    BITMAP colour{};
    // Only the colour bitmap's size is read. GetIconInfo makes both bitmaps for the caller, so
    // both are deleted.
    GetObjectW(parts.hbmColor, sizeof colour, &colour);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    return {{colour.bmWidth, colour.bmHeight}};
}
