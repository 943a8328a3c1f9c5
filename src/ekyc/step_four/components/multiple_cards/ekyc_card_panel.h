#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ekyc {

// The frame of a card offer: a dotted outline 2 points outside a softly filled box with rounded
// corners and 16 points of inner space; the caller fills content().
class EKycCardPanel : public QWidget {
    Q_OBJECT
public:
    explicit EKycCardPanel(QWidget* parent = nullptr);

    QVBoxLayout* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* content_;
};

}  // namespace ekyc
