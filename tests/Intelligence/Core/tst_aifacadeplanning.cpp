// The facade's planning, priority and extraction operations over the scripted local model.
#include "FakeAIBackends.h"
#include "Intelligence/Models/CancellationToken.h"
#include "Platform/Calendar.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

namespace {
/** Runs the task, moving the manual clock a router sleep (0.125 s) whenever it waits. The planner
 *  runs on a worker thread: each round waits for an event (its result, or the 5 ms tick) rather
 *  than spinning, which on a loaded machine could use up every round before the worker ran. */
template<class T>
T settle(AITestBackends &b, QCoro::Task<T> &&task)
{
    std::optional<T> out;
    QEventLoop loop;
    auto waiter = detail::awaitInto(std::move(task), &out, &loop);
    QTimer tick;
    tick.start(5);
    for (int n = 0; !out && n < 5000; ++n) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (!out)
            b.clock.advance(0.125);
    }
    if (!out)
        qFatal("The facade's task did not finish");
    return std::move(*out);
}

const Calendar utc(QTimeZone::utc(), QLocale::c());

AIPlanningTask task(qint64 minutes)
{
    AIPlanningTask t;
    t.id = QUuid::createUuid();
    t.title = QStringLiteral("Essay");
    t.type = QStringLiteral("assignment");
    t.estimatedMinutes = minutes;
    return t;
}
} // namespace

class tst_aifacadeplanning : public QObject
{
    Q_OBJECT

    std::unique_ptr<AITestBackends> b;
    void useLocalModel()
    {
        b->localModels.installed = FakeLocalAIModelSource::model();
        b->store->select(AIActiveBackend::localMLX());
    }

private Q_SLOTS:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }
    void init() { b = std::make_unique<AITestBackends>(); }

    void plansWithoutAModel()
    {
        const Date now = b->clock.now();
        const auto plan = settle(*b, b->intelligence->createPlan({task(45)}, {{now, now.addingSeconds(7200)}}, {}, {}, now, utc));
        QVERIFY(plan);
        QCOMPARE(plan->sessions.size(), 2);
        QVERIFY(b->runtime.requests.isEmpty());
        AIPlanningConstraint unsupported;
        unsupported.unsupported = {QStringLiteral("no maths")};
        QCOMPARE(settle(*b, b->intelligence->createPlan({task(45)}, {}, {}, unsupported, now, utc)).error().code,
                 AIErrorCode::invalidPlan);
        auto token = std::make_shared<AICancellation>();
        token->cancel();
        QCOMPARE(settle(*b, b->intelligence->createPlan({task(45)}, {{now, now.addingSeconds(7200)}}, {}, {}, now, utc, token))
                     .error()
                     .code,
                 AIErrorCode::cancelled);
    }

    void priorityVerdictsAreGrounded()
    {
        useLocalModel();
        AIPriorityInput input;
        input.taskID = QUuid::createUuid();
        input.title = QStringLiteral("Mock exam");
        input.requirements = QStringLiteral("This is important.");
        input.type = QStringLiteral("exam");
        input.deadline = b->clock.now().addingSeconds(5 * 86400);
        b->runtime.reply(QStringLiteral(" Mandatory\n"));
        const auto backed = settle(*b, b->intelligence->assessPriority(input));
        QVERIFY(backed && backed->model);
        QCOMPARE(backed->model->evidence, QStringLiteral("This is important"));
        QCOMPARE(backed->recommendedPriority, 2);
        QCOMPARE(b->runtime.requests.first().input, input.evidenceSource());

        input.requirements = QStringLiteral("Read chapter 2.");
        b->runtime.reply(QStringLiteral("mandatory"));
        const auto unbacked = settle(*b, b->intelligence->assessPriority(input));
        QVERIFY(unbacked && !unbacked->model);
        QCOMPARE(unbacked->recommendedPriority, 1);
        b->runtime.reply(QStringLiteral("mandatory."));
        QVERIFY(!settle(*b, b->intelligence->assessPriority(input))->model);

        // The scanner's binding: the local model's version, and the same assessment.
        const auto access = b->intelligence->priorityModelAccess();
        QVERIFY(access.ready());
        QCOMPARE(access.modelVersion(), std::optional(FakeLocalAIModelSource::model().manifest.version));
        b->runtime.fail(AIErrorCode::runtimeBusy);
        QVERIFY(!settle(*b, access.assess(input)));
        b->localModels.installed.reset();
        QVERIFY(!access.ready());
    }

    void extractionIsValidatedAgainstTheNotice()
    {
        useLocalModel();
        b->runtime.reply(QStringLiteral(R"({"tasks":[{"title":" Lab report ","subject":"Chemistry","type":"practical","requirements":"r",)"
                                        R"("deadlineText":"tomorrow","deadlineISO":"2030-01-01","estimatedMinutes":60,"confidence":0.9}]})"));
        const Calendar shanghai(QTimeZone("Asia/Shanghai"), QLocale::c());
        const Date now = *shanghai.date({2026, 5, 6, 9, 30, 0, 0});
        const auto proposals = settle(*b, b->intelligence->extractTaskProposals(QStringLiteral("Lab report due tomorrow."),
                                                                               {QStringLiteral("Chemistry SL")}, now, shanghai,
                                                                               {QStringLiteral("lab report")}));
        QVERIFY(proposals);
        QCOMPARE(proposals->size(), 1);
        const AIValidatedTask &p = proposals->first();
        QCOMPARE(p.title, QStringLiteral("Lab report"));
        QCOMPARE(p.subject, QStringLiteral("Chemistry SL"));
        QCOMPARE(p.deadline, shanghai.date({2026, 5, 7, 23, 59, 0, 0}));
        QCOMPARE(p.warnings.first(), QStringLiteral("A task with this title already exists."));
        QVERIFY(b->runtime.requests.first().systemPrompt.contains(QStringLiteral("2026-05-06T09:30:00+08:00 (Wednesday)")));

        b->runtime.reply(QStringLiteral(R"({"tasks":[{"title":"x","subject":"","type":"Exam","requirements":"",)"
                                        R"("deadlineText":"","estimatedMinutes":1,"confidence":1}]})"));
        QCOMPARE(settle(*b, b->intelligence->extractTaskProposals(QStringLiteral("n"), {}, now, shanghai, {})).error().code,
                 AIErrorCode::invalidDraft);
    }
};

TINDREL_TEST_MAIN(tst_aifacadeplanning)
#include "tst_aifacadeplanning.moc"
