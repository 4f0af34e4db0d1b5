// The platform's text to Qt's and back.
#pragma once

#include "sysutils.h"

#include <QString>

inline String ToString(const QString& text)
{
    return text.toStdString();
}

inline QString ToQString(const String& text)
{
    return QString::fromStdString(text);
}
