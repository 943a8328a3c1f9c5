#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ekyc {

// The fixed description of the digital-banking package: its limits and what is free.
class DetailKestalTIV : public QWidget {
    Q_OBJECT
public:
    explicit DetailKestalTIV(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void addLine(QVBoxLayout* column, const QString& text, bool checked);
};

}  // namespace ekyc
