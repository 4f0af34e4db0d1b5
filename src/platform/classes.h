// The roots of the component tree and the event types.
#pragma once

#include "form_description.h"
#include "sysutils.h"

#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
public:
    const String& Name() const { return name_; }
    virtual void SetName(const String& name) { name_ = name; }

    // One property of the form description; false if this class has no such property.
    virtual bool SetProperty(const String& name, const PropertyValue& value);
    // An event property ("OnClick" ...); false if this class has no such event.
    virtual bool SetEvent(const String& name, TNotifyEvent handler);

private:
    String name_;
};

// Runs a handler the way the message loop does: whatever escapes it is reported.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender);

bool IsTrue(const PropertyValue& value);
