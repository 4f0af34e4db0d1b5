#include "controls.h"

#include "qt_text.h"

#include <algorithm>

#include <QFont>
#include <QWidget>

TControl::TControl(QWidget* widget) : TComponent(widget), widget_(widget) {}

bool TControl::Enabled() const
{
    return widget_->isEnabled();
}

void TControl::SetEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
}

bool TControl::SetProperty(const String& name, const PropertyValue& value)
{
    const int n = static_cast<int>(value.number);
    auto geometry = widget_->geometry();
    if (name == "Left")
        geometry.moveLeft(n);
    else if (name == "Top")
        geometry.moveTop(n);
    else if (name == "Width")
        geometry.setWidth(n);
    else if (name == "Height")
        geometry.setHeight(n);
    else
        return SetOtherProperty(name, value);
    widget_->setGeometry(geometry);
    return true;
}

void TControl::SetFontProperty(const String& name, const PropertyValue& value)
{
    QFont font = widget_->font();
    if (name == "Font.Style") {
        font.setBold(std::ranges::find(value.items, "fsBold") != value.items.end());
    } else if (name == "Font.Height") {
        // Negative heights are character heights in pixels.
        font.setPixelSize(static_cast<int>(value.number < 0 ? -value.number : value.number));
    } else if (name == "Font.Name") {
        font.setFamilies({ToQString(value.text)});
        font.setStyleHint(QFont::SansSerif);
    }
    widget_->setFont(font);
}
