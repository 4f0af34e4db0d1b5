// Building a form from its description, and its close request, on any back end.
#include "forms.h"

#include "component_registry.h"

#include <algorithm>

void TForm::ReadForm(const String& resource, const PublishedNames& published)
{
    const auto description = ParseFormDescription(ReadResource(resource));

    SetName(description.name);
    for (const auto& [name, value] : description.properties) {
        if (name == "OnClose")
            onClose_ = published.FindCloseHandler(value.text);
        else if (!SetProperty(name, value))
            throw Exception("Unknown property " + name + " of " + Name());
    }
    for (const auto& child : description.children) ReadChild(child, published);
    ApplyTabOrder();
    Resized();
}

void TForm::ReadChild(const ObjectDescription& child, const PublishedNames& published)
{
    auto component = CreateComponent(child.className, Widget());
    component->SetName(child.name);
    for (const auto& [name, value] : child.properties) {
        const bool known = name.starts_with("On") ? component->SetEvent(name, published.FindHandler(value.text))
                                                  : component->SetProperty(name, value);
        if (!known) throw Exception("Unknown property " + name + " of " + child.name);
    }
    published.AssignField(child.name, component.get());
    components_.push_back(std::move(component));
}

void TForm::ApplyTabOrder()
{
    std::vector<TControl*> order;
    for (const auto& component : components_) {
        auto* control = dynamic_cast<TControl*>(component.get());
        if (control && control->TabOrder() >= 0) order.push_back(control);
    }
    std::sort(
        order.begin(), order.end(), [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (size_t i = 1; i < order.size(); ++i) ChainTabOrder(*order[i - 1], *order[i]);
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
