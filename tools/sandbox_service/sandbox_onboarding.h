#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

#include "local_http_server.h"
#include "sandbox_lead.h"

// The answers of the sandbox onboarding service: every endpoint the module calls, with a whole
// happy road (a Vietnamese customer, special numbers, the card readings, the catalogue, two card
// offers, a referrer, the contract and the final record). Each registration's step is kept in
// memory, so registering again resumes where it stopped. Thread-safe: the server calls it from
// several threads.
class SandboxOnboarding {
public:
    // The one OTP accepted, for both confirmations.
    static constexpr const char* kOtp = "123456";
    // The referrer code that finds a referrer; every other code finds none.
    static constexpr const char* kReferrerCode = "KT1234";
    // The lastStep values the module resumes from.
    static QStringList resumeSteps();

    // Each answered call is handed to the log as one line.
    using Log = std::function<void(const QString&)>;

    // resumeStep, when not empty, is the lastStep every step-one OTP confirmation answers with.
    explicit SandboxOnboarding(QString resumeStep = {}, Log log = {});

    LocalHttpServer::Answer answer(const LocalHttpServer::Request& request);

    // An answer with the few words its log line adds after the status code.
    struct Reply {
        LocalHttpServer::Answer answer;
        QString note;
    };

private:
    Reply route(const LocalHttpServer::Request& request);
    Reply registration(const LocalHttpServer::Request& request, bool changePhone);
    Reply confirmRegistration(const LocalHttpServer::Request& request);
    Reply privateCall(const QString& path, const LocalHttpServer::Request& request);
    Reply searchSpecialAccount(const LocalHttpServer::Request& request);
    Reply selectSpecialAccount(SandboxLead& lead, const LocalHttpServer::Request& request);
    Reply additionalInformation(SandboxLead& lead, const LocalHttpServer::Request& request);
    Reply serviceSubmission(SandboxLead& lead, const LocalHttpServer::Request& request);
    Reply confirmSigning(SandboxLead& lead, const LocalHttpServer::Request& request);
    Reply contractPage(const LocalHttpServer::Request& request);

    SandboxLead& leadFor(const QString& phone, const QString& pid);
    SandboxLead* leadByToken(const QString& token);

    QString resumeStep_;
    Log log_;
    std::mutex mutex_;
    QHash<QString, SandboxLead> leads_;  // by identity number
    int nextId_ = 1;
};
