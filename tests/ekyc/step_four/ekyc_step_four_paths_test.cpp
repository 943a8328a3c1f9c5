/*
 * Walks pages 4.1 and 4.2 of step four through data-driven customer paths against a scripted fake
 * service, then checks the requests the service received. customerPaths scripts the record reload,
 * the referrer lookups, the card offers and both submissions. It then feeds each step to run,
 * which dispatches to open, next, refused, retry, serve, type, see or a chooser pick. The helpers
 * share the harness, a spy on the notifier's load-ended signal and the counters loadsBefore_,
 * endedBefore_ and cardCalls_, which a step snapshots before acting and compares after, so steps
 * only make sense in the order a row gives them. At the end each row's expected fields are matched
 * against the last bodies sent, and shownAgainstSent reads every widget back and lists any value
 * that disagrees with those bodies.
 */
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_button_action.h"
#include "ekyc/components/ekyc_drop_down_button.h"
#include "ekyc/components/ekyc_edit_text.h"
#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_text_field.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checkbox_row.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_button.h"
#include "ekyc/step_four/components/checked_buttons/ekyc_checked_buttons.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_address.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_box.h"
#include "ekyc/step_four/components/choose_address/ekyc_choose_branch.h"
#include "ekyc/step_four/components/choose_address/ekyc_searchable_list.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/open_virtual_card/ekyc_open_virtual_card.h"
#include "ekyc/step_four/ekyc_step_four_notifier.h"
#include "ekyc/step_four/ekyc_step_four_options.h"
#include "ekyc/step_four/ekyc_step_four_point_one.h"
#include "ekyc/step_four/ekyc_step_four_point_two.h"
#include "ekyc/utils/ekyc_config.h"
#include "platform/ui/navigator.h"
#include "step_four_fixture.h"
#include "support/module_harness.h"

using namespace ekyc;
using namespace service_paths;
using namespace step_four;
using Json = nlohmann::json;

namespace {

// Delay the offer answer is scripted with. cleanup and offersLanded wait a little longer than
// this, so an offer answer still in flight arrives before the next check or before the harness is
// destroyed.
constexpr int kCardsDelayMs = 300;
// Delay for the slow referrers and for "serve:slow-record". At 1500 ms it outlasts the 800 ms
// waits in the rows, so a slow lookup is still out when "Tiếp tục" is pressed.
constexpr int kSlowMs = 1500;
// The time-out cleanup restores after every row. "serve:referrer-late" lowers it to 1000 ms, and
// without the reset every later row would run with the short time-out.
constexpr int kRequestTimeoutMs = 30000;

// Offer titles by position: offers(count) takes the i-th title for the i-th card, and
// "offer:<title>" taps the block at that title's index in this list.
const QStringList kOffers{"VISA Velor", "VISA Platinum"};
// The hint a chooser box shows with nothing picked. compareLevel expects it whenever a request
// carries an empty code for that level.
const QString kChoose = EKycChooseAddress::kChoose;
// Toasts are compared as toastTexts reports them, with the colour tag before the text. This one is
// expected after a record load that did not land, or after a catalogue with no province.
const QString kRetryToast = QStringLiteral("red: Có lỗi xảy ra, vui lòng thử lại sau");

// The referrers the service knows; "ZZ99" and "YY88" are ones it does not. "AB12" and "YY88"
// answer slowly.
const QHash<QString, QString> kReferrers{{"D001", kRecordReferrer},
                                         {"AB12", "Trần Thị B"},
                                         {"CD34", "Phạm Văn D"},
                                         {"ZZ99", ""},
                                         {"YY88", ""}};
// These referrers are scripted with kSlowMs delay; every other referrer answers at once.
const QStringList kSlowReferrers{"AB12", "YY88"};
// Message carried by the scripted "FAIL" catalogue envelope. The rows expect it back as a toast
// with the "red: " tag.
const QString kCatalogueMessage = QStringLiteral("Danh mục đang được cập nhật");
// Toast expected when a catalogue answers HTTP 500.
const QString kHttpErrorToast = QStringLiteral("dark: Đã có lỗi xảy ra vui lòng thử lại sau");

// Builds the card-info payload with count cards. The first card is VELOR and any later one is
// PLATINUM, each titled from kOffers by position. A count of 0 gives an empty "cards" list.
Json offers(int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string type = i == 0 ? "VELOR" : "PLATINUM";
        list.push_back({{"cardType", type},
                        {"title", kOffers[i].toStdString()},
                        {"urlImg", type + ".png"},
                        {"description", {"Miễn phí phát hành"}},
                        {"descriptionNew", {{{"title", "Ưu đãi"}, {"content", {"Hoàn tiền"}}}}}});
    }
    // The list is wrapped under "cards", the key the card-info answer carries its offers in.
    return {{"cards", list}};
}

// Parses the body of the latest request to target. With no request it gives an empty object, so
// fieldsOf then reports every expected key as null and the row fails.
Json lastBody(const FakeOnboardingService& service, const QString& target) {
    const auto sent = service.requestsTo(target);
    return sent.isEmpty() ? Json::object() : Json::parse(sent.last().body.toStdString());
}

// The fields of `expected` as the service received them.
Json fieldsOf(const Json& body, const Json& expected) {
    Json fields = Json::object();
    for (const auto& [key, value] : expected.items()) {
        fields[key] = body.contains(key) ? body.at(key) : Json();
    }
    return fields;
}

// A value that is absent or not a string reads as "<missing key>". It then never equals a shown
// text by accident; booleans such as isUSCitizen are therefore read with value() instead.
QString text(const Json& body, const std::string& key) {
    return body.contains(key) && body.at(key).is_string()
               ? QString::fromStdString(body.at(key).get<std::string>())
               : QStringLiteral("<missing %1>").arg(QString::fromStdString(key));
}

// The catalogue's name for a code of any level, "" for none.
QString catalogueName(const QString& code) {
    // An empty code names nothing and skips the catalogue search.
    if (code.isEmpty()) {
        return QString();
    }
    const std::string wanted = code.toStdString();
    // Every call rereads the catalogue. The search walks each province, then each of its districts
    // with that district's wards and branches, and the first entry whose code matches wins.
    const Json all = catalogue();
    for (const Json& province : all["provinceInfos"]) {
        if (province["provinceCode"] == wanted) {
            return QString::fromStdString(province["provinceName"]);
        }
        for (const Json& district : province["districtsInfos"]) {
            if (district["districtCode"] == wanted) {
                return QString::fromStdString(district["districtName"]);
            }
            for (const Json& ward : district["wardsInfos"]) {
                if (ward["wardCode"] == wanted) {
                    return QString::fromStdString(ward["wardName"]);
                }
            }
            for (const Json& branch : district["branchInfos"]) {
                if (branch["branchCode"] == wanted) {
                    return QString::fromStdString(branch["branchName"]);
                }
            }
        }
    }
    // A code the catalogue does not hold gets a placeholder that no box shows. A request keeping
    // such a code therefore always shows up as a difference.
    return QStringLiteral("<not in the catalogue>");
}

// Records what differs between what the page shows and what the service received.
class Differences {
public:
    // Each mismatch is kept as one readable line; an empty found() list means everything shown
    // agreed with what was sent.
    void compare(const QString& what, const QString& shown, const QString& sent) {
        if (shown != sent) {
            found_ << QStringLiteral("%1: shown \"%2\", sent \"%3\"").arg(what, shown, sent);
        }
    }

    // A box shows the level's name, or the hint when the request holds no code; the code and
    // the name sent are one catalogue entry.
    void compareLevel(const QString& what, const QString& shown, const Json& body,
                      const std::string& code, const std::string& name) {
        // A missing code key reads as "<missing …>", not as empty, so it leads to the
        // not-in-catalogue placeholder rather than to the hint. Only an empty code makes the box
        // expected to show kChoose. Example: receiveAtHomeWardsCode "W-HN-2" means the ward box
        // must show that code's catalogue name, and receiveAtHomeWards must carry the same name.
        const QString sentCode = text(body, code);
        compare(what, shown, sentCode.isEmpty() ? kChoose : catalogueName(sentCode));
        // Callers pass an empty name key where the request sends only a code, as for the branch.
        if (!name.empty()) {
            compare(what + " name", text(body, name), catalogueName(sentCode));
        }
    }

    const QStringList& found() const { return found_; }

private:
    QStringList found_;
};

}  // namespace

// A customer's walk through pages 4.1 and 4.2, step by step, and what the service receives. After
// every walk one checker holds each field the pages show against the bodies the service received.
// Steps: "open:4.1" / "open:4.2" opens a page as the resume routing does; "next" presses
// "Tiếp tục" and expects the next page (on 4.1 also that page 4.2 has loaded; "next-early" does not
// wait for it, "landed" then does); "refused" presses it and expects the page's toast, nothing
// sent and the first box at fault in view; "retry" presses it on a page that could not load and
// expects the load to come; "back" leaves 4.2 for 4.1; "<row>:<option>" taps an option of the
// gender, us, card, virtual or delivery row; "same" taps the current-address box;
// "<chooser>.<level>:<name>" picks in the permanent, current, home or branch chooser;
// "type.<field>:<text>" replaces the text of the login, email, answer, referrer field or of a
// chooser's detail field; "see.<what>:<value>" checks what the page shows; "offer:<title>" taps a
// card offer; "wait:<ms>" lets time pass; "serve:<change>" changes the service; "see.codes:
// unchanged" checks that the requests hold the address and branch codes they held when a catalogue
// last changed.
class EKycStepFourPathsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gets a fresh harness. referrers_ is restored because serveReferrer blanks names.
    // The spy must be made after module_, since holder() reads the notifier from the new harness.
    void init() {
        module_ = std::make_unique<ModuleHarness>();
        loadsBefore_ = 0;
        cardCalls_ = 0;
        referrers_ = kReferrers;
        // Counts every leadInfoLoadEnded of this harness's notifier. open and retry compare its
        // count with endedBefore_ to know that a load has finished, whether it landed or not.
        loadsEnded_ =
            std::make_unique<QSignalSpy>(holder(), &EKycStepFourNotifier::leadInfoLoadEnded);
        endedBefore_ = 0;
        // Empty until a catalogue change takes a snapshot, matching what codesNow returns before
        // the first load.
        codesBefore_.clear();
    }

    void cleanup() {
        // Lets an offer answer delayed by kCardsDelayMs still arrive while the harness exists.
        QTest::qWait(kCardsDelayMs + 50);
        // The spy watches an object owned by the harness, so it goes first.
        loadsEnded_.reset();
        module_.reset();
        EKycConfig::setRequestTimeoutMs(kRequestTimeoutMs);
    }

    // record is a JSON patch merged into the lead record. offerCount is the number of offers,
    // where -1 makes the card-info call answer 500. steps is the walk. The last two columns hold
    // the fields, and only those, that the last 4.1 and 4.2 bodies must carry.
    void customerPaths_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("offerCount");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QByteArray>("fourPointOne");
        QTest::addColumn<QByteArray>("fourPointTwo");

        // Default record and one offer. The delivery address starts from the record, and the walk
        // then moves its ward before sending.
        QTest::newRow("home delivery, from the current address")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "see.delivery:Tại địa chỉ hiện tại",
                           "see.home.ward:Phường Phạm Đình Hổ",
                           "home.ward:Phường Đồng Nhân",
                           "next"}
            << QByteArray(R"({"gender":"0","isUSCitizen":false,"isUseCurAddress":true})")
            << QByteArray(
                   R"({"isReceiveAtHome":true,"isRegisterCard":true,)"
                   R"("cardRegister":"VELOR","isRegisterCardVirtual":false,)"
                   R"("receiveAtHomeProvinceCode":"P-HN","receiveAtHomeDistrictCode":"D-HN-1",)"
                   R"("receiveAtHomeWardsCode":"W-HN-2","receiveAtHomeWards":"Phường Đồng Nhân",)"
                   R"("receiveAtHomeDetail":"12 Phố Huế","receiveCardBranchCode":"B-1"})");
        // With isUseCurAddress false in the record, the delivery address shown and sent comes from
        // the other address of the record.
        QTest::newRow("home delivery, current address elsewhere")
            << QByteArray(R"({"isUseCurAddress":false})") << 1
            << QStringList{"open:4.1",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "see.home.ward:Phường Bến Nghé",
                           "next"}
            << QByteArray("{}")
            << QByteArray(
                   R"({"receiveAtHomeProvinceCode":"P-HCM",)"
                   R"("receiveAtHomeWardsCode":"W-HCM-1","receiveAtHomeDetail":"5 Lê Lợi"})");
        // Changing the branch province empties the branch box, so the first press is refused until
        // district and branch are picked again.
        QTest::newRow("branch pick-up")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "next",
                           "card:Có",
                           "virtual:Có",
                           "delivery:Tại chi nhánh",
                           "see.branch.branch:Chi nhánh Hai Bà Trưng",
                           "branch.province:Hồ Chí Minh",
                           "see.branch.branch:Chọn ...",
                           "refused",
                           "branch.district:Quận 1",
                           "branch.branch:Chi nhánh Sài Gòn",
                           "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isReceiveAtHome":false,"isRegisterCard":true,)"
                          R"("isRegisterCardVirtual":true,"receiveCardBranchCode":"B-2"})");
        // Declining the card must also clear the virtual card from the record and send an empty
        // cardRegister.
        QTest::newRow("card declined")
            << QByteArray(R"({"isRegisterCardVirtual":true})") << 1
            << QStringList{"open:4.1", "next", "card:Không", "next"} << QByteArray("{}")
            << QByteArray(R"({"isRegisterCard":false,"cardRegister":"",)"
                          R"("isRegisterCardVirtual":false,"receiveCardBranchCode":"B-1"})");
        // With two offers, the chosen block decides cardRegister.
        QTest::newRow("two offers, one chosen")
            << QByteArray("{}") << 2 << QStringList{"open:4.1",      "next",
                                                    "card:Có",       "offer:VISA Platinum",
                                                    "virtual:Không", "delivery:Tại chi nhánh",
                                                    "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isRegisterCard":true,"cardRegister":"PLATINUM"})");
        // A card chosen and then declined must not be sent.
        QTest::newRow("two offers, declined")
            << QByteArray("{}") << 2
            << QStringList{"open:4.1",   "next", "card:Có", "offer:VISA Platinum",
                           "card:Không", "next"}
            << QByteArray("{}") << QByteArray(R"({"isRegisterCard":false,"cardRegister":""})");
        // The branch of the resumed record is shown before and after the card answers, and sent
        // unchanged.
        QTest::newRow("resumed record with a branch")
            << QByteArray(
                   R"({"isReceiveAtHome":false,"receiveCardBranchProvinceCode":"P-HCM",)"
                   R"("receiveCardBranchDistrictCode":"D-HCM-1","receiveCardBranchCode":"B-2"})")
            << 1
            << QStringList{"open:4.1",
                           "next",
                           "see.branch.branch:Chi nhánh Sài Gòn",
                           "card:Có",
                           "virtual:Không",
                           "see.delivery:Tại chi nhánh",
                           "see.branch.branch:Chi nhánh Sài Gòn",
                           "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isReceiveAtHome":false,"receiveCardBranchCode":"B-2"})");
        // A new province resets the lower levels to the hint on both pages, so each page refuses
        // once before the new district and ward are picked.
        QTest::newRow("province changed after a ward")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "permanent.district:Quận Đống Đa",
                           "permanent.province:Hồ Chí Minh",
                           "see.permanent.district:Chọn ...",
                           "see.permanent.ward:Chọn ...",
                           "refused",
                           "permanent.district:Quận 1",
                           "permanent.ward:Phường Bến Nghé",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "home.ward:Phường Đồng Nhân",
                           "home.province:Hồ Chí Minh",
                           "see.home.district:Chọn ...",
                           "refused",
                           "home.district:Quận 1",
                           "home.ward:Phường Bến Nghé",
                           "next"}
            << QByteArray(
                   R"({"residentialProvince":"Hồ Chí Minh",)"
                   R"("residentialProvinceCode":"P-HCM","residentialDistrict":"Quận 1",)"
                   R"("residentialDistrictCode":"D-HCM-1","residentialWard":"Phường Bến Nghé",)"
                   R"("residentialWardCode":"W-HCM-1"})")
            << QByteArray(
                   R"({"receiveAtHomeProvince":"Hồ Chí Minh",)"
                   R"("receiveAtHomeProvinceCode":"P-HCM","receiveAtHomeDistrict":"Quận 1",)"
                   R"("receiveAtHomeDistrictCode":"D-HCM-1",)"
                   R"("receiveAtHomeWards":"Phường Bến Nghé","receiveAtHomeWardsCode":"W-HCM-1"})");
        // Blank gender and uses in the record. The answers given on 4.1 must survive a trip to 4.2
        // and back, and be sent as given.
        QTest::newRow("answers kept through 4.2 and back")
            << QByteArray(R"({"gender":"","uses":""})") << 1
            << QStringList{"open:4.1",
                           "gender:Nam",
                           "us:Có",
                           "same",
                           "current.province:Hà Nội",
                           "current.district:Quận Đống Đa",
                           "current.ward:Phường Ô Chợ Dừa",
                           "next",
                           "card:Không",
                           "back",
                           "see.gender:Nam",
                           "see.us:Có",
                           "see.current.ward:Phường Ô Chợ Dừa",
                           "next",
                           "see.card:Không",
                           "next"}
            << QByteArray(R"({"gender":"0","isUSCitizen":true,"isUseCurAddress":false,)"
                          R"("currentProvinceCode":"P-HN","currentDistrictCode":"D-HN-2",)"
                          R"("currentWardCode":"W-HN-3","uses":"OTHER"})")
            << QByteArray(R"({"isRegisterCard":false,"cardRegister":""})");
        // With "serve:keeps" the reload returns what 4.1 sent. A delivery ward picked before going
        // back must stay, even though the permanent address moved.
        QTest::newRow("delivery picked, back, permanent moved, kept by the service")
            << QByteArray("{}") << 1
            << QStringList{"serve:keeps",
                           "open:4.1",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "home.ward:Phường Đồng Nhân",
                           "back",
                           "permanent.province:Hồ Chí Minh",
                           "permanent.district:Quận 1",
                           "permanent.ward:Phường Bến Nghé",
                           "next",
                           "see.home.province:Hà Nội",
                           "see.home.ward:Phường Đồng Nhân",
                           "next"}
            << QByteArray(R"({"residentialProvinceCode":"P-HCM","residentialWardCode":"W-HCM-1"})")
            << QByteArray(
                   R"({"receiveAtHomeProvince":"Hà Nội","receiveAtHomeProvinceCode":"P-HN",)"
                   R"("receiveAtHomeDistrictCode":"D-HN-1","receiveAtHomeWardsCode":"W-HN-2"})");
        // Same as the previous row, but nothing was picked on 4.2, so the delivery address follows
        // the moved permanent address.
        QTest::newRow("delivery untouched, back, permanent moved, kept by the service")
            << QByteArray("{}") << 1
            << QStringList{"serve:keeps",
                           "open:4.1",
                           "next",
                           "back",
                           "permanent.province:Hồ Chí Minh",
                           "permanent.district:Quận 1",
                           "permanent.ward:Phường Bến Nghé",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "see.home.province:Hồ Chí Minh",
                           "see.home.ward:Phường Bến Nghé",
                           "next"}
            << QByteArray(R"({"residentialProvinceCode":"P-HCM"})")
            << QByteArray(
                   R"({"receiveAtHomeProvince":"Hồ Chí Minh","receiveAtHomeProvinceCode":"P-HCM",)"
                   R"("receiveAtHomeDistrictCode":"D-HCM-1","receiveAtHomeWardsCode":"W-HCM-1"})");
        // The record reload is slowed, so the card is answered while 4.2 still shows the old
        // province. After "landed" the reloaded address must replace it.
        QTest::newRow("Có before the reload lands")
            << QByteArray("{}") << 1
            << QStringList{"serve:keeps",
                           "open:4.1",
                           "permanent.province:Hồ Chí Minh",
                           "permanent.district:Quận 1",
                           "permanent.ward:Phường Bến Nghé",
                           "serve:slow-record",
                           "next-early",
                           "card:Có",
                           "virtual:Không",
                           "see.home.province:Hà Nội",
                           "landed",
                           "see.home.province:Hồ Chí Minh",
                           "see.home.ward:Phường Bến Nghé",
                           "next"}
            << QByteArray(R"({"residentialProvinceCode":"P-HCM"})")
            << QByteArray(
                   R"({"receiveAtHomeProvinceCode":"P-HCM","receiveAtHomeWardsCode":"W-HCM-1"})");
        // Record codes the catalogue lacks. The ward box falls back to the hint while its district
        // still shows, and an unknown branch empties the branch box; both pages refuse until the
        // boxes are picked again.
        QTest::newRow("record codes the catalogue does not hold")
            << QByteArray(R"({"residentialWardCode":"W-GONE","residentialWard":"Phường Cũ",)"
                          R"("receiveCardBranchCode":"B-GONE","isReceiveAtHome":false})")
            << 1
            << QStringList{"open:4.1",
                           "see.permanent.district:Quận Hai Bà Trưng",
                           "see.permanent.ward:Chọn ...",
                           "refused",
                           "permanent.ward:Phường Phạm Đình Hổ",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "see.delivery:Tại chi nhánh",
                           "see.branch.branch:Chọn ...",
                           "refused",
                           "branch.province:Hà Nội",
                           "branch.district:Quận Hai Bà Trưng",
                           "branch.branch:Chi nhánh Hai Bà Trưng",
                           "next"}
            << QByteArray(
                   R"({"residentialWard":"Phường Phạm Đình Hổ","residentialWardCode":"W-HN-1"})")
            << QByteArray(R"({"isReceiveAtHome":false,"receiveCardBranchCode":"B-1"})");
        // 4.2 is opened directly and the record answers after the offers. The recorded card is not
        // among them, so nothing is preselected and the press is refused until an offer is tapped.
        QTest::newRow("resumed at 4-2, recorded card no longer offered, record after the offers")
            << QByteArray(R"({"cardRegister":"GONE","isReceiveAtHome":false})") << 2
            << QStringList{"serve:slow-record", "open:4.2", "see.offer:none",      "card:Có",
                           "virtual:Không",     "refused",  "offer:VISA Platinum", "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isRegisterCard":true,"cardRegister":"PLATINUM"})");
        // offerCount -1 makes card info answer 500, so no offer loads. "serve:offers" then holds a
        // one-offer answer, the refusal shows the card error, and releasing the answer lets the
        // offer load before the press.
        QTest::newRow("no offer loaded, asked again")
            << QByteArray("{}") << -1
            << QStringList{"open:4.1",
                           "next",
                           "card:Có",
                           "virtual:Không",
                           "serve:offers",
                           "refused",
                           "see.cardError:Vui lòng chọn một loại thẻ",
                           "serve:release-offers",
                           "see.offers:1",
                           "next"}
            << QByteArray("{}") << QByteArray(R"({"isRegisterCard":true,"cardRegister":"VELOR"})");
        // An empty recorded question with the virtual card wanted shows the first question and
        // sends SQM.
        QTest::newRow("security question outside the two")
            << QByteArray(R"({"secretQuestion":""})") << 1
            << QStringList{"open:4.1",
                           "next",
                           "card:Có",
                           "virtual:Có",
                           "see.question:Họ và tên mẹ chủ thẻ",
                           "next"}
            << QByteArray("{}") << QByteArray(R"({"secretQuestion":"SQM"})");
        // A recorded question outside SQM and SQS is sent as SQM once the virtual card is wanted.
        QTest::newRow("odd security question, resumed at 4-1")
            << QByteArray(R"({"secretQuestion":"SQX"})") << 1
            << QStringList{"open:4.2", "card:Có", "virtual:Có", "next"} << QByteArray("{}")
            << QByteArray(R"({"secretQuestion":"SQM","isRegisterCardVirtual":true})");
        // The login field stays enabled after typing and going back. An unacceptable login is
        // refused until another one is typed.
        QTest::newRow("login name typed on 4.2 stays editable")
            << QByteArray(R"({"userNameRegisterTiv":""})") << 1
            << QStringList{"open:4.1",
                           "next",
                           "see.login:enabled",
                           "type.login:abc",
                           "back",
                           "next",
                           "see.login:enabled",
                           "card:Không",
                           "refused",
                           "type.login:khachhang01",
                           "next"}
            << QByteArray("{}") << QByteArray(R"({"userNameRegisterTiv":"khachhang01"})");
        // An empty or blank street line is refused on each chooser in turn, and the typed line is
        // sent.
        QTest::newRow("empty street lines")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",      "type.permanent.detail:",
                           "refused",       "type.permanent.detail:9 Hang Bai",
                           "same",          "type.current.detail: ",
                           "refused",       "type.current.detail:3 Ly Thuong Kiet",
                           "next",          "card:Có",
                           "virtual:Không", "type.home.detail:",
                           "refused",       "type.home.detail:7 Trang Tien",
                           "next"}
            << QByteArray(R"({"residentialAddress":"9 Hang Bai","isUseCurAddress":false,)"
                          R"("currentAddress":"3 Ly Thuong Kiet"})")
            << QByteArray(R"({"receiveAtHomeDetail":"7 Trang Tien"})");
        // The record's referrer is shown with its name. Clearing the field clears the name and
        // sends an empty daoCode.
        QTest::newRow("referrer of the record, then removed")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",          "next",
                           "see.referrer:D001", "see.referrerName:" + kRecordReferrer,
                           "type.referrer:",    "see.referrerName:",
                           "card:Không",        "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":""})");
        // The press comes right after typing, before the lookup pause has passed, and the typed
        // code must still be sent.
        QTest::newRow("referrer typed, Tiếp tục within the pause")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1", "next", "card:Không", "type.referrer:CD34", "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD34"})");
        // AB12 answers after kSlowMs, which is later than CD34, typed 800 ms after it. The name
        // shown must be CD34's, so the late answer for the older code does not overwrite it.
        QTest::newRow("overlapping referrer lookups")
            << QByteArray("{}") << 1 << QStringList{"open:4.1",   "next",
                                                    "card:Không", "type.referrer:AB12",
                                                    "wait:800",   "type.referrer:CD34",
                                                    "wait:2000",  "see.referrerName:Phạm Văn D",
                                                    "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD34"})");
        // Shortening a known code clears its name, and the shortened code is sent.
        QTest::newRow("referrer code shortened")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "next",
                           "card:Không",
                           "type.referrer:CD34",
                           "wait:900",
                           "see.referrerName:Phạm Văn D",
                           "type.referrer:CD3",
                           "see.referrerName:",
                           "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD3"})");
        // ZZ99 maps to an empty name, which the rows treat as unknown. The error is shown and the
        // press refused until a known code is typed.
        QTest::newRow("unknown referrer refused")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",   "next",
                           "card:Không", "type.referrer:ZZ99",
                           "wait:900",   "see.referrerError:Mã DAO Không chính xác",
                           "refused",    "type.referrer:CD34",
                           "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD34"})");
        // "serve:record-fails" answers the record with HTML, so 4.1 shows the retry toast.
        // "serve:record" then restores the record for "retry".
        QTest::newRow("first load of 4.1 failed, loaded again")
            << QByteArray("{}") << 1
            << QStringList{"serve:record-fails", "open:4.1", "see.toast:" + kRetryToast,
                           "serve:record",       "retry",    "next",
                           "card:Không",         "next"}
            << QByteArray(R"({"residentialWardCode":"W-HN-1"})")
            << QByteArray(R"({"isRegisterCard":false})");
        // The same failed first load, this time on 4.2.
        QTest::newRow("first load of 4.2 failed, loaded again")
            << QByteArray("{}") << 1 << QStringList{"serve:record-fails",
                                                    "open:4.2",
                                                    "see.toast:" + kRetryToast,
                                                    "serve:record",
                                                    "retry",
                                                    "card:Không",
                                                    "next"}
            << QByteArray("{}") << QByteArray(R"({"isRegisterCard":false,"daoCode":"D001"})");
        // A "FAIL" catalogue answer toasts its own message and must leave the codes in both
        // requests as they were.
        QTest::newRow("catalogue FAIL on the first load of 4.1")
            << QByteArray("{}") << 1
            << QStringList{"serve:catalogue-FAIL",
                           "open:4.1",
                           "see.toast:red: " + kCatalogueMessage,
                           "see.codes:unchanged",
                           "serve:catalogue",
                           "retry",
                           "next",
                           "card:Không",
                           "next"}
            << QByteArray(R"({"residentialProvinceCode":"P-HN","residentialWardCode":"W-HN-1"})")
            << QByteArray(R"({"isRegisterCard":false})");
        // A catalogue with no province is treated as a failed load. The delivery ward shown after
        // the retry is the record's own.
        QTest::newRow("catalogue empty on the first load of 4.2")
            << QByteArray("{}") << 1
            << QStringList{"serve:catalogue-empty",
                           "open:4.2",
                           "see.toast:" + kRetryToast,
                           "see.codes:unchanged",
                           "serve:catalogue",
                           "retry",
                           "card:Có",
                           "virtual:Không",
                           "see.home.ward:Phường Phạm Đình Hổ",
                           "next"}
            << QByteArray("{}")
            << QByteArray(
                   R"({"receiveAtHomeProvinceCode":"P-HN","receiveAtHomeWardsCode":"W-HN-1"})");
        // A 500 from the catalogue toasts the HTTP error and keeps the codes.
        QTest::newRow("catalogue 500 on the first load of 4.1")
            << QByteArray("{}") << 1
            << QStringList{"serve:catalogue-500",
                           "open:4.1",
                           "see.toast:" + kHttpErrorToast,
                           "see.codes:unchanged",
                           "serve:catalogue",
                           "retry",
                           "next",
                           "card:Không",
                           "next"}
            << QByteArray(R"({"residentialWardCode":"W-HN-1","currentWardCode":"W-HCM-1"})")
            << QByteArray(R"({"isRegisterCard":false})");
        // The catalogue fails on the reload of 4.2. The page keeps its codes and its delivery ward
        // through the failure and through the retry.
        QTest::newRow("catalogue FAIL on the reload of 4.2")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "serve:catalogue-FAIL",
                           "next-early",
                           "see.toast:red: " + kCatalogueMessage,
                           "see.codes:unchanged",
                           "card:Có",
                           "virtual:Không",
                           "see.home.ward:Phường Phạm Đình Hổ",
                           "serve:catalogue",
                           "retry",
                           "see.home.ward:Phường Phạm Đình Hổ",
                           "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isRegisterCard":true,"receiveAtHomeProvinceCode":"P-HN",)"
                          R"("receiveAtHomeWardsCode":"W-HN-1"})");
        // A ward picked on 4.1 must survive a failed reload of 4.2 and be sent as picked.
        QTest::newRow("catalogue empty on the reload of 4.2, picks of 4.1 kept")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "permanent.ward:Phường Đồng Nhân",
                           "serve:catalogue-empty",
                           "next-early",
                           "see.toast:" + kRetryToast,
                           "see.codes:unchanged",
                           "card:Không",
                           "serve:catalogue",
                           "retry",
                           "next"}
            << QByteArray(
                   R"({"residentialWardCode":"W-HN-2","residentialWard":"Phường Đồng Nhân"})")
            << QByteArray(R"({"isRegisterCard":false,"receiveCardBranchCode":"B-1"})");
        // Only the branch catalogue fails on the reload. The recorded branch stays shown and is
        // sent.
        QTest::newRow("branch catalogue 500 on the reload of 4.2")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "serve:branches-500",
                           "next-early",
                           "see.toast:" + kHttpErrorToast,
                           "see.codes:unchanged",
                           "card:Có",
                           "virtual:Không",
                           "delivery:Tại chi nhánh",
                           "see.branch.branch:Chi nhánh Hai Bà Trưng",
                           "serve:catalogue",
                           "retry",
                           "next"}
            << QByteArray("{}")
            << QByteArray(R"({"isReceiveAtHome":false,"receiveCardBranchCode":"B-1"})");
        // The lookup for the record's own referrer answers 500. The code stays and is sent, with
        // no name shown.
        QTest::newRow("record's referrer lookup answered 500, sent without a name")
            << QByteArray("{}") << 1
            << QStringList{"serve:referrer-500:D001", "open:4.1",   "next", "see.referrer:D001",
                           "see.referrerName:",       "card:Không", "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"D001"})");
        // A lookup answered with HTML shows no name, and the code is still sent.
        QTest::newRow("referrer lookup answered no JSON, sent without a name")
            << QByteArray("{}") << 1 << QStringList{"serve:referrer-garbled:CD34",
                                                    "open:4.1",
                                                    "next",
                                                    "card:Không",
                                                    "type.referrer:CD34",
                                                    "wait:900",
                                                    "see.referrerName:",
                                                    "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD34"})");
        // The lookup is delayed past the lowered time-out, so the press within the pause must not
        // wait for it forever.
        QTest::newRow("referrer lookup without an answer in time, Tiếp tục within the pause")
            << QByteArray("{}") << 1 << QStringList{"open:4.1",
                                                    "next",
                                                    "card:Không",
                                                    "type.referrer:CD34",
                                                    "serve:referrer-late:CD34",
                                                    "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD34"})");
        // AB12 is still out 800 ms after typing, so the press waits for its answer and then sends
        // the code.
        QTest::newRow("referrer lookup still out on Tiếp tục, awaited")
            << QByteArray("{}") << 1 << QStringList{"open:4.1",           "next",     "card:Không",
                                                    "type.referrer:AB12", "wait:800", "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"AB12"})");
        // YY88 is both slow and unknown. The awaited lookup ends in a refusal with the error
        // shown.
        QTest::newRow("unknown referrer still looked up on Tiếp tục, refused")
            << QByteArray("{}") << 1
            << QStringList{"open:4.1",
                           "next",
                           "card:Không",
                           "type.referrer:YY88",
                           "wait:800",
                           "refused",
                           "see.referrerError:Mã DAO Không chính xác",
                           "type.referrer:CD34",
                           "next"}
            << QByteArray("{}") << QByteArray(R"({"daoCode":"CD34"})");
        // With the card declined the virtual block and its question are not checked, so the
        // recorded empty question is sent unchanged.
        QTest::newRow("empty security question, card declined")
            << QByteArray(R"({"secretQuestion":""})") << 1
            << QStringList{"open:4.2", "card:Không", "next"} << QByteArray("{}")
            << QByteArray(R"({"secretQuestion":"","isRegisterCard":false})");
        // SQS with the card declined is sent as recorded.
        QTest::newRow("SQS, card declined")
            << QByteArray(R"({"secretQuestion":"SQS"})") << 1
            << QStringList{"open:4.2", "card:Không", "next"} << QByteArray("{}")
            << QByteArray(R"({"secretQuestion":"SQS"})");
        // An odd recorded question with the card declined is sent as recorded, unlike the row
        // where the virtual card is wanted.
        QTest::newRow("odd security question, card declined")
            << QByteArray(R"({"secretQuestion":"SQX"})") << 1
            << QStringList{"open:4.2", "card:Không", "next"} << QByteArray("{}")
            << QByteArray(R"({"secretQuestion":"SQX"})");
        // SQS with the virtual card wanted shows the second question and is sent unchanged.
        QTest::newRow("SQS, card wanted")
            << QByteArray(R"({"secretQuestion":"SQS"})") << 1
            << QStringList{"open:4.2", "card:Có", "virtual:Có",
                           "see.question:Tên trường tiểu học của chủ thẻ", "next"}
            << QByteArray("{}") << QByteArray(R"({"secretQuestion":"SQS"})");
    }

    // Scripts the service for the row, runs its steps in order, and expects the walk to end on the
    // confirm page.
    void customerPaths() {
        QFETCH(QByteArray, record);
        QFETCH(int, offerCount);
        QFETCH(QStringList, steps);
        QFETCH(QByteArray, fourPointOne);
        QFETCH(QByteArray, fourPointTwo);
        // The merged record is kept in record_ so that "serve:record" can script it again after a
        // failed load.
        record_ = leadRecord();
        record_.update(Json::parse(record.toStdString()));
        auto& service = module_->service();
        // Scripts the record reload with the merged record.
        scriptReload(service, record_);
        // Every referrer, known or not, gets a scripted answer; the slow ones answer after
        // kSlowMs.
        for (auto it = kReferrers.cbegin(); it != kReferrers.cend(); ++it) {
            scriptReferrer(service, it.key(), it.value(),
                           kSlowReferrers.contains(it.key()) ? kSlowMs : 0);
        }
        // offersLanded compares the loaded list size with offerCount_, and a failing offer call
        // loads none, so -1 counts as 0.
        offerCount_ = std::max(offerCount, 0);
        if (offerCount < 0) {
            service.script(kCardInfo, 500, "{}");
        } else {
            // Offers are delayed by kCardsDelayMs, so a page can briefly show no offer.
            service.script(kCardInfo, 200, envelope("SUCCESS", offers(offerCount)), kCardsDelayMs);
        }
        service.script(kFourPointOne, 200, envelope("SUCCESS"));
        service.script(kFourPointTwo, 200, envelope("SUCCESS"));

        // A QVERIFY or QTRY failure inside a helper only leaves that helper. Checking
        // currentTestFailed stops the walk at the first failed step and names it, instead of
        // running later steps on the wrong page.
        for (const QString& step : steps) {
            run(step);
            if (QTest::currentTestFailed()) {
                qWarning() << "failed at step" << step;
                return;
            }
        }

        // Both pages stay on the navigator under the confirm page, so they can still be read
        // below.
        QCOMPARE(module_->top()->objectName(), "EKycStepFourConfirm");
        const Json sentOne = lastBody(service, kFourPointOne);
        const Json sentTwo = lastBody(service, kFourPointTwo);
        const auto expectedOne = Json::parse(fourPointOne.toStdString());
        const auto expectedTwo = Json::parse(fourPointTwo.toStdString());
        // Only the keys each row lists are compared, each as the service received it in the last
        // request.
        QCOMPARE(fieldsOf(sentOne, expectedOne).dump(), expectedOne.dump());
        QCOMPARE(fieldsOf(sentTwo, expectedTwo).dump(), expectedTwo.dump());
        // One joined string, so that a failure prints every difference at once.
        QCOMPARE(shownAgainstSent(sentOne, sentTwo).join("\n"), QString());
    }

private:
    // The notifier that both pages share through the module's scope.
    EKycStepFourNotifier* holder() const { return module_->scope()->read<EKycStepFourNotifier>(); }

    // Returns the first page of type P on the navigator's stack, or null when none is pushed. 4.1
    // stays on the stack under 4.2, so pageOne still answers while 4.2 is shown.
    template <class P>
    P* page() const {
        for (platform::Page* each : module_->navigator()->pages()) {
            if (auto* found = qobject_cast<P*>(each)) {
                return found;
            }
        }
        return nullptr;
    }

    EKycStepFourPointOne* pageOne() const { return page<EKycStepFourPointOne>(); }
    EKycStepFourPointTwo* pageTwo() const { return page<EKycStepFourPointTwo>(); }
    // True only while 4.2 is the top page; false under an alert or on the confirm page.
    bool onTwo() const { return qobject_cast<EKycStepFourPointTwo*>(module_->top()); }

    // The one checker: every field the pages show against the bodies the service received.
    QStringList shownAgainstSent(const Json& one, const Json& two) const {
        // 4.1 is compared only when it sent a body. A walk that opens 4.2 directly never sends
        // 4.1, and lastBody then gives an empty object.
        Differences diff;
        if (pageOne() && !one.empty()) {
            compareFourPointOne(diff, one);
        }
        if (pageTwo()) {
            compareFourPointTwo(diff, two);
        }
        return diff.found();
    }

    // Compares 4.1's widgets with the last 4.1 body, section by section; the current chooser is
    // compared only when the same-address box is unchecked.
    void compareFourPointOne(Differences& diff, const Json& body) const {
        EKycStepFourPointOne* p = pageOne();
        const auto tagOf = [](EKycCheckedButtons* row) {
            return row->selectedIndex() < 0 ? QStringLiteral("<none>")
                                            : row->button(row->selectedIndex())->model().tag;
        };
        diff.compare("gender", tagOf(p->genderButtons()), text(body, "gender"));
        // The selected tag is compared with the flag spelled out, so this row passes only when the
        // button tags read "true" or "false". A missing isUSCitizen counts as false.
        diff.compare("us person", tagOf(p->usPersonButtons()),
                     body.value("isUSCitizen", false) ? "true" : "false");
        // While loading, the permanent slot holds something other than a chooser. That is recorded
        // as one difference, and the rest of 4.1 is skipped.
        auto* permanent = qobject_cast<EKycChooseAddress*>(p->permanentAddress());
        if (!permanent) {
            diff.compare("permanent chooser", "loading", "loaded");
            return;
        }
        compareAddress(diff, "permanent", permanent, body, "residential");
        diff.compare("permanent street", permanent->detailField()->text(),
                     text(body, "residentialAddress"));
        // When the box is checked, the page shows one line for the permanent address, and the
        // current chooser is not compared.
        const bool same = p->sameAddressBox()->isChecked();
        diff.compare("same address", same ? "true" : "false",
                     body.value("isUseCurAddress", false) ? "true" : "false");
        if (same) {
            diff.compare("same address line", p->sameAddressLine()->text(),
                         text(body, "residentialAddress"));
        } else {
            compareAddress(diff, "current", p->currentAddress(), body, "current");
            diff.compare("current street", p->currentAddress()->detailField()->text(),
                         text(body, "currentAddress"));
        }
        // QList::value gives an empty option for index -1, so a dropdown with nothing chosen
        // matches only an empty or missing uses value.
        const auto uses = EKycStepFourOptions::usesOptions();
        diff.compare("uses", uses.value(p->usesDropDown()->selectedIndex()).value,
                     text(body, "uses"));
    }

    // The names of the request's address fields begin with the prefix; the ward's end with
    // "Ward", or "Wards" in the delivery address.
    void compareAddress(Differences& diff, const QString& what, EKycChooseAddress* chooser,
                        const Json& body, const std::string& prefix,
                        const std::string& ward = "Ward") const {
        // An absent chooser is one difference, and no level is read from it.
        if (!chooser) {
            diff.compare(what, "no chooser", "a chooser");
            return;
        }
        diff.compareLevel(what + " province", chooser->provinceBox()->text(), body,
                          prefix + "ProvinceCode", prefix + "Province");
        diff.compareLevel(what + " district", chooser->districtBox()->text(), body,
                          prefix + "DistrictCode", prefix + "District");
        diff.compareLevel(what + " ward", chooser->wardBox()->text(), body, prefix + ward + "Code",
                          prefix + ward);
    }

    void compareFourPointTwo(Differences& diff, const Json& body) const {
        EKycStepFourPointTwo* p = pageTwo();
        diff.compare("login", p->userNameField()->text(), text(body, "userNameRegisterTiv"));
        diff.compare("email", p->emailField()->text(), text(body, "emailRegisterTiv"));
        const int card = p->cardQuestion()->selectedIndex();
        diff.compare("card question",
                     card == 0   ? "true"
                     : card == 1 ? "false"
                                 : "<none>",
                     body.value("isRegisterCard", false) ? "true" : "false");
        // The chosen card code, or "" when none, is compared with cardRegister.
        diff.compare("chosen card", chosenCard(p), text(body, "cardRegister"));
        // The virtual block exists only in some states. Its question reads SQM at index 0 and SQS
        // at any other index, so an odd recorded code can only match when no block is shown.
        if (EKycOpenVirtualCard* block = p->virtualCard()) {
            const int answer = block->virtualCardQuestion()->selectedIndex();
            diff.compare("virtual card",
                         answer == 0   ? "true"
                         : answer == 1 ? "false"
                                       : "<none>",
                         body.value("isRegisterCardVirtual", false) ? "true" : "false");
            diff.compare("security question",
                         block->securityQuestion()->selectedIndex() == 0 ? "SQM" : "SQS",
                         text(body, "secretQuestion"));
            diff.compare("answer", block->answerField()->text(), text(body, "answerQuestion"));
        } else {
            diff.compare("virtual card", "false",
                         body.value("isRegisterCardVirtual", false) ? "true" : "false");
        }
        // Delivery is compared only when the card is wanted. Index 0 of the delivery row is home;
        // its address and street are checked only then.
        if (card == 0) {
            const bool home = p->deliveryChoice()->selectedIndex() == 0;
            diff.compare("delivery", home ? "true" : "false",
                         body.value("isReceiveAtHome", false) ? "true" : "false");
            if (home) {
                compareAddress(diff, "home", p->deliveryAddress(), body, "receiveAtHome", "Wards");
                if (p->deliveryAddress()) {
                    diff.compare("home street", p->deliveryAddress()->detailField()->text(),
                                 text(body, "receiveAtHomeDetail"));
                }
            }
        }
        EKycChooseBranch* branch = p->deliveryBranch();
        branch = branch ? branch : p->secondBranch();
        branch = branch ? branch : p->transactionBranch();
        // The branch request sends only a code, so no name key is passed.
        diff.compareLevel("branch", branch ? branch->branchBox()->text() : "<none>", body,
                          "receiveCardBranchCode", "");
        diff.compare("referrer", p->referrerField()->text(), text(body, "daoCode"));
        // referrers_ gives "" for unknown codes, for codes blanked by serveReferrer and for a
        // missing daoCode, so the page must then show no name.
        diff.compare("referrer name", p->shownReferrerName(),
                     referrers_.value(text(body, "daoCode")));
    }

    // The card code the page shows as chosen, "" for none.
    QString chosenCard(EKycStepFourPointTwo* p) const {
        // Any card answer other than the first means no card is chosen.
        if (p->cardQuestion()->selectedIndex() != 0) {
            return QString();
        }
        // With several offers the selected block decides; -1 means none chosen.
        if (EKycMultipleCards* list = p->multipleCards()) {
            const int chosen = list->selectedIndex();
            return chosen < 0 ? QString() : list->cards().at(chosen).cardType;
        }
        // With a single offer the page shows only that card, so it is the first card of the
        // notifier's list.
        return p->singleCard() ? holder()->listCards().first().cardType : QString();
    }

    // target is the text before the first colon, and value is everything after it, so a value may
    // itself hold colons. Example: "serve:referrer-500:D001" gives target "serve" and value
    // "referrer-500:D001". Exact steps are matched before the "type." and "see." prefixes, and any
    // other dotted target is a chooser pick.
    void run(const QString& step) {
        const QString target = step.section(':', 0, 0);
        const QString value = step.section(':', 1);
        if (target == "open") {
            open(value);
        } else if (step == "next") {
            next(true);
        } else if (step == "next-early") {
            next(false);
        } else if (step == "landed") {
            landed();
        } else if (step == "refused") {
            refused();
        } else if (step == "retry") {
            retry();
        } else if (step == "back") {
            module_->navigator()->pop();
            // Going back must show 4.1 again, the same page object and not a new one.
            QTRY_COMPARE(module_->top(), pageOne());
        } else if (step == "same") {
            // After the tap the current chooser must exist exactly when the notifier no longer
            // uses the permanent address as the current one.
            QTest::mouseClick(pageOne()->sameAddressBox(), Qt::LeftButton);
            QTRY_COMPARE(pageOne()->currentAddress() != nullptr,
                         !holder()->usePermantAddressAsCurrentAddress());
        } else if (target == "offer") {
            // The offers arrive after a delay, so the list may not exist yet. The click lands
            // inside the block at the title's index in kOffers.
            QTRY_VERIFY(pageTwo()->multipleCards());
            QTest::mouseClick(pageTwo()->multipleCards()->block(int(kOffers.indexOf(value))),
                              Qt::LeftButton, {}, QPoint(30, 5));
        } else if (target == "wait") {
            QTest::qWait(value.toInt());
        } else if (target == "serve") {
            // Scripts a change to the service mid-walk.
            serve(value);
        } else if (target.startsWith("type.")) {
            // A chooser still in its loading look has no street field yet.
            QTRY_VERIFY(field(target.mid(5)));
            type(field(target.mid(5)), value);
        } else if (target.startsWith("see.")) {
            see(target.mid(4), value);
        } else if (target.contains('.')) {
            // A chooser still in its loading look has no boxes yet.
            QTRY_VERIFY(box(target));
            choose(*module_, box(target), value);
        } else {
            // Any target without a dot or a known prefix names an option row; the tap chooses the
            // option whose text is the value.
            tapOption(options(target), value);
        }
    }

    // Dispatches on the change name. "referrer-<how>:<code>" is split at the colon, and mid(9)
    // drops "referrer-". Example: "referrer-late:CD34" gives how "late" and code "CD34".
    void serve(const QString& change) {
        auto& service = module_->service();
        if (change.startsWith("catalogue") || change.startsWith("branches")) {
            serveCatalogue(change);
        } else if (change.startsWith("referrer-")) {
            serveReferrer(change.section(':', 0, 0).mid(9), change.section(':', 1));
        } else if (change == "keeps") {
            // From here on, the record reload returns what 4.1 last sent.
            keepWhatFourPointOneSends(service);
        } else if (change == "slow-record") {
            // Only the delay changes; the scripted record stays.
            service.setDelay(kLeadInfo, kSlowMs);
        } else if (change == "record-fails") {
            // A 200 answer whose body is not JSON, so the record load ends without landing.
            service.script(kLeadInfo, 200, "<html>busy</html>");
        } else if (change == "record") {
            // Restores the record merged for this row.
            service.script(kLeadInfo, 200, envelope("SUCCESS", record_));
        } else if (change == "offers") {
            // Held, so that the refusal is seen before the offers clear its mark.
            offerCount_ = 1;
            service.script(kCardInfo, 200, envelope("SUCCESS", offers(1)));
            service.hold(kCardInfo);
        } else if (change == "release-offers") {
            // Lets the held offer answer through.
            service.release(kCardInfo);
        } else {
            QFAIL(qPrintable("unknown change " + change));
        }
    }

    // "catalogue" answers both catalogues well again; "catalogue-<how>" or "branches-<how>" makes
    // the one without or with branches answer "FAIL", with no province ("empty"), or 500.
    void serveCatalogue(const QString& change) {
        // Takes the snapshot before changing anything, so "see.codes:unchanged" compares with the
        // codes as they were when the catalogue last changed.
        auto& service = module_->service();
        codesBefore_ = codesNow();
        if (change == "catalogue") {
            // The catalogue without branches serves the address choosers, and the one with
            // branches serves the branch chooser.
            service.script(kNoBranch, 200, envelope("SUCCESS", catalogue(false)));
            service.script(kWithBranch, 200, envelope("SUCCESS", catalogue()));
            return;
        }
        const QString target = change.startsWith("branches") ? kWithBranch : kNoBranch;
        // Everything after the first dash. Example: "catalogue-FAIL" and "branches-500" give
        // "FAIL" and "500".
        const QString how = change.section('-', 1);
        if (how == "FAIL") {
            // A 200 answer whose envelope status is "FAIL" and carries kCatalogueMessage.
            service.script(target, 200,
                           envelope("FAIL", nullptr, {}, {.message = kCatalogueMessage}));
        } else if (how == "empty") {
            // A success with an empty province list, which the rows expect to be handled as a
            // failed load.
            service.script(target, 200, envelope("SUCCESS", {{"provinceInfos", Json::array()}}));
        } else if (how == "500") {
            service.script(target, 500, "{}");
        } else {
            QFAIL(qPrintable("unknown catalogue answer " + how));
        }
    }

    // The lookup of the code gets no usable answer: "500", "garbled" (not JSON) or "late" (none
    // before the time-out). No name is shown for it.
    void serveReferrer(const QString& how, const QString& code) {
        // The lookups of a code are scripted at kDaoPrefix followed by the code.
        auto& service = module_->service();
        const QString target = kDaoPrefix + code;
        // Blanked so that the final check expects no name for this code.
        referrers_[code] = QString();
        if (how == "500") {
            service.script(target, 500, "{}");
        } else if (how == "garbled") {
            service.script(target, 200, "<html>busy</html>");
        } else if (how == "late") {
            // The 10 s delay outlasts the 1 s time-out, so the lookup ends by time-out. cleanup
            // restores kRequestTimeoutMs.
            EKycConfig::setRequestTimeoutMs(1000);
            service.setDelay(target, 10000);
        } else {
            QFAIL(qPrintable("unknown referrer answer " + how));
        }
    }

    // The address and branch fields of both requests, which a load clears where the catalogue
    // lacks them; "" before the first load.
    QString codesNow() const {
        // Before the first load the notifier holds no request models, and the result is "".
        const auto* one = holder()->fourPointOneRequestModel();
        const auto* two = holder()->fourPointTwoRequestModel();
        if (!one || !two) {
            return QString();
        }
        QStringList codes;
        // Both requests are serialised as JSON. Keys are kept when they contain Province,
        // District, Ward or Branch, and so are their names as well as their codes. nlohmann
        // iterates object keys in sorted order, so the same fields always give the same string,
        // for example "receiveCardBranchCode=\"B-1\"".
        for (const QString& request : {one->toJson(), two->toJson()}) {
            const Json fields = Json::parse(request.toStdString());
            for (const auto& [key, value] : fields.items()) {
                const QString name = QString::fromStdString(key);
                if (name.contains(QRegularExpression("Province|District|Ward|Branch"))) {
                    codes << name + "=" + QString::fromStdString(value.dump());
                }
            }
        }
        return codes.join(' ');
    }

    // Takes the counters before the push, so the waits below see this page's own load. The window
    // is activated so that later clicks and key presses reach it.
    void open(const QString& which) {
        loadsBefore_ = holder()->loadCount();
        endedBefore_ = loadsEnded_->count();
        if (which == "4.1") {
            module_->navigator()->push(new EKycStepFourPointOne());
        } else {
            module_->navigator()->push(new EKycStepFourPointTwo());
        }
        QApplication::setActiveWindow(module_->top()->window());
        // The page's load has ended, landed or not.
        QTRY_VERIFY(loadsEnded_->count() > endedBefore_);
        // The spy counts failed loads too, so offers are awaited only when the notifier's load
        // count rose, meaning the record landed. 4.1 does not wait for offers.
        if (which == "4.2" && holder()->loadCount() > loadsBefore_) {
            offersLanded();
        }
    }

    // path is "<chooser>.<level>". Address choosers are tried first, and any level other than
    // province or district means the ward. Any other chooser name falls to the first branch
    // chooser of 4.2, where a level other than province or district means the branch box. Example:
    // "home.ward" gives the delivery chooser's ward box, and "branch.branch" gives the branch box.
    EKycChooseBox* box(const QString& path) const {
        const QString chooser = path.section('.', 0, 0);
        const QString level = path.section('.', 1);
        EKycChooseAddress* address = this->address(chooser);
        if (address) {
            return level == "province"   ? address->provinceBox()
                   : level == "district" ? address->districtBox()
                                         : address->wardBox();
        }
        if (!pageTwo()) {
            return nullptr;
        }
        // This order is delivery, transaction, second.
        EKycChooseBranch* branch = pageTwo()->deliveryBranch();
        branch = branch ? branch : pageTwo()->transactionBranch();
        branch = branch ? branch : pageTwo()->secondBranch();
        if (!branch) {
            return nullptr;
        }
        return level == "province"   ? branch->provinceBox()
               : level == "district" ? branch->districtBox()
                                     : branch->branchBox();
    }

    EKycChooseAddress* address(const QString& chooser) const {
        if (chooser == "permanent") {
            // Null while the permanent chooser is still loading, because the slot holds something
            // else until then.
            return qobject_cast<EKycChooseAddress*>(pageOne()->permanentAddress());
        }
        if (chooser == "current") {
            // Null while the same-address box hides the current chooser.
            return pageOne()->currentAddress();
        }
        // "home" needs 4.2 on the stack; any other name has no address chooser.
        return chooser == "home" && pageTwo() ? pageTwo()->deliveryAddress() : nullptr;
    }

    // "<chooser>.detail" names a chooser's street field. "answer" needs the virtual block, and any
    // name other than login, email or answer means the referrer field.
    QLineEdit* field(const QString& name) const {
        if (name.endsWith(".detail")) {
            EKycChooseAddress* chooser = address(name.section('.', 0, 0));
            return chooser ? chooser->detailField() : nullptr;
        }
        EKycStepFourPointTwo* p = pageTwo();
        if (!p || (name == "answer" && !p->virtualCard())) {
            return nullptr;
        }
        EKycEditText* edit = name == "login"    ? p->userNameField()
                             : name == "email"  ? p->emailField()
                             : name == "answer" ? p->virtualCard()->answerField()
                                                : p->referrerField();
        return edit->field();
    }

    // Replaces the field's text as the customer does: select everything, then type.
    void type(QLineEdit* field, const QString& text) {
        // Fails the step when the field does not exist yet, for example while its chooser is
        // loading.
        QVERIFY(field);
        field->window()->activateWindow();
        field->setFocus();
        // Select-all and delete, as a customer would, so the field's own editing handlers run. An
        // empty text leaves the field empty.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Catches a field that refuses or reshapes what was typed.
        QCOMPARE(field->text(), text);
    }

    // gender and us live on 4.1; card, virtual and any other row name, which means delivery, live
    // on 4.2. The virtual row exists only while its block is shown.
    EKycCheckedButtons* options(const QString& row) const {
        if (row == "gender") {
            return pageOne()->genderButtons();
        }
        if (row == "us") {
            return pageOne()->usPersonButtons();
        }
        if (row == "card") {
            return pageTwo()->cardQuestion();
        }
        if (row == "virtual") {
            return pageTwo()->virtualCard()->virtualCardQuestion();
        }
        return pageTwo()->deliveryChoice();
    }

    // Most checks retry until the page catches up. The login state, the referrer text, the
    // question and the option rows are read once, because the walk only reaches them after they
    // have settled.
    void see(const QString& what, const QString& expected) {
        if (what == "codes") {
            // "unchanged" is the only codes value a row may use.
            QCOMPARE(expected, "unchanged");
            QCOMPARE(codesNow(), codesBefore_);
        } else if (what == "toast") {
            // Any toast shown so far counts, not only the latest.
            QTRY_VERIFY(module_->toastTexts().contains(expected));
        } else if (what == "login") {
            QCOMPARE(pageTwo()->userNameField()->isEnabled() ? "enabled" : "disabled", expected);
        } else if (what == "referrer") {
            QCOMPARE(pageTwo()->referrerField()->text(), expected);
        } else if (what == "referrerName") {
            QTRY_COMPARE(pageTwo()->shownReferrerName(), expected);
        } else if (what == "referrerError") {
            QTRY_COMPARE(pageTwo()->shownReferrerError(), expected);
        } else if (what == "cardError") {
            QTRY_COMPARE(pageTwo()->shownCardError(), expected);
        } else if (what == "offers") {
            QTRY_COMPARE(holder()->listCards().size(), expected.toInt());
        } else if (what == "offer") {
            // The value is not read: the offers must be shown with none selected.
            QTRY_VERIFY(pageTwo()->multipleCards());
            QCOMPARE(pageTwo()->multipleCards()->selectedIndex(), -1);
        } else if (what == "question") {
            auto* question = pageTwo()->virtualCard()->securityQuestion();
            QCOMPARE(question->comboBox()->currentText(), expected);
        } else if (what.contains('.')) {
            QTRY_VERIFY(box(what));
            QTRY_COMPARE(box(what)->text(), expected);
        } else {
            EKycCheckedButtons* row = options(what);
            // The row's selected index must equal the index of the option with the expected text.
            QCOMPARE(row->selectedIndex(), optionIndex(row, expected));
        }
    }

    EKycButtonAction* continueButton() const {
        // 4.1's button is used whenever 4.2 is not on top.
        return onTwo() ? pageTwo()->continueButton() : pageOne()->continueButton();
    }

    // Presses "Tiếp tục" on a form that must be refused. It counts requests, the shown page and
    // the toasts before the press, then waits for a new toast. Each page has its own refusal text:
    // 4.2's is dark, 4.1's is red. Neither submission may have been sent. It then checks that a
    // faulty control is marked and scrolled into view.
    void refused() {
        const qsizetype sent = module_->service().requestsTo(kFourPointOne).size() +
                               module_->service().requestsTo(kFourPointTwo).size();
        const bool two = onTwo();
        platform::Page* shown = module_->top();
        const qsizetype toasts = module_->toastTexts().size();
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_VERIFY(module_->toastTexts().size() > toasts);
        // A lookup awaited by the press may toast first.
        QTRY_COMPARE(module_->toastTexts().last(),
                     two ? "dark: Vui lòng kiểm tra lại thông tin đã nhập"
                         : "red: Vui lòng nhập đầy đủ thông tin");
        QCOMPARE(module_->service().requestsTo(kFourPointOne).size() +
                     module_->service().requestsTo(kFourPointTwo).size(),
                 sent);
        // Several offers and none chosen: the notice is closed first.
        if (module_->top()->objectName() == "alert_dialog_choose_card") {
            module_->navigator()->pop();
        }
        QTRY_COMPARE(module_->top(), shown);
        // Lets the page finish scrolling to its fault before the view is measured.
        QCoreApplication::processEvents();
        QTRY_VERIFY2(firstFault(shown), "no box is marked");
        QTRY_VERIFY2(inView(shown, firstFault(shown)), "the first fault is out of view");
    }

    // Maps the widget's top-left corner into the first scroll area's viewport. Any overlap with
    // the viewport, even a partial one, counts as in view.
    static bool inView(platform::Page* page, QWidget* widget) {
        auto* scroll = page->findChild<QScrollArea*>();
        const QRect area(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
        return scroll->viewport()->rect().intersects(area);
    }

    // The topmost control of the page that shows a fault: an outlined box, a field with its error,
    // a question with its error.
    QWidget* firstFault(platform::Page* page) const {
        // Collects marked boxes, street fields with an error, edit fields with an error and, on
        // 4.2, the card question, an unchosen offer list, the virtual block's fault and the
        // referrer field. The control highest on the page wins.
        QList<QWidget*> faults;
        for (auto* box : page->findChildren<EKycChooseBox*>()) {
            if (box->isMarked() && box->isVisibleTo(page)) {
                faults << box;
            }
        }
        for (auto* address : page->findChildren<EKycChooseAddress*>()) {
            if (address->showsDetailError() && address->isVisibleTo(page)) {
                faults << address->detailField();
            }
        }
        for (auto* edit : page->findChildren<EKycEditText*>()) {
            if (!edit->shownError().isEmpty() && edit->isVisibleTo(page)) {
                faults << edit;
            }
        }
        if (auto* two = qobject_cast<EKycStepFourPointTwo*>(page)) {
            if (!two->shownCardError().isEmpty()) {
                faults << two->cardQuestion();
            }
            // Several offers with the card wanted and none chosen count as a fault even without an
            // error text.
            if (two->multipleCards() && two->multipleCards()->selectedIndex() < 0 &&
                two->cardQuestion()->selectedIndex() == 0) {
                faults << two->multipleCards();
            }
            if (two->virtualCard() && two->virtualCard()->firstFault()) {
                faults << two->virtualCard()->firstFault();
            }
            if (!two->shownReferrerError().isEmpty()) {
                faults << two->referrerField();
            }
        }
        QWidget* first = nullptr;
        // The comparison is strict, so at equal height the control collected first, a marked box
        // before a field, stays first.
        for (QWidget* fault : faults) {
            if (!first || fault->mapTo(page, QPoint(0, 0)).y() < first->mapTo(page, QPoint()).y()) {
                first = fault;
            }
        }
        return first;
    }

    // "Tiếp tục" on a page that could not load asks for the record again; nothing is sent and no
    // form is refused.
    void retry() {
        // A press while the failed load is still out would only wait for it.
        QTRY_VERIFY(loadsEnded_->count() > endedBefore_);
        const qsizetype toasts = module_->toastTexts().size();
        const qsizetype sent = module_->service().requestsTo(kFourPointOne).size() +
                               module_->service().requestsTo(kFourPointTwo).size();
        loadsBefore_ = holder()->loadCount();
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_VERIFY(holder()->loadCount() > loadsBefore_);
        QCOMPARE(module_->toastTexts().size(), toasts);
        QCOMPARE(module_->service().requestsTo(kFourPointOne).size() +
                     module_->service().requestsTo(kFourPointTwo).size(),
                 sent);
        if (onTwo()) {
            offersLanded();
        } else {
            QTRY_VERIFY(qobject_cast<EKycChooseAddress*>(pageOne()->permanentAddress()));
        }
    }

    // On 4.2 the press submits, and the walk must reach the confirm page. On 4.1 the counters are
    // taken first, including the card-info calls, so that landed expects exactly one new offer
    // request. With waitForLoad false the reload is left for a later "landed".
    void next(bool waitForLoad) {
        if (onTwo()) {
            QTest::mouseClick(continueButton(), Qt::LeftButton);
            QTRY_COMPARE(module_->top()->objectName(), "EKycStepFourConfirm");
            return;
        }
        loadsBefore_ = holder()->loadCount();
        endedBefore_ = loadsEnded_->count();
        cardCalls_ = module_->service().requestsTo(kCardInfo).size();
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        QTRY_VERIFY(onTwo());
        if (waitForLoad) {
            landed();
        }
    }

    // The reload of page 4.2 and its offers have come.
    void landed() {
        QTRY_VERIFY(holder()->loadCount() > loadsBefore_);
        offersLanded();
    }

    // Exactly one new card-info call must have gone out. The loaded list must hold offerCount_
    // cards and the page must report its base URL loaded. The extra wait lets the delayed answer
    // finish before the next step, and cardCalls_ is reset so the next check counts from here.
    void offersLanded() {
        QTRY_COMPARE(module_->service().requestsTo(kCardInfo).size(), cardCalls_ + 1);
        QTRY_VERIFY(holder()->listCards().size() == offerCount_ && pageTwo()->isBaseUrlLoaded());
        QTest::qWait(kCardsDelayMs + 100);
        cardCalls_ = module_->service().requestsTo(kCardInfo).size();
    }

    // Owns the harness that holds the navigator, the fake service and the scope; init makes a new
    // one for each row.
    std::unique_ptr<ModuleHarness> module_;
    // Every end of a load of the record, landed or not.
    std::unique_ptr<QSignalSpy> loadsEnded_;
    // The spy's count before the last open or leaving of 4.1; a later count above it means that
    // load has ended.
    int endedBefore_ = 0;
    // The name the page shows for each referrer code.
    QHash<QString, QString> referrers_;
    // The address and branch fields when a catalogue last changed.
    QString codesBefore_;
    // The lead record with the row's patch merged in.
    Json record_;
    // The number of offers the next offer load should give; it is at least 0.
    int offerCount_ = 0;
    // The notifier's load count before the last open, next or retry.
    int loadsBefore_ = 0;
    // Card-info requests seen when the current wait for offers began.
    qsizetype cardCalls_ = 0;
};

// Creates the QApplication the widgets need and runs every slot. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(EKycStepFourPathsTest)
#include "ekyc_step_four_paths_test.moc"
