#include "host_options.h"

#include <QCommandLineParser>
#include <QProcessEnvironment>

namespace {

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
        {QStringLiteral("partner-key"), QStringLiteral("Partner credential."), QStringLiteral("key")},
        {QStringLiteral("partner-code"), QStringLiteral("Host's PARTNER_CODE."), QStringLiteral("code")},
        {QStringLiteral("campaign-code"), QStringLiteral("Host's CAMPAIGN_CODE."),
         QStringLiteral("code")},
        {QStringLiteral("store"), QStringLiteral("Key-value store file."), QStringLiteral("file")},
        {QStringLiteral("ios"), QStringLiteral("Behave as the iOS build.")},
        {QStringLiteral("screenshot"), QStringLiteral("Save a PNG once started, then quit."),
         QStringLiteral("file")},
    });
    parser.process(app);

    HostOptions options;
    options.baseUrl = pick(parser, QStringLiteral("base-url"), "EKYC_BASE_URL");
    options.partnerKey = pick(parser, QStringLiteral("partner-key"), "EKYC_PARTNER_KEY");
    options.partnerCode = pick(parser, QStringLiteral("partner-code"), "EKYC_PARTNER_CODE");
    options.campaignCode = pick(parser, QStringLiteral("campaign-code"), "EKYC_CAMPAIGN_CODE");
    options.storePath = pick(parser, QStringLiteral("store"), "EKYC_STORE");
    options.screenshot = parser.value(QStringLiteral("screenshot"));
    options.ios = parser.isSet(QStringLiteral("ios")) ||
                  QProcessEnvironment::systemEnvironment().value(QStringLiteral("EKYC_IOS")) ==
                      QStringLiteral("1");
    return options;
}
