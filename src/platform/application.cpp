// The application object: its set-up and tear-down, its loop, its reports
// and message boxes, on any back end.
#include "forms.h"

#include "back_end.h"
#include "modal_box.h"

#include <algorithm>
#include <cctype>

// Set by the constructor and cleared by the destructor; null outside the application object's
// lifetime.
TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv)
    : native_(StartNativeApplication(argc, argv, *this)), title_(ApplicationTitleFor(ProgramPath(argc, argv)))
{
    Application = this;
    // Handlers passed to the dispatcher run inside Dispatch, whose catch shows any exception in a
    // box.
    SetDispatcher(std::bind_front(&TApplication::Dispatch, this));
    // A program built without an icon still runs, but says so.
    if (!ShowProgramIcon()) Warn("The program has no icon: no picture :/MAINICON in its resources");
}

TApplication::~TApplication()
{
    forms_.clear();
    SetDispatcher(nullptr);
    Application = nullptr;
}

void TApplication::Run()
{
    // Nothing to run without a main form, or when Terminate came before Run.
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    RunMessageLoop(*native_, terminated_);
}

void TApplication::Terminate()
{
    terminated_ = true;
    StopMessageLoop();
}

void TApplication::EndSession()
{
    Terminate();
    CloseModalBox();
}

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags)
{
    return ShowModalBox(text, caption, flags);
}

void TApplication::ShowException(const Exception& error)
{
    ShowModalBox(ErrorBoxText(error.Message()), title_, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject*)
{
    try {
        // Rethrows the exception being handled, so it must only be called from inside a catch
        // block; with none active, throw; calls std::terminate.
        throw;
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(error.what()));
    } catch (...) {
        ShowException(Exception(""));
    }
}

void TApplication::Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        HandleException(this);
    }
}

String ApplicationTitleFor(const String& executablePath)
{
    // Example: "/usr/bin/I2CBUS.bin" gives "I2cbus": the part after the last slash, cut at its
    // first dot, all but the first letter lowercased.
    auto name = executablePath.substr(executablePath.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::transform(name.begin() + (name.empty() ? 0 : 1), name.end(), name.begin() + (name.empty() ? 0 : 1),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

String ErrorBoxText(const String& message)
{
    // "No port" becomes "No port."; "No port." and "No port!" stay as they are, since their last
    // character does not sort above '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}
