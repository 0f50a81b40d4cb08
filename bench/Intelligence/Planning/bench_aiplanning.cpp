// A week's plan for 1,000 and 10,000 open tasks (snapshot, candidates, scheduler), the snapshot and
// context JSON a model reads, and the smart-priority scanner's pass without a model: in the steady
// state, and on a first start whose pass changes every task, against one save of the same changes.

#include "Intelligence/Planning/AIContextBuilder.h"
#include "Intelligence/Planning/AIPlanningEngine.h"
#include "Intelligence/Planning/AIPlanningSnapshot.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
const Calendar &calendar()
{
    static const Calendar london(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom));
    return london;
}
const Date now = *calendar().date({2026, 5, 4, 8, 0, 0, 0});

std::unique_ptr<TindrelTask> makeTask(int i)
{
    // Deadlines spread over two months, some planned by hand, a tenth without a deadline.
    const std::optional<Date> deadline = i % 10 ? std::optional(now.addingSeconds((i % 60) * 86400.0 + 3600 * (i % 12))) : std::nullopt;
    auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Task %1 with a realistic title").arg(i),
                                              QStringLiteral("Physics"), TaskType::assignment, deadline, deadline.has_value(), true,
                                              ProgressState::percentage(0.1 * (i % 5)), QStringLiteral("Notes about the task"),
                                              now, false, std::nullopt, i % 3,
                                              i % 17 == 0 ? std::optional(now.addingSeconds(86400)) : std::nullopt, calendar());
    task->setEstimatedMinutes(30 + (i % 8) * 15);
    task->setDetail(QStringLiteral("Read the chapter and answer the questions at the end."));
    return task;
}

struct Tasks
{
    std::vector<std::unique_ptr<TindrelTask>> owned;
    QList<TindrelTask *> list;
    explicit Tasks(int count)
    {
        for (int i = 0; i < count; ++i) {
            owned.push_back(makeTask(i));
            list.append(owned.back().get());
        }
    }
};

/** Evenings 16:00–21:00 for the coming week, each window ending before midnight. */
QList<AIAvailableInterval> week()
{
    QList<AIAvailableInterval> windows;
    for (int d = 0; d < 7; ++d) {
        const Date day = calendar().adding(Calendar::Unit::Day, d, calendar().startOfDay(now));
        windows.append({calendar().dateBySetting(day, 16, 0), calendar().dateBySetting(day, 21, 0)});
    }
    return windows;
}

void BM_PlanAWeek(benchmark::State &state)
{
    const Tasks tasks(int(state.range(0)));
    const QList<AIAvailableInterval> windows = week();
    for (auto _ : state) {
        const auto candidates = AIContextBuilder::upcoming(AIPlanningSnapshot::tasks(tasks.list, false), now, calendar());
        auto proposal = AIPlanningEngine::propose(candidates, windows, {}, {}, now, calendar());
        if (!proposal)
            state.SkipWithError("no plan");
        benchmark::DoNotOptimize(proposal);
    }
}
BENCHMARK(BM_PlanAWeek)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SchedulerOnly(benchmark::State &state)
{
    const Tasks tasks(1000);
    const auto candidates = AIContextBuilder::upcoming(AIPlanningSnapshot::tasks(tasks.list, false), now, calendar());
    const QList<AIAvailableInterval> windows = week();
    for (auto _ : state)
        benchmark::DoNotOptimize(AIPlanningEngine::propose(candidates, windows, {}, {}, now, calendar()));
}
BENCHMARK(BM_SchedulerOnly)->Unit(benchmark::kMillisecond);

void BM_SnapshotForTheModel(benchmark::State &state)
{
    const Tasks tasks(int(state.range(0)));
    for (auto _ : state) {
        const auto snapshots = AIPlanningSnapshot::tasks(tasks.list, true);
        benchmark::DoNotOptimize(AIContextBuilder::fullTasksJSON(snapshots, now, calendar(), 32000, QLocale::c()));
    }
}
BENCHMARK(BM_SnapshotForTheModel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

QCoro::Task<void> scanOnce(AISmartPriorityScanner &scanner, QList<TindrelTask *> tasks, ModelContext &context)
{
    co_await scanner.scan(std::move(tasks), context);
}

void BM_ScannerPass(benchmark::State &state)
{
    QTemporaryDir dir;
    auto container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("b.store")), TindrelPersistence::models()).value());
    ModelContext &context = *container->mainContext();
    // The steady state: every task already holds, and the record already names, what the rules recommend.
    QList<TindrelTask *> tasks;
    QJsonObject record;
    for (int i = 0; i < int(state.range(0)); ++i) {
        TindrelTask *task = context.insert(makeTask(i));
        task->setImportance(AIPriorityAssessment(AIPriorityInput::fromTask(*task, true), std::nullopt, now).recommendedPriority);
        record.insert(task->id().toString(QUuid::WithoutBraces).toUpper(),
                      QJsonObject{{QStringLiteral("lastAppliedPriority"), task->importance()}});
        tasks.append(task);
    }
    if (!context.save())
        state.SkipWithError("not saved");
    QDir().mkpath(dir.filePath(QStringLiteral("State")));
    QFile file(dir.filePath(QStringLiteral("State/smart-priority.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(record).toJson(QJsonDocument::Compact)) < 0)
        state.SkipWithError("no record");
    file.close();
    AISmartPriorityState priority(dir.filePath(QStringLiteral("State")), nullptr);
    auto defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d.ini")));
    ManualClock clock(now);
    AISmartPriorityScanner scanner(&priority, defaults, &clock);
    if (priority.hasError())
        state.SkipWithError("the record was not read");
    for (auto _ : state)
        scanOnce(scanner, tasks, context);
}
BENCHMARK(BM_ScannerPass)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

/**
 * A first start: no record yet, and every task stored at another priority than the rules give. The
 * pass (rules, record, save) runs against the yardstick of the store saving the same changes alone,
 * in turn in each iteration; the ratio is what the pass adds to the save it cannot avoid.
 */
void BM_FirstPassAgainstOneSave(benchmark::State &state)
{
    QTemporaryDir dir;
    auto container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("b.store")), TindrelPersistence::models()).value());
    ModelContext &context = *container->mainContext();
    QList<TindrelTask *> tasks;
    QList<qint64> recommended;
    for (int i = 0; i < int(state.range(0)); ++i) {
        TindrelTask *task = context.insert(makeTask(i));
        tasks.append(task);
        recommended.append(AIPriorityAssessment(AIPriorityInput::fromTask(*task, true), std::nullopt, now).recommendedPriority);
    }
    const auto setAll = [&](bool right) {
        ModelContext::Batch batch(context);
        for (qsizetype i = 0; i < tasks.size(); ++i)
            tasks[i]->setImportance(right ? recommended[i] : (recommended[i] + 1) % 3);
        return bool(context.save());
    };
    if (!setAll(false))
        state.SkipWithError("not saved");
    const QString root = dir.filePath(QStringLiteral("State"));
    auto defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d.ini")));
    ManualClock clock(now);
    using Steady = std::chrono::steady_clock;
    std::vector<double> pass, save, ratios;
    for (auto _ : state) {
        QFile::remove(root + QStringLiteral("/smart-priority.json"));
        AISmartPriorityState priority(root, nullptr);
        AISmartPriorityScanner scanner(&priority, defaults, &clock);
        const auto start = Steady::now();
        scanOnce(scanner, tasks, context);
        pass.push_back(std::chrono::duration<double, std::milli>(Steady::now() - start).count());
        if (tasks.first()->importance() != recommended.first() || context.hasChanges() || priority.hasError())
            state.SkipWithError("the pass did not apply");
        if (!setAll(false))
            state.SkipWithError("not saved");
        const auto saveStart = Steady::now();
        if (!setAll(true))
            state.SkipWithError("not saved");
        save.push_back(std::chrono::duration<double, std::milli>(Steady::now() - saveStart).count());
        ratios.push_back(pass.back() / save.back());
        if (!setAll(false))
            state.SkipWithError("not saved");
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["pass_ms"] = median(pass);
    state.counters["save_ms"] = median(save);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_FirstPassAgainstOneSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
