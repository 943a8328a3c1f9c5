#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

// The camera platform's own error kind.
class CameraException : public std::runtime_error {
public:
    CameraException(QString code, QString description);

    const QString& code() const { return code_; }
    const QString& description() const { return description_; }

private:
    QString code_;
    QString description_;
};

}  // namespace platform
