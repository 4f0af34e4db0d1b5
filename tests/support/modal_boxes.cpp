#include "modal_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>

namespace {

bool drawsTextLiterally(const QMessageBox& box)
{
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

ModalBoxes::ModalBoxes(int holdMs) : holdMs_(holdMs)
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    poll_.start(1);
}

void ModalBoxes::poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        current_ = nullptr;
        return;
    }
    if (box != current_) {
        current_ = box;
        shown_.push_back({box->windowTitle().toStdString(), box->text().toStdString(),
            box->icon() == QMessageBox::Critical, drawsTextLiterally(*box)});
        if (onOpen) onOpen(shown_.back());
        openFor_.start();
    }
    if (openFor_.elapsed() < holdMs_) return;
    current_ = nullptr;
    if (onAnswer) onAnswer();
    box->button(QMessageBox::Ok)->click();
}
