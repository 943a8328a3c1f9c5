/*
 * Runs scripts/run with bash in a temporary tree holding a copy of the real script. The tree's
 * setup, cmake, host and sandbox are small shell scripts that append their name and arguments to a
 * shared `started` file. init rebuilds this tree before each test. run() starts the script with
 * the tree's bin first on PATH and collects the merged output. The tests then compare `started`,
 * the sandbox log and that output.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

// A log left by an earlier sandbox; asking for help must leave it byte for byte.
const QByteArray kEarlierLog = "sandbox: listening on http://127.0.0.1:4000/ (OTP 123456)\n";

// Creates missing parent folders and returns false on a failed open or a short write; owner
// execute bits are added only after the file is closed.
bool write(const QString& path, const QByteArray& text, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        return false;
    }
    file.close();
    return !executable ||
           file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// Gives an empty array when the file cannot be opened, so a `started` that was never written
// compares as empty.
QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// scripts/run in a copy of the tree whose installer, build tool, sandbox and host only note that
// they were started: a person asking for the help must not start a second sandbox beside one
// that runs, nor empty its log.
class RunScriptTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A fresh folder for each test, so `started` and the log never carry over; replacing the
        // pointer removes the previous folder.
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir(dir_->path()).mkpath(QStringLiteral("scripts")));
        // Copies the script under test from the source tree named by EKYC_SOURCE_DIR.
        QVERIFY(QFile::copy(QStringLiteral(EKYC_SOURCE_DIR "/scripts/run"), path("scripts/run")));
        QVERIFY(write(path("scripts/setup"), "exit 0\n"));
        QVERIFY(write(path("bin/cmake"), "#!/bin/sh\nexit 0\n", true));
        // The host sits two levels below the tree root, hence ../../started; it also echoes its
        // arguments so the output shows what it was given.
        QVERIFY(write(path("build/app/ekyc_host"),
                      "#!/bin/sh\necho \"host $*\" >>\"$(dirname \"$0\")/../../started\"\n"
                      "echo \"host options $*\"\n",
                      true));
        // Three levels deep, hence ../../../started; it prints a listening line on port 5000 and
        // then stays alive through exec sleep.
        QVERIFY(write(path("build/tools/sandbox_service/sandbox_service"),
                      "#!/bin/sh\necho sandbox >>\"$(dirname \"$0\")/../../../started\"\n"
                      "echo 'sandbox: listening on http://127.0.0.1:5000/ (OTP 123456)'\n"
                      "exec sleep 30\n",
                      true));
        QVERIFY(write(path("build/sandbox_service.log"), kEarlierLog));
    }

    void helpStartsNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("hostHelp");
        // hostHelp is the one help flag the host is expected to receive.
        QTest::newRow("--help") << QStringList{"--help"} << "--help";
        QTest::newRow("-h") << QStringList{"-h"} << "-h";
        QTest::newRow("--help-all") << QStringList{"--help-all"} << "--help-all";
        // A help flag after other arguments still reaches the host alone, without the arguments
        // before it.
        QTest::newRow("after other arguments")
            << QStringList{"--resume", "3-3", "--ios", "--help"} << "--help";
    }

    void helpStartsNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, hostHelp);
        const auto [exitCode, output] = run(arguments);
        QVERIFY2(exitCode == 0, output.constData());
        // Only the host ran, with just the help flag, and no sandbox line was written.
        QCOMPARE(read(path("started")), "host " + hostHelp.toUtf8() + "\n");
        QCOMPARE(read(path("build/sandbox_service.log")), kEarlierLog);
        QVERIFY2(output.contains("usage: scripts/run [--service URL | --resume STEP]"),
                 output.constData());
        QVERIFY(output.contains("--service URL (or --base-url URL)   use that onboarding service"));
        QVERIFY(output.contains("--resume STEP "));
        QVERIFY(output.contains("host options " + hostHelp.toUtf8() + "\n"));
    }

    // The fixture sees what a start does: the sandbox and the host pointed at it.
    void withoutHelpTheSandboxAndTheHostStart() {
        const auto [exitCode, output] = run({"--ios"});
        QVERIFY2(exitCode == 0, output.constData());
        // The sandbox starts first, and the host gets --base-url with the URL the sandbox printed,
        // followed by the caller's arguments.
        QCOMPARE(read(path("started")),
                 QByteArray("sandbox\nhost --base-url http://127.0.0.1:5000/ --ios\n"));
        // The earlier log was replaced by the new sandbox's output.
        QVERIFY(read(path("build/sandbox_service.log")).contains("127.0.0.1:5000"));
    }

private:
    QString path(const QString& name) const { return dir_->filePath(name); }

    std::pair<int, QByteArray> run(const QStringList& arguments) const {
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        auto environment = QProcessEnvironment::systemEnvironment();
        // Puts the tree's cmake ahead of any installed one.
        environment.insert("PATH", path("bin") + ":" + environment.value("PATH"));
        // Removing it keeps a value set around the test from reaching the script.
        environment.remove("EKYC_BASE_URL");
        script.setProcessEnvironment(environment);
        script.start("bash", QStringList{path("scripts/run")} + arguments);
        // After 30 s the call gives -1 and a message, which the callers' QVERIFY2 prints.
        if (!script.waitForFinished(30000)) {
            return {-1, "scripts/run did not end"};
        }
        return {script.exitCode(), script.readAll()};
    }

    std::unique_ptr<QTemporaryDir> dir_;
};

// No GUI application is needed to start a process.
QTEST_GUILESS_MAIN(RunScriptTest)
#include "run_script_test.moc"
