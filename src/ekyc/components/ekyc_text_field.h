#pragma once

#include <QLineEdit>

namespace ekyc {

// The one-line entry shared by the module's text fields: grey fill, rounded, a white border
// that turns red while an error is shown (white again while focused), a 2-wide cursor.
class EKycTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit EKycTextField(QWidget* parent = nullptr);

    bool showsError() const { return showsError_; }
    void setShowsError(bool showsError);
    // Corner radius of the enabled field; 8 unless a page asks for another.
    void setRadius(int radius);

    // Where the hint stands and the font it is drawn in: the field's own font, or a smaller one
    // down to 10 pixels when the hint is wider than the field.
    QRect hintRect() const;
    QFont hintFont() const;

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    void hidePlatformHint();

    bool showsError_ = false;
    int radius_ = 8;
};

}  // namespace ekyc
