#pragma once

#include <QWidget>

namespace ekyc {

class EKycMediumText;

// A bullet, a label, an optional red "(*)" and a bold value, aligned to the top.
class EKycStepFourTitleContentWithDot : public QWidget {
    Q_OBJECT
public:
    EKycStepFourTitleContentWithDot(const QString& title, const QString& content,
                                    bool isRequired = false, bool hideDot = false,
                                    QWidget* parent = nullptr);

    QString content() const;
    void setContent(const QString& content);

private:
    EKycMediumText* content_;
};

}  // namespace ekyc
