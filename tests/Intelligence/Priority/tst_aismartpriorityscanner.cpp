// The background scanner over a scripted model on the manual clock.
#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"
#include "PriorityFixture.h"
#include "TestMain.h"

#include <QtCore/QCoreApplication>

#include <qcoro/qcorosignal.h>

namespace {
/** Holds a model call open until the test releases it. */
class Gate : public QObject
{
    Q_OBJECT
public:
    bool holding = false;
    void release()
    {
        holding = false;
        Q_EMIT released();
    }
Q_SIGNALS:
    void released();
};

/** A model that calls everything "mandatory" (or fails), recording the titles it was asked about. */
struct ScriptedModel
{
    Clock *clock;
    std::optional<QString> version = QStringLiteral("1.0");
    bool installed = true;
    QStringList asked;
    int failOnCall = -1;
    Gate gate;

    AISmartPriorityScanner::ModelAccess access()
    {
        return {[this] { return installed; }, [this] { return installed ? version : std::nullopt; },
                [this](AIPriorityInput input) -> QCoro::Task<std::optional<AIPriorityAssessment>> {
                    asked.append(input.title);
                    const bool fails = failOnCall == asked.size();
                    if (gate.holding)
                        co_await qCoro(&gate, &Gate::released);
                    if (fails)
                        co_return std::nullopt;
                    co_return AIPriorityAssessment(input, AIPriorityEvidence::ground(AIPriorityEvidence::Signal::mandatory,
                                                                                     input.evidenceSource()),
                                                   clock->now());
                }};
    }
};

/** Lets awaited signals resume their coroutines, which QCoro does from the event loop. */
void settle()
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

QCoro::Task<void> runScan(AISmartPriorityScanner &scanner, QList<TindrelTask *> tasks, ModelContext &context, bool *done,
                          std::shared_ptr<CancellationToken> cancellation = {})
{
    co_await scanner.scan(std::move(tasks), context, std::move(cancellation));
    *done = true;
}
} // namespace

class tst_aismartpriorityscanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutAModelTheLocalRulesApply()
    {
        PriorityFixture f;
        TindrelTask *soon = f.add(QStringLiteral("Soon"), f.inHours(10), 0);
        TindrelTask *done = f.add(QStringLiteral("Done"), f.inHours(10), 0);
        done->setIsCompleted(true);
        QVERIFY(f.context().save());
        AISmartPriorityState state(f.root, &f.persistence);
        ScriptedModel model{&f.clock};
        model.installed = false;
        AISmartPriorityScanner scanner(&state, f.defaults, &f.clock, model.access());
        bool finished = false;
        runScan(scanner, {soon, done}, f.context(), &finished);
        QVERIFY(finished);
        QCOMPARE(soon->importance(), 2);
        QCOMPARE(done->importance(), 0);
        QVERIFY(model.asked.isEmpty());
    }

    void asksInDeadlineOrderOneAtATime()
    {
        PriorityFixture f;
        // "important" backs the mandatory verdict: an exam due in five days rises from medium to high.
        TindrelTask *undated = f.add(QStringLiteral("Undated"), std::nullopt, 0);
        TindrelTask *month = f.add(QStringLiteral("Month"), f.inHours(24 * 30), 0);
        TindrelTask *exam = f.add(QStringLiteral("Important exam"), f.inHours(120), 1, TaskType::exam);
        TindrelTask *manual = f.add(QStringLiteral("Mine"), f.inHours(1), 0);
        AISmartPriorityState state(f.root, &f.persistence);
        state.markManual(manual->id());
        ScriptedModel model{&f.clock};
        AISmartPriorityScanner scanner(&state, f.defaults, &f.clock, model.access());
        bool finished = false;
        runScan(scanner, {undated, month, exam, manual}, f.context(), &finished);
        QCOMPARE(model.asked, QStringList{QStringLiteral("Important exam")});
        QCOMPARE(exam->importance(), 2);
        f.clock.advance(0.24);
        settle();
        QCOMPARE(model.asked.size(), 1);
        f.clock.advance(0.01);
        settle();
        QCOMPARE(model.asked, (QStringList{QStringLiteral("Important exam"), QStringLiteral("Month")}));
        f.clock.advance(0.25);
        settle();
        f.clock.advance(0.25);
        settle();
        QVERIFY(finished);
        QCOMPARE(model.asked.last(), QStringLiteral("Undated"));
        QCOMPARE(manual->importance(), 0);
        QVERIFY(!scanner.isScanning());
        QVERIFY(scanner.assessment(*exam));

        // A steady state asks nothing; a deadline that moves within two days raises the task by the rules alone.
        month->setDeadline(f.inHours(20), true, Calendar());
        QVERIFY(f.context().save());
        // The student's save moved the priority record out of step only if the priority changed: it did not.
        finished = false;
        runScan(scanner, {undated, month, exam, manual}, f.context(), &finished);
        QVERIFY(finished);
        QCOMPARE(model.asked.size(), 3);
        QCOMPARE(month->importance(), 2);
    }

    // Between model calls each candidate is found again by its id, not by reading every task.
    void candidatesAreFoundByTheirId()
    {
        PriorityFixture f;
        QList<TindrelTask *> tasks;
        for (int i = 0; i < 300; ++i)
            tasks.append(f.add(QStringLiteral("Task %1").arg(i), f.inHours(24 * 3 + i), 1));
        QVERIFY(f.context().save());
        AISmartPriorityState state(f.root, &f.persistence);
        ScriptedModel model{&f.clock};
        AISmartPriorityScanner scanner(&state, f.defaults, &f.clock, model.access());
        bool finished = false;
        runScan(scanner, tasks, f.context(), &finished);
        QCOMPARE(model.asked.size(), 1);
        const quint64 reads = f.context().readQueryCount();
        for (int call = 0; call < 4; ++call) {
            f.clock.advance(0.25);
            settle();
        }
        QCOMPARE(model.asked.size(), 5);
        QCOMPARE(f.context().readQueryCount(), reads);
        QVERIFY(!finished);
    }

    void aFailedCallEndsTheScan()
    {
        PriorityFixture f;
        QList<TindrelTask *> tasks{f.add(QStringLiteral("A"), f.inHours(100)), f.add(QStringLiteral("B"), f.inHours(200)),
                                   f.add(QStringLiteral("C"), f.inHours(300))};
        AISmartPriorityState state(f.root, &f.persistence);
        ScriptedModel model{&f.clock};
        model.failOnCall = 1;
        AISmartPriorityScanner scanner(&state, f.defaults, &f.clock, model.access());
        bool finished = false;
        runScan(scanner, tasks, f.context(), &finished);
        QVERIFY(finished);
        QCOMPARE(model.asked, QStringList{QStringLiteral("A")});
        QVERIFY(scanner.activeTaskID().isNull());
        model.failOnCall = -1;
        finished = false;
        runScan(scanner, tasks, f.context(), &finished);
        for (int pause = 0; pause < 3; ++pause) {
            f.clock.advance(0.25);
            settle();
        }
        QVERIFY(finished);
        QCOMPARE(model.asked, (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    }

    void whatChangesMeanwhileIsNotApplied()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Important essay"), f.inHours(120), 0, TaskType::exam);
        AISmartPriorityState state(f.root, &f.persistence);
        ScriptedModel model{&f.clock};
        AISmartPriorityScanner scanner(&state, f.defaults, &f.clock, model.access());

        model.gate.holding = true;
        bool finished = false;
        runScan(scanner, {task}, f.context(), &finished);
        QCOMPARE(scanner.activeTaskID(), task->id());
        bool second = false;
        runScan(scanner, {task}, f.context(), &second); // one scan at a time
        QVERIFY(second);
        QCOMPARE(model.asked.size(), 1);
        model.version = QStringLiteral("2.0"); // the model changed while it answered
        model.gate.release();
        settle();
        QVERIFY(finished);
        QVERIFY(!scanner.assessment(*task));
        QCOMPARE(task->importance(), 1); // the local rules only: due this week, an exam

        model.gate.holding = true;
        finished = false;
        runScan(scanner, {task}, f.context(), &finished);
        task->setTitle(QStringLiteral("Important essay, second draft"));
        QVERIFY(f.context().save());
        model.gate.release();
        settle();
        QVERIFY(finished);
        QVERIFY(!scanner.assessment(*task));
        finished = false;
        runScan(scanner, {task}, f.context(), &finished);
        QCOMPARE(model.asked.last(), QStringLiteral("Important essay, second draft"));
        QCOMPARE(task->importance(), 2);
    }

    void cancellationEndsTheScan()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("A"), f.inHours(100));
        AISmartPriorityState state(f.root, &f.persistence);
        ScriptedModel model{&f.clock};
        model.gate.holding = true;
        AISmartPriorityScanner scanner(&state, f.defaults, &f.clock, model.access());
        auto token = std::make_shared<CancellationToken>();
        bool finished = false;
        runScan(scanner, {task}, f.context(), &finished, token);
        token->cancel();
        model.gate.release();
        settle();
        QVERIFY(finished);
        QVERIFY(!scanner.isScanning());
        QVERIFY(!scanner.assessment(*task));
    }
};

TINDREL_TEST_MAIN(tst_aismartpriorityscanner)
#include "tst_aismartpriorityscanner.moc"
