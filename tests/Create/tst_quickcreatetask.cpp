#include "Create/CreateTaskChooserState.h"
#include "Create/QuickCreateTaskState.h"

#include "CreateFixture.h"
#include "TestMain.h"

#include <QtTest/QSignalSpy>

namespace {

TaskReminder daysBefore(int days)
{
    TaskReminder r;
    r.timing = TaskReminderTiming::makeDaysBefore(days);
    return r;
}

QStringList rawValues(const QList<TaskType> &types)
{
    QStringList raw;
    for (const TaskType type : types)
        raw.append(type.rawValue());
    return raw;
}

Date startOfDay(int year, int month, int day)
{
    return *CreateFixture::calendar().date({year, month, day, 0, 0, 0, 0});
}

} // namespace

class tst_quickcreatetask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void chooserOffersTypesByCurriculumAndSubjects_data();
    void chooserOffersTypesByCurriculumAndSubjects();
    void chooserFollowsTheStore();
    void startOnceTheDataIsOpen();
    void appearsWithTheRememberedChoices_data();
    void appearsWithTheRememberedChoices();
    void taskTypeFromTextThenMemoryThenFirstOffered();
    void recognitionIsShownButAppliedOnlyOnRequest();
    void applyKeepsWhatIsNotOffered();
    void savesWithRememberedReminders();
    void savesWithoutDateLeavesNoReminders();
    void failedSaveChangesNeitherMemoryNorPriority();
};

void tst_quickcreatetask::chooserOffersTypesByCurriculumAndSubjects_data()
{
    QTest::addColumn<bool>("igcse");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("types");
    QTest::newRow("ib, core only") << false << QStringList{u"EE"_qs, u"TOK"_qs, u"CAS"_qs} << QStringList{u"ee"_qs, u"tok"_qs, u"cas"_qs, u"event"_qs, u"custom"_qs};
    QTest::newRow("ib with a subject") << false << QStringList{u"Physics HL"_qs, u"TOK"_qs, u"EE"_qs, u"CAS"_qs}
                                       << QStringList{u"assignment"_qs, u"ia"_qs, u"exam"_qs, u"ee"_qs, u"tok"_qs,
                                                      u"cas"_qs, u"event"_qs, u"custom"_qs};
    QTest::newRow("no subject") << true << QStringList{} << QStringList{u"event"_qs, u"custom"_qs};
    QTest::newRow("igcse with a subject") << true << QStringList{u"Physics"_qs}
                                          << QStringList{u"assignment"_qs, u"practical"_qs, u"revision"_qs, u"exam"_qs,
                                                         u"event"_qs, u"custom"_qs};
}

void tst_quickcreatetask::chooserOffersTypesByCurriculumAndSubjects()
{
    QFETCH(bool, igcse);
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, types);
    CreateFixture f(igcse ? Curriculum::igcse : Curriculum::ib, subjects);
    CreateTaskChooserState chooser;
    chooser.setStore(f.store.get());
    QCOMPARE(rawValues(chooser.taskTypes()), types);
    const QVariantMap first = chooser.taskTypeEntries().first().toMap();
    QCOMPARE(first.value(u"title"_qs).toString(), TaskType::fromRawValue(types.first())->title());
    QVERIFY(first.value(u"tintLight"_qs).value<QColor>().isValid());
}

void tst_quickcreatetask::chooserFollowsTheStore()
{
    CreateFixture f(Curriculum::igcse, {u"Physics"_qs});
    CreateTaskChooserState chooser;
    chooser.setStore(f.store.get());
    QSignalSpy changed(&chooser, &CreateTaskChooserState::taskTypesChanged);
    f.store->setSelectedSubjects({});
    QVERIFY(changed.count() > 0);
    QCOMPARE(rawValues(chooser.taskTypes()), (QStringList{u"event"_qs, u"custom"_qs}));
    f.store->selectCurriculum(Curriculum::ib);
    QCOMPARE(rawValues(chooser.taskTypes()).first(), u"assignment"_qs);
    QCOMPARE(CreateTaskChooserState::intelligenceTitle(), u"Add with Intelligence"_qs);
}

void tst_quickcreatetask::startOnceTheDataIsOpen()
{
    // QML makes the chooser and the quick entry over the services before the data may be open.
    CreateFixture f(Curriculum::igcse, {u"Physics"_qs});
    TaskServices services(f.parts());
    CreateTaskChooserState chooser;
    QSignalSpy offered(&chooser, &CreateTaskChooserState::taskTypesChanged);
    chooser.setServices(&services);
    QVERIFY(chooser.taskTypes().isEmpty());
    QuickCreateTaskState quick;
    QSignalSpy setup(&quick, &QuickCreateTaskState::setupChanged);
    quick.setServices(&services);
    QCOMPARE(setup.count(), 1);
    quick.setTitle(u"Read"_qs);
    quick.setSelectedSubject(u"Physics"_qs);
    QVERIFY(!quick.canSave());
    QVERIFY(!quick.save());

    offered.clear();
    services.setContext(f.context(), f.store.get());
    QVERIFY(offered.count() > 0);
    QCOMPARE(rawValues(chooser.taskTypes()).first(), u"assignment"_qs);
    QCOMPARE(quick.deadline(), CreateFixture::now());
    QVERIFY(quick.canSave());

    // The chooser follows the store it is given over the services' one, and the store's changes.
    CreateFixture other(Curriculum::ib, {u"EE"_qs});
    chooser.setStore(other.store.get());
    QCOMPARE(rawValues(chooser.taskTypes()).first(), u"ee"_qs);
    f.store->setSelectedSubjects({});
    QCOMPARE(rawValues(chooser.taskTypes()).first(), u"ee"_qs);
    chooser.setStore(nullptr);
    QCOMPARE(rawValues(chooser.taskTypes()), (QStringList{u"event"_qs, u"custom"_qs}));

    // The data closed: nothing is offered any more.
    services.setContext(nullptr, nullptr);
    QVERIFY(chooser.taskTypes().isEmpty());
    QVERIFY(!quick.canSave());
    QVERIFY(f.tasks().isEmpty());
}

void tst_quickcreatetask::appearsWithTheRememberedChoices_data()
{
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("remembered and offered") << QStringList{u"Physics"_qs, u"Chemistry"_qs} << QStringList{} << u"Chemistry"_qs << u"Chemistry"_qs;
    QTest::newRow("remembered extra learning") << QStringList{u"Physics"_qs} << QStringList{u"竞赛"_qs} << u"竞赛"_qs << u"竞赛"_qs;
    QTest::newRow("no longer selected") << QStringList{u"Physics"_qs, u"Chemistry"_qs} << QStringList{} << u"Biology"_qs << u"Physics"_qs;
    QTest::newRow("nothing selected") << QStringList{} << QStringList{} << u"Biology"_qs << u"General"_qs;
}

void tst_quickcreatetask::appearsWithTheRememberedChoices()
{
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, extra);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    CreateFixture f(Curriculum::igcse, subjects, extra);
    f.memory().save(remembered, TaskType::exam, {}, false);
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    QVERIFY(quick.hasDeadline());
    quick.appeared();
    // The catalogue's order decides the first subject.
    QCOMPARE(quick.selectedSubject(), expected);
    QVERIFY(!quick.hasDeadline());
    QCOMPARE(quick.deadline(), CreateFixture::now());
    quick.setTitle(u"Read"_qs);
    QVERIFY(quick.canSave());

    // Shown again (returning to the screen): nothing changes.
    quick.setSelectedSubject(subjects.isEmpty() ? u"General"_qs : subjects.first());
    quick.setHasDeadline(true);
    quick.appeared();
    QVERIFY(quick.hasDeadline());
}

void tst_quickcreatetask::taskTypeFromTextThenMemoryThenFirstOffered()
{
    CreateFixture f(Curriculum::igcse, {u"Physics"_qs});
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    QCOMPARE(quick.taskType(), TaskType::assignment); // nothing remembered: assignment, which is offered
    f.memory().save(u"Physics"_qs, TaskType::ee, {}, true);
    QCOMPARE(quick.taskType(), TaskType::assignment); // remembered but not offered: the first offered
    f.memory().save(u"Physics"_qs, TaskType::revision, {daysBefore(1)}, true);
    QCOMPARE(quick.taskType(), TaskType::revision);
    QCOMPARE(quick.defaultsSummary(), u"Revision · Reminders: 1"_qs);
    quick.setTitle(u"physics test friday"_qs);
    quick.applyRecognition();
    QCOMPARE(quick.taskType(), TaskType::exam);
    QCOMPARE(quick.recognizedTaskType(), std::optional<TaskType>(TaskType::exam));
}

void tst_quickcreatetask::recognitionIsShownButAppliedOnlyOnRequest()
{
    CreateFixture f(Curriculum::igcse, {u"Mathematics"_qs, u"Physics"_qs});
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    quick.appeared();
    QCOMPARE(quick.selectedSubject(), u"Mathematics"_qs);
    quick.setTitle(u"  "_qs);
    QVERIFY(!quick.hasRecognizedMetadata());
    QVERIFY(!quick.canSave());

    quick.setTitle(u"physics lab report tomorrow urgent notes"_qs);
    QVERIFY(quick.hasRecognizedMetadata());
    QStringList chips;
    for (const QVariant &chip : quick.recognitionChips())
        chips.append(chip.toMap().value(u"title"_qs).toString() + u'/' + chip.toMap().value(u"symbol"_qs).toString());
    QCOMPARE(chips, (QStringList{u"Physics/book.closed.fill"_qs, u"Practical/"_qs + TaskType(TaskType::practical).symbol(),
                                 u"Mar 5/calendar"_qs, u"High/exclamationmark"_qs}));
    // Nothing is applied by itself.
    QCOMPARE(quick.selectedSubject(), u"Mathematics"_qs);
    QCOMPARE(quick.priority(), TaskPriority::medium);

    quick.applyRecognition();
    QCOMPARE(quick.title(), u"notes"_qs);
    QCOMPARE(quick.selectedSubject(), u"Physics"_qs);
    QCOMPARE(quick.taskType(), TaskType::practical);
    QCOMPARE(quick.deadline(), startOfDay(2026, 3, 5));
    QCOMPARE(quick.priority(), TaskPriority::high);
    QVERIFY(quick.priorityWasSelected());
    QVERIFY(!quick.hasRecognizedMetadata());

    QVERIFY(quick.save());
    const TindrelTask &task = *f.tasks().first();
    QCOMPARE(task.title(), u"notes"_qs);
    QCOMPARE(task.subject(), u"Physics"_qs);
    QCOMPARE(task.type(), TaskType::practical);
    QCOMPARE(task.importance(), 2);
    QCOMPARE(task.deadline(), std::optional<Date>(startOfDay(2026, 3, 5)));
    QCOMPARE(task.progressState(), TaskType(TaskType::practical).defaultProgressState());
    QCOMPARE(f.manual, QList<QUuid>{task.id()});
}

void tst_quickcreatetask::applyKeepsWhatIsNotOffered()
{
    CreateFixture f(Curriculum::igcse, {u"Mathematics"_qs});
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    quick.appeared();
    quick.setHasDeadline(false);
    // Physics is not among the subjects, the IB type not among IGCSE's; the priority still applies.
    quick.setTitle(u"physics EE not urgent"_qs);
    quick.applyRecognition();
    QCOMPARE(quick.selectedSubject(), u"Mathematics"_qs);
    QCOMPARE(quick.recognizedTaskType(), std::nullopt);
    QVERIFY(!quick.hasDeadline()); // no date recognised: the switch stays off
    QCOMPARE(quick.priority(), TaskPriority::low);
    QCOMPARE(quick.title(), u"physics EE"_qs);

    // Saving without "Apply" keeps the whole line.
    quick.setTitle(u" essay friday "_qs);
    QVERIFY(quick.save());
    QCOMPARE(f.tasks().first()->title(), u"essay friday"_qs);
    QCOMPARE(f.tasks().first()->deadline(), std::nullopt);
}

void tst_quickcreatetask::savesWithRememberedReminders()
{
    CreateFixture f(Curriculum::igcse, {u"Physics"_qs});
    f.addCourse(u"Physics"_qs, {}, true);
    TindrelCourse *linked = f.addCourse(u"A physics course"_qs, u"Physics"_qs);
    f.addCourse(u"Physics"_qs);
    f.saveRecords();
    const TaskReminder twoDays = daysBefore(2);
    f.memory().save(u"Physics"_qs, TaskType::exam, {twoDays}, true);
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    QSignalSpy completed(&quick, &QuickCreateTaskState::completed);
    quick.appeared();
    quick.setTitle(u"Paper 1"_qs);
    QVERIFY(quick.save());
    const TindrelTask &task = *f.tasks().first();
    QCOMPARE(task.courseID(), std::optional<QUuid>(linked->id()));
    QCOMPARE(task.reminders(), QList<TaskReminder>{twoDays});
    // Today as a day, stored at its start: the time of typing is not a time the student chose.
    QCOMPARE(task.deadline(), std::optional<Date>(CreateFixture::calendar().startOfDay(CreateFixture::now())));
    QCOMPARE(task.type(), TaskType::exam);
    QCOMPARE(task.tracksProgress(), false);
    QCOMPARE(task.notes(), QString());
    QVERIFY(f.manual.isEmpty());
    QCOMPARE(f.calls, (QStringList{u"save 1"_qs, u"synchronize 1 reminders"_qs}));
    QCOMPARE(f.store->selectedTab(), MainTab::home);
    QCOMPARE(completed.count(), 1);
}

void tst_quickcreatetask::savesWithoutDateLeavesNoReminders()
{
    CreateFixture f(Curriculum::igcse, {u"Physics"_qs});
    f.memory().save(u"Physics"_qs, TaskType::exam, {daysBefore(2)}, true);
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    quick.appeared();
    quick.setHasDeadline(false);
    quick.setTitle(u"Flashcards"_qs);
    QVERIFY(quick.save());
    QVERIFY(f.tasks().first()->reminders().isEmpty());
    QVERIFY(f.memory().relativeReminders().isEmpty());
    QCOMPARE(f.memory().lastHasDeadline(), false);
}

void tst_quickcreatetask::failedSaveChangesNeitherMemoryNorPriority()
{
    CreateFixture f(Curriculum::igcse, {u"Physics"_qs});
    f.refuseNewTasks();
    QuickCreateTaskState quick;
    quick.setServices(&f.services);
    QSignalSpy completed(&quick, &QuickCreateTaskState::completed);
    quick.appeared();
    quick.setTitle(u"essay urgent"_qs);
    quick.applyRecognition();
    QVERIFY(!quick.save());
    QCOMPARE(f.calls, QStringList{u"save of 1 failed"_qs});
    QCOMPARE(f.failures.size(), 1);
    QVERIFY(f.tasks().isEmpty());
    QVERIFY(f.manual.isEmpty());
    QVERIFY(!f.defaults->contains(QString::fromUtf16(QuickCreatePreferences::lastSubjectKey)));
    QCOMPARE(f.store->selectedTab(), MainTab::tasks);
    QCOMPARE(completed.count(), 0);
    QCOMPARE(quick.title(), u"essay"_qs);
}

TINDREL_TEST_MAIN(tst_quickcreatetask)
#include "tst_quickcreatetask.moc"
