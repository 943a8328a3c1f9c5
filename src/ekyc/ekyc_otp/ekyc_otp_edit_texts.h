#pragma once

#include <QWidget>
#include <array>

namespace ekyc {

class EKycOTPEditText;
class EKycOTPNotifier;

// The row of six digit boxes. Each box writes its digit into its own place of the code, so
// the code sent is always the one shown; focus moves on after a digit and back after a delete.
class EKycOTPEditTexts : public QWidget {
    Q_OBJECT
public:
    explicit EKycOTPEditTexts(EKycOTPNotifier* holder, QWidget* parent = nullptr);

    EKycOTPEditText* box(int index) const { return boxes_[index]; }
    // Shows the holder's digits, e.g. after the code was cleared.
    void refresh();
    // The phone's keyboard opens on the first box.
    void focusFirst();

private:
    void onChanged(int index, const QString& text);

    EKycOTPNotifier* holder_;
    std::array<EKycOTPEditText*, 6> boxes_{};
};

}  // namespace ekyc
