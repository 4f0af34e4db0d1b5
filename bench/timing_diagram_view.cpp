/*
 * Paints a TimingDiagram as a byte row on top, the SCL and SDA traces, and a bit row below. Each x
 * in 0..1 is scaled into the plot between the name column and a 6-pixel right edge. setDiagram
 * stores a diagram and repaints. An empty diagram leaves only the line names.
 */
#include "timing_diagram_view.h"

#include <QPainter>
#include <QPainterPath>

namespace bench {

namespace {

constexpr int kNameWidth = 34;
constexpr int kRowHeight = 22;
constexpr int kTraceHeight = 30;

using bench::TimingDiagram;

} // namespace

TimingDiagramView::TimingDiagramView(QWidget* parent) : QWidget(parent)
{
    // The minimum height fits the stacked rows: 2 × 22 + 2 × 30 + 30 = 134 pixels.
    setMinimumSize(400, 2 * kRowHeight + 2 * kTraceHeight + 30);
}

void TimingDiagramView::setDiagram(TimingDiagram diagram)
{
    diagram_ = std::move(diagram);
    update();
}

void TimingDiagramView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(250, 250, 245));
    const double plotLeft = kNameWidth;
    const double plotWidth = width() - kNameWidth - 6;
    const auto xOf = [&](double x) { return plotLeft + x * plotWidth; };

    // The rows stack from the top: bytes at 4, SCL at 32, SDA at 72 and bits at 106 pixels.
    const int bytesTop = 4;
    const int sclTop = bytesTop + kRowHeight + 6;
    const int sdaTop = sclTop + kTraceHeight + 10;
    const int bitsTop = sdaTop + kTraceHeight + 4;

    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, sclTop, kNameWidth, kTraceHeight), Qt::AlignVCenter, "SCL");
    painter.drawText(QRectF(0, sdaTop, kNameWidth, kTraceHeight), Qt::AlignVCenter, "SDA");
    if (diagram_.scl.empty()) return;

    const auto drawTrace = [&](const std::vector<TimingDiagram::Step>& steps, int top, QColor color) {
        // High is drawn near the top of the trace band and low near its bottom.
        const auto yOf = [&](bool level) { return level ? top + 2.0 : top + kTraceHeight - 2.0; };
        QPainterPath path(QPointF(xOf(0), yOf(steps.front().level)));
        for (std::size_t i = 1; i < steps.size(); ++i) {
            // Each step is drawn flat at the previous level up to its x, then straight to the new
            // level. The last level runs on to x = 1.
            path.lineTo(xOf(steps[i].x), yOf(steps[i - 1].level));
            path.lineTo(xOf(steps[i].x), yOf(steps[i].level));
        }
        path.lineTo(xOf(1), yOf(steps.back().level));
        painter.setPen(QPen(color, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    };
    painter.setRenderHint(QPainter::Antialiasing);
    drawTrace(diagram_.scl, sclTop, QColor(20, 90, 200));
    drawTrace(diagram_.sda, sdaTop, QColor(20, 140, 60));

    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (const auto& label : diagram_.labels) {
        const bool bytes = label.row == TimingDiagram::Row::Bytes;
        const double x0 = xOf(label.x0);
        // A label is at least 8 pixels wide, so a zero-width one, such as the STOP mark at a
        // single time, still shows.
        const double x1 = std::max(xOf(label.x1), x0 + 8);
        // Bit labels widen by 4 pixels on each side and get no box. Byte labels get a rounded box,
        // tinted red for a missing acknowledge.
        const QRectF box(x0 - (bytes ? 0 : 4), bytes ? bytesTop : bitsTop, x1 - x0 + (bytes ? 0 : 8), kRowHeight - 4);
        if (bytes) {
            painter.setPen(QPen(QColor(120, 120, 120), 1));
            painter.setBrush(label.warning ? QColor(255, 200, 190) : QColor(225, 232, 245));
            painter.drawRoundedRect(box, 3, 3);
        }
        painter.setFont(bytes ? font() : small);
        painter.setPen(label.warning ? QColor(180, 20, 0) : Qt::black);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(label.text));
    }
}

} // namespace bench
