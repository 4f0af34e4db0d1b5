/*
 * Stores the name and also passes it to any native object.
 */
#include "classes.h"

#include "native_window.h"

void TComponent::SetName(const String& name)
{
    name_ = name;
    if (Native()) Native()->name = name;
}
