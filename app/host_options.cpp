/*
 * Builds the host's settings from its command line, with most options falling back to an
 * environment variable when they are not given. parse sets up a QCommandLineParser with help and
 * the option descriptions, processes the application's arguments and then fills a HostOptions. The
 * screenshot path has no environment fallback. The sign-in value must split into exactly three
 * parts. iOS behaviour is on when the flag is given or EKYC_IOS is "1".
 */
#include "host_options.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <cstdio>
#include <cstdlib>

namespace {

// The command line wins over the environment, even when the option is given an empty value. An
// unset variable gives an empty string, which main treats as not given.
QString pick(const QCommandLineParser& parser, const QString& option, const char* variable) {
    if (parser.isSet(option)) {
        return parser.value(option);
    }
    return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(variable));
}

}  // namespace

HostOptions HostOptions::parse(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Desktop host of the account-opening module"));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("base-url"), QStringLiteral("Onboarding service address, ending with /."),
         QStringLiteral("url")},
        {QStringLiteral("partner-key"), QStringLiteral("Partner credential."),
         QStringLiteral("key")},
        {QStringLiteral("partner-code"), QStringLiteral("Host's PARTNER_CODE."),
         QStringLiteral("code")},
        {QStringLiteral("campaign-code"), QStringLiteral("Host's CAMPAIGN_CODE."),
         QStringLiteral("code")},
        {QStringLiteral("store"), QStringLiteral("Key-value store file."), QStringLiteral("file")},
        {QStringLiteral("ios"), QStringLiteral("Behave as the iOS build.")},
        {QStringLiteral("screenshot"),
         QStringLiteral("Save a PNG once started (or once signed in), then quit."),
         QStringLiteral("file")},
        {QStringLiteral("sign-in"),
         QStringLiteral("Type these into step one and the OTP page, as a person would."),
         QStringLiteral("phone,id,otp")},
    });
    // process prints and exits the program for --help or an unknown option, so nothing below runs
    // in those cases.
    parser.process(app);

    HostOptions options;
    options.baseUrl = pick(parser, QStringLiteral("base-url"), "EKYC_BASE_URL");
    options.partnerKey = pick(parser, QStringLiteral("partner-key"), "EKYC_PARTNER_KEY");
    options.partnerCode = pick(parser, QStringLiteral("partner-code"), "EKYC_PARTNER_CODE");
    options.campaignCode = pick(parser, QStringLiteral("campaign-code"), "EKYC_CAMPAIGN_CODE");
    options.storePath = pick(parser, QStringLiteral("store"), "EKYC_STORE");
    // An empty result means no screenshot is wanted.
    options.screenshot = parser.value(QStringLiteral("screenshot"));
    if (parser.isSet(QStringLiteral("sign-in"))) {
        // The split keeps empty parts, so "a,,c" passes with an empty identity number, while "a,b"
        // or "a,b,c,d" stop the program.
        options.signIn = parser.value(QStringLiteral("sign-in")).split(QLatin1Char(','));
        if (options.signIn.size() != 3) {
            std::fputs(
                "--sign-in takes the phone, the identity number and the OTP: 0912345678,"
                "001090012345,123456\n",
                stderr);
            // Exits with status 2 before the event loop starts, because main indexes the three
            // parts without checking them.
            std::exit(2);
        }
    }
    // Only the exact text "1" turns this on from the environment; "true" or "yes" do not.
    options.ios = parser.isSet(QStringLiteral("ios")) ||
                  QProcessEnvironment::systemEnvironment().value(QStringLiteral("EKYC_IOS")) ==
                      QStringLiteral("1");
    return options;
}
