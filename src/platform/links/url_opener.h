#pragma once

#include <QCoro/QCoroTask>
#include <QUrl>

namespace platform {

// Opens web links in the platform's default handler. The running opener is replaceable, so
// tests can see what a page asked for without starting a browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual QCoro::Task<bool> canOpen(QUrl url) = 0;
    // False when the platform did not take the address.
    virtual QCoro::Task<bool> open(QUrl url) = 0;

    static UrlOpener& instance();
    // nullptr restores the desktop opener; the caller keeps ownership of the one given.
    static void setInstance(UrlOpener* opener);
};

}  // namespace platform
