#include "page_element.h"

#include "page_link.h"

#include <map>
#include <sstream>

namespace {

std::map<int, PageElement*>& Elements()
{
    static std::map<int, PageElement*> elements;
    return elements;
}

int NextId()
{
    static int last = 0;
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
    Post("create", kind_, parent_ ? parent_->Id() : 0);
    if (parent_) parent_->children_.emplace_back(this);
}

PageElement::~PageElement()
{
    children_.clear();
    Elements().erase(id_);
    Post("remove");
}

PageElement* PageElement::Window()
{
    PageElement* window = this;
    while (window->parent_) window = window->parent_;
    return window;
}

void PageElement::Post(const char* operation, const std::string& text, int a, int b, int c, int d) const
{
    PostToPage(operation, id_, text, a, b, c, d);
}

void PageElement::SetName(const std::string& name)
{
    Post("name", name);
}

void PageElement::SetBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Post("bounds", {}, left, top, width, height);
}

void PageElement::SetText(const std::string& text)
{
    text_ = text;
    Post("text", text);
}

void PageElement::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Post("enabled", {}, enabled);
}

// Radio buttons of one parent exclude each other, from code as from a click.
void PageElement::SetChecked(bool checked)
{
    checked_ = checked;
    Post("checked", {}, checked);
    if (!checked || kind_ != "radio") return;
    for (auto& [id, other] : Elements()) {
        if (other != this && other->kind_ == kind_ && other->parent_ == parent_ && other->checked_) {
            other->checked_ = false;
            other->Post("checked", {}, 0);
        }
    }
}

void PageElement::SetReadOnly(bool readOnly)
{
    Post("readonly", {}, readOnly);
}

void PageElement::SetHint(const std::string& hint)
{
    Post("hint", hint);
}

void PageElement::SetFont(const std::string& family, int pixelHeight, int bold)
{
    Post("font", family, pixelHeight, bold);
}

void PageElement::SetItems(const std::vector<std::string>& items)
{
    items_ = items;
    std::string lines;
    for (const auto& item : items) lines += item + '\n';
    Post("items", lines);
}

void PageElement::SetTabPosition(int position)
{
    tabPosition_ = position;
    Post("tab", {}, position);
}

void PageElement::SetVisible(bool visible)
{
    Post("visible", {}, visible);
}

bool PageElement::Deliver(const std::string& event)
{
    std::istringstream in(event);
    std::string kind;
    int id = 0;
    in >> kind >> id;
    auto found = Elements().find(id);
    if (found == Elements().end()) return false;
    PageElement& element = *found->second;
    if (!Reachable(&element)) return true;
    if (kind == "click") {
        if (element.OnClick) element.OnClick();
    } else if (kind == "check") {
        int checked = 0;
        in >> checked;
        element.SetChecked(checked != 0);
    } else if (kind == "text") {
        // What the operator typed; the page already shows it.
        in.get();
        std::getline(in, element.text_, '\0');
    } else if (kind == "select") {
        int index = -1;
        in >> index;
        if (index < 0 || index >= static_cast<int>(element.items_.size())) return true;
        element.itemIndex_ = index;
        element.SetText(element.items_[static_cast<size_t>(index)]);
    } else if (kind == "close") {
        if (element.OnCloseRequest) element.OnCloseRequest();
    } else {
        return false;
    }
    return true;
}
