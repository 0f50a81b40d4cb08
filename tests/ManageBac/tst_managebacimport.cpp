#include "ShanghaiTime.h"
#include "TestMain.h"

#include "ManageBac/ManageBacTaskImporter.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTeacher.h"
#include "Models/TindrelUnit.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>
#include <QtTest/QSignalSpy>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

QUuid fixedId(char digit)
{
    return QUuid(QString(8, QLatin1Char(digit)) + u"-0000-0000-0000-000000000000"_s);
}

QByteArray fixtureBytes()
{
    QFile file(QStringLiteral(TINDREL_MANAGEBAC_FIXTURES "/snapshot.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture snapshot missing");
    return file.readAll();
}

ManageBacSyncSnapshot fixtureSnapshot()
{
    auto snapshot = ManageBacSyncSnapshot::fromJson(fixtureBytes());
    if (!snapshot)
        qFatal("fixture snapshot: %s", qPrintable(snapshot.error().description()));
    return *snapshot;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** A scratch live store in the application's folder, with the services the composition root gives the import. */
struct Scratch
{
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(local(2026, 3, 11, 12));
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>();
    AutomaticTaskBackup automaticBackup{AppPaths::standard().dataHome(), NotificationCenter::defaultCenter(), defaults,
                                        clock.get()};
    ImportRecovery recovery{AppPaths::standard().applicationFolder(), NotificationCenter::defaultCenter(), clock,
                            [] { return shanghai(); }, &automaticBackup};
    QList<qsizetype> reconciled;
    ManageBacTaskImporter importer{recovery, [this](const QList<TindrelTask *> &tasks) { reconciled.append(tasks.size()); }};
    std::unique_ptr<ModelContainer> container;

    Scratch()
    {
        QDir().mkpath(AppPaths::standard().applicationFolder());
        reopen();
    }
    /** The store opened (again): nothing of it in memory. */
    void reopen()
    {
        container.reset();
        auto opened = ModelContainer::open(QDir(AppPaths::standard().applicationFolder()).filePath(u"Tindrel.store"_s),
                                           TindrelPersistence::models(), clock);
        if (!opened)
            qFatal("store: %s", qPrintable(opened.error().description()));
        container = std::move(opened.value());
    }
    ~Scratch()
    {
        container.reset();
        QDir(AppPaths::standard().dataHome()).removeRecursively();
    }
    [[nodiscard]] ModelContext &context() const { return *container->mainContext(); }

    Result<ManageBacImportSummary> import(const ManageBacSyncSnapshot &snapshot)
    {
        return importer.importSnapshot(snapshot, Curriculum::igcse, context().fetch<TindrelTask>().value(), context());
    }

    TindrelTask *addTask(const QString &external, const QString &title, std::optional<QString> source = u"manageBac"_s)
    {
        auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, u"Physics HL"_s, TaskType::assignment,
                                                  std::nullopt, false, true, ProgressState::percentage(0), QString(),
                                                  local(2026, 2, 1), false, std::nullopt, 1, std::nullopt, shanghai());
        task->setExternalSourceRawValue(source);
        task->setExternalIdentifier(external);
        return context().insert(std::move(task));
    }
    TindrelCourse *addCourse(const QUuid &id, const QString &name, std::optional<QString> external)
    {
        return context().insert(std::make_unique<TindrelCourse>(
            id, name, name, name, std::nullopt, Curriculum::ib, QStringList{u"Ms. Li"_s},
            external ? std::optional<ExternalTaskSource>(ExternalTaskSource::manageBac) : std::nullopt, external,
            std::nullopt, true, false, std::nullopt));
    }
    TindrelScheduleEvent *addLesson(const QString &external, Date start)
    {
        TindrelScheduleEvent::Init init;
        init.externalIdentifier = external;
        init.title = u"Old "_s + external;
        init.startDate = start;
        init.endDate = start.addingSeconds(2700);
        return context().insert(std::make_unique<TindrelScheduleEvent>(init));
    }

    template <typename T>
    T *byExternal(const QString &external) const
    {
        for (T *record : context().fetch<T>().value()) {
            if (record->externalIdentifier() == external)
                return record;
        }
        return nullptr;
    }
    /** The school task with that identity (the student's own tasks may carry the same text). */
    TindrelTask *schoolTask(const QString &external) const
    {
        for (TindrelTask *task : context().fetch<TindrelTask>().value()) {
            if (task->isManageBacTask() && task->externalIdentifier() == external)
                return task;
        }
        return nullptr;
    }
    template <typename T>
    qsizetype count() const
    {
        return context().fetch<T>()->size();
    }

    void exec(const char *sql) const
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(context().storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

/** The stored state the fixture snapshot meets: earlier syncs' records and the student's own. */
struct Seeded
{
    TindrelCourse *physics;
    TindrelCourse *shadow;
    TindrelTask *reopened;
    TindrelTask *doneByHand;
    TindrelTask *unlisted;
    TindrelTask *dropped;
    TindrelTask *archived;
    TindrelTask *own;
};

Seeded seed(Scratch &s)
{
    Seeded seeded{};
    // Two stored courses claim "101": the one whose identifier text sorts first is the one updated.
    seeded.shadow = s.addCourse(fixedId('E'), u"Shadow"_s, u"101"_s);
    seeded.physics = s.addCourse(fixedId('1'), u"Old physics"_s, u"101"_s);
    s.addCourse(fixedId('5'), u"Visual Arts"_s, std::nullopt);

    seeded.reopened = s.addTask(u"101:2"_s, u"Kinematics"_s);
    seeded.reopened->setRemoteStatusRawValue(u"completed"_s);
    seeded.reopened->setCompleted(true, true);
    seeded.doneByHand = s.addTask(u"101:3"_s, u"Reading log"_s);
    seeded.doneByHand->setRemoteStatusRawValue(u"upcoming"_s);
    seeded.doneByHand->setCompleted(true, false);
    seeded.unlisted = s.addTask(u"101:9"_s, u"Dropped by the school"_s);
    seeded.dropped = s.addTask(u"555:4"_s, u"Of a course the student no longer takes"_s);
    seeded.archived = s.addTask(u"101:8"_s, u"Archived"_s);
    seeded.archived->setArchivedDate(local(2026, 1, 1));
    seeded.own = s.addTask(u"101:1"_s, u"The student's own"_s, std::nullopt);

    auto message = std::make_unique<TindrelMessage>(QUuid::createUuid(), u"m1"_s, u"Old"_s, QString(), QString(),
                                                    std::nullopt, false, std::nullopt, std::nullopt, Date());
    message->setLocallyReadAt(local(2026, 3, 2));
    s.context().insert(std::move(message));

    s.addLesson(u"A"_s, local(2026, 3, 9, 8));
    s.addLesson(u"C"_s, local(2026, 3, 11, 10));
    s.addLesson(u"D"_s, local(2026, 3, 17, 10));
    if (!s.context().save())
        qFatal("seed did not save");
    return seeded;
}

} // namespace

class tst_managebacimport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void fixtureSnapshotMergesEveryRecordKind()
    {
        Scratch s;
        const Seeded seeded = seed(s);
        const auto summary = s.import(fixtureSnapshot());
        QVERIFY2(summary, qPrintable(summary ? QString() : summary.error()));

        QCOMPARE(summary->courseCount, 3);
        QCOMPARE(summary->unitCount, 1);
        QCOMPARE(summary->importedCount, 3);
        QCOMPARE(summary->updatedCount, 2);
        QCOMPARE(summary->completedCount, 1);
        // "Visual Arts" matches no subject, unit u9 has no course, "555:7" has no deadline, "101:9" is gone,
        // and so is "555:4" of course 555, which the student no longer takes.
        QCOMPARE(summary->reviewCount, 5);
        QCOMPARE(summary->teacherCount, 2);
        QCOMPARE(summary->messageCount, 3);
        QCOMPARE(summary->scheduleCount, 2);
        QCOMPARE(summary->attendanceOverview, std::optional(ManageBacAttendanceOverview::counted(1, 0, 0, 0)));
        QCOMPARE(s.reconciled, QList<qsizetype>{9});

        // Courses: the detected curriculum (ib), the sorted-first of two claimants, an unsourced namesake ignored.
        QCOMPARE(seeded.physics->displayName(), u"Physics HL"_s);
        QCOMPARE(seeded.physics->canonicalSubject(), u"Physics"_s);
        QCOMPARE(seeded.physics->curriculum(), Curriculum::ib);
        QVERIFY(!seeded.physics->isArchived());
        QCOMPARE(seeded.physics->teacherNames(), (QStringList{u"Mr. Ortiz"_s, u"Ms. Chen chen@school.example"_s}));
        QCOMPARE(seeded.physics->lastSyncDate(), std::optional(s.clock->now()));
        QCOMPARE(seeded.shadow->displayName(), u"Shadow"_s);
        QVERIFY(seeded.shadow->isArchived());
        TindrelCourse *maths = s.byExternal<TindrelCourse>(u"102"_s);
        TindrelCourse *arts = s.byExternal<TindrelCourse>(u"103"_s);
        QVERIFY(maths && arts);
        QCOMPARE(maths->displayName(), u"Mathematics SL"_s);
        QVERIFY(arts->needsRemoteReview() && arts->teacherNames().isEmpty());
        QCOMPARE(s.count<TindrelCourse>(), 5);

        TindrelUnit *mechanics = s.byExternal<TindrelUnit>(u"u1"_s);
        QVERIFY(mechanics);
        QCOMPARE(mechanics->courseID(), seeded.physics->id());
        QCOMPARE(mechanics->officialProgress(), std::optional(1.0));
        QCOMPARE(mechanics->startDate(), std::optional(local(2026, 1, 5)));
        QVERIFY(!mechanics->endDate());
        QCOMPARE(s.count<TindrelUnit>(), 1);

        // Two spellings of one teacher meet in one record that teaches both courses.
        const QList<TindrelTeacher *> teachers = s.context().fetch<TindrelTeacher>().value();
        QCOMPARE(teachers.size(), 2);
        TindrelTeacher *chen = s.byExternal<TindrelTeacher>(u"ms. chen|chen@school.example"_s);
        QVERIFY(chen);
        const QList<QUuid> taught = chen->courseIDs();
        QCOMPARE(QSet<QUuid>(taught.cbegin(), taught.cend()), (QSet<QUuid>{seeded.physics->id(), maths->id()}));
        QCOMPARE(chen->unitIDs(), QList<QUuid>{mechanics->id()});
        QVERIFY(s.byExternal<TindrelTeacher>(u"mr. ortiz|"_s));

        TindrelMessage *trip = s.byExternal<TindrelMessage>(u"m1"_s);
        QCOMPARE(trip->title(), u"Trip"_s);
        QVERIFY(!trip->isUnread());
        QCOMPARE(trip->publishedDate(), std::optional(local(2026, 3, 1)));
        TindrelMessage *exam = s.byExternal<TindrelMessage>(u"m2"_s);
        QVERIFY(exam && exam->isUnread() && !exam->publishedDate());

        // The week was read completely: C is gone, D of the next week stays, B ends at its start.
        QVERIFY(!s.byExternal<TindrelScheduleEvent>(u"C"_s));
        QVERIFY(s.byExternal<TindrelScheduleEvent>(u"D"_s));
        TindrelScheduleEvent *a = s.byExternal<TindrelScheduleEvent>(u"A"_s);
        // The course's name, as on the Courses page, not the timetable's wording of it.
        QCOMPARE(a->title(), u"Physics HL"_s);
        QCOMPARE(a->teacherNames(), QStringList{u"Ms. Chen"_s});

        // Tasks.
        TindrelTask *lab = s.schoolTask(u"101:1"_s);
        QVERIFY(lab && lab != seeded.own && lab->isManageBacTask());
        QVERIFY(lab->isCompleted() && lab->completionAppliedBySync() == std::optional(true));
        QCOMPARE(lab->title(), u"Lab report: pendulum"_s);
        QCOMPARE(lab->subject(), u"Physics HL"_s);
        QCOMPARE(lab->courseID(), std::optional(seeded.physics->id()));
        QCOMPARE(lab->unitID(), std::optional(mechanics->id()));
        QCOMPARE(lab->remoteGradeText(), std::optional(u"7"_s));
        QCOMPARE(lab->remoteInstructions(), std::optional(u"Use the template."_s));
        QCOMPARE(lab->type(), TaskType::practical);
        QCOMPARE(lab->deadline(), std::optional(local(2026, 3, 10, 23, 59)));
        QCOMPARE(seeded.own->title(), u"The student's own"_s);

        TindrelTask *test = s.byExternal<TindrelTask>(
            ManageBacTaskRecord{QString(), u"Unit test"_s, u"visual arts"_s, u"Mar 12, 2026 8:30 AM"_s, {}, u"upcoming"_s}
                .stableIdentifier());
        QVERIFY(test);
        QCOMPARE(test->courseID(), std::optional(arts->id()));
        QCOMPARE(test->subject(), u"visual arts"_s);
        QCOMPARE(test->type(), TaskType::exam);
        TindrelTask *essay = s.byExternal<TindrelTask>(u"555:7"_s);
        QCOMPARE(essay->subject(), u"ManageBac"_s);
        QVERIFY(essay->needsRemoteReview() && !essay->courseID() && !essay->unitID());
        QCOMPARE(essay->type(), TaskType::ee);

        // A completion the last sync applied is withdrawn; one the student made stays.
        QVERIFY(!seeded.reopened->isCompleted());
        QVERIFY(seeded.doneByHand->isCompleted());
        QCOMPARE(seeded.doneByHand->remoteStatusRawValue(), std::optional(u"overdue"_s));
        QVERIFY(seeded.unlisted->needsRemoteReview());
        QVERIFY(seeded.dropped->needsRemoteReview());
        QVERIFY(!seeded.archived->needsRemoteReview());

        // What was saved is what a fresh reading of the file gives.
        QVERIFY(!s.context().hasChanges());
    }

    void mergingTheSameSnapshotAgainChangesNothing()
    {
        Scratch s;
        seed(s);
        QVERIFY(s.import(fixtureSnapshot()));
        const QByteArray store = fileBytes(s.context().storePath());
        QSignalSpy changes(&s.context(), &ModelContext::objectsChanged);
        const auto again = s.import(fixtureSnapshot());
        QVERIFY(again);
        QCOMPARE(again->importedCount, 0);
        QCOMPARE(again->updatedCount, 0);
        QCOMPARE(again->completedCount, 0);
        QCOMPARE(again->reviewCount, 5);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(s.reconciled.size(), 1);
        QCOMPARE(fileBytes(s.context().storePath()), store);
    }

    void aQuickSnapshotRefreshesOnlyWhatChanged()
    {
        Scratch s;
        const Seeded seeded = seed(s);
        QVERIFY(s.import(fixtureSnapshot()));
        // An hour later a quick sync reads the course list, which names one of Physics' two teachers,
        // and no course page.
        s.clock->advance(3600);
        ManageBacSyncSnapshot quick = fixtureSnapshot();
        quick.detailedCourseIdentifiers = QStringList();
        quick.units.clear();
        for (ManageBacCourseRecord &course : quick.courses)
            if (course.remoteIdentifier == u"101")
                course.teacherNames = {u"Mr. Ortiz"_s, u"Mr. Bell"_s};
        auto again = s.import(quick);
        QVERIFY(again);
        QCOMPARE(again->updatedCount, 0);
        QCOMPARE(seeded.physics->teacherNames(), (QStringList{u"Mr. Bell"_s, u"Mr. Ortiz"_s, u"Ms. Chen chen@school.example"_s}));
        // A task whose title the school changed is the one refreshed.
        for (ManageBacTaskRecord &task : quick.tasks)
            if (task.remoteIdentifier == u"555:7")
                task.title = u"Extended Essay final draft"_s;
        s.clock->advance(3600);
        again = s.import(quick);
        QVERIFY(again);
        QCOMPARE(again->updatedCount, 1);
        QCOMPARE(s.byExternal<TindrelTask>(u"555:7"_s)->title(), u"Extended Essay final draft"_s);
        // A full sync that read the course's page says who teaches it now.
        ManageBacSyncSnapshot full = fixtureSnapshot();
        full.detailedCourseIdentifiers = QStringList{u"101"_s, u"102"_s};
        QVERIFY(s.import(full));
        QCOMPARE(seeded.physics->teacherNames(), (QStringList{u"Mr. Ortiz"_s, u"Ms. Chen chen@school.example"_s}));
    }

    void aFailedSaveLeavesEverythingAsItWas()
    {
        Scratch s;
        const Seeded seeded = seed(s);
        QVERIFY(s.import(fixtureSnapshot()));
        const QByteArray recoveryFile = fileBytes(s.recovery.url());
        QVERIFY(!recoveryFile.isEmpty());
        const qsizetype tasks = s.count<TindrelTask>();
        const qsizetype lessons = s.count<TindrelScheduleEvent>();

        ManageBacSyncSnapshot changed = fixtureSnapshot();
        changed.courses[0].name = u"Chemistry SL"_s;
        changed.tasks.append(changed.tasks.first());
        changed.tasks.last().remoteIdentifier = u"101:77"_s;
        changed.schedule.clear();
        s.exec("CREATE TRIGGER refuse BEFORE INSERT ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        s.clock->advance(3600);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not save changes"_s));
        const auto failed = s.import(changed);
        QVERIFY(!failed);
        QVERIFY2(failed.error().contains(u"disk full"_s), qPrintable(failed.error()));
        QCOMPARE(seeded.physics->displayName(), u"Physics HL"_s);
        QCOMPARE(s.count<TindrelTask>(), tasks);
        QCOMPARE(s.count<TindrelScheduleEvent>(), lessons);
        QVERIFY(!s.byExternal<TindrelTask>(u"101:77"_s));
        QVERIFY(!s.context().hasChanges());
        QCOMPARE(fileBytes(s.recovery.url()), recoveryFile);
        QCOMPARE(s.reconciled.size(), 1);

        // The file agrees: reopened, it holds the first import's data.
        s.exec("DROP TRIGGER refuse");
        s.container.reset();
        auto reopened = ModelContainer::open(QDir(AppPaths::standard().applicationFolder()).filePath(u"Tindrel.store"_s),
                                             TindrelPersistence::models(), s.clock);
        QVERIFY(reopened);
        ModelContext &c = *reopened.value()->mainContext();
        QCOMPARE(c.fetch<TindrelTask>()->size(), tasks);
        QCOMPARE(c.record<TindrelCourse>(fixedId('1'))->displayName(), u"Physics HL"_s);
    }

    void onlyTasksOnPagesTheSyncReadAreCalledGone_data()
    {
        QTest::addColumn<QString>("external");
        QTest::addColumn<QStringList>("views");
        QTest::addColumn<QStringList>("courses");
        QTest::addColumn<QStringList>("listed"); // the student's courses as the sync read them
        QTest::addColumn<bool>("flagged");
        const QStringList all{u"upcoming"_s, u"past"_s, u"overdue"_s};
        const QStringList taken{u"101"_s, u"102"_s};
        QTest::newRow("every page read") << u"101:9"_s << all << QStringList{u"101"_s} << taken << true;
        QTest::newRow("quick sync: course page not visited") << u"101:9"_s << all << QStringList() << taken << false;
        QTest::newRow("quick sync: course dropped") << u"101:9"_s << all << QStringList() << QStringList{u"102"_s} << true;
        QTest::newRow("past list skipped") << u"101:9"_s << QStringList{u"upcoming"_s, u"overdue"_s}
                                           << QStringList{u"101"_s} << taken << false;
        QTest::newRow("course dropped, a list skipped") << u"101:9"_s << QStringList{u"upcoming"_s} << QStringList()
                                                        << QStringList() << false;
        QTest::newRow("digest, lists read") << u"0a1b"_s << all << QStringList() << taken << true;
        QTest::newRow("digest, a list skipped") << u"0a1b"_s << QStringList{u"upcoming"_s} << QStringList() << taken << false;
    }
    void onlyTasksOnPagesTheSyncReadAreCalledGone()
    {
        QFETCH(QString, external);
        QFETCH(QStringList, views);
        QFETCH(QStringList, courses);
        QFETCH(QStringList, listed);
        QFETCH(bool, flagged);
        Scratch s;
        TindrelTask *task = s.addTask(external, u"Gone?"_s);
        QVERIFY(s.context().save());
        ManageBacSyncSnapshot snapshot;
        snapshot.schoolHost = u"school.managebac.com"_s;
        for (const QString &id : std::as_const(listed))
            snapshot.courses.append(ManageBacCourseRecord{id, id == u"101" ? u"Physics HL"_s : u"Mathematics SL"_s, {},
                                                          std::nullopt, std::nullopt});
        snapshot.taskCoverage = ManageBacTaskCoverage{views, courses};
        const auto summary = s.import(snapshot);
        QVERIFY(summary);
        QCOMPARE(task->needsRemoteReview(), flagged);
        QCOMPARE(summary->reviewCount, flagged ? 1 : 0);

        // A snapshot that does not say what it read flags nothing.
        task->setNeedsRemoteReview(false);
        QVERIFY(s.context().save());
        snapshot.taskCoverage.reset();
        QCOMPARE(s.import(snapshot)->reviewCount, 0);
        QVERIFY(!task->needsRemoteReview());
    }

    void lessonDeletionNeedsACompletelyReadPeriod_data()
    {
        QTest::addColumn<QString>("bEnd");
        QTest::addColumn<QString>("bStart");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("cDeleted");
        QTest::newRow("read completely") << u"2026-03-10 10:00"_s << u"2026-03-10 09:00"_s << true << true;
        QTest::newRow("an end before the start") << u"2026-03-10 08:00"_s << u"2026-03-10 09:00"_s << true << false;
        QTest::newRow("an unreadable end") << u"soon"_s << u"2026-03-10 09:00"_s << true << false;
        QTest::newRow("a lesson of the next week") << u"2026-03-17 10:00"_s << u"2026-03-17 09:00"_s << true << false;
        QTest::newRow("incomplete") << u"2026-03-10 10:00"_s << u"2026-03-10 09:00"_s << false << false;
    }
    void lessonDeletionNeedsACompletelyReadPeriod()
    {
        QFETCH(QString, bEnd);
        QFETCH(QString, bStart);
        QFETCH(bool, complete);
        QFETCH(bool, cDeleted);
        Scratch s;
        s.addLesson(u"A"_s, local(2026, 3, 9, 8));
        s.addLesson(u"B"_s, local(2026, 3, 10, 9));
        s.addLesson(u"C"_s, local(2026, 3, 11, 10));
        QVERIFY(s.context().save());
        ManageBacSyncSnapshot snapshot = fixtureSnapshot();
        snapshot.tasks.clear();
        snapshot.scheduleCoverage->isComplete = complete;
        snapshot.schedule[1].startDateText = bStart;
        snapshot.schedule[1].endDateText = bEnd;
        const auto summary = s.import(snapshot);
        QVERIFY(summary);
        QCOMPARE(!s.byExternal<TindrelScheduleEvent>(u"C"_s), cDeleted);
        QCOMPARE(s.byExternal<TindrelScheduleEvent>(u"A"_s)->title(), u"Physics HL"_s);
        const bool unreadable = bEnd == u"soon";
        TindrelScheduleEvent *b = s.byExternal<TindrelScheduleEvent>(u"B"_s);
        QCOMPARE(b->title(), unreadable ? u"Old B"_s : u"Mathematics SL"_s);
        QCOMPARE(summary->reviewCount, unreadable ? 3 : 2);
        if (!unreadable)
            QCOMPARE(b->endDate(), std::max(b->startDate(), *ManageBacDateParser::date(bEnd, shanghai())));
    }

    void storedCoursesAreRefreshedOnce()
    {
        Scratch s;
        TindrelCourse *physics = s.addCourse(fixedId('1'), u"Physics"_s, u"101"_s);
        physics->setOriginalName(u"Physics HL"_s);
        physics->setTeacherNames({u"Teacher: Mr. Ortiz"_s, u"de Vries"_s});
        TindrelCourse *arts = s.addCourse(fixedId('2'), u"Visual Arts HL"_s, u"102"_s);
        TindrelCourse *own = s.addCourse(fixedId('3'), u"physics hl"_s, std::nullopt);
        TindrelTask *linked = s.addTask(u"101:1"_s, u"Lab"_s);
        linked->setCourseID(physics->id());
        linked->setSubject(u"My own subject"_s);
        TindrelTask *other = s.addTask(u"x"_s, u"Not school"_s, std::nullopt);
        other->setCourseID(physics->id());
        other->setSubject(u"Mine"_s);
        QVERIFY(s.context().save());

        const auto changed = s.importer.refreshStoredCourseMetadata(s.context());
        QVERIFY(changed);
        QCOMPARE(*changed, 2);
        QCOMPARE(physics->displayName(), u"Physics HL"_s);
        QCOMPARE(physics->level(), std::optional<CourseLevel>(CourseLevel::hl));
        QCOMPARE(physics->teacherNames(), (QStringList{u"Mr. Ortiz"_s, u"de Vries"_s}));
        QCOMPARE(arts->displayName(), u"Visual Arts HL HL"_s);
        QVERIFY(arts->needsRemoteReview());
        QCOMPARE(own->displayName(), u"physics hl"_s);
        QCOMPARE(linked->subject(), u"Physics HL"_s);
        QCOMPARE(other->subject(), u"Mine"_s);
        QVERIFY(!s.context().hasChanges());

        QSignalSpy saves(&s.context(), &ModelContext::didSave);
        QCOMPARE(*s.importer.refreshStoredCourseMetadata(s.context()), 0);
        QCOMPARE(saves.count(), 0);
    }

    // The upkeep of every start reads the school's tasks and courses, never the student's own tasks.
    void storedUpkeepReadsTheSchoolTasksAlone()
    {
        Scratch s;
        s.addCourse(fixedId('1'), u"Physics"_s, u"101"_s);
        s.addTask(u"101:1"_s, u"Lab"_s)->setRemoteStatusRawValue(u"incomplete"_s);
        for (int i = 0; i < 5; ++i)
            s.addTask(u"own %1"_s.arg(i), u"Own"_s, std::nullopt)->setRemoteStatusRawValue(u"completed"_s);
        QVERIFY(s.context().save());
        s.reopen();
        QVERIFY(s.importer.refreshStoredCourseMetadata(s.context()));
        QVERIFY(s.importer.reconcileStoredAssessmentCompletion(s.context()));
        QCOMPARE(s.context().heldRecordCount(), 2);
        QVERIFY(s.reconciled.isEmpty());
    }

    void storedResultsCompleteTheirTasks()
    {
        Scratch s;
        const auto school = [&s](const char *status, std::optional<QString> grade, std::optional<double> earned,
                                 std::optional<double> possible) {
            TindrelTask *task = s.addTask(QString::fromLatin1(status), u"t"_s);
            task->setRemoteStatusRawValue(QString::fromLatin1(status));
            task->setRemoteGradeText(grade);
            task->setRemoteScoreEarned(earned);
            task->setRemoteScorePossible(possible);
            return task;
        };
        TindrelTask *completed = school("completed", std::nullopt, std::nullopt, std::nullopt);
        TindrelTask *incomplete = school("incomplete", u"7"_s, std::nullopt, std::nullopt);
        TindrelTask *scored = school("overdue", std::nullopt, 8, 10);
        TindrelTask *ofNothing = school("past", std::nullopt, 8, 0);
        TindrelTask *deleted = school("completed", std::nullopt, std::nullopt, std::nullopt);
        deleted->setDeletedDate(local(2026, 3, 1));
        TindrelTask *archived = school("completed", std::nullopt, std::nullopt, std::nullopt);
        archived->setArchivedDate(local(2026, 3, 1));
        TindrelTask *own = s.addTask(u"own"_s, u"t"_s, std::nullopt);
        own->setRemoteStatusRawValue(u"completed"_s);
        QVERIFY(s.context().save());

        QVERIFY(s.importer.reconcileStoredAssessmentCompletion(s.context()));
        QVERIFY(completed->isCompleted() && completed->completionAppliedBySync() == std::optional(true));
        QVERIFY(!incomplete->isCompleted());
        QVERIFY(scored->isCompleted());
        QVERIFY(!ofNothing->isCompleted());
        QVERIFY(!deleted->isCompleted());
        QVERIFY(archived->isCompleted());
        QVERIFY(!own->isCompleted());
        QVERIFY(!s.context().hasChanges());
        QCOMPARE(s.reconciled, QList<qsizetype>{7});

        QVERIFY(s.importer.reconcileStoredAssessmentCompletion(s.context()));
        QCOMPARE(s.reconciled.size(), 1);

        // A failing save leaves every selected task open.
        TindrelTask *late = school("completed", std::nullopt, std::nullopt, std::nullopt);
        QVERIFY(s.context().save());
        s.exec("CREATE TRIGGER refuse BEFORE UPDATE ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'locked'); END;");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not save changes"_s));
        QVERIFY(!s.importer.reconcileStoredAssessmentCompletion(s.context()));
        QVERIFY(!late->isCompleted());
        QCOMPARE(s.reconciled.size(), 1);
    }
};

TINDREL_TEST_MAIN(tst_managebacimport)
#include "tst_managebacimport.moc"
