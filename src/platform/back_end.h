// What a back end supplies, and all that it supplies: primitives over its
// own native objects. The controls' properties, the form and the
// application object are written once over these.
#pragma once

#include "forms.h"
#include "native_types.h"
#include "sysutils.h"

#include <memory>
#include <optional>

struct NativeBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's place in its parent's client area.
NativeBounds PlaceOf(const NativeWidget& widget);
void Place(NativeWidget& widget, const NativeBounds& bounds);
// A window's place: the position of its frame, the size of its client area.
NativeBounds WindowPlaceOf(const NativeWidget& window);
void MoveWindowFrame(NativeWidget& window, int left, int top);
void ResizeClientArea(NativeWidget& window, int width, int height);
void SetHint(NativeWidget& window, const String& hint);
void Show(NativeWidget& window);
// As the title bar's close does: the form may refuse.
void RequestClose(NativeWidget& window);
// The window that a control sits on.
NativeWidget& WindowOf(NativeWidget& widget);
void Destroy(NativeWidget* window);

// A font's parts, each set on its own; what is not set comes from the parent.
void SetFontBold(NativeWidget& widget, bool bold);
void SetFontPixelHeight(NativeWidget& widget, int pixels);
void SetFontFamily(NativeWidget& widget, const String& family);

// The back end's application for the session, which ends with the last owner.
std::shared_ptr<NativeApplication> StartNativeApplication(int& argc, char** argv, TApplication& application);
String ProgramPath(int argc, char** argv);
// Every window shows the program's icon; false if the program has none.
bool ShowProgramIcon();
// A problem that the program survives, for whoever reads its diagnostics.
void Warn(const String& text);
// Runs the loop until it is stopped and `terminated` is set.
void RunMessageLoop(NativeApplication& application, const bool& terminated);
void StopMessageLoop();
void CloseModalBox();

// Tab moves the focus from one to the other.
void ChainTabOrder(NativeWidget& before, NativeWidget& after);
// The text of one of the program's resources (":/name"); none without it.
std::optional<String> ResourceText(const String& resource);
