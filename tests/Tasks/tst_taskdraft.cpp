#include "LondonCalendar.h"
#include "TestMain.h"

#include "Models/TindrelCourse.h"
#include "Models/TindrelUnit.h"
#include "Tasks/Edit/TaskDraft.h"

#include <QtCore/QDate>
#include <QtTest/QTest>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(TaskType)

namespace {

const QStringList profileSubjects{u"Physics HL"_s, u"Mathematics AA HL"_s};

/** Courses written "Display" or "Display=Original", a leading "-" for archived. */
struct Courses
{
    std::vector<std::unique_ptr<TindrelCourse>> owned;
    QList<TindrelCourse *> list;

    explicit Courses(const QStringList &specs)
    {
        for (QString spec : specs) {
            const bool archived = spec.startsWith(u'-');
            if (archived)
                spec.remove(0, 1);
            const QStringList names = spec.split(u'=');
            owned.push_back(std::make_unique<TindrelCourse>(
                QUuid::createUuid(), names.first(), names.size() > 1 ? std::optional<QString>(names.at(1)) : std::nullopt,
                std::nullopt, std::nullopt, Curriculum::ib, QStringList(), std::nullopt, std::nullopt, std::nullopt,
                archived, false, std::nullopt));
            list.append(owned.back().get());
        }
    }
    /** The index of the course with this id, -1 for none. */
    [[nodiscard]] int indexOf(const std::optional<QUuid> &id) const
    {
        for (int i = 0; i < list.size(); ++i) {
            if (id && list.at(i)->id() == *id)
                return i;
        }
        return -1;
    }
};

std::unique_ptr<TindrelUnit> unitOf(const TindrelCourse &course)
{
    return std::make_unique<TindrelUnit>(QUuid::createUuid(), course.id(), u"Mechanics"_s, std::nullopt, std::nullopt,
                                         std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
}

} // namespace

/** The reactions of a draft's fields to one another, shared by the creation and the edit form. */
class tst_taskdraft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theTypeMovesSubjectAndStage_data();
    void theTypeMovesSubjectAndStage();
    void theSubjectLinksItsCourse_data();
    void theSubjectLinksItsCourse();
    void aRepeatRuleSwitchesTheDeadlineOn();
    void theTitleFollowsTheSubjectUntilTyped();
    void aNewDraftTakesItsTypeStartInTheUserCalendar();
};

void tst_taskdraft::theTypeMovesSubjectAndStage_data()
{
    QTest::addColumn<TaskType>("from");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("stage"); // empty: tracked by percentage
    QTest::addColumn<TaskType>("to");
    QTest::addColumn<QString>("subjectAfter");
    QTest::addColumn<QString>("stageAfter");

    QTest::newRow("a subject the new type offers stays")
        << TaskType(TaskType::assignment) << u"Physics HL"_s << QString() << TaskType(TaskType::exam) << u"Physics HL"_s << QString();
    QTest::newRow("a subject it lacks gives way to its first option")
        << TaskType(TaskType::event) << u"General"_s << QString() << TaskType(TaskType::assignment) << u"Physics HL"_s << QString();
    QTest::newRow("a type offering no subject keeps the subject")
        << TaskType(TaskType::assignment) << u"Physics HL"_s << QString() << TaskType(TaskType::tok) << u"Physics HL"_s << QString();
    QTest::newRow("a stage the new type offers stays")
        << TaskType(TaskType::assignment) << u"Physics HL"_s << u"Review"_s << TaskType(TaskType::custom) << u"Physics HL"_s << u"Review"_s;
    QTest::newRow("a stage it lacks gives way to its default")
        << TaskType(TaskType::custom) << u"Physics HL"_s << u"Review"_s << TaskType(TaskType::exam) << u"Physics HL"_s
        << TaskType(TaskType::exam).defaultStage();
}

void tst_taskdraft::theTypeMovesSubjectAndStage()
{
    QFETCH(TaskType, from);
    QFETCH(QString, subject);
    QFETCH(QString, stage);
    QFETCH(TaskType, to);
    QFETCH(QString, subjectAfter);
    QFETCH(QString, stageAfter);

    TaskDraft draft;
    draft.selectedType = from;
    draft.selectedSubject = subject;
    draft.progressKind = stage.isEmpty() ? ProgressKind::percentage : ProgressKind::stage;
    draft.stageName = stage;
    QCOMPARE(draft.selectType(to, nullptr, Curriculum::ib, profileSubjects, {}), subjectAfter != subject);
    QCOMPARE(draft.selectedType, to);
    QCOMPARE(draft.selectedSubject, subjectAfter);
    QCOMPARE(draft.stageName, stageAfter);
    // The type picker offers the new type; its subject list holds the kept subject even where the type lacks it.
    QVERIFY(draft.typeOptions(Curriculum::ib, profileSubjects).contains(to));
    QVERIFY(draft.subjectOptions(Curriculum::ib, profileSubjects, {}).contains(subjectAfter));
}

void tst_taskdraft::theSubjectLinksItsCourse_data()
{
    QTest::addColumn<QStringList>("courses");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("linked");   // index into courses, -1 for none
    QTest::addColumn<int>("unitOf");   // the course whose unit was chosen
    QTest::addColumn<bool>("unitKept");

    QTest::newRow("by display name") << QStringList{u"Chemistry HL"_s, u"Physics HL"_s} << u"Physics HL"_s << 1 << 1 << true;
    QTest::newRow("by original name") << QStringList{u"Physics=Physics HL"_s} << u"Physics HL"_s << 0 << 0 << true;
    QTest::newRow("archived courses are passed over")
        << QStringList{u"-Physics HL"_s, u"Physics HL"_s} << u"Physics HL"_s << 1 << 1 << true;
    QTest::newRow("the first by display name, whatever the list order")
        << QStringList{u"Physics HL"_s, u"Physics=Physics HL"_s} << u"Physics HL"_s << 1 << 1 << true;
    QTest::newRow("a unit of the old course is let go")
        << QStringList{u"Chemistry HL"_s, u"Physics HL"_s} << u"Physics HL"_s << 1 << 0 << false;
    QTest::newRow("no course of that name: none, nor its unit")
        << QStringList{u"Chemistry HL"_s} << u"Physics HL"_s << -1 << 0 << false;
    QTest::newRow("the name must match exactly") << QStringList{u"physics hl"_s} << u"Physics HL"_s << -1 << 0 << false;
}

void tst_taskdraft::theSubjectLinksItsCourse()
{
    QFETCH(QStringList, courses);
    QFETCH(QString, subject);
    QFETCH(int, linked);
    QFETCH(int, unitOf);
    QFETCH(bool, unitKept);

    const Courses records(courses);
    const auto unit = ::unitOf(*records.list.at(unitOf));
    TaskDraft draft;
    draft.selectedCourseID = records.list.at(unitOf)->id();
    draft.selectedUnitID = unit->id();
    draft.selectedSubject = subject;
    draft.updateCourseSelection(records.list, {unit.get()});
    QCOMPARE(records.indexOf(draft.selectedCourseID), linked);
    QCOMPARE(draft.selectedCourse(records.list), linked < 0 ? nullptr : records.list.at(linked));
    QCOMPARE(draft.selectedUnitID.has_value(), unitKept);
    QCOMPARE(draft.availableUnits({unit.get()}).size(), unitKept ? 1 : 0);
    QCOMPARE(TindrelCourse::forSubject(records.list, subject), draft.selectedCourse(records.list));
}

void tst_taskdraft::aRepeatRuleSwitchesTheDeadlineOn()
{
    TaskDraft draft;
    QVERIFY(draft.canToggleDeadline());
    draft.setRecurrenceRule(TaskRecurrenceRule{});
    QVERIFY(draft.hasDeadline);
    QVERIFY(!draft.canToggleDeadline());
    draft.setRecurrenceRule(std::nullopt);
    QVERIFY(draft.hasDeadline); // taking the rule away leaves the deadline on
    QVERIFY(draft.canToggleDeadline());
}

void tst_taskdraft::theTitleFollowsTheSubjectUntilTyped()
{
    TaskDraft draft = TaskDraft::forNewTask(TaskType::ia, local(2026, 3, 4, 15), london());
    draft.selectedSubject = u"Physics HL"_s;
    draft.updateTitleFromSelectionIfNeeded();
    QCOMPARE(draft.title, TaskType(TaskType::ia).defaultTitle(u"Physics HL"_s));
    draft.title = u"My lab"_s;
    draft.hasEditedTitle = true;
    draft.selectedSubject = u"Mathematics AA HL"_s;
    draft.updateTitleFromSelectionIfNeeded();
    QCOMPARE(draft.title, u"My lab"_s);
    // A typed title emptied to white space gives way again.
    draft.title = u"  "_s;
    draft.updateTitleFromSelectionIfNeeded();
    QCOMPARE(draft.title, TaskType(TaskType::ia).defaultTitle(u"Mathematics AA HL"_s));
    QVERIFY(!draft.hasEditedTitle);

    // The past-paper count never passes its goal.
    draft.setPastPaperTarget(500);
    QCOMPARE(draft.pastPaperTarget, 100);
    draft.setPastPapersCompleted(120);
    QCOMPARE(draft.pastPapersCompleted, 100);
    draft.setPastPaperTarget(3);
    QCOMPARE(draft.pastPapersCompleted, 3);
}

void tst_taskdraft::aNewDraftTakesItsTypeStartInTheUserCalendar()
{
    // 28 March 2026 at 12:00 in London, the day before the clocks go forward.
    const Date now = local(2026, 3, 28, 12);
    for (const TaskType type : {TaskType(TaskType::assignment), TaskType(TaskType::exam), TaskType(TaskType::event)}) {
        const TaskDraft draft = TaskDraft::forNewTask(type, now, london());
        QCOMPARE(draft.selectedType, type);
        QCOMPARE(draft.hasDeadline, type.usesDeadlineByDefault());
        QCOMPARE(draft.tracksProgress, type.tracksProgressByDefault());
        // Calendar days: the same wall-clock hour after the clocks moved, not 24-hour steps.
        const QDate day = QDate(2026, 3, 28).addDays(type.recommendedDeadlineOffset());
        QCOMPARE(draft.deadline, local(day.year(), day.month(), day.day(), 12));
        QCOMPARE(draft.plannedDate, now);
        QCOMPARE(draft.progressKind, type.defaultProgressState().kind());
        QVERIFY(!draft.canSave());
    }
}

TINDREL_TEST_MAIN(tst_taskdraft)

#include "tst_taskdraft.moc"
