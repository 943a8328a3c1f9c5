/*
 * Keeps six single-digit boxes in step with the OTP notifier. Each box reports its edits along
 * with its index. onChanged writes or clears that digit in the notifier and moves the focus, and
 * refresh pushes the notifier's digits back into the boxes.
 */
#include "ekyc/ekyc_otp/ekyc_otp_edit_texts.h"

#include <QHBoxLayout>

#include "ekyc/ekyc_otp/ekyc_otp_edit_text.h"
#include "ekyc/ekyc_otp/ekyc_otp_notifier.h"

namespace ekyc {

EKycOTPEditTexts::EKycOTPEditTexts(EKycOTPNotifier* holder, QWidget* parent)
    : QWidget(parent), holder_(holder) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch();
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        // Each box captures its own index so its edits land in its own place of the code; it
        // starts with the digit the notifier already holds.
        boxes_[i] = new EKycOTPEditText([this, i](const QString& text) { onChanged(i, text); },
                                        holder->digitAt(i), this);
        boxes_[i]->setObjectName(QStringLiteral("otpBox%1").arg(i + 1));
        row->addWidget(boxes_[i]);
    }
    row->addStretch();
}

void EKycOTPEditTexts::refresh() {
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) {
        boxes_[i]->showDigit(holder_->digitAt(i));
    }
}

void EKycOTPEditTexts::focusFirst() {
    boxes_.front()->setFocus();
}

void EKycOTPEditTexts::onChanged(int index, const QString& text) {
    const int last = static_cast<int>(boxes_.size()) - 1;
    // When one character is typed, it is stored and the focus steps right, except on the last box
    // (index 5).
    if (text.size() == 1) {
        holder_->setOtp(index, text);
        if (index < last) {
            boxes_[index + 1]->setFocus();
        }
        return;
    }
    // An empty text is a delete: this place is cleared and the focus steps left, except on box 0.
    if (text.isEmpty()) {
        holder_->subStractOtp(index);
        if (index > 0) {
            boxes_[index - 1]->setFocus();
        }
    }
}

}  // namespace ekyc
