// The component classes that a form description may name.
#pragma once

#include "classes.h"

#include <memory>

// Throws Exception for a class name that the platform does not know.
std::unique_ptr<TComponent> CreateComponent(const String& className, NativeWidget* parent);
