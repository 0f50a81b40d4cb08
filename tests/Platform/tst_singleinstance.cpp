#include "Platform/SingleInstance.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtCore/QStandardPaths>
#include <QtCore/QSysInfo>
#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QSignalSpy>

#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SingleInstanceRequest)

namespace {

/** Runs `work` (blocking socket calls) on its own thread while this one serves. */
bool runBeside(std::function<void()> work)
{
    std::unique_ptr<QThread> thread(QThread::create(std::move(work)));
    QSignalSpy finished(thread.get(), &QThread::finished);
    thread->start();
    return finished.wait(10000);
}

/** What a raw client gets back for `bytes`. */
QByteArray exchange(const QString &identifier, const QByteArray &bytes)
{
    QByteArray reply;
    runBeside([&] {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::serverName(identifier));
        if (!socket.waitForConnected(3000))
            return;
        socket.write(bytes);
        socket.waitForBytesWritten(3000);
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(3000))
            reply += socket.readAll();
        reply += socket.readAll();
    });
    return reply;
}

QStringList &loggedWarnings()
{
    static QStringList lines;
    return lines;
}

} // namespace

class tst_singleinstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void parse_data();
    void parse();
    void encodedRoundTrip();
    void fromArguments_data();
    void fromArguments();
    void secondLaunchHandsOver();
    void refusesOtherRequests_data();
    void refusesOtherRequests();
    void staleSocketIsReplaced();
    void sendWithoutRunningInstanceFails();
    void serverNameIsPrivate();
    void floodOfConnectionsKeepsListening();
    void peersThatLeftEarlyAreNotCalledOtherUsers();
    void heldLockWithoutServer();
    void withoutRuntimeFolderUsesPrivateFolder();

private:
    QString m_id;
    int m_round = 0;
};

void tst_singleinstance::init()
{
    m_id = QStringLiteral("com.quelmarsh.tindrel.test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_round);
}

void tst_singleinstance::parse_data()
{
    using Kind = SingleInstanceRequest::Kind;
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<SingleInstanceRequest>("request");
    QTest::newRow("activate") << QByteArray("activate") << true << SingleInstanceRequest{};
    QTest::newRow("open") << QByteArray("open /home/ada/Backup 1.json") << true
                          << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/home/ada/Backup 1.json")};
    QTest::newRow("open, cleaned") << QByteArray("open /home/ada/../bob//x.json") << true
                                   << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/home/bob/x.json")};
    QTest::newRow("open, utf-8") << QByteArray("open /tmp/备份.json") << true
                                 << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/tmp/备份.json")};
    QTest::newRow("trailing blank") << QByteArray("activate ") << false << SingleInstanceRequest{};
    QTest::newRow("carriage return") << QByteArray("activate\r") << false << SingleInstanceRequest{};
    QTest::newRow("upper case") << QByteArray("ACTIVATE") << false << SingleInstanceRequest{};
    QTest::newRow("relative path") << QByteArray("open Backup.json") << false << SingleInstanceRequest{};
    QTest::newRow("no path") << QByteArray("open ") << false << SingleInstanceRequest{};
    QTest::newRow("control character") << QByteArray("open /tmp/a\x01") << false << SingleInstanceRequest{};
    QTest::newRow("nul") << QByteArray("open /tmp/a\0b", 13) << false << SingleInstanceRequest{};
    QTest::newRow("bad utf-8") << QByteArray("open /tmp/\xff\xfe") << false << SingleInstanceRequest{};
    QTest::newRow("url") << QByteArray("open file:///tmp/a") << false << SingleInstanceRequest{};
    QTest::newRow("other command") << QByteArray("quit") << false << SingleInstanceRequest{};
    QTest::newRow("empty") << QByteArray() << false << SingleInstanceRequest{};
}

void tst_singleinstance::parse()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, accepted);
    QFETCH(SingleInstanceRequest, request);
    const std::optional<SingleInstanceRequest> parsed = SingleInstanceRequest::parse(line);
    QCOMPARE(parsed.has_value(), accepted);
    if (accepted)
        QCOMPARE(*parsed, request);
}

void tst_singleinstance::encodedRoundTrip()
{
    using Kind = SingleInstanceRequest::Kind;
    QCOMPARE(*SingleInstanceRequest{}.encoded(), QByteArray("activate\n"));
    const SingleInstanceRequest open{Kind::OpenFile, QStringLiteral("/tmp/a b/c.json")};
    QByteArray line = *open.encoded();
    QVERIFY(line.endsWith('\n'));
    line.chop(1);
    QCOMPARE(*SingleInstanceRequest::parse(line), open);
    QVERIFY(!(SingleInstanceRequest{Kind::OpenFile, QStringLiteral("relative.json")}.encoded()));
    QVERIFY(!(SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/tmp/two\nlines")}.encoded()));
    QVERIFY(!(SingleInstanceRequest{Kind::OpenFile, QLatin1Char('/') + QString(9000, QLatin1Char('a'))}.encoded()));
}

void tst_singleinstance::fromArguments_data()
{
    using Kind = SingleInstanceRequest::Kind;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<SingleInstanceRequest>("request");
    QTest::newRow("none") << QStringList{} << SingleInstanceRequest{};
    QTest::newRow("relative") << QStringList{"backup.json"}
                              << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/home/ada/backup.json")};
    QTest::newRow("parent") << QStringList{"../bob/backup.json", "ignored"}
                            << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/home/bob/backup.json")};
    QTest::newRow("absolute") << QStringList{"/srv/x.json"} << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/srv/x.json")};
    QTest::newRow("file url") << QStringList{"file:///srv/a%20b.json"}
                              << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/srv/a b.json")};
    QTest::newRow("other url") << QStringList{"https://example.invalid/x"}
                               << SingleInstanceRequest{Kind::OpenFile, QStringLiteral("/home/ada/https:/example.invalid/x")};
}

void tst_singleinstance::fromArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(SingleInstanceRequest, request);
    QCOMPARE(SingleInstanceRequest::fromArguments(arguments, QStringLiteral("/home/ada")), request);
}

void tst_singleinstance::secondLaunchHandsOver()
{
    SingleInstance first(m_id);
    QVERIFY2(first.listen(), qPrintable(first.error()));
    QVERIFY(first.isListening());

    SingleInstance second(m_id);
    QVERIFY(!second.listen());
    QVERIFY2(second.error().isEmpty(), qPrintable(second.error()));

    QSignalSpy activate(&first, &SingleInstance::activateRequested);
    QSignalSpy open(&first, &SingleInstance::openFileRequested);
    Result<void> sent = Failure{QStringLiteral("not run")};
    QVERIFY(runBeside([&] { sent = SingleInstance::send(m_id, SingleInstanceRequest{}); }));
    QVERIFY2(sent, qPrintable(sent.error()));
    QCOMPARE(activate.size(), 1);

    const SingleInstanceRequest file{SingleInstanceRequest::Kind::OpenFile, QStringLiteral("/tmp/Tindrel Backup.json")};
    QVERIFY(runBeside([&] { sent = SingleInstance::send(m_id, file); }));
    QVERIFY2(sent, qPrintable(sent.error()));
    QCOMPARE(open.size(), 1);
    QCOMPARE(open.first().first().toString(), file.path);

    // Another identifier is another instance.
    SingleInstance other(m_id + QStringLiteral(".zorv"));
    QVERIFY(other.listen());
}

void tst_singleinstance::refusesOtherRequests_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown command") << QByteArray("quit\n");
    QTest::newRow("relative path") << QByteArray("open notes.json\n");
    QTest::newRow("oversized line") << QByteArray(SingleInstance::maxRequestBytes + 10, 'a');
    QTest::newRow("oversized open") << QByteArray("open /") + QByteArray(SingleInstance::maxRequestBytes, 'a') + '\n';
}

void tst_singleinstance::refusesOtherRequests()
{
    QFETCH(QByteArray, bytes);
    SingleInstance instance(m_id);
    QVERIFY(instance.listen());
    QSignalSpy activate(&instance, &SingleInstance::activateRequested);
    QSignalSpy open(&instance, &SingleInstance::openFileRequested);
    QCOMPARE(exchange(m_id, bytes), QByteArray("refused\n"));
    QCOMPARE(activate.size() + open.size(), 0);
    // Only the first line of a connection counts.
    QCOMPARE(exchange(m_id, "activate\nactivate\n"), QByteArray("ok\n"));
    QCOMPARE(activate.size(), 1);
}

void tst_singleinstance::staleSocketIsReplaced()
{
    {
        // A crashed instance leaves its socket file behind, and a lock naming a process that is gone.
        QFile stale(SingleInstance::serverName(m_id));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        QProcess gone;
        gone.start(QStringLiteral("true"), {});
        QVERIFY(gone.waitForStarted());
        const qint64 pid = gone.processId();
        QVERIFY(gone.waitForFinished());
        QFile lock(SingleInstance::serverName(m_id) + QStringLiteral(".lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(pid) + "\ntindrel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    SingleInstance instance(m_id);
    QVERIFY2(instance.listen(), qPrintable(instance.error()));
    QCOMPARE(exchange(m_id, "activate\n"), QByteArray("ok\n"));
}

void tst_singleinstance::sendWithoutRunningInstanceFails()
{
    {
        SingleInstance gone(m_id);
        QVERIFY(gone.listen());
    }
    Result<void> sent;
    QVERIFY(runBeside([&] { sent = SingleInstance::send(m_id, SingleInstanceRequest{}, 500); }));
    QVERIFY(!sent);
    // The lock went with the instance, so a new launch becomes the running one.
    SingleInstance next(m_id);
    QVERIFY(next.listen());
}

void tst_singleinstance::serverNameIsPrivate()
{
    const QString name = SingleInstance::serverName(QStringLiteral("com.quelmarsh.tindrel"));
    QVERIFY(name.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/')) || qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));
    QVERIFY(name.contains(QString::number(::getuid())));
    QVERIFY(name.endsWith(QStringLiteral("com.quelmarsh.tindrel.socket")));
    // Path separators and long identifiers never leave the runtime folder or overflow the socket path.
    QVERIFY(!SingleInstance::serverName(QStringLiteral("../../etc/x")).contains(QStringLiteral("../")));
    QVERIFY(SingleInstance::serverName(QString(300, QLatin1Char('a'))).size()
            < SingleInstance::serverName(QString()).size() + 40);
}

void tst_singleinstance::floodOfConnectionsKeepsListening()
{
    SingleInstance instance(m_id);
    QVERIFY(instance.listen());
    const QString name = SingleInstance::serverName(m_id);

    // The peers' own descriptors first, then a limit that a server holding every connection of the
    // flood runs into (Qt then closes the server for good and removes its socket file).
    constexpr int clients = 100;
    std::vector<int> sockets;
    struct rlimit saved = {};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
    const auto restore = qScopeGuard([&] {
        for (int fd : sockets)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &saved);
    });
    for (int i = 0; i < clients; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        sockets.push_back(fd);
    }
    const int open = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    struct rlimit tight = saved;
    tight.rlim_cur = rlim_t(open + 2 * SingleInstance::maxHeldConnections + 20);
    QVERIFY(tight.rlim_cur < rlim_t(open + clients));
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);

    // Peers that connect and never say anything, served while they arrive.
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    int peak = 0;
    for (int fd : sockets) {
        (void)::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address); // a full queue refuses
        QCoreApplication::processEvents();
        peak = std::max(peak, instance.heldConnections());
    }
    QVERIFY(instance.isListening());
    QVERIFY(QFileInfo::exists(name));
    QCOMPARE(peak, SingleInstance::maxHeldConnections);

    for (int fd : std::exchange(sockets, {}))
        ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved);
    QCOMPARE(exchange(m_id, "activate\n"), QByteArray("ok\n"));
    QTRY_COMPARE(instance.heldConnections(), 0);
}

void tst_singleinstance::peersThatLeftEarlyAreNotCalledOtherUsers()
{
    SingleInstance instance(m_id);
    QVERIFY(instance.listen());
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(SingleInstance::serverName(m_id));
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    // Every place held by a silent peer, and a few more that give up while they wait for one.
    std::vector<int> held, waiting;
    const auto closeAll = qScopeGuard([&] {
        for (int fd : held)
            ::close(fd);
        for (int fd : waiting)
            ::close(fd);
    });
    for (int i = 0; i < SingleInstance::maxHeldConnections + 3; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        (i < SingleInstance::maxHeldConnections ? held : waiting).push_back(fd);
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(instance.heldConnections(), SingleInstance::maxHeldConnections);
    for (int fd : std::exchange(waiting, {}))
        ::close(fd);
    QCoreApplication::processEvents();

    loggedWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        loggedWarnings().append(text);
    });
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    for (int fd : std::exchange(held, {}))
        ::close(fd);
    QTRY_COMPARE(instance.heldConnections(), 0);
    QCOMPARE(exchange(m_id, "activate\n"), QByteArray("ok\n"));
    QStringList refusals = loggedWarnings().filter(QStringLiteral("accept a request"));
    QVERIFY(!refusals.isEmpty());
    for (const QString &line : std::as_const(refusals))
        QVERIFY2(line.endsWith(QLatin1String("the peer closed the connection before it was served")), qPrintable(line));
}

void tst_singleinstance::heldLockWithoutServer()
{
    // A running process that holds the lock but serves nothing (hung, or out of descriptors).
    QLockFile holder(SingleInstance::serverName(m_id) + QStringLiteral(".lock"));
    QVERIFY(holder.tryLock(0));
    SingleInstance instance(m_id);
    QVERIFY(!instance.listen());
    QVERIFY(instance.heldElsewhere());
    Result<void> sent;
    QVERIFY(runBeside([&] { sent = SingleInstance::send(m_id, SingleInstanceRequest{}, 500); }));
    QVERIFY(!sent);
    // Once the holder is gone the next launch takes over.
    holder.unlock();
    QVERIFY(instance.listen());
    QVERIFY(!instance.heldElsewhere());
}

void tst_singleinstance::withoutRuntimeFolderUsesPrivateFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", runtime); });

    // What the name used to fall back to: a lock another user could plant in the shared folder.
    QLockFile planted(QStringLiteral("%1/tindrel-%2-%3.socket.lock").arg(QDir::tempPath()).arg(geteuid()).arg(m_id));
    QVERIFY(planted.tryLock(0));
    // Our own folder, left open to others by something else, is made private again.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Tindrel");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));

    SingleInstance instance(m_id);
    QVERIFY2(instance.listen(), qPrintable(instance.error()));
    QCOMPARE(QFileInfo(SingleInstance::serverName(m_id)).absolutePath(), folder);
    QCOMPARE(QFileInfo(folder).permissions() & QFileDevice::Permissions(0x0077), QFileDevice::Permissions());
    QCOMPARE(exchange(m_id, "activate\n"), QByteArray("ok\n"));
}

TINDREL_TEST_MAIN(tst_singleinstance)
#include "tst_singleinstance.moc"
