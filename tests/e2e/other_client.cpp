// Does to a window what another X client can do to it:
//   close WINDOW    asks it to close the way a window manager does when its
//                   close box is clicked (a WM_DELETE_WINDOW message); the
//                   test X server runs no window manager, and xdotool can only
//                   destroy a window, which no program takes for a close request;
//   destroy WINDOW  destroys it (XDestroyWindow), as a misbehaving client might.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A window that does not take part in the protocol would ignore the message.
bool takesPartInDeleteWindow(Display* display, Window window, Atom deleteWindow)
{
    Atom* taken = nullptr;
    int count = 0;
    const bool takesPart = XGetWMProtocols(display, window, &taken, &count)
        && std::find(taken, taken + count, deleteWindow) != taken + count;
    if (taken) XFree(taken);
    return takesPart;
}

bool askToClose(Display* display, Window window)
{
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!takesPartInDeleteWindow(display, window, deleteWindow)) {
        std::fprintf(stderr, "window 0x%lx does not accept WM_DELETE_WINDOW\n", window);
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view verb = argc == 3 ? argv[1] : "";
    if (verb != "close" && verb != "destroy") {
        std::fprintf(stderr, "usage: %s close|destroy WINDOW_ID\n", argv[0]);
        return 2;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    bool done = true;
    if (verb == "close")
        done = askToClose(display, window);
    else
        XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return done ? 0 : 1;
}
