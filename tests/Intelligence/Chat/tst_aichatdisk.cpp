// "conversations.json" as the writer keeps it: its JSON form, its size cap on both sides, the
// revision rule, the symbolic-link refusal and the private folder and file.
#include "FakeAIBackends.h"
#include "TestMain.h"

#include "Intelligence/Chat/AIChatDisk.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

using Kind = AIChatStorageError::Kind;

namespace {

const char *const threadId = "0C2A5C56-58A4-4C3B-9E50-3A63A6B0C1D2";
const char *const messageId = "7F1E0D88-1C5B-4D0E-A0B2-5E8E7C1D9A33";

QByteArray conversation(const QByteArray &messageFields, const QByteArray &threadFields = "\"updatedAt\":12.5,")
{
    return "[{\"id\":\"" + QByteArray(threadId) + "\"," + threadFields + "\"messages\":[{\"id\":\"" + messageId + "\","
        + messageFields + "}]}]";
}

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int mode(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 0777);
}

AIChatThread threadOfSize(qint64 bytes)
{
    // The encoded list is the text plus a fixed frame; the frame is measured, not assumed.
    AIChatThread t;
    t.id = QUuid(QString::fromLatin1(threadId));
    t.updatedAt = Date(1);
    AIChatMessage m = AIChatMessage::make(AIChatMessage::Role::user, QString());
    m.id = QUuid(QString::fromLatin1(messageId));
    t.messages = {m};
    const qint64 frame = QJsonDocument(QJsonArray{t.toJson()}).toJson(QJsonDocument::Compact).size();
    t.messages[0].text = QString(bytes - frame, QLatin1Char('a'));
    return t;
}

} // namespace

class tst_aichatdisk : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    [[nodiscard]] QString root(const char *name) const { return m_dir.filePath(QString::fromLatin1(name) + "/Conversations"); }

private slots:
    void readsAndWritesItsForm_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("loads");
        QTest::newRow("bare message") << conversation("\"role\":\"user\",\"text\":\"Hi\"") << true;
        QTest::newRow("with sources and reasoning")
            << conversation("\"role\":\"assistant\",\"text\":\"A\",\"reasoning\":\"r\",\"sources\":[{\"title\":\"T\",\"url\":"
                            "\"https://a.org\",\"snippet\":\"S\",\"provider\":\"Bing\"}]")
            << true;
        QTest::newRow("null optionals read as absent")
            << conversation("\"role\":\"user\",\"text\":\"Hi\",\"reasoning\":null,\"sources\":null",
                            "\"updatedAt\":1,\"customTitle\":null,")
            << true;
        QTest::newRow("a role it does not know") << conversation("\"role\":\"system\",\"text\":\"Hi\"") << false;
        QTest::newRow("a source without provider")
            << conversation("\"role\":\"assistant\",\"text\":\"A\",\"sources\":[{\"title\":\"T\",\"url\":\"u\",\"snippet\":\"S\"}]")
            << false;
        QTest::newRow("no updatedAt") << conversation("\"role\":\"user\",\"text\":\"Hi\"", "") << false;
        QTest::newRow("not JSON") << QByteArray("[{") << false;
    }
    void readsAndWritesItsForm()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, loads);
        const QString folder = root(QTest::currentDataTag());
        write(folder + "/conversations.json", file);
        AIChatDisk disk(folder);
        const auto loaded = aiWait(disk.load());
        QCOMPARE(bool(loaded), loads);
        if (!loads) {
            QCOMPARE(loaded.error().kind, Kind::unreadable);
            return;
        }
        QCOMPARE(loaded->size(), 1);
        QCOMPARE(loaded->first().id, QUuid(QString::fromLatin1(threadId)));
        // Written back, an absent optional stays absent, and a second load gives the same list.
        QVERIFY(aiWait(disk.save(*loaded, 1)));
        QFile back(folder + "/conversations.json");
        QVERIFY(back.open(QIODevice::ReadOnly));
        const QByteArray written = back.readAll();
        QVERIFY(!written.contains("null"));
        QVERIFY(written.contains(threadId));
        QCOMPARE(*aiWait(disk.load()), *loaded);
    }

    void firstSaveMakesAPrivateFolderAndFile()
    {
        const QString folder = root("fresh");
        AIChatDisk disk(folder);
        QVERIFY(aiWait(disk.load())->isEmpty());
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(aiWait(disk.save({}, 1)));
        QCOMPARE(mode(folder), 0700);
        QCOMPARE(mode(folder + "/conversations.json"), 0600);
        QFile file(folder + "/conversations.json");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[]"));
    }

    void onlyANewerRevisionWrites()
    {
        AIChatDisk disk(root("revisions"));
        AIChatThread a, b;
        QVERIFY(aiWait(disk.save({a}, 5)));
        QVERIFY(aiWait(disk.save({b}, 5)));
        QVERIFY(aiWait(disk.save({b}, 4)));
        QCOMPARE(aiWait(disk.load())->first().id, a.id);
        QVERIFY(aiWait(disk.save({b}, 6)));
        QCOMPARE(aiWait(disk.load())->first().id, b.id);
    }

    void theSizeCapHoldsBothWays()
    {
        const QString folder = root("cap");
        AIChatDisk disk(folder);
        QVERIFY(aiWait(disk.save({threadOfSize(AIChatDisk::sizeLimit)}, 1)));
        QCOMPARE(QFileInfo(folder + "/conversations.json").size(), AIChatDisk::sizeLimit);
        QCOMPARE(aiWait(disk.load())->size(), 1);

        const auto refused = aiWait(disk.save({threadOfSize(AIChatDisk::sizeLimit + 1)}, 2));
        QVERIFY(!refused);
        QCOMPARE(refused.error().kind, Kind::saveFailed);
        QCOMPARE(refused.error().description, QStringLiteral("The changes could not be saved. No AI changes were applied."));
        QCOMPARE(QFileInfo(folder + "/conversations.json").size(), AIChatDisk::sizeLimit);
        // The refused save left the revision: the same one writes next time.
        QVERIFY(aiWait(disk.save({}, 2)));

        write(folder + "/conversations.json", QByteArray(AIChatDisk::sizeLimit + 1, ' '));
        const auto tooLarge = aiWait(disk.load());
        QVERIFY(!tooLarge);
        QCOMPARE(tooLarge.error().kind, Kind::tooLarge);
        QVERIFY(tooLarge.error().description.contains(QDir::toNativeSeparators(folder + "/conversations.json")));
        QVERIFY(tooLarge.error().canSetAside());
    }

    // What stands in the file's place and cannot be read is named, and can be set aside: renamed,
    // kept beside the new file and never overwritten, so the chat starts over without it.
    void anUnreadableFileIsNamedAndSetAside_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("kind");
        QTest::newRow("damaged") << "damaged" << int(Kind::unreadable);
        QTest::newRow("fifo") << "fifo" << int(Kind::notRegular);
        QTest::newRow("folder") << "folder" << int(Kind::notRegular);
    }
    void anUnreadableFileIsNamedAndSetAside()
    {
        QFETCH(QString, what);
        QFETCH(int, kind);
        const QString folder = root(qPrintable(QStringLiteral("aside-") + what));
        const QString file = folder + "/conversations.json";
        QDir().mkpath(folder);
        if (what == u"damaged")
            write(file, "[{\"id\": \"unterminated");
        else if (what == u"fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); // a load that opened it would never return
        else
            QVERIFY(QDir().mkpath(file));
        AIChatDisk disk(folder);
        const auto loaded = aiWait(disk.load());
        QVERIFY(!loaded);
        QCOMPARE(int(loaded.error().kind), kind);
        QVERIFY2(loaded.error().description.contains(QDir::toNativeSeparators(file)), qPrintable(loaded.error().description));
        QVERIFY(!loaded.error().description.contains(u"unterminated"));
        QVERIFY(loaded.error().canSetAside());

        // A name already taken by an earlier set-aside stays as it was.
        const Date at = Date::fromUnixTime(1'797'000'000);
        const QString earlier = folder + "/conversations-unreadable-" + at.toDateTime().toLocalTime().toString("yyyyMMdd-HHmmss") + ".json";
        write(earlier, "kept");
        const auto moved = aiWait(disk.setAside(at));
        QVERIFY(moved);
        QVERIFY(*moved != earlier);
        QVERIFY(QFileInfo(*moved).fileName().startsWith("conversations-unreadable-"));
        QVERIFY(QFileInfo::exists(*moved));
        QFile kept(earlier);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(file) && !QFileInfo(file).isSymLink());
        QVERIFY(aiWait(disk.load())->isEmpty());
    }

    void aLinkedFolderIsRefused()
    {
        const QString elsewhere = m_dir.filePath("elsewhere");
        QDir().mkpath(elsewhere);
        QDir().mkpath(m_dir.filePath("linked"));
        QVERIFY(QFile::link(elsewhere, root("linked")));
        AIChatDisk disk(root("linked"));
        const auto load = aiWait(disk.load());
        QVERIFY(!load);
        QCOMPARE(load.error().kind, Kind::unsafeStorage);
        QCOMPARE(load.error().description, QStringLiteral("The AI storage location contains an unexpected symbolic link."));
        QCOMPARE(aiWait(disk.save({}, 1)).error().kind, Kind::unsafeStorage);
        QVERIFY(QDir(elsewhere).isEmpty());
    }
};

TINDREL_TEST_MAIN(tst_aichatdisk)
#include "tst_aichatdisk.moc"
