/*
 * Shows a Qt message box with one OK button in place of the Windows MessageBoxA call. The result
 * is always IDOK.
 */
#include "modal_box.h"

#include <QMessageBox>
#include <QString>


int ShowModalBox(const std::string& text, const std::string& caption, UINT style)
{
    // Only the stop icon style shows the Critical icon; any other icon in the style shows none.
    const auto icon = (style & MB_ICONMASK) == MB_ICONSTOP ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return IDOK;
}

int MessageBoxA(HWND, const char* text, const char* caption, UINT type)
{
    // A null text or caption becomes an empty string, since building a std::string from a null
    // pointer is undefined.
    return ShowModalBox(text ? text : "", caption ? caption : "", type);
}
