#pragma once

#include <QString>
#include <QWidget>

namespace ekyc {

// A small picture, an 8-point gap and a title, vertically centred; optionally an italic
// subtitle running on after the title in the same paragraph. The shared body of the step-four icon
// titles.
class EKycStepFourIconTitle : public QWidget {
    Q_OBJECT
public:
    EKycStepFourIconTitle(const QString& picture, QSize pictureSize, const QString& title,
                          const QString& subtitle = QString(), QWidget* parent = nullptr);
};

}  // namespace ekyc
