// What a back end supplies, and all that it supplies: primitives over its
// own native objects. The controls' properties, the form and the
// application object are written once over these.
#pragma once

#include "forms.h"
#include "native_types.h"
#include "sysutils.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The controls that the form library makes: each a native widget of its
// parent, which owns it.
enum class ControlKind { Button, CheckBox, RadioButton, Edit, ComboBox, Label, GroupBox, StatusBar };
NativeWidget* MakeControl(NativeWidget* parent, ControlKind kind);
// A widget is one of the back end's objects.
NativeObject* ObjectOf(NativeWidget* widget);
void SetNativeName(NativeObject& object, const String& name);

// The caption, the contents, a list's edit part, the status bar's text, a
// window's title.
String TextOf(const NativeWidget& widget);
void SetTextOf(NativeWidget& widget, const String& text);
bool IsEnabled(const NativeWidget& widget);
void SetEnabledOf(NativeWidget& widget, bool enabled);
bool IsChecked(const NativeWidget& button);
// A radio button checked leaves the others of its group unchecked; no handler runs.
void SetCheckedOf(NativeWidget& button, bool checked);
// The operator's click, once the native side has taken it (a check box toggled).
void OnClick(NativeWidget& button, std::function<void()> click);
void SetReadOnly(NativeWidget& edit, bool readOnly);
// The list's items: none of them selected, its edit part left as it is.
void SetItems(NativeWidget& list, const std::vector<String>& items);
// The item the operator picked, -1 for none.
int SelectedItem(const NativeWidget& list);
// How many lines the open list shows.
void SetListLines(NativeWidget& list, int lines);
// A label as large as its caption in its font, its top-left corner kept.
void FitToText(NativeWidget& label);
// The close kind's glyph beside the button's caption.
void ShowCloseGlyph(NativeWidget& button);

// A timer of the window; its ticks are messages of the loop.
NativeObject* MakeTimer(NativeWidget* window, std::function<void()> tick);
bool IsActive(const NativeObject& timer);
// A running timer asked to run keeps its period.
void SetActive(NativeObject& timer, bool active);
int IntervalOf(const NativeObject& timer);
void SetIntervalOf(NativeObject& timer, int milliseconds);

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
