// What the components stand on in the Win32 back end: the form's and its
// controls' windows, and the form's timers.
#pragma once

class Win32Object;
class Win32Window;

using NativeObject = Win32Object;
using NativeWidget = Win32Window;
