#include <QTest>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/log_masker.h"

using namespace ekyc;

class LogMaskerTest : public QObject {
    Q_OBJECT

private slots:
    void theMaskerHidesSecrets_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("masked");
        QTest::newRow("request body")
            << R"(API_REQUEST: {"phone":"0901","otp":"987654","sessionToConfirmed":"s-1"})"
            << R"(API_REQUEST: {"phone":"*901","otp":"***","sessionToConfirmed":"***"})";
        QTest::newRow("session identifier") << R"({"data":{"sessionId":"abc","fee":"0"}})"
                                            << R"({"data":{"sessionId":"***","fee":"0"}})";
        QTest::newRow("answer with token and blanks")
            // (an ordinary literal: moc misreads a backslash inside a raw string)
            << "{\"data\": {\"jwt\" : \"eyJ.a\\\"b.c\", \"id\": 3}}API_RESPONSE: "
            << R"({"data": {"jwt" : "***", "id": 3}}API_RESPONSE: )";
        QTest::newRow("numeric otp, security answer, credential key")
            << R"({"otp":987654,"answerQuestion":"Trường Lê Lợi","partnerCode":"k"})"
            << R"({"otp":"***","answerQuestion":"***","partnerCode":"***"})";
        QTest::newRow("authorization and bearer")
            << R"({"Authorization":"Bearer abc"} Authorization: Bearer xyz.1)"
            << R"({"Authorization":"***"} Authorization: Bearer ***)";
        QTest::newRow("token in a URL") << "API_REQUEST: https://s/contract?id=1&token=abc.def#top"
                                        << "API_REQUEST: https://s/contract?id=1&token=***#top";
        QTest::newRow("null stays null") << R"({"jwt":null})"
                                         << R"({"jwt":null})";
        QTest::newRow("nothing secret") << "Xin chào API_RESPONSE: "
                                        << "Xin chào API_RESPONSE: ";
    }

    void theMaskerHidesSecrets() {
        QFETCH(QString, line);
        QFETCH(QString, masked);
        QCOMPARE(LogMasker::mask(line), masked);
    }

    void theMaskerHidesGivenSecretValuesAnywhere() {
        QCOMPARE(LogMasker::mask("key=kestal_2024_abc in text", {"", "kestal_2024_abc"}),
                 "key=*** in text");
        // Too short to be a secret: masking it would mangle the line.
        QCOMPARE(LogMasker::mask("a short tok", {"tok"}), "a short tok");
    }

    // Bodies cut off, nested, escaped or odd: the secret never shows.
    void brokenAndOddBodies_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("masked");
        // (ordinary literals wherever a backslash occurs: moc misreads one inside a raw string)
        QTest::newRow("cut off inside the value")
            << "{\"status\":\"SUCCESS\",\"data\":{\"jwt\":\"eyJhbGciOiJIUzI1NiJ9.e30"
            << R"({"status":"SUCCESS","data":{"jwt":"***")";
        QTest::newRow("cut off after an escaped quote") << "{\"otp\":\"12\\\"3456"
                                                        << R"({"otp":"***")";
        QTest::newRow("list value") << R"({"otp":["123456"],"code":"X"})"
                                    << R"({"otp":"***","code":"X"})";
        QTest::newRow("object value")
            << "{\"sessionToConfirmed\":{\"value\":\"s-9\",\"next\":[1,\"]\"]},\"ok\":true}"
            << R"({"sessionToConfirmed":"***","ok":true})";
        QTest::newRow("list cut off") << "{\"otp\":[\"12\",\"34"
                                      << R"({"otp":"***")";
        QTest::newRow("JSON escaped in a string")
            << "{\"message\":\"{\\\"otp\\\":\\\"123456\\\",\\\"n\\\":1}\"}"
            << "{\"message\":\"{\\\"otp\\\":\\\"***\\\",\\\"n\\\":1}\"}";
        QTest::newRow("JSON escaped twice")
            << "\"{\\\"m\\\":\\\"{\\\\\\\"jwt\\\\\\\":\\\\\\\"abc\\\\\\\"}\\\"}\""
            << "\"{\\\"m\\\":\\\"{\\\\\\\"jwt\\\\\\\":\\\\\\\"***\\\\\\\"}\\\"}\"";
        QTest::newRow("escaped JSON cut off") << "{\"message\":\"{\\\"jwt\\\":\\\"eyJ.abc"
                                              << "{\"message\":\"{\\\"jwt\\\":\\\"***\\\"";
        QTest::newRow("u-escaped key") << "{\"\\u006ftp\":\"123456\"}"
                                       << "{\"\\u006ftp\":\"***\"}";
        QTest::newRow("u-escaped key in escaped JSON")
            << "{\"m\":\"{\\\"\\\\u006awt\\\":\\\"abc\\\"}\"}"
            << "{\"m\":\"{\\\"\\\\u006awt\\\":\\\"***\\\"}\"}";
        QTest::newRow("token keys")
            << R"({"token":"abc","accessToken":"def","tokenType":"Bearer"})"
            << R"({"token":"***","accessToken":"***","tokenType":"Bearer"})";
        QTest::newRow("key in capitals") << R"({"OTP":"1","AccessToken":"x"})"
                                         << R"({"OTP":"***","AccessToken":"***"})";
        QTest::newRow("quoted key word in a message")
            << "{\"message\":\"say \\\"otp\\\" now\",\"otp\":\"55\"}"
            << "{\"message\":\"say \\\"otp\\\" now\",\"otp\":\"***\"}";
        QTest::newRow("value ending in a backslash") << "{\"jwt\":\"a\\\\\",\"id\":1}"
                                                     << R"({"jwt":"***","id":1})";
        QTest::newRow("stray backslash before the key") << "\\\"otp\":\"123456\""
                                                        << "\\\"otp\":\"***\"";
        QTest::newRow("value quoted at another level") << "{\"otp\":\\\"123456\\\"}"
                                                       << "{\"otp\":\\\"***\\\"}";
        QTest::newRow("quote both closing a value and opening a key")
            << "{\"phone\":\"0912345678\"otp\":\"123456\"}"
            << "{\"phone\":\"*******678\"otp\":\"***\"}";
        QTest::newRow("key with no value before a secret") << "{\"pid\":\"otp\":\"123456\"}"
                                                           << "{\"pid\":\"***\":\"***\"}";
        QTest::newRow("empty value") << R"({"otp":""})"
                                     << R"({"otp":"***"})";
        QTest::newRow("key with no value") << R"({"otp":)"
                                           << R"({"otp":)";
        QTest::newRow("bearer in escaped JSON")
            << "{\"m\":\"{\\\"Authorization\\\":\\\"Bearer abc\\\"}\"}"
            << "{\"m\":\"{\\\"Authorization\\\":\\\"***\\\"}\"}";
    }

    void brokenAndOddBodies() {
        QFETCH(QString, line);
        QFETCH(QString, masked);
        QCOMPARE(LogMasker::mask(line), masked);
    }

    void personalData_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("masked");
        QTest::newRow("identity, customer and phone numbers keep their last 3")
            << R"({"pid":"001234567890","cif":"12345678","phone":"0912345678","phoneT24":"0987654321"})"
            << R"({"pid":"*********890","cif":"*****678","phone":"*******678","phoneT24":"*******321"})";
        QTest::newRow("phone numbers of the registration")
            << R"({"phoneInput":"0912345678","phoneDB":"0911111222"})"
            << R"({"phoneInput":"*******678","phoneDB":"*******222"})";
        QTest::newRow("a number written as a number") << R"({"pid":1234567})"
                                                      << R"({"pid":"****567"})";
        QTest::newRow("too short to keep any") << R"({"phone":"678"})"
                                               << R"({"phone":"***"})";
        QTest::newRow("card number keeps its first 6 and last 4")
            << R"({"debitCardNumber":"9704361234567890"})"
            << R"({"debitCardNumber":"970436******7890"})";
        QTest::newRow("names, birth date, addresses")
            << R"({"name":"NGUYỄN VĂN A","fullName":"Nguyễn Văn A","nameInCard":"NGUYEN VAN A","dob":"01/02/1990"})"
            << R"({"name":"***","fullName":"***","nameInCard":"***","dob":"***"})";
        QTest::newRow("addresses")
            << R"({"address":"12 Lê Lợi","home":"Hà Đông","residentialAddress":"3 Hàng Bạc","currentAddress":"5 Trần Phú","residentialStreet":"Hàng Bạc","receiveAtHomeDetail":"7 Kim Mã","addressReceiveCard":"7 Kim Mã, Ba Đình"})"
            << R"({"address":"***","home":"***","residentialAddress":"***","currentAddress":"***","residentialStreet":"***","receiveAtHomeDetail":"***","addressReceiveCard":"***"})";
        QTest::newRow("catalogue names and branch addresses stay")
            << R"({"provinceName":"Hà Nội","branchAddress":"1 Lý Thái Tổ","addressBranch":"CN Hà Nội"})"
            << R"({"provinceName":"Hà Nội","branchAddress":"1 Lý Thái Tổ","addressBranch":"CN Hà Nội"})";
        QTest::newRow("picture") << R"({"croppedImage":"/9j/4AAQSkZJRg==","code":0})"
                                 << R"({"croppedImage":"<16 bytes>","code":0})";
        QTest::newRow("picture cut off") << "{\"croppedImage\":\"/9j/4AAQ"
                                         << R"({"croppedImage":"<8 bytes>")";
        QTest::newRow("every record of a list")
            << R"({"data":[{"name":"A","code":"1"},{"name":"B"}]})"
            << R"({"data":[{"name":"***","code":"1"},{"name":"***"}]})";
        QTest::newRow("null stays null") << R"({"name":null,"pid":null})"
                                         << R"({"name":null,"pid":null})";
    }

    void personalData() {
        QFETCH(QString, line);
        QFETCH(QString, masked);
        QCOMPARE(LogMasker::mask(line), masked);
    }

    // Each kind of personal data the registration, the application record, the card answers and
    // the final record carry, by key.
    void personalDataByKey_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("masked");
        QTest::newRow("e-mail")
            << R"({"email":"an.nguyen@gmail.com","emailRegisterTiv":"an@kestal.vn"})"
            << R"({"email":"***","emailRegisterTiv":"***"})";
        QTest::newRow("login names, often the phone number")
            << R"({"userNameRegisterTiv":"0912345678","razUserName":"annguyen91"})"
            << R"({"userNameRegisterTiv":"***","razUserName":"***"})";
        QTest::newRow("account numbers keep their last 3")
            << R"({"accountNumber":"0912345678","van":"9021234567890"})"
            << R"({"accountNumber":"*******678","van":"**********890"})";
        QTest::newRow("card dates and place of issue")
            << R"({"issueDate":"03/04/2021","issueLoc":"CỤC CẢNH SÁT","doe":"17/03/2031"})"
            << R"({"issueDate":"***","issueLoc":"***","doe":"***"})";
        QTest::newRow("the record's card dates and place")
            << R"({"pidIssueDate":"03/04/2021","pidIssueLoc":"Hà Nội"})"
            << R"({"pidIssueDate":"***","pidIssueLoc":"***"})";
        QTest::newRow("gender and nationality")
            << R"({"gender":"F","sex":"Nữ","nationality":"Việt Nam"})"
            << R"({"gender":"***","sex":"***","nationality":"***"})";
        QTest::newRow("in capitals, in escaped JSON")
            << "{\"m\":\"{\\\"EMAIL\\\":\\\"a@b.vn\\\"}\"}"
            << "{\"m\":\"{\\\"EMAIL\\\":\\\"***\\\"}\"}";
        QTest::newRow("a number as a number") << R"({"accountNumber":1900123456})"
                                              << R"({"accountNumber":"*******456"})";
        QTest::newRow("look-alike keys stay")
            << R"({"isQemEmailExist":true,"accountNumberTransactionId":"T-1"})"
            << R"({"isQemEmailExist":true,"accountNumberTransactionId":"T-1"})";
    }

    void personalDataByKey() {
        QFETCH(QString, line);
        QFETCH(QString, masked);
        QCOMPARE(LogMasker::mask(line), masked);
    }

    // The module's own words after a quoted key are no value: only values are masked.
    void errorTextsKeepTheirWords_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("masked");
        QTest::newRow("type error of an identity number")
            << R"(JsonTypeError at "pid": expected text, found integer)"
            << R"(JsonTypeError at "pid": expected text, found integer)";
        QTest::newRow("required key")
            << R"(JsonTypeError at "accountNumber": required, but absent or null)"
            << R"(JsonTypeError at "accountNumber": required, but absent or null)";
        QTest::newRow("key of a secret") << R"(JsonTypeError at "jwt": expected text, found list)"
                                         << R"(JsonTypeError at "jwt": expected text, found list)";
        QTest::newRow("a value after the words is still masked")
            << R"(bad answer "phone": 0912345678 and "email": "a@b.vn")"
            << R"(bad answer "phone": "*******678" and "email": "***")";
        QTest::newRow("boolean and negative number") << R"({"otp":true,"pid":-12345})"
                                                     << R"({"otp":"***","pid":"***345"})";
    }

    void errorTextsKeepTheirWords() {
        QFETCH(QString, line);
        QFETCH(QString, masked);
        QCOMPARE(LogMasker::mask(line), masked);
    }

    // Error texts are masked when they are made: the words stay, the values go.
    void errorsCarryTheirWordsUnmasked() {
        QCOMPARE(QString::fromUtf8(
                     JsonTypeError("pid", QStringLiteral("expected text, found integer")).what()),
                 R"(JsonTypeError at "pid": expected text, found integer)");
        QCOMPARE(JsonTypeError("data.phone", QStringLiteral("integer out of range"))
                     .within("items[2]")
                     .message(),
                 R"(JsonTypeError at "items[2].data.phone": integer out of range)");
    }

    void aLongPictureShowsItsLength() {
        const QString picture(41230, QLatin1Char('A'));
        QCOMPARE(LogMasker::mask("{\"data\":{\"croppedImage\":\"" + picture + "\"}}"),
                 R"({"data":{"croppedImage":"<41230 bytes>"}})");
    }
};

QTEST_MAIN(LogMaskerTest)
#include "log_masker_test.moc"
