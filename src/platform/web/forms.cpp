#include "forms.h"

#include "back_end.h"
#include "message_loop.h"
#include "page_element.h"
#include "page_link.h"

#include <cstdio>
#include <fstream>
#include <sstream>

TForm::TForm(TComponent*) : TControl(new PageElement(nullptr, "form"))
{
    Widget()->OnCloseRequest = [this] {
        bool accept = true;
        CloseRequested(accept);
        if (accept) Widget()->SetVisible(false);
    };
}

void Show(PageElement& window)
{
    window.SetVisible(true);
}

void RequestClose(PageElement& window)
{
    if (window.OnCloseRequest) window.OnCloseRequest();
}

PageElement& WindowOf(PageElement& element)
{
    return *element.Window();
}

void Destroy(PageElement* window)
{
    delete window;
}

// The page places a window's frame itself.
NativeBounds WindowPlaceOf(const PageElement& window)
{
    return PlaceOf(window);
}

void MoveWindowFrame(PageElement& window, int left, int top)
{
    window.SetBounds(left, top, window.Width(), window.Height());
}

void ResizeClientArea(PageElement& window, int width, int height)
{
    window.SetBounds(window.Left(), window.Top(), width, height);
}

void SetHint(PageElement& window, const String& hint)
{
    window.SetHint(hint);
}

// The program's resources (":/name") are files at the root of its built-in
// file system ("/name").
std::optional<String> ResourceText(const String& resource)
{
    std::ifstream file(resource.starts_with(":") ? resource.substr(1) : resource, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void ChainTabOrder(PageElement& before, PageElement& after)
{
    if (before.TabPosition() == 0) before.SetTabPosition(1);
    after.SetTabPosition(before.TabPosition() + 1);
}

struct NativeApplication {};

std::shared_ptr<NativeApplication> StartNativeApplication(int&, char**, TApplication&)
{
    return std::make_shared<NativeApplication>();
}

String ProgramPath(int argc, char** argv)
{
    return argc > 0 ? argv[0] : "";
}

bool ShowProgramIcon()
{
    std::ifstream file("/MAINICON", std::ios::binary);
    if (!file) return false;
    std::ostringstream picture;
    picture << file.rdbuf();
    PostToPage<pageprotocol::ToPage::Icon>(0, picture.str());
    return true;
}

void Warn(const String& text)
{
    std::fprintf(stderr, "%s\n", text.c_str());
}

void RunMessageLoop(NativeApplication&, const bool& terminated)
{
    while (!terminated) ProcessNextMessage();
    PostToPage<pageprotocol::ToPage::Ended>(0);
}

// The loop sees the application terminated.
void StopMessageLoop() {}

// A page's session ends with the page, which takes the worker with it; the
// program hears of no such end.
void CloseModalBox() {}
