/*
 * Carries out the window tests' actions on the Qt back end. Clicks and selections go straight to
 * the underlying widgets, waits run QTest's event loop, and the open message box is the active
 * modal widget when that widget is a QMessageBox. LoopPoll and TickCounter keep a QTimer and a
 * signal connection behind their Native structs.
 */
#include "window_driving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

void prepareTestPlatform()
{
    // Offscreen unless told otherwise; test discovery runs the program
    // without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

void clickControl(TControl* control)
{
    // The cast assumes the control's widget is a button. click() emits the same signals as an
    // operator's click.
    static_cast<QAbstractButton*>(control->Widget())->click();
}

void selectItem(TComboBox* list, int index)
{
    static_cast<QComboBox*>(list->Widget())->setCurrentIndex(index);
}

bool waitFor(const std::function<bool()>& condition, int boundMs)
{
    return QTest::qWaitFor(condition, boundMs);
}

void runLoopFor(int milliseconds)
{
    QTest::qWait(milliseconds);
}

namespace {

QMessageBox* modalBox()
{
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

bool drawsTextLiterally(const QMessageBox& box)
{
    // Renders the label as it is set and again forced to plain text, then compares the two images.
    // Equal images mean the text was drawn character for character. The format is restored so the
    // box is left as it was.
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (!label) return false;
    const QImage shown = label->grab().toImage();
    const auto format = label->textFormat();
    label->setTextFormat(Qt::PlainText);
    const QImage plain = label->grab().toImage();
    label->setTextFormat(format);
    return shown == plain;
}

} // namespace

std::optional<OpenBox> openBox()
{
    auto* box = modalBox();
    if (!box) return std::nullopt;
    // The QMessageBox pointer serves as identity, so ModalBoxes treats a different pointer as a
    // new box.
    return OpenBox{box,
        {box->windowTitle().toStdString(), box->text().toStdString(), box->icon() == QMessageBox::Critical,
            drawsTextLiterally(*box)}};
}

void answerOpenBox()
{
    // Does nothing when no QMessageBox is the active modal widget.
    if (auto* box = modalBox()) box->button(QMessageBox::Ok)->click();
}

struct LoopPoll::Native {
    QTimer timer;
};

LoopPoll::LoopPoll(std::function<void()> poll) : native_(std::make_unique<Native>())
{
    QObject::connect(&native_->timer, &QTimer::timeout, std::move(poll));
    // A 1 ms QTimer fires from any event loop running on this thread, including a modal box's own
    // loop.
    native_->timer.start(1);
}

LoopPoll::~LoopPoll() = default;

struct TickCounter::Native {
    QMetaObject::Connection connection;
};

TickCounter::TickCounter(TTimer* timer) : native_(std::make_unique<Native>())
{
    native_->connection
        = QObject::connect(static_cast<QTimer*>(timer->Native()), &QTimer::timeout, [this] { ++count_; });
}

TickCounter::~TickCounter()
{
    // Disconnecting keeps the lambda, which captures this, from running after the counter is
    // destroyed.
    QObject::disconnect(native_->connection);
}

std::vector<std::pair<int, int>> windowIconSizes(TForm* form)
{
    std::vector<std::pair<int, int>> sizes;
    // One entry for each size the icon holds; empty when the window has no icon.
    for (const auto& size : form->Widget()->windowIcon().availableSizes())
        sizes.emplace_back(size.width(), size.height());
    return sizes;
}
