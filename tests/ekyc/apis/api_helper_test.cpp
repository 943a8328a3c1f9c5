/*
 * Drives ApiHelper, the onboarding HTTP client, against a scripted onboarding service and a raw
 * TCP server. It checks what the client sends, what it logs, which toasts it shows and which
 * exception each failure raises. The fixture is set up in init and torn down in cleanup around
 * each test function and data row. It holds the service, reached through service(); a key-value
 * store written through store(); and a directory for upload files. Each client call returns a
 * QCoro task. awaitTask runs the task to its value, and failureOf returns the exception of a given
 * type as an optional. LogCapture records log lines from its creation, and shownToasts lists the
 * toasts raised.
 */
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "ekyc/apis/api_errors.h"
#include "ekyc/apis/api_helper.h"
#include "ekyc/helpers/service_error_handler.h"
#include "support/api_test_fixture.h"
#include "support/log_capture.h"
#include "support/peak_memory.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;
using platform::KeyValueStore;

namespace {

// The service records and is scripted under this target, which keeps its leading slash. Client
// calls use kPath, and the base URL's trailing slash joins the two.
const QString kTarget = kLeadInfo;
// The path as the module writes it: without the leading "/".
const QString kPath = kLeadInfo.mid(1);

// The three keys the helper reads.
QByteArray answerOf(const char* status, const char* message) {
    // Answers built with the same status and message are equal byte for byte, which the body
    // comparisons rely on.
    return envelope(status, nullptr, "X",
                    {.message = message, .path = std::nullopt, .requestId = std::nullopt});
}

// Answers each request with the same bytes, as they stand, once the request is in: what an HTTP
// library does not send, such as informational answers before the last one. Serves on the test's
// event loop.
class RawAnswerServer {
public:
    // Listens on loopback at a port chosen by the system. Each socket's readyRead handler uses the
    // socket as its context, so the connection goes away with the socket.
    explicit RawAnswerServer(QByteArray answer) : answer_(std::move(answer)) {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answerWhenComplete(socket); });
            }
        });
    }

    QString baseUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
    }
    int requests() const { return requests_; }

private:
    // Collects bytes per socket until the blank line that ends the head has arrived, and with it
    // the whole body that Content-Length declares. Only then is the answer written, so the client
    // never gets an answer before its request is complete.
    void answerWhenComplete(QTcpSocket* socket) {
        // operator[] creates an empty buffer on the first read from a socket.
        QByteArray& received = pending_[socket];
        received += socket->readAll();
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return;
        }
        qsizetype bodyBytes = 0;
        // Header names are matched in any letter case. mid(15) skips the 15 characters of
        // "content-length:". trimmed removes the blank after the colon and the \r that the split
        // on \n leaves behind. Without the header, the body counts as empty.
        for (const QByteArray& line : received.left(headEnd).split('\n')) {
            if (line.toLower().startsWith("content-length:")) {
                bodyBytes = line.mid(15).trimmed().toLongLong();
            }
        }
        // headEnd + 4 counts the blank line itself. For example, a head ending at 100 with
        // Content-Length 2 needs 106 bytes before the answer goes out.
        if (received.size() < headEnd + 4 + bodyBytes) {
            return;
        }
        // The buffer is dropped before the answer is sent. A later read on the same socket starts
        // a new one.
        pending_.remove(socket);
        ++requests_;
        socket->write(answer_);
        // Closing after the write ends the answer, so a prelude sent alone, as in the 103-only
        // rows, is all the client gets.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray answer_;
    // Bytes received so far from each socket whose request is not yet complete.
    QHash<QTcpSocket*, QByteArray> pending_;
    // Counts complete requests that were answered. informationalAnswers checks that exactly one
    // was made.
    int requests_ = 0;
};

}  // namespace

class ApiHelperTest : public QObject {
    Q_OBJECT

    ApiTestFixture fixture_;

    FakeOnboardingService& service() { return *fixture_.service; }

    // Writes the bytes into the fixture's directory and returns the full path. A failed write
    // stops the whole run with qFatal, because the upload checks depend on the file existing.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = fixture_.dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            qFatal("cannot write %s", qPrintable(path));
        }
        return path;
    }

private:
    // The transport failure of one client operation (by name) sending the file or "{}".
    static std::optional<TransportError> transportFailureOf(const QString& operation,
                                                            const QString& file) {
        if (operation == "get") {
            return failureOf<TransportError>(ApiHelper::get(kPath));
        }
        if (operation == "getNoLog") {
            return failureOf<TransportError>(ApiHelper::getNoLog(kPath));
        }
        if (operation == "post") {
            return failureOf<TransportError>(ApiHelper::post(kPath, "{}"));
        }
        if (operation == "upload") {
            return failureOf<TransportError>(ApiHelper::upload(kPath, file, "front"));
        }
        // Any other name, in practice uploadVideo, falls through to the video upload, which takes
        // only the file.
        return failureOf<TransportError>(ApiHelper::uploadVideo(file));
    }

    // One client operation by name, to the path: a GET, a POST of the body, an upload of the file.
    static QCoro::Task<HttpResponse> call(const QString& operation, const QString& path,
                                          const QString& body, const QString& file) {
        if (operation == "get") {
            return ApiHelper::get(path);
        }
        if (operation == "post") {
            return ApiHelper::post(path, body);
        }
        // Anything other than get or post is an upload of the file as the front picture.
        return ApiHelper::upload(path, file, "front");
    }

    // A transport failure reaches the customer once, through the failure rule: nothing of the
    // answer is printed, the client shows no toast, and the rule shows the red one.
    static void checkTellsOnceAsTransportFailure(const TransportError& error,
                                                 const LogCapture& log) {
        QVERIFY(log.linesStartingWith("API_RESPONSE").isEmpty());
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.endsWith("API_RESPONSE: "), qPrintable(line));
        }
        QVERIFY(shownToasts().isEmpty());
        // Hands the error to the service error handler as an exception_ptr, as a caller that
        // caught it would. Exactly one toast must follow: the red generic message.
        ServiceErrorHandler::report(std::make_exception_ptr(error));
        QCOMPARE(shownToasts(), QStringList{red(ServiceErrorHandler::genericMessage())});
    }

private slots:
    // Qt runs init before, and cleanup after, each test function and each of its data rows.
    void init() { fixture_.setUp(); }
    void cleanup() { fixture_.tearDown(); }

    // --- settings and header sets ---

    void getUrlIsTheBaseUrlWhateverDevMode_data() {
        QTest::addColumn<QString>("devMode");
        QTest::newRow("absent") << QString();
        QTest::newRow("TRUE") << "TRUE";
        QTest::newRow("false") << "false";
    }

    // The base URL does not depend on DEV_MODE, whether it is absent, TRUE or false. After
    // setBaseUrl, both the static call and the call through an instance return the new value.
    void getUrlIsTheBaseUrlWhateverDevMode() {
        QFETCH(QString, devMode);
        if (!devMode.isNull()) {
            fixture_.store("DEV_MODE", devMode);
        }
        QCOMPARE(awaitTask(ApiHelper::getUrl()), service().baseUrl());
        EKycConfig::setBaseUrl("https://onboarding.example/");
        QCOMPARE(awaitTask(ApiHelper().getUrl()), QStringLiteral("https://onboarding.example/"));
    }

    void getJWTIsTheTokenAsStored() {
        // With no JWT stored the result is nullopt, not an empty string. A stored token comes back
        // with its blanks untrimmed.
        QCOMPARE(awaitTask(ApiHelper::getJWT()), std::nullopt);
        fixture_.store("JWT", " token with blanks ");
        QCOMPARE(awaitTask(ApiHelper::getJWT()), std::optional<QString>(" token with blanks "));
    }

    void headerSets_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("ios");
        QTest::addColumn<bool>("hostCodes");
        QTest::addColumn<QStringList>("expected");  // "name=value", in order
        // Six entries follow Content-Type, which the slot puts first, making seven headers, with
        // deviceType last.
        const QStringList withoutToken{"clientId=MOBILE_Qem/android",
                                       "partnerCode=",
                                       "campaignCode=",
                                       "lang=vi",
                                       "channel=SDK",
                                       "deviceType=Pixel 7"};
        QTest::newRow("no token: seven, deviceType last, empty codes")
            << QString() << false << false << withoutToken;
        // An empty JWT gives the same set as no JWT, so no Authorization header goes out for it.
        QTest::newRow("empty token counts as none") << "" << false << false << withoutToken;
        // With a token, deviceType moves up to just after the codes and Authorization comes last,
        // as Bearer plus the token.
        QTest::newRow("token: eight, deviceType fifth")
            << "abc.def" << false << false
            << QStringList{"clientId=MOBILE_Qem/android", "partnerCode=", "campaignCode=",
                           "deviceType=Pixel 7",          "lang=vi",      "channel=SDK",
                           "Authorization=Bearer abc.def"};
        // On iOS the clientId ends in /ios instead of /android. Stored partner and campaign codes
        // replace the empty ones, non-ASCII text included.
        QTest::newRow("iOS with host codes") << QString() << true << true
                                             << QStringList{"clientId=MOBILE_Qem/ios",
                                                            "partnerCode=PARTNER-1",
                                                            "campaignCode=Chiến dịch",
                                                            "lang=vi",
                                                            "channel=SDK",
                                                            "deviceType=Pixel 7"};
    }

    void headerSets() {
        QFETCH(QString, token);
        QFETCH(bool, ios);
        QFETCH(bool, hostCodes);
        QFETCH(QStringList, expected);
        if (!token.isNull()) {
            fixture_.store("JWT", token);
        }
        if (hostCodes) {
            fixture_.store("PARTNER_CODE", "PARTNER-1");
            fixture_.store("CAMPAIGN_CODE", "Chiến dịch");
        }
        platform::DeviceInfo::setFlavour(ios ? platform::PlatformFlavour::IOS
                                             : platform::PlatformFlavour::Other);
        // Flattens each pair to name=value, so order and values can be compared as one list.
        const auto flatten = [](const HeaderList& headers) {
            QStringList entries;
            for (const auto& [name, value] : headers) {
                entries << name + "=" + value;
            }
            return entries;
        };
        // The two header sets differ only in the leading Content-Type: JSON for requests,
        // multipart for uploads.
        QCOMPARE(flatten(awaitTask(ApiHelper::getHeader())),
                 QStringList{"Content-Type=application/json"} + expected);
        QCOMPARE(flatten(awaitTask(ApiHelper::getHeaderFileUPload())),
                 QStringList{"Content-Type=multipart/form-data"} + expected);
    }

    // The device is asked for its model once. The first header set stores the model under
    // DEVICE_TYPE, and later header sets of either kind use the stored value, so modelQueries
    // stays at 1.
    void deviceTypeIsAskedOnceAndStored() {
        QCOMPARE(KeyValueStore::instance().getString("DEVICE_TYPE"), std::nullopt);
        awaitTask(ApiHelper::getHeader());
        QCOMPARE(fixture_.modelQueries, 1);
        QCOMPARE(KeyValueStore::instance().getString("DEVICE_TYPE"),
                 std::optional<QString>("Pixel 7"));
        awaitTask(ApiHelper::getHeaderFileUPload());
        awaitTask(ApiHelper::getHeader());
        QCOMPARE(fixture_.modelQueries, 1);
    }

    void aDeviceThatCannotTellSendsAnEmptyTypeAndStoresNothing_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("device information fails") << true;
        QTest::newRow("no value") << false;
    }

    void aDeviceThatCannotTellSendsAnEmptyTypeAndStoresNothing() {
        QFETCH(bool, throws);
        // Replaces the model source with one that throws or returns nothing. Either way deviceType
        // goes out empty, as the last header, and DEVICE_TYPE stays unset.
        platform::DeviceInfo::setModelSource([throws]() -> std::optional<QString> {
            if (throws) {
                throw std::runtime_error("no device information");
            }
            return std::nullopt;
        });
        const HeaderList headers = awaitTask(ApiHelper::getHeader());
        QCOMPARE(headers.last(), (QPair<QString, QString>("deviceType", "")));
        QCOMPARE(KeyValueStore::instance().getString("DEVICE_TYPE"), std::nullopt);
    }

    // --- what goes on the wire ---

    // The "" of absent host codes is checked on the header set above: the fake service's HTTP
    // library drops a header whose value is empty.
    void getSendsTheHeaderSet() {
        fixture_.store("JWT", "tok-1");
        fixture_.store("PARTNER_CODE", "PARTNER-1");
        fixture_.store("CAMPAIGN_CODE", "CAMPAIGN-2");
        // The service answers kTarget with status 200 and this body.
        service().script(kTarget, 200, answerOf("SUCCESS", ""));
        const HttpResponse response = awaitTask(ApiHelper::get(kPath));
        QCOMPARE(response.statusCode, 200);
        QCOMPARE(response.bodyBytes, answerOf("SUCCESS", ""));
        // body() is the UTF-8 text of bodyBytes.
        QCOMPARE(response.body(), QString::fromUtf8(answerOf("SUCCESS", "")));

        const auto sent = service().requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, "GET");
        QCOMPARE(sent[0].target, kTarget);
        // On the wire each header is checked for presence and value by name, not as an ordered
        // list.
        const QStringList names{"Content-Type", "clientId", "partnerCode", "campaignCode",
                                "deviceType",   "lang",     "channel",     "Authorization"};
        const QStringList values{"application/json",
                                 "MOBILE_Qem/android",
                                 "PARTNER-1",
                                 "CAMPAIGN-2",
                                 "Pixel 7",
                                 "vi",
                                 "SDK",
                                 "Bearer tok-1"};
        for (int i = 0; i < names.size(); ++i) {
            QVERIFY2(sent[0].hasHeader(names[i]), qPrintable(names[i]));
            QCOMPARE(sent[0].header(names[i]), values[i]);
        }
        // An answer comes as it is: a compressed one would pass its limit only once inflated.
        QCOMPARE(sent[0].header("Accept-Encoding"), "identity");
    }

    void postSendsItsBodyAsUtf8() {
        // The body holds non-ASCII letters, so any encoding other than UTF-8 would fail the byte
        // comparison.
        const QString body = QStringLiteral(R"({"name":"Nguyễn Văn Ánh"})");
        service().script(kTarget, 200, answerOf("SUCCESS", ""));
        awaitTask(ApiHelper::post(kPath, body));
        const auto sent = service().requests().first();
        QCOMPARE(sent.method, "POST");
        QCOMPARE(sent.body, body.toUtf8());
        // The POST declares a charset, which the plain application/json of the header set does
        // not. No JWT is stored here, so no Authorization header goes out.
        QCOMPARE(sent.header("Content-Type"), "application/json; charset=utf-8");
        QVERIFY(!sent.hasHeader("Authorization"));
    }

    // A post with no body argument sends an empty body and states Content-Length 0 instead of
    // leaving the length out.
    void postWithoutBodySendsNone() {
        service().script(kTarget, 200, answerOf("SUCCESS", ""));
        awaitTask(ApiHelper::post(kPath));
        const auto sent = service().requests().first();
        QCOMPARE(sent.method, "POST");
        QVERIFY(sent.body.isEmpty());
        QCOMPARE(sent.header("Content-Length"), "0");
    }

    // The URL is the base URL and the path as plain text. Behind a base URL with a path of its
    // own the two slashes reach the service; Qt 6.4 writes a request line whose path would begin
    // with two slashes with one, so behind a bare origin only the URL keeps them.
    void aPathBeginningWithSlashKeepsTheDoubleSlash_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("target");
        QTest::newRow("base URL with a path") << "gateway/"
                                              << "/gateway/" + kConfirmOne;
        QTest::newRow("bare origin") << "" << kConfirmOne;
    }

    void aPathBeginningWithSlashKeepsTheDoubleSlash() {
        QFETCH(QString, prefix);
        QFETCH(QString, target);
        const QString path = kConfirmOne;
        // The prefix gives either a base URL with a path of its own or the bare origin of the
        // service.
        const QString baseUrl = service().baseUrl() + prefix;
        EKycConfig::setBaseUrl(baseUrl);
        service().script(target, 200, answerOf("SUCCESS", ""));
        LogCapture log;
        awaitTask(ApiHelper::post(path, "{}"));
        QCOMPARE(service().requests().first().target, target);
        // The logged URL is the base URL and the path joined as text. The //user-api check below
        // shows that the path's leading slash sits after the base URL's trailing one in both rows.
        QCOMPARE(log.lines().first(), "API_REQUEST: " + baseUrl + path);
        QVERIFY(log.lines().first().contains("//user-api"));
    }

    // The client keeps nothing between calls, so a cookie the service sets never comes back.
    void aCookieTheServiceSetsIsNotSentBack() {
        FakeOnboardingService::Answer setsCookies{200, answerOf("SUCCESS", "")};
        setsCookies.headers = {{"Set-Cookie", "SESSION=abc123; Path=/"},
                               {"Set-Cookie", "lb=node-2; Path=/; Max-Age=3600"}};
        service().script(kTarget, setsCookies);
        // Only the file's existence matters for the upload below.
        const QString file = writeFile("front.bin", "\xFF\xD8 picture");
        awaitTask(ApiHelper::get(kPath));
        awaitTask(ApiHelper::post(kPath, "{}"));
        awaitTask(ApiHelper::getNoLog(kPath));
        awaitTask(ApiHelper::upload(kPath, file, "front"));

        const auto sent = service().requests();
        // All four calls reach the service, and none of them carries a Cookie header after the
        // Set-Cookie answers.
        QCOMPARE(sent.size(), 4);
        for (const auto& request : sent) {
            QVERIFY2(!request.hasHeader("Cookie"), qPrintable(request.header("Cookie")));
        }
    }

    void aSlowAnswerIsWaitedFor() {
        // The answer comes after a delay, which the default request time-out outlasts.
        service().script(kTarget, 200, answerOf("SUCCESS", ""), 400);
        QCOMPARE(awaitTask(ApiHelper::get(kPath)).statusCode, 200);
    }

    // --- log lines ---

    void logLinesComeInTheirOrder_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("lines");  // <url>, <answer>: the URL and the answer body
        // Each expected line is the whole line, with the answer text first and the label after it.
        // A POST adds a line with the envelope's message, and a POST with a body logs that body as
        // a second request line. An upload logs no request line at all, and getNoLog logs no
        // answer.
        QTest::newRow("get") << "get"
                             << QStringList{"API_REQUEST: <url>", "<answer>API_RESPONSE: "};
        QTest::newRow("getNoLog") << "getNoLog" << QStringList{"API_REQUEST: <url>"};
        QTest::newRow("post without body")
            << "post"
            << QStringList{"API_REQUEST: <url>",
                           "<answer>API_RESPONSE: ", "Xin chàoAPI_RESPONSE: "};
        QTest::newRow("post with body")
            << "post body"
            << QStringList{"API_REQUEST: <url>", "API_REQUEST: {\"range\":\"3-6\"}",
                           "<answer>API_RESPONSE: ", "Xin chàoAPI_RESPONSE: "};
        QTest::newRow("upload") << "upload" << QStringList{"<answer>API_RESPONSE: "};
    }

    void logLinesComeInTheirOrder() {
        QFETCH(QString, operation);
        QFETCH(QStringList, lines);
        const QByteArray answer = answerOf("SUCCESS", "Xin chào");
        service().script(kTarget, 200, answer);
        const QString file = writeFile("front.jpg", "jpeg bytes");
        LogCapture log;
        if (operation == "get") {
            awaitTask(ApiHelper::get(kPath));
        } else if (operation == "getNoLog") {
            awaitTask(ApiHelper::getNoLog(kPath));
        } else if (operation == "post") {
            awaitTask(ApiHelper::post(kPath));
        } else if (operation == "post body") {
            awaitTask(ApiHelper::post(kPath, "{\"range\":\"3-6\"}"));
        } else {
            awaitTask(ApiHelper::upload(kPath, file, "front"));
        }
        // The placeholders become the service's base URL plus kPath, and the answer as UTF-8 text,
        // before the exact comparison.
        for (QString& line : lines) {
            line.replace("<url>", service().baseUrl() + kPath)
                .replace("<answer>", QString::fromUtf8(answer));
        }
        QCOMPARE(log.lines(), lines);
    }

    // --- the failure table ---

    void postAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("decodingError");

        const QByteArray json = "application/json";
        // For a POST the status comes first. Any status other than 200 shows only the red generic
        // error, whatever the envelope says. A 200 with FAIL shows the envelope's message in red,
        // and SUCCESS or a null status shows nothing.
        QTest::newRow("200 SUCCESS: nothing")
            << 200 << json << answerOf("SUCCESS", "ok") << QStringList() << false;
        QTest::newRow("200 FAIL: red with the message")
            << 200 << json << answerOf("FAIL", "Sai mã OTP") << QStringList{red("Sai mã OTP")}
            << false;
        QTest::newRow("500 FAIL: only the red generic")
            << 500 << json << answerOf("FAIL", "Lỗi hệ thống") << QStringList{red(genericError())}
            << false;
        QTest::newRow("404 SUCCESS: red generic")
            << 404 << json << answerOf("SUCCESS", "") << QStringList{red(genericError())} << false;
        QTest::newRow("200 status null: nothing")
            << 200 << json << QByteArray(R"({"status":null,"message":"m"})") << QStringList()
            << false;
        // Answers that are not a JSON object, or not valid UTF-8, fail with DecodingError and no
        // toast, even when the status is 502.
        QTest::newRow("502 HTML page: no toast, decoding error")
            << 502 << QByteArray("text/html") << QByteArray("<html><body>Bad gateway</body></html>")
            << QStringList() << true;
        QTest::newRow("200 JSON list: decoding error")
            << 200 << json << QByteArray("[1,2]") << QStringList() << true;
        QTest::newRow("200 malformed UTF-8: decoding error")
            << 200 << json << QByteArray("{\"status\":\"FAIL\",\"message\":\"\xC3\x28\"}")
            << QStringList() << true;
    }

    void postAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        QFETCH(bool, decodingError);
        service().script(kTarget, {status, body, contentType});
        LogCapture log;
        if (decodingError) {
            QVERIFY(failureOf<DecodingError>(ApiHelper::post(kPath, "{}")));
            // Nothing of the answer is printed.
            QCOMPARE(log.lines().size(), 2);
            // Both lines are request lines: the URL and the body "{}".
            QVERIFY(log.linesStartingWith("API_REQUEST: ").size() == 2);
        } else {
            const HttpResponse response = awaitTask(ApiHelper::post(kPath, "{}"));
            QCOMPARE(response.statusCode, status);
            QCOMPARE(response.bodyBytes, body);
        }
        QCOMPARE(shownToasts(), toasts);
    }

    void getAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        QTest::addColumn<bool>("decodingError");

        const QByteArray json = "application/json";
        // For a GET the status alone shows nothing, so a 404 with SUCCESS is returned quietly. A
        // FAIL envelope shows its message in red at 200 and at 500 alike.
        QTest::newRow("404 SUCCESS: nothing, returned")
            << 404 << json << answerOf("SUCCESS", "") << QStringList() << false;
        QTest::newRow("200 FAIL: red with the message")
            << 200 << json << answerOf("FAIL", "Không tìm thấy")
            << QStringList{red("Không tìm thấy")} << false;
        QTest::newRow("500 FAIL: red with the message")
            << 500 << json << answerOf("FAIL", "Lỗi") << QStringList{red("Lỗi")} << false;
        QTest::newRow("HTML page: printed, then decoding error")
            << 502 << QByteArray("text/html") << QByteArray("<html>Bad gateway</html>")
            << QStringList() << true;
    }

    void getAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        QFETCH(bool, decodingError);
        service().script(kTarget, {status, body, contentType});
        LogCapture log;
        if (decodingError) {
            QVERIFY(failureOf<DecodingError>(ApiHelper::get(kPath)));
        } else {
            QCOMPARE(awaitTask(ApiHelper::get(kPath)).statusCode, status);
        }
        // The answer is printed before it is decoded.
        QCOMPARE(log.lines().last(), QString::fromUtf8(body) + "API_RESPONSE: ");
        QCOMPARE(shownToasts(), toasts);
    }

    // --- uploads ---

    void uploadSendsOneFilePart_data() {
        QTest::addColumn<bool>("video");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("partType");
        // The kind given to the upload shapes the part: front gives front.jpeg and file/jpeg. The
        // video goes to kLiveness as liveness.mp4.
        QTest::newRow("front picture") << false << kFront << "front.jpeg"
                                       << "file/jpeg";
        QTest::newRow("liveness video") << true << kLiveness << "liveness.mp4"
                                        << "file/mp4";
    }

    void uploadSendsOneFilePart() {
        QFETCH(bool, video);
        QFETCH(QString, target);
        QFETCH(QString, fileName);
        QFETCH(QString, partType);
        fixture_.store("JWT", "tok-2");
        // The embedded zero byte is part of the content.
        static constexpr char kContent[] = "\xFF\xD8\xFF\xE0 binary \0 content";
        // sizeof counts the terminating zero. Minus one keeps every byte, the embedded zero and
        // the text after it included.
        const QByteArray bytes(kContent, sizeof(kContent) - 1);
        const QString file = writeFile("capture.bin", bytes);
        service().script(target, 200, answerOf("SUCCESS", ""));
        const HttpResponse response = awaitTask(
            video ? ApiHelper::uploadVideo(file) : ApiHelper::upload(kFront.mid(1), file, "front"));
        QCOMPARE(response.statusCode, 200);

        const auto sent = service().requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, "POST");
        QCOMPARE(sent[0].target, target);
        // Only the prefix is compared, because the test does not fix the boundary string.
        QVERIFY2(sent[0].header("Content-Type").startsWith("multipart/form-data; boundary="),
                 qPrintable(sent[0].header("Content-Type")));
        QCOMPARE(sent[0].header("Authorization"), "Bearer tok-2");
        QCOMPARE(sent[0].header("clientId"), "MOBILE_Qem/android");
        QCOMPARE(sent[0].header("deviceType"), "Pixel 7");
        // Exactly one part, named file, carries the bytes unchanged.
        QCOMPARE(sent[0].parts.size(), 1);
        QCOMPARE(sent[0].parts[0].name, "file");
        QCOMPARE(sent[0].parts[0].fileName, fileName);
        QCOMPARE(sent[0].parts[0].contentType, partType);
        QCOMPARE(sent[0].parts[0].content, bytes);
    }

    void uploadAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("toasts");
        // An upload shows nothing for a 200 with FAIL. Any other status gives the red generic
        // error, and an HTML answer comes back as bytes without being decoded.
        QTest::newRow("200 FAIL: nothing") << 200 << answerOf("FAIL", "Ảnh mờ") << QStringList();
        QTest::newRow("500: red generic")
            << 500 << answerOf("FAIL", "x") << QStringList{red(genericError())};
        QTest::newRow("413 HTML: red generic, not decoded")
            << 413 << QByteArray("<html>too large</html>") << QStringList{red(genericError())};
    }

    void uploadAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, toasts);
        service().script(kTarget, status, body);
        const QString file = writeFile("front.jpg", "jpeg");
        const HttpResponse response = awaitTask(ApiHelper::upload(kPath, file, "front"));
        QCOMPARE(response.statusCode, status);
        QCOMPARE(response.bodyBytes, body);
        QCOMPARE(shownToasts(), toasts);
    }

    void anUnreadableFileFailsTheUpload() {
        // A missing file fails with UploadFileError, and no request goes out.
        QVERIFY(failureOf<UploadFileError>(
            ApiHelper::upload(kPath, fixture_.dir.filePath("missing.jpg"), "front")));
        QVERIFY(service().requests().isEmpty());
    }

    // --- transport failures ---

    void aRefusedConnectionFailsWithoutToast_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("get") << "get";
        QTest::newRow("getNoLog") << "getNoLog";
        QTest::newRow("post") << "post";
        QTest::newRow("upload") << "upload";
        QTest::newRow("uploadVideo") << "uploadVideo";
    }

    void aRefusedConnectionFailsWithoutToast() {
        QFETCH(QString, operation);
        const QString file = writeFile("front.jpg", "jpeg");
        // Stopping the service leaves its port closed, so every operation's connection is refused.
        service().stop();
        LogCapture log;
        const std::optional<TransportError> error = transportFailureOf(operation, file);
        QVERIFY(error);
        QCOMPARE(error->networkError(), QNetworkReply::ConnectionRefusedError);
        QVERIFY(shownToasts().isEmpty());
        // No line starts or ends with the answer label, since no answer arrived.
        QVERIFY(log.linesStartingWith("API_RESPONSE").isEmpty());
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.endsWith("API_RESPONSE: "), qPrintable(line));
        }
    }

    // Requests give up after their time-out; the uploads have a longer one of their own.
    void aStalledAnswerTimesOutWithoutToast_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("requestTimeoutMs");
        QTest::addColumn<int>("uploadTimeoutMs");
        QTest::addColumn<bool>("timesOut");
        // Each row makes one time-out short and the other long. GET, getNoLog and POST follow the
        // request time-out, and both uploads the upload time-out. The last two rows show that the
        // other setting does not apply.
        QTest::newRow("get") << "get" << 200 << 60000 << true;
        QTest::newRow("getNoLog") << "getNoLog" << 200 << 60000 << true;
        QTest::newRow("post") << "post" << 200 << 60000 << true;
        QTest::newRow("upload") << "upload" << 60000 << 200 << true;
        QTest::newRow("uploadVideo") << "uploadVideo" << 60000 << 200 << true;
        QTest::newRow("post within its time-out") << "post" << 60000 << 200 << false;
        QTest::newRow("upload within its time-out") << "upload" << 200 << 60000 << false;
    }

    void aStalledAnswerTimesOutWithoutToast() {
        QFETCH(QString, operation);
        QFETCH(int, requestTimeoutMs);
        QFETCH(int, uploadTimeoutMs);
        QFETCH(bool, timesOut);
        // Puts back 30000 and 120000 when the slot exits, even when a failed check returns early.
        const auto restore = qScopeGuard([] {
            EKycConfig::setRequestTimeoutMs(30000);
            EKycConfig::setUploadTimeoutMs(120000);
        });
        EKycConfig::setRequestTimeoutMs(requestTimeoutMs);
        EKycConfig::setUploadTimeoutMs(uploadTimeoutMs);
        // Long enough for the short time-out, cut short when the service stops.
        for (const QString& target :
             {kTarget, "/" + QString::fromLatin1(ApiHelper::kLivenessPath)}) {
            // A delay of 60000 outlasts the 200 time-out. A delay of 600 also outlasts 200 but
            // stays within 60000, so the rows that do not time out get their answer.
            service().script(target, 200, answerOf("SUCCESS", ""), timesOut ? 60000 : 600);
        }
        const QString file = writeFile("front.jpg", "jpeg");

        const std::optional<TransportError> error = transportFailureOf(operation, file);
        QCOMPARE(error.has_value(), timesOut);
        if (error) {
            QCOMPARE(error->networkError(), QNetworkReply::TimeoutError);
        }
        QVERIFY(shownToasts().isEmpty());
        // Back at 0 after a time-out, so the request that gave up is no longer counted.
        QCOMPARE(ApiHelper::requestsInFlight(), 0);
    }

    // Certificates are checked: a service whose certificate nobody vouches for gets no request.
    void anUntrustedCertificateFailsTheCall() {
        const QString certificate = fixture_.dir.filePath("service.crt");
        const QString key = fixture_.dir.filePath("service.key");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                  "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1",
                                  "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
            // If openssl is absent, fails, or takes more than 60 s, the test is skipped instead of
            // failed.
            QSKIP("the openssl command cannot make a certificate here");
        }
        // This second service serves TLS with that certificate and key.
        FakeOnboardingService secure({certificate, key});
        secure.script(kTarget, 200, answerOf("SUCCESS", ""));
        EKycConfig::setBaseUrl(secure.baseUrl());
        QVERIFY(secure.baseUrl().startsWith("https://127.0.0.1:"));
        const auto error = failureOf<TransportError>(ApiHelper::get(kPath));
        QVERIFY(error);
        QCOMPARE(error->networkError(), QNetworkReply::SslHandshakeFailedError);
        // The handshake fails before any request reaches the service.
        QVERIFY(secure.requests().isEmpty());
        QVERIFY(shownToasts().isEmpty());
    }

    void plainHttpGoesOnlyToLoopbackAddresses_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://onboarding.kestal.vn/" << true;
        QTest::newRow("http to a named host") << "http://onboarding.kestal.vn/" << false;
        QTest::newRow("http to a private address") << "http://10.0.0.5:8080/" << false;
        QTest::newRow("http to any address") << "http://0.0.0.0:8080/" << false;
        QTest::newRow("loopback name lookalike") << "http://127.0.0.1.kestal.vn/" << false;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("http to 127.8.9.1") << "http://127.8.9.1/" << true;
        QTest::newRow("http to ::1") << "http://[::1]:8080/" << true;
        QTest::newRow("http to localhost") << "http://LocalHost:8080/" << true;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/" << false;
        QTest::newRow("file") << "file:///etc/hosts" << false;
    }

    void plainHttpGoesOnlyToLoopbackAddresses() {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(ApiHelper::isTransportAllowed(QUrl(url)), allowed);
    }

    // --- redirects ---

    // A redirect is followed within the origin asked for; anywhere else it is refused before a
    // request goes there, with the token and the body.
    void redirects_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("location");  // <here>: this service's port, <there>: another's
        QTest::addColumn<QString>("refusedHost");  // "" when the redirect is followed
        QTest::newRow("GET 301 same origin") << "get" << 301 << "http://127.0.0.1:<here>/moved"
                                             << "";
        QTest::newRow("GET 302 same origin, path only") << "get" << 302 << "/moved"
                                                        << "";
        QTest::newRow("POST 307 same origin") << "post" << 307 << "http://127.0.0.1:<here>/moved"
                                              << "";
        QTest::newRow("upload 308 same origin") << "upload" << 308 << "/moved"
                                                << "";
        QTest::newRow("GET 301 other host") << "get" << 301 << "http://localhost:<there>/moved"
                                            << "localhost";
        QTest::newRow("POST 307 other host") << "post" << 307 << "http://localhost:<there>/moved"
                                             << "localhost";
        QTest::newRow("upload 307 other port")
            << "upload" << 307 << "http://127.0.0.1:<there>/moved"
            << "127.0.0.1";
        QTest::newRow("GET 302 other scheme") << "get" << 302 << "https://127.0.0.1:<here>/moved"
                                              << "127.0.0.1";
        QTest::newRow("POST 308 any address") << "post" << 308 << "http://0.0.0.0:<there>/moved"
                                              << "0.0.0.0";
        QTest::newRow("GET 301 file") << "get" << 301 << "file:///etc/passwd"
                                      << "file";
    }

    void redirects() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QString, location);
        QFETCH(QString, refusedHost);
        // A token distinctive enough to search every log line and the error message for.
        const QString token = QStringLiteral("tok-redirect-7f3a");
        fixture_.store("JWT", token);
        // A second service on another port, which must never receive a request.
        FakeOnboardingService elsewhere;
        elsewhere.script("/moved", 200, answerOf("SUCCESS", "elsewhere"));
        // The placeholders become this service's port and the second service's port.
        location.replace("<here>", QString::number(service().port()))
            .replace("<there>", QString::number(elsewhere.port()));
        FakeOnboardingService::Answer moved{status, answerOf("SUCCESS", "moved")};
        moved.headers = {{"Location", location.toUtf8()}};
        service().script(kTarget, moved);
        // /moved answers landed, so a followed redirect can be told apart from the first answer
        // (moved) and from the second service's answer (elsewhere).
        service().script("/moved", 200, answerOf("SUCCESS", "landed"));
        const QString file = writeFile("front.jpg", "jpeg bytes");

        LogCapture log;
        std::optional<HttpResponse> response;
        std::optional<RedirectRefusedError> refused;
        // RedirectRefusedError is caught here, not through failureOf, so one slot can check both a
        // followed response and a refusal.
        try {
            if (operation == "get") {
                response = awaitTask(ApiHelper::get(kPath));
            } else if (operation == "post") {
                response = awaitTask(ApiHelper::post(kPath, R"({"pid":"001234567890"})"));
            } else {
                response = awaitTask(ApiHelper::upload(kPath, file, "front"));
            }
        } catch (const RedirectRefusedError& error) {
            refused = error;
        }

        QVERIFY(elsewhere.requests().isEmpty());
        if (refusedHost.isEmpty()) {
            QVERIFY(response);
            QCOMPARE(response->bodyBytes, answerOf("SUCCESS", "landed"));
            const auto landed = service().requestsTo("/moved");
            QCOMPARE(landed.size(), 1);
            // A followed redirect keeps the Authorization header.
            QCOMPARE(landed[0].header("Authorization"), "Bearer " + token);
            // status >= 307 covers 307 and 308, the codes under which a POST keeps its body.
            if (status >= 307 && operation == "post") {
                QCOMPARE(landed[0].body, QByteArray(R"({"pid":"001234567890"})"));
            }
            return;
        }
        QVERIFY(refused);
        QCOMPARE(refused->status(), status);
        QCOMPARE(refused->host(), refusedHost);
        QVERIFY2(refused->message().contains(QString::number(status)) &&
                     refused->message().contains(refusedHost),
                 qPrintable(refused->message()));
        // Only the first request reached this service, so the refusal comes before any request to
        // the new location.
        QCOMPARE(service().requests().size(), 1);
        QVERIFY(shownToasts().isEmpty());
        // Nothing of the redirect's answer is printed, and the token nowhere.
        QVERIFY(log.linesStartingWith("API_RESPONSE").isEmpty());
        // The error message is searched along with the log lines, so the token cannot appear in it
        // either.
        for (const QString& line : log.lines() + QStringList{refused->message()}) {
            QVERIFY2(!line.contains("API_RESPONSE: ") && !line.contains(token), qPrintable(line));
        }
        QCOMPARE(ApiHelper::requestsInFlight(), 0);
    }

    // --- redirect chains ---

    // Within the origin a chain is followed to its end, up to 50 redirects (Qt's own bound), the
    // token and the body going along. A longer chain or a loop is a transport failure that the
    // failure rule tells the customer of with the red toast, never an answer to decode.
    void redirectChains_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("hops");  // redirects before the answer; -1: two addresses in a loop
        QTest::addColumn<bool>("followed");
        for (const char* operation : {"get", "post", "upload"}) {
            // 50 is followed and 51 is not, which pins the bound at exactly 50 redirects. The loop
            // row never ends by itself.
            for (const int hops : {1, 2, 5, 49, 50}) {
                QTest::addRow("%s %d", operation, hops) << QString(operation) << hops << true;
            }
            QTest::addRow("%s 51", operation) << QString(operation) << 51 << false;
            QTest::addRow("%s loop", operation) << QString(operation) << -1 << false;
        }
    }

    void redirectChains() {
        QFETCH(QString, operation);
        QFETCH(int, hops);
        QFETCH(bool, followed);
        const QString token = QStringLiteral("tok-chain-51c2");
        fixture_.store("JWT", token);
        // A POST keeps its method and body only through 307 and 308.
        const int status = operation == "get" ? 302 : operation == "post" ? 307 : 308;
        // A redirect answer with an empty body, carrying the status chosen for the operation, to
        // the given location.
        const auto moved = [status](const QString& to) {
            FakeOnboardingService::Answer answer{status, ""};
            answer.headers = {{"Location", to.toUtf8()}};
            return answer;
        };
        // The loop starts at /loop-a and bounces between two paths. Otherwise the chain starts at
        // /hop/<hops> and counts down one path per redirect. For example, hops 2 goes /hop/2, then
        // /hop/1, then /hop/0: three requests.
        QString start = "/loop-a";
        if (hops < 0) {
            service().script("/loop-a", moved("/loop-b"));
            service().script("/loop-b", moved("/loop-a"));
        } else {
            for (int hop = hops; hop > 0; --hop) {
                service().script(QStringLiteral("/hop/%1").arg(hop),
                                 moved(QStringLiteral("/hop/%1").arg(hop - 1)));
            }
            start = QStringLiteral("/hop/%1").arg(hops);
        }
        // /hop/0 is scripted for the loop as well, so that the emptiness check below would catch
        // any request reaching it.
        service().script("/hop/0", 200, answerOf("SUCCESS", "landed"));
        const QString file = writeFile("front.jpg", "jpeg bytes");
        const QString body = R"({"pid":"001234567890"})";

        LogCapture log;
        if (followed) {
            // mid(1) drops the leading slash, because client paths have none.
            const HttpResponse response = awaitTask(call(operation, start.mid(1), body, file));
            QCOMPARE(response.statusCode, 200);
            QCOMPARE(response.bodyBytes, answerOf("SUCCESS", "landed"));
            // hops redirects plus the final request.
            QCOMPARE(service().requests().size(), hops + 1);
            const auto landed = service().requestsTo("/hop/0");
            QCOMPARE(landed.size(), 1);
            QCOMPARE(landed[0].header("Authorization"), "Bearer " + token);
            if (operation == "post") {
                QCOMPARE(landed[0].body, body.toUtf8());
            } else if (operation == "upload") {
                QCOMPARE(landed[0].parts.size(), 1);
                QCOMPARE(landed[0].parts[0].content, QByteArray("jpeg bytes"));
            }
            QVERIFY(shownToasts().isEmpty());
            return;
        }
        const std::optional<TransportError> error =
            failureOf<TransportError>(call(operation, start.mid(1), body, file));
        QVERIFY(error);
        QCOMPARE(error->networkError(), QNetworkReply::TooManyRedirectsError);
        // The first request and the 50 redirects followed.
        QCOMPARE(service().requests().size(), 51);
        QVERIFY(service().requestsTo("/hop/0").isEmpty());
        checkTellsOnceAsTransportFailure(*error, log);
        QCOMPARE(ApiHelper::requestsInFlight(), 0);
    }

    // Every hop of a chain keeps to the origin: one that leaves it is refused, and nothing is
    // sent there.
    void aChainLeavingTheOriginIsRefusedAtThatHop_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("get") << "get";
        QTest::newRow("post") << "post";
        QTest::newRow("upload") << "upload";
    }

    void aChainLeavingTheOriginIsRefusedAtThatHop() {
        QFETCH(QString, operation);
        FakeOnboardingService elsewhere;
        elsewhere.script("/hop/0", 200, answerOf("SUCCESS", "elsewhere"));
        // The first two locations stay on this service. The third points at the second service
        // through localhost.
        const QStringList locations{
            "/hop/2", "/hop/1", QStringLiteral("http://localhost:%1/hop/0").arg(elsewhere.port())};
        // hop 3 goes to /hop/2, hop 2 to /hop/1, and hop 1 to the second service. locations[3 -
        // hop] picks indices 0, 1 and 2 in turn.
        for (int hop = 3; hop > 0; --hop) {
            FakeOnboardingService::Answer moved{307, ""};
            moved.headers = {{"Location", locations[3 - hop].toUtf8()}};
            service().script(QStringLiteral("/hop/%1").arg(hop), moved);
        }
        const QString file = writeFile("front.jpg", "jpeg bytes");
        const std::optional<RedirectRefusedError> refused =
            failureOf<RedirectRefusedError>(call(operation, "hop/3", "{}", file));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 307);
        QCOMPARE(refused->host(), "localhost");
        // Three requests, to /hop/3, /hop/2 and /hop/1. The refused fourth never leaves.
        QCOMPARE(service().requests().size(), 3);
        QVERIFY(elsewhere.requests().isEmpty());
    }

    // --- informational answers ---

    // Qt 6.4 skips a 100 before the answer, but takes 102 or 103 for the last status with an empty
    // body. An answer whose last status is below 200 is a transport failure, with the red toast
    // of the failure rule, not an empty body that fails to decode.
    void informationalAnswers_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("prelude");  // before a 200 with a JSON envelope
        QTest::addColumn<bool>("final");          // the prelude ends the answer
        QTest::addColumn<bool>("read");
        const QByteArray processing = "HTTP/1.1 102 Processing\r\n\r\n";
        const QByteArray hints =
            "HTTP/1.1 103 Early Hints\r\nLink: </card.png>; rel=preload\r\n\r\n";
        for (const char* name : {"get", "post", "upload"}) {
            const QString operation(name);
            // A 100 before the 200 is read as normal. Any prelude holding a 102, alone or followed
            // by a 103, fails even though a 200 follows. A 103 alone ends the answer and fails as
            // well.
            QTest::addRow("%s: 100 then 200", name)
                << operation << QByteArray("HTTP/1.1 100 Continue\r\n\r\n") << false << true;
            QTest::addRow("%s: 102 then 200", name) << operation << processing << false << false;
            QTest::addRow("%s: 102, 103 then 200", name)
                << operation << processing + hints << false << false;
            QTest::addRow("%s: 103 alone", name) << operation << hints << true << false;
        }
    }

    void informationalAnswers() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, prelude);
        QFETCH(bool, final);
        QFETCH(bool, read);
        const QByteArray envelope = answerOf("SUCCESS", "");
        QByteArray answer = prelude;
        // Unless the prelude is the whole answer, a complete 200 with Content-Length and
        // Connection: close follows it in the same bytes.
        if (!final) {
            answer += "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(envelope.size()) + "\r\nConnection: close\r\n\r\n" +
                      envelope;
        }
        RawAnswerServer server(answer);
        // This slot points the client at the raw server, and kPath serves as the path.
        EKycConfig::setBaseUrl(server.baseUrl());
        const QString file = writeFile("front.jpg", "jpeg bytes");
        LogCapture log;
        if (read) {
            const HttpResponse response = awaitTask(call(operation, kPath, "{}", file));
            QCOMPARE(response.statusCode, 200);
            QCOMPARE(response.bodyBytes, envelope);
            QVERIFY(shownToasts().isEmpty());
            return;
        }
        const std::optional<TransportError> error =
            failureOf<TransportError>(call(operation, kPath, "{}", file));
        QVERIFY(error);
        QCOMPARE(error->networkError(), QNetworkReply::ProtocolFailure);
        // Exactly one request, so the failure is not retried.
        QCOMPARE(server.requests(), 1);
        checkTellsOnceAsTransportFailure(*error, log);
    }

    // --- answer size ---

    // An answer over the limit is dropped as soon as its declared length or the bytes received
    // pass it: nothing of it is printed, and the memory it takes stays near the limit.
    void anAnswerOverTheLimitIsAbortedUnread_data() {
        using Framing = FakeOnboardingService::Answer::Framing;
        QTest::addColumn<QString>("operation");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("framing");
        QTest::addColumn<int>("redirect");  // the status of a same-origin redirect first, or 0
        // 256 MiB, far over the 4 MiB limit that theLimitIsTheLastByteAllowed restores. kEndless
        // keeps streaming until the client stops reading. With Content-Length the size is declared
        // up front; chunked and until-close answers can only be counted as their bytes arrive.
        const qint64 big = 256ll * 1024 * 1024;
        const qint64 endless = FakeOnboardingService::Answer::kEndless;
        QTest::newRow("GET 256 MB with Content-Length")
            << "get" << big << int(Framing::ContentLength) << 0;
        QTest::newRow("GET 256 MB chunked") << "get" << big << int(Framing::Chunked) << 0;
        QTest::newRow("POST 256 MB until the connection closes")
            << "post" << big << int(Framing::UntilClose) << 0;
        QTest::newRow("POST endless chunked") << "post" << endless << int(Framing::Chunked) << 0;
        QTest::newRow("getNoLog endless until close")
            << "getNoLog" << endless << int(Framing::UntilClose) << 0;
        QTest::newRow("upload endless chunked")
            << "upload" << endless << int(Framing::Chunked) << 0;
        QTest::newRow("upload 256 MB with Content-Length")
            << "upload" << big << int(Framing::ContentLength) << 0;
        QTest::newRow("GET endless chunked after a 302")
            << "get" << endless << int(Framing::Chunked) << 302;
        QTest::newRow("POST endless chunked after a 307")
            << "post" << endless << int(Framing::Chunked) << 307;
        QTest::newRow("upload endless chunked after a 308")
            << "upload" << endless << int(Framing::Chunked) << 308;
    }

    void anAnswerOverTheLimitIsAbortedUnread() {
        QFETCH(QString, operation);
        QFETCH(qint64, bytes);
        QFETCH(int, framing);
        QFETCH(int, redirect);
        // The body opens with a marker text, so any log line holding part of the answer can be
        // found.
        FakeOnboardingService::Answer huge{200, "0912345678 "};
        huge.streamedBytes = bytes;
        huge.framing = FakeOnboardingService::Answer::Framing(framing);
        // With a redirect status, the oversized answer sits behind a same-origin redirect, so the
        // limit must hold on the hop that follows as well.
        if (redirect != 0) {
            FakeOnboardingService::Answer moved{redirect, ""};
            moved.headers = {{"Location", "/moved"}};
            service().script(kTarget, moved);
            service().script("/moved", huge);
        } else {
            service().script(kTarget, huge);
        }
        const QString file = writeFile("front.jpg", "jpeg bytes");

        LogCapture log;
        // reset tells whether peak memory can be measured here. Without it only the checks on the
        // error, the log and the toasts run.
        const bool measured = PeakMemory::reset();
        const qint64 before = PeakMemory::currentBytes();
        std::optional<AnswerTooLargeError> error;
        if (operation == "get") {
            error = failureOf<AnswerTooLargeError>(ApiHelper::get(kPath));
        } else if (operation == "getNoLog") {
            error = failureOf<AnswerTooLargeError>(ApiHelper::getNoLog(kPath));
        } else if (operation == "post") {
            error = failureOf<AnswerTooLargeError>(ApiHelper::post(kPath, "{}"));
        } else {
            error = failureOf<AnswerTooLargeError>(ApiHelper::upload(kPath, file, "front"));
        }
        QVERIFY(error);
        // The message names the limit in bytes.
        QVERIFY2(error->message().contains(QString::number(EKycConfig::jsonAnswerLimitBytes())),
                 qPrintable(error->message()));
        QVERIFY(shownToasts().isEmpty());
        for (const QString& line : log.lines()) {
            QVERIFY2(!line.contains("API_RESPONSE") && !line.contains("0912345678"),
                     qPrintable(line.left(200)));
        }
        QCOMPARE(ApiHelper::requestsInFlight(), 0);
        if (measured) {
            // Read whole, the answer alone would take 256 MB or grow until memory ran out.
            const qint64 grown = PeakMemory::peakBytes() - before;
            // With the 4 MiB limit, growth must stay under 64 MiB, while the whole answer would
            // take 256 MiB or grow without bound.
            QVERIFY2(grown < 16 * EKycConfig::jsonAnswerLimitBytes(),
                     qPrintable(QString::number(grown)));
        }
    }

    // The limit is the answer's length in bytes: an answer exactly that long is read.
    void theLimitIsTheLastByteAllowed_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("chunked");
        QTest::newRow("at the limit") << 0 << false;
        QTest::newRow("at the limit, chunked") << 0 << true;
        QTest::newRow("one byte over") << 1 << false;
        QTest::newRow("one byte over, chunked") << 1 << true;
    }

    void theLimitIsTheLastByteAllowed() {
        QFETCH(int, extra);
        QFETCH(bool, chunked);
        const auto restore =
            qScopeGuard([] { EKycConfig::setJsonAnswerLimitBytes(4 * 1024 * 1024); });
        const QByteArray head = "{\"status\":\"SUCCESS\",\"message\":\"";
        // The head, the filler, and the closing quote and brace make exactly 200000 bytes: a valid
        // envelope.
        const QByteArray answer = head + QByteArray(200000 - head.size() - 2, 'x') + "\"}";
        QCOMPARE(answer.size(), 200000);
        // extra 0 sets the limit to the answer's length, and extra 1 sets it one byte lower.
        EKycConfig::setJsonAnswerLimitBytes(answer.size() - extra);
        FakeOnboardingService::Answer scripted{200, answer};
        // Chunked framing declares no length, so the count is made on the bytes received.
        if (chunked) {
            scripted.streamedBytes = answer.size();
            scripted.framing = FakeOnboardingService::Answer::Framing::Chunked;
        }
        service().script(kTarget, scripted);
        if (extra > 0) {
            QVERIFY(failureOf<AnswerTooLargeError>(ApiHelper::getNoLog(kPath)));
            return;
        }
        QCOMPARE(awaitTask(ApiHelper::getNoLog(kPath)).bodyBytes, answer);
    }

    // 0.0.0.0 reaches the local service on Linux: a refused call is one the service never sees.
    void aRefusedAddressGetsNoRequest_data() { aRefusedConnectionFailsWithoutToast_data(); }

    void aRefusedAddressGetsNoRequest() {
        QFETCH(QString, operation);
        const QString file = writeFile("front.jpg", "jpeg");
        service().script(kTarget, 200, answerOf("SUCCESS", ""));
        EKycConfig::setBaseUrl(QStringLiteral("http://0.0.0.0:%1/").arg(service().port()));
        const std::optional<TransportError> error = transportFailureOf(operation, file);
        QVERIFY(error);
        QCOMPARE(error->networkError(), QNetworkReply::ProtocolUnknownError);
        QVERIFY(service().requests().isEmpty());
        QVERIFY(shownToasts().isEmpty());
    }
};

QTEST_MAIN(ApiHelperTest)
#include "api_helper_test.moc"
