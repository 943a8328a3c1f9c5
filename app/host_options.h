#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the desktop host takes from its command line and environment.
struct HostOptions {
    QString baseUrl;
    QString partnerKey;
    QString partnerCode;
    QString campaignCode;
    QString storePath;
    QString screenshot;
    // Phone, identity number and OTP to type in on start, or empty.
    QStringList signIn;
    bool ios = false;

    static HostOptions parse(const QCoreApplication& app);
};
