#pragma once

#include <QLineEdit>
#include <functional>

namespace ekyc {

// One digit box of the OTP: a single obscured digit.
class EKycOTPEditText : public QLineEdit {
    Q_OBJECT
public:
    EKycOTPEditText(std::function<void(const QString&)> onChanged, const QString& initialText,
                    QWidget* parent = nullptr);

    // Shows the stored digit without reporting it back as typed.
    void showDigit(const QString& digit);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace ekyc
