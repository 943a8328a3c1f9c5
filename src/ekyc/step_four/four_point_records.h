#pragma once

#include <QList>
#include <QString>

#include "ekyc/apis/models/request/four_point_one_request_model.h"
#include "ekyc/apis/models/request/four_point_two_request_model.h"
#include "ekyc/apis/models/response/card_info_response_model.h"
#include "ekyc/apis/models/response/lead_info_response_model.h"
#include "ekyc/apis/models/response/province_response_model.h"

namespace ekyc {

// What goes into the two step-four requests: made from the application record and checked against
// the catalogues, what a reload keeps of the customer's answers, what the card answers and the
// offers write, and what is sent. The requests never hold a code the catalogue or the offers do
// not hold.
class FourPointRecords {
public:
    // The catalogues a load checks the record's codes against.
    struct Catalogues {
        const QList<ProvinceInfos>& addresses;
        const QList<ProvinceInfos>& branches;
    };

    // The card answers of page 4.2, the indexes of "Có" / "Không"; -1 is unanswered.
    struct CardAnswers {
        int openVelorCard = -1;
        int openVirtualCard = -1;
    };

    // A catalogue that failed, or holds no province, would clear every code of the requests.
    static bool holdsProvinces(const ProvinceResponseModel& answer);

    static FourPointOneRequestModel fourPointOneFrom(const LeadInfoResponseModel::Data& d,
                                                     const Catalogues& catalogues);
    static FourPointTwoRequestModel fourPointTwoFrom(const LeadInfoResponseModel::Data& d,
                                                     const Catalogues& catalogues);
    // The index of the purpose in the drop-down, -1 for one it does not offer.
    static int usesIndex(const QString& uses);
    // Only a login name the service already holds may be edited, unless it gives none to send.
    static bool isLoginNameEditable(const LeadInfoResponseModel::Data& d);

    // Carries the customer's answers into the requests of a reload, each answer whole: when any
    // of its fields was changed since the previous load, all of them are kept, so that an address
    // is never made of two.
    static void keepAnswers(FourPointOneRequestModel& fresh, const FourPointOneRequestModel& edited,
                            const FourPointOneRequestModel& loaded);
    static void keepAnswers(FourPointTwoRequestModel& fresh, const FourPointTwoRequestModel& edited,
                            const FourPointTwoRequestModel& loaded);

    // Writes the card answers the page shows into the request.
    static void applyCardAnswers(FourPointTwoRequestModel& r, const CardAnswers& answers,
                                 const QList<EKycCard>& offers);
    // Clears a card code that no offer holds.
    static void dropCardNotOnOffer(FourPointTwoRequestModel& r, const QList<EKycCard>& offers);
    // The offers came: the first is chosen, unless the card is declined.
    static void takeOffers(FourPointTwoRequestModel& r, const QList<EKycCard>& offers,
                           bool cardDeclined);

    // The request as the page shows it: the security question is the one its block shows, where
    // the block is shown; without a debit card the record's stands.
    static FourPointTwoRequestModel toSend(const FourPointTwoRequestModel& r, bool cardDeclined);
};

}  // namespace ekyc
