#include "TaskEditFixture.h"
#include "TestMain.h"

#include "Models/TaskRecurrenceRule.h"
#include "Tasks/Edit/TaskAcademicPlanning.h"
#include "Tasks/Edit/TaskAcademicPlanningEditorState.h"
#include "Tasks/Edit/TaskAcademicPlanningPanelState.h"
#include "Tasks/Edit/TaskEditFormState.h"
#include "Theme/TindrelLocalization.h"
#include "Reminders/ReminderConfigurationState.h"

#include <QtTest/QSignalSpy>

namespace {

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

QStringList values(const QVariantList &options, const char *key = "value")
{
    QStringList list;
    for (const QVariant &option : options)
        list.append(option.toMap().value(QLatin1String(key)).toString());
    return list;
}

/** A form over a saved task. */
std::unique_ptr<TaskEditFormState> formFor(TaskEditFixture &f, const TindrelTask *task)
{
    auto form = std::make_unique<TaskEditFormState>();
    form->setServices(&f.services);
    form->setStoreObject(f.store.get());
    form->setTaskID(idText(task->id()));
    return form;
}

} // namespace

class tst_taskeditform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void offersTheTaskOwnTypeAndSubject();
    void subjectChangeRelinksCourseAndUnit();
    void typeChangeMovesSubjectAndStage();
    void stagesFollowTheStoredTimeline();
    void repeatRuleLocksTheDeadline();
    void savesAtOnceOrAsksForTheScope();
    void failedSaveKeepsTheEditsAndSaysWhy();
    void letsGoOfATaskDeletedElsewhere();
    void pastPapersStayWithinTheGoal();
    void offersTopicsOfTheSubjectOrCourse();
    void panelSummarisesTheStoredPlan();
};

void tst_taskeditform::offersTheTaskOwnTypeAndSubject()
{
    TaskEditFixture f;
    // TOK is not among this student's subjects, and "Art" is no subject of the profile.
    TindrelTask *task = f.addTask(QStringLiteral("Exhibition"), QStringLiteral("Art"), TaskType::tok);
    f.saveRecords();
    auto form = formFor(f, task);
    QVERIFY(form->loaded());

    const QStringList types = values(form->typeOptions());
    QCOMPARE(types.first(), QStringLiteral("tok"));
    QVERIFY(types.contains(QStringLiteral("assignment")));
    QCOMPARE(types.count(QStringLiteral("tok")), 1);
    QCOMPARE(values(form->subjectOptions()), QStringList{QStringLiteral("Art")}); // TOK offers only "TOK", not taken

    form->setSelectedType(QStringLiteral("assignment"));
    const QStringList subjects = values(form->subjectOptions());
    QCOMPARE(QSet<QString>(subjects.begin(), subjects.end()),
             QSet<QString>({QStringLiteral("Physics HL"), QStringLiteral("Mathematics AA HL")}));
}

void tst_taskeditform::subjectChangeRelinksCourseAndUnit()
{
    TaskEditFixture f;
    TindrelCourse *physics = f.addCourse(QStringLiteral("Physics HL"));
    TindrelUnit *mechanics = f.addUnit(*physics, QStringLiteral("Mechanics"));
    f.addCourse(QStringLiteral("Mathematics AA HL"), true);
    TindrelTask *task = f.addTask(QStringLiteral("Lab report"), QStringLiteral("Physics HL"), TaskType::assignment);
    task->setCourseID(physics->id());
    task->setUnitID(mechanics->id());
    f.saveRecords();
    auto form = formFor(f, task);

    QVERIFY(form->hasSelectedCourse());
    QCOMPARE(form->selectedCourseName(), QStringLiteral("Physics HL"));
    QCOMPARE(values(form->availableUnits(), "title"), QStringList{QStringLiteral("Mechanics")});
    QCOMPARE(form->selectedUnitID(), idText(mechanics->id()));

    // Typing leaves the menus alone; a new subject moves them once.
    QSignalSpy options(form.get(), &TaskEditFormState::optionsChanged);
    form->setTitle(QStringLiteral("Lab report, final"));
    QCOMPARE(options.count(), 0);
    // The only course of that name is archived: no course, and the unit goes with the old one.
    form->setSelectedSubject(QStringLiteral("Mathematics AA HL"));
    QCOMPARE(options.count(), 1);
    QVERIFY(!form->hasSelectedCourse());
    QCOMPARE(form->selectedCourseID(), QString());
    QCOMPARE(form->selectedUnitID(), QString());
    QVERIFY(form->availableUnits().isEmpty());

    form->setSelectedSubject(QStringLiteral("Physics HL"));
    QCOMPARE(form->selectedCourseID(), idText(physics->id()));
    QCOMPARE(form->selectedUnitID(), QString());
    form->setSelectedUnitID(idText(mechanics->id()));
    form->setSelectedUnitID(QString()); // "No Unit"
    QCOMPARE(form->selectedUnitID(), QString());
}

void tst_taskeditform::typeChangeMovesSubjectAndStage()
{
    TaskEditFixture f;
    TindrelTask *percent = f.addTask(QStringLiteral("Essay"), QStringLiteral("Physics HL"), TaskType::assignment);
    TindrelTask *event = f.addTask(QStringLiteral("Open day"), QStringLiteral("General"), TaskType::event);
    TindrelTask *staged = f.addTask(QStringLiteral("Draft"), QStringLiteral("Physics HL"), TaskType::assignment,
                                    ProgressState::stage(QStringLiteral("Review")));
    f.saveRecords();

    auto form = formFor(f, percent);
    form->setSelectedType(QStringLiteral("exam"));
    QCOMPARE(form->selectedSubject(), QStringLiteral("Physics HL")); // offered by exams too
    QCOMPARE(form->stageName(), QStringLiteral("Not started"));      // left alone while tracking by percentage
    form->setSelectedType(QStringLiteral("tok"));
    QCOMPARE(form->selectedSubject(), QStringLiteral("Physics HL")); // TOK offers nothing here: kept

    form = formFor(f, event);
    form->setSelectedType(QStringLiteral("assignment"));
    QCOMPARE(form->selectedSubject(), f.store->selectedSubjectTitles().first());

    form = formFor(f, staged);
    form->setSelectedType(QStringLiteral("custom"));
    QCOMPARE(form->stageName(), QStringLiteral("Review")); // custom tasks have a review stage too
    QVERIFY(form->isCustomType());
    QCOMPARE(form->customTypeNameLabel(), QStringLiteral("Custom Type Name"));
    // The label follows the application's own language choice, not the system's.
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("zh-Hans-CN")});
    QCOMPARE(form->customTypeNameLabel(), QStringLiteral("自定义类型名称"));
    TindrelLocalization::setUiLanguagesOverride(std::nullopt);
    form->setSelectedType(QStringLiteral("exam"));
    QCOMPARE(form->stageName(), QStringLiteral("Planning"));
    QVERIFY(!form->isCustomType());
}

void tst_taskeditform::stagesFollowTheStoredTimeline()
{
    TaskEditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Draft"), QStringLiteral("Physics HL"), TaskType::assignment,
                                  ProgressState::stage(QStringLiteral("Review")));
    QList<AcademicMilestone> milestones = task->timeline();
    milestones.last().title = QStringLiteral("Handed to teacher");
    task->replaceTimeline(milestones);
    f.saveRecords();
    auto form = formFor(f, task);

    QCOMPARE(form->stageOptions(),
             (QStringList{QStringLiteral("Not started"), QStringLiteral("In progress"), QStringLiteral("Review"),
                          QStringLiteral("Handed to teacher")}));
    form->setSelectedType(QStringLiteral("practical"));
    QCOMPARE(form->stageOptions(), TaskType(TaskType::practical).stageOptions());
}

void tst_taskeditform::repeatRuleLocksTheDeadline()
{
    TaskEditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Quiz"), QStringLiteral("Physics HL"), TaskType::assignment);
    task->setDeadline(std::nullopt, false, TaskEditFixture::calendar());
    TindrelTask *repeating = f.addTask(QStringLiteral("Weekly"), QStringLiteral("Physics HL"), TaskType::assignment);
    repeating->setRecurrenceRule(TaskRecurrenceRule());
    repeating->setRecurrenceSeriesID(QUuid::createUuid());
    f.saveRecords();

    auto form = formFor(f, task);
    QVERIFY(!form->hasDeadline());
    QVERIFY(form->canToggleDeadline());
    QCOMPARE(form->recurrenceSummary(), QStringLiteral("Does Not Repeat"));
    form->setRecurrenceRule(TaskRecurrenceRule());
    QVERIFY(form->hasDeadline());
    QVERIFY(!form->canToggleDeadline());
    form->setHasDeadline(false);
    QVERIFY(form->hasDeadline());
    form->setRecurrenceRule(std::nullopt);
    QVERIFY(form->hasDeadline());
    QVERIFY(form->canToggleDeadline());

    // The reminder page gets the deadline only while it is on, and hands its list back.
    form->setHasDeadline(false);
    std::unique_ptr<QObject> page(form->makeReminderEditor());
    auto *reminders = qobject_cast<ReminderConfigurationState *>(page.get());
    QVERIFY(!reminders->hasDeadline());
    form->setHasDeadline(true);
    page.reset(form->makeReminderEditor());
    reminders = qobject_cast<ReminderConfigurationState *>(page.get());
    QVERIFY(reminders->hasDeadline());
    reminders->setPresetSelected(0, true);
    QCOMPARE(form->draft().reminders.size(), 1);
    QCOMPARE(form->reminderSummary(), QStringLiteral("Reminders: 1"));

    form = formFor(f, repeating);
    QVERIFY(form->isRecurring());
    QVERIFY(!form->canToggleDeadline());
    QCOMPARE(form->recurrenceSummary(), repeating->recurrenceSummary());
    form->setRecurrenceRule(std::nullopt); // an existing series keeps its rule
    QVERIFY(form->hasRecurrenceRule());
}

void tst_taskeditform::savesAtOnceOrAsksForTheScope()
{
    TaskEditFixture f;
    TindrelTask *single = f.addTask(QStringLiteral("Essay"), QStringLiteral("Physics HL"), TaskType::assignment);
    const QUuid series = QUuid::createUuid();
    QList<TindrelTask *> weekly;
    for (int k = 0; k < 3; ++k) {
        TindrelTask *task = f.addTask(QStringLiteral("Quiz"), QStringLiteral("Physics HL"), TaskType::assignment);
        task->setDeadline(TaskEditFixture::day(3, 9 + 7 * k), true, TaskEditFixture::calendar());
        task->setRecurrenceRule(TaskRecurrenceRule());
        task->setRecurrenceSeriesID(series);
        task->setRecurrenceSequence(k);
        weekly.append(task);
    }
    f.saveRecords();

    auto form = formFor(f, single);
    QSignalSpy saved(form.get(), &TaskEditFormState::saved);
    form->setTitle(QStringLiteral("   "));
    QVERIFY(!form->canSave());
    form->requestSave();
    QCOMPARE(saved.count(), 0);
    form->setTitle(QStringLiteral("  Essay plan "));
    form->choosePriority(2);
    form->requestSave();
    QVERIFY(!form->isShowingSeriesScope());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(single->title(), QStringLiteral("Essay plan"));
    QCOMPARE(single->priority(), TaskPriority(TaskPriority::high));
    QCOMPARE(f.manual, QList<QUuid>({single->id(), single->id()}));

    form = formFor(f, weekly.at(1));
    QSignalSpy seriesSaved(form.get(), &TaskEditFormState::saved);
    form->setTitle(QStringLiteral("Quiz revised"));
    form->requestSave();
    QVERIFY(form->isShowingSeriesScope());
    form->cancelSeriesScope();
    QVERIFY(!form->isShowingSeriesScope());
    QCOMPARE(seriesSaved.count(), 0);
    QCOMPARE(weekly.at(1)->title(), QStringLiteral("Quiz"));
    QCOMPARE(form->title(), QStringLiteral("Quiz revised"));

    form->requestSave();
    form->saveChanges(TaskEditFormState::entireSeries);
    QCOMPARE(seriesSaved.count(), 1);
    for (const TindrelTask *task : weekly)
        QCOMPARE(task->title(), QStringLiteral("Quiz revised"));
}

void tst_taskeditform::failedSaveKeepsTheEditsAndSaysWhy()
{
    TaskEditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Essay"), QStringLiteral("Physics HL"), TaskType::assignment);
    f.saveRecords();
    auto form = formFor(f, task);
    QSignalSpy saved(form.get(), &TaskEditFormState::saved);
    form->setTitle(QStringLiteral("Essay, second draft"));
    form->setNotes(QStringLiteral("Ask about the word count"));

    f.refuseTaskWrites(true);
    form->requestSave();
    QCOMPARE(saved.count(), 0);
    QVERIFY2(form->errorMessage().contains(QStringLiteral("disk is locked")), qPrintable(form->errorMessage()));
    QCOMPARE(task->title(), QStringLiteral("Essay")); // rolled back
    QCOMPARE(form->title(), QStringLiteral("Essay, second draft"));
    QCOMPARE(form->notes(), QStringLiteral("Ask about the word count"));
    QVERIFY(f.manual.isEmpty());

    f.refuseTaskWrites(false);
    form->requestSave();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(form->errorMessage(), QString());
    QCOMPARE(task->title(), QStringLiteral("Essay, second draft"));
    QCOMPARE(task->notes(), QStringLiteral("Ask about the word count"));
}

void tst_taskeditform::letsGoOfATaskDeletedElsewhere()
{
    TaskEditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Essay"), QStringLiteral("Physics HL"), TaskType::assignment);
    f.saveRecords();
    auto form = formFor(f, task);
    QSignalSpy saved(form.get(), &TaskEditFormState::saved);
    form->setTitle(QStringLiteral("Essay plan"));

    f.context()->remove(task);
    f.saveRecords();
    QVERIFY(!form->loaded());
    QVERIFY(!form->canSave());
    QCOMPARE(form->errorMessage(), QStringLiteral("This task was deleted while you were editing it."));
    // Once the record is freed nothing may reach it.
    QCoreApplication::processEvents();
    form->requestSave();
    form->saveChanges(TaskEditFormState::thisOccurrence);
    QCOMPARE(saved.count(), 0);
    QVERIFY(form->stageOptions().isEmpty());
}

void tst_taskeditform::pastPapersStayWithinTheGoal()
{
    TaskEditFixture f;
    TindrelTask *task = f.addTask(QStringLiteral("Mock"), QStringLiteral("Physics HL"), TaskType::exam);
    f.saveRecords();
    auto form = formFor(f, task);

    form->setPastPapersCompleted(3);
    QCOMPARE(form->pastPapersCompleted(), 0); // no goal yet
    form->setPastPaperTarget(10);
    form->setPastPapersCompleted(6);
    form->setPastPaperTarget(4);
    QCOMPARE(form->pastPapersCompleted(), 4);
    form->setPastPaperTarget(8);
    QCOMPARE(form->pastPapersCompleted(), 4);
    form->setPastPaperTarget(150);
    QCOMPARE(form->pastPaperTarget(), 100);

    form->setTargetScore(6.5);
    QCOMPARE(form->targetScore(), QVariant(6.5));
    form->setTargetScore(QVariant());
    QVERIFY(!form->targetScore().isValid());

    TaskAcademicPlanningEditorState editor;
    QCOMPARE(editor.scoreText(7.0), QStringLiteral("7"));
    QCOMPARE(editor.parseScore(QStringLiteral("6.5")), QVariant(6.5));
    QVERIFY(!editor.parseScore(QString()).isValid());
    QCOMPARE(editor.completedLabel(4, 8), QStringLiteral("Past Papers: 4 / 8"));
}

void tst_taskeditform::offersTopicsOfTheSubjectOrCourse()
{
    TaskEditFixture f;
    TindrelCourse *physics = f.addCourse(QStringLiteral("Physics HL"));
    TindrelTopic *waves = f.addTopic(QStringLiteral("Waves"), QStringLiteral("Physics HL"), 0.4);
    TindrelTopic *vectors = f.addTopic(QStringLiteral("Vectors"), QStringLiteral("Mathematics AA HL"), 0.7, physics->id());
    f.addTopic(QStringLiteral("Optics"), QStringLiteral("physics hl"), 0.2);
    f.addTopic(QStringLiteral("Poetry"), QStringLiteral("English A"), 0.9);
    f.saveRecords();

    TaskAcademicPlanningEditorState editor;
    editor.setServices(&f.services);
    editor.setTaskType(QStringLiteral("assignment"));
    editor.setSubject(QStringLiteral("Physics HL"));
    // Exact subject only: "physics hl" is another subject.
    QCOMPARE(values(editor.availableTopics(), "title"), QStringList{QStringLiteral("Waves")});
    QVERIFY(!editor.showsExamPlan());
    editor.setCourseID(idText(physics->id()));
    QCOMPARE(values(editor.availableTopics(), "title"), (QStringList{QStringLiteral("Vectors"), QStringLiteral("Waves")}));

    editor.setSubject(QStringLiteral("Visual Arts"));
    editor.setCourseID(QString());
    QVERIFY(editor.isEmpty());
    editor.setTaskType(QStringLiteral("revision"));
    QVERIFY(!editor.isEmpty());
    QVERIFY(!editor.showsTopics());

    // A topic that is no longer offered stays linked and is saved with the task.
    TindrelTask *task = f.addTask(QStringLiteral("Mock"), QStringLiteral("Physics HL"), TaskType::exam);
    f.saveRecords();
    auto form = formFor(f, task);
    form->toggleTopic(idText(waves->id()));
    form->toggleTopic(idText(vectors->id()));
    form->toggleTopic(idText(vectors->id()));
    form->setSelectedSubject(QStringLiteral("Mathematics AA HL"));
    QCOMPARE(form->selectedTopicIDs(), QStringList{idText(waves->id())});
    form->requestSave();
    QCOMPARE(task->topicIDs(), QList<QUuid>{waves->id()});
}

void tst_taskeditform::panelSummarisesTheStoredPlan()
{
    TaskEditFixture f;
    TindrelTopic *waves = f.addTopic(QStringLiteral("Waves"), QStringLiteral("Physics HL"), 0.4);
    TindrelTopic *gone = f.addTopic(QStringLiteral("Gone"), QStringLiteral("Physics HL"), 0.1);
    TindrelTask *revision = f.addTask(QStringLiteral("Revise"), QStringLiteral("Physics HL"), TaskType::revision);
    TindrelTask *essay = f.addTask(QStringLiteral("Essay"), QStringLiteral("Physics HL"), TaskType::assignment);
    essay->setExamScope(QStringLiteral("Chapters 1-3"));
    essay->setPastPaperTarget(4);
    f.saveRecords();

    TaskAcademicPlanningPanelState panel;
    panel.setServices(&f.services);
    panel.setTask(idText(revision->id()));
    // A revision task with nothing planned still shows its past papers.
    QVERIFY(panel.isShown());
    QVERIFY(panel.linkedTopics().isEmpty());
    QCOMPARE(panel.pastPapersText(), QStringLiteral("0 / 0"));
    QCOMPARE(panel.targetScoreText(), QString());

    // It follows the stored task; a deleted topic drops out.
    revision->setTopicIDs({gone->id(), waves->id()});
    revision->setTargetScore(6.5);
    revision->setPastPaperTarget(5);
    revision->setPastPapersCompleted(2);
    f.context()->remove(gone);
    f.saveRecords();
    QTRY_COMPARE(values(panel.linkedTopics(), "title"), QStringList{QStringLiteral("Waves")});
    QCOMPARE(values(panel.linkedTopics(), "masteryText"), QStringList{QStringLiteral("40%")});
    QCOMPARE(panel.targetScoreText(), QStringLiteral("6.5"));
    QCOMPARE(panel.pastPapersText(), QStringLiteral("2 / 5"));

    // Another type's exam fields stay hidden, and without topics the panel is left out.
    panel.setTask(idText(essay->id()));
    QVERIFY(!panel.isShown());
    QVERIFY(!panel.isExamPlanningTask());
}

TINDREL_TEST_MAIN(tst_taskeditform)
#include "tst_taskeditform.moc"
