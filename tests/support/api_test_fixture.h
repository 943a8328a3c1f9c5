#pragma once

// What the service-client tests and benchmarks share: a fresh store, a fake service as the base
// URL, an Android phone named "Pixel 7", no partner credential, and readers of the toasts shown.

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "ekyc/apis/api_helper.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/device/device_info.h"
#include "platform/storage/key_value_store.h"
#include "platform/ui/toast_presenter.h"
#include "support/fake_onboarding_service.h"

struct ApiTestFixture {
    QTemporaryDir dir;
    int runs = 0;
    int modelQueries = 0;
    std::unique_ptr<FakeOnboardingService> service;

    void setUp() {
        platform::KeyValueStore::setFilePath(
            dir.filePath(QStringLiteral("prefs-%1.ini").arg(++runs)));
        platform::KeyValueStore::reset();
        platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
        modelQueries = 0;
        platform::DeviceInfo::setModelSource([this] {
            ++modelQueries;
            return std::optional<QString>(QStringLiteral("Pixel 7"));
        });
        service = std::make_unique<FakeOnboardingService>();
        ekyc::EKycConfig::setBaseUrl(service->baseUrl());
        ekyc::EKycConfig::setPartnerKey(QString());
        platform::ToastPresenter::instance().clearHistory();
    }

    void tearDown() {
        service.reset();
        platform::DeviceInfo::setModelSource({});
        platform::DeviceInfo::setFlavour(platform::PlatformFlavour::Other);
    }

    static void store(const QString& key, const QString& value) {
        QCoro::waitFor(platform::KeyValueStore::instance().setString(key, value));
    }
};

inline QString genericError() {
    return QStringLiteral("Đã có lỗi xảy ra vui lòng thử lại sau");
}

// The toasts shown, oldest first, as "red|message" or "dark|message".
inline QStringList shownToasts() {
    QStringList shown;
    for (const platform::Toast& toast : platform::ToastPresenter::instance().history()) {
        const QRgb colour = toast.background.rgba();
        const QString kind = colour == 0xB2E10700u   ? QStringLiteral("red")
                             : colour == 0xB2000000u ? QStringLiteral("dark")
                                                     : QString::number(colour, 16);
        shown << kind + QLatin1Char('|') + toast.message;
    }
    return shown;
}

inline QString red(const QString& message) {
    return QStringLiteral("red|") + message;
}
inline QString dark(const QString& message) {
    return QStringLiteral("dark|") + message;
}

// Runs the task to its end in a nested event loop and gives its result or rethrows its exception.
// (QCoro::waitFor of QCoro 0.8 never returns when the task throws.)
template <class T>
T awaitTask(QCoro::Task<T> task) {
    QEventLoop loop;
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    auto run = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result = co_await std::move(task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = run();
    if (!done) {
        loop.exec();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*result);
    }
}

// The exception of type E the task ends with, or no value when it ends otherwise.
template <class E, class T>
std::optional<E> failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const E& error) {
        return error;
    }
    return std::nullopt;
}
