/*
 * Components answer false to every property and event unless a subclass overrides that, and
 * handlers passed to DispatchEvent run through one replaceable process-wide dispatcher.
 */
#include "classes.h"

bool TComponent::SetProperty(const String&, const PropertyValue&)
{
    return false;
}

bool TComponent::SetEvent(const String&, TNotifyEvent)
{
    return false;
}

namespace {

WorkDispatcher& Dispatcher()
{
    static WorkDispatcher dispatcher;
    return dispatcher;
}

} // namespace

void SetDispatcher(WorkDispatcher dispatcher)
{
    Dispatcher() = std::move(dispatcher);
}

void DispatchEvent(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler) return;
    // With no dispatcher installed the handler runs bare, so its exceptions reach the caller.
    if (Dispatcher())
        Dispatcher()([&] { handler(sender); });
    else
        handler(sender);
}

bool IsTrue(const PropertyValue& value)
{
    return value.kind == PropertyValue::Kind::Identifier && value.text == "True";
}
