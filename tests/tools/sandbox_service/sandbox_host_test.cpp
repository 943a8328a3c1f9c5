/*
 * Runs the sandbox service and the desktop host as separate processes. The sandbox starts, with an
 * optional resume step, and prints its address in a banner line. The host is then started against
 * that address with a temporary store, a scripted sign-in and a screenshot path. The test checks
 * the host's final output line for the page stack, checks that the screenshot file exists, then
 * stops the sandbox and checks that its log holds each expected call and ends with its stop line.
 */
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The sandbox program and the desktop host, each started as a person starts them: the host signs
// in against the sandbox and must land on the page of the step the sandbox resumes at.
class SandboxHostTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a resume step with the page the host should show and the calls it should make
    // after sign-in. An empty step and "1" both lead to step two, and "2" through "3-2" lead to
    // step three, with no extra calls. From "3-3" on the host also loads lead info and both
    // province catalogues, and "4-1" and "4-2" add the card info call.
    void reachesThePageOfTheResumeStep_data() {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("calls");
        const QStringList stepFour{"GET /user-api/lead-auth/private/api/leadInfo",
                                   "GET /user-api/static/province/find-all?hasBranch=false",
                                   "GET /user-api/static/province/find-all?hasBranch=true"};
        QTest::newRow("new registration") << ""
                                          << "EKycStepTwo" << QStringList();
        QTest::newRow("1") << "1"
                           << "EKycStepTwo" << QStringList();
        QTest::newRow("2") << "2"
                           << "EKycStepThree" << QStringList();
        QTest::newRow("3-0") << "3-0"
                             << "EKycStepThree" << QStringList();
        QTest::newRow("3-1") << "3-1"
                             << "EKycStepThree" << QStringList();
        QTest::newRow("3-2") << "3-2"
                             << "EKycStepThree" << QStringList();
        QTest::newRow("3-3") << "3-3"
                             << "EKycStepFourPointOne" << stepFour;
        QTest::newRow("4-1") << "4-1"
                             << "EKycStepFourPointTwo"
                             << stepFour +
                                    QStringList{"GET /user-api/lead-auth/private/api/cardInfo"};
        QTest::newRow("4-2") << "4-2"
                             << "EKycStepFourPointTwo"
                             << stepFour +
                                    QStringList{"GET /user-api/lead-auth/private/api/cardInfo"};
    }

    void reachesThePageOfTheResumeStep() {
        QFETCH(QString, resume);
        QFETCH(QString, page);
        QFETCH(QStringList, calls);

        QProcess sandbox;
        sandbox.setProcessChannelMode(QProcess::MergedChannels);
        // With an empty resume step no arguments are passed, so the sandbox handles a new
        // registration.
        sandbox.start(QStringLiteral(SANDBOX_SERVICE_BIN),
                      resume.isEmpty() ? QStringList() : QStringList{"--resume", resume});
        // Waits up to ten seconds for the banner, the sandbox's first output line.
        QVERIFY(sandbox.waitForReadyRead(10000));
        const QString banner = QString::fromUtf8(sandbox.readLine()).trimmed();
        const auto address =
            QRegularExpression(R"(listening on (http://127\.0\.0\.1:\d+/) \(OTP 123456)")
                .match(banner);
        QVERIFY2(address.hasMatch(), qPrintable(banner));

        const QString picture = QStringLiteral(EKYC_TEST_OUTPUT_DIR "/sandbox_resume_%1.png")
                                    .arg(resume.isEmpty() ? QStringLiteral("none") : resume);
        // Deleting any earlier picture means the check at the end only passes if this run wrote
        // the file.
        QFile::remove(picture);
        // A fresh store file for each row, so no sign-in state carries over between rows.
        QTemporaryDir dir;
        QProcess host;
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QStringLiteral(EKYC_HOST_BIN),
                   {"--base-url", address.captured(1), "--store", dir.filePath("prefs.ini"),
                    "--sign-in", "0912345678,001090012345,123456", "--screenshot", picture});
        QVERIFY(host.waitForFinished(90000));
        const QString hostOutput = QString::fromUtf8(host.readAll());
        QVERIFY2(host.exitCode() == 0, qPrintable(hostOutput));
        // For example, resume "3-3" must print "signed in, showing EKycStepOne >
        // EKycStepFourPointOne" followed by a newline.
        QVERIFY2(hostOutput.contains("signed in, showing EKycStepOne > " + page + "\n"),
                 qPrintable(hostOutput));
        QVERIFY(!QImage(picture).isNull());

        // The sandbox must exit with code 0 on terminate, and its last line must be the stop line
        // checked below.
        sandbox.terminate();
        QVERIFY(sandbox.waitForFinished(10000));
        QCOMPARE(sandbox.exitCode(), 0);
        const QString log = QString::fromUtf8(sandbox.readAll());
        // A new registration confirms with lastStep "1", the same as an explicit resume at "1".
        const QString lastStep = resume.isEmpty() ? QStringLiteral("1") : resume;
        // For "4-1" this expects register, then confirmOTP with lastStep=4-1, then the three
        // step-four GETs and cardInfo, each answered "200 SUCCESS LEAD-00".
        QStringList expected{
            "POST /user-api/lead-auth/public/api/register -> 200 SUCCESS LEAD-01",
            "POST /user-api/lead-auth/public/api/confirmOTP -> 200 SUCCESS LEAD-00 lastStep=" +
                lastStep};
        for (const QString& call : calls) {
            expected << call + " -> 200 SUCCESS LEAD-00";
        }
        for (const QString& line : expected) {
            // Each line must appear whole in the log, prefixed "sandbox: " and followed by a
            // newline; their order is not checked.
            QVERIFY2(log.contains("sandbox: " + line + "\n"), qPrintable(line + "\n" + log));
        }
        QVERIFY2(log.endsWith("sandbox: stopped\n"), qPrintable(log));
    }
};

QTEST_MAIN(SandboxHostTest)
#include "sandbox_host_test.moc"
