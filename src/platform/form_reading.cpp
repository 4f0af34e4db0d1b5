// Building a form from its description, its showing, its close request and
// its end, on any back end.
#include "forms.h"

#include "back_end.h"
#include "component_registry.h"

#include <algorithm>

TForm::~TForm()
{
    // Components are released while the native window under them still exists; the window goes
    // last.
    components_.clear();
    Destroy(Widget());
}

void TForm::Show()
{
    // Clearing closed_ lets the next close request be handled again.
    closed_ = false;
    ::Show(*Widget());
}

void TForm::Close()
{
    RequestClose(*Widget());
}

void TForm::ReadForm(const String& resource, const PublishedNames& published)
{
    const auto text = ResourceText(resource);
    if (!text) throw Exception("Form description " + resource + " not found");
    const auto description = ParseFormDescription(*text);

    SetName(description.name);
    for (const auto& [name, value] : description.properties) {
        // OnClose takes the close signature, so it is looked up among close handlers rather than
        // passed to SetEvent.
        if (name == "OnClose")
            onClose_ = published.FindCloseHandler(value.text);
        else if (!SetProperty(name, value))
            throw Exception("Unknown property " + name + " of " + Name());
    }
    for (const auto& child : description.children) ReadChild(child, published);
    ApplyTabOrder();
    // Runs after every child exists, so docked controls such as the status bar are laid out for
    // the final client size.
    Resized();
}

void TForm::ReadChild(const ObjectDescription& child, const PublishedNames& published)
{
    auto component = CreateComponent(child.className, Widget());
    component->SetName(child.name);
    for (const auto& [name, value] : child.properties) {
        // Any property starting with On is an event whose value names a published handler; an
        // unknown handler name throws.
        const bool known = name.starts_with("On") ? component->SetEvent(name, published.FindHandler(value.text))
                                                  : component->SetProperty(name, value);
        if (!known) throw Exception("Unknown property " + name + " of " + child.name);
    }
    // A throw before this point leaves the field unassigned and the component is destroyed with
    // its unique_ptr.
    published.AssignField(child.name, component.get());
    components_.push_back(std::move(component));
}

void TForm::ApplyTabOrder()
{
    std::vector<TControl*> order;
    for (const auto& component : components_) {
        auto* control = dynamic_cast<TControl*>(component.get());
        // Controls left at TabOrder -1 are skipped; orders 2, 0 and 1 sort into two links, 0 to 1
        // and 1 to 2.
        if (control && control->TabOrder() >= 0) order.push_back(control);
    }
    std::sort(
        order.begin(), order.end(), [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < order.size(); ++i) ChainTabOrder(*order[i - 1]->Widget(), *order[i]->Widget());
}

void TForm::CloseRequested(bool& accept)
{
    // Requests queue up while a handler keeps the loop busy (the close button,
    // then the title bar's close); the first one has closed the window.
    if (closed_) return;
    auto action = TCloseAction::caHide;
    if (onClose_) Application->Dispatch([&] { onClose_(this, action); });
    accept = action != TCloseAction::caNone;
    closed_ = accept;
    if (accept && this == Application->MainForm()) Application->Terminate();
}
