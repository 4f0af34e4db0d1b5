// The desktop window as the page's tests compare with it: each named
// control's rectangle in the client area, printed as JSON, and a picture of
// the window. Usage: desktop_window_layout PICTURE.png
#include "Dll_rw.h"

#include <QByteArray>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication platform(argc, argv);
    Application->CreateForm(Form1);
    Form1->Show();
    QWidget* window = Form1->Widget();
    const char* separator = "";
    std::printf("{");
    for (auto* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName().isEmpty()) continue;
        const auto box = control->geometry();
        std::printf("%s\"%s\": [%d, %d, %d, %d]", separator, qPrintable(control->objectName()), box.x(), box.y(),
            box.width(), box.height());
        separator = ", ";
    }
    std::printf("}\n");
    return argc > 1 && window->grab().save(argv[1]) ? 0 : 1;
}
