#pragma once

#include <QWidget>
#include <functional>

namespace ekyc {

class EKycTextField;
class EKycTextLine;

// The phone-number field of registration: at most ten digits and a count of the digits left.
// Its error line shows whatever the page last gave it, also while the user types.
class EKycEditTextPhoneNumber : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 10;

    EKycEditTextPhoneNumber(const QString& initialText, const QString& errorText,
                            std::function<void(const QString&)> callback,
                            std::function<void()> onEditTextLostFocus, QWidget* parent = nullptr);

    QString text() const;
    // Left alone while the field is being typed in, so its cursor stays where it is.
    void setText(const QString& text);
    void setErrorText(const QString& errorText);
    QString counterText() const;

    EKycTextField* field() const { return field_; }

private:
    void onTextEdited(const QString& text);
    void updateCounter();

    std::function<void(const QString&)> callback_;
    std::function<void()> onEditTextLostFocus_;
    EKycTextField* field_;
    EKycTextLine* error_;
    EKycTextLine* counter_;
};

}  // namespace ekyc
