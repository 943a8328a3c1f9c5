/*
 * Checks the exact JSON text that each request record's toJson writes. Every data row builds a
 * record, writes it, and pairs the result with the expected text, and the test compares the two as
 * strings. Because the comparison is textual, it pins key order, compact separators, empty values
 * and escaping, not only the values.
 */
#include <QTest>

#include "ekyc/apis/models/request/four_point_one_request_model.h"
#include "ekyc/apis/models/request/four_point_two_request_model.h"
#include "ekyc/apis/models/request/search_special_account_request_model.h"
#include "ekyc/apis/models/request/select_special_account_request_model.h"
#include "ekyc/apis/models/request/step_four_otp_confirm_request_model.h"
#include "ekyc/apis/models/request/step_one_confirm_otp_request_model.h"
#include "ekyc/apis/models/request/step_one_request_model.h"

using namespace ekyc;

class RequestRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Records built with braces fill members in declaration order; the expected texts show which
    // key each position lands in, for example phone, pid, channel and partnerCode for
    // registration.
    void jsonText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("registration")
            << StepOneRequestModel{"0901234567", "001099012345", "MOBILE_Qem/android",
                                   "kestal_partner"}
                   .toJson()
            << R"({"phone":"0901234567","pid":"001099012345","channel":"MOBILE_Qem/android","partnerCode":"kestal_partner"})";
        // An empty partnerCode is still written as an empty string rather than left out.
        QTest::newRow("public OTP confirmation")
            << StepOneConfirmOTPRequestModel{"0901234567", "001099012345", "MOBILE_Qem/ios",
                                             "sess-1",     "123456",       ""}
                   .toJson()
            << R"({"phone":"0901234567","pid":"001099012345","channel":"MOBILE_Qem/ios","sessionToConfirmed":"sess-1","otp":"123456","partnerCode":""})";
        // false is written as a JSON literal and an empty suffix as an empty string, so neither
        // disappears from the text.
        QTest::newRow("search, empty ending")
            << SearchSpecialAccountRequestModel{"3-6", "", false}.toJson()
            << R"({"range":"3-6","suffix":"","isPhone":false})";
        QTest::newRow("search, phone")
            << SearchSpecialAccountRequestModel{"10-12", "6868", true}.toJson()
            << R"({"range":"10-12","suffix":"6868","isPhone":true})";
        QTest::newRow("selection") << SelectSpecialAccountRequestModel{"0901234567"}.toJson()
                                   << R"({"accountNumber":"0901234567"})";
        QTest::newRow("signing OTP confirmation")
            << StepFourOTPConfirmRequestModel{"sess-4", "654321"}.toJson()
            << R"({"sessionToConfirmed":"sess-4","otp":"654321"})";

        FourPointOneRequestModel one;
        one.gender = "1";
        one.isUSCitizen = false;
        one.residentialProvince = "Hà Nội";
        one.residentialProvinceCode = "01";
        one.residentialDistrict = "Quận Ba Đình";
        one.residentialDistrictCode = "001";
        one.residentialWard = "Phường Phúc Xá";
        one.residentialWardCode = "00001";
        // The address holds a double quote, a backslash and a newline, which must come out as
        // backslash-quote, a doubled backslash and backslash-n inside the JSON string.
        one.residentialAddress = "Số 1 \"Ngõ\" 2\\3\n";
        one.isUseCurAddress = true;
        one.currentProvince = "Hồ Chí Minh";
        one.currentDistrict = "Quận 1";
        one.currentWard = "Bến Nghé";
        one.currentProvinceCode = "79";
        one.currentDistrictCode = "760";
        one.currentWardCode = "26740";
        one.currentAddress = "12 Lê Lợi";
        one.uses = "SALARY";
        QTest::newRow("additional information")
            << one.toJson()
            << R"({"gender":"1","isUSCitizen":false,"residentialProvince":"Hà Nội","residentialProvinceCode":"01",)"
               R"("residentialDistrict":"Quận Ba Đình","residentialDistrictCode":"001","residentialWard":"Phường Phúc Xá",)"
               // moc misreads backslashes inside raw strings: this line is an ordinary literal.
               "\"residentialWardCode\":\"00001\",\"residentialAddress\":\"Số 1 \\\"Ngõ\\\" "
               "2\\\\3\\n\","
               R"("isUseCurAddress":true,)"
               R"("currentProvince":"Hồ Chí Minh","currentDistrict":"Quận 1","currentWard":"Bến Nghé",)"
               R"("currentProvinceCode":"79","currentDistrictCode":"760","currentWardCode":"26740",)"
               R"("currentAddress":"12 Lê Lợi","uses":"SALARY"})";

        // Each member holds a different value, so two keys written in swapped places would show in
        // the text.
        FourPointTwoRequestModel two;
        two.answerQuestion = "Trường Tiểu học Lê Văn Tám";
        // An empty cardRegister must still appear in the text with an empty string value.
        two.cardRegister = "";
        two.daoCode = "AB12";
        two.emailRegisterTiv = "a@b.vn";
        two.isReceiveAtHome = true;
        two.isRegisterCard = false;
        two.isRegisterCardVirtual = true;
        two.receiveAtHomeDetail = "12 Lê Lợi";
        two.receiveAtHomeDistrict = "Quận 1";
        two.receiveAtHomeDistrictCode = "760";
        two.receiveAtHomeProvince = "Hồ Chí Minh";
        two.receiveAtHomeProvinceCode = "79";
        two.receiveAtHomeWards = "Bến Nghé";
        two.receiveAtHomeWardsCode = "26740";
        two.receiveCardBranchCode = "VN0010001";
        two.secretQuestion = "SQS";
        two.userNameRegisterTiv = "nguyenvana";
        QTest::newRow("services and cards")
            << two.toJson()
            << R"({"answerQuestion":"Trường Tiểu học Lê Văn Tám","cardRegister":"","daoCode":"AB12",)"
               R"("emailRegisterTiv":"a@b.vn","isReceiveAtHome":true,"isRegisterCard":false,)"
               R"("isRegisterCardVirtual":true,"receiveAtHomeDetail":"12 Lê Lợi","receiveAtHomeDistrict":"Quận 1",)"
               R"("receiveAtHomeDistrictCode":"760","receiveAtHomeProvince":"Hồ Chí Minh",)"
               R"("receiveAtHomeProvinceCode":"79","receiveAtHomeWards":"Bến Nghé","receiveAtHomeWardsCode":"26740",)"
               R"("receiveCardBranchCode":"VN0010001","secretQuestion":"SQS","userNameRegisterTiv":"nguyenvana"})";
        // A tab becomes backslash-t and the 0x01 character becomes backslash-u0001 with four hex
        // digits. The slash and the non-ASCII letters are written as they are, not as escapes.
        QTest::newRow("control characters escaped, other letters not")
            << SelectSpecialAccountRequestModel{QStringLiteral("a\tb\x01/ữ€")}.toJson()
            << "{\"accountNumber\":\"a\\tb\\u0001/ữ€\"}";
    }

    // Both sides are QStrings, so a failing row prints the two texts in full.
    void jsonText() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(RequestRecordsTest)
#include "request_records_test.moc"
