#pragma once

#include <QString>
#include <optional>

#include "ekyc/apis/models/request/four_point_one_request_model.h"
#include "ekyc/apis/models/request/four_point_two_request_model.h"

namespace ekyc {

// What the checks of pages 4.1 and 4.2 refuse, and the texts they show, decided from the requests
// and the answers the state holder keeps. Nothing here is stored or shown.
class FourPointChecks {
public:
    // The answers of page 4.2 that the state holder keeps besides the request.
    struct FourPointTwoAnswers {
        int openVelorCard = -1;
        int openVirtualCard = -1;
        qsizetype offerCount = 0;
        // The error of the referrer lookup, "" when none.
        QString daoError;
    };

    // The outcome of a "Tiếp tục" on page 4.2. A field left empty keeps what the holder shows.
    struct FourPointTwoVerdict {
        bool valid = true;
        // Several offers, the card wanted and none chosen: the notice asks for one.
        bool cardChoiceMissing = false;
        QString usernameError;
        QString emailError;
        std::optional<QString> cardError;
        QString virtualCardError;
        std::optional<QString> answerError;
        // Whether the delivery street line shows its error.
        std::optional<bool> streetMissing;
    };

    // A street line of blanks is no street.
    static bool isStreetMissing(const QString& street);
    // Both addresses of page 4.1 whole: the permanent one, and the current one unless it is the
    // permanent.
    static bool isFourPointOneComplete(const FourPointOneRequestModel& r);

    // "" for a login name of 6 to 50 letters, digits, "@", "_", "." or "-".
    static QString usernameError(const QString& name);
    // Anchored at the start only: whatever follows a valid beginning is accepted.
    static bool isEmailValid(const QString& email);
    static FourPointTwoVerdict checkFourPointTwo(const FourPointTwoRequestModel& r,
                                                 const FourPointTwoAnswers& answers);
    // The card error that the arrival of offers makes void.
    static bool isNoOfferError(const QString& error);

    // A code of 4 to 6 characters is looked up; any other is sent as it is.
    static bool isReferrerLookedUp(const QString& code);
    // The error of a lookup answered with the name, "" for a known referrer.
    static QString referrerError(const QString& name);
};

}  // namespace ekyc
