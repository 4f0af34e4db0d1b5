// The window on Win32 controls as tests/windows/run.sh compares it with the
// desktop's (tests/web/desktop_window_layout.cpp): each named control's
// rectangle in the client area, printed as JSON in the same form.
#include "Dll_rw.h"
#include "back_end.h"
#include "native_window.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    TApplication platform(argc, argv);
    Application->CreateForm(Form1);
    Form1->Show();
    const char* separator = "";
    std::printf("{");
    for (const auto& child : Form1->Widget()->Children()) {
        const auto* control = dynamic_cast<const Win32Window*>(child.get());
        if (!control || control->name.empty()) continue;
        const auto box = PlaceOf(*control);
        std::printf(
            "%s\"%s\": [%d, %d, %d, %d]", separator, control->name.c_str(), box.left, box.top, box.width, box.height);
        separator = ", ";
    }
    std::printf("}\n");
    return 0;
}
