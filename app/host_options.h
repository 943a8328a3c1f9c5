#pragma once

#include <QCoreApplication>
#include <QString>

// What the desktop host takes from its command line and environment.
struct HostOptions {
    QString baseUrl;
    QString partnerKey;
    QString partnerCode;
    QString campaignCode;
    QString storePath;
    QString screenshot;
    bool ios = false;

    static HostOptions parse(const QCoreApplication& app);
};
