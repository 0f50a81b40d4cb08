#include "LondonCalendar.h"
#include "TestMain.h"

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Tasks/Detail/TaskEditSaver.h"
#include "Tasks/Edit/TaskDraft.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QTemporaryDir>

#include <sqlite3.h>

namespace {

/** A store file with the task persistence and the series engine, on 1 March 2026 (London clocks go forward on 29 March). */
struct EditFixture
{
    QTemporaryDir folder;
    ManualClock clock{local(2026, 3, 1, 8)};
    NotificationCenter posts;
    TindrelTaskPersistence persistence{nullptr, &posts};
    RecurringTaskEngine engine{&clock, [] { return london(); }, &persistence};
    QList<QUuid> markedManual;
    TaskEditSaver saver{[] { return london(); }, &persistence, &engine,
                        [this](const QUuid &id) { markedManual.append(id); }};
    std::unique_ptr<ModelContainer> container;
    QList<QVariantMap> failures;

    EditFixture()
    {
        container = std::move(*TindrelPersistence::makeContainer(folder.path()));
        posts.addObserver(NotificationNames::taskPersistenceSaveFailed, nullptr,
                          [this](const QString &, const QVariantMap &info) { failures.append(info); });
    }

    ModelContext &context() { return *container->mainContext(); }

    TindrelTask *addTask(const QString &title, Date deadline)
    {
        auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("History"),
                                                  TaskType::assignment, deadline, true, true,
                                                  ProgressState::percentage(0), QString(), clock.now(), false,
                                                  std::nullopt, 1, std::nullopt);
        clock.advance(1);
        return context().insert(std::move(task));
    }

    /** `count` weekly occurrences at 00:30 on Mondays from 2 March 2026, saved. */
    QList<TindrelTask *> addSeries(int count)
    {
        TaskRecurrenceRule rule;
        rule.end = RecurrenceEnd::makeAfterCount(count);
        const QUuid series = QUuid::createUuid();
        QList<TindrelTask *> tasks;
        for (int k = 0; k < count; ++k) {
            TindrelTask *task = addTask(QStringLiteral("Weekly quiz"), london().adding(Calendar::Unit::Day, 7 * k,
                                                                                       local(2026, 3, 2, 0, 30)));
            task->setRecurrenceRule(rule);
            task->setRecurrenceSeriesID(series);
            task->setRecurrenceSequence(k);
            task->setRecurrenceOccurrenceDate(task->deadline());
            tasks.append(task);
        }
        if (!persistence.save(context()))
            qFatal("fixture not saved");
        return tasks;
    }

    void refuseTaskWrites(bool refuse)
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        sqlite3_exec(db,
                     refuse ? "CREATE TRIGGER refuse BEFORE UPDATE ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'locked'); END;"
                            : "DROP TRIGGER refuse;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

/** The deadline as London wall-clock text. */
QString wallClock(const TindrelTask *task)
{
    const DateComponents c = london().components(*task->deadline());
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour, c.minute);
}

} // namespace

class tst_taskedit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editsThisOccurrenceOnly();
    void splitsThisAndFutureOffTheSeries();
    void shiftsTheSeriesByCalendarDays_data();
    void shiftsTheSeriesByCalendarDays();
    void failedSaveKeepsTheEdit();
    void writesTheFormValues();
    void keepsProgressOfOtherOccurrences();
    void makesARepeatingTaskOfARule();
    void followsTheSubjectToItsCourse();
    void storesPickedDaysAtTheirStart_data();
    void storesPickedDaysAtTheirStart();
};

void tst_taskedit::editsThisOccurrenceOnly()
{
    EditFixture f;
    const QList<TindrelTask *> series = f.addSeries(4);
    TaskDraft state = TaskDraft::from(*series.at(1), f.clock.now());
    state.title = QStringLiteral("Moved quiz");
    state.deadline = local(2026, 3, 10, 9);
    state.priority = TaskPriority::high;
    state.priorityWasSelected = true;

    QCOMPARE(f.saver.save(state, series.at(1), RecurrenceEditScope::thisOccurrence, f.context()),
             TaskEditSaver::Outcome::saved);
    QCOMPARE(series.at(1)->title(), QStringLiteral("Moved quiz"));
    // The form picks a day: the deadline is stored at its start, and the occurrence with it.
    QCOMPARE(series.at(1)->deadline(), local(2026, 3, 10));
    QCOMPARE(series.at(1)->recurrenceOccurrenceDate(), local(2026, 3, 10));
    for (int k : {0, 2, 3}) {
        QCOMPARE(series.at(k)->title(), QStringLiteral("Weekly quiz"));
        QCOMPARE(series.at(k)->priority(), TaskPriority(TaskPriority::medium));
    }
    QCOMPARE(f.markedManual, QList<QUuid>({series.at(1)->id(), series.at(1)->id()}));
}

void tst_taskedit::splitsThisAndFutureOffTheSeries()
{
    EditFixture f;
    const QList<TindrelTask *> series = f.addSeries(10);
    const QUuid oldSeries = *series.at(0)->recurrenceSeriesID();
    TindrelTask *fourth = series.at(3);
    TaskDraft state = TaskDraft::from(*fourth, f.clock.now());
    state.title = QStringLiteral("Renamed quiz");
    TaskReminder fixed;
    fixed.timing = TaskReminderTiming::makeCustom(local(2026, 3, 20, 12));
    TaskReminder dayBefore;
    dayBefore.timing = TaskReminderTiming::makeDaysBefore(1);
    state.reminders = {fixed, dayBefore};

    QCOMPARE(f.saver.save(state, fourth, RecurrenceEditScope::thisAndFuture, f.context()),
             TaskEditSaver::Outcome::saved);
    const QUuid newSeries = *fourth->recurrenceSeriesID();
    QVERIFY(newSeries != oldSeries);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(series.at(k)->recurrenceSeriesID(), oldSeries);
        QCOMPARE(series.at(k)->recurrenceSequence(), k);
        QCOMPARE(series.at(k)->title(), QStringLiteral("Weekly quiz"));
        // The earlier part ends before the split-off part, so extending it cannot repeat those days.
        const auto rule = series.at(k)->recurrenceRule();
        QCOMPARE(rule->end.kind(), RecurrenceEnd::onDate);
        QVERIFY(rule->end.date() < *fourth->deadline());
    }
    for (int k = 3; k < 10; ++k) {
        QCOMPARE(series.at(k)->recurrenceSeriesID(), newSeries);
        QCOMPARE(series.at(k)->recurrenceSequence(), k - 3);
        QCOMPARE(series.at(k)->title(), QStringLiteral("Renamed quiz"));
        // A reminder at a fixed moment stays with the edited occurrence.
        QCOMPARE(series.at(k)->reminders().size(), k == 3 ? 2 : 1);
    }
}

void tst_taskedit::shiftsTheSeriesByCalendarDays_data()
{
    QTest::addColumn<int>("edited");
    QTest::addColumn<Date>("newDeadline");
    QTest::addColumn<QString>("firstBecomes");
    QTest::addColumn<QString>("lastBecomes");

    // Occurrences fall on Mondays at 00:30 from 2 March to 6 April; the clocks go forward on 29 March.
    // Each moves by calendar days and is stored at its day's start, as a student's deadline is.
    QTest::newRow("two days later") << 0 << local(2026, 3, 4, 0, 30) << QStringLiteral("2026-03-04 00:00")
                                    << QStringLiteral("2026-04-08 00:00");
    QTest::newRow("moved across the change") << 3 << local(2026, 3, 30, 0, 30) << QStringLiteral("2026-03-09 00:00")
                                             << QStringLiteral("2026-04-13 00:00");
    QTest::newRow("back across the change") << 4 << local(2026, 3, 23, 0, 30) << QStringLiteral("2026-02-23 00:00")
                                            << QStringLiteral("2026-03-30 00:00");
    QTest::newRow("earlier time the evening before")
        << 3 << local(2026, 3, 22, 23, 15) << QStringLiteral("2026-03-01 00:00") << QStringLiteral("2026-04-05 00:00");
}

void tst_taskedit::shiftsTheSeriesByCalendarDays()
{
    QFETCH(int, edited);
    QFETCH(Date, newDeadline);
    QFETCH(QString, firstBecomes);
    QFETCH(QString, lastBecomes);
    EditFixture f;
    const QList<TindrelTask *> series = f.addSeries(6);
    TindrelTask *undated = series.at(2);
    undated->setDeadline(std::nullopt, true, london());
    QVERIFY(f.persistence.save(f.context()));

    TaskDraft state = TaskDraft::from(*series.at(edited), f.clock.now());
    state.deadline = newDeadline;
    QCOMPARE(f.saver.save(state, series.at(edited), RecurrenceEditScope::entireSeries, f.context()),
             TaskEditSaver::Outcome::saved);

    QCOMPARE(wallClock(series.first()), firstBecomes);
    QCOMPARE(wallClock(series.last()), lastBecomes);
    QCOMPARE(series.at(edited)->deadline(), london().startOfDay(newDeadline));
    QCOMPARE(undated->deadline(), std::nullopt);
    QVERIFY(undated->hasDeadline());
}

void tst_taskedit::failedSaveKeepsTheEdit()
{
    EditFixture f;
    const QList<TindrelTask *> series = f.addSeries(3);
    TaskDraft state = TaskDraft::from(*series.at(0), f.clock.now());
    state.title = QStringLiteral("Essay plan");
    state.deadline = local(2026, 3, 3, 0, 30);
    state.priorityWasSelected = true;
    f.refuseTaskWrites(true);

    QCOMPARE(f.saver.save(state, series.at(0), RecurrenceEditScope::thisAndFuture, f.context()),
             TaskEditSaver::Outcome::failed);
    QCOMPARE(f.failures.size(), 1);
    QVERIFY(!f.failures.first().value(QStringLiteral("message")).toString().isEmpty());
    QVERIFY(f.markedManual.isEmpty());
    // The records are as stored; the edit is still there to save again.
    QCOMPARE(series.at(0)->title(), QStringLiteral("Weekly quiz"));
    QCOMPARE(series.at(2)->deadline(), local(2026, 3, 16, 0, 30));
    QCOMPARE(state.title, QStringLiteral("Essay plan"));

    f.refuseTaskWrites(false);
    QCOMPARE(f.saver.save(state, series.at(0), RecurrenceEditScope::thisAndFuture, f.context()),
             TaskEditSaver::Outcome::saved);
    auto reopened = std::move(*TindrelPersistence::makeContainer(f.folder.path()));
    const QList<TindrelTask *> stored = *reopened->mainContext()->fetch<TindrelTask>();
    QCOMPARE(stored.size(), 3);
    for (const TindrelTask *task : stored) {
        QCOMPARE(task->title(), QStringLiteral("Essay plan"));
        QCOMPARE(london().components(*task->deadline()).weekday, 3);
    }
}

void tst_taskedit::writesTheFormValues()
{
    EditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Lab report"), local(2026, 3, 12, 17));
    TaskReminder fixed;
    fixed.timing = TaskReminderTiming::makeCustom(local(2026, 3, 11, 9));
    TaskReminder atDeadline;
    task->setReminders({fixed, atDeadline});
    task->setPlannedDate(local(2026, 3, 10, 9), london());
    QVERIFY(f.persistence.save(f.context()));

    TaskDraft state = TaskDraft::from(*task, f.clock.now());
    QVERIFY(state.hasPlannedDate);
    state.title = QStringLiteral("   ");
    QVERIFY(!state.canSave());
    QCOMPARE(f.saver.save(state, task, RecurrenceEditScope::entireSeries, f.context()),
             TaskEditSaver::Outcome::notAllowed);

    state.title = QStringLiteral("  Lab report v2 \n");
    state.selectedSubject = QStringLiteral(" Chemistry ");
    state.hasDeadline = false;
    state.pastPaperTarget = 5;
    state.pastPapersCompleted = 7;
    state.selectedType = TaskType::custom;
    state.customTypeName = QStringLiteral("   ");
    state.notes = QStringLiteral(" bring goggles ");
    QCOMPARE(f.saver.save(state, task, RecurrenceEditScope::entireSeries, f.context()), TaskEditSaver::Outcome::saved);
    QCOMPARE(task->title(), QStringLiteral("Lab report v2"));
    QCOMPARE(task->subject(), QStringLiteral(" Chemistry "));
    QVERIFY(!task->hasDeadline());
    QCOMPARE(task->pastPapersCompleted(), 5);
    QCOMPARE(task->customTypeName(), std::nullopt);
    QCOMPARE(task->notes(), QStringLiteral("bring goggles"));
    QCOMPARE(task->plannedDate(), local(2026, 3, 10));
    QCOMPARE(task->reminders().size(), 1);
    QCOMPARE(task->reminders().first().timing.kind(), TaskReminderTiming::custom);
    QVERIFY(f.markedManual.isEmpty());
}

void tst_taskedit::keepsProgressOfOtherOccurrences()
{
    EditFixture f;
    const QList<TindrelTask *> series = f.addSeries(3);
    for (TindrelTask *task : series) {
        task->setType(TaskType::ia);
        task->setProgressState(ProgressState::stage(TaskType(TaskType::ia).defaultStage()));
        task->ensureTimeline();
    }
    series.at(1)->setCompleted(true, false);
    QVERIFY(f.persistence.save(f.context()));
    const QStringList stages = TaskType(TaskType::ia).stageOptions();

    TaskDraft state = TaskDraft::from(*series.at(0), f.clock.now());
    state.stageName = stages.at(1);
    QCOMPARE(f.saver.save(state, series.at(0), RecurrenceEditScope::entireSeries, f.context()),
             TaskEditSaver::Outcome::saved);
    QCOMPARE(series.at(0)->stageName(), stages.at(1));
    QVERIFY(series.at(0)->timelineData().has_value());
    QVERIFY(series.at(1)->isCompleted());

    state = TaskDraft::from(*series.at(0), f.clock.now());
    state.progressKind = ProgressKind::percentage;
    QCOMPARE(f.saver.save(state, series.at(0), RecurrenceEditScope::entireSeries, f.context()),
             TaskEditSaver::Outcome::saved);
    QCOMPARE(series.at(0)->timelineData(), std::nullopt);
    QVERIFY(series.at(2)->timelineData().has_value());
    QVERIFY(series.at(2)->progressState().isStage());
}

void tst_taskedit::makesARepeatingTaskOfARule()
{
    EditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Vocabulary"), local(2026, 3, 2, 18));
    QVERIFY(f.persistence.save(f.context()));
    TaskDraft state = TaskDraft::from(*task, f.clock.now());
    TaskRecurrenceRule rule;
    rule.end = RecurrenceEnd::makeAfterCount(3);
    state.recurrenceRule = rule;
    state.priorityWasSelected = true;

    QCOMPARE(f.saver.save(state, task, RecurrenceEditScope::thisOccurrence, f.context()),
             TaskEditSaver::Outcome::saved);
    QVERIFY(task->isRecurring());
    const QList<TindrelTask *> all = *f.context().fetch<TindrelTask>();
    QCOMPARE(all.size(), 3);
    for (const TindrelTask *member : all)
        QCOMPARE(member->recurrenceSeriesID(), task->recurrenceSeriesID());
    QCOMPARE(f.markedManual.size(), 5); // the task, its target, then each task of the series
}

void tst_taskedit::followsTheSubjectToItsCourse()
{
    EditFixture f;
    auto course = [](const QString &name, bool archived) {
        return std::make_unique<TindrelCourse>(QUuid::createUuid(), name, std::nullopt, std::nullopt, std::nullopt,
                                               Curriculum::ib, QStringList(), std::nullopt, std::nullopt, std::nullopt,
                                               archived, false, std::nullopt);
    };
    TindrelCourse *archived = f.context().insert(course(QStringLiteral("Physics"), true));
    TindrelCourse *biology = f.context().insert(course(QStringLiteral("Biology"), false));
    auto unit = std::make_unique<TindrelUnit>(QUuid::createUuid(), biology->id(), QStringLiteral("Cells"), std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                              false, std::nullopt);
    TindrelUnit *cells = f.context().insert(std::move(unit));

    TaskDraft state;
    state.selectedSubject = QStringLiteral("Biology");
    state.selectedUnitID = cells->id();
    state.updateCourseSelection({archived, biology}, {cells});
    QCOMPARE(state.selectedCourseID, biology->id());
    QCOMPARE(state.selectedUnitID, cells->id());

    state.selectedSubject = QStringLiteral("Physics");
    state.updateCourseSelection({archived, biology}, {cells});
    QCOMPARE(state.selectedCourseID, std::nullopt);
    QCOMPARE(state.selectedUnitID, std::nullopt);
}

TINDREL_TEST_MAIN(tst_taskedit)

#include "tst_taskedit.moc"

void tst_taskedit::storesPickedDaysAtTheirStart_data()
{
    QTest::addColumn<bool>("school");
    QTest::addColumn<Date>("deadlineAfter");
    // The picker hands over the time of editing (07:19); a school task's deadline is the site's own time.
    QTest::newRow("student task") << false << local(2026, 3, 12);
    QTest::newRow("school task") << true << local(2026, 3, 12, 7, 19);
}

void tst_taskedit::storesPickedDaysAtTheirStart()
{
    QFETCH(bool, school);
    QFETCH(Date, deadlineAfter);
    EditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Lab report"), local(2026, 3, 5));
    if (school)
        task->setExternalSourceRawValue(QStringLiteral("manageBac"));
    QVERIFY(f.persistence.save(f.context()));

    TaskDraft state = TaskDraft::from(*task, f.clock.now());
    state.deadline = local(2026, 3, 12, 7, 19);
    state.hasPlannedDate = true;
    state.plannedDate = local(2026, 3, 10, 7, 19);
    QCOMPARE(f.saver.save(state, task, RecurrenceEditScope::thisOccurrence, f.context()), TaskEditSaver::Outcome::saved);

    auto reopened = std::move(*TindrelPersistence::makeContainer(f.folder.path()));
    TindrelTask *stored = reopened->mainContext()->record<TindrelTask>(task->id());
    QVERIFY(stored);
    QCOMPARE(stored->deadline(), deadlineAfter);
    QCOMPARE(stored->deadlineDayIdentifier(), QStringLiteral("2026-03-12"));
    QCOMPARE(stored->plannedDate(), local(2026, 3, 10));
    // What every start does to the stored dates finds nothing left to move.
    QVERIFY(!stored->normalizeCalendarDates(london()));
}
