// What the components stand on in the Qt back end: Qt's objects and widgets.
#pragma once

class QObject;
class QWidget;

using NativeObject = QObject;
using NativeWidget = QWidget;
