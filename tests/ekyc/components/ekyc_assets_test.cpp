/*
 * Checks how asset names resolve to files under the folder named by the EKYC_ASSETS_DIR
 * environment variable, which init points at a temporary directory. Names with or without a
 * leading "./" resolve alike. Names that climb out, are absolute or lack the assets prefix resolve
 * to nothing. When no file exists the pixmap is a drawn placeholder with a fixed size per name,
 * and a file written later takes its place. Camera frames and the instruction GIF are checked by
 * sampling pixel alpha and frames, with no file written for them.
 */
#include <QImage>
#include <QMovie>
#include <QTemporaryDir>
#include <QTest>

#include "ekyc/utils/ekyc_assets.h"

using namespace ekyc;

// Each test points the resolver at a folder of its own, as a packaged app would.
class EKycAssetsTest : public QObject {
    Q_OBJECT

private slots:
    // One QTemporaryDir serves every test in the object, and init only re-exports its path.
    // Pictures written by one test therefore stay for later ones, and each test writes names the
    // others don't read.
    void init() {
        QVERIFY(root_.isValid());
        qputenv("EKYC_ASSETS_DIR", root_.path().toUtf8());
    }

    void cleanup() { qunsetenv("EKYC_ASSETS_DIR"); }

    void bothSpellingsNameOneFile() {
        QCOMPARE(EKycAssets::normalized("./assets/images/ic_back.png"),
                 QString("assets/images/ic_back.png"));
        writePicture("images/ic_radio.png", QSize(30, 30));
        const QString path = EKycAssets::filePath("./assets/images/ic_radio.png");
        // The "assets/" prefix maps to the folder from the environment, giving an absolute path to
        // images/ic_radio.png inside it.
        QCOMPARE(path, QFileInfo(root_.filePath("images/ic_radio.png")).absoluteFilePath());
        QCOMPARE(EKycAssets::filePath("assets/images/ic_radio.png"), path);
        // Equal cache keys mean both spellings share one cached pixmap, even for ic_back.png,
        // which has no file here.
        QCOMPARE(EKycAssets::pixmap("./assets/images/ic_back.png").cacheKey(),
                 EKycAssets::pixmap("assets/images/ic_back.png").cacheKey());
    }

    void absentPictureIsAPlaceholderOfItsSize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("indicator") << "./assets/images/ic_indicator_passed.png" << QSize(22, 22);
        QTest::newRow("back arrow") << "./assets/images/ic_back.png" << QSize(24, 24);
        QTest::newRow("drop-down arrow") << "assets/images/ic_arrow_down.png" << QSize(14, 14);
        QTest::newRow("pointer") << "assets/images/ic_point.png" << QSize(14, 10);
        QTest::newRow("message bubble") << "./assets/images/bg_liveness_msg.png" << QSize(296, 105);
    }

    void absentPictureIsAPlaceholderOfItsSize() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        // An empty path proves there is no file, so the pixmap can only be the placeholder.
        QVERIFY(EKycAssets::filePath(name).isEmpty());
        const QImage picture = EKycAssets::pixmap(name).toImage();
        QCOMPARE(picture.size(), size);
        // The scan stops at the first pixel with any alpha; an image of the right size that is
        // fully transparent fails.
        bool drawn = false;
        for (int y = 0; y < size.height() && !drawn; ++y) {
            for (int x = 0; x < size.width() && !drawn; ++x) {
                drawn = picture.pixelColor(x, y).alpha() > 0;
            }
        }
        QVERIFY(drawn);
    }

    // The camera preview shows through these where the real pictures are transparent.
    void framesOverTheCameraAreOpenInTheMiddle_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QPoint>>("open");
        QTest::addColumn<QList<QPoint>>("drawn");
        QTest::newRow("card window")
            << "assets/images/camera_temp.png" << QList<QPoint>{{164, 114}, {82, 57}, {246, 171}}
            << QList<QPoint>{{1, 114}, {164, 1}, {2, 20}};
        QTest::newRow("switch button")
            << "./assets/images/ic_switch_camera.png" << QList<QPoint>{{0, 0}, {12, 12}, {23, 23}}
            << QList<QPoint>{{12, 4}};
        QTest::newRow("face frame") << "./assets/images/liveness_face_bg.png"
                                    << QList<QPoint>{{180, 390}, {180, 250}, {80, 390}}
                                    << QList<QPoint>{{2, 2}, {180, 100}, {20, 390}, {180, 700}};
    }

    // No file is written for these names, so the pixels come from what the resolver draws itself.
    // Open points need alpha of exactly 0, drawn points need exactly 255, and each failure reports
    // its point.
    void framesOverTheCameraAreOpenInTheMiddle() {
        QFETCH(QString, name);
        QFETCH(QList<QPoint>, open);
        QFETCH(QList<QPoint>, drawn);
        const QImage picture = EKycAssets::pixmap(name).toImage();
        QVERIFY(picture.hasAlphaChannel());
        for (const QPoint& point : open) {
            QVERIFY2(picture.pixelColor(point).alpha() == 0, qPrintable(toText(point)));
        }
        for (const QPoint& point : drawn) {
            QVERIFY2(picture.pixelColor(point).alpha() == 255, qPrintable(toText(point)));
        }
    }

    void realPictureReplacesItsPlaceholder() {
        const QString name = "./assets/images/ic_success.png";
        // The 160×160 placeholder comes first. Once a 320×320 file is written, the same name
        // yields the file, so the placeholder is not kept in its place.
        QCOMPARE(EKycAssets::pixmap(name).size(), QSize(160, 160));
        writePicture("images/ic_success.png", QSize(320, 320));
        QCOMPARE(EKycAssets::pixmap(name).size(), QSize(320, 320));
    }

    void namesOutsideTheAssetFolderResolveToNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbs out") << "assets/images/../../../etc/passwd";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("no assets folder") << "images/ic_back.png";
    }

    // Each name gives an empty normalized name and an empty path: one climbs above the folder with
    // "..", one is absolute, one lacks the assets prefix.
    void namesOutsideTheAssetFolderResolveToNothing() {
        QFETCH(QString, name);
        QCOMPARE(EKycAssets::normalized(name), QString());
        QCOMPARE(EKycAssets::filePath(name), QString());
    }

    void instructionAnimationIsAGifOfSeveralFrames() {
        // Parented to the test object, but deleted explicitly at the end of the test.
        QMovie* movie = EKycAssets::movie("assets/images/liveness_instruction.gif", this);
        QVERIFY(movie->isValid());
        QCOMPARE(movie->format(), QByteArray("gif"));
        QVERIFY(movie->frameCount() > 1);
        // Frame 0 must be 300×200, and the next frame must differ from it.
        QVERIFY(movie->jumpToFrame(0));
        const QImage first = movie->currentImage();
        QCOMPARE(first.size(), QSize(300, 200));
        QVERIFY(movie->jumpToNextFrame());
        QVERIFY(movie->currentImage() != first);
        // Palette colours survive the encoding closely enough to be recognised.
        const QColor corner = first.pixelColor(1, 1);
        QVERIFY(corner.red() > 200 && corner.green() > 200 && corner.blue() > 200);
        delete movie;
    }

private:
    static QString toText(const QPoint& point) {
        return QStringLiteral("at %1, %2").arg(point.x()).arg(point.y());
    }

    void writePicture(const QString& relative, const QSize& size) {
        // Creates the name's subfolder first; the picture is solid red ARGB32, saved in the format
        // its .png suffix selects.
        QDir(root_.path()).mkpath(QFileInfo(relative).path());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(root_.filePath(relative)));
    }

    QTemporaryDir root_;
};

QTEST_MAIN(EKycAssetsTest)
#include "ekyc_assets_test.moc"
