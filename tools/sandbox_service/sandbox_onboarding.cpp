/*
 * Acts as an in-memory onboarding back end: answer() takes one lock, routes the request by its
 * path, logs one line and returns the reply. Registration creates or reuses a lead keyed by
 * identity number and issues a session. OTP confirmation then issues a bearer token. Private calls
 * find the lead by that token, fill in its record and move its lastStep along, until the final OTP
 * confirmation marks the account opened. All lead state (leads_, nextId_) is changed only under
 * answer()'s lock, and the same counter numbers leads, sessions and tokens.
 */
#include "sandbox_onboarding.h"

#include <QRegularExpression>

#include "sandbox_catalogue.h"

namespace {

using Json = nlohmann::ordered_json;
using Answer = LocalHttpServer::Answer;
using Request = LocalHttpServer::Request;

// Calls under kPrivate need a bearer token from OTP confirmation; calls under kPublic do not.
const QString kPrivate = QStringLiteral("/user-api/lead-auth/private/api/");
const QString kPublic = QStringLiteral("/user-api/lead-auth/public/api/");
// The step of a registration whose account is open; no page of the module resumes there.
const char* const kOpened = "5";

// toStdString encodes to UTF-8, the encoding the JSON library expects.
std::string utf8(const QString& text) {
    return text.toStdString();
}

// A missing key or a non-string value gives an empty string, so a phone sent as a JSON number
// counts as missing.
QString text(const Json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

// Any non-boolean value, for example the string "true", gives the fallback.
bool flag(const Json& object, const char* key, bool fallback) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

// Parsing without exceptions yields a discarded value on bad JSON. That value, an array or an
// empty body all become an empty object, so every handler can look keys up without throwing.
Json bodyOf(const Request& request) {
    Json body = Json::parse(request.body.toStdString(), nullptr, false);
    return body.is_object() ? body : Json::object();
}

// The path without its query, with the doubled slashes of the two confirmation paths folded.
QString routeOf(const Request& request) {
    // Any run of two or more slashes becomes one: "a//b///c" gives "a/b/c".
    QString path = request.path();
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    return path.replace(slashes, QStringLiteral("/"));
}

// "0912345678" -> "091****678", the way the service shows a number it sent a code to.
QString maskedPhone(const QString& phone) {
    // Below 7 characters, showing three at each end would leave nothing hidden, so the number
    // comes back as it is. A 7-character number gets exactly one star.
    if (phone.size() < 7) {
        return phone;
    }
    return phone.left(3) + QString(phone.size() - 6, QLatin1Char('*')) + phone.right(3);
}

// id is stored as a string. The account number is "1023" followed by the last six characters of
// pid, left-padded with '0': pid "12345" gives "1023012345". The boolean fields must stay
// booleans: serviceSubmission and confirmSigning read them with get<bool>. The key order here is
// the order leadInfo returns.
Json customerRecord(int id, const QString& phone, const QString& pid) {
    return {{"id", utf8(QString::number(id))},
            {"lastStepName", ""},
            {"lastStepCode", ""},
            {"type", "NORMAL"},
            {"isEtb", "N"},
            {"status", "PROCESSING"},
            {"kycStatus", "PASSED"},
            {"phone", utf8(phone)},
            {"pid", utf8(pid)},
            {"email", ""},
            {"dob", "15/08/1990"},
            {"gender", "0"},
            {"fullName", "NGUYỄN VĂN AN"},
            {"residentialAddress", "12 Phố Trúc Bạch"},
            {"residentialWard", "Phường Trúc Bạch"},
            {"residentialWardCode", "00004"},
            {"residentialDistrict", "Quận Ba Đình"},
            {"residentialDistrictCode", "001"},
            {"residentialProvince", "Thành phố Hà Nội"},
            {"residentialProvinceCode", "01"},
            {"currentAddress", "12 Phố Trúc Bạch"},
            {"currentWard", "Phường Trúc Bạch"},
            {"currentWardCode", "00004"},
            {"currentDistrict", "Quận Ba Đình"},
            {"currentDistrictCode", "001"},
            {"currentProvince", "Thành phố Hà Nội"},
            {"currentProvinceCode", "01"},
            {"accountNumber", utf8(QStringLiteral("1023") + pid.right(6).rightJustified(6, '0'))},
            {"receiveCardBranchCode", ""},
            {"isRegisterCard", false},
            {"isReceiveAtHome", true},
            {"cardRegister", ""},
            {"userNameRegisterTiv", ""},
            {"emailRegisterTiv", ""},
            {"daoCode", ""},
            {"secretQuestion", "SQM"},
            {"answerQuestion", ""},
            {"isQemUserNamelExist", false},
            {"isCanRegisterCardVirtual", true},
            {"nameInCard", "NGUYEN VAN AN"},
            {"isRegisterCardVirtual", true},
            {"onlineFeeAmount", "0"},
            {"feeCurrency", "VND"},
            {"uses", "OTHER"},
            {"receiveCardBranchProvince", ""},
            {"receiveCardBranchProvinceCode", ""},
            {"receiveCardBranchDistrict", ""},
            {"receiveCardBranchDistrictCode", ""},
            {"receiveCardBranchName", ""},
            {"receiveCardBranchAddress", ""},
            {"isUseCurAddress", true},
            {"pidIssueDate", "20/04/2021"},
            {"pidIssueLoc", "Cục Cảnh sát quản lý hành chính về trật tự xã hội"}};
}

// A few numbers of each length that end with the wanted digits, dearer the shorter they are.
Json specialNumbers(int length, const QString& suffix) {
    // For each length there are three numbers, each padded on the left with 8, 6 or 9. The fee is
    // 500000 × (13 − length), so length 3 costs 5 000 000 and length 12 costs 500 000. The offline
    // fee is twice that, and VAT is a tenth, as a double. Example: length 5 with suffix "88" gives
    // "88888", "66688" and "99988". An empty suffix gives numbers made only of the padding digit.
    Json numbers = Json::array();
    if (suffix.size() > length) {
        return numbers;
    }
    const long long fee = 500000LL * (13 - length);
    for (const char lead : {'8', '6', '9'}) {
        const QString account = QString(length - suffix.size(), QLatin1Char(lead)) + suffix;
        numbers.push_back({{"account", utf8(account)},
                           {"onlineFeeAmount", std::to_string(fee)},
                           {"offlineFeeAmount", std::to_string(fee * 2)},
                           {"feeCurrency", "VND"},
                           {"vatAmount", static_cast<double>(fee) / 10.0},
                           {"vipCode", "VIP" + std::to_string(length)}});
    }
    return numbers;
}

// "3-5" gives {3, 5}. Anything that does not split into exactly two parts, such as "", "7" or
// "3-5-7", gives {0, -1}, which no length satisfies, so every list comes back empty. A non-numeric
// end reads as 0.
QPair<int, int> lengthsOf(const QString& range) {
    const QStringList ends = range.split(QLatin1Char('-'));
    if (ends.size() != 2) {
        return {0, -1};
    }
    return {ends[0].toInt(), ends[1].toInt()};
}

// The data of a registration answer: the number typed, and the one on record shown masked.
Json registrationData(const QString& typed, const QString& onRecord, const QString& session,
                      const QString& lastStep) {
    // jwt is always empty here; a token is issued only by the OTP confirmation.
    return {{"jwt", ""},
            {"sessionToConfirmed", utf8(session)},
            {"phoneInput", utf8(typed)},
            {"phoneDB", utf8(maskedPhone(onRecord))},
            {"phoneT24", utf8(maskedPhone(onRecord))},
            {"lastStep", utf8(lastStep)},
            {"type", "NORMAL"},
            {"showData", false}};
}

using Reply = SandboxOnboarding::Reply;

// Data is left out of the body when it is null. The note is the outcome and the code, for example
// "SUCCESS LEAD-00", and serves only the log line. The content type stays the Answer default,
// application/json.
Reply reply(const QString& path, int status, const char* outcome, const QString& code,
            const QString& message, const Json& data = nullptr) {
    Json body = {{"status", outcome},
                 {"code", utf8(code)},
                 {"message", utf8(message)},
                 {"path", utf8(path)},
                 {"requestId", "sandbox"}};
    if (!data.is_null()) {
        body["data"] = data;
    }
    return {Answer{status, QByteArray::fromStdString(body.dump())},
            QStringLiteral("%1 %2").arg(QLatin1String(outcome), code).trimmed()};
}

// Success and refusal both answer HTTP 200: a refusal shows up only as "FAIL" and its code in the
// body.
Reply success(const QString& path, const Json& data = nullptr) {
    return reply(path, 200, "SUCCESS", QStringLiteral("LEAD-00"), QString(), data);
}

Reply refusal(const QString& path, const QString& code, const QString& message) {
    return reply(path, 200, "FAIL", code, message);
}

}  // namespace

// The values main accepts for --resume; any other value makes it exit before the server starts.
QStringList SandboxOnboarding::resumeSteps() {
    return {QStringLiteral("1"),   QStringLiteral("2"),   QStringLiteral("3-0"),
            QStringLiteral("3-1"), QStringLiteral("3-2"), QStringLiteral("3-3"),
            QStringLiteral("4-1"), QStringLiteral("4-2")};
}

SandboxOnboarding::SandboxOnboarding(QString resumeStep, Log log)
    : resumeStep_(std::move(resumeStep)), log_(std::move(log)) {}

LocalHttpServer::Answer SandboxOnboarding::answer(const LocalHttpServer::Request& request) {
    // The server may call this from several threads at once. Routing and logging share one lock,
    // so changes to leads are serialized and log lines come out in the order the requests were
    // handled.
    std::lock_guard lock(mutex_);
    const Reply reply = route(request);
    if (log_) {
        // Token values are masked before logging: "/contract?token=abc&x=1" is logged as
        // "/contract?token=***&x=1".
        static const QRegularExpression token(QStringLiteral("token=[^&]*"));
        const QString target = QString(request.target).replace(token, QStringLiteral("token=***"));
        // trimmed drops the trailing space left when the note is empty.
        log_(QStringLiteral("%1 %2 -> %3 %4")
                 .arg(request.method, target)
                 .arg(reply.answer.status)
                 .arg(reply.note)
                 .trimmed());
    }
    return reply.answer;
}

SandboxOnboarding::Reply SandboxOnboarding::route(const LocalHttpServer::Request& request) {
    // Routing looks only at the path: the method is ignored and the query has been dropped.
    const QString path = routeOf(request);
    if (path == kPublic + QStringLiteral("register")) {
        return registration(request, false);
    }
    if (path == kPublic + QStringLiteral("update-phone")) {
        return registration(request, true);
    }
    if (path == kPublic + QStringLiteral("confirmOTP")) {
        return confirmRegistration(request);
    }
    if (path == kPublic + QStringLiteral("card/images")) {
        // An unknown or missing fileName gives a JSON 404. A known one gives the raw PNG with an
        // image/png content type.
        const QByteArray picture = SandboxCatalogue::cardPicture(request.query("fileName"));
        if (picture.isEmpty()) {
            return reply(path, 404, "FAIL", QStringLiteral("NOT_FOUND"),
                         QStringLiteral("Không tìm thấy ảnh"));
        }
        return {Answer{200, picture, "image/png"}, QStringLiteral("image/png")};
    }
    if (path == QStringLiteral("/user-api/static/province/find-all")) {
        // Branches are included only when the value is exactly "true".
        const bool withBranches = request.query("hasBranch") == QLatin1String("true");
        return success(path, {{"provinceInfos", SandboxCatalogue::provinces(withBranches)}});
    }
    if (path == QStringLiteral("/contract")) {
        return contractPage(request);
    }
    // Every path under the private prefix goes through privateCall, which checks the token before
    // looking at the call. Anything else is a 404.
    if (path.startsWith(kPrivate)) {
        return privateCall(path, request);
    }
    return reply(path, 404, "FAIL", QStringLiteral("NOT_FOUND"),
                 QStringLiteral("Không tìm thấy dịch vụ"));
}

SandboxOnboarding::Reply SandboxOnboarding::registration(const LocalHttpServer::Request& request,
                                                         bool changePhone) {
    const QString path = routeOf(request);
    const Json body = bodyOf(request);
    const QString phone = text(body, "phone");
    const QString pid = text(body, "pid");
    // Both fields must be non-empty, so no lead is ever stored under an empty pid.
    if (phone.isEmpty() || pid.isEmpty()) {
        return refusal(path, QStringLiteral("LEAD-99"),
                       QStringLiteral("Vui lòng nhập số điện thoại và số giấy tờ tùy thân"));
    }
    // The identity number already on record under another phone: the customer chooses.
    const auto known = leads_.constFind(pid);
    // Update-phone skips this check, so the lead under that pid takes the new phone instead. Here,
    // the lead is left untouched and the answer carries an empty session.
    if (!changePhone && known != leads_.constEnd() && known->phone != phone) {
        return reply(path, 200, "SUCCESS", QStringLiteral("LEAD-02"), QString(),
                     registrationData(phone, known->phone, QString(), known->lastStep));
    }
    // An existing lead is reused with its record and lastStep, so registering again resumes where
    // the customer left off.
    SandboxLead& lead = leadFor(phone, pid);
    lead.phone = phone;
    lead.record["phone"] = utf8(phone);
    // Each registration issues a new session, and any earlier one for this pid stops matching.
    // Example: for lead 1 with nextId_ at 2, the session is "sandbox-session-1-2" and nextId_
    // becomes 3.
    lead.sessionToConfirmed = QStringLiteral("sandbox-session-%1-%2").arg(lead.id).arg(nextId_++);
    return reply(path, 200, "SUCCESS", QStringLiteral("LEAD-01"), QString(),
                 registrationData(phone, phone, lead.sessionToConfirmed, lead.lastStep));
}

SandboxOnboarding::Reply SandboxOnboarding::confirmRegistration(
    const LocalHttpServer::Request& request) {
    const QString path = routeOf(request);
    const Json body = bodyOf(request);
    // Only the most recently issued session matches. A body without pid looks up "", which no lead
    // has, so it always fails here.
    const auto found = leads_.find(text(body, "pid"));
    if (found == leads_.end() || found->sessionToConfirmed != text(body, "sessionToConfirmed")) {
        return refusal(path, QStringLiteral("LEAD-03"),
                       QStringLiteral("Phiên xác thực không hợp lệ, vui lòng đăng ký lại"));
    }
    // A wrong OTP leaves the session in place, so the client can retry with the same session.
    if (text(body, "otp") != QLatin1String(kOtp)) {
        return refusal(path, QStringLiteral("LEAD-06"),
                       QStringLiteral("Mã OTP không chính xác, vui lòng thử lại"));
    }
    SandboxLead& lead = *found;
    // An opened account is not opened twice: the customer is sent to the banking app.
    if (lead.lastStep == QLatin1String(kOpened) && resumeStep_.isEmpty()) {
        return reply(path, 200, "SUCCESS", QStringLiteral("LEAD-04"),
                     QStringLiteral("Quý khách đã sở hữu tài khoản Kestal Tiv"));
    }
    // A new token replaces the old one, and leadByToken matches only the current token, so earlier
    // tokens stop working.
    lead.token = QStringLiteral("sandbox-token-%1-%2").arg(lead.id).arg(nextId_++);
    // The first confirmation of a new lead moves it to step "1".
    if (lead.lastStep.isEmpty()) {
        lead.lastStep = QStringLiteral("1");
    }
    // The resume override applies only to the answer; the lead keeps its own lastStep.
    const QString lastStep = resumeStep_.isEmpty() ? lead.lastStep : resumeStep_;
    Reply answer = success(path, {{"id", lead.id},
                                  {"jwt", utf8(lead.token)},
                                  {"sessionToConfirmed", utf8(lead.sessionToConfirmed)},
                                  {"phoneInput", utf8(lead.phone)},
                                  {"phoneDB", utf8(maskedPhone(lead.phone))},
                                  {"phoneT24", utf8(maskedPhone(lead.phone))},
                                  {"lastStep", utf8(lastStep)},
                                  {"type", "NORMAL"},
                                  {"showData", false}});
    // Appended so the log line shows which step the client was sent to.
    answer.note += QStringLiteral(" lastStep=") + lastStep;
    return answer;
}

SandboxOnboarding::Reply SandboxOnboarding::privateCall(const QString& path,
                                                        const LocalHttpServer::Request& request) {
    // The header name matches in any letter case, but the "Bearer " prefix must match exactly;
    // mid(7) removes those seven characters. A missing header, another scheme or an unknown token
    // all give 401.
    const QString bearer = request.header(QStringLiteral("Authorization"));
    SandboxLead* lead =
        bearer.startsWith(QLatin1String("Bearer ")) ? leadByToken(bearer.mid(7)) : nullptr;
    if (!lead) {
        return reply(path, 401, "FAIL", QStringLiteral("UNAUTHORIZED"),
                     QStringLiteral("Phiên làm việc đã hết hạn, vui lòng đăng ký lại"));
    }
    // The call name is what follows the private prefix, for example "pid/front".
    const QString call = path.mid(kPrivate.size());
    if (call == QLatin1String("search/special-account")) {
        return searchSpecialAccount(request);
    }
    if (call == QLatin1String("select/special-account")) {
        return selectSpecialAccount(*lead, request);
    }
    if (call == QLatin1String("un-selected/special-account")) {
        // Sets the same step as selecting a number, but leaves the record's accountNumber and fee
        // as they were.
        lead->lastStep = QStringLiteral("2-1");
        return success(path);
    }
    // The body of the ID-card steps is not read: each step only moves lastStep and answers from
    // the record and fixed texts.
    if (call == QLatin1String("pid/front")) {
        lead->lastStep = QStringLiteral("3-1");
        const Json& record = lead->record;
        // record is a const reference; these keys all exist because customerRecord creates them.
        return success(path, {{"pid", record["pid"]},
                              {"name", record["fullName"]},
                              {"dob", record["dob"]},
                              {"address",
                               "12 Phố Trúc Bạch, Phường Trúc Bạch, Quận Ba Đình, "
                               "Thành phố Hà Nội"},
                              {"code", 200},
                              {"doe", "15/08/2030"},
                              {"home", "Xã Đông Phương Yên, Huyện Chương Mỹ, Hà Nội"},
                              {"message", ""},
                              {"nationality", "Việt Nam"},
                              {"sex", "Nam"},
                              {"type", "CCCD_CHIP_FRONT"}});
    }
    if (call == QLatin1String("pid/back")) {
        lead->lastStep = QStringLiteral("3-2");
        return success(path, {{"issueDate", lead->record["pidIssueDate"]},
                              {"issueLoc", lead->record["pidIssueLoc"]},
                              {"type", "CCCD_CHIP_BACK"}});
    }
    if (call == QLatin1String("pid/liveness")) {
        lead->lastStep = QStringLiteral("3-3");
        return success(path, {{"issueDate", lead->record["pidIssueDate"]},
                              {"issueLoc", lead->record["pidIssueLoc"]}});
    }
    // The record is returned whole, in customerRecord's key order, with whatever later calls have
    // written into it.
    if (call == QLatin1String("leadInfo")) {
        return success(path, lead->record);
    }
    if (call == QLatin1String("cardInfo")) {
        return success(path, {{"cards", SandboxCatalogue::cards()}});
    }
    if (call == QLatin1String("daoInfo")) {
        // Any other code still succeeds, but without data.
        if (request.query(QStringLiteral("daoNumber")) != QLatin1String(kReferrerCode)) {
            return success(path);
        }
        return success(path, {{"id", 1234},
                              {"name", "Trần Thị Bích Ngọc"},
                              {"area", "Miền Bắc"},
                              {"deliveryPoint", "Kestal Ba Đình"},
                              {"misId", "KT1234"}});
    }
    if (call == QLatin1String("additional/information")) {
        return additionalInformation(*lead, request);
    }
    if (call == QLatin1String("stepFourSubmit")) {
        return serviceSubmission(*lead, request);
    }
    // Nothing is sent: confirmSigning accepts kOtp at any time, whether or not this call was made.
    if (call == QLatin1String("registerOTP")) {
        return reply(path, 200, "SUCCESS", QStringLiteral("LEAD-00"),
                     QStringLiteral("Mã OTP đã được gửi tới số điện thoại của Quý khách"));
    }
    if (call == QLatin1String("confirmOTP")) {
        return confirmSigning(*lead, request);
    }
    return reply(path, 404, "FAIL", QStringLiteral("NOT_FOUND"),
                 QStringLiteral("Không tìm thấy dịch vụ"));
}

// An empty suffix passes the digit check, because the pattern allows zero digits. The answer
// always has keys vip3 to vip12; only lengths inside the range are filled. Example: range "4-6"
// with suffix "123" fills vip4, vip5 and vip6 with three numbers each.
SandboxOnboarding::Reply SandboxOnboarding::searchSpecialAccount(
    const LocalHttpServer::Request& request) {
    const QString path = routeOf(request);
    const Json body = bodyOf(request);
    static const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
    const QString suffix = text(body, "suffix");
    if (!digits.match(suffix).hasMatch()) {
        return refusal(path, QStringLiteral("ACC-01"),
                       QStringLiteral("Số tài khoản mong muốn chỉ gồm chữ số"));
    }
    const auto [shortest, longest] = lengthsOf(text(body, "range"));
    Json data = Json::object();
    for (int length = 3; length <= 12; ++length) {
        data["vip" + std::to_string(length)] = length >= shortest && length <= longest
                                                   ? specialNumbers(length, suffix)
                                                   : Json::array();
    }
    return success(path, data);
}

// The chosen number is not checked against the search results. Its fee comes from its length
// alone, unless it equals the phone number. Example: a 10-digit number other than the phone costs
// 500000 × 3 = 1 500 000.
SandboxOnboarding::Reply SandboxOnboarding::selectSpecialAccount(
    SandboxLead& lead, const LocalHttpServer::Request& request) {
    const QString path = routeOf(request);
    const QString account = text(bodyOf(request), "accountNumber");
    if (account.isEmpty()) {
        return refusal(path, QStringLiteral("ACC-02"),
                       QStringLiteral("Vui lòng chọn số tài khoản"));
    }
    // Keeping the phone number as the account number is free; a searched number costs its fee.
    const QString fee = account == lead.phone ? QStringLiteral("0")
                                              : QString::number(500000LL * (13 - account.size()));
    lead.record["accountNumber"] = utf8(account);
    lead.record["onlineFeeAmount"] = utf8(fee);
    lead.lastStep = QStringLiteral("2-1");
    return success(path, {{"id", lead.id},
                          {"accountNumber", utf8(account)},
                          {"status", "SELECTED"},
                          {"createdDate", "2026-12-12T09:30:00"},
                          {"updatedDate", "2026-12-12T09:30:00"},
                          {"alCode", "AL01"}});
}

// Each listed key is overwritten: a key missing from the body becomes "" rather than keeping its
// old value. isUseCurAddress becomes true when it is missing or not a boolean.
SandboxOnboarding::Reply SandboxOnboarding::additionalInformation(
    SandboxLead& lead, const LocalHttpServer::Request& request) {
    const Json body = bodyOf(request);
    for (const char* key :
         {"gender", "residentialProvince", "residentialProvinceCode", "residentialDistrict",
          "residentialDistrictCode", "residentialWard", "residentialWardCode", "residentialAddress",
          "currentProvince", "currentDistrict", "currentWard", "currentProvinceCode",
          "currentDistrictCode", "currentWardCode", "currentAddress", "uses"}) {
        lead.record[key] = utf8(text(body, key));
    }
    lead.record["isUseCurAddress"] = flag(body, "isUseCurAddress", true);
    lead.lastStep = QStringLiteral("4-1");
    return success(routeOf(request));
}

SandboxOnboarding::Reply SandboxOnboarding::serviceSubmission(
    SandboxLead& lead, const LocalHttpServer::Request& request) {
    const Json body = bodyOf(request);
    // As in additionalInformation, missing strings overwrite the record with "".
    for (const char* key : {"answerQuestion", "cardRegister", "daoCode", "emailRegisterTiv",
                            "receiveCardBranchCode", "secretQuestion", "userNameRegisterTiv"}) {
        lead.record[key] = utf8(text(body, key));
    }
    for (const char* key : {"isReceiveAtHome", "isRegisterCard", "isRegisterCardVirtual"}) {
        // Unlike the strings, a boolean missing from the body keeps its previous value. This
        // relies on these record keys holding booleans.
        lead.record[key] = flag(body, key, lead.record[key].get<bool>());
    }
    // An empty or unknown branch code clears all six branch fields.
    const auto branch = SandboxCatalogue::branch(text(body, "receiveCardBranchCode"));
    lead.record["receiveCardBranchProvince"] = utf8(branch ? branch->provinceName : QString());
    lead.record["receiveCardBranchProvinceCode"] = utf8(branch ? branch->provinceCode : QString());
    lead.record["receiveCardBranchDistrict"] = utf8(branch ? branch->districtName : QString());
    lead.record["receiveCardBranchDistrictCode"] = utf8(branch ? branch->districtCode : QString());
    lead.record["receiveCardBranchName"] = utf8(branch ? branch->name : QString());
    lead.record["receiveCardBranchAddress"] = utf8(branch ? branch->address : QString());
    // Non-empty parts are joined in the order detail, ward, district, province: "12 A", "", "Quận
    // 1", "TP" gives "12 A, Quận 1, TP".
    QStringList home;
    for (const char* key : {"receiveAtHomeDetail", "receiveAtHomeWards", "receiveAtHomeDistrict",
                            "receiveAtHomeProvince"}) {
        if (!text(body, key).isEmpty()) {
            home << text(body, key);
        }
    }
    lead.homeDelivery = home.join(QStringLiteral(", "));
    lead.lastStep = QStringLiteral("4-2");
    return success(routeOf(request));
}

SandboxOnboarding::Reply SandboxOnboarding::confirmSigning(
    SandboxLead& lead, const LocalHttpServer::Request& request) {
    const QString path = routeOf(request);
    const Json body = bodyOf(request);
    // A wrong OTP leaves the lead as it was.
    if (text(body, "otp") != QLatin1String(kOtp)) {
        return refusal(path, QStringLiteral("LEAD-06"),
                       QStringLiteral("Mã OTP không chính xác, vui lòng thử lại"));
    }
    const Json& record = lead.record;
    const bool card = record["isRegisterCard"].get<bool>();
    const bool atHome = record["isReceiveAtHome"].get<bool>();
    // The login is the user name from the service step, or the phone when that was left blank.
    const QString login = text(record, "userNameRegisterTiv").isEmpty()
                              ? lead.phone
                              : text(record, "userNameRegisterTiv");
    // After this, a public OTP confirmation without --resume answers LEAD-04 instead of reopening.
    lead.lastStep = QLatin1String(kOpened);
    // cif is "C" followed by the id padded to 8 digits, so id 1 gives "C00000001". The branch
    // address is filled only for a card collected at a branch, and the home address only for a
    // card delivered at home; both are empty when no card is registered.
    return success(
        path, {{"code", "00"},
               {"message", "Mở tài khoản thành công"},
               {"status", "SUCCESS"},
               {"cif", utf8(QStringLiteral("C%1").arg(lead.id, 8, 10, QLatin1Char('0')))},
               {"accountNumber", record["accountNumber"]},
               {"debitCardNumber", card ? "970488******4821" : ""},
               {"razUserName", utf8(login)},
               {"razReason", ""},
               {"fee", record["onlineFeeAmount"]},
               {"registerFATCAStatus", "SUCCESS"},
               {"updateCifStatus", "SUCCESS"},
               {"razStatus", "SUCCESS"},
               {"van", utf8(QStringLiteral("9704") + text(record, "accountNumber"))},
               {"holdStatus", ""},
               {"timeOfHolding", ""},
               {"accountNumberTransactionId", utf8(QStringLiteral("TX%1").arg(lead.id))},
               {"sessionId", utf8(lead.sessionToConfirmed)},
               {"fullName", record["fullName"]},
               {"cardName",
                utf8(card ? SandboxCatalogue::cardTitle(text(record, "cardRegister")) : QString())},
               {"addressBranch", card && !atHome ? record["receiveCardBranchAddress"] : Json("")},
               {"addressReceiveCard", utf8(card && atHome ? lead.homeDelivery : QString())}});
}

SandboxOnboarding::Reply SandboxOnboarding::contractPage(const LocalHttpServer::Request& request) {
    // Here the token comes from the query rather than from a header; a missing or unknown one
    // gives an HTML 401.
    const SandboxLead* lead = leadByToken(request.query(QStringLiteral("token")));
    if (!lead) {
        return {Answer{401, "<html><body><p>Phiên làm việc đã hết hạn.</p></body></html>",
                       "text/html; charset=utf-8"},
                QStringLiteral("text/html")};
    }
    // Every value is HTML-escaped before it is put into the page.
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html><html lang=\"vi\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width\"><title>Hợp đồng</title>"
            "<style>body{font-family:sans-serif;font-size:14px;margin:8px;color:#222}"
            "h1{font-size:17px;text-align:center}</style></head><body>"
            "<h1>GIẤY ĐỀ NGHỊ MỞ TÀI KHOẢN KIÊM HỢP ĐỒNG</h1>"
            "<p>Khách hàng: <b>%1</b></p><p>Số giấy tờ tùy thân: %2</p>"
            "<p>Số tài khoản: <b>%3</b></p><p>Địa chỉ: %4</p>"
            "<p>Khách hàng đồng ý mở tài khoản thanh toán tại Ngân hàng Kestal và tuân thủ các "
            "điều kiện giao dịch chung về mở và sử dụng tài khoản thanh toán.</p>"
            "<p>Hợp đồng có hiệu lực kể từ khi Khách hàng xác nhận bằng mã OTP.</p>"
            "</body></html>")
            .arg(text(lead->record, "fullName").toHtmlEscaped(), lead->pid.toHtmlEscaped(),
                 text(lead->record, "accountNumber").toHtmlEscaped(),
                 text(lead->record, "residentialAddress").toHtmlEscaped());
    return {Answer{200, page.toUtf8(), "text/html; charset=utf-8"}, QStringLiteral("text/html")};
}

SandboxLead& SandboxOnboarding::leadFor(const QString& phone, const QString& pid) {
    // Leads are keyed by pid. A new one takes the next id and a fresh record built from that id;
    // an existing one is returned unchanged, and updating its phone is left to the caller.
    auto found = leads_.find(pid);
    if (found == leads_.end()) {
        SandboxLead lead;
        lead.id = nextId_++;
        lead.phone = phone;
        lead.pid = pid;
        lead.record = customerRecord(lead.id, phone, pid);
        found = leads_.insert(pid, lead);
    }
    return *found;
}

SandboxLead* SandboxOnboarding::leadByToken(const QString& token) {
    // Leads that have not confirmed an OTP have an empty token, so without this check an empty
    // token would match them.
    if (token.isEmpty()) {
        return nullptr;
    }
    for (SandboxLead& lead : leads_) {
        if (lead.token == token) {
            return &lead;
        }
    }
    return nullptr;
}
