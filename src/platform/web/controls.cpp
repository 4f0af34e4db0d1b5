#include "controls.h"

#include "back_end.h"
#include "dialog_font.h"
#include "page_element.h"

NativeBounds PlaceOf(const PageElement& element)
{
    return {element.Left(), element.Top(), element.Width(), element.Height()};
}

void Place(PageElement& element, const NativeBounds& bounds)
{
    element.SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
}

// The page takes each part on its own; what is not given comes from the
// element's parent, as a Qt widget's font does.
void SetFontBold(PageElement& element, bool bold)
{
    element.SetFont({}, 0, bold);
}

void SetFontPixelHeight(PageElement& element, int pixels)
{
    element.SetFont({}, pixels, -1);
}

void SetFontFamily(PageElement& element, const String& family)
{
    String families = "\"" + family + "\"";
    if (family == kDialogFont) {
        for (const char* standIn : kDialogFontStandIns) families += String(", \"") + standIn + "\"";
    }
    element.SetFont(families + ", sans-serif", 0, -1);
}
