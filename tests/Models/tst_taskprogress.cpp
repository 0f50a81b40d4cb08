#include "Models/TindrelCalendarDay.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskOrdering.h"

#include "ModelTestSupport.h"
#include "TestMain.h"

#include <memory>

namespace {

using namespace ModelTestSupport;

std::unique_ptr<TindrelTask> makeTask(TaskType type, const ProgressState &progress, std::optional<Date> deadline = {},
                                      Date created = at(2026, 3, 1))
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Task"), QStringLiteral("Physics HL"),
                                         type, deadline, deadline.has_value(), true, progress, QString(), created,
                                         false, std::nullopt, 1, std::nullopt);
}

std::unique_ptr<TindrelTask> stageTask(TaskType type = TaskType::assignment, std::optional<Date> deadline = {})
{
    return makeTask(type, ProgressState::stage(type.defaultStage()), deadline);
}

QList<bool> doneMarks(const TindrelTask &task)
{
    QList<bool> marks;
    for (const AcademicMilestone &milestone : task.timeline())
        marks << milestone.isCompleted;
    return marks;
}

void setDoneMarks(TindrelTask &task, const QList<bool> &marks)
{
    QList<AcademicMilestone> milestones = task.timeline();
    for (qsizetype i = 0; i < marks.size(); ++i)
        milestones[i].isCompleted = marks[i];
    task.setTimeline(milestones);
}

} // namespace

class tst_taskprogress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setDates();
    void normalize_data();
    void normalize();
    void completion();
    void reopeningStages();
    void progressFraction_data();
    void progressFraction();
    void typeTitle_data();
    void typeTitle();
    void toggleAndStage();
    void rebuildAndClamp();
    void storedTimeline();
    void sortingTasksAndSnapshots();
};

void tst_taskprogress::setDates()
{
    const Calendar calendar = newYork();
    auto task = makeTask(TaskType::custom, ProgressState::percentage(0));
    task->setDeadline(at(2026, 3, 5, 23, 30), true, calendar);
    QCOMPARE(task->deadline(), std::optional<Date>(at(2026, 3, 5, 23, 30)));
    QCOMPARE(task->deadlineDayIdentifier(), std::optional<QString>("2026-03-05"));
    task->setDeadline(at(2026, 3, 6), false, calendar);
    QVERIFY(!task->hasDeadline());
    QVERIFY(!task->deadline() && !task->deadlineDayIdentifier());
    task->setDeadline(std::nullopt, true, calendar);
    QVERIFY(task->hasDeadline());
    QVERIFY(!task->deadline() && !task->deadlineDayIdentifier());

    task->setPlannedDate(at(2026, 3, 8, 3, 0), calendar);
    QCOMPARE(task->plannedDayIdentifier(), std::optional<QString>("2026-03-08"));
    task->setPlannedDate(std::nullopt, calendar);
    QVERIFY(!task->plannedDate() && !task->plannedDayIdentifier());
}

void tst_taskprogress::normalize_data()
{
    QTest::addColumn<bool>("school");
    QTest::addColumn<bool>("hasDeadline");
    QTest::addColumn<std::optional<Date>>("deadline");
    QTest::addColumn<std::optional<QString>>("deadlineKey");
    QTest::addColumn<std::optional<Date>>("planned");
    QTest::addColumn<std::optional<QString>>("plannedKey");
    QTest::addColumn<std::optional<Date>>("expectedDeadline");
    QTest::addColumn<std::optional<QString>>("expectedDeadlineKey");
    QTest::addColumn<std::optional<Date>>("expectedPlanned");
    QTest::addColumn<std::optional<QString>>("expectedPlannedKey");
    QTest::addColumn<bool>("changed");

    using D = std::optional<Date>;
    using K = std::optional<QString>;
    QTest::newRow("own task moves to the start of its day")
        << false << true << D(at(2026, 3, 5, 14, 30)) << K("2026-03-05") << D() << K() << D(at(2026, 3, 5))
        << K("2026-03-05") << D() << K() << true;
    QTest::newRow("own task follows its key")
        << false << true << D(at(2026, 3, 5, 14, 30)) << K("2026-03-06") << D() << K() << D(at(2026, 3, 6))
        << K("2026-03-06") << D() << K() << true;
    QTest::newRow("unpadded key is rewritten")
        << false << true << D(at(2026, 3, 6)) << K("2026-3-6") << D() << K() << D(at(2026, 3, 6)) << K("2026-03-06")
        << D() << K() << true;
    QTest::newRow("unreadable key: the date's own day")
        << false << true << D(at(2026, 3, 5, 14, 30)) << K("soon") << D() << K() << D(at(2026, 3, 5))
        << K("2026-03-05") << D() << K() << true;
    // The key parses but names no day: the stored date's day wins, the deadline stays.
    QTest::newRow("impossible deadline key")
        << false << true << D(at(2026, 2, 27, 14, 30)) << K("2026-02-31") << D() << K() << D(at(2026, 2, 27))
        << K("2026-02-27") << D() << K() << true;
    QTest::newRow("impossible planned key")
        << false << false << D() << K() << D(at(2026, 4, 2, 9)) << K("2026-04-31") << D() << K() << D(at(2026, 4, 2))
        << K("2026-04-02") << true;
    QTest::newRow("school task keeps its time")
        << true << true << D(at(2026, 3, 5, 23, 59)) << K("2026-03-09") << D() << K() << D(at(2026, 3, 5, 23, 59))
        << K("2026-03-05") << D() << K() << true;
    QTest::newRow("school task, settled") << true << true << D(at(2026, 3, 5, 23, 59)) << K("2026-03-05") << D()
                                          << K() << D(at(2026, 3, 5, 23, 59)) << K("2026-03-05") << D() << K()
                                          << false;
    QTest::newRow("switched-off deadline loses its leftovers")
        << false << false << D(at(2026, 3, 5)) << K("2026-03-05") << D() << K() << D() << K() << D() << K() << true;
    QTest::newRow("switched on without a date loses its key")
        << false << true << D() << K("2026-03-05") << D() << K() << D() << K() << D() << K() << true;
    QTest::newRow("planned key without a date") << false << false << D() << K() << D() << K("2026-03-05") << D()
                                                << K() << D() << K() << true;
    QTest::newRow("school planned date follows its key")
        << true << false << D() << K() << D(at(2026, 3, 7, 15)) << K("2026-03-08") << D() << K() << D(at(2026, 3, 8))
        << K("2026-03-08") << true;
    QTest::newRow("settled") << false << true << D(at(2026, 3, 8)) << K("2026-03-08") << D(at(2026, 3, 9))
                             << K("2026-03-09") << D(at(2026, 3, 8)) << K("2026-03-08") << D(at(2026, 3, 9))
                             << K("2026-03-09") << false;
}

void tst_taskprogress::normalize()
{
    QFETCH(bool, school);
    QFETCH(bool, hasDeadline);
    QFETCH(std::optional<Date>, deadline);
    QFETCH(std::optional<QString>, deadlineKey);
    QFETCH(std::optional<Date>, planned);
    QFETCH(std::optional<QString>, plannedKey);

    auto task = makeTask(TaskType::assignment, ProgressState::percentage(0));
    if (school)
        task->setExternalSourceRawValue(QStringLiteral("manageBac"));
    task->setHasDeadline(hasDeadline);
    task->setDeadline(deadline);
    task->setDeadlineDayIdentifier(deadlineKey);
    task->setPlannedDate(planned);
    task->setPlannedDayIdentifier(plannedKey);

    const Calendar calendar = newYork();
    QFETCH(bool, changed);
    QCOMPARE(task->normalizeCalendarDates(calendar), changed);
    QFETCH(std::optional<Date>, expectedDeadline);
    QFETCH(std::optional<QString>, expectedDeadlineKey);
    QFETCH(std::optional<Date>, expectedPlanned);
    QFETCH(std::optional<QString>, expectedPlannedKey);
    QCOMPARE(task->deadline(), expectedDeadline);
    QCOMPARE(task->deadlineDayIdentifier(), expectedDeadlineKey);
    QCOMPARE(task->plannedDate(), expectedPlanned);
    QCOMPARE(task->plannedDayIdentifier(), expectedPlannedKey);
    QCOMPARE(task->hasDeadline(), hasDeadline);
    QVERIFY(!task->normalizeCalendarDates(calendar));

    // A backup read brings many tasks' values to their days with one set of days: every row passes
    // through the same one, after the days of the rows before it.
    static const Calendar sharedCalendar = newYork();
    static TindrelCalendarDays sharedDays(sharedCalendar);
    TindrelTaskValues values = task->values();
    values.deadline = deadline;
    values.deadlineDayIdentifier = deadlineKey;
    values.plannedDate = planned;
    values.plannedDayIdentifier = plannedKey;
    QCOMPARE(TindrelTask::normalizeCalendarDates(values, sharedDays), changed);
    QCOMPARE(values.deadline, expectedDeadline);
    QCOMPARE(values.deadlineDayIdentifier, expectedDeadlineKey);
    QCOMPARE(values.plannedDate, expectedPlanned);
    QCOMPARE(values.plannedDayIdentifier, expectedPlannedKey);
}

void tst_taskprogress::completion()
{
    auto task = makeTask(TaskType::assignment, ProgressState::percentage(0.4));
    std::vector<std::unique_ptr<TindrelSubtask>> items;
    for (int i = 0; i < 2; ++i)
        items.push_back(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.sortOrder = i, .task = task.get()}));

    const Date before = Date::now();
    task->setCompleted(true, false);
    const Date after = Date::now();
    QVERIFY(task->isCompleted());
    QVERIFY(task->completedDate() && *task->completedDate() >= before && *task->completedDate() <= after);
    QCOMPARE(task->completionAppliedBySync(), std::optional<bool>(false));
    for (const auto &item : items)
        QVERIFY(item->isCompleted());
    QCOMPARE(task->percentageProgress(), 0.4);

    task->setCompletedDate(Date(1000));
    task->setCompleted(true, true);
    QCOMPARE(task->completedDate(), std::optional<Date>(Date(1000)));
    QCOMPARE(task->completionAppliedBySync(), std::optional<bool>(true));

    items[0]->setIsCompleted(true);
    task->setCompleted(false, true);
    QVERIFY(!task->isCompleted() && !task->completedDate());
    QCOMPARE(task->completionAppliedBySync(), std::optional<bool>(false));
    QVERIFY(items[0]->isCompleted()); // reopening leaves the checklist alone
}

void tst_taskprogress::reopeningStages()
{
    auto task = stageTask(TaskType::assignment, at(2026, 3, 9));
    task->setCompleted(true, false);
    QCOMPARE(doneMarks(*task), QList<bool>({true, true, true, true}));
    QCOMPARE(task->stageName(), QStringLiteral("Submitted"));
    QCOMPARE(task->percentageProgress(), 1.0);

    task->setCompleted(false, false);
    QCOMPARE(doneMarks(*task), QList<bool>({true, true, true, false}));
    QCOMPARE(task->stageName(), QStringLiteral("Submitted"));
    QCOMPARE(task->progressFraction(), 0.75);
    QVERIFY(!task->isCompleted());

    // With a milestone already open, reopening changes none of them.
    setDoneMarks(*task, {true, false, true, false});
    task->setIsCompleted(true);
    task->setCompleted(false, false);
    QCOMPARE(doneMarks(*task), QList<bool>({true, false, true, false}));
    QCOMPARE(task->stageName(), QStringLiteral("In progress"));

    // A stage task that does not track progress keeps its milestones.
    task->setTracksProgress(false);
    task->setCompleted(true, false);
    QCOMPARE(doneMarks(*task), QList<bool>({true, false, true, false}));
}

void tst_taskprogress::progressFraction_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<double>("fraction");

    QTest::newRow("above 1") << "percentage 1.4" << 1.0;
    QTest::newRow("below 0") << "percentage -0.2" << 0.0;
    QTest::newRow("completed") << "completed" << 1.0;
    QTest::newRow("subtasks but none") << "subtasks 0 of 0" << 0.3;
    QTest::newRow("subtasks") << "subtasks 1 of 4" << 0.25;
    QTest::newRow("milestones") << "stage 2 of 5" << 0.4;
    QTest::newRow("empty timeline") << "stage empty" << 0.0;
}

void tst_taskprogress::progressFraction()
{
    QFETCH(QString, setup);
    QFETCH(double, fraction);
    auto task = makeTask(TaskType::assignment, ProgressState::percentage(0.3));
    std::vector<std::unique_ptr<TindrelSubtask>> items;
    if (setup.startsWith(u"percentage")) {
        task->setPercentageProgress(setup.section(u' ', 1).toDouble());
    } else if (setup == u"completed") {
        task->setIsCompleted(true);
    } else if (setup.startsWith(u"subtasks")) {
        task->setUsesSubtasksForProgress(true);
        const int done = setup.section(u' ', 1, 1).toInt();
        const int count = setup.section(u' ', 3, 3).toInt();
        for (int i = 0; i < count; ++i)
            items.push_back(std::make_unique<TindrelSubtask>(
                TindrelSubtask::Init{.isCompleted = i < done, .sortOrder = i, .task = task.get()}));
    } else if (setup == u"stage empty") {
        task = stageTask(TaskType::practical);
        task->setTimelineData(QByteArray("[]"));
    } else {
        task = stageTask(TaskType::practical);
        setDoneMarks(*task, {true, true});
    }
    QCOMPARE(task->progressFraction(), fraction);
}

void tst_taskprogress::typeTitle_data()
{
    QTest::addColumn<QString>("rawType");
    QTest::addColumn<std::optional<QString>>("customName");
    QTest::addColumn<QString>("title");

    using N = std::optional<QString>;
    QTest::newRow("custom name") << "custom" << N("  Lab week ") << "Lab week";
    QTest::newRow("custom name too long") << "custom" << N(QString(49, u'x')) << "Custom";
    QTest::newRow("custom without a name") << "custom" << N() << "Custom";
    QTest::newRow("unknown type reads as custom") << "homework" << N("Reading") << "Reading";
    QTest::newRow("other types ignore the name") << "exam" << N("Mock") << "Exam";
    QTest::newRow("as-is title") << "tok" << N() << "TOK";
}

void tst_taskprogress::typeTitle()
{
    QFETCH(QString, rawType);
    QFETCH(std::optional<QString>, customName);
    QFETCH(QString, title);
    auto task = makeTask(TaskType::custom, ProgressState::percentage(0));
    task->setTypeRawValue(rawType);
    task->setCustomTypeName(customName);
    QCOMPARE(task->typeTitle(), title);
    QCOMPARE(task->isExamPlanningTask(), rawType == u"exam");
}

void tst_taskprogress::toggleAndStage()
{
    // Three milestones would need a three-stage type: event has "Planned", "Prepared", "Complete".
    auto task = stageTask(TaskType::event, at(2026, 3, 9));
    setDoneMarks(*task, {false, true, false});
    const QList<AcademicMilestone> milestones = task->timeline();

    task->toggleMilestone(milestones[2].id);
    QCOMPARE(doneMarks(*task), QList<bool>({true, true, true}));
    QVERIFY(task->isCompleted() && task->completedDate());
    QCOMPARE(task->stageName(), QStringLiteral("Complete"));

    task->toggleMilestone(milestones[0].id);
    QCOMPARE(doneMarks(*task), QList<bool>({false, false, false}));
    QVERIFY(!task->isCompleted() && !task->completedDate());
    QCOMPARE(task->stageName(), QStringLiteral("Planned"));
    QCOMPARE(task->percentageProgress(), 0.0);

    task->toggleMilestone(QUuid::createUuid()); // not in the list
    QCOMPARE(doneMarks(*task), QList<bool>({false, false, false}));

    task->setCurrentStage(QStringLiteral("Prepared"));
    QCOMPARE(doneMarks(*task), QList<bool>({true, false, false}));
    QCOMPARE(task->stageName(), QStringLiteral("Prepared"));
    QCOMPARE(task->percentageProgress(), 1.0 / 3.0);

    const auto stored = task->timelineData();
    task->setCurrentStage(QStringLiteral("Lab week"));
    QCOMPARE(task->stageName(), QStringLiteral("Lab week"));
    QCOMPARE(task->timelineData(), stored);
    QCOMPARE(task->percentageProgress(), 1.0 / 3.0);

    task->replaceTimeline({});
    QCOMPARE(task->timelineData(), stored);
    QList<AcademicMilestone> edited = task->timeline();
    edited.removeLast();
    edited.first().isCompleted = true;
    edited.last().isCompleted = true;
    task->replaceTimeline(edited);
    QVERIFY(task->isCompleted());
    QCOMPARE(task->timeline(), edited);
}

void tst_taskprogress::rebuildAndClamp()
{
    auto task = stageTask(TaskType::ia, at(2026, 3, 10));
    setDoneMarks(*task, {true, true});
    task->setType(TaskType::ee);
    task->rebuildTimeline(true);
    // "Research Question" is the second stage of an extended essay.
    QCOMPARE(doneMarks(*task), QList<bool>({false, true, false, false, false, false}));
    QCOMPARE(task->stageName(), QStringLiteral("Topic"));

    task->setCompleted(true, false);
    task->rebuildTimeline(false);
    QCOMPARE(doneMarks(*task), QList<bool>(6, false));
    QVERIFY(!task->isCompleted());

    QList<AcademicMilestone> milestones = task->timeline();
    milestones[0].targetDate = at(2026, 3, 20);
    milestones[1].targetDate = at(2026, 2, 20);
    milestones[2].targetDate = std::nullopt;
    milestones[3].targetDate = at(2026, 3, 4);
    task->setTimeline(milestones);
    task->setHasDeadline(false);
    task->clampTimelineDatesToDeadline();
    QCOMPARE(task->timeline(), milestones);

    task->setHasDeadline(true);
    task->clampTimelineDatesToDeadline();
    const QList<AcademicMilestone> clamped = task->timeline();
    QCOMPARE(clamped[0].targetDate, std::optional<Date>(at(2026, 3, 10)));
    QCOMPARE(clamped[1].targetDate, std::optional<Date>(at(2026, 3, 1)));
    QCOMPARE(clamped[2].targetDate, std::nullopt);
    QCOMPARE(clamped[3].targetDate, std::optional<Date>(at(2026, 3, 4)));
}

void tst_taskprogress::storedTimeline()
{
    auto task = stageTask(TaskType::practical);
    task->setTimelineData(QByteArray("[]"));
    QVERIFY(task->timeline().isEmpty());

    // Unreadable bytes read as fresh defaults, are never rewritten on their own, and ensureTimeline leaves them.
    task->setTimelineData(QByteArray("not json"));
    QCOMPARE(task->timeline().size(), 5);
    QVERIFY(task->timeline().first().id != task->timeline().first().id);
    task->ensureTimeline();
    QCOMPARE(task->timelineData(), std::optional<QByteArray>("not json"));

    task->setTimelineData(std::nullopt);
    task->setStageName(QStringLiteral("Results"));
    task->ensureTimeline();
    QCOMPARE(doneMarks(*task), QList<bool>({true, true, true, false, false}));
    QCOMPARE(task->stageName(), QStringLiteral("Results"));
    QCOMPARE(task->percentageProgress(), 0.6);

    task->setTimelineData(std::nullopt);
    task->setStageName(QStringLiteral("Lab week"));
    task->ensureTimeline();
    QCOMPARE(doneMarks(*task), QList<bool>(5, false));
    QCOMPARE(task->stageName(), QStringLiteral("Plan"));

    auto percentage = makeTask(TaskType::assignment, ProgressState::percentage(0.5));
    percentage->ensureTimeline();
    QVERIFY(!percentage->timelineData());
}

void tst_taskprogress::sortingTasksAndSnapshots()
{
    std::vector<std::unique_ptr<TindrelTask>> owned;
    QList<TindrelTask *> tasks;
    for (int i = 0; i < 4; ++i) {
        owned.push_back(makeTask(TaskType::assignment, ProgressState::percentage(0)));
        owned.back()->setTitle(QString::number(i));
        owned.back()->setImportance(i == 2 ? 2 : 1);
        tasks.append(owned.back().get());
    }
    const QList<TindrelTask *> input = tasks;
    const QList<TindrelTask *> sorted = tindrelSorted(tasks, TindrelTaskOrdering::areInPlanningOrder);
    QCOMPARE(tasks, input);
    QCOMPARE(sorted, (QList<TindrelTask *>{tasks[2], tasks[0], tasks[1], tasks[3]}));

    TindrelTask &archived = *tasks[0];
    archived.setArchivedDate(Date::now());
    archived.setReminders({TaskReminder{QUuid::createUuid(), TaskReminderTiming::makeDaysBefore(1), 9, 0}});
    const TaskReminderTaskSnapshot snapshot = TaskReminderTaskSnapshot::fromTask(archived);
    QVERIFY(snapshot.isCompleted);
    QCOMPARE(snapshot.reminders.size(), 1);
    QCOMPARE(snapshot.id, archived.id());
    QVERIFY(!TaskReminderTaskSnapshot::fromTask(*tasks[1]).isCompleted);
}

TINDREL_TEST_MAIN(tst_taskprogress)
#include "tst_taskprogress.moc"
