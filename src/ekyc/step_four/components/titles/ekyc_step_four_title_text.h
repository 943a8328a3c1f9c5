#pragma once

#include "ekyc/components/ekyc_text_line.h"

namespace ekyc {

// A green bold section title of the step-four pages.
class EKycStepFourTitleText : public EKycTextLine {
    Q_OBJECT
public:
    EKycStepFourTitleText(const QString& text, int size, Qt::Alignment textAlign,
                          QWidget* parent = nullptr);
};

}  // namespace ekyc
