/*
 * Runs forms and the application on Qt. A form's window is a QWidget that hands close and resize
 * events back to the form and treats the X server's notice of its destruction as a close request.
 * Reading a form parses its description from a Qt resource or file, creates each child through the
 * component registry, links handlers and fields by published name, then chains the tab order and
 * lays out docked controls. The application owns the QApplication, installs Dispatch as the
 * process-wide dispatcher so handler errors become error boxes, and stops the loop when the main
 * form closes or the session ends.
 */
#include "forms.h"

#include "component_registry.h"
#include "modal_box.h"
#include "qt_text.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <xcb/xproto.h>

#include <algorithm>

// Set by the TApplication constructor and cleared by its destructor; CloseRequested reaches the
// application through it.
TApplication* Application = nullptr;

PublishedNames& PublishedNames::Handler(const String& name, TNotifyEvent handler)
{
    handlers_[name] = std::move(handler);
    return *this;
}

PublishedNames& PublishedNames::CloseHandler(const String& name, TCloseEvent handler)
{
    closeHandlers_[name] = std::move(handler);
    return *this;
}

namespace {

template <class Map>
const typename Map::mapped_type& Lookup(const Map& map, const String& name, const char* what)
{
    auto found = map.find(name);
    // A name the description uses but the form class never registered throws, e.g. "The form class
    // publishes no handler ButtonClick".
    if (found == map.end()) throw Exception(String("The form class publishes no ") + what + " " + name);
    return found->second;
}

} // namespace

void PublishedNames::AssignField(const String& name, TComponent* component) const
{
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

class TForm::Window : public QWidget, public QAbstractNativeEventFilter {
public:
    explicit Window(TForm& form) : form_(form) { QCoreApplication::instance()->installNativeEventFilter(this); }

    // Another X client may destroy the window under the program. The operator
    // then has no window left to close, so that counts as a close request.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        // Only XCB events count, and only once the window has a native id; returning false passes
        // every event on unchanged.
        if (type != "xcb_generic_event_t" || !internalWinId()) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The high bit marks an event sent by another client, so it is masked off before comparing
        // the type.
        if ((event->response_type & ~0x80) == XCB_DESTROY_NOTIFY
            && reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == internalWinId()) {
            // Queued rather than run inside the filter, so the close is handled from the message
            // loop.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // accept stays true when the form is already closed, so repeated requests are accepted
        // without running the handler again.
        bool accept = true;
        form_.CloseRequested(accept);
        event->setAccepted(accept);
    }
    void resizeEvent(QResizeEvent*) override { form_.Resized(); }

private:
    TForm& form_;
};

TForm::TForm(TComponent*) : TControl(new Window(*this)) {}

TForm::~TForm()
{
    components_.clear();
    // Components go first, while their window still exists; deleting the window then deletes any
    // Qt children it still owns.
    delete Widget();
}

String TForm::Text() const
{
    return ToString(Widget()->windowTitle());
}

void TForm::SetText(const String& text)
{
    Widget()->setWindowTitle(ToQString(text));
}

void TForm::Show()
{
    closed_ = false;
    Widget()->show();
}

void TForm::Close()
{
    Widget()->close();
}

bool TForm::SetProperty(const String& name, const PropertyValue& value)
{
    const int n = static_cast<int>(value.number);
    QWidget* window = Widget();
    // A window's position is its frame's; its size is given as the client area.
    if (name == "Left")
        window->move(n, window->y());
    else if (name == "Top")
        window->move(window->x(), n);
    else if (name == "ClientWidth")
        window->resize(n, window->height());
    else if (name == "ClientHeight")
        window->resize(window->width(), n);
    else if (name == "Hint")
        window->setToolTip(ToQString(value.text));
    else
        return TControl::SetProperty(name, value);
    return true;
}

void TForm::ReadForm(const String& resource, const PublishedNames& published)
{
    QFile file(ToQString(resource));
    if (!file.open(QIODevice::ReadOnly)) throw Exception("Form description " + resource + " not found");
    const auto description = ParseFormDescription(file.readAll().toStdString());

    SetName(description.name);
    for (const auto& [name, value] : description.properties) {
        if (name == "OnClose")
            onClose_ = published.FindCloseHandler(value.text);
        else if (!SetProperty(name, value))
            throw Exception("Unknown property " + name + " of " + Name());
    }
    for (const auto& child : description.children) ReadChild(child, published);
    ApplyTabOrder();
    Resized();
}

void TForm::ReadChild(const ObjectDescription& child, const PublishedNames& published)
{
    auto component = CreateComponent(child.className, Widget());
    component->SetName(child.name);
    for (const auto& [name, value] : child.properties) {
        const bool known = name.starts_with("On") ? component->SetEvent(name, published.FindHandler(value.text))
                                                  : component->SetProperty(name, value);
        if (!known) throw Exception("Unknown property " + name + " of " + child.name);
    }
    published.AssignField(child.name, component.get());
    components_.push_back(std::move(component));
}

void TForm::ApplyTabOrder()
{
    std::vector<TControl*> order;
    for (const auto& component : components_) {
        auto* control = dynamic_cast<TControl*>(component.get());
        if (control && control->TabOrder() >= 0) order.push_back(control);
    }
    std::ranges::sort(order, {}, &TControl::TabOrder);
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}

void TForm::Resized()
{
    for (const auto& component : components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get())) control->ParentResized(Widget()->size());
    }
}

void TForm::CloseRequested(bool& accept)
{
    // Requests queue up while a handler keeps the loop busy (the close button,
    // then the title bar's close); the first one has closed the window.
    if (closed_) return;
    auto action = TCloseAction::caHide;
    // action starts as caHide; Dispatch turns a handler's exception into an error box, and action
    // keeps the value it had then.
    if (onClose_) Application->Dispatch([&] { onClose_(this, action); });
    accept = action != TCloseAction::caNone;
    closed_ = accept;
    if (accept && this == Application->MainForm()) Application->Terminate();
}

namespace {

// Under X, Qt hands the window's pixels over in shared memory and must then
// wait for the server before every repaint. The modes repaint after every bus
// cycle, and that round trip cost more than sending the few changed pixels
// over the socket.
std::unique_ptr<QApplication> MakeQtApplication(int& argc, char** argv)
{
    qputenv("QT_XCB_NO_MITSHM", "1");
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

// Qt sees only argv[0], so no program argument is read as a Qt option; the count and array are
// members because QApplication keeps references to them while it lives.
TApplication::TApplication(int& argc, char** argv)
    : qtArgc_(argc > 0 ? 1 : 0),
      qtArgv_{argc > 0 ? argv[0] : nullptr, nullptr},
      qt_(MakeQtApplication(qtArgc_, qtArgv_)),
      sessionEnd_(std::make_unique<SessionEndSignals>(std::bind_front(&TApplication::EndSession, this))),
      title_(ApplicationTitleFor(ToString(QCoreApplication::applicationFilePath())))
{
    Application = this;
    SetDispatcher(std::bind_front(&TApplication::Dispatch, this));
    // The loop ends only through Terminate, not when the last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    // The classic dialog font is rarely installed here; a metric twin of its successor is.
    QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "Liberation Sans", "Arial"});
    // Every window and the task bar show the program's icon. A program built
    // without one still runs, but says so.
    const QPixmap icon(":/MAINICON");
    if (icon.isNull())
        qWarning("The program has no icon: no picture :/MAINICON in its resources");
    else
        QApplication::setWindowIcon(icon);
}

TApplication::~TApplication()
{
    forms_.clear();
    SetDispatcher(nullptr);
    Application = nullptr;
}

void TApplication::Run()
{
    // Nothing runs without a main form or after Terminate, e.g. when the session ended before Run.
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    qt_->exec();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::EndSession()
{
    Terminate();
    // Before the main loop runs, newer Qt versions leave a box's own loop running.
    if (auto* box = QApplication::activeModalWidget()) box->close();
}

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags)
{
    return ShowModalBox(text, caption, flags);
}

void TApplication::ShowException(const Exception& error)
{
    ShowModalBox(ErrorBoxText(error.Message()), title_, MB_OK | MB_ICONSTOP);
}

void TApplication::HandleException(TObject*)
{
    try {
        // Rethrows the exception being handled, so this may only be called from inside a catch
        // block; every kind ends as an Exception shown in a box.
        throw;
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(error.what()));
    } catch (...) {
        ShowException(Exception(""));
    }
}

void TApplication::Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        // No exception leaves Dispatch, so a failing handler never unwinds through Qt's event
        // loop.
        HandleException(this);
    }
}

String ApplicationTitleFor(const String& executablePath)
{
    // With no slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    auto name = executablePath.substr(executablePath.find_last_of('/') + 1);
    // Cuts at the first dot: /opt/app/MyTool.bin gives MyTool.
    name = name.substr(0, name.find('.'));
    // Every character after the first is lowered, so MyTool becomes Mytool; an empty name stays
    // empty.
    std::transform(name.begin() + (name.empty() ? 0 : 1), name.end(), name.begin() + (name.empty() ? 0 : 1),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

String ErrorBoxText(const String& message)
{
    // A full stop is added only when the last byte sorts above '.', such as a letter or digit; a
    // text ending in '!', ')' or '.' is kept as it is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}
