#pragma once

#include <QColor>
#include <QWidget>

namespace bench {

// A round lamp: lit or dark.
class Led : public QWidget {
    Q_OBJECT

public:
    explicit Led(QColor litColor, QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor litColor_;
    bool lit_ = false;
};

} // namespace bench
