/*
 * Table-driven check of Diacritics::remove. Each row pairs accented text with its expected plain
 * form, covering tone marks, horn and breve vowels, stacked marks, the d with stroke in both
 * cases, and capitals. Digits, spaces and signs such as "-", "/" and "," pass through unchanged.
 */
#include <QTest>

#include "platform/text/diacritics.h"

class DiacriticsTest : public QObject {
    Q_OBJECT

private slots:
    void removesVietnameseAccents_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("tones") << "Hà Nội"
                               << "Ha Noi";
        QTest::newRow("horns and breve") << "Phường Ơn Ưng Ăn"
                                         << "Phuong On Ung An";
        QTest::newRow("d with stroke") << "Đống Đa đường"
                                       << "Dong Da duong";
        QTest::newRow("stacked marks") << "Quảng Ngãi, Bến Tre, Kiến Thụy"
                                       << "Quang Ngai, Ben Tre, Kien Thuy";
        QTest::newRow("capitals kept") << "ẤP ỨNG HÒA"
                                       << "AP UNG HOA";
        QTest::newRow("digits and signs kept") << "Quận 1 - B/2, số 5"
                                               << "Quan 1 - B/2, so 5";
    }

    // Each data row runs once, with its text and plain columns fetched by name.
    void removesVietnameseAccents() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(platform::Diacritics::remove(text), plain);
    }
};

QTEST_MAIN(DiacriticsTest)
#include "diacritics_test.moc"
