// The roots of the component tree and the event types.
#pragma once

#include "form_description.h"
#include "native_types.h"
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
    // The native object's name follows, so that tools and tests can find it.
    void SetName(const String& name);
    NativeObject* Native() const { return native_; }

    // One property of the form description; false if this class has no such property.
    virtual bool SetProperty(const String& name, const PropertyValue& value);
    // An event property ("OnClick" ...); false if this class has no such event.
    virtual bool SetEvent(const String& name, TNotifyEvent handler);

protected:
    explicit TComponent(NativeObject* native = nullptr) : native_(native) {}

private:
    String name_;
    NativeObject* native_; // owned by its native parent
};

// How the message loop runs a piece of work; the application object installs
// the one that reports whatever escapes it. With none installed, work runs bare.
using WorkDispatcher = std::function<void(const std::function<void()>& work)>;
void SetDispatcher(WorkDispatcher dispatcher);

// Runs a handler the way the message loop does.
void DispatchEvent(const TNotifyEvent& handler, TObject* sender);

bool IsTrue(const PropertyValue& value);
