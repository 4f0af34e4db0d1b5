// The application object's reports and message boxes, on any back end.
#include "forms.h"

#include "modal_box.h"

#include <algorithm>
#include <cctype>

TApplication* Application = nullptr;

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
    auto name = executablePath.substr(executablePath.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::transform(name.begin() + (name.empty() ? 0 : 1), name.end(), name.begin() + (name.empty() ? 0 : 1),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

String ErrorBoxText(const String& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}
