/*
 * Builds the two step-four requests from the application record. Address codes and the branch code
 * that the catalogues do not hold are dropped. A reload's edited answers, the card answers and the
 * card offers are then carried into the requests. Every function is static and keeps no state, so
 * callers own each request and catalogue. keepAnswers takes a fresh request from fourPointOneFrom
 * or fourPointTwoFrom together with the edited and previously loaded ones. applyCardAnswers,
 * takeOffers and dropCardNotOnOffer adjust the card code, and toSend returns the copy that goes
 * out.
 */
#include "ekyc/step_four/four_point_records.h"

#include <algorithm>
#include <array>

#include "ekyc/step_four/components/choose_address/ekyc_address_catalogue.h"
#include "ekyc/step_four/ekyc_step_four_options.h"

namespace ekyc {

namespace {

// The indexes of the "Có" / "Không" options of the card questions; -1 is unanswered.
constexpr int kYes = 0;

// Page 4.1 shows "Nữ" for any gender but "0" and the first purpose for one it does not offer:
// an untouched page sends what it shows.
QString shownGender(const QString& gender) {
    // Example: "0" stays "0", while "1", "" or "2" all become "1".
    return gender == QLatin1String("0") ? gender : QStringLiteral("1");
}

// The address fields of a request, from the province down: codes and names.
struct AddressLevels {
    // Pointers into one request, so the fields are cleared in place. Index 0 is the province, 1
    // the district and 2 the ward, in the same order in both arrays.
    std::array<QString*, 3> codes;
    std::array<QString*, 3> names;
};

// A code the catalogue does not hold would be sent while its box reads "Chọn ...": it goes, with
// every level below it.
void dropLevelsNotHeld(const QList<ProvinceInfos>& catalogue, const AddressLevels& levels) {
    const auto& [province, district, ward] = levels.codes;
    // The loop clears every level from held up to the ward, so held is the number of leading
    // levels kept. With 1, the district and ward codes and names are cleared and the province
    // stays. With 3 nothing is cleared.
    const int held = EKycAddressCatalogue::heldLevels(catalogue, *province, *district, *ward);
    for (int level = held; level < 3; ++level) {
        levels.codes[level]->clear();
        levels.names[level]->clear();
    }
}

// The security questions the page offers; the block shows the first for any other.
QString shownSecretQuestion(const QString& question) {
    // options.first() needs a non-empty list. A question matching no option's value is replaced by
    // the first option's value.
    const auto options = EKycStepFourOptions::secretQuestionOptions();
    const bool offered = std::any_of(options.cbegin(), options.cend(),
                                     [&](const auto& option) { return option.value == question; });
    return offered ? question : options.first().value;
}

// Copies a group of fields from edited into fresh as one, only when at least one of them differs
// from loaded. Untouched groups keep the fresh values from the new record. The || fold stops at
// the first difference, and the comma fold assigns every field. Example: a ward changed since the
// load copies all seven address fields, so the edited ward is never paired with the record's
// province.
template <class Model, class... Field>
void keepAnswer(Model& fresh, const Model& edited, const Model& loaded, Field Model::*... fields) {
    const bool changed = ((edited.*fields != loaded.*fields) || ...);
    if (changed) {
        ((fresh.*fields = edited.*fields), ...);
    }
}

}  // namespace

// Needs both the status "SUCCESS" and at least one province; if either is missing, the result is
// false.
bool FourPointRecords::holdsProvinces(const ProvinceResponseModel& answer) {
    return answer.status == QLatin1String("SUCCESS") && !answer.data.provinceInfos.isEmpty();
}

// isUSCitizen starts false and isUseCurAddress true, whatever the record holds. Every other field
// comes from the record, apart from the purpose and the codes the catalogue lacks.
FourPointOneRequestModel FourPointRecords::fourPointOneFrom(const LeadInfoResponseModel::Data& d,
                                                            const Catalogues& catalogues) {
    FourPointOneRequestModel one;
    one.gender = shownGender(d.gender);
    one.isUSCitizen = false;
    one.residentialProvince = d.residentialProvince;
    one.residentialProvinceCode = d.residentialProvinceCode;
    one.residentialDistrict = d.residentialDistrict;
    one.residentialDistrictCode = d.residentialDistrictCode;
    one.residentialWard = d.residentialWard;
    one.residentialWardCode = d.residentialWardCode;
    one.residentialAddress = d.residentialAddress;
    one.isUseCurAddress = true;
    one.currentProvince = d.currentProvince;
    one.currentDistrict = d.currentDistrict;
    one.currentWard = d.currentWard;
    one.currentProvinceCode = d.currentProvinceCode;
    one.currentDistrictCode = d.currentDistrictCode;
    one.currentWardCode = d.currentWardCode;
    one.currentAddress = d.currentAddress;
    // A purpose that usesIndex does not find becomes the first offered option, which needs a
    // non-empty list.
    one.uses = usesIndex(d.uses) < 0 ? EKycStepFourOptions::usesOptions().first().value : d.uses;
    // Each address is trimmed on its own, so the current address may lose its district while the
    // residential one keeps every level.
    dropLevelsNotHeld(
        catalogues.addresses,
        {{&one.residentialProvinceCode, &one.residentialDistrictCode, &one.residentialWardCode},
         {&one.residentialProvince, &one.residentialDistrict, &one.residentialWard}});
    dropLevelsNotHeld(catalogues.addresses,
                      {{&one.currentProvinceCode, &one.currentDistrictCode, &one.currentWardCode},
                       {&one.currentProvince, &one.currentDistrict, &one.currentWard}});
    return one;
}

FourPointTwoRequestModel FourPointRecords::fourPointTwoFrom(const LeadInfoResponseModel::Data& d,
                                                            const Catalogues& catalogues) {
    // The card is delivered at home to where the customer lives now.
    const bool permanent = d.isUseCurAddress;
    FourPointTwoRequestModel two;
    two.answerQuestion = d.answerQuestion;
    two.cardRegister = d.cardRegister;
    two.daoCode = d.daoCode;
    two.emailRegisterTiv = d.emailRegisterTiv;
    two.isReceiveAtHome = d.isReceiveAtHome;
    two.isRegisterCard = d.isRegisterCard;
    two.isRegisterCardVirtual = d.isRegisterCardVirtual;
    // All seven delivery fields come from the same side, so the delivery address never mixes
    // residential and current parts.
    two.receiveAtHomeDetail = permanent ? d.residentialAddress : d.currentAddress;
    two.receiveAtHomeDistrict = permanent ? d.residentialDistrict : d.currentDistrict;
    two.receiveAtHomeDistrictCode = permanent ? d.residentialDistrictCode : d.currentDistrictCode;
    two.receiveAtHomeProvince = permanent ? d.residentialProvince : d.currentProvince;
    two.receiveAtHomeProvinceCode = permanent ? d.residentialProvinceCode : d.currentProvinceCode;
    two.receiveAtHomeWards = permanent ? d.residentialWard : d.currentWard;
    two.receiveAtHomeWardsCode = permanent ? d.residentialWardCode : d.currentWardCode;
    // Trimmed after the side is chosen, so only the delivery copy loses the levels the catalogue
    // lacks.
    dropLevelsNotHeld(
        catalogues.addresses,
        {{&two.receiveAtHomeProvinceCode, &two.receiveAtHomeDistrictCode,
          &two.receiveAtHomeWardsCode},
         {&two.receiveAtHomeProvince, &two.receiveAtHomeDistrict, &two.receiveAtHomeWards}});
    // The branch choosers show the record's branch as chosen, when the catalogue holds it.
    const bool branchHeld =
        !EKycAddressCatalogue::branchPlace(catalogues.branches, d.receiveCardBranchCode)
             .provinceCode.isEmpty();
    // An empty province code from branchPlace counts as not held, and the request then carries an
    // empty branch code.
    two.receiveCardBranchCode = branchHeld ? d.receiveCardBranchCode : QString();
    two.secretQuestion = d.secretQuestion;
    // With isQemUserNamelExist false, the login name sent is the phone number.
    two.userNameRegisterTiv = d.isQemUserNamelExist ? d.userNameRegisterTiv : d.phone;
    return two;
}

// Returns the option's id rather than its position in the list. The first option whose value
// matches wins.
int FourPointRecords::usesIndex(const QString& uses) {
    const auto options = EKycStepFourOptions::usesOptions();
    for (const EKycDropDownButtonModel& option : options) {
        if (option.value == uses) {
            return option.id;
        }
    }
    return -1;
}

// Editable when the record has its own login name, or when the name that would be sent is empty.
// Example: no stored name, isQemUserNamelExist false and phone "0912345678" gives false, so the
// phone is shown locked.
bool FourPointRecords::isLoginNameEditable(const LeadInfoResponseModel::Data& d) {
    const QString sent = d.isQemUserNamelExist ? d.userNameRegisterTiv : d.phone;
    return !d.userNameRegisterTiv.isEmpty() || sent.isEmpty();
}

// Gender, the US-citizen answer and the purpose are single-field answers, and each address is one
// answer of seven fields. isUseCurAddress is not carried, so a reload always takes it from the
// fresh request.
void FourPointRecords::keepAnswers(FourPointOneRequestModel& fresh,
                                   const FourPointOneRequestModel& edited,
                                   const FourPointOneRequestModel& loaded) {
    using R = FourPointOneRequestModel;
    keepAnswer(fresh, edited, loaded, &R::gender);
    keepAnswer(fresh, edited, loaded, &R::isUSCitizen);
    keepAnswer(fresh, edited, loaded, &R::residentialProvince, &R::residentialProvinceCode,
               &R::residentialDistrict, &R::residentialDistrictCode, &R::residentialWard,
               &R::residentialWardCode, &R::residentialAddress);
    keepAnswer(fresh, edited, loaded, &R::currentProvince, &R::currentProvinceCode,
               &R::currentDistrict, &R::currentDistrictCode, &R::currentWard, &R::currentWardCode,
               &R::currentAddress);
    keepAnswer(fresh, edited, loaded, &R::uses);
}

// Only the delivery address is grouped. Every other field is its own answer, so an edited email
// survives a reload even if nothing else changed.
void FourPointRecords::keepAnswers(FourPointTwoRequestModel& fresh,
                                   const FourPointTwoRequestModel& edited,
                                   const FourPointTwoRequestModel& loaded) {
    using R = FourPointTwoRequestModel;
    keepAnswer(fresh, edited, loaded, &R::answerQuestion);
    keepAnswer(fresh, edited, loaded, &R::cardRegister);
    keepAnswer(fresh, edited, loaded, &R::daoCode);
    keepAnswer(fresh, edited, loaded, &R::emailRegisterTiv);
    keepAnswer(fresh, edited, loaded, &R::isReceiveAtHome);
    keepAnswer(fresh, edited, loaded, &R::isRegisterCard);
    keepAnswer(fresh, edited, loaded, &R::isRegisterCardVirtual);
    keepAnswer(fresh, edited, loaded, &R::receiveAtHomeProvince, &R::receiveAtHomeProvinceCode,
               &R::receiveAtHomeDistrict, &R::receiveAtHomeDistrictCode, &R::receiveAtHomeWards,
               &R::receiveAtHomeWardsCode, &R::receiveAtHomeDetail);
    keepAnswer(fresh, edited, loaded, &R::receiveCardBranchCode);
    keepAnswer(fresh, edited, loaded, &R::secretQuestion);
    keepAnswer(fresh, edited, loaded, &R::userNameRegisterTiv);
}

// An index of -1 leaves the request's value, 0 means yes, and any larger index means no. Example:
// openVelorCard 1 sets isRegisterCard false, clears the card and the virtual card, and returns
// before openVirtualCard is read. openVelorCard 0 with one offer writes that offer's card type.
// With two offers it leaves the card for the customer to choose.
void FourPointRecords::applyCardAnswers(FourPointTwoRequestModel& r, const CardAnswers& answers,
                                        const QList<EKycCard>& offers) {
    const bool wanted = answers.openVelorCard == kYes;
    if (answers.openVelorCard >= 0) {
        r.isRegisterCard = wanted;
    }
    if (answers.openVelorCard > kYes) {
        // Without the debit card there is neither a card to choose nor a virtual card: the page
        // hides both questions.
        r.cardRegister.clear();
        r.isRegisterCardVirtual = false;
        return;
    }
    if (answers.openVirtualCard >= 0) {
        r.isRegisterCardVirtual = answers.openVirtualCard == kYes;
    }
    // An unanswered first question (-1) makes wanted false, so even a single offer writes no card.
    if (wanted && offers.size() == 1) {
        r.cardRegister = offers.first().cardType;
    }
}

void FourPointRecords::dropCardNotOnOffer(FourPointTwoRequestModel& r,
                                          const QList<EKycCard>& offers) {
    // An empty offer list finds no match, so any card code is cleared.
    const bool offered = std::any_of(offers.cbegin(), offers.cend(), [&r](const EKycCard& offer) {
        return offer.cardType == r.cardRegister;
    });
    if (!offered) {
        r.cardRegister.clear();
    }
}

void FourPointRecords::takeOffers(FourPointTwoRequestModel& r, const QList<EKycCard>& offers,
                                  bool cardDeclined) {
    // With no offer there is no card to preselect, and a declined card keeps none.
    if (!offers.isEmpty() && !cardDeclined) {
        r.cardRegister = offers.first().cardType;
    }
    // Runs after the preselection, so a card kept from before that the new offers lack is cleared.
    // A card just taken from the first offer always matches and stays.
    dropCardNotOnOffer(r, offers);
}

FourPointTwoRequestModel FourPointRecords::toSend(const FourPointTwoRequestModel& r,
                                                  bool cardDeclined) {
    // Works on a copy, so the request the page holds keeps the record's question while the sent
    // request carries the shown one.
    FourPointTwoRequestModel sent = r;
    if (!cardDeclined) {
        // With the card declined, the record's question goes out unchanged, even one the page does
        // not offer.
        sent.secretQuestion = shownSecretQuestion(sent.secretQuestion);
    }
    return sent;
}

}  // namespace ekyc
