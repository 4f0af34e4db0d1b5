#include "controls.h"

#include "dialog_font.h"
#include "page_element.h"

#include <algorithm>

TControl::TControl(NativeWidget* widget) : TComponent(widget), widget_(widget) {}

bool TControl::Enabled() const
{
    return widget_->Enabled();
}

void TControl::SetEnabled(bool enabled)
{
    widget_->SetEnabled(enabled);
}

bool TControl::SetProperty(const String& name, const PropertyValue& value)
{
    const int n = static_cast<int>(value.number);
    auto& w = *widget_;
    if (name == "Left")
        w.SetBounds(n, w.Top(), w.Width(), w.Height());
    else if (name == "Top")
        w.SetBounds(w.Left(), n, w.Width(), w.Height());
    else if (name == "Width")
        w.SetBounds(w.Left(), w.Top(), n, w.Height());
    else if (name == "Height")
        w.SetBounds(w.Left(), w.Top(), w.Width(), n);
    else
        return SetOtherProperty(name, value);
    return true;
}

// The page takes each part on its own; what is not given comes from the
// element's parent, as a Qt widget's font does.
void TControl::SetFontProperty(const String& name, const PropertyValue& value)
{
    if (name == "Font.Style") {
        widget_->SetFont({}, 0, std::find(value.items.begin(), value.items.end(), "fsBold") != value.items.end());
    } else if (name == "Font.Height") {
        // Negative heights are character heights in pixels.
        widget_->SetFont({}, static_cast<int>(value.number < 0 ? -value.number : value.number), -1);
    } else if (name == "Font.Name") {
        String families = "\"" + value.text + "\"";
        if (value.text == kDialogFont) {
            for (const char* standIn : kDialogFontStandIns) families += String(", \"") + standIn + "\"";
        }
        widget_->SetFont(families + ", sans-serif", 0, -1);
    }
}
