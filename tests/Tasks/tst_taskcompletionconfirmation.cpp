#include "TaskDetailFixture.h"
#include "TestMain.h"

#include "Tasks/Detail/TaskCompletionConfirmationState.h"

class tst_taskcompletionconfirmation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void asksWithTheWarningOnlyWhenItApplies_data();
    void asksWithTheWarningOnlyWhenItApplies();
    void completingTicksEverySubtaskAndSaves();
    void reopeningLeavesTheSubtasks();
    void cancelChangesNothing();
    void rechecksTheTaskWhenTheAnswerComes();
};

void tst_taskcompletionconfirmation::asksWithTheWarningOnlyWhenItApplies_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<QList<bool>>("subtasks");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("warns");

    QTest::newRow("open, no subtasks") << false << QList<bool>{} << "Mark Complete" << false;
    QTest::newRow("open, all ticked") << false << QList<bool>{true, true} << "Mark Complete" << false;
    QTest::newRow("open, one open") << false << QList<bool>{true, false} << "Mark Complete" << true;
    QTest::newRow("completed, one open") << true << QList<bool>{false} << "Mark Incomplete" << false;
}

void tst_taskcompletionconfirmation::asksWithTheWarningOnlyWhenItApplies()
{
    QFETCH(bool, completed);
    QFETCH(QList<bool>, subtasks);
    QFETCH(QString, title);
    QFETCH(bool, warns);
    // A title that is also a catalogue key is still shown as it stands.
    TaskDetailFixture f(QStringLiteral("Cancel"));
    f.task->setIsCompleted(completed);
    for (bool ticked : subtasks)
        f.addSubtask(QStringLiteral("step"), ticked);

    TaskCompletionConfirmationState question;
    question.setServices(&f.services);
    QVERIFY(!question.presented());
    question.setTaskID(f.taskID());
    QVERIFY(question.presented());
    QCOMPARE(question.title(), title);
    QCOMPARE(question.showsSubtaskWarning(), warns);
    QCOMPARE(question.message(), warns ? QStringLiteral("Cancel\nCompleting this task will also mark every subtask as complete.")
                                       : QStringLiteral("Cancel"));
}

void tst_taskcompletionconfirmation::completingTicksEverySubtaskAndSaves()
{
    TaskDetailFixture f;
    TindrelSubtask *open = f.addSubtask(QStringLiteral("Graphs"), false);
    TindrelSubtask *done = f.addSubtask(QStringLiteral("Data"), true);
    TaskCompletionConfirmationState question;
    question.setServices(&f.services);
    question.setTaskID(f.taskID());
    question.confirm();

    QVERIFY(f.task->isCompleted());
    QVERIFY(f.task->completedDate().has_value());
    QVERIFY(open->isCompleted() && done->isCompleted());
    QVERIFY(!f.context().hasChanges());
    QCOMPARE(question.taskID(), QString());
    QVERIFY(!question.presented());
}

void tst_taskcompletionconfirmation::reopeningLeavesTheSubtasks()
{
    TaskDetailFixture f;
    TindrelSubtask *open = f.addSubtask(QStringLiteral("Graphs"), false);
    f.task->setIsCompleted(true);
    f.task->setCompletedDate(f.clock.now());
    QVERIFY(f.persistence.save(f.context()));

    TaskCompletionConfirmationState question;
    question.setServices(&f.services);
    question.setTaskID(f.taskID());
    question.confirm();
    QVERIFY(!f.task->isCompleted());
    QCOMPARE(f.task->completedDate(), std::nullopt);
    QVERIFY(!open->isCompleted());
    QVERIFY(!f.context().hasChanges());
}

void tst_taskcompletionconfirmation::cancelChangesNothing()
{
    TaskDetailFixture f;
    TaskCompletionConfirmationState question;
    question.setServices(&f.services);
    question.setTaskID(f.taskID());
    question.cancel();
    QVERIFY(!f.task->isCompleted());
    QVERIFY(!question.presented());
}

void tst_taskcompletionconfirmation::rechecksTheTaskWhenTheAnswerComes()
{
    TaskDetailFixture f;
    TaskCompletionConfirmationState question;
    question.setServices(&f.services);
    question.setTaskID(f.taskID());
    QCOMPARE(question.title(), QStringLiteral("Mark Complete"));

    // Completed elsewhere while the question was up: the answer reopens what is there now.
    f.task->setCompleted(true, false);
    QVERIFY(f.persistence.save(f.context()));
    QCOMPARE(question.title(), QStringLiteral("Mark Incomplete"));
    question.confirm();
    QVERIFY(!f.task->isCompleted());

    // Moved to Recently Deleted meanwhile: the answer only closes the question.
    question.setTaskID(f.taskID());
    f.task->setDeletedDate(f.clock.now());
    QVERIFY(f.persistence.save(f.context()));
    question.confirm();
    QVERIFY(!f.task->isCompleted());
    QVERIFY(!question.presented());

    // Gone altogether: nothing to flip, nothing asked.
    f.context().remove(f.task);
    QVERIFY(f.persistence.save(f.context()));
    question.setTaskID(f.taskID());
    QVERIFY(!question.presented());
    question.confirm();
    QCOMPARE(f.failures, 0);
}

TINDREL_TEST_MAIN(tst_taskcompletionconfirmation)

#include "tst_taskcompletionconfirmation.moc"
