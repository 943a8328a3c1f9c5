/*
 * Tests how amounts are written as money in EKycMoneyFormat and how EKycAccountList turns a fee
 * into text, using Qt data-driven tests. Each _data slot declares columns and adds named rows.
 * QtTest then runs the slot of the same name once per row, and QFETCH reads that row's cells. The
 * first table covers grouping and rounding, the second covers texts that give no amount, and the
 * third covers a fee read as the charged fee or as the list price.
 */
#include <QTest>

#include "ekyc/step_two/account_list/ekyc_account_list.h"
#include "ekyc/utils/ekyc_money_format.h"

using namespace ekyc;

class EKycMoneyFormatTest : public QObject {
    Q_OBJECT

private slots:
    // Expected texts show whole units. A fraction of .5 or more rounds up and one below rounds
    // down, so 999.5 gains a digit and becomes 1 000, while 1234567.49 becomes 1 234 567. Groups
    // of three digits are split by blanks, and the sign stays in front.
    void amountsAreGroupedByBlanks_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one and a half million") << "1500000"
                                                << "1 500 000";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("below a thousand") << "999"
                                          << "999";
        QTest::newRow("decimal text") << "50000.0"
                                      << "50 000";
        QTest::newRow("half rounds up") << "999.5"
                                        << "1 000";
        QTest::newRow("below half rounds down") << "1234567.49"
                                                << "1 234 567";
        QTest::newRow("negative") << "-2500"
                                  << "-2 500";
        QTest::newRow("exponent") << "1e6"
                                  << "1 000 000";
        QTest::newRow("billions") << "385000000000"
                                  << "385 000 000 000";
    }

    void amountsAreGroupedByBlanks() {
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        QCOMPARE(EKycMoneyFormat::oCcy(amount), std::optional<QString>(shown));
        QCOMPARE(EKycMoneyFormat::oCcy(amount.toDouble()), shown);
    }

    // Every row here must make the text overload return nullopt: empty text, letters, text already
    // grouped with commas, and the nan and inf spellings.
    void textThatIsNoNumberIsNoAmount_data() {
        QTest::addColumn<QString>("amount");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("grouped already") << "1,500,000";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("infinite") << "inf";
    }

    void textThatIsNoNumberIsNoAmount() {
        QFETCH(QString, amount);
        QCOMPARE(EKycMoneyFormat::oCcy(amount), std::nullopt);
    }

    // Only the exact text "0" reads as the free label for the charged fee. "0.0" has the value
    // zero but still reads as money, and the list price always reads as money when it is a number.
    // Text that is no number comes back unchanged from both.
    void theResultTableReadsFeesAsMoney_data() {
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("shownFee");
        QTest::addColumn<QString>("shownListPrice");
        QTest::newRow("free") << "0"
                              << "Miễn phí"
                              << "0 VND";
        QTest::newRow("zero written as decimal") << "0.0"
                                                 << "0 VND"
                                                 << "0 VND";
        QTest::newRow("charged") << "38500000"
                                 << "38 500 000 VND"
                                 << "38 500 000 VND";
        QTest::newRow("not a number is shown as sent") << "liên hệ"
                                                       << "liên hệ"
                                                       << "liên hệ";
    }

    void theResultTableReadsFeesAsMoney() {
        QFETCH(QString, fee);
        QFETCH(QString, shownFee);
        QFETCH(QString, shownListPrice);
        // The same fee goes through feeText, which shows the charged fee, and through moneyText,
        // which shows the list price.
        QCOMPARE(EKycAccountList::feeText(fee), shownFee);
        QCOMPARE(EKycAccountList::moneyText(fee), shownListPrice);
    }
};

QTEST_MAIN(EKycMoneyFormatTest)
#include "ekyc_money_format_test.moc"
