#include "forms.h"

#include "dialog_font.h"
#include "qt_text.h"
#include "session_end.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <xcb/xproto.h>

class TForm::Window : public QWidget, public QAbstractNativeEventFilter {
public:
    explicit Window(TForm& form) : form_(form) { QCoreApplication::instance()->installNativeEventFilter(this); }

    // Another X client may destroy the window under the program. The operator
    // then has no window left to close, so that counts as a close request.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t" || !internalWinId()) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_DESTROY_NOTIFY
            && reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == internalWinId()) {
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
        return false;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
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

void TForm::Resized()
{
    for (const auto& component : components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get())) control->ParentResized(Widget()->size());
    }
}

String TForm::ReadResource(const String& resource)
{
    QFile file(ToQString(resource));
    if (!file.open(QIODevice::ReadOnly)) throw Exception("Form description " + resource + " not found");
    return file.readAll().toStdString();
}

void TForm::ChainTabOrder(TControl& before, TControl& after)
{
    QWidget::setTabOrder(before.Widget(), after.Widget());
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

struct TApplication::Native {
    Native(int argc, char** argv, TApplication& application)
        : qtArgc(argc > 0 ? 1 : 0),
          qtArgv{argc > 0 ? argv[0] : nullptr, nullptr},
          qt(MakeQtApplication(qtArgc, qtArgv)),
          sessionEnd(std::bind_front(&TApplication::EndSession, &application))
    {
    }

    // Qt keeps its arguments for its lifetime: the program's name, nothing
    // else, since the program reads no command line and Qt's own options
    // (-platform, -reverse ...) must not take effect either.
    int qtArgc;
    char* qtArgv[2];
    std::unique_ptr<QApplication> qt;
    SessionEndSignals sessionEnd;
};

TApplication::TApplication(int& argc, char** argv)
    : native_(std::make_unique<Native>(argc, argv, *this)),
      title_(ApplicationTitleFor(ToString(QCoreApplication::applicationFilePath())))
{
    Application = this;
    SetDispatcher(std::bind_front(&TApplication::Dispatch, this));
    QApplication::setQuitOnLastWindowClosed(false);
    QStringList standIns;
    for (const char* font : kDialogFontStandIns) standIns << font;
    QFont::insertSubstitutions(kDialogFont, standIns);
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
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    native_->qt->exec();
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
