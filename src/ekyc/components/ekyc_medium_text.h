#pragma once

#include "ekyc/components/ekyc_text_line.h"

namespace ekyc {

// One run of text in the app font and the shared text grey; long texts wrap.
class EKycMediumText : public EKycTextLine {
    Q_OBJECT
public:
    EKycMediumText(const QString& text, int size, int fontWeight, bool italic,
                   Qt::Alignment textAlign, QWidget* parent = nullptr);
};

}  // namespace ekyc
