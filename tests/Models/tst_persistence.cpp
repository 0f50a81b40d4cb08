#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

namespace {

enum class Legacy { none, withTaskTable, withoutTaskTable, notADatabase };
enum class Store { none, file, folder };

void writeDatabase(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList migrationFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("migration-*")}, QDir::AllEntries | QDir::Hidden);
}

enum class Damage { dataPages, header, truncated, emptied };

/** A thousand saved tasks (a few hundred pages) under `base`, the connection closed again. */
QString seededStore(const QString &base)
{
    auto container = TindrelPersistence::makeContainer(base);
    if (!container)
        return {};
    ModelContext *context = (*container)->mainContext();
    for (int i = 0; i < 1000; ++i)
        context->insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), QStringLiteral("Task %1 with a title long enough to fill the pages").arg(i),
            QStringLiteral("Physics"), TaskType::assignment, std::nullopt, false, true, ProgressState::percentage(0.5),
            QStringLiteral("notes").repeated(20), Date(1000.0 + i), false, std::nullopt, 1, std::nullopt));
    if (!context->save())
        return {};
    return (*container)->path();
}

} // namespace

Q_DECLARE_METATYPE(Damage)

class tst_persistence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelsInSchemaOrder()
    {
        QStringList names;
        for (const EntityDescriptor *entity : TindrelPersistence::models())
            names.append(QString::fromLatin1(entity->name));
        QCOMPARE(names, QStringList({"TindrelTask", "TindrelCourse", "TindrelUnit", "TindrelTeacher", "TindrelMessage",
                                     "TindrelScheduleEvent", "TindrelSubtask", "TindrelResourceLink", "TindrelTopic",
                                     "TindrelAssessment"}));
        QCOMPARE(TindrelTask::entityDescriptor().table, QByteArray("ZTINDRELTASK"));
        QCOMPARE(TindrelTask::entityDescriptor().fields.size(), size_t(51));
        QCOMPARE(TindrelTask::entityDescriptor().fields.at(22).column, QByteArray("ZRECURRENCESEQUENCE"));
        QCOMPARE(TindrelSubtask::entityDescriptor().parent->column, QByteArray("ZTASK"));
    }

    void damagedStoreDoesNotOpen_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::newRow("garbage in the data pages") << Damage::dataPages;
        QTest::newRow("garbage in the header") << Damage::header;
        QTest::newRow("truncated") << Damage::truncated;
        // Tindrel makes its store itself, so an empty one lost everything it held.
        QTest::newRow("emptied") << Damage::emptied;
    }
    void damagedStoreDoesNotOpen()
    {
        QFETCH(Damage, damage);
        QTemporaryDir base;
        const QString path = seededStore(base.path());
        QVERIFY(!path.isEmpty());
        QByteArray bytes = readAll(path);
        QVERIFY(bytes.size() > 64 * 4096);
        switch (damage) {
        case Damage::dataPages:
            bytes.replace(bytes.size() / 2 / 4096 * 4096, 3 * 4096, QByteArray(3 * 4096, '\xA5'));
            break;
        case Damage::header:
            bytes.replace(0, 100, QByteArray(100, '\x5A'));
            break;
        case Damage::truncated:
            bytes.truncate(bytes.size() / 2 / 4096 * 4096);
            break;
        case Damage::emptied:
            bytes.clear();
            break;
        }
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(bytes), bytes.size());
        }

        const auto container = TindrelPersistence::makeContainer(base.path());
        QVERIFY(!container);
        QVERIFY2(container.error().description().contains(path), qPrintable(container.error().description()));
        QCOMPARE(readAll(path), bytes);
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList({"Tindrel.store"}));
    }

    void openingMakesTheStorePrivate()
    {
        QTemporaryDir base;
        const QString path = seededStore(base.path());
        QVERIFY(!path.isEmpty());
        const QString folder = QFileInfo(path).absolutePath();
        const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        const auto everyone = QFile::ReadGroup | QFile::ReadOther;
        const auto enter = QFile::ExeOwner | QFile::ExeUser;
        QVERIFY(QFile::setPermissions(path, owner | everyone));
        QVERIFY(QFile::setPermissions(folder, owner | enter | everyone | QFile::ExeGroup | QFile::ExeOther));

        const auto container = TindrelPersistence::makeContainer(base.path());
        QVERIFY(container);
        QCOMPARE(QFile::permissions(path), owner);
        QCOMPARE(QFile::permissions(folder), owner | enter);
        // The data home itself is the desktop's, not ours: left as it is.
        QVERIFY(QFile::permissions(base.path()) & QFile::ExeOwner);
    }

    void legacyAdoption_data()
    {
        QTest::addColumn<Legacy>("legacy");
        QTest::addColumn<Store>("store");
        QTest::addColumn<bool>("prepares");
        QTest::addColumn<bool>("storeFileAfterPrepare");
        QTest::addColumn<QStringList>("titles");

        QTest::newRow("nothing there") << Legacy::none << Store::none << true << false << QStringList();
        QTest::newRow("legacy with the task table") << Legacy::withTaskTable << Store::none << true << true
                                                    << QStringList({"from the legacy store"});
        QTest::newRow("legacy without the task table") << Legacy::withoutTaskTable << Store::none << true << false
                                                       << QStringList();
        QTest::newRow("legacy that is no database") << Legacy::notADatabase << Store::none << false << false
                                                    << QStringList();
        // With a store file present the legacy file is never opened, so even an unreadable one is fine.
        QTest::newRow("store and a broken legacy") << Legacy::notADatabase << Store::file << true << true
                                                   << QStringList({"already adopted"});
    }
    void legacyAdoption()
    {
        QFETCH(Legacy, legacy);
        QFETCH(Store, store);
        QFETCH(bool, prepares);
        QFETCH(bool, storeFileAfterPrepare);
        QFETCH(QStringList, titles);

        QTemporaryDir base;
        const QString folder = QDir(base.path()).filePath(QStringLiteral("Tindrel"));
        const QString storePath = QDir(folder).filePath(QStringLiteral("Tindrel.store"));
        const QString legacyPath = QDir(base.path()).filePath(QStringLiteral("default.store"));
        switch (legacy) {
        case Legacy::none:
            break;
        case Legacy::withTaskTable:
            // The layout the other editions write: bookkeeping tables and columns we do not use.
            writeDatabase(legacyPath,
                          "CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER);"
                          "CREATE TABLE ZTINDRELTASK (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZID BLOB, "
                          "ZTITLE VARCHAR, ZIMPORTANCE INTEGER, ZDEADLINE TIMESTAMP);"
                          "CREATE TABLE ZTINDRELSUBTASK (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, "
                          "ZTASK INTEGER, ZID BLOB, ZTITLE VARCHAR, ZSORTORDER INTEGER);"
                          "INSERT INTO ZTINDRELTASK VALUES (1, 1, 1, randomblob(16), 'from the legacy store', 2, 800000000.0);"
                          "INSERT INTO ZTINDRELSUBTASK VALUES (1, 7, 1, 1, randomblob(16), 'item', 0);");
            break;
        case Legacy::withoutTaskTable:
            writeDatabase(legacyPath, "CREATE TABLE ZOTHER (Z_PK INTEGER PRIMARY KEY, ZNAME VARCHAR);");
            break;
        case Legacy::notADatabase: {
            QFile file(legacyPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("plain text, not SQLite. ").repeated(100));
            break;
        }
        }
        if (store == Store::file) {
            QVERIFY(QDir().mkpath(folder));
            writeDatabase(storePath, "CREATE TABLE ZTINDRELTASK (Z_PK INTEGER PRIMARY KEY, ZID BLOB, ZTITLE VARCHAR);"
                                     "INSERT INTO ZTINDRELTASK VALUES (1, randomblob(16), 'already adopted');");
        }
        const QByteArray legacyBefore = readAll(legacyPath);
        const QByteArray storeBefore = readAll(storePath);

        const StoreResult<QString> prepared = TindrelPersistence::prepareStore(base.path());
        QCOMPARE(prepared.hasValue(), prepares);
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QFileInfo::exists(storePath), storeFileAfterPrepare);
        QCOMPARE(migrationFiles(folder), QStringList());
        QCOMPARE(readAll(legacyPath), legacyBefore);
        if (store == Store::file)
            QCOMPARE(readAll(storePath), storeBefore);
        if (!prepares) {
            QCOMPARE(prepared.error().code, StoreError::Code::fileReadCorruptFile);
            QCOMPARE(prepared.error().platformCode(), 259);
            // The next start fails the same way, and still leaves nothing behind.
            QVERIFY(!TindrelPersistence::makeContainer(base.path()));
            QVERIFY(!QFileInfo::exists(storePath));
            QCOMPARE(migrationFiles(folder), QStringList());
            return;
        }
        QCOMPARE(prepared.value(), storePath);

        auto container = TindrelPersistence::makeContainer(base.path());
        QVERIFY2(container, container ? "" : qPrintable(container.error().description()));
        ModelContext *context = container.value()->mainContext();
        QStringList seen;
        for (const TindrelTask *task : context->fetch<TindrelTask>().value())
            seen.append(task->title());
        QCOMPARE(seen, titles);
        if (legacy == Legacy::withTaskTable) {
            const TindrelTask *task = context->fetch<TindrelTask>()->first();
            QCOMPARE(task->priority(), TaskPriority::high);
            QCOMPARE(task->deadline(), std::optional<Date>(Date(800000000.0)));
            QCOMPARE(task->subtasks().size(), 1);
            QCOMPARE(task->subtasks().first()->title(), u"item");
            QCOMPARE(QFileInfo(storePath).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                     QFileDevice::Permissions());
        }
        QCOMPARE(readAll(legacyPath), legacyBefore);
        QCOMPARE(migrationFiles(folder), QStringList());
    }

    void somethingElseAtTheStorePathCountsAsPresent()
    {
        QTemporaryDir base;
        const QString storePath = QDir(base.path()).filePath(QStringLiteral("Tindrel/Tindrel.store"));
        QVERIFY(QDir().mkpath(storePath));
        writeDatabase(QDir(base.path()).filePath(QStringLiteral("default.store")),
                      "CREATE TABLE ZTINDRELTASK (Z_PK INTEGER PRIMARY KEY);");
        const StoreResult<QString> prepared = TindrelPersistence::prepareStore(base.path());
        QVERIFY(prepared);
        QCOMPARE(prepared.value(), storePath);
        auto container = TindrelPersistence::makeContainer(base.path());
        QVERIFY(!container);
        QVERIFY2(container.error().description().contains(storePath), qPrintable(container.error().description()));
        QVERIFY(QFileInfo(storePath).isDir());
    }

    void theDefaultLocationIsTheDataHome()
    {
        auto container = TindrelPersistence::makeContainer(AppPaths::standard().dataHome());
        QVERIFY(container);
        const QString expected = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                     .filePath(QStringLiteral("Tindrel/Tindrel.store"));
        QCOMPARE(container.value()->path(), expected);
        QVERIFY(QFileInfo(expected).isFile());
        QCOMPARE(QFileInfo(expected).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }
};

TINDREL_TEST_MAIN(tst_persistence)
#include "tst_persistence.moc"
