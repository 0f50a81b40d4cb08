#include "TaskDetailFixture.h"
#include "TestMain.h"

#include "Tasks/Detail/TimelineEditorState.h"

namespace {

constexpr double day = 86400;

/** A stage-tracked task with the milestones "title:done" (a '+' marks done), undated. */
struct TimelineFixture : TaskDetailFixture
{
    TimelineEditorState editor;

    explicit TimelineFixture(const QStringList &steps)
    {
        QList<AcademicMilestone> milestones;
        for (const QString &step : steps) {
            AcademicMilestone m;
            m.title = step.chopped(step.endsWith(u'+') ? 1 : 0);
            m.isCompleted = step.endsWith(u'+');
            milestones.append(m);
        }
        task->setProgressState(ProgressState::stage(QString()));
        task->setTimeline(milestones);
        if (!persistence.save(context()))
            qFatal("fixture not saved");
        editor.setServices(&services);
        editor.setTaskID(taskID());
    }

    /** The stored timeline as "title" with '+' for done. */
    QStringList stored() const
    {
        QStringList result;
        for (const AcademicMilestone &m : task->timeline())
            result.append(m.title + (m.isCompleted ? u"+"_qs : QString()));
        return result;
    }
};

} // namespace

class tst_timelineeditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("TZ", "UTC"); }
    void completionStaysALeadingRun();
    void datesMustFollowTheOrder_data();
    void datesMustFollowTheOrder();
    void titlesAreRequiredAndSavedTrimmed();
    void addingDatesFromTheLastMilestone();
    void targetDateFallsBackToTheDeadline();
    void theLastMilestoneStays();
    void failedSaveKeepsTheEdits();
};

void tst_timelineeditor::completionStaysALeadingRun()
{
    TimelineFixture f({u"A+"_qs, u"B+"_qs, u"C"_qs});
    f.editor.moveMilestone(2, 0);
    QVERIFY(f.stored() == QStringList({"A+", "B+", "C"}));
    QVERIFY(f.editor.save());
    QCOMPARE(f.stored(), QStringList({"C+", "A+", "B"}));
    QCOMPARE(f.task->stageName(), u"B"_qs);
    QCOMPARE(f.task->percentageProgress(), 2.0 / 3.0);
    QVERIFY(!f.context().hasChanges());

    f.editor.deleteMilestone(0);
    QVERIFY(f.editor.save());
    QCOMPARE(f.stored(), QStringList({"A+", "B"}));
}

void tst_timelineeditor::datesMustFollowTheOrder_data()
{
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<bool>("follows");
    // Days after the creation date; -1 leaves a milestone undated.
    QTest::newRow("later one earlier") << QList<int>{5, -1, 3} << false;
    QTest::newRow("undated in between") << QList<int>{3, -1, 5} << true;
    QTest::newRow("same day") << QList<int>{4, 4, -1} << true;
    QTest::newRow("none dated") << QList<int>{-1, -1, -1} << true;
}

void tst_timelineeditor::datesMustFollowTheOrder()
{
    QFETCH(QList<int>, days);
    QFETCH(bool, follows);
    TimelineFixture f({u"A"_qs, u"B"_qs, u"C"_qs});
    f.task->setDeadline(f.clock.now().addingSeconds(30 * day), true, Calendar());
    for (int i = 0; i < days.size(); ++i) {
        f.editor.setHasTargetDate(i, days[i] >= 0);
        if (days[i] >= 0)
            f.editor.setTargetDate(i, f.task->createdDate().addingSeconds(days[i] * day).toDateTime());
    }
    QCOMPARE(f.editor.datesFollowTimelineOrder(), follows);
    QCOMPARE(f.editor.canSave(), follows);
    QCOMPARE(f.editor.footerText().startsWith(u"Milestone dates must"_qs), !follows);
    if (!follows) {
        QVERIFY(!f.editor.save());
        f.editor.setHasTargetDate(2, false);
        QVERIFY(f.editor.canSave());
    }
}

void tst_timelineeditor::titlesAreRequiredAndSavedTrimmed()
{
    TimelineFixture f({u"A"_qs, u"B"_qs});
    f.editor.setTitle(1, u"   "_qs);
    QVERIFY(!f.editor.canSave());
    f.editor.setTitle(1, u"  Draft \n"_qs);
    QVERIFY(f.editor.save());
    QCOMPARE(f.stored(), QStringList({"A", "Draft"}));
}

void tst_timelineeditor::addingDatesFromTheLastMilestone()
{
    TimelineFixture f({u"A"_qs});
    f.editor.addMilestone();
    QCOMPARE(f.editor.workingCopy().last().title, u"New Milestone"_qs);
    QCOMPARE(f.editor.workingCopy().last().targetDate, std::nullopt);

    const Date deadline = f.clock.now().addingSeconds(10 * day);
    f.task->setDeadline(deadline, true, Calendar());
    f.editor.setHasTargetDate(0, true);
    const Date first = f.clock.now().addingSeconds(4 * day);
    f.editor.setTargetDate(0, first.toDateTime());
    f.editor.deleteMilestone(1);
    f.editor.addMilestone();
    QCOMPARE(f.editor.workingCopy().last().targetDate, first);

    // A date picked past the deadline is kept at the deadline.
    f.editor.setTargetDate(1, deadline.addingSeconds(3 * day).toDateTime());
    QCOMPARE(f.editor.workingCopy().last().targetDate, deadline);
}

void tst_timelineeditor::targetDateFallsBackToTheDeadline()
{
    TimelineFixture f({u"A"_qs});
    // A deadline that lies in the past, still after the creation date.
    f.task->setCreatedDate(f.clock.now().addingSeconds(-20 * day));
    const Date deadline = f.clock.now().addingSeconds(-5 * day);
    f.task->setDeadline(deadline, true, Calendar());
    f.editor.setHasTargetDate(0, true);
    QCOMPARE(f.editor.workingCopy().first().targetDate, deadline);

    // Without a stored deadline the range runs ten years ahead and the fallback is now.
    f.task->setDeadline(std::nullopt, false, Calendar());
    f.editor.setHasTargetDate(0, false);
    f.editor.setHasTargetDate(0, true);
    QCOMPARE(f.editor.workingCopy().first().targetDate, f.clock.now());
    QVERIFY(f.editor.allowedEnd() > f.clock.now().addingSeconds(3650 * day).toDateTime());
}

void tst_timelineeditor::theLastMilestoneStays()
{
    TimelineFixture f({u"A"_qs});
    f.editor.deleteMilestone(0);
    QCOMPARE(f.editor.workingCopy().size(), 1);
}

void tst_timelineeditor::failedSaveKeepsTheEdits()
{
    TimelineFixture f({u"A+"_qs, u"B"_qs});
    f.refuseTaskWrites();
    f.editor.setTitle(1, u"Final draft"_qs);
    f.editor.addMilestone();
    QVERIFY(!f.editor.save());
    QCOMPARE(f.failures, 1);
    QVERIFY(!f.editor.saveError().isEmpty());
    QCOMPARE(f.editor.workingCopy().size(), 3);
    QCOMPARE(f.editor.workingCopy().at(1).title, u"Final draft"_qs);
    // The task itself is as it was stored.
    QCOMPARE(f.stored(), QStringList({"A+", "B"}));
}

TINDREL_TEST_MAIN(tst_timelineeditor)

#include "tst_timelineeditor.moc"
