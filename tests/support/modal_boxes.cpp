#include "modal_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

ModalBoxes::ModalBoxes(int holdMs) : holdMs_(holdMs)
{
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start(1);
}

void ModalBoxes::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
        current_ = nullptr;
        return;
    }
    if (box != current_) {
        current_ = box;
        shown_.push_back(
            {box->windowTitle().toStdString(), box->text().toStdString(), box->icon() == QMessageBox::Critical});
        if (onOpen) onOpen(shown_.back());
        openFor_.start();
    }
    if (openFor_.elapsed() < holdMs_) return;
    current_ = nullptr;
    if (onAnswer) onAnswer();
    box->button(QMessageBox::Ok)->click();
}
