/*
 * Keeps the program's side of each page element and mirrors every change to the page by posting a
 * message under the element's id. Each element gets a fresh id and is registered in a map by that
 * id, and Deliver uses the map to find the element that an event from the page names. Setters
 * store what later reads need and post the change. Deliver applies the operator's clicks, typing,
 * picks and close requests, but drops them for elements that are disabled or sit under a disabled
 * parent.
 */
#include "page_element.h"

#include <map>

using pageprotocol::ToPage;

namespace {

std::map<int, PageElement*>& Elements()
{
    static std::map<int, PageElement*> elements;
    return elements;
}

int NextId()
{
    static int last = 0;
    // Ids start at 1 and are never reused; Create uses 0 to mean the element has no parent.
    return ++last;
}

// Disabled here or above: the page would not have let the operator act on it.
bool Reachable(const PageElement* element)
{
    for (; element; element = element->Parent()) {
        if (!element->Enabled()) return false;
    }
    return true;
}

} // namespace

PageElement::PageElement(PageElement* parent, const char* kind) : id_(NextId()), parent_(parent), kind_(kind)
{
    Elements()[id_] = this;
    // Create is posted with the parent's id, or 0 for a window, before the element joins its
    // parent's children.
    Post<ToPage::Create>(kind_, parent_ ? parent_->Id() : 0);
    if (parent_) parent_->children_.emplace_back(this);
}

PageElement::~PageElement()
{
    children_.clear();
    // Once it leaves the map, any later event that names this id is dropped by Deliver as unknown.
    Elements().erase(id_);
    Post<ToPage::Remove>();
}

PageElement* PageElement::Window()
{
    PageElement* window = this;
    while (window->parent_) window = window->parent_;
    return window;
}

void PageElement::SetName(const std::string& name)
{
    Post<ToPage::Name>(name);
}

void PageElement::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Post<ToPage::Bounds>({}, left, top, width, height);
}

void PageElement::SetText(const std::string& text)
{
    text_ = text;
    Post<ToPage::Text>(text);
}

void PageElement::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Post<ToPage::Enabled>({}, enabled);
}

// Radio buttons of one parent exclude each other, from code as from a click.
void PageElement::SetChecked(bool checked)
{
    checked_ = checked;
    Post<ToPage::Checked>({}, checked);
    // Exclusion happens only when a check is set on a radio button, and only among the radio
    // buttons of the same parent.
    if (!checked || kind_ != "radio") return;
    for (auto& [id, other] : Elements()) {
        if (other != this && other->kind_ == kind_ && other->parent_ == parent_ && other->checked_) {
            other->checked_ = false;
            // The other button is unchecked and posted directly, not through SetChecked, so
            // nothing cascades and no click handler runs.
            other->Post<ToPage::Checked>({}, 0);
        }
    }
}

void PageElement::SetReadOnly(bool readOnly)
{
    Post<ToPage::Readonly>({}, readOnly);
}

void PageElement::SetHint(const std::string& hint)
{
    Post<ToPage::Hint>(hint);
}

void PageElement::SetFont(const std::string& family, int pixelHeight, int bold)
{
    Post<ToPage::Font>(family, pixelHeight, bold);
}

void PageElement::SetItems(const std::vector<std::string>& items)
{
    items_ = items;
    std::string lines;
    for (const auto& item : items) lines += item + '\n';
    Post<ToPage::Items>(lines);
}

void PageElement::SetTabPosition(int position)
{
    tabPosition_ = position;
    Post<ToPage::Tab>({}, position);
}

void PageElement::SetVisible(bool visible)
{
    Post<ToPage::Visible>({}, visible);
}

bool PageElement::Deliver(const PageEvent& event)
{
    using pageprotocol::FromPage;
    auto found = Elements().find(event.id);
    if (found == Elements().end()) return false;
    PageElement& element = *found->second;
    // An event for an unreachable element is still reported as handled, so it is swallowed rather
    // than passed on.
    if (!Reachable(&element)) return true;
    switch (event.kind) {
    case FromPage::Click:
        // A checkbox toggles and a radio button is checked, unchecking its siblings, before
        // OnClick runs, so the handler sees the new state.
        if (element.kind_ == "checkbox") element.SetChecked(!element.checked_);
        if (element.kind_ == "radio") element.SetChecked(true);
        if (element.OnClick) element.OnClick();
        break;
    case FromPage::Text:
        // What the operator typed; the page already shows it.
        element.text_ = event.text;
        break;
    case FromPage::Select: {
        const int index = event.numbers.at(0);
        // An index out of range is ignored; with 3 items, an index of 3 or -1 changes nothing.
        if (index < 0 || index >= static_cast<int>(element.items_.size())) break;
        // The page already shows the item.
        element.itemIndex_ = index;
        // The selected item's text becomes the element's text, as the page shows it.
        element.text_ = element.items_[static_cast<size_t>(index)];
        break;
    }
    case FromPage::Close:
        if (element.OnCloseRequest) element.OnCloseRequest();
        break;
    case FromPage::Box:
    case FromPage::Looked:
        // Box answers and Looked are not element events; they return false and leave the element
        // unchanged.
        return false;
    }
    return true;
}
