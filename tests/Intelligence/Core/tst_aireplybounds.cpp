// The chat-completions client against hostile loopback services: replies without end, a line
// without end, and an error object longer than a screen.
#include "EndlessService.h"
#include "EventLoopWait.h"
#include "FakeAIBackends.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MiB = qint64(1) << 20;

QByteArray head(int status, const QByteArray &type)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Hostile\r\nContent-Type: " + type + "\r\nConnection: close\r\n\r\n";
}

QByteArray sseEvent(const char *field, qsizetype size)
{
    return "data: {\"choices\":[{\"delta\":{\"" + QByteArray(field) + "\":\"" + QByteArray(size, 'x') + "\"}}]}\n\n";
}

QByteArray httpChunk(const QByteArray &bytes)
{
    return QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n";
}

} // namespace

class tst_aireplybounds : public QObject
{
    Q_OBJECT

    OpenAICompatibleClient::Call call(const QString &baseURL, bool streamed)
    {
        OpenAICompatibleClient::Call c;
        c.request = AIRequest(QStringLiteral("Be brief."), QStringLiteral("Hello"), 200);
        c.request.sampling = AISamplingProfile::conversational;
        if (streamed)
            c.request.onPartial = [this](const QString &) { ++partials; };
        c.request.onPartialReasoning = [this](const QString &) { ++partials; };
        c.baseURL = baseURL;
        c.modelName = QStringLiteral("test-model");
        c.displayName = QStringLiteral("Loopback");
        return c;
    }
    int partials = 0;

private Q_SLOTS:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void endlessRepliesAreCut_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<bool>("streamed");
        const QByteArray events = head(200, "text/event-stream");
        QByteArray chunked = events;
        chunked.insert(chunked.size() - 2, "Transfer-Encoding: chunked\r\n");
        QTest::newRow("endless stream of text") << events << sseEvent("content", 256 * 1024) << true;
        QTest::newRow("endless chunked stream of text") << chunked << httpChunk(sseEvent("content", 256 * 1024)) << true;
        QTest::newRow("endless stream of small events")
            << events << QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"and more words \"}}]}\n\n").repeated(64) << true;
        QTest::newRow("endless stream of reasoning") << events << sseEvent("reasoning_content", 256 * 1024) << true;
        QTest::newRow("endless data line") << events + "data: {\"choices\":[{\"delta\":{\"content\":\"" << QByteArray(64 * 1024, 'x') << true;
        QTest::newRow("endless single reply") << head(200, "application/json") + "{\"choices\":[{\"message\":{\"content\":\""
                                              << QByteArray(64 * 1024, 'x') << false;
        QTest::newRow("endless error") << head(500, "application/json") + "{\"error\":{\"message\":\"boom\",\"detail\":\""
                                       << QByteArray(64 * 1024, 'x') << false;
    }
    void endlessRepliesAreCut()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, unit);
        QFETCH(bool, streamed);
        // Far more than the caps and whatever the kernel's socket buffers hold on the way.
        const EndlessService service(head, unit, (streamed ? 1024 : 256) * MiB);
        AITestBackends backends;
        const auto reply = aiWait(backends.client.generate(call(service.baseURL(), streamed)));
        QVERIFY(!reply);
        if (QByteArray(QTest::currentDataTag()) == "endless error") {
            // Only the start of an error answer is read; its text is the service's own, not all of it.
            QCOMPARE(reply.error().code, AIErrorCode::httpError);
            QVERIFY(reply.error().payload.size() <= 220);
        } else {
            QCOMPARE(reply.error().code, AIErrorCode::replyTooLarge);
            QCOMPARE(reply.error().description(),
                     u"The model service sent a reply too large to read (over 4 MiB). Try a narrower request."_s);
        }
        // The client closed the connection long before the service was done.
        LOOP_TRY_VERIFY2(service.clientLeft(), QByteArray::number(service.written()).constData());
        // A streamed reply is read no faster than it is decoded: the service got rid of what the
        // reply read (a few MiB up to its cap) and what the kernel's buffers and a small backlog
        // held, however fast it wrote. A single reply goes through Qt's HTTP layer, which reads on
        // whether or not the reply is read, so there only its cap is asserted.
        if (streamed)
            QVERIFY2(service.written() < 64 * MiB, QByteArray::number(service.written() / MiB).constData());
    }

    void anEndlessStreamStillEndsAtTheTimeLimit()
    {
        // Comments only: nothing grows, so only the time limit (or the bytes read) can end it, and
        // only if the event loop runs while lines keep coming. The time runs out as soon as the
        // service has begun, well before the stream could reach a byte bound.
        const EndlessService service(head(200, "text/event-stream"), QByteArray(": keep-alive\n").repeated(4096), 512 * MiB);
        AITestBackends backends;
        QTimer later;
        QObject::connect(&later, &QTimer::timeout, &later, [&] {
            if (service.written() > 0) {
                later.stop();
                backends.clock.advance(OpenAICompatibleClient::totalSeconds + 1);
            }
        });
        later.start(0);
        const auto reply = aiWait(backends.client.generate(call(service.baseURL(), true)));
        QVERIFY(!reply);
        QCOMPARE(reply.error().code, AIErrorCode::timedOut);
        LOOP_TRY_VERIFY(service.clientLeft());
    }

    void aLongErrorObjectKeepsItsMessage()
    {
        const QByteArray body = "{\"error\":{\"message\":\"boom\",\"type\":\"server_error\",\"detail\":\"" + QByteArray(19'975, 'd') + "\"}}";
        QCOMPARE(body.size(), 20'037);
        const EndlessService service(head(500, "application/json") + body, {}, 0);
        AITestBackends backends;
        const auto reply = aiWait(backends.client.generate(call(service.baseURL(), false)));
        QVERIFY(!reply);
        QCOMPARE(reply.error(), AIError::http(500, u"boom"_s));
    }
};

TINDREL_TEST_MAIN(tst_aireplybounds)
#include "tst_aireplybounds.moc"
