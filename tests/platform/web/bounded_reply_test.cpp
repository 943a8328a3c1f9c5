#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/web/bounded_reply.h"
#include "support/fake_onboarding_service.h"

using platform::BoundedReply;

namespace {

constexpr qint64 kAnswerBytes = 256ll * 1024 * 1024;
// What the sockets of both sides may hold ahead of a client that takes nothing, with room to spare;
// a reply read whole goes to the end of the answer.
constexpr qint64 kHeldAheadBytes = 32ll * 1024 * 1024;

// The bytes streamed once they stop growing, or once all are. The event loop does not run
// meanwhile, so nothing is taken from the reply: only the network thread reads.
qint64 streamedWhenStalled(const std::atomic<qint64>& streamed) {
    using namespace std::chrono;
    const auto giveUp = steady_clock::now() + seconds(60);
    qint64 last = -1;
    auto lastMoved = steady_clock::now();
    while (steady_clock::now() < giveUp) {
        const qint64 now = streamed.load();
        if (now >= kAnswerBytes) {
            return now;
        }
        if (now != last) {
            last = now;
            lastMoved = steady_clock::now();
        } else if (steady_clock::now() - lastMoved > milliseconds(300)) {
            return now;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return last;
}

QNetworkReply* send(QNetworkAccessManager& network, const QNetworkRequest& request,
                    const QString& operation) {
    if (operation == "get") {
        return network.get(request);
    }
    if (operation == "post") {
        return network.post(request, QByteArray(R"({"pid":"001234567890"})"));
    }
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"front.jpeg\""));
    part.setBody("jpeg bytes");
    multipart->append(part);
    QNetworkReply* reply = network.post(request, multipart);
    multipart->setParent(reply);
    return reply;
}

}  // namespace

// BoundedReply leans on how Qt 6.4 gets a request to its network thread (see its header). When
// that changes, these fail: the network thread reads the answer whole ahead of the reader.
class BoundedReplyTest : public QObject {
    Q_OBJECT

private slots:
    void readsNoFurtherAheadThanTheReader_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("GET") << "get";
        QTest::newRow("POST with a body") << "post";
        QTest::newRow("upload") << "upload";
    }

    void readsNoFurtherAheadThanTheReader() {
        QFETCH(QString, operation);
        FakeOnboardingService service;
        const auto streamed = std::make_shared<std::atomic<qint64>>(0);
        FakeOnboardingService::Answer huge{200, "0123456789abcdef"};
        huge.streamedBytes = kAnswerBytes;
        huge.streamedSoFar = streamed;
        service.script("/answer", huge);
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(service.baseUrl() + "answer"));
        BoundedReply::prepare(request);
        const std::unique_ptr<QNetworkReply> reply(send(network, request, operation));
        new BoundedReply(reply.get(), kAnswerBytes);

        // A reader busy from the moment the headers are in, such as a page being drawn.
        qint64 ahead = -1;
        connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&ahead, &streamed] {
            if (ahead < 0) {
                ahead = streamedWhenStalled(*streamed);
            }
        });
        QTRY_VERIFY_WITH_TIMEOUT(ahead >= 0, 60000);
        QVERIFY2(ahead < kHeldAheadBytes, qPrintable(QString::number(ahead)));
        reply->abort();
    }

    // Wrapping a reply runs none of its queued calls: those come in their turn, after the caller
    // has connected to the reply, so it hears of a reply that finished at once.
    void aCallQueuedToTheReplyRunsInItsTurn() {
        FakeOnboardingService service;
        service.script("/answer", 200, "{}");
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(service.baseUrl() + "answer"));
        BoundedReply::prepare(request);
        const std::unique_ptr<QNetworkReply> reply(send(network, request, "post"));
        bool ran = false;
        QMetaObject::invokeMethod(
            reply.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
        const auto* bounded = new BoundedReply(reply.get(), 1024);
        QVERIFY(!ran);
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(ran);
        QCOMPARE(bounded->outcome(), BoundedReply::Outcome::Finished);
        QCOMPARE(bounded->body(), QByteArray("{}"));
    }
};

QTEST_MAIN(BoundedReplyTest)
#include "bounded_reply_test.moc"
