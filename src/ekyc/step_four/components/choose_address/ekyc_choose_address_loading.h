#pragma once

#include <QWidget>

namespace ekyc {

class EKycChooseBox;
class EKycTextField;

// The address chooser's look while the catalogue loads: the boxes read "Đang tải ...", ignore
// taps, and the detail field takes no input.
class EKycChooseAddressLoading : public QWidget {
    Q_OBJECT
public:
    explicit EKycChooseAddressLoading(QWidget* parent = nullptr);

    QList<EKycChooseBox*> boxes() const { return boxes_; }
    EKycTextField* detailField() const { return detail_; }

private:
    QList<EKycChooseBox*> boxes_;
    EKycTextField* detail_;
};

}  // namespace ekyc
