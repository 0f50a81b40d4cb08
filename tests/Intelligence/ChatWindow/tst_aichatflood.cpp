// The chat window against a service that streams small events as fast as it can and never
// stops: the reply is read at the pace the window shows it, the service is held back meanwhile,
// the reply ends at the time limit with its message, and the memory the whole path takes
// (client, session, window model, reply renderer, QML) stays bounded.
#include "ChatWindowWorld.h"
#include "EndlessService.h"
#include "EventLoopWait.h"
#include "TestMain.h"

#include "Intelligence/Chat/AIChatAnswering.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QFile>

namespace {

constexpr qint64 MiB = qint64(1) << 20;

/** A field of /proc/self/status in bytes ("VmRSS", "VmHWM"). */
qint64 statusBytes(QByteArrayView field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field) && line.size() > field.size() && line[field.size()] == ':')
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

class tst_aichatflood : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void aServiceThatNeverStopsIsHeldBackWithBoundedMemory()
    {
        ChatWindowWorld world;
        // The facade and the real client behind the session, as the app wires them.
        AIChatFacade facade(world.chat.backends.intelligence.get());
        AIChatSession session(&world.chat.disk, &facade, &world.chat.web, world.chat.backends.store.get(),
                              &world.chat.backends.clock);
        session.setWindowParts({world.chat.backends.defaults.get(), &world.chat.backends.telemetry});
        world.shownSession = &session;
        // Far more than any cap: the service stops by itself after this much.
        const QByteArray event = "data: {\"choices\":[{\"delta\":{\"content\":\"and more words \"}}]}\n\n";
        const EndlessService service("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n",
                                     event.repeated(64), 1024 * MiB);
        world.chat.backends.useRemote(service.baseURL());
        QVERIFY(world.show());
        AIChatWindowModel *model = world.model();
        model->setWebSearchModeRaw(QStringLiteral("off"));
        LOOP_TRY_VERIFY(session.ready());
        // The window's first frames are drawn before the flood begins.
        QSignalSpy frames(world.view.get(), &QQuickWindow::frameSwapped);
        LOOP_TRY_VERIFY(frames.count() > 0);

        const qint64 before = statusBytes("VmRSS");
        QVERIFY(before > 0);
        QString shown;
        connect(&session, &AIChatSession::partialChanged, this, [&] {
            if (!session.partial().isEmpty())
                shown = session.partial();
        });
        world.type(QStringLiteral("Tell me everything"));
        world.pressReturn();
        LOOP_TRY_VERIFY(session.replying());
        // The window shows the reply as fast as it can draw it, which is far slower than the
        // service writes: a while into the flood the service has long been waiting on the
        // connection. Generous: how soon a machine shows this much is not the point.
        LOOP_TRY_VERIFY_WITH_TIMEOUT(shown.size() >= 32 * 1024, 120'000);
        QVERIFY(shown.startsWith(QStringLiteral("and more words and more words")));
        QVERIFY(session.replying());
        // The client took off the connection no more than it read (what was shown, in events
        // four times its size), what the kernel's socket buffers hold and a small backlog.
        QVERIFY2(service.written() < 64 * MiB, QByteArray::number(service.written() / MiB).constData());

        // Time runs on as it would while the flood lasts: the reply's time limit ends it.
        world.chat.backends.clock.advance(OpenAICompatibleClient::totalSeconds + 1);
        LOOP_TRY_VERIFY_WITH_TIMEOUT(!session.replying(), 120'000);
        const qint64 growth = statusBytes("VmHWM") - before;
        QCOMPARE(model->replyError(), AIError::of(AIErrorCode::timedOut).description());
        // What the student read before the time ran out stays in the conversation.
        QVERIFY(session.current() && !session.current()->messages.isEmpty());
        const AIChatMessage &kept = session.current()->messages.last();
        QCOMPARE(kept.role, AIChatMessage::Role::assistant);
        QVERIFY(kept.text.startsWith(QStringLiteral("and more words")));
        LOOP_TRY_VERIFY(service.clientLeft());
        qInfo("memory grew by %lld MiB while the service wrote %lld MiB; %lld characters shown", growth / MiB,
              service.written() / MiB, qint64(shown.size()));
        QVERIFY2(service.written() < 64 * MiB, QByteArray::number(service.written() / MiB).constData());
        QVERIFY2(growth < 128 * MiB, QByteArray::number(growth / MiB).constData());
    }
};

TINDREL_TEST_MAIN(tst_aichatflood)
#include "tst_aichatflood.moc"
