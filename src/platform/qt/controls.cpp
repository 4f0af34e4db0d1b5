/*
 * Reads and sets a widget's geometry as NativeBounds, and changes one font attribute at a time.
 */
#include "controls.h"

#include "back_end.h"
#include "qt_text.h"

#include <QFont>
#include <QWidget>

NativeBounds PlaceOf(const QWidget& widget)
{
    return {widget.x(), widget.y(), widget.width(), widget.height()};
}

void Place(QWidget& widget, const NativeBounds& bounds)
{
    widget.setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

namespace {

template <typename Change>
void ChangeFont(QWidget& widget, Change change)
{
    // QWidget::font returns a copy, so the copy is changed and set back; editing it alone would
    // not reach the widget.
    QFont font = widget.font();
    change(font);
    widget.setFont(font);
}

} // namespace

void SetFontBold(QWidget& widget, bool bold)
{
    ChangeFont(widget, [&](QFont& font) { font.setBold(bold); });
}

void SetFontPixelHeight(QWidget& widget, int pixels)
{
    ChangeFont(widget, [&](QFont& font) { font.setPixelSize(pixels); });
}

void SetFontFamily(QWidget& widget, const String& family)
{
    ChangeFont(widget, [&](QFont& font) {
        font.setFamilies({ToQString(family)});
        // The sans-serif hint lets Qt fall back to a sans-serif face when the family is not
        // installed.
        font.setStyleHint(QFont::SansSerif);
    });
}
