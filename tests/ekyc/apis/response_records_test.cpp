/*
 * Tests how every response record reads an answer object and which answer bodies are decoded. The
 * key-level tests give checkKeys a Spec table for one level: envelope, payload, list element or
 * nested block. They also pass a function that places the object under test inside an otherwise
 * complete answer, so only that level can fail, and VERIFY_NO_PROBLEMS prints every problem found.
 * The structure rows feed whole answers through the readers table and expect either a read or a
 * JsonTypeError. The remaining tests pin single cases: defaults, null lists, cards whose reading
 * stops at a wrong type, the path a type error names, and the bodies wire::decodeJsonObject
 * accepts.
 */
#include <QTest>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/json_reading.h"
#include "ekyc/apis/models/response/base_response_model.h"
#include "ekyc/apis/models/response/capture_back_response_model.h"
#include "ekyc/apis/models/response/capture_front_response_model.h"
#include "ekyc/apis/models/response/capture_liveness_response_model.h"
#include "ekyc/apis/models/response/card_info_response_model.h"
#include "ekyc/apis/models/response/dao_response_model.h"
#include "ekyc/apis/models/response/finish_response_model.h"
#include "ekyc/apis/models/response/lead_info_response_model.h"
#include "ekyc/apis/models/response/province_response_model.h"
#include "ekyc/apis/models/response/search_special_account_response_model.h"
#include "ekyc/apis/models/response/select_account_response_model.h"
#include "ekyc/apis/models/response/step_one_confirm_otp_response_model.h"
#include "ekyc/apis/models/response/step_one_response_model.h"
#include "ekyc/apis/models/response/step_two_unselect_special_account_response_modal.h"
#include "record_key_check.h"

using namespace ekyc;
using namespace record_check;
using Json = nlohmann::json;

namespace {

// Evaluates its argument once and fails the current test with every problem on its own line. The
// do-while makes the macro one statement, and because QVERIFY2 returns on failure it must be used
// in a function returning void.
#define VERIFY_NO_PROBLEMS(problems)                                                 \
    do {                                                                             \
        const QStringList found = (problems);                                        \
        QVERIFY2(found.isEmpty(), qPrintable("\n" + found.join(QLatin1Char('\n')))); \
    } while (false)

// The five envelope keys of a record that extends BaseResponseModel; `required` ones are R2.
template <class R>
Spec<R> envelope(const QStringList& required = {}) {
    // Each of the five keys becomes a text key read through a BaseResponseModel member pointer,
    // which works for any R derived from it. A key named in required becomes requiredText, and the
    // others default to an empty string. For example, envelope<R>({"path"}) expects a missing or
    // null path to fail and the other four to read as empty.
    Spec<R> spec;
    const std::pair<const char*, QString BaseResponseModel::*> keys[] = {
        {"status", &BaseResponseModel::status},
        {"code", &BaseResponseModel::code},
        {"message", &BaseResponseModel::message},
        {"path", &BaseResponseModel::path},
        {"requestId", &BaseResponseModel::requestId}};
    for (const auto& [key, member] : keys) {
        if (required.contains(QLatin1String(key))) {
            spec.requiredText(key, member);
        } else {
            spec.text(key, member);
        }
    }
    return spec;
}

template <class R>
R parse(const Json& object) {
    // Turns each record's static fromJson into a plain function. It serves as checkKeys's parse
    // argument and, with its result discarded, as an entry of the readers table in structure.
    return R::fromJson(object);
}

// The data object under test, inside an answer that is otherwise complete.
template <class R>
auto dataOf(const Json& data) {
    // All five envelope keys are filled because some records require them: the search answer
    // requires all five and the confirmation answer requires path. With them present, only the
    // data object can make the read fail. The return type is whatever the record's data member is.
    return R::fromJson(Json{{"status", "SUCCESS"},
                            {"code", "C"},
                            {"message", "M"},
                            {"path", "/p"},
                            {"requestId", "r"},
                            {"data", data}})
        .data;
}

// The same five envelope keys, for tests that add or replace data themselves.
const Json kFullEnvelope = {
    {"status", "SUCCESS"}, {"code", "C"}, {"message", "M"}, {"path", "/p"}, {"requestId", "r"}};

}  // namespace

class ResponseRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // --- the envelope level of every record ---

    void envelopes() {
        // With no required keys, each envelope key must read as an empty string when absent or
        // null and refuse non-text values.
        VERIFY_NO_PROBLEMS(
            checkKeys<BaseResponseModel>(envelope<BaseResponseModel>(), parse<BaseResponseModel>));
        // Only path is required for the confirmation answer; the structure row with path absent
        // checks the same from a whole answer.
        VERIFY_NO_PROBLEMS(checkKeys<StepOneConfirmOTPResponseModel>(
            envelope<StepOneConfirmOTPResponseModel>({"path"}),
            parse<StepOneConfirmOTPResponseModel>));
        // The search answer requires all five keys, so each of them missing or null must fail with
        // a path naming it.
        VERIFY_NO_PROBLEMS(checkKeys<SearchSpecialAccountResponseModel>(
            envelope<SearchSpecialAccountResponseModel>(
                {"status", "code", "message", "path", "requestId"}),
            parse<SearchSpecialAccountResponseModel>));
        VERIFY_NO_PROBLEMS(checkKeys<SelectAccountResponseModel>(
            envelope<SelectAccountResponseModel>(), parse<SelectAccountResponseModel>));
        VERIFY_NO_PROBLEMS(checkKeys<StepTwoUnSelectSpecialAccountResponseModal>(
            envelope<StepTwoUnSelectSpecialAccountResponseModal>(),
            parse<StepTwoUnSelectSpecialAccountResponseModal>));
        VERIFY_NO_PROBLEMS(checkKeys<LeadInfoResponseModel>(envelope<LeadInfoResponseModel>(),
                                                            parse<LeadInfoResponseModel>));
        VERIFY_NO_PROBLEMS(checkKeys<CardInfoResponseModel>(envelope<CardInfoResponseModel>(),
                                                            parse<CardInfoResponseModel>));
        VERIFY_NO_PROBLEMS(
            checkKeys<DAOResponseModel>(envelope<DAOResponseModel>(), parse<DAOResponseModel>));
        VERIFY_NO_PROBLEMS(checkKeys<CaptureFrontResponseModel>(
            envelope<CaptureFrontResponseModel>(), parse<CaptureFrontResponseModel>));
        VERIFY_NO_PROBLEMS(checkKeys<CaptureBackResponseModel>(envelope<CaptureBackResponseModel>(),
                                                               parse<CaptureBackResponseModel>));
        VERIFY_NO_PROBLEMS(checkKeys<CaptureLivenessResponseModel>(
            envelope<CaptureLivenessResponseModel>(), parse<CaptureLivenessResponseModel>));
        // "path" reads "" when absent too, so that a final answer without it still succeeds.
        VERIFY_NO_PROBLEMS(checkKeys<FinishResponseModel>(envelope<FinishResponseModel>(),
                                                          parse<FinishResponseModel>));
    }

    void recordsOfTheirOwnHaveNoPathOrRequestId() {
        using S = StepOneResponseModel;
        // The registration answer has only three envelope keys, all required. base supplies an
        // empty data object because an answer without data, or with null data, does not read,
        // which would fail every fixture.
        VERIFY_NO_PROBLEMS(checkKeys<S>(Spec<S>()
                                            .requiredText("status", &S::status)
                                            .requiredText("code", &S::code)
                                            .requiredText("message", &S::message),
                                        parse<S>, Json{{"data", Json::object()}}));
        using P = ProvinceResponseModel;
        // The catalogue answer's three keys are optional and it reads without data, so no base is
        // needed.
        VERIFY_NO_PROBLEMS(checkKeys<P>(Spec<P>()
                                            .text("status", &P::status)
                                            .text("code", &P::code)
                                            .text("message", &P::message),
                                        parse<P>));
    }

    // --- the payload level of every record ---

    void registrationData() {
        using D = StepOneResponseModel::Data;
        // showData defaults to false, so its sample is true and a reader ignoring the key fails
        // the complete fixture.
        const auto spec = Spec<D>()
                              .text("jwt", &D::jwt)
                              .text("sessionToConfirmed", &D::sessionToConfirmed)
                              .text("phoneInput", &D::phoneInput)
                              .text("phoneDB", &D::phoneDB)
                              .text("phoneT24", &D::phoneT24)
                              .text("lastStep", &D::lastStep)
                              .text("type", &D::type)
                              .boolean("showData", &D::showData);
        // The wrapping answer carries the three envelope keys this record requires, so only the
        // data object under test decides the outcome.
        VERIFY_NO_PROBLEMS(checkKeys<D>(spec, [](const Json& data) {
            return StepOneResponseModel::fromJson({{"status", "SUCCESS"},
                                                   {"code", "LEAD-01"},
                                                   {"message", ""},
                                                   {"data", data}})
                .data;
        }));
    }

    void confirmationData() {
        using D = StepOneConfirmOTPResponseModel::Data;
        // id is the first key, so its sample is 40 and the absent and null fixtures must read it
        // as 0.
        const auto spec = Spec<D>()
                              .integer("id", &D::id)
                              .text("jwt", &D::jwt)
                              .text("sessionToConfirmed", &D::sessionToConfirmed)
                              .text("phoneInput", &D::phoneInput)
                              .text("phoneDB", &D::phoneDB)
                              .text("phoneT24", &D::phoneT24)
                              .text("lastStep", &D::lastStep)
                              .text("type", &D::type)
                              .boolean("showData", &D::showData);
        VERIFY_NO_PROBLEMS(checkKeys<D>(spec, dataOf<StepOneConfirmOTPResponseModel>));
    }

    void searchItems() {
        using I = SearchSpecialAccountResponseModel::DataItem;
        // vatAmount is the fractional key at position 4. It is sampled as 1504.5, must refuse
        // "1.5" and true, and must read the integer 7 as 7.0.
        const auto spec = Spec<I>()
                              .text("account", &I::account)
                              .text("onlineFeeAmount", &I::onlineFeeAmount)
                              .text("offlineFeeAmount", &I::offlineFeeAmount)
                              .text("feeCurrency", &I::feeCurrency)
                              .fractional("vatAmount", &I::vatAmount)
                              .text("vipCode", &I::vipCode);
        // The item is the only element of vip7 and the first element is returned, so each fixture
        // tests one list element.
        VERIFY_NO_PROBLEMS(checkKeys<I>(spec, [](const Json& item) {
            return dataOf<SearchSpecialAccountResponseModel>({{"vip7", Json::array({item})}})
                .vip7.at(0);
        }));
    }

    void selectionData() {
        using D = SelectAccountResponseModel::Data;
        const auto spec = Spec<D>()
                              .integer("id", &D::id)
                              .text("accountNumber", &D::accountNumber)
                              .text("status", &D::status)
                              .text("createdDate", &D::createdDate)
                              .text("updatedDate", &D::updatedDate)
                              .text("alCode", &D::alCode);
        VERIFY_NO_PROBLEMS(checkKeys<D>(spec, dataOf<SelectAccountResponseModel>));
    }

    void leadData() {
        using D = LeadInfoResponseModel::Data;
        // Kept and dropped keys are interleaved in wire order. Dropped keys are checked only for
        // reading when absent or null and for refusing other types, so id, a dropped text key,
        // fails the answer even as an integer, as leadAnswers also checks. isReceiveAtHome and
        // isRegisterCardVirtual default to true and secretQuestion to "SQM".
        const auto spec =
            Spec<D>()
                .droppedTexts({"id", "lastStepName", "lastStepCode"})
                .text("type", &D::type)
                .droppedTexts({"isEtb", "status", "kycStatus", "kycStatusCreateDate", "kss1Status",
                               "kss2Status"})
                .text("phone", &D::phone)
                .droppedTexts({"pid", "email", "dob"})
                .text("gender", &D::gender)
                .dropped("fullName", Kind::Text)
                .text("residentialAddress", &D::residentialAddress)
                .text("residentialWard", &D::residentialWard)
                .text("residentialWardCode", &D::residentialWardCode)
                .text("residentialDistrict", &D::residentialDistrict)
                .text("residentialDistrictCode", &D::residentialDistrictCode)
                .text("residentialProvince", &D::residentialProvince)
                .text("residentialProvinceCode", &D::residentialProvinceCode)
                .text("currentAddress", &D::currentAddress)
                .text("currentWard", &D::currentWard)
                .text("currentWardCode", &D::currentWardCode)
                .text("currentDistrict", &D::currentDistrict)
                .text("currentDistrictCode", &D::currentDistrictCode)
                .text("currentProvince", &D::currentProvince)
                .text("currentProvinceCode", &D::currentProvinceCode)
                .droppedTexts({"createdDate", "updatedDate"})
                .text("accountNumber", &D::accountNumber)
                .droppedTexts({"caStatus", "alCode", "receiveAtHomeProvince",
                               "receiveAtHomeProvinceCode", "receiveAtHomeDistrict",
                               "receiveAtHomeDistrictCode", "receiveAtHomeWards",
                               "receiveAtHomeWardsCode", "receiveAtHomeDetail"})
                .text("receiveCardBranchCode", &D::receiveCardBranchCode)
                .boolean("isRegisterCard", &D::isRegisterCard)
                .boolean("isReceiveAtHome", &D::isReceiveAtHome, true)
                .text("cardRegister", &D::cardRegister)
                .text("userNameRegisterTiv", &D::userNameRegisterTiv)
                .text("emailRegisterTiv", &D::emailRegisterTiv)
                .text("daoCode", &D::daoCode)
                .dropped("introducer", Kind::Text)
                .text("secretQuestion", &D::secretQuestion, "SQM")
                .text("answerQuestion", &D::answerQuestion)
                .dropped("isQemEmailExist", Kind::Text)
                .boolean("isQemUserNamelExist", &D::isQemUserNamelExist)
                .dropped("isCanRegisterCardVirtual", Kind::Boolean)
                .text("nameInCard", &D::nameInCard)
                .boolean("isRegisterCardVirtual", &D::isRegisterCardVirtual, true)
                .text("onlineFeeAmount", &D::onlineFeeAmount)
                .text("feeCurrency", &D::feeCurrency)
                .text("uses", &D::uses)
                .text("receiveCardBranchProvince", &D::receiveCardBranchProvince)
                .text("receiveCardBranchProvinceCode", &D::receiveCardBranchProvinceCode)
                .dropped("receiveCardBranchDistrict", Kind::Text)
                .text("receiveCardBranchDistrictCode", &D::receiveCardBranchDistrictCode)
                .dropped("receiveCardBranchName", Kind::Text)
                .text("receiveCardBranchAddress", &D::receiveCardBranchAddress)
                .dropped("companyCif", Kind::Text)
                .boolean("isUseCurAddress", &D::isUseCurAddress)
                .droppedTexts({"pidIssueDate", "pidIssueLoc"});
        // The count pins the table at 70 rows, so a key lost or added while editing this long
        // chain shows up here.
        QCOMPARE(spec.keys.size(), 70);
        VERIFY_NO_PROBLEMS(checkKeys<D>(spec, dataOf<LeadInfoResponseModel>));
    }

    void catalogueLevels() {
        using P = ProvinceInfos;
        // Each catalogue level is checked through the answer it lives in. A province is the only
        // element of provinceInfos, with no envelope since the catalogue answer needs none.
        VERIFY_NO_PROBLEMS(checkKeys<P>(Spec<P>()
                                            .text("provinceName", &P::provinceName)
                                            .text("provinceCode", &P::provinceCode)
                                            .text("provinceType", &P::provinceType),
                                        [](const Json& province) {
                                            return ProvinceResponseModel::fromJson(
                                                       {{"data", {{"provinceInfos", {province}}}}})
                                                .data.provinceInfos.at(0);
                                        }));
        using D = DistrictsInfos;
        // Builds an answer with one province whose districtsInfos holds the given object; the
        // district, ward and district-branch checks all go through it.
        const auto inProvince = [](const Json& district) {
            return ProvinceResponseModel::fromJson(
                {{"data", {{"provinceInfos", {{{"districtsInfos", {district}}}}}}}});
        };
        VERIFY_NO_PROBLEMS(checkKeys<D>(
            Spec<D>()
                .text("districtName", &D::districtName)
                .text("districtCode", &D::districtCode)
                .text("districtType", &D::districtType),
            [&](const Json& district) {
                return inProvince(district).data.provinceInfos.at(0).districtsInfos.at(0);
            }));
        using W = WardsInfos;
        VERIFY_NO_PROBLEMS(checkKeys<W>(Spec<W>()
                                            .text("wardName", &W::wardName)
                                            .text("wardCode", &W::wardCode)
                                            .text("wardType", &W::wardType)
                                            .text("wardId", &W::wardId),
                                        [&](const Json& ward) {
                                            // A ward is checked inside a district that has no
                                            // other keys, inside that province.
                                            return inProvince({{"wardsInfos", {ward}}})
                                                .data.provinceInfos.at(0)
                                                .districtsInfos.at(0)
                                                .wardsInfos.at(0);
                                        }));
        using B = BranchInfos;
        // The same branch table is checked in two places, directly under a province and under a
        // district, so both readings must agree on the keys.
        const auto branch = Spec<B>()
                                .text("branchName", &B::branchName)
                                .text("branchCode", &B::branchCode)
                                .text("branchType", &B::branchType)
                                .text("branchAddress", &B::branchAddress);
        VERIFY_NO_PROBLEMS(checkKeys<B>(branch, [](const Json& branch) {
            return ProvinceResponseModel::fromJson(
                       {{"data", {{"provinceInfos", {{{"branchInfos", {branch}}}}}}}})
                .data.provinceInfos.at(0)
                .branchInfos.at(0);
        }));
        VERIFY_NO_PROBLEMS(checkKeys<B>(branch, [&](const Json& branch) {
            return inProvince({{"branchInfos", {branch}}})
                .data.provinceInfos.at(0)
                .districtsInfos.at(0)
                .branchInfos.at(0);
        }));
    }

    void cardLevels() {
        // A card's own keys stop its reading instead of failing (see cardReadingStopsAtAWrongType).
        using C = EKycCard;
        // false skips only the wrong-type fixtures; the complete, absent and null fixtures still
        // run for the card's keys.
        VERIFY_NO_PROBLEMS(checkKeys<C>(
            Spec<C>()
                .text("cardType", &C::cardType)
                .text("title", &C::title)
                .dropped("subTitle", Kind::Text)
                .text("urlImg", &C::urlImg)
                .droppedTexts({"subTitleNewCard", "descriptionInfoCard", "subTitleInfoCard",
                               "instructionLink"}),
            [](const Json& card) {
                return dataOf<CardInfoResponseModel>({{"cards", {card}}}).lstCard.at(0);
            },
            Json::object(), false));
        using N = DescriptionNew;
        // A block inside descriptionNew does fail the answer on a wrong type, so this check keeps
        // the wrong-type fixtures on.
        VERIFY_NO_PROBLEMS(checkKeys<N>(Spec<N>().text("title", &N::title), [](const Json& block) {
            return dataOf<CardInfoResponseModel>({{"cards", {{{"descriptionNew", {block}}}}}})
                .lstCard.at(0)
                .descriptionNew.at(0);
        }));
    }

    void referrerData() {
        using D = DAOResponseModel::Data;
        // id is dropped but typed as an integer, so the text "12" must fail, as referrerAnswers
        // checks directly.
        VERIFY_NO_PROBLEMS(
            checkKeys<D>(Spec<D>()
                             .dropped("id", Kind::Integer)
                             .text("name", &D::name)
                             .droppedTexts({"area", "deliveryPoint", "deptLevel", "deptParent",
                                            "misId", "HHCompany", "HHBName", "LDCoCode"}),
                         dataOf<DAOResponseModel>));
    }

    void captureData() {
        using F = CaptureFrontResponseModel::Data;
        // code is the one dropped integer among the front side's keys; the other dropped keys are
        // texts.
        VERIFY_NO_PROBLEMS(checkKeys<F>(
            Spec<F>()
                .text("pid", &F::pid)
                .text("name", &F::name)
                .text("dob", &F::dob)
                .text("address", &F::address)
                .dropped("code", Kind::Integer)
                .dropped("croppedImage", Kind::Text)
                .text("doe", &F::doe)
                .dropped("home", Kind::Text)
                .text("message", &F::message)
                .droppedTexts({"nationality", "phone", "requestId", "residentialDistrict",
                               "residentialDistrictCode", "residentialProvince",
                               "residentialProvinceCode", "residentialStreet", "residentialWard",
                               "residentialWardCode", "sessionId", "sex", "type", "typeNew"}),
            dataOf<CaptureFrontResponseModel>));
        using B = CaptureBackResponseModel::Data;
        VERIFY_NO_PROBLEMS(checkKeys<B>(Spec<B>()
                                            .text("issueDate", &B::issueDate)
                                            .text("issueLoc", &B::issueLoc)
                                            .text("type", &B::type),
                                        dataOf<CaptureBackResponseModel>));
        using L = CaptureLivenessResponseModel;
        // The liveness answer is its own level here, and its data keys are all dropped. Nothing is
        // compared, so the check only proves that the keys may be absent or null and must not hold
        // other types. The wrapper copies the full envelope and sets data to the object under
        // test.
        VERIFY_NO_PROBLEMS(
            checkKeys<L>(Spec<L>().droppedTexts({"issueDate", "issueLoc"}), [](const Json& data) {
                Json answer = kFullEnvelope;
                answer["data"] = data;
                return L::fromJson(answer);
            }));
    }

    void finalData() {
        using D = FinishResponseModel::Data;
        const auto spec = Spec<D>()
                              .text("code", &D::code)
                              .text("message", &D::message)
                              .text("status", &D::status)
                              .text("cif", &D::cif)
                              .text("accountNumber", &D::accountNumber)
                              .text("debitCardNumber", &D::debitCardNumber)
                              .text("razUserName", &D::razUserName)
                              .text("razReason", &D::razReason)
                              .text("fee", &D::fee)
                              .text("registerFATCAStatus", &D::registerFATCAStatus)
                              .text("updateCifStatus", &D::updateCifStatus)
                              .text("razStatus", &D::razStatus)
                              .text("van", &D::van)
                              .text("holdStatus", &D::holdStatus)
                              .text("timeOfHolding", &D::timeOfHolding)
                              .text("accountNumberTransactionId", &D::accountNumberTransactionId)
                              .text("sessionId", &D::sessionId)
                              .text("fullName", &D::fullName)
                              .text("cardName", &D::cardName)
                              .text("addressBranch", &D::addressBranch)
                              .text("addressReceiveCard", &D::addressReceiveCard);
        // Pins the table at 21 rows, like the lead table.
        QCOMPARE(spec.keys.size(), 21);
        VERIFY_NO_PROBLEMS(checkKeys<D>(spec, dataOf<FinishResponseModel>));
    }

    // --- nested objects and lists (R4, R5) and whole answers ---

    void structure_data() {
        // Each row names a record, gives a whole answer as text and says whether reading it
        // succeeds without a JsonTypeError.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("reads");

        const auto row = [](const char* name, const char* record, const char* answer, bool reads) {
            QTest::newRow(name) << record << QByteArray(answer) << reads;
        };
        const char* records[] = {"BaseResponseModel",
                                 "StepOneResponseModel",
                                 "StepOneConfirmOTPResponseModel",
                                 "SearchSpecialAccountResponseModel",
                                 "SelectAccountResponseModel",
                                 "StepTwoUnSelectSpecialAccountResponseModal",
                                 "LeadInfoResponseModel",
                                 "ProvinceResponseModel",
                                 "CardInfoResponseModel",
                                 "DAOResponseModel",
                                 "CaptureFrontResponseModel",
                                 "CaptureBackResponseModel",
                                 "CaptureLivenessResponseModel",
                                 "FinishResponseModel"};
        // An answer that is a list instead of an object must fail for every record.
        for (const char* record : records) {
            QTest::addRow("%s: a list, not an object", record)
                << record << QByteArray("[]") << false;
        }
        const char* withData[] = {"StepOneConfirmOTPResponseModel", "SelectAccountResponseModel",
                                  "LeadInfoResponseModel",          "ProvinceResponseModel",
                                  "CardInfoResponseModel",          "DAOResponseModel",
                                  "CaptureFrontResponseModel",      "CaptureBackResponseModel",
                                  "CaptureLivenessResponseModel",   "FinishResponseModel"};
        // These records must read null data but refuse data of another type. The rows carry path
        // because the confirmation answer requires it.
        for (const char* record : withData) {
            QTest::addRow("%s: data null", record)
                << record << QByteArray(R"({"path":"/p","data":null})") << true;
            QTest::addRow("%s: data a text", record)
                << record << QByteArray(R"({"path":"/p","data":"x"})") << false;
            QTest::addRow("%s: data a list", record)
                << record << QByteArray(R"({"path":"/p","data":[]})") << false;
        }
        // The registration answer needs a data object: absent or null fails, while an empty object
        // reads.
        row("registration: data absent", "StepOneResponseModel",
            R"({"status":"S","code":"C","message":"M"})", false);
        row("registration: data null", "StepOneResponseModel",
            R"({"status":"S","code":"C","message":"M","data":null})", false);
        row("registration: data empty", "StepOneResponseModel",
            R"({"status":"S","code":"C","message":"M","data":{}})", true);
        // The search answer reads without data, and its lists are then empty (see searchAnswers).
        row("search: data absent", "SearchSpecialAccountResponseModel",
            R"({"status":"S","code":"C","message":"M","path":"p","requestId":"r"})", true);
        row("search: a list that is a text", "SearchSpecialAccountResponseModel",
            R"({"status":"S","code":"C","message":"M","path":"p","requestId":"r","data":{"vip3":"x"}})",
            false);
        // One bad element fails the whole list, even after a valid one, and a null element fails
        // too rather than being skipped.
        row("search: an element that is not an object", "SearchSpecialAccountResponseModel",
            R"({"status":"S","code":"C","message":"M","path":"p","requestId":"r","data":{"vip12":[{},1]}})",
            false);
        row("search: a null element", "SearchSpecialAccountResponseModel",
            R"({"status":"S","code":"C","message":"M","path":"p","requestId":"r","data":{"vip4":[null]}})",
            false);
        row("catalogue: provinceInfos an object", "ProvinceResponseModel",
            R"({"data":{"provinceInfos":{}}})", false);
        row("catalogue: a district that is a text", "ProvinceResponseModel",
            R"({"data":{"provinceInfos":[{"districtsInfos":["Ba Đình"]}]}})", false);
        // A null list reads as empty, while a list of the wrong type or with wrong-typed elements
        // fails.
        row("catalogue: wards null", "ProvinceResponseModel",
            R"({"data":{"provinceInfos":[{"districtsInfos":[{"wardsInfos":null}]}]}})", true);
        row("catalogue: a ward that is a list", "ProvinceResponseModel",
            R"({"data":{"provinceInfos":[{"districtsInfos":[{"wardsInfos":[[]]}]}]}})", false);
        row("catalogue: province branches a number", "ProvinceResponseModel",
            R"({"data":{"provinceInfos":[{"branchInfos":3}]}})", false);
        row("cards: a card that is a text", "CardInfoResponseModel", R"({"data":{"cards":["x"]}})",
            false);
        // Unlike a card's own keys, a mistyped descriptionNew, block or content line fails the
        // whole answer.
        row("cards: descriptionNew a text fails the answer", "CardInfoResponseModel",
            R"({"data":{"cards":[{"descriptionNew":"x"}]}})", false);
        row("cards: a block that is a number", "CardInfoResponseModel",
            R"({"data":{"cards":[{"descriptionNew":[1]}]}})", false);
        row("cards: content an object", "CardInfoResponseModel",
            R"({"data":{"cards":[{"descriptionNew":[{"content":{}}]}]}})", false);
        row("cards: a content line that is a number", "CardInfoResponseModel",
            R"({"data":{"cards":[{"descriptionNew":[{"content":["a",2]}]}]}})", false);
        // description as a text only ends that card's reading, so the answer still reads.
        row("cards: description a text only stops the card", "CardInfoResponseModel",
            R"({"data":{"cards":[{"description":"x"}]}})", true);
        // path is required for the confirmation answer only; the final answer reads without it.
        row("confirmation: path absent", "StepOneConfirmOTPResponseModel", R"({"data":{}})", false);
        row("final: path absent", "FinishResponseModel", R"({"status":"SUCCESS","data":{}})", true);
    }

    void structure() {
        QFETCH(QString, record);
        QFETCH(QByteArray, answer);
        QFETCH(bool, reads);
        const Json object = Json::parse(answer.toStdString());
        // Maps each record name to its reader with the returned record discarded; the QVERIFY
        // below catches a row naming a record not in this table.
        const QHash<QString, std::function<void(const Json&)>> readers{
            {"BaseResponseModel", parse<BaseResponseModel>},
            {"StepOneResponseModel", parse<StepOneResponseModel>},
            {"StepOneConfirmOTPResponseModel", parse<StepOneConfirmOTPResponseModel>},
            {"SearchSpecialAccountResponseModel", parse<SearchSpecialAccountResponseModel>},
            {"SelectAccountResponseModel", parse<SelectAccountResponseModel>},
            {"StepTwoUnSelectSpecialAccountResponseModal",
             parse<StepTwoUnSelectSpecialAccountResponseModal>},
            {"LeadInfoResponseModel", parse<LeadInfoResponseModel>},
            {"ProvinceResponseModel", parse<ProvinceResponseModel>},
            {"CardInfoResponseModel", parse<CardInfoResponseModel>},
            {"DAOResponseModel", parse<DAOResponseModel>},
            {"CaptureFrontResponseModel", parse<CaptureFrontResponseModel>},
            {"CaptureBackResponseModel", parse<CaptureBackResponseModel>},
            {"CaptureLivenessResponseModel", parse<CaptureLivenessResponseModel>},
            {"FinishResponseModel", parse<FinishResponseModel>}};
        QVERIFY(readers.contains(record));
        // Only JsonTypeError counts as a refused answer; any other exception is not caught here,
        // so it cannot make a row that expects failure pass.
        bool read = false;
        try {
            readers[record](object);
            read = true;
        } catch (const JsonTypeError&) {
        }
        QCOMPARE(read, reads);
    }

    // --- the cases of the records' own tables ---

    void searchAnswers() {
        // With no data key, every list reads as empty.
        Json answer = kFullEnvelope;
        const auto data = SearchSpecialAccountResponseModel::fromJson(answer).data;
        for (const auto* list : {&data.vip3, &data.vip4, &data.vip5, &data.vip6, &data.vip7,
                                 &data.vip8, &data.vip9, &data.vip10, &data.vip11, &data.vip12}) {
            QVERIFY(list->isEmpty());
        }
        // vip5 is null and must read as empty. The second vip7 item gives an integer vatAmount and
        // leaves out the fee keys, and the vip12 item leaves out vatAmount, which then reads as
        // 0.0.
        answer["data"] = Json::parse(R"({"vip5":null,"vip7":[
            {"account":"1234567","onlineFeeAmount":"0","offlineFeeAmount":"500000","vatAmount":1500.5},
            {"account":"7654321","vatAmount":0}],"vip12":[{"account":"123456789012"}]})");
        const auto read = SearchSpecialAccountResponseModel::fromJson(answer).data;
        QVERIFY(read.vip5.isEmpty());
        QCOMPARE(read.vip7.size(), 2);
        QCOMPARE(read.vip7[0].account, "1234567");
        QCOMPARE(read.vip7[0].onlineFeeAmount, "0");
        QCOMPARE(read.vip7[0].offlineFeeAmount, "500000");
        QCOMPARE(read.vip7[0].vatAmount, 1500.5);
        QCOMPARE(read.vip7[1].account, "7654321");
        QCOMPARE(read.vip7[1].vatAmount, 0.0);  // an integer amount is still an amount
        QCOMPARE(read.vip12.at(0).vatAmount, 0.0);
        QCOMPARE(read.vip12.at(0).account, "123456789012");
    }

    void leadAnswers() {
        // An empty data object shows the defaults: secretQuestion "SQM", isReceiveAtHome and
        // isRegisterCardVirtual true, and the other booleans false.
        const auto empty = LeadInfoResponseModel::fromJson({{"data", Json::object()}}).data;
        QCOMPARE(empty.type, "");
        QCOMPARE(empty.secretQuestion, "SQM");
        QCOMPARE(empty.isRegisterCard, false);
        QCOMPARE(empty.isReceiveAtHome, true);
        QCOMPARE(empty.isQemUserNamelExist, false);
        QCOMPARE(empty.isRegisterCardVirtual, true);
        QCOMPARE(empty.isUseCurAddress, false);
        // No data at all, a null secretQuestion or a missing one all give "SQM"; only a text value
        // replaces it.
        QCOMPARE(LeadInfoResponseModel::fromJson(Json::object()).data.secretQuestion, "SQM");
        QCOMPARE(LeadInfoResponseModel::fromJson({{"data", {{"secretQuestion", nullptr}}}})
                     .data.secretQuestion,
                 "SQM");
        QCOMPARE(LeadInfoResponseModel::fromJson({{"data", {{"secretQuestion", "SQS"}}}})
                     .data.secretQuestion,
                 "SQS");
        // A text for a boolean fails, and so do mistyped dropped keys: id and isQemEmailExist must
        // both be texts even though neither is kept.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, LeadInfoResponseModel::fromJson(
                                                    {{"data", {{"isQemUserNamelExist", "true"}}}}));
        QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                                 LeadInfoResponseModel::fromJson({{"data", {{"id", 7}}}}));
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, LeadInfoResponseModel::fromJson(
                                                    {{"data", {{"isQemEmailExist", true}}}}));
    }

    void catalogueAnswers() {
        // A province without provinceType or branchInfos, and a district without a type or lists,
        // read with empty strings and empty lists.
        const auto catalogue = ProvinceResponseModel::fromJson(Json::parse(R"({"status":"SUCCESS",
            "data":{"provinceInfos":[{"provinceName":"Hà Nội","provinceCode":"01",
            "districtsInfos":[{"districtName":"Ba Đình","districtCode":"001"}]}]}})"));
        QCOMPARE(catalogue.status, "SUCCESS");
        QCOMPARE(catalogue.data.provinceInfos.size(), 1);
        const ProvinceInfos& province = catalogue.data.provinceInfos[0];
        QCOMPARE(province.provinceName, "Hà Nội");
        QCOMPARE(province.provinceType, "");
        QVERIFY(province.branchInfos.isEmpty());
        QCOMPARE(province.districtsInfos.size(), 1);
        QCOMPARE(province.districtsInfos[0].districtName, "Ba Đình");
        QCOMPARE(province.districtsInfos[0].districtCode, "001");
        QCOMPARE(province.districtsInfos[0].districtType, "");
        QVERIFY(province.districtsInfos[0].wardsInfos.isEmpty());
        QVERIFY(province.districtsInfos[0].branchInfos.isEmpty());

        // A null provinceInfos reads as an empty list, and code and message, absent here, read as
        // empty strings.
        const auto none = ProvinceResponseModel::fromJson({{"data", {{"provinceInfos", nullptr}}}});
        QVERIFY(none.data.provinceInfos.isEmpty());
        QCOMPARE(none.code, "");
        QCOMPARE(none.message, "");
    }

    void cardAnswers() {
        // Three cards are read. One lacks urlImg and both description lists, and one has a null
        // description and a block without content. The third has a description mixing a text, a
        // number and null.
        const auto cards = CardInfoResponseModel::fromJson(Json::parse(R"({"data":{"cards":[
            {"cardType":"VISA_DEBIT","title":"Thẻ ghi nợ"},
            {"cardType":"NAPAS","description":null,"descriptionNew":[{"title":"Ưu đãi"}]},
            {"cardType":"X","description":["Miễn phí", 2, null]}]}})"));
        QCOMPARE(cards.data.lstCard.size(), 3);
        const EKycCard& first = cards.data.lstCard[0];
        QCOMPARE(first.cardType, "VISA_DEBIT");
        QCOMPARE(first.title, "Thẻ ghi nợ");
        QCOMPARE(first.urlImg, "");
        QVERIFY(first.description.isEmpty());
        QVERIFY(first.descriptionNew.isEmpty());
        const EKycCard& second = cards.data.lstCard[1];
        QVERIFY(second.description.isEmpty());
        QCOMPARE(second.descriptionNew.size(), 1);
        QCOMPARE(second.descriptionNew[0].title, "Ưu đãi");
        QVERIFY(second.descriptionNew[0].content.isEmpty());
        // description keeps the raw JSON values; wire::valueText gives a text as itself and the
        // number and null as their JSON text, "2" and "null".
        QStringList lines;
        for (const Json& value : cards.data.lstCard[2].description) {
            lines << wire::valueText(value);
        }
        QCOMPARE(lines, (QStringList{"Miễn phí", "2", "null"}));

        // A block's content is read into a QStringList in order.
        const auto block = CardInfoResponseModel::fromJson(Json::parse(
            R"({"data":{"cards":[{"descriptionNew":[{"content":["Một","Hai"],"title":"T"}]}]}})"));
        QCOMPARE(block.data.lstCard[0].descriptionNew[0].content, (QStringList{"Một", "Hai"}));
    }

    void cardReadingStopsAtAWrongType_data() {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QStringList>("expected");  // cardType, title, urlImg, descriptionNew count
        // Keys read before the mistyped one keep their values and those after it keep defaults.
        // With title a number, urlImg stays empty although given, while the one descriptionNew
        // block is still read.
        QTest::newRow("title a number")
            << QByteArray(R"({"descriptionNew":[{}],"cardType":"C","title":5,"urlImg":"u.png"})")
            << QStringList{"C", "", "", "1"};
        // subTitle stops the reading between title and urlImg; in the last two rows the mistyped
        // key is reached after urlImg, so urlImg keeps its value.
        QTest::newRow("subTitle a list")
            << QByteArray(R"({"cardType":"C","title":"T","subTitle":[],"urlImg":"u.png"})")
            << QStringList{"C", "T", "", "0"};
        QTest::newRow("description a text")
            << QByteArray(R"({"cardType":"C","title":"T","urlImg":"u.png","description":"x"})")
            << QStringList{"C", "T", "u.png", "0"};
        QTest::newRow("instructionLink a number")
            << QByteArray(R"({"cardType":"C","title":"T","urlImg":"u.png","instructionLink":1})")
            << QStringList{"C", "T", "u.png", "0"};
    }

    void cardReadingStopsAtAWrongType() {
        QFETCH(QByteArray, card);
        QFETCH(QStringList, expected);
        // status is checked too, showing the stop stays inside the card and the answer as a whole
        // reads.
        const auto answer = CardInfoResponseModel::fromJson(
            {{"status", "SUCCESS"}, {"data", {{"cards", {Json::parse(card.toStdString())}}}}});
        QCOMPARE(answer.status, "SUCCESS");
        const EKycCard& read = answer.data.lstCard.at(0);
        QCOMPARE((QStringList{read.cardType, read.title, read.urlImg,
                              QString::number(read.descriptionNew.size())}),
                 expected);
    }

    void referrerAnswers() {
        // An integer id is accepted and ignored, a text id fails, and an answer without data gives
        // an empty name.
        QCOMPARE(
            DAOResponseModel::fromJson({{"data", {{"id", 12}, {"name", "Trần Thị B"}}}}).data.name,
            "Trần Thị B");
        QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                                 DAOResponseModel::fromJson({{"data", {{"id", "12"}}}}));
        QCOMPARE(DAOResponseModel::fromJson(Json::object()).data.name, "");
    }

    void captureAnswers() {
        // code is an integer here and is accepted though not kept; the envelope keys left out read
        // as empty strings, as does the data message.
        const Json front = Json::parse(R"({"status":"SUCCESS","data":{"pid":"001099012345",
            "name":"NGUYỄN VĂN A","dob":"01/01/1990","doe":"01/01/2030","address":"Hà Nội","code":200}})");
        const auto read = CaptureFrontResponseModel::fromJson(front);
        QCOMPARE(read.status, "SUCCESS");
        QCOMPARE(read.message, "");
        QCOMPARE(read.path, "");
        QCOMPARE(read.requestId, "");
        QCOMPARE((QStringList{read.data.pid, read.data.name, read.data.dob, read.data.doe,
                              read.data.address, read.data.message}),
                 (QStringList{"001099012345", "NGUYỄN VĂN A", "01/01/1990", "01/01/2030", "Hà Nội",
                              ""}));
        // The same answer with code as the text "200" must fail.
        Json textCode = front;
        textCode["data"]["code"] = "200";
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, CaptureFrontResponseModel::fromJson(textCode));

        // An answer without data leaves every data field empty, and the missing envelope keys also
        // read as empty strings.
        const auto back =
            CaptureBackResponseModel::fromJson({{"status", "FAIL"}, {"message", "Ảnh mờ"}});
        QCOMPARE((QStringList{back.status, back.message, back.code, back.path, back.requestId,
                              back.data.issueDate, back.data.issueLoc, back.data.type}),
                 (QStringList{"FAIL", "Ảnh mờ", "", "", "", "", "", ""}));

        // issueLoc is dropped from the liveness answer but still type-checked, so a number fails.
        QVERIFY_THROWS_EXCEPTION(JsonTypeError,
                                 CaptureLivenessResponseModel::fromJson(
                                     {{"status", "SUCCESS"}, {"data", {{"issueLoc", 1}}}}));
    }

    void confirmationAnswers() {
        // Null data reads as defaults: id 0, empty texts and showData false. path is given because
        // this answer requires it.
        const auto read = StepOneConfirmOTPResponseModel::fromJson(
            {{"status", "SUCCESS"}, {"path", "/confirm"}, {"data", nullptr}});
        QCOMPARE(read.data.id, 0);
        QCOMPARE(read.data.jwt, "");
        QCOMPARE(read.data.showData, false);
        QCOMPARE(read.requestId, "");
        QCOMPARE(read.path, "/confirm");
    }

    void finalAnswers() {
        // The final answer reads without path, and data keys not given default to empty strings.
        const auto read = FinishResponseModel::fromJson(
            {{"status", "SUCCESS"}, {"data", {{"accountNumber", "0901234567"}, {"fee", "0"}}}});
        QCOMPARE(read.status, "SUCCESS");
        QCOMPARE(read.path, "");
        QCOMPARE(read.data.accountNumber, "0901234567");
        QCOMPARE(read.data.van, "");
        QCOMPARE(read.data.timeOfHolding, "");
    }

    void theErrorNamesTheKey() {
        // The first vip7 element is an empty object and reads, while the second has vatAmount as a
        // text. The error path therefore names the key with its list index, and what() includes
        // the same path.
        try {
            Json answer = kFullEnvelope;
            answer["data"] = {{"vip7", {Json::object(), {{"vatAmount", "1.5"}}}}};
            SearchSpecialAccountResponseModel::fromJson(answer);
            QFAIL("read without error");
        } catch (const JsonTypeError& error) {
            QCOMPARE(error.path(), "data.vip7[1].vatAmount");
            QVERIFY(QString::fromUtf8(error.what()).contains("data.vip7[1].vatAmount"));
        }
    }

    void decodingAnswerBodies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decodes");
        // Only a JSON object decodes. A list, a bare text, an empty body, HTML and bytes that are
        // not UTF-8 are each refused with a DecodingError.
        QTest::newRow("object") << QByteArray(R"({"status":"SUCCESS","message":"Thành công"})")
                                << true;
        QTest::newRow("list") << QByteArray("[]") << false;
        QTest::newRow("text") << QByteArray("\"SUCCESS\"") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("HTML") << QByteArray("<html></html>") << false;
        QTest::newRow("malformed UTF-8") << QByteArray("{\"a\":\"\xE1\xBA\"}") << false;
        QTest::newRow("latin-1 letter") << QByteArray("{\"a\":\"\xE0\"}") << false;
        // The answer object is the first of the 64 levels allowed.
        QTest::newRow("64 levels")
            << "{\"a\":" + QByteArray(63, '[') + QByteArray(63, ']') + "}" << true;
        // The object plus 63 arrays makes 64 levels and decodes; one more array makes 65 and
        // fails.
        QTest::newRow("65 levels")
            << "{\"a\":" + QByteArray(64, '[') + QByteArray(64, ']') + "}" << false;
        // replace turns each of the 64 braces into an opening brace followed by the key "a", and
        // the trailing {} adds the 65th object, so the limit applies to objects as well as arrays.
        QTest::newRow("65 levels of objects")
            << QByteArray(64, '{').replace("{", "{\"a\":") + "{}" + QByteArray(64, '}') << false;
        // 100 brackets and 100 braces sit inside one string value, separated by an escaped quote
        // that must not end the string. Only the outer object counts as a level, so this decodes.
        QTest::newRow("brackets inside texts do not count")
            << "{\"a\":\"" + QByteArray(100, '[') + "\\\"" + QByteArray(100, '{') + "\"}" << true;
    }

    // The reader's own error text quotes what it read last: a token cut off in the middle.
    void aDecodingErrorQuotesNothingOfTheAnswer_data() {
        QTest::addColumn<QByteArray>("body");
        // Each body holds the same token and is malformed at a different point: cut inside the
        // string, cut after it, or with the token unquoted.
        QTest::newRow("cut off in the token") << QByteArray(
            "{\"status\":\"SUCCESS\",\"data\":{\"jwt\":\"eyJhbGciOiJIUzI1NiJ9.c2VjcmV0");
        QTest::newRow("cut off after the token") << QByteArray(
            "{\"status\":\"SUCCESS\",\"data\":{\"jwt\":\"eyJhbGciOiJIUzI1NiJ9.c2VjcmV0\",");
        QTest::newRow("token as a bare word") << QByteArray(
            "{\"status\":\"SUCCESS\",\"data\":{\"jwt\":eyJhbGciOiJIUzI1NiJ9.c2VjcmV0}}");
    }

    // The message must start with the fixed prefix and contain neither of the token's two pieces,
    // so nothing of the body is quoted back.
    void aDecodingErrorQuotesNothingOfTheAnswer() {
        QFETCH(QByteArray, body);
        try {
            wire::decodeJsonObject(body);
            QFAIL("decoded");
        } catch (const DecodingError& error) {
            const QString text = QString::fromUtf8(error.what());
            QVERIFY2(!text.contains("c2VjcmV0") && !text.contains("eyJ"), qPrintable(text));
            QVERIFY2(text.startsWith("DecodingError: the answer is not UTF-8 JSON"),
                     qPrintable(text));
        }
    }

    // Only DecodingError counts as refused; whether decoding returned is compared with the row's
    // expectation.
    void decodingAnswerBodies() {
        QFETCH(QByteArray, body);
        QFETCH(bool, decodes);
        bool decoded = false;
        try {
            wire::decodeJsonObject(body);
            decoded = true;
        } catch (const DecodingError&) {
        }
        QCOMPARE(decoded, decodes);
    }
};

// QTEST_MAIN supplies main, and the moc include is required because the Q_OBJECT test class is
// declared in this source file.
QTEST_MAIN(ResponseRecordsTest)
#include "response_records_test.moc"
