#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {
class Navigator;
}

// For scripted runs of the host: types a phone and an identity number into step one, presses
// "Tiếp tục", types the OTP into the OTP page and presses its button, as a person would. Done
// once the OTP page has given way to the next page, or when it gets no further in time.
class HostSignIn : public QObject {
    Q_OBJECT
public:
    HostSignIn(QString phone, QString idNumber, QString otp, QObject* parent = nullptr);

    void start();

signals:
    void finished(bool reachedNextPage);

private:
    void step();
    void finish(bool reachedNextPage);
    platform::Navigator* navigator() const;

    QString phone_;
    QString idNumber_;
    QString otp_;
    bool registered_ = false;
    bool typedOtp_ = false;
    bool pressedOtp_ = false;
    bool done_ = false;
    QTimer poll_;
    QTimer deadline_;
};
