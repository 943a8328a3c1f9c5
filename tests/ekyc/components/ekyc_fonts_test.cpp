/*
 * Checks EKycFonts. A font asked for by a named family keeps the pixel size, weight and italic
 * given, and still covers every letter in kVietnamese when that family is missing. loadFrom takes
 * a font file put in a folder under a family's file name and leaves the other families as they
 * were.
 */
#include <QFile>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include "ekyc/utils/ekyc_fonts.h"

using namespace ekyc;

namespace {

const QString kVietnamese =
    "Bước 1: Thông tin cơ bản. Còn lại 10/10 số. Đăng ký thành công. "
    "ẮẰẲẴẶắằẳẵặẤẦẨẪẬấầẩẫậĐđỀỂỄỆềểễệỈỊỉịỐỒỔỖỘốồổỗộỚỜỞỠỢớờởỡợỤỦụủỨỪỬỮỰứừửữựỲỴỶỸỳỵỷỹ";

}  // namespace

class EKycFontsTest : public QObject {
    Q_OBJECT

private slots:
    void missingFamiliesFallBackToAFontWithEveryVietnameseLetter_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("medium") << EKycFonts::kMedium;
        QTest::newRow("semibold") << EKycFonts::kSemibold;
        QTest::newRow("bold") << EKycFonts::kBold;
    }

    void missingFamiliesFallBackToAFontWithEveryVietnameseLetter() {
        QFETCH(QString, name);
        // Weight 600 must come back as QFont::DemiBold, italic set, at 14 pixels.
        const QFont font = EKycFonts::font(name, 14, 600, true);
        QCOMPARE(font.pixelSize(), 14);
        QCOMPARE(font.weight(), QFont::DemiBold);
        QVERIFY(font.italic());
        const QFontMetrics metrics(font);
        // inFont is checked letter by letter, so the failure message names the first letter the
        // resolved family cannot draw.
        for (const QChar letter : kVietnamese) {
            QVERIFY2(metrics.inFont(letter), qPrintable(font.family() + " lacks " + letter));
        }
    }

    void familyFileInTheFontFolderIsUsed() {
        const QString source = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
        if (!QFile::exists(source)) {
            QSKIP("no stand-in font file installed");
        }
        QTemporaryDir fonts;
        // An installed font file is copied under the bold family's file name, and the test is
        // skipped where that file is absent; medium's family is read before loading so it can be
        // compared afterwards.
        QVERIFY(QFile::copy(source, fonts.filePath("svn_gilroy_bold.ttf")));
        const QString medium = EKycFonts::family(EKycFonts::kMedium);

        EKycFonts::loadFrom(fonts.path());
        QCOMPARE(EKycFonts::family(EKycFonts::kBold), QString("DejaVu Sans Mono"));
        QCOMPARE(EKycFonts::font(EKycFonts::kBold, 16).family(), QString("DejaVu Sans Mono"));
        QCOMPARE(EKycFonts::family(EKycFonts::kMedium), medium);
    }
};

QTEST_MAIN(EKycFontsTest)
#include "ekyc_fonts_test.moc"
