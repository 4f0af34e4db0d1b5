#include "modal_box.h"

#include "qt_text.h"

#include <QMessageBox>

int ShowModalBox(const std::string& text, const std::string& caption, UINT style)
{
    const auto icon = (style & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, ToQString(caption), ToQString(text), QMessageBox::Ok);
    // A text may hold what the operator typed; Qt would take markup in it for formatting.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}
