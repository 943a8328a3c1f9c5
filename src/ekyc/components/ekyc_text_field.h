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

signals:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void restyle();

    bool showsError_ = false;
};

}  // namespace ekyc
