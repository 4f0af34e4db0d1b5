# shellcheck shell=bash
# make_unmanaged_wine_prefix: makes the prefix WINEPREFIX names, on the X
# server DISPLAY names, with windows that wine frames itself: with no window
# manager, a window that one would manage waits about 2 s to be hidden. Each
# wineserver -w lets the prefix's set-up and then the registry's change end
# before the next step; the set-up would otherwise undo the change.
make_unmanaged_wine_prefix() {
  wineboot -i >/dev/null 2>&1 && wineserver -w &&
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 && wineserver -w
}
