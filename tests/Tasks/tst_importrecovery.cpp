#include "BackupFixture.h"
#include "TestMain.h"

#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Backup/TaskBackupCodec.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

struct Calls
{
    int forgotten = 0;
    QList<qsizetype> reconciled;
};

Calls &installServices(std::optional<LearningProfile> profile)
{
    static Calls calls;
    calls = {};
    recovery().setServices({[profile] { return profile; }, [] { ++calls.forgotten; },
                                 [](const QList<TindrelTask *> &tasks) { calls.reconciled.append(tasks.size()); }});
    return calls;
}

void fill(ModelContext &c)
{
    FullTask full = makeFullTask();
    c.insert(std::move(full.task));
    for (auto &s : full.subtasks)
        c.insert(std::move(s));
    for (auto &l : full.links)
        c.insert(std::move(l));
    auto archived = makePlainTask(u"Archived"_s);
    archived->setArchivedDate(at(9));
    c.insert(std::move(archived));
    c.insert(makeCourse(u"Art"_s));
    c.insert(std::make_unique<TindrelTeacher>(TindrelTeacher::Init{
        QUuid::createUuid(), u"t-1"_s, u"Ms Li"_s, u"li@school.example"_s,
        {QUuid(u"22222222-0000-0000-0000-000000000000"_s), QUuid(u"11111111-0000-0000-0000-000000000000"_s),
         QUuid(u"11111111-0000-0000-0000-000000000000"_s)},
        {}, at(1)}));
    auto message = std::make_unique<TindrelMessage>(QUuid::createUuid(), u"m-1"_s, u"Trip"_s, u"Bring shoes"_s,
                                                    u"Office"_s, at(2), false, u"c-1"_s, std::nullopt, at(3));
    message->setLocallyReadAt(at(4));
    c.insert(std::move(message));
    TindrelScheduleEvent::Init lesson;
    lesson.externalIdentifier = u"l-1"_s;
    lesson.title = u"Physics"_s;
    lesson.startDate = at(5);
    lesson.endDate = at(6);
    lesson.attendanceStatus = u"late"_s;
    c.insert(std::make_unique<TindrelScheduleEvent>(lesson));
    if (!c.save())
        qFatal("fixture did not save");
}

template <typename T>
qsizetype recoveredCount(ModelContext &c)
{
    return c.fetch<T>()->size();
}

} // namespace

class tst_importrecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QDir(supportFolder()).removeRecursively(); }

    void beginWritesBesideTheStoreAndFailedPutsTheOldFileBack()
    {
        installServices(LearningProfile{u"Ana"_s, Curriculum::igcse, {u"Physics"_s}, {}, 12, 15});
        StoreFile store = StoreFile::live();
        fill(store.context());

        auto first = recovery().begin(store.context());
        QVERIFY(first && *first);
        QCOMPARE((*first)->destination, recovery().url());
        QCOMPARE((*first)->previous, std::optional<QByteArray>());
        const QByteArray firstSnapshot = fileBytes(recovery().url());
        QCOMPARE(int(QFile::permissions(recovery().url()) & 0x0777), int(QFile::ReadUser | QFile::WriteUser));

        auto second = recovery().begin(store.context());
        QCOMPARE((*second)->previous, std::optional<QByteArray>(firstSnapshot));
        recovery().failed(*second);
        QCOMPARE(fileBytes(recovery().url()), firstSnapshot);
        recovery().failed(*first);
        QVERIFY(!QFileInfo::exists(recovery().url()));
        recovery().failed(std::nullopt);

        const auto snapshot = ImportRecovery::Snapshot::fromJson(firstSnapshot);
        QVERIFY(snapshot);
        QCOMPARE(snapshot->subjects, std::optional<QStringList>(QStringList{u"Physics"_s}));
        QCOMPARE(snapshot->curriculum.has_value(), true);
        QCOMPARE(snapshot->teachers.size(), 1);
        const QJsonObject root = QJsonDocument::fromJson(firstSnapshot).object();
        for (const char *key : {"content", "teachers", "messages", "lessons", "subjects", "curriculum", "createdAt"})
            QVERIFY2(root.contains(QLatin1StringView(key)), key);
        QCOMPARE(root.value(u"curriculum"_s).toString(), u"igcse"_s);
        QVERIFY(root.value(u"createdAt"_s).isDouble());
        QVERIFY(TaskBackupCodec::content(root.value(u"content"_s).toString(), true, Calendar()));
    }

    void storeInMemoryTakesNoSnapshot()
    {
        auto container = ModelContainer::open(u":memory:"_s, TindrelPersistence::models());
        QVERIFY(container);
        ModelContext &c = *container.value()->mainContext();
        QVERIFY(!ImportRecovery::isPersistent(c));
        auto ticket = recovery().begin(c);
        QVERIFY(ticket);
        QVERIFY(!ticket->has_value());
    }

    void restoreBringsEverythingBackAndForgetsTheConnection()
    {
        Calls &calls = installServices(std::nullopt);
        StoreFile store = StoreFile::live();
        ModelContext &c = store.context();
        fill(c);
        QVERIFY(*recovery().begin(c));

        // An import that is to be undone: everything changed.
        for (TindrelTask *task : c.fetch<TindrelTask>().value())
            c.remove(task);
        c.insert(makePlainTask(u"Imported"_s));
        for (TindrelMessage *m : c.fetch<TindrelMessage>().value())
            c.remove(m);
        QVERIFY(c.save());

        auto restored = recovery().restore(c);
        QVERIFY2(restored, qPrintable(restored ? QString() : restored.error().localizedDescription()));
        QCOMPARE(calls.forgotten, 1);
        QCOMPARE(calls.reconciled, QList<qsizetype>{2});
        QVERIFY(!QFileInfo::exists(recovery().url()));
        QVERIFY(!restored->curriculum);

        StoreFile reopened = StoreFile::live();
        ModelContext &r = reopened.context();
        QCOMPARE(recoveredCount<TindrelTask>(r), 2);
        QCOMPARE(recoveredCount<TindrelSubtask>(r), 2);
        QCOMPARE(recoveredCount<TindrelResourceLink>(r), 2);
        QCOMPARE(recoveredCount<TindrelCourse>(r), 1);
        bool archivedBack = false;
        for (TindrelTask *task : r.fetch<TindrelTask>().value())
            archivedBack = archivedBack || task->archivedDate() == std::optional<Date>(at(9));
        QVERIFY(archivedBack);
        QCOMPARE(r.fetch<TindrelMessage>()->first()->locallyReadAt(), std::optional<Date>(at(4)));
        QCOMPARE(r.fetch<TindrelScheduleEvent>()->first()->attendanceStatus(), std::optional<QString>(u"late"_s));
        QCOMPARE(r.fetch<TindrelScheduleEvent>()->first()->teacherNames(), QStringList());
        QCOMPARE(r.fetch<TindrelTeacher>()->first()->courseIDs().size(), 2);

        auto again = recovery().restore(c);
        QVERIFY(!again);
    }

    void brokenSnapshotsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not json") << QByteArray("nope");
        QTest::newRow("no teachers") << QByteArray(R"({"content":"{}","messages":[],"lessons":[],"createdAt":1})");
        QTest::newRow("unknown curriculum")
            << QByteArray(R"({"content":"{}","teachers":[],"messages":[],"lessons":[],"curriculum":"ap","createdAt":1})");
        QTest::newRow("content not a backup") << QByteArray(R"({"content":"[]","teachers":[],"messages":[],"lessons":[],"createdAt":1})");
    }
    void brokenSnapshotsChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        installServices(std::nullopt);
        StoreFile store = StoreFile::live();
        fill(store.context());
        auto restored = recovery().restore(store.context(), bytes);
        QVERIFY(!restored);
        QCOMPARE(recoveredCount<TindrelTask>(store.context()), 2);
        QVERIFY(!store.context().hasChanges());
    }

    void emptySnapshotRestoresToNoLearningData()
    {
        installServices(std::nullopt);
        StoreFile store = StoreFile::openIn(QDir(supportFolder()).filePath(u"other"_s));
        auto empty = recovery().capture(store.context());
        QVERIFY(empty);
        fill(store.context());
        Calls &calls = installServices(std::nullopt);
        QVERIFY(recovery().restore(store.context(), *empty));
        QCOMPARE(recoveredCount<TindrelTask>(store.context()), 0);
        QCOMPARE(recoveredCount<TindrelTeacher>(store.context()), 0);
        QCOMPARE(calls.forgotten, 0); // not the application's own store
    }

    void failedRestoreSaveRollsBack()
    {
        installServices(std::nullopt);
        StoreFile store = StoreFile::live();
        ModelContext &c = store.context();
        fill(c);
        auto snapshot = recovery().capture(c);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(c.storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE DELETE ON ZTINDRELCOURSE BEGIN SELECT RAISE(ABORT, 'locked'); END;",
                              nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const QList<TindrelTask *> before = c.fetch<TindrelTask>().value();
        Calls &calls = installServices(std::nullopt);
        QVERIFY(!recovery().restore(c, *snapshot));
        QCOMPARE(recoveredCount<TindrelTask>(c), 2);
        QCOMPARE(recoveredCount<TindrelMessage>(c), 1);
        QCOMPARE(calls.forgotten, 0);
        // The rolled-back records answer to their ids again, so a second restore can save.
        for (TindrelTask *task : before)
            QCOMPARE(c.record<TindrelTask>(task->id()), task);
        QCOMPARE(sqlite3_open(c.storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        QVERIFY(recovery().restore(c, *snapshot));
        QCOMPARE(recoveredCount<TindrelTask>(c), 2);
        QCOMPARE(recoveredCount<TindrelMessage>(c), 1);
        for (TindrelTask *task : before)
            QVERIFY(c.record<TindrelTask>(task->id()));
    }

    void clearDeletesAllLearningDataAndTheBackups()
    {
        Calls &calls = installServices(std::nullopt);
        StoreFile store = StoreFile::live();
        ModelContext &c = store.context();
        fill(c);
        QVERIFY(*recovery().begin(c));
        automaticBackup().save(c.fetch<TindrelTask>().value(), {}, {}, {}, {});
        QVERIFY(automaticBackup().isAvailable());
        QVERIFY(recovery().clear(c));
        for (const EntityDescriptor *entity : TindrelPersistence::models())
            QCOMPARE(c.fetchRecords(*entity)->size(), 0);
        QCOMPARE(calls.forgotten, 1);
        QCOMPARE(calls.reconciled, QList<qsizetype>{0});
        QVERIFY(!QFileInfo::exists(recovery().url()));
        QVERIFY(!automaticBackup().isAvailable());
        QVERIFY(recovery().clear(c)); // nothing left: still fine
    }
};

TINDREL_TEST_MAIN(tst_importrecovery)
#include "tst_importrecovery.moc"
