// The dashboard's figures and the planning buckets over a whole store's tasks, as every change
// of a task rebuilds them on the main thread: they must fit well within a 16 ms frame.

#include "Dashboard/CalendarPreviewSnapshot.h"
#include "Dashboard/DashboardResults.h"
#include "Dashboard/HomeDashboardSnapshot.h"
#include "Dashboard/HomeWeekCalendarSchedule.h"
#include "Dashboard/TodayPlanningSnapshot.h"
#include "Dashboard/WeekPlanningSnapshot.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskStoreQueries.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>

namespace {

struct Tasks
{
    Calendar calendar{QTimeZone("Europe/Berlin"), QLocale(QLocale::English, QLocale::UnitedKingdom)};
    Date now = calendar.dateBySetting(Date(1'797'000'000), 10, 0);
    std::vector<std::unique_ptr<TindrelTask>> owned;
    QList<TindrelTask *> list;

    explicit Tasks(int count)
    {
        const QStringList subjects{"Physics HL", "Mathematics AA HL", "English A", "Chemistry SL", "History SL", "Spanish B"};
        for (int i = 0; i < count; ++i) {
            const Date deadline = now.addingSeconds(3600.0 * ((i * 37) % (24 * 40) - 24 * 10));
            owned.push_back(std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("Task %1").arg(i), subjects.at(i % subjects.size()),
                TaskType::allCases()[i % 10], deadline, i % 7 != 0, i % 3 == 0, ProgressState::percentage(0.3),
                QString(), now.addingSeconds(-60.0 * i), i % 4 == 0, std::nullopt, i % 3, std::nullopt));
            owned.back()->setEstimatedMinutes(20 + i % 90);
            if (i % 4 == 0)
                owned.back()->setCompletedDate(now.addingSeconds(-3600.0 * (i % 300)));
            if (i % 5 == 0)
                owned.back()->setPlannedDate(deadline.addingSeconds(-86400), calendar);
            if (i % 6 == 0) {
                owned.back()->setExternalSourceRawValue(QStringLiteral("manageBac"));
                owned.back()->setRemoteScoreEarned(i % 20);
                owned.back()->setRemoteScorePossible(20);
            }
            list.append(owned.back().get());
        }
    }
};

void BM_dashboardFigures(benchmark::State &state)
{
    const Tasks tasks(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(HomeDashboardSnapshot::build(tasks.list, tasks.now, tasks.calendar));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_dashboardFigures)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_planningBuckets(benchmark::State &state)
{
    const Tasks tasks(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(TodayPlanningSnapshot::build(tasks.list, tasks.now, tasks.calendar));
        benchmark::DoNotOptimize(WeekPlanningSnapshot::build(tasks.list, tasks.now, tasks.calendar));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_planningBuckets)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// What the calendar card and the results section rebuild on every change: the month grid with
// its selected day, the week strip's seven passes, and the results with their subjects.
void BM_calendarAndResults(benchmark::State &state)
{
    const Tasks tasks(int(state.range(0)));
    QList<TindrelTask *> deadlines;
    for (TindrelTask *task : tasks.list)
        if (HomeDashboardSnapshot::isDeadlineTask(*task))
            deadlines.append(task);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalendarPreviewSnapshot::build(deadlines, tasks.now, tasks.now, tasks.calendar));
        for (const Date day : HomeWeekCalendarSchedule::days(tasks.now, tasks.calendar))
            benchmark::DoNotOptimize(HomeWeekCalendarSchedule::tasks(tasks.list, day, tasks.calendar));
        benchmark::DoNotOptimize(DashboardResults::build(tasks.list));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_calendarAndResults)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

/** The tasks saved in a store file of their own, opened afresh for each start. */
struct StoredTasks
{
    QTemporaryDir dir;
    Tasks tasks;
    QString path = dir.filePath(QStringLiteral("Tindrel.store"));

    explicit StoredTasks(int count) : tasks(count)
    {
        auto container = ModelContainer::open(path, TindrelPersistence::models());
        ModelContext &context = *container.value()->mainContext();
        for (const auto &task : tasks.owned)
            context.insert(TindrelTask::fromValues(task->values()));
        if (!context.save())
            qFatal("the bench store cannot be saved");
    }
    [[nodiscard]] std::unique_ptr<ModelContainer> open() const
    {
        return std::move(ModelContainer::open(path, TindrelPersistence::models()).value());
    }
};

// The home's first figures at start-up, from a store nothing has read yet: every task built and
// walked, against the store's counts and a window of rows.
void BM_firstFiguresFromRecords(benchmark::State &state)
{
    const StoredTasks stored(int(state.range(0)));
    for (auto _ : state) {
        const auto container = stored.open();
        const auto tasks = container->mainContext()->fetch<TindrelTask>();
        benchmark::DoNotOptimize(HomeDashboardSnapshot::build(tasks.value(), stored.tasks.now, stored.tasks.calendar));
    }
}
BENCHMARK(BM_firstFiguresFromRecords)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_firstFiguresFromStore(benchmark::State &state)
{
    const StoredTasks stored(int(state.range(0)));
    for (auto _ : state) {
        const auto container = stored.open();
        TindrelTaskStoreQueries store(*container->mainContext());
        benchmark::DoNotOptimize(HomeDashboardSnapshot::fromStore(store, stored.tasks.now, stored.tasks.calendar));
    }
}
BENCHMARK(BM_firstFiguresFromStore)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
