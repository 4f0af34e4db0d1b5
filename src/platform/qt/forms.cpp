#include "forms.h"

#include "back_end.h"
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

void Show(QWidget& window)
{
    window.show();
}

void RequestClose(QWidget& window)
{
    window.close();
}

QWidget& WindowOf(QWidget& widget)
{
    return *widget.window();
}

void Destroy(QWidget* window)
{
    delete window;
}

NativeBounds WindowPlaceOf(const QWidget& window)
{
    return {window.x(), window.y(), window.width(), window.height()};
}

void MoveWindowFrame(QWidget& window, int left, int top)
{
    window.move(left, top);
}

void ResizeClientArea(QWidget& window, int width, int height)
{
    window.resize(width, height);
}

void SetHint(QWidget& window, const String& hint)
{
    window.setToolTip(ToQString(hint));
}

std::optional<String> ResourceText(const String& resource)
{
    QFile file(ToQString(resource));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

void ChainTabOrder(QWidget& before, QWidget& after)
{
    QWidget::setTabOrder(&before, &after);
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

struct NativeApplication {
    NativeApplication(int argc, char** argv, TApplication& application)
        : qtArgc(argc > 0 ? 1 : 0),
          qtArgv{argc > 0 ? argv[0] : nullptr, nullptr},
          qt(MakeQtApplication(qtArgc, qtArgv)),
          sessionEnd(std::bind_front(&TApplication::EndSession, &application))
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QStringList standIns;
        for (const char* font : kDialogFontStandIns) standIns << font;
        QFont::insertSubstitutions(kDialogFont, standIns);
    }

    // Qt keeps its arguments for its lifetime: the program's name, nothing
    // else, since the program reads no command line and Qt's own options
    // (-platform, -reverse ...) must not take effect either.
    int qtArgc;
    char* qtArgv[2];
    std::unique_ptr<QApplication> qt;
    SessionEndSignals sessionEnd;
};

std::shared_ptr<NativeApplication> StartNativeApplication(int& argc, char** argv, TApplication& application)
{
    return std::make_shared<NativeApplication>(argc, argv, application);
}

String ProgramPath(int, char**)
{
    return ToString(QCoreApplication::applicationFilePath());
}

bool ShowProgramIcon()
{
    const QPixmap icon(":/MAINICON");
    if (icon.isNull()) return false;
    QApplication::setWindowIcon(icon);
    return true;
}

void Warn(const String& text)
{
    qWarning("%s", text.c_str());
}

void RunMessageLoop(NativeApplication& application, const bool&)
{
    application.qt->exec();
}

void StopMessageLoop()
{
    QCoreApplication::exit(0);
}

// Before the main loop runs, newer Qt versions leave a box's own loop running.
void CloseModalBox()
{
    if (auto* box = QApplication::activeModalWidget()) box->close();
}
