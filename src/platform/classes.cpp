#include "classes.h"

#include "forms.h"

bool TComponent::SetProperty(const String&, const PropertyValue&)
{
    return false;
}

bool TComponent::SetEvent(const String&, TNotifyEvent)
{
    return false;
}

void DispatchEvent(const TNotifyEvent& handler, TObject* sender)
{
    if (handler) Application->Dispatch([&] { handler(sender); });
}

bool IsTrue(const PropertyValue& value)
{
    return value.kind == PropertyValue::Kind::Identifier && value.text == "True";
}
