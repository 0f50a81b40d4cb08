#include "BackupFixture.h"
#include "TestMain.h"

#include "Platform/Calendar.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"
#include "Tasks/Scheduling/TaskBackupFileImport.h"
#include "Tasks/Backup/TaskBackupImporter.h"
#include "Tasks/Backup/TaskImportIndex.h"

#include <QtCore/QJsonArray>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSet>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

/** A local wall-clock moment on 10 March 2026. */
Date localTime(int day, int hour)
{
    return *Calendar::current().date(DateComponents{2026, 3, day, hour, 0, 0});
}

/** A store in the application's folder holding some tasks, one course, unit, topic and assessment. */
struct StoredData
{
    StoreFile store = StoreFile::live();
    TindrelCourse *course = nullptr;
    TindrelUnit *unit = nullptr;
    TindrelTopic *topic = nullptr;
    TindrelAssessment *assessment = nullptr;

    StoredData()
    {
        ModelContext &c = store.context();
        course = c.insert(makeCourse(u"Physics"_s, u"mb-1"_s));
        unit = c.insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), course->id(), u"Waves"_s,
                                                     ExternalTaskSource::manageBac, u"mbu-1"_s, std::nullopt,
                                                     std::nullopt, std::nullopt, 0.5, false, std::nullopt));
        topic = c.insert(std::make_unique<TindrelTopic>(
            TindrelTopic::Init{QUuid::createUuid(), u"Physics"_s, u"Optics"_s, 0.5, {}, course->id(), at(1)}));
        assessment = c.insert(std::make_unique<TindrelAssessment>(QUuid::createUuid(), u"Quiz"_s, u"Physics"_s, 5, 10,
                                                                  localTime(10, 8), AssessmentType::quiz, QString(),
                                                                  course->id(), at(2)));
        for (int i = 0; i < 3; ++i) {
            FullTask full = makeFullTask(course->id(), unit->id());
            full.task->setTitle(u"Stored %1"_s.arg(i));
            full.task->setExternalIdentifier(u"ext-%1"_s.arg(i));
            full.task->setTopicIDs({topic->id()});
            full.task->setDeletedDate(std::nullopt);
            TindrelTask *task = c.insert(std::move(full.task));
            for (auto &s : full.subtasks)
                c.insert(std::move(s));
            for (auto &l : full.links)
                c.insert(std::move(l));
            Q_UNUSED(task);
        }
        if (!c.save())
            qFatal("could not save the fixture");
    }
    [[nodiscard]] ModelContext &context() const { return store.context(); }
    [[nodiscard]] QList<TindrelTask *> tasks() const { return context().fetch<TindrelTask>().value(); }

    /** A backup text of everything stored plus `extra` new tasks. */
    [[nodiscard]] QString backupWithExtra(int extra) const
    {
        std::vector<std::unique_ptr<TindrelTask>> made;
        QList<TindrelTask *> tasks = this->tasks();
        for (int i = 0; i < extra; ++i) {
            made.push_back(makePlainTask(u"New %1"_s.arg(i), 100 + i * 120));
            made.back()->setCourseID(course->id());
            tasks.append(made.back().get());
        }
        return *TaskBackupCodec::json(tasks, context().fetch<TindrelCourse>().value(), context().fetch<TindrelUnit>().value(),
                                      context().fetch<TindrelTopic>().value(), context().fetch<TindrelAssessment>().value(), backupClock()->now());
    }

    BackupResult<TaskImportResult> import(const QString &text, TaskImportStrategy strategy) const
    {
        auto content = TaskBackupCodec::content(text, false, Calendar());
        if (!content)
            qFatal("backup did not decode");
        ModelContext &c = context();
        TaskImportPreview preview = TaskBackupImporter::preview(std::move(*content), tasks(), Calendar());
        return TaskBackupImporter::importTasks(std::move(preview), strategy, tasks(), c.fetch<TindrelCourse>().value(),
                                               c.fetch<TindrelUnit>().value(), c.fetch<TindrelTopic>().value(),
                                               c.fetch<TindrelAssessment>().value(), c, recovery());
    }
};

template <typename T>
qsizetype countOf(ModelContext &c)
{
    return c.fetch<T>()->size();
}

} // namespace

class tst_backupimport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("TZ", "Asia/Shanghai"); }
    void cleanup()
    {
        QDir(supportFolder()).removeRecursively();
    }

    void strategiesOnAStoreHoldingSomeOfTheTasks_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::addColumn<qint64>("imported");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<qsizetype>("tasksAfter");
        QTest::addColumn<qsizetype>("coursesAfter");
        QTest::newRow("skip duplicates") << int(TaskImportStrategy::skipDuplicates) << qint64(2) << qint64(3) << qsizetype(5) << qsizetype(1);
        QTest::newRow("overwrite matching") << int(TaskImportStrategy::overwriteMatching) << qint64(5) << qint64(0) << qsizetype(5) << qsizetype(1);
        QTest::newRow("import all as new") << int(TaskImportStrategy::importAllAsNew) << qint64(5) << qint64(0) << qsizetype(8) << qsizetype(2);
    }
    void strategiesOnAStoreHoldingSomeOfTheTasks()
    {
        QFETCH(int, strategy);
        QFETCH(qint64, imported);
        QFETCH(qint64, skipped);
        QFETCH(qsizetype, tasksAfter);
        QFETCH(qsizetype, coursesAfter);
        StoredData data;
        const QString text = data.backupWithExtra(2);
        auto result = data.import(text, TaskImportStrategy(strategy));
        QVERIFY2(result, qPrintable(result ? QString() : result.error().localizedDescription()));
        QCOMPARE(*result, (TaskImportResult{imported, skipped}));
        ModelContext &c = data.context();
        QCOMPARE(countOf<TindrelTask>(c), tasksAfter);
        QCOMPARE(countOf<TindrelCourse>(c), coursesAfter);
        // Every stored item and link still belongs to a task: nothing orphaned, no id twice.
        QSet<QUuid> subtaskIds;
        for (TindrelSubtask *s : c.fetch<TindrelSubtask>().value()) {
            QVERIFY(s->task());
            QVERIFY(!subtaskIds.contains(s->id()));
            subtaskIds.insert(s->id());
        }
        QCOMPARE(countOf<TindrelSubtask>(c), tasksAfter == 5 ? 6 : 12);
        QCOMPARE(countOf<TindrelResourceLink>(c), tasksAfter == 5 ? 6 : 12);
        QVERIFY(QFileInfo::exists(recovery().url()));
        QVERIFY(QFileInfo::exists(automaticBackup().fileURL()));

        // The saved file agrees with the context.
        StoreFile reopened = StoreFile::live();
        QCOMPARE(countOf<TindrelTask>(reopened.context()), tasksAfter);
        QCOMPARE(countOf<TindrelSubtask>(reopened.context()), tasksAfter == 5 ? 6 : 12);
    }

    void importAllAsNewRemapsEveryReference()
    {
        StoredData data;
        ModelContext &c = data.context();
        for (TindrelTask *task : data.tasks())
            task->setRecurrenceSeriesID(QUuid(u"11111111-2222-3333-4444-555555555555"_s));
        QVERIFY(c.save());
        const QSet<QUuid> oldTasks = [&] { QSet<QUuid> s; for (auto *t : data.tasks()) s.insert(t->id()); return s; }();
        QVERIFY(data.import(data.backupWithExtra(0), TaskImportStrategy::importAllAsNew));

        TindrelCourse *newCourse = nullptr;
        for (TindrelCourse *course : c.fetch<TindrelCourse>().value())
            if (course->id() != data.course->id())
                newCourse = course;
        QVERIFY(newCourse);
        TindrelUnit *newUnit = nullptr;
        for (TindrelUnit *unit : c.fetch<TindrelUnit>().value())
            if (unit->id() != data.unit->id())
                newUnit = unit;
        QVERIFY(newUnit);
        QCOMPARE(newUnit->courseID(), newCourse->id());
        QSet<QUuid> newSeries;
        int newTasks = 0;
        for (TindrelTask *task : data.tasks()) {
            if (oldTasks.contains(task->id()))
                continue;
            ++newTasks;
            QCOMPARE(task->courseID(), std::optional<QUuid>(newCourse->id()));
            QCOMPARE(task->unitID(), std::optional<QUuid>(newUnit->id()));
            QVERIFY(!task->topicIDs().contains(data.topic->id()));
            newSeries.insert(*task->recurrenceSeriesID());
        }
        QCOMPARE(newTasks, 3);
        QCOMPARE(newSeries.size(), 1);
        QVERIFY(!newSeries.contains(QUuid(u"11111111-2222-3333-4444-555555555555"_s)));
    }

    void skipMatchesSchoolCourseByExternalIdentity()
    {
        StoredData data;
        ModelContext &c = data.context();
        // A backup from another machine: same school course under another id, with its own unit and task.
        auto course = makeCourse(u"Physics (other)"_s, u"mb-1"_s);
        TindrelUnit unit(QUuid::createUuid(), course->id(), u"Fields"_s, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
        auto task = makePlainTask(u"Elsewhere"_s, 5000);
        task->setCourseID(course->id());
        task->setUnitID(unit.id());
        const QString text = *TaskBackupCodec::json({task.get()}, {course.get()}, {&unit}, {}, {}, backupClock()->now());
        auto result = data.import(text, TaskImportStrategy::skipDuplicates);
        QVERIFY(result);
        QCOMPARE(*result, (TaskImportResult{1, 0}));
        QCOMPARE(countOf<TindrelCourse>(c), 1);
        TindrelUnit *imported = c.record<TindrelUnit>(unit.id());
        QVERIFY(imported);
        QCOMPARE(imported->courseID(), data.course->id());
        QCOMPARE(c.record<TindrelTask>(task->id())->courseID(), std::optional<QUuid>(data.course->id()));
    }

    void topicsAndAssessmentsMatchByContent()
    {
        StoredData data;
        ModelContext &c = data.context();
        TindrelTopic sameTopic(TindrelTopic::Init{QUuid::createUuid(), u"Physics"_s, u"OPTICS"_s, 0.9, {}, std::nullopt, at(3)});
        TindrelTopic otherSubject(TindrelTopic::Init{QUuid::createUuid(), u"physics"_s, u"Optics"_s, 0.9, {}, std::nullopt, at(3)});
        // Stored at 08:00; 22:00 the same day matches, 01:00 the next day does not.
        TindrelAssessment evening(QUuid::createUuid(), u"QUIZ"_s, u"Physics"_s, 9, 10, localTime(10, 22),
                                  AssessmentType::quiz, QString(), std::nullopt, at(4));
        TindrelAssessment nextDay(QUuid::createUuid(), u"Quiz"_s, u"Physics"_s, 9, 10, localTime(11, 1),
                                  AssessmentType::quiz, QString(), std::nullopt, at(4));
        const QString text = *TaskBackupCodec::json({}, {}, {}, {&sameTopic, &otherSubject}, {&evening, &nextDay}, backupClock()->now());
        auto result = data.import(text, TaskImportStrategy::overwriteMatching);
        QVERIFY(result);
        QCOMPARE(*result, (TaskImportResult{0, 0}));
        QCOMPARE(countOf<TindrelTopic>(c), 2);
        QCOMPARE(data.topic->mastery(), 0.9);
        QCOMPARE(data.topic->title(), u"OPTICS"_s);
        QCOMPARE(countOf<TindrelAssessment>(c), 2);
        QCOMPARE(data.assessment->earnedScore(), 9.0);
        QCOMPARE(data.assessment->id() != evening.id(), true);
    }

    void overwriteReplacesItemsAndLinksWithoutOrphans()
    {
        StoredData data;
        TindrelTask *stored = data.tasks().first();
        const QUuid storedId = stored->id();
        const QList<QUuid> oldItems = [&] { QList<QUuid> l; for (auto *s : stored->subtasks()) l.append(s->id()); return l; }();

        auto backup = makePlainTask(u"Renamed"_s);
        backup->setId(storedId);
        TindrelSubtask::Init init;
        init.title = u"only item"_s;
        init.sortOrder = 7;
        init.estimatedMinutes = -5;
        init.task = backup.get();
        TindrelSubtask item(init);
        const QString text = *TaskBackupCodec::json({backup.get()}, {}, {}, {}, {}, backupClock()->now());
        auto result = data.import(text, TaskImportStrategy::overwriteMatching);
        QVERIFY(result);
        QCOMPARE(*result, (TaskImportResult{1, 0}));
        QCOMPARE(stored->id(), storedId);
        QCOMPARE(stored->title(), u"Renamed"_s);
        QCOMPARE(stored->subtasks().size(), 1);
        QCOMPARE(stored->subtasks().first()->title(), u"only item"_s);
        QCOMPARE(stored->subtasks().first()->sortOrder(), 0);
        QCOMPARE(stored->subtasks().first()->estimatedMinutes(), 0);
        QVERIFY(stored->subtasks().first()->id() != item.id());
        QVERIFY(stored->resourceLinks().isEmpty());

        StoreFile reopened = StoreFile::live();
        for (const QUuid &id : oldItems)
            QVERIFY(!reopened.context().record<TindrelSubtask>(id));
        QCOMPARE(countOf<TindrelSubtask>(reopened.context()), 5);
        for (TindrelSubtask *s : reopened.context().fetch<TindrelSubtask>().value())
            QVERIFY(s->task());
    }

    void importingOwnBackupAsNewGivesItemsFreshIdentifiers()
    {
        StoredData data;
        ModelContext &c = data.context();
        const qsizetype before = countOf<TindrelSubtask>(c);
        QVERIFY(data.import(data.backupWithExtra(0), TaskImportStrategy::importAllAsNew));
        StoreFile reopened = StoreFile::live();
        QCOMPARE(countOf<TindrelSubtask>(reopened.context()), before * 2);
        QCOMPARE(countOf<TindrelResourceLink>(reopened.context()), before * 2);
    }

    void taskListedTwiceCountsOnce()
    {
        StoreFile store = StoreFile::openIn(QDir(supportFolder()).filePath(u"elsewhere"_s));
        auto task = makePlainTask(u"Twice"_s);
        const QString text = *TaskBackupCodec::json({task.get(), task.get()}, {}, {}, {}, {}, backupClock()->now());
        auto content = TaskBackupCodec::content(text, false, Calendar());
        TaskImportPreview preview = TaskBackupImporter::preview(std::move(*content), {}, Calendar());
        QCOMPARE(preview.duplicateCount, 1);
        auto result = TaskBackupImporter::importTasks(std::move(preview), TaskImportStrategy::skipDuplicates, {}, {}, {},
                                                      {}, {}, store.context(), recovery());
        QVERIFY(result);
        QCOMPARE(*result, (TaskImportResult{1, 1}));
        QVERIFY(QFileInfo::exists(QDir(supportFolder()).filePath(u"elsewhere/LatestImport.json"_s)));
    }

    // A copy after the first is a duplicate of what the import already holds: left out, or
    // written over it; as new, each copy is a task of its own. Never two rows of one identity.
    void oneTaskListedThreeTimes_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::addColumn<qint64>("imported");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("skip duplicates keeps the first") << int(TaskImportStrategy::skipDuplicates) << qint64(1)
                                                         << qint64(2) << QStringList{u"Copy 1"_s};
        QTest::newRow("overwrite keeps the last") << int(TaskImportStrategy::overwriteMatching) << qint64(3) << qint64(0)
                                                  << QStringList{u"Copy 3"_s};
        QTest::newRow("import all as new") << int(TaskImportStrategy::importAllAsNew) << qint64(3) << qint64(0)
                                           << QStringList{u"Copy 1"_s, u"Copy 2"_s, u"Copy 3"_s};
    }
    void oneTaskListedThreeTimes()
    {
        QFETCH(int, strategy);
        QFETCH(qint64, imported);
        QFETCH(qint64, skipped);
        QFETCH(QStringList, titles);
        const QString folder = QDir(supportFolder()).filePath(u"elsewhere"_s);
        FullTask full = makeFullTask();
        QJsonObject root = QJsonDocument::fromJson(
                               TaskBackupCodec::json({full.task.get()}, {}, {}, {}, {}, backupClock()->now())->toUtf8())
                               .object();
        QJsonArray copies;
        for (int i = 1; i <= 3; ++i) {
            QJsonObject copy = root.value(u"tasks"_s).toArray().first().toObject();
            copy[u"title"_s] = u"Copy %1"_s.arg(i);
            copies.append(copy);
        }
        root[u"tasks"_s] = copies;
        {
            StoreFile store = StoreFile::openIn(folder);
            auto content = TaskBackupCodec::content(QString::fromUtf8(QJsonDocument(root).toJson()), false, Calendar());
            QVERIFY(content);
            TaskImportPreview preview = TaskBackupImporter::preview(std::move(*content), {}, Calendar());
            QCOMPARE(preview.duplicateCount, 2);
            auto result = TaskBackupImporter::importTasks(std::move(preview), TaskImportStrategy(strategy), {}, {}, {},
                                                          {}, {}, store.context(), recovery());
            QVERIFY(result);
            QCOMPARE(*result, (TaskImportResult{imported, skipped}));
        }
        StoreFile reopened = StoreFile::openIn(folder);
        QStringList stored;
        for (TindrelTask *task : reopened.context().fetch<TindrelTask>().value()) {
            stored.append(task->title());
            QCOMPARE(task->subtasks().size(), 2);
        }
        stored.sort();
        QCOMPARE(stored, titles);
        QSet<QUuid> items;
        for (TindrelSubtask *item : reopened.context().fetch<TindrelSubtask>().value())
            items.insert(item->id());
        QCOMPARE(items.size(), 2 * titles.size());
    }

    void itemsNamedTwiceComeInUnderIdentifiersOfTheirOwn()
    {
        StoredData data;
        TindrelSubtask *storedItem = data.context().fetch<TindrelSubtask>().value().first();
        const QUuid storedItemId = storedItem->id();
        const QUuid storedOwner = storedItem->task()->id();
        const qsizetype itemsBefore = countOf<TindrelSubtask>(data.context());
        const qsizetype linksBefore = countOf<TindrelResourceLink>(data.context());
        FullTask a = makeFullTask();
        a.task->setTitle(u"A"_s);
        a.task->setExternalIdentifier(u"ext-a"_s);
        FullTask b = makeFullTask();
        b.task->setTitle(u"B"_s);
        b.task->setExternalIdentifier(u"ext-b"_s);
        // Two tasks of the file share items and a link, one task names an item twice, another a stored one's.
        b.subtasks[0]->setId(a.subtasks[0]->id());
        b.subtasks[1]->setId(a.subtasks[0]->id());
        b.links[0]->setId(a.links[0]->id());
        a.subtasks[1]->setId(storedItemId);
        const QString text = *TaskBackupCodec::json({a.task.get(), b.task.get()}, {}, {}, {}, {}, backupClock()->now());
        const auto result = data.import(text, TaskImportStrategy::skipDuplicates);
        QVERIFY2(result, result ? "" : qPrintable(result.error().localizedDescription()));
        QCOMPARE(*result, (TaskImportResult{2, 0}));

        StoreFile reopened = StoreFile::live();
        const QList<TindrelSubtask *> items = reopened.context().fetch<TindrelSubtask>().value();
        QCOMPARE(items.size(), itemsBefore + 4);
        QSet<QUuid> ids;
        for (const TindrelSubtask *item : items)
            ids.insert(item->id());
        QCOMPARE(ids.size(), items.size());
        QCOMPARE(reopened.context().record<TindrelSubtask>(storedItemId)->task()->id(), storedOwner);
        QCOMPARE(countOf<TindrelResourceLink>(reopened.context()), linksBefore + 4);
    }

    void openedFileImportsSkippingDuplicates()
    {
        StoredData data;
        const QString path = QDir(supportFolder()).filePath(u"opened.json"_s);
        QVERIFY(TaskBackupDocument{data.backupWithExtra(2)}.write(path));
        QList<qsizetype> reconciled;
        TaskBackupFileImport import(&data.context(), recovery(), [&](const QList<TindrelTask *> &t) { reconciled.append(t.size()); });
        const auto outcome = import.importFile(path);
        QVERIFY(std::holds_alternative<SharedBackupImport::Imported>(outcome));
        QCOMPARE(std::get<SharedBackupImport::Imported>(outcome).imported, 2);
        QCOMPARE(std::get<SharedBackupImport::Imported>(outcome).skipped, 3);
        QCOMPARE(reconciled, QList<qsizetype>{5});

        QVERIFY(TaskBackupDocument{u"[]"_s}.write(path));
        const auto wrong = import.importFile(path);
        QCOMPARE(std::get<SharedBackupImport::Failed>(wrong).title, u"Wrong File"_s);

        // A file opened with the app that is read whole but holds no text is no backup, not unreadable.
        QFile binary(path);
        QVERIFY(binary.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(binary.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452ff00fe01")), 20);
        binary.close();
        const auto notText = import.importFile(path);
        QCOMPARE(std::get<SharedBackupImport::Failed>(notText).title, u"Wrong File"_s);
        QCOMPARE(std::get<SharedBackupImport::Failed>(notText).description,
                 u"This file is not a Tindrel backup. Choose a .json backup exported by Tindrel."_s);
    }

    void storeThatDoesNotReadWholeTakesNoImport()
    {
        StoredData data;
        const QString path = QDir(supportFolder()).filePath(u"opened.json"_s);
        QVERIFY(TaskBackupDocument{data.backupWithExtra(2)}.write(path));
        // A fresh context has read nothing yet; then one of its tables stops reading.
        StoreFile fresh = StoreFile::openIn(QFileInfo(data.context().storePath()).absolutePath());
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(data.context().storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TABLE ZTINDRELTOPIC", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        TaskBackupFileImport import(&fresh.context(), recovery(), {});
        const auto outcome = import.importFile(path);
        QVERIFY(std::holds_alternative<SharedBackupImport::Failed>(outcome));
        QVERIFY2(std::get<SharedBackupImport::Failed>(outcome).description.contains(u"ZTINDRELTOPIC"_s),
                 qPrintable(std::get<SharedBackupImport::Failed>(outcome).description));
        QVERIFY(!QFileInfo::exists(recovery().url()));
        QVERIFY(!QFileInfo::exists(automaticBackup().fileURL()));
        QVERIFY(!recovery().begin(fresh.context()));
        QVERIFY(!QFileInfo::exists(recovery().url()));
        QVERIFY(!recovery().clear(fresh.context()));
        QVERIFY(!fresh.context().hasChanges());
        QCOMPARE(countOf<TindrelTask>(fresh.context()), 3);
    }

    void identityKeys()
    {
        auto task = makePlainTask(u"  Lab Réport "_s);
        task->setDeadline(Date::fromUnixTime(30 * 60 + 59), true, Calendar::current());
        task->setCreatedDate(Date::fromUnixTime(0));
        task->setTypeRawValue(u"practical"_s);
        QCOMPARE(TaskImportIdentity::importFingerprint(*task), u"lab report|physics|practical|30|0"_s);
        QCOMPARE(TaskImportIdentity::importIdentityKeys(*task, Calendar()).size(), 2);
        QCOMPARE(TaskImportIdentity::normalizedImportText(u" ＡＢＣ É "_s), u"abc e"_s);
        task->setDeadline(Date::fromUnixTime(-90), true, Calendar::current());
        QVERIFY(TaskImportIdentity::importFingerprint(*task).contains(u"|-1|"_s));
        task->setExternalSourceRawValue(u"manageBac"_s);
        QCOMPARE(TaskImportIdentity::importIdentityKeys(*task, Calendar()).size(), 2);
        task->setExternalIdentifier(u"77"_s);
        QCOMPARE(TaskImportIdentity::importIdentityKeys(*task, Calendar()).first(), u"external:manageBac:77"_s);

        // A repeating occurrence from a re-created series matches by its day.
        auto stored = makePlainTask(u"Weekly quiz"_s, 0);
        stored->setRecurrenceSeriesID(QUuid::createUuid());
        stored->setRecurrenceRule(TaskRecurrenceRule{});
        stored->setDeadline(at(86400 * 3), true, Calendar::current());
        QVERIFY(stored->isRecurring());
        auto other = makePlainTask(u"weekly QUIZ"_s, 999);
        other->setRecurrenceSeriesID(QUuid::createUuid());
        other->setRecurrenceData(stored->recurrenceData());
        other->setDeadline(at(86400 * 3 + 60), true, Calendar::current());
        TaskImportIndex index(Calendar(), {stored.get()});
        QCOMPARE(index.duplicate(*other), stored.get());

        // Without a stored day key the occurrence's day is read in the index's calendar:
        // 2026-03-08 16:30 UTC is the 8th in London and already the 9th in Shanghai.
        auto occurrence = makePlainTask(u"Quiz"_s);
        occurrence->setRecurrenceOccurrenceDate(Date::fromUnixTime(1772987400));
        const Calendar london(QTimeZone("Europe/London"), QLocale(QLocale::English));
        const Calendar shanghai(QTimeZone("Asia/Shanghai"), QLocale(QLocale::English));
        QCOMPARE(TaskImportIdentity::occurrenceDayIdentifier(*occurrence, london), std::optional<QString>(u"2026-03-08"_s));
        QCOMPARE(TaskImportIdentity::occurrenceDayIdentifier(*occurrence, shanghai), std::optional<QString>(u"2026-03-09"_s));
    }

    void failedSaveChangesNothingAndPutsTheSnapshotBack()
    {
        StoredData data;
        ModelContext &c = data.context();
        // An earlier, successful import left a snapshot.
        QVERIFY(data.import(data.backupWithExtra(1), TaskImportStrategy::skipDuplicates));
        const QByteArray snapshotBefore = fileBytes(recovery().url());
        QVERIFY(!snapshotBefore.isEmpty());
        const qsizetype tasksBefore = countOf<TindrelTask>(c);

        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(c.storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                              nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        auto result = data.import(data.backupWithExtra(2), TaskImportStrategy::importAllAsNew);
        QVERIFY(!result);
        QCOMPARE(importFailureTitle(result.error()), u"Import Failed"_s);
        QCOMPARE(countOf<TindrelTask>(c), tasksBefore);
        QCOMPARE(countOf<TindrelCourse>(c), 1);
        QVERIFY(!c.hasChanges());
        QCOMPARE(fileBytes(recovery().url()), snapshotBefore);
    }

    void recoveryFailureStopsTheImportBeforeAnyChange()
    {
        StoredData data;
        ModelContext &c = data.context();
        // A folder where the snapshot file should be: it can be neither read nor replaced.
        QVERIFY(QDir().mkpath(recovery().url()));
        auto result = data.import(data.backupWithExtra(1), TaskImportStrategy::skipDuplicates);
        QVERIFY(!result);
        QCOMPARE(countOf<TindrelTask>(c), 3);
        QVERIFY(!c.hasChanges());
        QVERIFY(!QFileInfo::exists(automaticBackup().fileURL()));
    }
};

TINDREL_TEST_MAIN(tst_backupimport)
#include "tst_backupimport.moc"
