/*
 * Draws a round lamp in its colour when lit and four times darker when dark. setLit repaints only
 * when the state actually changes.
 */
#include "led.h"

#include <QPainter>

namespace bench {

Led::Led(QColor litColor, QWidget* parent) : QWidget(parent), litColor_(litColor)
{
    setFixedSize(16, 16);
}

void Led::setLit(bool lit)
{
    if (lit == lit_) return;
    lit_ = lit;
    update();
}

void Led::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(lit_ ? litColor_ : litColor_.darker(400));
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

} // namespace bench
