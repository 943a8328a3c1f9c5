#pragma once

#include <QString>

namespace ekyc {

// Settings of the build, which the host may replace before the module starts.
class EKycConfig {
public:
    // The onboarding service's address, ending with "/".
    static QString baseUrl();
    static void setBaseUrl(const QString& url);

    // How long a request may take before it counts as failed, in milliseconds: 30 s, and 120 s
    // for the uploads of the card pictures and the face video.
    static int requestTimeoutMs();
    static void setRequestTimeoutMs(int milliseconds);
    static int uploadTimeoutMs();
    static void setUploadTimeoutMs(int milliseconds);

    // The longest answer read, in bytes: 4 MB for the service's JSON answers (uploads' included),
    // 8 MB for a card picture. A longer one is aborted as it arrives.
    static qint64 jsonAnswerLimitBytes();
    static void setJsonAnswerLimitBytes(qint64 bytes);
    static qint64 pictureLimitBytes();
    static void setPictureLimitBytes(qint64 bytes);

    // The partner credential sent with the registration; empty unless configured.
    static QString partnerKey();
    static void setPartnerKey(const QString& key);

    // The bank's general terms of opening and using a current account, linked from the
    // introduction of step three.
    static QString generalTermsUrl();
    static void setGeneralTermsUrl(const QString& url);

    // The bank's general terms of the current account, the debit cards and the electronic
    // banking services, opened from the confirmation page.
    static QString currentAccountTermsUrl();
    static QString debitCardTermsUrl();
    static QString eBankingTermsUrl();
    // The short link that downloads the bank's digital-banking app.
    static QString appDownloadUrl();
};

}  // namespace ekyc
