#include <QTest>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/log_masker.h"

using namespace ekyc;

namespace {

// The partner credential's shape: a label, a year and a 32-character key.
const QString kPartnerKey = QStringLiteral("kestal_partner_2024_0123456789abcdef0123456789abcdef");
const QString kJwt =
    QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIwOTEyMzQ1Njc4In0.c2lnbmF0dXJl");

}  // namespace

class LogMaskerTest : public QObject {
    Q_OBJECT

private slots:
    // The lines the module prints for every call, with what the service may add: nothing
    // personal or secret shows, and what tells the call's story does.
    void everyEndpoint_data();
    void everyEndpoint();
    void theMaskerHidesSecrets_data();
    void theMaskerHidesSecrets();
    void theMaskerHidesGivenSecretValuesAnywhere();
    // A value allowed in clear prints only when it looks like one; anything else is hidden.
    void allowedKeysWithOddValues_data();
    void allowedKeysWithOddValues();
    // Bodies cut off, nested, escaped or odd: no value shows.
    void brokenAndOddBodies_data();
    void brokenAndOddBodies();
    // Free text keeps its words; long digit runs, e-mail addresses and tokens go.
    void freeText_data();
    void freeText();
    // The module's own words after a quoted key are no value: only values are masked.
    void errorTextsKeepTheirWords_data();
    void errorTextsKeepTheirWords();
    // Error texts are masked when they are made: the words stay, the values go.
    void errorsCarryTheirWordsUnmasked();
    void aLongPictureShowsItsLength();
};

// The lines the module prints for every call, with what the service may add: nothing
// personal or secret shows, and what tells the call's story does.
void LogMaskerTest::everyEndpoint_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("registration body")
        << R"(API_REQUEST: {"phone":"0912345678","pid":"001090012345","channel":"MOBILE_Qem/android","partnerCode":")" +
               kPartnerKey + R"("})"
        << QStringList{"0912345678", "001090012345", kPartnerKey, "2024"}
        << QStringList{R"(API_REQUEST: {"phone":"*******678","pid":"*********345")",
                       R"("channel":"MOBILE_Qem/android","partnerCode":"***"})"};
    QTest::newRow("registration answer")
        << R"({"status":"SUCCESS","code":"LEAD-01","message":"Mã OTP đã gửi tới số 0912345678","data":{"jwt":")" +
               kJwt +
               R"(","sessionToConfirmed":"8f1c2e","phoneInput":"0912345678","phoneDB":"0987654321","phoneT24":"0912345678","lastStep":"3-2","type":"NEW","showData":true,"fullName":"Nguyễn Văn An"}}API_RESPONSE: )"
        << QStringList{"0912345678", "0987654321", kJwt, "8f1c2e", "Nguyễn", "Văn An"}
        << QStringList{
               R"({"status":"SUCCESS","code":"LEAD-01","message":"Mã OTP đã gửi tới số ***")",
               R"("lastStep":"3-2","type":"NEW","showData":true,"fullName":"***"}}API_RESPONSE: )"};
    QTest::newRow("OTP confirmation body")
        << R"(API_REQUEST: {"phone":"0912345678","pid":"001090012345","channel":"MOBILE_Qem/ios","sessionToConfirmed":"8f1c2e","otp":"482913","partnerCode":")" +
               kPartnerKey + R"("})"
        << QStringList{"0912345678", "001090012345", "8f1c2e", "482913", kPartnerKey}
        << QStringList{R"("sessionToConfirmed":"***","otp":"***")"};
    QTest::newRow("OTP confirmation answer")
        << R"({"status":"SUCCESS","code":"LEAD-03","message":"","path":"/user-api/lead-auth/public/api/confirmOTP","requestId":"6f0c1d2e-77aa-4b1e-9c2d-0d5e6f7a8b9c","data":{"id":48213,"jwt":")" +
               kJwt +
               R"(","lastStep":"4-1","type":"SPECIAL","phoneDB":"0912345678"}}API_RESPONSE: )"
        << QStringList{"48213", kJwt, "0912345678"}
        << QStringList{R"("path":"/user-api/lead-auth/public/api/confirmOTP")",
                       R"("requestId":"6f0c1d2e-77aa-4b1e-9c2d-0d5e6f7a8b9c")",
                       R"("lastStep":"4-1","type":"SPECIAL")"};
    QTest::newRow("special-number search")
        << R"(API_REQUEST: {"range":"7-9","suffix":"1990","isPhone":false})" << QStringList{"1990"}
        << QStringList{R"({"range":"7-9","suffix":"***","isPhone":false})"};
    QTest::newRow("special-number answer")
        << R"({"data":{"vip7":[{"account":"1991990","onlineFeeAmount":"1000000","offlineFeeAmount":"2000000","feeCurrency":"VND","vatAmount":100000.0,"vipCode":"V7","ownerName":"Trần Thị Bình"}],"vip8":null},"status":"SUCCESS","code":"","message":"","path":"/x","requestId":"r-1"}API_RESPONSE: )"
        << QStringList{"1991990", "Trần", "Bình"}
        << QStringList{
               R"({"account":"****990","onlineFeeAmount":"1000000","offlineFeeAmount":"2000000","feeCurrency":"VND","vatAmount":100000.0,"vipCode":"V7","ownerName":"***"}],"vip8":null})"};
    QTest::newRow("special-number selection and its answer")
        << R"(API_REQUEST: {"accountNumber":"1991990"} {"data":{"id":7,"accountNumber":"1991990","status":"HOLD","createdDate":"2026-12-13 09:15:02","updatedDate":"2026-12-13","alCode":"AL-77"},"status":"SUCCESS"})"
        << QStringList{"1991990", "2026-12-13", "AL-77"}
        << QStringList{R"("status":"HOLD","createdDate":"***")"};
    QTest::newRow("application record")
        << R"({"status":"SUCCESS","data":{"id":"L-1","type":"SPECIAL","status":"KYC_DONE","kycStatus":"PASS","phone":"0912345678","pid":"001090012345","email":"an.nguyen@gmail.com","dob":"01/02/1990","gender":"1","fullName":"Nguyễn Văn An","residentialAddress":"12 Lê Lợi","residentialWard":"Phường Bến Nghé","residentialWardCode":"26734","residentialDistrict":"Quận 1","residentialDistrictCode":"760","residentialProvince":"Hồ Chí Minh","residentialProvinceCode":"79","currentProvince":"Hà Nội","currentWard":"Phường Tràng Tiền","receiveAtHomeDetail":"7 Kim Mã","receiveCardBranchCode":"VN0010242","introducer":"Lê Văn Cường","companyCif":"99887766","secretQuestion":"SQS","answerQuestion":"Trường Lê Lợi","isQemUserNamelExist":false,"nameInCard":"NGUYEN VAN AN","onlineFeeAmount":"0","feeCurrency":"VND","uses":"SALARY","isUseCurAddress":true,"pidIssueDate":"03/04/2021","pidIssueLoc":"Cục Cảnh sát","homeTown":"Nam Định","identityNo":"001090012345"}}API_RESPONSE: )"
        << QStringList{"L-1",      "0912345678",  "001090012345", "an.nguyen", "01/02/1990",
                       "Nguyễn",   "Lê Lợi",      "Bến Nghé",     "26734",     "Quận 1",
                       "\"760\"",  "Hồ Chí Minh", "\"79\"",       "Hà Nội",    "Tràng Tiền",
                       "Kim Mã",   "Cường",       "99887766",     "NGUYEN",    "03/04/2021",
                       "Cảnh sát", "Nam Định"}
        << QStringList{
               R"("type":"SPECIAL","status":"KYC_DONE","kycStatus":"PASS","phone":"*******678")",
               R"("receiveCardBranchCode":"VN0010242")",
               R"("secretQuestion":"SQS","answerQuestion":"***","isQemUserNamelExist":false)",
               R"("onlineFeeAmount":"0","feeCurrency":"VND","uses":"SALARY","isUseCurAddress":true)",
               R"("homeTown":"***","identityNo":"***"}})"};
    QTest::newRow("card offer")
        << R"({"data":{"cards":[{"cardType":"VISA_DEBIT","title":"Thẻ ghi nợ Visa","urlImg":"visa.png","descriptionNew":[{"title":"Ưu đãi","content":["Hoàn tiền 5%","Hỗ trợ 19001234 hoặc hotro@kestal.vn"]}],"description":["Miễn phí năm đầu"],"holder":"NGUYEN VAN AN"}]},"status":"SUCCESS"}API_RESPONSE: )"
        << QStringList{"NGUYEN", "19001234", "hotro@kestal.vn"}
        << QStringList{
               R"("cardType":"VISA_DEBIT","title":"Thẻ ghi nợ Visa","urlImg":"visa.png")",
               R"("content":["Hoàn tiền 5%","Hỗ trợ *** hoặc ***"]}],"description":["Miễn phí năm đầu"],"holder":"***"})"};
    QTest::newRow("referrer lookup")
        << "API_REQUEST: https://onboard.kestal.vn/user-api/lead-auth/private/api/"
           "daoInfo?daoNumber=AB12"
        << QStringList{}
        << QStringList{
               "API_REQUEST: https://onboard.kestal.vn/user-api/lead-auth/private/api/"
               "daoInfo?daoNumber=AB12"};
    QTest::newRow("referrer lookup by a phone or an e-mail")
        << "API_REQUEST: https://onboard.kestal.vn/api/daoInfo?daoNumber=0912345678 "
           "https://onboard.kestal.vn/api/daoInfo?daoNumber=an.nguyen%40gmail.com"
        << QStringList{"0912345678", "an.nguyen", "gmail"}
        << QStringList{"daoInfo?daoNumber=*** https:"};
    QTest::newRow("referrer answer")
        << R"({"data":{"id":12,"name":"Phạm Minh Đức","area":"Miền Bắc","deliveryPoint":"CN Ba Đình","deptLevel":"3","deptParent":"HN","misId":"MIS0042","HHCompany":"Kestal","HHBName":"Ba Đình","LDCoCode":"VN001"},"status":"SUCCESS","code":"DAO-00"}API_RESPONSE: )"
        << QStringList{"12", "Phạm", "Đức", "Miền Bắc", "Ba Đình", "MIS0042", "Kestal", "VN001"}
        << QStringList{R"({"data":{"id":"***","name":"***","area":"***")",
                       R"(},"status":"SUCCESS","code":"DAO-00"}API_RESPONSE: )"};
    QTest::newRow("additional information")
        << R"(API_REQUEST: {"gender":"0","isUSCitizen":false,"residentialProvince":"Hồ Chí Minh","residentialProvinceCode":"79","residentialDistrict":"Quận 1","residentialDistrictCode":"760","residentialWard":"Phường Bến Nghé","residentialWardCode":"26734","residentialAddress":"12 Lê Lợi","isUseCurAddress":false,"currentProvince":"Hà Nội","currentDistrict":"Hoàn Kiếm","currentWard":"Tràng Tiền","currentProvinceCode":"01","currentDistrictCode":"002","currentWardCode":"00070","currentAddress":"5 Tràng Tiền","uses":"OTHER"})"
        << QStringList{"Hồ Chí Minh", "\"79\"",  "Quận 1", "\"760\"",   "Bến Nghé",
                       "26734",       "Lê Lợi",  "Hà Nội", "Hoàn Kiếm", "Tràng Tiền",
                       "\"01\"",      "\"002\"", "00070"}
        << QStringList{R"({"gender":"***","isUSCitizen":"***","residentialProvince":"***")",
                       R"("isUseCurAddress":false,)", R"("uses":"OTHER"})"};
    QTest::newRow("services and cards")
        << R"(API_REQUEST: {"answerQuestion":"Trường Lê Lợi","cardRegister":"VISA_DEBIT","daoCode":"AB12","emailRegisterTiv":"an.nguyen@gmail.com","isReceiveAtHome":true,"isRegisterCard":true,"isRegisterCardVirtual":false,"receiveAtHomeDetail":"7 Kim Mã","receiveAtHomeDistrict":"Ba Đình","receiveAtHomeDistrictCode":"001","receiveAtHomeProvince":"Hà Nội","receiveAtHomeProvinceCode":"01","receiveAtHomeWards":"Kim Mã","receiveAtHomeWardsCode":"00004","receiveCardBranchCode":"VN0010242","secretQuestion":"SQM","userNameRegisterTiv":"annguyen91"})"
        << QStringList{"Trường", "an.nguyen", "Kim Mã", "Ba Đình",   "\"001\"",
                       "Hà Nội", "\"01\"",    "00004",  "annguyen91"}
        << QStringList{
               R"("cardRegister":"VISA_DEBIT","daoCode":"AB12")",
               R"("isReceiveAtHome":true,"isRegisterCard":true,"isRegisterCardVirtual":false)",
               R"("receiveCardBranchCode":"VN0010242","secretQuestion":"SQM")"};
    QTest::newRow("signing OTP request and its message")
        << "Mã OTP đã được gửi tới số 0912 345 678 và email an.nguyen@gmail.com, hạn "
           "13/12/2026API_RESPONSE: "
        << QStringList{"0912", "345", "an.nguyen", "gmail", "13/12"}
        << QStringList{"Mã OTP đã được gửi tới số *** và email ***, hạn ***API_RESPONSE: "};
    QTest::newRow("final confirmation body")
        << R"(API_REQUEST: {"sessionToConfirmed":"8f1c2e","otp":"482913"})"
        << QStringList{"8f1c2e", "482913"}
        << QStringList{R"(API_REQUEST: {"sessionToConfirmed":"***","otp":"***"})"};
    QTest::newRow("final record")
        << R"({"status":"SUCCESS","path":"/user-api/lead-auth/private/api/confirmOTP","data":{"code":"00","message":"Thành công","status":"DONE","cif":"12345678","accountNumber":"1991990","debitCardNumber":"9704361234567890","razUserName":"annguyen91","razReason":"","fee":"1000000","registerFATCAStatus":"Y","updateCifStatus":"Y","razStatus":"OK","van":"9021234567890","holdStatus":"N","timeOfHolding":"13/12/2026 09:15","accountNumberTransactionId":"T-20261213-1","sessionId":"s-77","fullName":"Nguyễn Văn An","cardName":"Visa Debit","addressBranch":"CN Ba Đình","addressReceiveCard":"7 Kim Mã, Ba Đình"}}API_RESPONSE: )"
        << QStringList{"12345678",   "1991990", "9704361234567890", "annguyen91", "9021234567890",
                       "13/12/2026", "s-77",    "Nguyễn",           "Kim Mã",     "Ba Đình"}
        << QStringList{
               R"("code":"00","message":"Thành công","status":"DONE","cif":"*****678")",
               R"("debitCardNumber":"970436******7890")",
               R"("fee":"1000000","registerFATCAStatus":"Y","updateCifStatus":"Y","razStatus":"OK")",
               R"("van":"**********890","holdStatus":"N","timeOfHolding":"***")",
               R"("accountNumberTransactionId":"T-20261213-1")",
               R"("cardName":"Visa Debit")"};
    QTest::newRow("card front")
        << R"({"data":{"pid":"001090012345","name":"NGUYỄN VĂN AN","dob":"01/02/1990","address":"12 Lê Lợi","code":200,"croppedImage":"/9j/4AAQSkZJRg==","doe":"01/02/2030","home":"Nam Định","message":"OK","nationality":"Việt Nam","phone":"","requestId":"r-9","residentialDistrict":"Quận 1","residentialDistrictCode":"760","residentialProvince":"Hồ Chí Minh","residentialProvinceCode":"79","residentialStreet":"Lê Lợi","residentialWard":"Bến Nghé","residentialWardCode":"26734","sessionId":"s-1","sex":"Nam","type":"CHIP_ID","typeNew":"CCCD"},"status":"SUCCESS"}API_RESPONSE: )"
        << QStringList{"001090012345", "NGUYỄN", "01/02/1990", "Lê Lợi",  "/9j/",   "2030",
                       "Nam Định",     "Việt",   "Quận 1",     "\"760\"", "Hồ Chí", "\"79\"",
                       "Bến Nghé",     "26734",  "s-1",        "\"Nam\""}
        << QStringList{R"("pid":"*********345")", R"("code":200,"croppedImage":"<16 bytes>")",
                       R"("message":"OK")", R"("phone":"***","requestId":"r-9")",
                       R"("type":"CHIP_ID","typeNew":"CCCD"},"status":"SUCCESS"})"};
    QTest::newRow("card back and liveness")
        << R"({"data":{"issueDate":"03/04/2021","issueLoc":"Cục Cảnh sát","type":"CHIP_ID"},"status":"FAIL","message":"Ảnh mờ, vui lòng chụp lại"}API_RESPONSE: )"
        << QStringList{"03/04/2021", "Cục"}
        << QStringList{R"({"data":{"issueDate":"***","issueLoc":"***","type":"CHIP_ID"})",
                       R"("status":"FAIL","message":"Ảnh mờ, vui lòng chụp lại"})"};
    QTest::newRow("contract address")
        << "AAAA: https://onboard.kestal.vn/contract?token=" + kJwt << QStringList{kJwt}
        << QStringList{"AAAA: https://onboard.kestal.vn/contract?token=***"};
    QTest::newRow("a message carrying a record")
        << "{\"status\":\"FAIL\",\"message\":\"Hồ sơ {\\\"pid\\\":\\\"001090012345\\\","
           "\\\"name\\\":\\\"Nguyễn Văn An\\\",\\\"note\\\":\\\"x\\\"} đã tồn tại\"}"
        << QStringList{"001090012345", "Nguyễn"}
        << QStringList{
               "\"message\":\"Hồ sơ {\\\"pid\\\":\\\"*********345\\\",\\\"name\\\":"
               "\\\"***\\\",\\\"note\\\":\\\"***\\\"} đã tồn tại\"}"};
    QTest::newRow("unknown keys at any depth")
        << R"({"data":{"extra":{"people":[{"hometown":"Huế","identityNo":"079090001234","born":19900102,"notes":["gọi lại"]}]}}})"
        << QStringList{"Huế", "079090001234", "19900102", "gọi lại"}
        << QStringList{
               R"({"data":{"extra":{"people":[{"hometown":"***","identityNo":"***","born":"***","notes":["***"]}]}}})"};
}

void LogMaskerTest::everyEndpoint() {
    QFETCH(QString, line);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, shown);
    const QString masked = LogMasker::mask(line, {kPartnerKey, kJwt});
    for (const QString& value : hidden) {
        QVERIFY2(!masked.contains(value), qPrintable(value + " in " + masked));
    }
    for (const QString& part : shown) {
        QVERIFY2(masked.contains(part), qPrintable(part + " not in " + masked));
    }
}

void LogMaskerTest::theMaskerHidesSecrets_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("masked");
    QTest::newRow("answer with token and blanks")
        // (an ordinary literal: moc misreads a backslash inside a raw string)
        << "{\"data\": {\"jwt\" : \"eyJ.a\\\"b.c\", \"fee\": 3}}API_RESPONSE: "
        << R"({"data": {"jwt" : "***", "fee": 3}}API_RESPONSE: )";
    QTest::newRow("numbers and flags under secret keys")
        << R"({"otp":987654,"answerQuestion":true,"partnerCode":"k"})"
        << R"({"otp":"***","answerQuestion":"***","partnerCode":"***"})";
    QTest::newRow("authorization and bearer")
        << R"({"Authorization":"Bearer abc"} Authorization: Bearer xyz.1)"
        << R"({"Authorization":"***"} Authorization: Bearer ***)";
    QTest::newRow("token in a URL") << "API_REQUEST: https://s/contract?id=1&token=abc.def#top"
                                    << "API_REQUEST: https://s/contract?id=1&token=***#top";
    QTest::newRow("null stays null") << R"({"jwt":null,"name":null})"
                                     << R"({"jwt":null,"name":null})";
    QTest::newRow("nothing secret") << "Xin chào API_RESPONSE: "
                                    << "Xin chào API_RESPONSE: ";
    QTest::newRow("key in capitals") << R"({"OTP":"1","STATUS":"FAIL"})"
                                     << R"({"OTP":"***","STATUS":"FAIL"})";
    QTest::newRow("u-escaped key") << "{\"\\u006ftp\":\"123456\",\"st\\u0061tus\":\"OK\"}"
                                   << "{\"\\u006ftp\":\"***\",\"st\\u0061tus\":\"OK\"}";
    QTest::newRow("empty value") << R"({"otp":"","code":""})"
                                 << R"({"otp":"***","code":""})";
}

void LogMaskerTest::theMaskerHidesSecrets() {
    QFETCH(QString, line);
    QFETCH(QString, masked);
    QCOMPARE(LogMasker::mask(line), masked);
}

void LogMaskerTest::theMaskerHidesGivenSecretValuesAnywhere() {
    QCOMPARE(LogMasker::mask("key=kestal_2024_abc in text", {"", "kestal_2024_abc"}),
             "key=*** in text");
    // Too short to be a secret: masking it would mangle the line.
    QCOMPARE(LogMasker::mask("a short tok", {"tok"}), "a short tok");
}

// A value allowed in clear prints only when it looks like one; anything else is hidden.
void LogMaskerTest::allowedKeysWithOddValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("masked");
    QTest::newRow("a name under a code")
        << R"({"code":"Nguyễn Văn An","type":"001090012345","status":"A@B"})"
        << R"({"code":"***","type":"***","status":"***"})";
    QTest::newRow("text under an amount and a flag")
        << R"({"fee":"một triệu","showData":"0912345678","vatAmount":[1,"x"]})"
        << R"({"fee":"***","showData":"***","vatAmount":[1,"***"]})";
    QTest::newRow("a long request id") << "{\"requestId\":\"" + QString(65, 'a') + "\"}"
                                       << R"({"requestId":"***"})";
    QTest::newRow("words under a number of the person")
        << R"({"phone":"gọi 0912","accountNumber":1900123456,"pid":-12345})"
        << R"({"phone":"***","accountNumber":"*******456","pid":"***345"})";
    QTest::newRow("objects and lists under a code")
        << R"({"status":{"name":"A","code":"B"},"type":["X","Y y"]})"
        << R"({"status":{"name":"***","code":"B"},"type":["X","Y y"]})";
}

void LogMaskerTest::allowedKeysWithOddValues() {
    QFETCH(QString, line);
    QFETCH(QString, masked);
    QCOMPARE(LogMasker::mask(line), masked);
}

// Bodies cut off, nested, escaped or odd: no value shows.
void LogMaskerTest::brokenAndOddBodies_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("masked");
    // (ordinary literals wherever a backslash occurs: moc misreads one inside a raw string)
    QTest::newRow("cut off inside the value")
        << "{\"status\":\"SUCCESS\",\"data\":{\"jwt\":\"eyJhbGciOiJIUzI1NiJ9.e30"
        << R"({"status":"SUCCESS","data":{"jwt":"***")";
    QTest::newRow("cut off after an escaped quote") << "{\"otp\":\"12\\\"3456"
                                                    << R"({"otp":"***")";
    QTest::newRow("list value") << R"({"otp":["123456"],"code":"X"})"
                                << R"({"otp":["***"],"code":"X"})";
    QTest::newRow("object value")
        << "{\"sessionToConfirmed\":{\"value\":\"s-9\",\"next\":[1,\"]\"]},\"showData\":true}"
        << R"({"sessionToConfirmed":{"value":"***","next":["***","***"]},"showData":true})";
    QTest::newRow("list cut off") << "{\"otp\":[\"12\",\"34"
                                  << R"({"otp":["***","***")";
    QTest::newRow("JSON escaped in a message")
        << "{\"message\":\"{\\\"otp\\\":\\\"123456\\\",\\\"fee\\\":1}\"}"
        << "{\"message\":\"{\\\"otp\\\":\\\"***\\\",\\\"fee\\\":1}\"}";
    QTest::newRow("JSON escaped twice")
        << "\"{\\\"message\\\":\\\"{\\\\\\\"jwt\\\\\\\":\\\\\\\"abc\\\\\\\"}\\\"}\""
        << "\"{\\\"message\\\":\\\"{\\\\\\\"jwt\\\\\\\":\\\\\\\"***\\\\\\\"}\\\"}\"";
    QTest::newRow("escaped JSON cut off") << "{\"message\":\"{\\\"jwt\\\":\\\"eyJ.abc"
                                          << "{\"message\":\"{\\\"jwt\\\":\\\"***\\\"";
    QTest::newRow("escaped JSON under an unknown key") << "{\"m\":\"{\\\"code\\\":\\\"A\\\"}\"}"
                                                       << R"({"m":"***"})";
    QTest::newRow("quoted key word in a message")
        << "{\"message\":\"say \\\"otp\\\" now\",\"otp\":\"55\"}"
        << "{\"message\":\"say \\\"otp\\\" now\",\"otp\":\"***\"}";
    QTest::newRow("value ending in a backslash") << "{\"jwt\":\"a\\\\\",\"fee\":1}"
                                                 << R"({"jwt":"***","fee":1})";
    QTest::newRow("quote both closing a value and opening a key")
        << "{\"phone\":\"0912345678\"otp\":\"123456\"}"
        << "{\"phone\":\"*******678\"\"otp\":\"***\"}";
    QTest::newRow("key with no value before a secret") << "{\"pid\":\"otp\":\"123456\"}"
                                                       << "{\"pid\":\"***\":\"***\"}";
    QTest::newRow("a key after garbage") << "}}\"x\" ]]{\"otp\":\"123456\""
                                         << "}}\"x\" ]]{\"otp\":\"***\"";
    QTest::newRow("a quoted text after a key is its value") << "{\"otp\":\"123456\":1}"
                                                            << R"({"otp":"***":"***"})";
    QTest::newRow("a text with a colon in a list is no key") << R"({"otp":[["123456":"x"],"7"]})"
                                                             << R"({"otp":[["***":"***"],"***"]})";
    QTest::newRow("key with no value") << R"({"otp":)"
                                       << R"({"otp":)";
    QTest::newRow("bare words inside JSON") << R"({"status":SUCCESS,"x":Nguyen Van,An})"
                                            << R"({"status":SUCCESS,"x":"***" "***","***"})";
}

void LogMaskerTest::brokenAndOddBodies() {
    QFETCH(QString, line);
    QFETCH(QString, masked);
    QCOMPARE(LogMasker::mask(line), masked);
}

// Free text keeps its words; long digit runs, e-mail addresses and tokens go.
void LogMaskerTest::freeText_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("masked");
    QTest::newRow("numbers written in groups")
        << "gọi 0912.345.678, thẻ 9704-3612-3456-7890, sinh 01/02/1990, mã 12345"
        << "gọi ***, thẻ ***, sinh ***, mã 12345";
    QTest::newRow("a digit run inside a word") << "ref A0012345678B"
                                               << "ref A***B";
    QTest::newRow("e-mail addresses") << "gửi tới an.nguyen+1@mail.kestal.vn hoặc x@y"
                                      << "gửi tới *** hoặc x@y";
    QTest::newRow("digits right before an address") << "12345 6an@x.vn"
                                                    << "12345 ***";
    QTest::newRow("percent-encoded address") << "?daoNumber=an%40gmail.com&x=1"
                                             << "?daoNumber=***&x=1";
    QTest::newRow("a bare list") << R"(["Nguyễn Văn An",19900102,["Huế"]])"
                                 << R"(["***","***",["***"]])";
    QTest::newRow("brackets in a message") << "Lỗi [mã 0912345678] (xem 1234567)"
                                           << "Lỗi [\"***\" \"***\"] (xem ***)";
}

void LogMaskerTest::freeText() {
    QFETCH(QString, line);
    QFETCH(QString, masked);
    QCOMPARE(LogMasker::mask(line), masked);
}

// The module's own words after a quoted key are no value: only values are masked.
void LogMaskerTest::errorTextsKeepTheirWords_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("masked");
    QTest::newRow("type error of an identity number")
        << R"(JsonTypeError at "pid": expected text, found integer)"
        << R"(JsonTypeError at "pid": expected text, found integer)";
    QTest::newRow("required key")
        << R"(JsonTypeError at "data.accountNumber": required, but absent or null)"
        << R"(JsonTypeError at "data.accountNumber": required, but absent or null)";
    QTest::newRow("a value after the words is still masked")
        << R"(bad answer "phone": 0912345678 and "email": "a@b.vn")"
        << R"(bad answer "phone": "*******678" and "email": "***")";
}

void LogMaskerTest::errorTextsKeepTheirWords() {
    QFETCH(QString, line);
    QFETCH(QString, masked);
    QCOMPARE(LogMasker::mask(line), masked);
}

// Error texts are masked when they are made: the words stay, the values go.
void LogMaskerTest::errorsCarryTheirWordsUnmasked() {
    QCOMPARE(QString::fromUtf8(
                 JsonTypeError("pid", QStringLiteral("expected text, found integer")).what()),
             R"(JsonTypeError at "pid": expected text, found integer)");
    QCOMPARE(JsonTypeError("data.phone", QStringLiteral("integer out of range"))
                 .within("items[2]")
                 .message(),
             R"(JsonTypeError at "items[2].data.phone": integer out of range)");
}

void LogMaskerTest::aLongPictureShowsItsLength() {
    const QString picture(41230, QLatin1Char('A'));
    QCOMPARE(LogMasker::mask("{\"data\":{\"croppedImage\":\"" + picture + "\"}}"),
             R"({"data":{"croppedImage":"<41230 bytes>"}})");
}

QTEST_MAIN(LogMaskerTest)
#include "log_masker_test.moc"
