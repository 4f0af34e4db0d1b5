#pragma once

#include <QWidget>

#include "timing_diagram.h"

namespace bench {

// Paints a laid-out cycle: the bytes, SCL, SDA and the bits, top to bottom.
class TimingDiagramView : public QWidget {
public:
    explicit TimingDiagramView(QWidget* parent = nullptr);

    void setDiagram(bench::TimingDiagram diagram);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bench::TimingDiagram diagram_;
};

} // namespace bench
