/*
 * Keeps the module's settings in function-local statics, each created with its default on first
 * use and read or replaced through a getter and setter pair; a setter's value lasts for the rest
 * of the process. The base address and partner key start from build macros, and the timeouts and
 * size limits start from fixed numbers. The three terms documents and the app link are rebuilt
 * from site constants on each call and have no setter.
 */
#include "ekyc/utils/ekyc_config.h"

namespace ekyc {

namespace {

QString& storedBaseUrl() {
    static QString url = QStringLiteral(EKYC_DEFAULT_BASE_URL);
    return url;
}

QString& storedPartnerKey() {
    static QString key = QStringLiteral(EKYC_DEFAULT_PARTNER_KEY);
    return key;
}

// 30000 ms is 30 s, the default for ordinary requests.
int& storedRequestTimeoutMs() {
    static int milliseconds = 30000;
    return milliseconds;
}

// 120000 ms is two minutes, the default for uploads.
int& storedUploadTimeoutMs() {
    static int milliseconds = 120000;
    return milliseconds;
}

// 4 * 1024 * 1024 = 4 194 304 bytes.
qint64& storedJsonAnswerLimitBytes() {
    static qint64 bytes = 4 * 1024 * 1024;
    return bytes;
}

// 8 * 1024 * 1024 = 8 388 608 bytes.
qint64& storedPictureLimitBytes() {
    static qint64 bytes = 8 * 1024 * 1024;
    return bytes;
}

// The bank's own sites; the debit-card terms live on the online-banking site.
const char* const kMainSite = "https://www.kestal.vn/";
const char* const kOnlineBankingSite = "https://ebanking.kestal.vn/";
const char* const kShortLinkHost = "https://kestal.page.link/";

// Unlike the other terms documents, this address is stored and can be replaced through
// setGeneralTermsUrl.
QString& storedGeneralTermsUrl() {
    static QString url = QStringLiteral(
        "https://www.kestal.vn/-/media/kestal-latest/1retail/files/tai-khoan/"
        "10_-_dk_giao_dich_chung_ve_mo_va_su_dung_tktt.pdf");
    return url;
}

}  // namespace

QString EKycConfig::baseUrl() {
    return storedBaseUrl();
}

void EKycConfig::setBaseUrl(const QString& url) {
    storedBaseUrl() = url;
}

int EKycConfig::requestTimeoutMs() {
    return storedRequestTimeoutMs();
}

void EKycConfig::setRequestTimeoutMs(int milliseconds) {
    storedRequestTimeoutMs() = milliseconds;
}

int EKycConfig::uploadTimeoutMs() {
    return storedUploadTimeoutMs();
}

void EKycConfig::setUploadTimeoutMs(int milliseconds) {
    storedUploadTimeoutMs() = milliseconds;
}

qint64 EKycConfig::jsonAnswerLimitBytes() {
    return storedJsonAnswerLimitBytes();
}

void EKycConfig::setJsonAnswerLimitBytes(qint64 bytes) {
    storedJsonAnswerLimitBytes() = bytes;
}

qint64 EKycConfig::pictureLimitBytes() {
    return storedPictureLimitBytes();
}

void EKycConfig::setPictureLimitBytes(qint64 bytes) {
    storedPictureLimitBytes() = bytes;
}

QString EKycConfig::partnerKey() {
    return storedPartnerKey();
}

void EKycConfig::setPartnerKey(const QString& key) {
    storedPartnerKey() = key;
}

// Joins kMainSite, which ends with "/", to a document path, so a change to that prefix also moves
// the electronic-banking terms.
QString EKycConfig::currentAccountTermsUrl() {
    return QLatin1String(kMainSite) +
           QStringLiteral("documents/dieu-kien-giao-dich-chung-tai-khoan-thanh-toan.pdf");
}

// Only this document is served from the online-banking site prefix.
QString EKycConfig::debitCardTermsUrl() {
    return QLatin1String(kOnlineBankingSite) +
           QStringLiteral("documents/dieu-kien-giao-dich-chung-the-ghi-no.pdf");
}

QString EKycConfig::eBankingTermsUrl() {
    return QLatin1String(kMainSite) +
           QStringLiteral("documents/dieu-kien-dich-vu-ngan-hang-dien-tu.pdf");
}

QString EKycConfig::appDownloadUrl() {
    return QLatin1String(kShortLinkHost) + QStringLiteral("download_app");
}

QString EKycConfig::generalTermsUrl() {
    return storedGeneralTermsUrl();
}

void EKycConfig::setGeneralTermsUrl(const QString& url) {
    storedGeneralTermsUrl() = url;
}

}  // namespace ekyc
