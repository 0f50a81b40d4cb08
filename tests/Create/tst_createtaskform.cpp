#include "Create/CreateTaskFormState.h"

#include "CreateFixture.h"
#include "Recurrence/RecurrenceDraftEditorState.h"
#include "Reminders/ReminderConfigurationState.h"
#include "Theme/TindrelLocalization.h"
#include "TestMain.h"

#include <QtTest/QSignalSpy>

namespace {

const QStringList physicsAndChemistry{QStringLiteral("Physics HL"), QStringLiteral("Chemistry SL")};

TaskReminder reminder(TaskReminderTiming timing)
{
    TaskReminder r;
    r.timing = timing;
    return r;
}

TaskRecurrenceRule weekly()
{
    TaskRecurrenceRule rule;
    rule.frequency = RecurrenceFrequency::weekly;
    return rule;
}

} // namespace

class tst_createtaskform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void startsFromTheTypesDefaults_data();
    void startsFromTheTypesDefaults();
    void startsOnceItsDataAndTypeAreThere();
    void firstSubjectAndAutomaticTitle();
    void typedTitleSurvivesSubjectChanges();
    void courseFollowsTheSubject();
    void unitFollowsTheCourse();
    void saveNeedsTitleAndSubject();
    void repeatRuleHoldsTheDeadline();
    void savesEveryField();
    void savesWithoutDeadlineDropsRelativeReminders();
    void savesASeriesMarkedManual();
    void untouchedPriorityIsNotMarked();
    void failedSaveLeavesEverythingAsItWas();
    void outlivingItsDataSavesNothing();
    void followsTheTimeZoneOfTheMoment();
};

void tst_createtaskform::startsFromTheTypesDefaults_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("hasDeadline");
    QTest::addColumn<int>("deadlineDays");
    QTest::addColumn<bool>("tracksProgress");
    QTest::addColumn<QString>("progressKind");
    QTest::newRow("exam") << u"exam"_qs << true << 21 << false << u"percentage"_qs;
    QTest::newRow("revision") << u"revision"_qs << false << 0 << true << u"stage"_qs;
    QTest::newRow("assignment") << u"assignment"_qs << true << 7 << true << u"percentage"_qs;
    QTest::newRow("ee") << u"ee"_qs << true << 90 << true << u"stage"_qs;
    QTest::newRow("custom") << u"custom"_qs << false << 0 << false << u"percentage"_qs;
}

void tst_createtaskform::startsFromTheTypesDefaults()
{
    QFETCH(QString, type);
    QFETCH(bool, hasDeadline);
    QFETCH(int, deadlineDays);
    QFETCH(bool, tracksProgress);
    QFETCH(QString, progressKind);
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    const TaskType taskType = *TaskType::fromRawValue(type);
    CreateTaskFormState form;
    form.setTaskType(taskType);
    form.setServices(&f.services);
    QCOMPARE(form.hasDeadline(), hasDeadline);
    // Calendar days: the time of day of the moment the form was made stays.
    QCOMPARE(form.deadline(), CreateFixture::calendar().adding(Calendar::Unit::Day, deadlineDays, CreateFixture::now()));
    QCOMPARE(CreateFixture::calendar().components(form.deadline()).hour, 15);
    QCOMPARE(form.tracksProgress(), tracksProgress);
    QCOMPARE(form.progressKindRawValue(), progressKind);
    QCOMPARE(form.stageName(), progressKind == u"stage" ? taskType.defaultProgressState().stageValue().value() : taskType.defaultStage());
    QCOMPARE(form.priority(), TaskPriority::medium);
    QCOMPARE(form.plannedDate(), CreateFixture::now());
    QVERIFY(!form.canSave());
}

void tst_createtaskform::startsOnceItsDataAndTypeAreThere()
{
    // QML gives the form its services and type one at a time, and may make it before the data opens.
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    TaskServices services(f.parts());
    CreateTaskFormState form;
    QSignalSpy setup(&form, &CreateTaskFormState::setupChanged);
    form.setServices(&services);
    form.setTaskTypeRawValue(u"exam"_qs);
    QCOMPARE(setup.count(), 2);
    QCOMPARE(form.services(), &services);
    QCOMPARE(form.taskTypeRawValue(), u"exam"_qs);
    form.subjectGridShown();
    form.setTitle(u"Mock"_qs);
    QVERIFY(form.subjectOptions().isEmpty());
    QVERIFY(!form.canSave());
    QVERIFY(!form.makeReminderEditor());
    QVERIFY(!form.makeRecurrenceEditor());

    services.setContext(f.context(), f.store.get());
    QCOMPARE(form.taskType().rawValue(), u"exam"_qs);
    QVERIFY(!form.hasEditedTitle());
    QCOMPARE(form.deadline(), CreateFixture::calendar().adding(Calendar::Unit::Day, 21, CreateFixture::now()));
    form.subjectGridShown();
    QCOMPARE(form.selectedSubject(), u"Physics HL"_qs);
    std::unique_ptr<ReminderConfigurationState> reminders(form.makeReminderEditor());
    std::unique_ptr<RecurrenceDraftEditorState> repeat(form.makeRecurrenceEditor());
    QVERIFY(reminders && repeat);
    reminders.reset();
    repeat.reset();

    // Another type starts a fresh draft of it; an unknown one leaves nothing to save.
    form.setTaskTypeRawValue(u"exam"_qs);
    QCOMPARE(setup.count(), 2);
    QCOMPARE(form.selectedSubject(), u"Physics HL"_qs);
    form.setTaskTypeRawValue(u"revision"_qs);
    QCOMPARE(form.taskType().rawValue(), u"revision"_qs);
    QVERIFY(!form.hasDeadline());
    QVERIFY(form.selectedSubject().isEmpty());
    form.subjectGridShown();
    QVERIFY(form.canSave());
    form.setTaskTypeRawValue(u"nonsense"_qs);
    QVERIFY(form.taskTypeRawValue().isEmpty());
    QVERIFY(!form.canSave());
    QVERIFY(!form.saveTask());
    QVERIFY(f.tasks().isEmpty());
}

void tst_createtaskform::firstSubjectAndAutomaticTitle()
{
    CreateFixture f(Curriculum::ib, {u"Physics HL"_qs});
    CreateTaskFormState form;
    form.setTaskType(TaskType::ia);
    form.setServices(&f.services);
    QCOMPARE(form.subjectOptions(), QStringList{u"Physics HL"_qs});
    form.subjectGridShown();
    QCOMPARE(form.selectedSubject(), u"Physics HL"_qs);
    QCOMPARE(form.title(), u"Physics HL IA"_qs);
    QVERIFY(!form.hasEditedTitle());
    QVERIFY(form.canSave());

    // A type without subject options keeps the subject empty and cannot save.
    CreateFixture noCore(Curriculum::igcse, {u"Mathematics"_qs});
    CreateTaskFormState tok;
    tok.setTaskType(TaskType::tok);
    tok.setServices(&noCore.services);
    tok.subjectGridShown();
    QCOMPARE(tok.selectedSubject(), QString());
    QVERIFY(!tok.saveTask());
    QCOMPARE(noCore.tasks().size(), 0);
}

void tst_createtaskform::typedTitleSurvivesSubjectChanges()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);
    form.subjectGridShown();
    QCOMPARE(form.title(), u"Physics HL Assignment"_qs);
    form.setTitle(u"Lab write-up"_qs);
    form.chooseSubject(u"Chemistry SL"_qs);
    QCOMPARE(form.title(), u"Lab write-up"_qs);

    form.setTitle(u"   "_qs); // cleared (white space only) is filled in again at the next choice
    form.chooseSubject(u"Physics HL"_qs);
    QCOMPARE(form.title(), u"Physics HL Assignment"_qs);
    QVERIFY(!form.hasEditedTitle());

    // Returning from a pushed editor shows the grid again and changes nothing.
    form.subjectGridShown();
    QCOMPARE(form.selectedSubject(), u"Physics HL"_qs);
}

void tst_createtaskform::courseFollowsTheSubject()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    f.addCourse(u"Physics HL"_qs, u"archived copy"_qs, true);
    TindrelCourse *byOriginal = f.addCourse(u"IB Physics (Mr Lee)"_qs, u"Physics HL"_qs);
    TindrelCourse *byDisplay = f.addCourse(u"Physics HL"_qs);
    f.addCourse(u"chemistry sl"_qs);
    f.saveRecords();
    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);

    form.chooseSubject(u"Physics HL"_qs);
    // Display-name order: "IB Physics (Mr Lee)" before "Physics HL"; archived courses never count.
    QCOMPARE(form.selectedCourseID(), std::optional<QUuid>(byOriginal->id()));
    QCOMPARE(form.selectedCourseName(), u"IB Physics (Mr Lee)"_qs);
    Q_UNUSED(byDisplay);

    form.chooseSubject(u"Chemistry SL"_qs); // differs in case only
    QCOMPARE(form.selectedCourseID(), std::nullopt);
    QVERIFY(!form.hasSelectedCourse());

    // A course archived after it was chosen no longer shows.
    form.chooseSubject(u"Physics HL"_qs);
    QSignalSpy changed(&form, &CreateTaskFormState::changed);
    byOriginal->setIsArchived(true);
    f.saveRecords();
    QVERIFY(changed.count() > 0);
    QVERIFY(!form.hasSelectedCourse());
}

void tst_createtaskform::unitFollowsTheCourse()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    TindrelCourse *physics = f.addCourse(u"Physics HL"_qs);
    TindrelCourse *physicsAlias = f.addCourse(u"Physics"_qs, u"Physics HL"_qs);
    Q_UNUSED(physicsAlias);
    TindrelCourse *chemistry = f.addCourse(u"Chemistry SL"_qs);
    TindrelUnit *waves = f.addUnit(*physics, u"Waves"_qs);
    f.addUnit(*physics, u"Archived unit"_qs, true);
    TindrelUnit *mechanics = f.addUnit(*physics, u"Mechanics"_qs);
    f.addUnit(*chemistry, u"Bonding"_qs);
    f.saveRecords();
    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);
    // "Physics" sorts before "Physics HL": the subject links that course, which has no units.
    form.chooseSubject(u"Physics HL"_qs);
    QVERIFY(form.availableUnits().isEmpty());

    physicsAlias->setOriginalName(u"Old physics"_qs);
    f.saveRecords();
    form.chooseSubject(u"Physics HL"_qs);
    QCOMPARE(form.availableUnits(), (QList<TindrelUnit *>{mechanics, waves}));
    form.setSelectedUnitID(waves->id());
    form.chooseSubject(u"Physics HL"_qs); // same course: the unit stays
    QCOMPARE(form.selectedUnitID(), std::optional<QUuid>(waves->id()));
    form.chooseSubject(u"Chemistry SL"_qs); // another course: the unit goes
    QCOMPARE(form.selectedUnitID(), std::nullopt);
    QCOMPARE(form.availableUnitEntries().size(), 1);
}

void tst_createtaskform::saveNeedsTitleAndSubject()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);
    form.setTitle(u"Essay"_qs);
    QVERIFY(!form.canSave());
    form.chooseSubject(u"  "_qs);
    QVERIFY(!form.canSave());
    form.chooseSubject(u"Physics HL"_qs);
    QVERIFY(form.canSave());
    form.setTitle(u" \n "_qs);
    QVERIFY(!form.canSave());
    QVERIFY(!form.saveTask());
    QVERIFY(f.calls.isEmpty());
}

void tst_createtaskform::repeatRuleHoldsTheDeadline()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState form;
    form.setTaskType(TaskType::revision);
    form.setServices(&f.services);
    QVERIFY(!form.hasDeadline());
    QCOMPARE(form.recurrenceSummary(), u"Does Not Repeat"_qs);
    form.setRecurrenceRule(weekly());
    QCOMPARE(form.recurrenceSummary(), u"Every Week"_qs);
    // The row says when the series ends, too.
    TaskRecurrenceRule fourTimes = weekly();
    fourTimes.end = RecurrenceEnd::makeAfterCount(4);
    form.setRecurrenceRule(fourTimes);
    QCOMPARE(form.recurrenceSummary(), u"Every Week \u00B7 4 Times"_qs);
    TaskRecurrenceRule untilJune = weekly();
    untilJune.end = RecurrenceEnd::makeOnDate(*CreateFixture::calendar().date({2026, 6, 30, 0, 0, 0, 0}));
    form.setRecurrenceRule(untilJune);
    TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_qs});
    QCOMPARE(form.recurrenceSummary(), u"Every Week \u00B7 Until Jun 30, 2026"_qs);
    TindrelLocalization::setUiLanguagesOverride(std::nullopt);
    form.setRecurrenceRule(weekly());
    QVERIFY(form.hasDeadline());
    form.setHasDeadline(false); // the switch is disabled while a rule is set
    QVERIFY(form.hasDeadline());
    form.setRecurrenceRule(std::nullopt);
    QVERIFY(form.hasDeadline());
    form.setHasDeadline(false);
    QVERIFY(!form.hasDeadline());
}

void tst_createtaskform::savesEveryField()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    TindrelCourse *course = f.addCourse(u"Physics HL"_qs);
    TindrelUnit *unit = f.addUnit(*course, u"Waves"_qs);
    f.saveRecords();
    CreateTaskFormState form;
    form.setTaskType(TaskType::exam);
    form.setServices(&f.services);
    QSignalSpy completed(&form, &CreateTaskFormState::completed);
    form.subjectGridShown();
    form.setSelectedUnitID(unit->id());
    form.setTitle(u"  Paper 2 mock  "_qs);
    form.setDetail(u" \n "_qs);
    form.setNotes(u"  bring a calculator \n"_qs);
    form.setExamScope(u" Topics 1-4 "_qs);
    form.setTargetScore(6.5);
    form.setPastPaperTarget(5);
    form.setPastPapersCompleted(7);
    form.setEstimatedMinutes(90);
    const QUuid topic = QUuid::createUuid();
    form.setSelectedTopicIDs({topic});
    form.setHasPlannedDate(true);
    form.setTracksProgress(true);
    form.setProgressKind(ProgressKind::stage);
    form.setStageName(u"   "_qs);
    const TaskReminder dayBefore = reminder(TaskReminderTiming::makeDaysBefore(1));
    form.setReminders({dayBefore});
    QCOMPARE(form.reminderSummary(), u"Reminders: 1"_qs);
    form.choosePriority(TaskPriority::high);

    QVERIFY(form.saveTask());
    const QList<TindrelTask *> tasks = f.tasks();
    QCOMPARE(tasks.size(), 1);
    TindrelTask &task = *tasks.first();
    QCOMPARE(task.title(), u"Paper 2 mock"_qs);
    QCOMPARE(task.subject(), u"Physics HL"_qs);
    QCOMPARE(task.type(), TaskType::exam);
    // The pickers choose days: both dates are stored at their day's start as saved, so no later
    // start-up moves them, and nothing on screen shows a time the student never chose.
    QCOMPARE(task.deadline(), std::optional<Date>(CreateFixture::calendar().startOfDay(form.deadline())));
    QVERIFY(!task.normalizeCalendarDates(CreateFixture::calendar()));
    QCOMPARE(task.courseID(), std::optional<QUuid>(course->id()));
    QCOMPARE(task.unitID(), std::optional<QUuid>(unit->id()));
    QCOMPARE(task.detail(), std::optional<QString>(QString()));
    QCOMPARE(task.notes(), u"bring a calculator"_qs);
    QCOMPARE(task.examScope(), u"Topics 1-4"_qs);
    QCOMPARE(task.targetScore(), std::optional<double>(6.5));
    QCOMPARE(task.pastPapersCompleted(), 5);
    QCOMPARE(task.estimatedMinutes(), 90);
    QCOMPARE(task.topicIDs(), QList<QUuid>{topic});
    QCOMPARE(task.plannedDate(), std::optional<Date>(CreateFixture::calendar().startOfDay(CreateFixture::now())));
    QCOMPARE(task.createdDate(), CreateFixture::now());
    QCOMPARE(task.progressState(), ProgressState::stage(TaskType(TaskType::exam).defaultStage()));
    QCOMPARE(task.importance(), 2);
    QCOMPARE(task.reminders(), QList<TaskReminder>{dayBefore});

    // In order: saved, marked manual, remembered before the reminders are reconciled, then the tab and completion.
    QCOMPARE(f.calls, (QStringList{u"save 1"_qs, u"manual"_qs, u"reconcile 1, remembered Physics HL"_qs}));
    QCOMPARE(f.manual, QList<QUuid>{task.id()});
    QCOMPARE(f.memory().lastTaskType(), TaskType::exam);
    QCOMPARE(f.memory().relativeReminders(), QList<TaskReminder>{dayBefore});
    QCOMPARE(f.memory().lastHasDeadline(), true);
    QCOMPARE(f.store->selectedTab(), MainTab::home);
    QCOMPARE(completed.count(), 1);
}

void tst_createtaskform::savesWithoutDeadlineDropsRelativeReminders()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState form;
    form.setTaskType(TaskType::revision);
    form.setServices(&f.services);
    form.subjectGridShown();
    const TaskReminder atCustom = reminder(TaskReminderTiming::makeCustom(CreateFixture::now().addingSeconds(3600)));
    form.setReminders({reminder(TaskReminderTiming::makeDaysBefore(2)), atCustom, reminder(TaskReminderTiming::makeAtDeadline()),
                       reminder(TaskReminderTiming::makeDaysAfter(1))});
    form.setStageName(u"  Practice papers "_qs);
    QVERIFY(form.saveTask());
    const TindrelTask &task = *f.tasks().first();
    QCOMPARE(task.hasDeadline(), false);
    QCOMPARE(task.deadline(), std::nullopt);
    QCOMPARE(task.reminders(), QList<TaskReminder>{atCustom});
    QCOMPARE(task.stageName(), u"  Practice papers "_qs);
    QCOMPARE(task.title(), u"Physics HL Revision"_qs);
    // The memory keeps relative reminders only: none are left.
    QVERIFY(f.memory().relativeReminders().isEmpty());
    QCOMPARE(f.memory().lastHasDeadline(), false);
}

void tst_createtaskform::savesASeriesMarkedManual()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState form;
    form.setTaskType(TaskType::revision);
    form.setServices(&f.services);
    form.subjectGridShown();
    form.setRecurrenceRule(weekly());
    form.choosePriority(TaskPriority::low);
    QVERIFY(form.saveTask());
    const QList<TindrelTask *> tasks = f.tasks();
    QVERIFY2(tasks.size() > 1, "a weekly rule lays out further occurrences");
    const auto first = std::find_if(tasks.begin(), tasks.end(), [](const TindrelTask *t) { return t->recurrenceSequence() == 0; });
    QVERIFY(first != tasks.end());
    QCOMPARE((*first)->recurrenceRule(), std::optional<TaskRecurrenceRule>(weekly()));
    QVERIFY((*first)->recurrenceSeriesID());
    QCOMPARE((*first)->recurrenceOccurrenceDate(), (*first)->deadline());
    for (const TindrelTask *task : tasks)
        QCOMPARE(task->recurrenceSeriesID(), (*first)->recurrenceSeriesID());
    // The series is laid out before the one save, which stores every occurrence; each is then
    // recorded as prioritised by hand.
    QCOMPARE(f.manual.size(), tasks.size());
    QCOMPARE(f.calls.first(), u"save %1"_qs.arg(tasks.size()));
    QCOMPARE(f.calls.count(u"manual"_qs), tasks.size());
    QCOMPARE(f.calls.last(), u"reconcile %1, remembered Physics HL"_qs.arg(tasks.size()));
}

void tst_createtaskform::untouchedPriorityIsNotMarked()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState untouched;
    untouched.setTaskType(TaskType::assignment);
    untouched.setServices(&f.services);
    untouched.subjectGridShown();
    QVERIFY(untouched.saveTask());
    QCOMPARE(f.tasks().first()->importance(), 1);
    QVERIFY(f.manual.isEmpty());

    CreateTaskFormState picked;
    picked.setTaskType(TaskType::assignment);
    picked.setServices(&f.services);
    picked.subjectGridShown();
    picked.choosePriority(TaskPriority::medium);
    QVERIFY(picked.saveTask());
    QCOMPARE(f.manual.size(), 1);
}

void tst_createtaskform::failedSaveLeavesEverythingAsItWas()
{
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    f.refuseNewTasks();
    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);
    QSignalSpy completed(&form, &CreateTaskFormState::completed);
    form.subjectGridShown();
    form.setTitle(u"Essay draft"_qs);
    form.setRecurrenceRule(weekly());
    form.choosePriority(TaskPriority::high);

    QVERIFY(!form.saveTask());
    QCOMPARE(f.calls.size(), 1);
    QVERIFY2(f.calls.first().startsWith(u"save of "_qs) && f.calls.first().endsWith(u" failed"_qs), qPrintable(f.calls.first()));
    QCOMPARE(f.failures.size(), 1);
    QVERIFY2(f.failures.first().contains(u"disk is locked"_qs), qPrintable(f.failures.first()));
    QVERIFY(f.tasks().isEmpty()); // rolled back, the series with it
    QVERIFY(!f.context()->hasChanges());
    QVERIFY(f.manual.isEmpty());
    QCOMPARE(f.memory().lastSubject(), QString());
    QCOMPARE(f.store->selectedTab(), MainTab::tasks);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(form.title(), u"Essay draft"_qs);
    QVERIFY(form.hasRecurrenceRule());

    f.refuseNewTasks(false);
    QVERIFY(form.saveTask());
    // The refused save held the whole series, as the one that went through.
    const qsizetype series = f.tasks().size();
    QVERIFY(series > 1);
    QCOMPARE(f.calls.first(), u"save of %1 failed"_qs.arg(series));
    QCOMPARE(f.calls.at(1), u"save %1"_qs.arg(series));
    QCOMPARE(completed.count(), 1);
}

void tst_createtaskform::outlivingItsDataSavesNothing()
{
    // The data closed under an open form (a restore reopens it): the services no longer hold it.
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);
    form.subjectGridShown();
    QVERIFY(form.canSave());
    f.services.setContext(nullptr, nullptr);
    QVERIFY(form.subjectOptions().isEmpty());
    QVERIFY(!form.hasSelectedCourse());
    form.chooseSubject(u"Chemistry SL"_qs);
    QVERIFY(!form.canSave());
    QVERIFY(!form.saveTask());

    // Services gone altogether.
    auto services = std::make_unique<TaskServices>(f.parts());
    services->setContext(f.context(), f.store.get());
    CreateTaskFormState orphan;
    orphan.setTaskType(TaskType::assignment);
    orphan.setServices(services.get());
    orphan.subjectGridShown();
    QVERIFY(orphan.canSave());
    services.reset();
    QVERIFY(orphan.subjectOptions().isEmpty());
    QVERIFY(!orphan.canSave());
    QVERIFY(!orphan.saveTask());
    QVERIFY(f.tasks().isEmpty());
    QVERIFY(f.calls.isEmpty());
}

void tst_createtaskform::followsTheTimeZoneOfTheMoment()
{
    // The student flies from New York to Tokyo with Tindrel open (15:30 on 4 March there, 05:30 on
    // 5 March here): a task made on arrival takes its default deadline and its day keys in Tokyo,
    // not in the zone of the moment the data opened.
    CreateFixture f(Curriculum::ib, physicsAndChemistry);
    const Calendar tokyo(QTimeZone("Asia/Tokyo"), QLocale(QLocale::English, QLocale::UnitedStates));
    QSignalSpy moved(&f.calendarSource, &CalendarSource::timeZoneChanged);
    f.userCalendar = tokyo;
    f.calendarSource.check();
    QCOMPARE(moved.count(), 1);

    CreateTaskFormState form;
    form.setTaskType(TaskType::assignment);
    form.setServices(&f.services);
    QCOMPARE(form.deadline(), tokyo.adding(Calendar::Unit::Day, 7, f.clock.now()));
    QCOMPARE(tokyo.components(form.deadline()).day, 12); // New York's calendar says the 11th, an hour earlier
    form.subjectGridShown();
    form.setTitle(u"Lab report"_qs);
    form.setHasPlannedDate(true);
    QVERIFY(form.saveTask());
    const TindrelTask &task = *f.tasks().first();
    QCOMPARE(task.deadlineDayIdentifier(), std::optional<QString>(u"2026-03-12"_qs));
    QCOMPARE(task.plannedDayIdentifier(), std::optional<QString>(u"2026-03-05"_qs));

    f.calendarSource.check(); // still Tokyo: nothing to announce
    QCOMPARE(moved.count(), 1);
}

TINDREL_TEST_MAIN(tst_createtaskform)
#include "tst_createtaskform.moc"
