// What the components stand on in the Qt back end: Qt's objects and widgets.
#pragma once

class QObject;
class QSize;
class QWidget;

using TNativeObject = QObject;
using TNativeWidget = QWidget;
using TNativeSize = QSize;
