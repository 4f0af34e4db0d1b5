// One element of the page as the program sees it: the program's side holds
// the state, and every change is sent on to the page, which mirrors it.
#pragma once

#include "native_types.h"
#include "page_event.h"
#include "page_link.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PageElement {
public:
    // kind: what the page builds ("form", "button", "checkbox", ...).
    // A parent owns its children, as a window owns its controls.
    PageElement(PageElement* parent, const char* kind);
    virtual ~PageElement();
    PageElement(const PageElement&) = delete;
    PageElement& operator=(const PageElement&) = delete;

    int Id() const { return id_; }
    PageElement* Parent() const { return parent_; }
    // The window that it sits on.
    PageElement* Window();

    void SetName(const std::string& name);
    void SetBounds(int left, int top, int width, int height);
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void SetReadOnly(bool readOnly);
    void SetHint(const std::string& hint);
    void SetFont(const std::string& family, int pixelHeight, int bold);
    void SetItems(const std::vector<std::string>& items);
    const std::vector<std::string>& items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    int TabPosition() const { return tabPosition_; }
    void SetTabPosition(int position);
    void SetVisible(bool visible);

    // What the operator does to it on the page, after the new state is taken.
    std::function<void()> OnClick;
    std::function<void()> OnCloseRequest;

    // Runs an event that the page sent for an element: a click (which
    // toggles a check box from its state here, not from the page's copy,
    // which lags while a cycle runs), a text typed, an item picked, a close.
    // False when it names no element.
    static bool Deliver(const PageEvent& event);

private:
    template <pageprotocol::ToPage operation, typename... Numbers>
    void Post(const std::string& text = {}, Numbers... numbers) const
    {
        PostToPage<operation>(id_, text, numbers...);
    }

    int id_;
    PageElement* parent_;
    std::string kind_;
    std::vector<std::unique_ptr<PageElement>> children_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::string text_;
    bool enabled_ = true;
    bool checked_ = false;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int tabPosition_ = 0;
};
