#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

// The onboarding service's request targets as the fake service sees them, and the envelope its
// answers come in. The paths are written out here rather than taken from the module's sources,
// so that a path changed there fails the tests that script it.
namespace service_paths {

inline const QString kRegister = QStringLiteral("/user-api/lead-auth/public/api/register");
inline const QString kUpdatePhone = QStringLiteral("/user-api/lead-auth/public/api/update-phone");
inline const QString kConfirmOne = QStringLiteral("/user-api/lead-auth/public/api/confirmOTP");
inline const QString kCardPictures =
    QStringLiteral("/user-api/lead-auth/public/api/card/images?fileName=");

inline const QString kSearch =
    QStringLiteral("/user-api/lead-auth/private/api/search/special-account");
inline const QString kSelect =
    QStringLiteral("/user-api/lead-auth/private/api/select/special-account");
inline const QString kUnselect =
    QStringLiteral("/user-api/lead-auth/private/api/un-selected/special-account");

inline const QString kFront = QStringLiteral("/user-api/lead-auth/private/api/pid/front");
inline const QString kBack = QStringLiteral("/user-api/lead-auth/private/api/pid/back");
inline const QString kLiveness = QStringLiteral("/user-api/lead-auth/private/api/pid/liveness");

inline const QString kLeadInfo = QStringLiteral("/user-api/lead-auth/private/api/leadInfo");
inline const QString kNoBranch =
    QStringLiteral("/user-api/static/province/find-all?hasBranch=false");
inline const QString kWithBranch =
    QStringLiteral("/user-api/static/province/find-all?hasBranch=true");
inline const QString kCardInfo = QStringLiteral("/user-api/lead-auth/private/api/cardInfo");
inline const QString kDaoPrefix =
    QStringLiteral("/user-api/lead-auth/private/api/daoInfo?daoNumber=");
inline const QString kFourPointOne =
    QStringLiteral("/user-api/lead-auth/private/api/additional/information");
inline const QString kFourPointTwo =
    QStringLiteral("/user-api/lead-auth/private/api/stepFourSubmit");
inline const QString kRegisterOtp = QStringLiteral("/user-api/lead-auth/private/api/registerOTP");
inline const QString kConfirmFour = QStringLiteral("/user-api/lead-auth/private/api/confirmOTP");

// The envelope keys a test seldom sets; one set to std::nullopt is left out of the answer.
struct EnvelopeKeys {
    QString message = QStringLiteral("ok");
    std::optional<QString> path = QString();
    std::optional<QString> requestId = QStringLiteral("r-1");
};

// An answer body: the envelope around `data`, which is left out when null.
QByteArray envelope(const QString& status, const nlohmann::json& data = nlohmann::json(),
                    const QString& code = QString(), const EnvelopeKeys& keys = {});

}  // namespace service_paths
