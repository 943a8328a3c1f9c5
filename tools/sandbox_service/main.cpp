// The sandbox onboarding service: answers the module's every call on 127.0.0.1 until it is
// interrupted. The first line it prints names its address and the OTP it accepts.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <mutex>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "local_http_server.h"
#include "sandbox_onboarding.h"

namespace {

// The log callback runs on the server's threads while main prints too, so the lock keeps lines
// from interleaving. Flushing after every line lets a process reading the piped stdout see each
// line as soon as it is written.
void printLine(const QString& line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Blocked before the server's threads start, so that only the main thread takes them.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    // New threads inherit the signal mask of the thread that creates them, so this must run before
    // the server starts its threads. The three signals then stay pending until sigwait collects
    // them.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    return set;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sandbox_service"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sandbox onboarding service on 127.0.0.1 for the account-opening module"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on (default: a free one)."),
         QStringLiteral("port"), QStringLiteral("0")},
        {QStringLiteral("resume"),
         QStringLiteral("Answer every step-one OTP confirmation with this lastStep: %1.")
             .arg(SandboxOnboarding::resumeSteps().join(QStringLiteral(", "))),
         QStringLiteral("step")},
    });
    // Qt's parser exits the program itself on --help or on an unknown option.
    parser.process(app);

    const QString resume = parser.value(QStringLiteral("resume"));
    // When --resume is not given, resume is empty, which SandboxOnboarding reads as "no override".
    if (parser.isSet(QStringLiteral("resume")) &&
        !SandboxOnboarding::resumeSteps().contains(resume)) {
        printLine(QStringLiteral("sandbox: unknown resume step \"%1\"; one of: %2")
                      .arg(resume, SandboxOnboarding::resumeSteps().join(QStringLiteral(", "))));
        return 2;
    }
    bool portOk = false;
    const int port = parser.value(QStringLiteral("port")).toInt(&portOk);
    // Port 0 passes this check and lets the server pick a free port, which the first printed line
    // then reports.
    if (!portOk || port < 0 || port > 65535) {
        printLine(QStringLiteral("sandbox: bad port \"%1\"").arg(parser.value("port")));
        return 2;
    }

    // Must come before the server is built, for the reason given at stopSignals.
    const sigset_t stopSet = stopSignals();
    SandboxOnboarding onboarding(
        resume, [](const QString& line) { printLine(QStringLiteral("sandbox: ") + line); });
    try {
        // The server is declared after onboarding, so it is destroyed first, and its handler's
        // reference to onboarding cannot outlive the object.
        LocalHttpServer server(
            [&onboarding](const LocalHttpServer::Request& request) {
                return onboarding.answer(request);
            },
            port);
        printLine(
            QStringLiteral("sandbox: listening on %1 (OTP %2, referrer code %3%4)")
                .arg(server.baseUrl(), QLatin1String(SandboxOnboarding::kOtp),
                     QLatin1String(SandboxOnboarding::kReferrerCode),
                     resume.isEmpty() ? QString() : QStringLiteral(", resuming at ") + resume));
        int received = 0;
        // Because the signals are blocked, they do not kill the process: sigwait returns, and
        // leaving the try block runs the server's destructor, which stops it.
        sigwait(&stopSet, &received);
        printLine(QStringLiteral("sandbox: stopped"));
    } catch (const std::exception& error) {
        printLine(QStringLiteral("sandbox: ") + QString::fromLocal8Bit(error.what()));
        // Exit code 1 means the server threw; 2 means bad arguments.
        return 1;
    }
    return 0;
}
