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

}  // namespace

QString EKycConfig::baseUrl() { return storedBaseUrl(); }

void EKycConfig::setBaseUrl(const QString& url) { storedBaseUrl() = url; }

QString EKycConfig::partnerKey() { return storedPartnerKey(); }

void EKycConfig::setPartnerKey(const QString& key) { storedPartnerKey() = key; }

}  // namespace ekyc
