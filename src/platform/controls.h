// The visible controls' common part: a native widget placed by pixel coordinates.
#pragma once

#include "classes.h"

class TControl : public TComponent {
public:
    NativeWidget* Widget() const { return widget_; }

    // The caption, the contents, a list's edit part, a window's title.
    virtual String Text() const;
    virtual void SetText(const String& text);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    int TabOrder() const { return tabOrder_; }

    bool SetProperty(const String& name, const PropertyValue& value) override;
    // The form's client area got its size; docked controls follow it.
    virtual void ParentResized(int /*clientWidth*/, int /*clientHeight*/) {}

protected:
    explicit TControl(NativeWidget* widget);

private:
    bool SetOtherProperty(const String& name, const PropertyValue& value);
    void SetFontProperty(const String& name, const PropertyValue& value);

    NativeWidget* widget_; // owned by its native parent
    int tabOrder_ = -1;
};
