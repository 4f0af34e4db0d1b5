/*
 * Keeps a form class's published fields, handlers and close handlers by name, and looks them up
 * for the form description, throwing when a name was never registered.
 */
#include "forms.h"

PublishedNames& PublishedNames::Handler(const String& name, TNotifyEvent handler)
{
    // Registering a name twice keeps the later handler.
    handlers_[name] = std::move(handler);
    return *this;
}

PublishedNames& PublishedNames::CloseHandler(const String& name, TCloseEvent handler)
{
    closeHandlers_[name] = std::move(handler);
    return *this;
}

namespace {

// Returns the stored entry by reference, or throws naming its kind and name, e.g. "The form class
// publishes no handler OnClick".
template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, const String& name, const char* what)
{
    auto found = map.find(name);
    if (found == map.end()) throw Exception(String("The form class publishes no ") + what + " " + name);
    return found->second;
}

} // namespace

void PublishedNames::AssignField(const String& name, TComponent* component) const
{
    // The stored setter casts the component to the field's class and throws when that cast fails.
    Lookup(fields_, name, "field")(component);
}

TNotifyEvent PublishedNames::FindHandler(const String& name) const
{
    return Lookup(handlers_, name, "handler");
}

TCloseEvent PublishedNames::FindCloseHandler(const String& name) const
{
    return Lookup(closeHandlers_, name, "close handler");
}
