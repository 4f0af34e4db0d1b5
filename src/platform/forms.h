// The form, what a form class publishes for its description, and the
// application object that runs the loop and reports escaped errors.
#pragma once

#include "controls.h"

#include <map>
#include <memory>
#include <vector>

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// The fields and handlers that a form class offers its description, by name.
class PublishedNames {
public:
    template <class T>
    PublishedNames& Field(const String& name, T*& field)
    {
        fields_[name] = [&field, name](TComponent* component) {
            field = dynamic_cast<T*>(component);
            if (!field) throw Exception("Field " + name + " has another class than its description");
        };
        return *this;
    }
    PublishedNames& Handler(const String& name, TNotifyEvent handler);
    PublishedNames& CloseHandler(const String& name, TCloseEvent handler);

    void AssignField(const String& name, TComponent* component) const;
    TNotifyEvent FindHandler(const String& name) const;
    TCloseEvent FindCloseHandler(const String& name) const;

private:
    std::map<String, std::function<void(TComponent*)>> fields_;
    std::map<String, TNotifyEvent> handlers_;
    std::map<String, TCloseEvent> closeHandlers_;
};

class TForm : public TControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    void Show();
    void Close();

    bool SetProperty(const String& name, const PropertyValue& value) override;

protected:
    // Builds the controls that the description in the program's resources names,
    // binding them and their events to what the form class publishes.
    void ReadForm(const String& resource, const PublishedNames& published);

private:
    class Window;
    friend class Window;
    void CloseRequested(bool& accept);
    void Resized();
    void ReadChild(const ObjectDescription& child, const PublishedNames& published);
    void ApplyTabOrder();

    std::vector<std::unique_ptr<TComponent>> components_;
    TCloseEvent onClose_;
    bool closed_ = false; // until shown again
};

// The back end's own application and what it keeps for the session.
struct NativeApplication;

class TApplication : public TComponent {
public:
    // The platform's object; it exists before the program's entry runs.
    // Of the arguments it takes the program's name only.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    void Initialize() {}
    template <class T>
    void CreateForm(T*& reference)
    {
        auto form = std::make_unique<T>(this);
        reference = form.get();
        if (!mainForm_) mainForm_ = form.get();
        forms_.push_back(std::move(form));
    }
    void Run();
    void Terminate();
    // The session ends: the loop stops without closing any window, so no
    // close handler runs; a message box still open is closed.
    void EndSession();
    bool Terminated() const { return terminated_; }

    String Title() const { return title_; }
    TForm* MainForm() const { return mainForm_; }
    int MessageBox(const String& text, const String& caption, unsigned flags);
    void ShowException(const Exception& error);
    // Shows the error being handled; call it inside a catch block.
    void HandleException(TObject* Sender);
    void Dispatch(const std::function<void()>& handler);

private:
    std::shared_ptr<NativeApplication> native_;
    String title_;
    TForm* mainForm_ = nullptr;
    std::vector<std::unique_ptr<TForm>> forms_;
    bool terminated_ = false;
};

extern TApplication* Application;

// The title that an executable's path gives: its file name without folder,
// cut before the first ".", every character after the first in lower case.
String ApplicationTitleFor(const String& executablePath);
// The error box's text: one "." added when the last character sorts after ".".
String ErrorBoxText(const String& message);
