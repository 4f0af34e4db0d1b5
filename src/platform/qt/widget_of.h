// The Qt widget behind a control, as the class that the control made it.
#pragma once

#include "controls.h"

#include <QWidget>

template <class Widget>
Widget* WidgetOf(const TControl& control)
{
    return static_cast<Widget*>(control.Widget());
}
