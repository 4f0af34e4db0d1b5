/*
 * Keeps a component's name and passes it to its page element, if it has one.
 */
#include "classes.h"

#include "page_element.h"

void TComponent::SetName(const String& name)
{
    name_ = name;
    if (Native()) Native()->SetName(name);
}
