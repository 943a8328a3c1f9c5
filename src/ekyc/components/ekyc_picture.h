#pragma once

#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace ekyc {

// An asset picture drawn scaled into a fixed box: the module's icons, arrows and marks.
class EKycPicture {
public:
    static QLabel* of(const QString& asset, QSize size, QWidget* parent = nullptr);
};

}  // namespace ekyc
