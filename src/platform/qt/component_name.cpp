/*
 * Stores a component's name and copies it to the Qt object name when a native object exists.
 */
#include "classes.h"

#include "qt_text.h"

#include <QObject>

void TComponent::SetName(const String& name)
{
    name_ = name;
    if (Native()) Native()->setObjectName(ToQString(name));
}
