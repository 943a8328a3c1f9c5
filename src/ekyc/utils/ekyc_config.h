#pragma once

#include <QString>

namespace ekyc {

// Settings of the build, which the host may replace before the module starts.
class EKycConfig {
public:
    // The onboarding service's address, ending with "/".
    static QString baseUrl();
    static void setBaseUrl(const QString& url);

    // The partner credential sent with the registration; empty unless configured.
    static QString partnerKey();
    static void setPartnerKey(const QString& key);
};

}  // namespace ekyc
