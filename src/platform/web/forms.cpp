#include "forms.h"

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

TForm::~TForm()
{
    components_.clear();
    delete Widget();
}

String TForm::Text() const
{
    return Widget()->Text();
}

void TForm::SetText(const String& text)
{
    Widget()->SetText(text);
}

void TForm::Show()
{
    closed_ = false;
    Widget()->SetVisible(true);
}

void TForm::Close()
{
    Widget()->OnCloseRequest();
}

// A window's position is its frame's, which the page places itself; its size
// is given as the client area.
bool TForm::SetProperty(const String& name, const PropertyValue& value)
{
    const int n = static_cast<int>(value.number);
    auto& window = *Widget();
    if (name == "Left")
        window.SetBounds(n, window.Top(), window.Width(), window.Height());
    else if (name == "Top")
        window.SetBounds(window.Left(), n, window.Width(), window.Height());
    else if (name == "ClientWidth")
        window.SetBounds(window.Left(), window.Top(), n, window.Height());
    else if (name == "ClientHeight")
        window.SetBounds(window.Left(), window.Top(), window.Width(), n);
    else if (name == "Hint")
        window.SetHint(value.text);
    else
        return TControl::SetProperty(name, value);
    return true;
}

// The program's resources (":/name") are files at the root of its built-in
// file system ("/name").
String TForm::ReadResource(const String& resource)
{
    std::ifstream file(resource.starts_with(":") ? resource.substr(1) : resource, std::ios::binary);
    if (!file) throw Exception("Form description " + resource + " not found");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void TForm::ChainTabOrder(TControl& before, TControl& after)
{
    if (before.Widget()->TabPosition() == 0) before.Widget()->SetTabPosition(1);
    after.Widget()->SetTabPosition(before.Widget()->TabPosition() + 1);
}

void TForm::Resized()
{
    const PageSize client{Widget()->Width(), Widget()->Height()};
    for (const auto& component : components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get())) control->ParentResized(client);
    }
}

struct TApplication::Native {};

namespace {

// Every window shows the program's icon; a program built without one still
// runs, but says so.
void ShowProgramIcon()
{
    std::ifstream file("/MAINICON", std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "The program has no icon: no picture :/MAINICON in its resources\n");
        return;
    }
    std::ostringstream picture;
    picture << file.rdbuf();
    PostToPage<pageprotocol::ToPage::Icon>(0, picture.str());
}

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : native_(std::make_unique<Native>()), title_(ApplicationTitleFor(argc > 0 ? argv[0] : ""))
{
    Application = this;
    SetDispatcher(std::bind_front(&TApplication::Dispatch, this));
    ShowProgramIcon();
}

TApplication::~TApplication()
{
    forms_.clear();
    SetDispatcher(nullptr);
    Application = nullptr;
}

void TApplication::Run()
{
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    while (!terminated_) ProcessNextMessage();
    PostToPage<pageprotocol::ToPage::Ended>(0);
}

void TApplication::Terminate()
{
    terminated_ = true;
}

// A page's session ends with the page, which takes the worker with it; the
// program hears of no such end.
void TApplication::EndSession()
{
    Terminate();
}
