// One typed character in the task page's search: the table filters all tasks again and sorts the
// passing ones in the list order, over a live query of 10,000 and 100,000 stored tasks.
#include "Desktop/Workspaces/MacTaskTableModel.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    LiveQueryModel *tasks = nullptr;
    MacTaskTableModel table;

    explicit Fixture(int count)
    {
        container = std::move(
            ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        const QStringList subjects{"Physics HL", "Mathematics AA HL", "English B SL", "TOK", "EE", "Biology SL"};
        for (int i = 0; i < count; ++i) {
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("Task %1 about chapter %2").arg(i).arg(i % 40),
                subjects.at(i % subjects.size()), TaskType(TaskType::allCases()[size_t(i % 10)]),
                Date(800'000'000.0 + (i % 997) * 3600.0), i % 2 == 0, true, ProgressState::percentage(0.2),
                QStringLiteral("Notes for task %1").arg(i), Date(790'000'000.0 + i * 60.0), false, std::nullopt,
                i % 3, std::nullopt);
            task->setIsPinned(i % 500 == 0);
            context.insert(std::move(task));
        }
        (void)context.save();
        tasks = LiveQueryModel::create<TindrelTask>(
            &context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            &table);
        table.setSourceModel(tasks);
    }
};

void BM_TypeOneCharacter(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &fixture = fixtures[int(state.range(0))];
    if (!fixture)
        fixture = std::make_unique<Fixture>(int(state.range(0)));
    // "chapter 1" matches about a quarter of the titles; the next character narrows it.
    bool longer = false;
    for (auto _ : state) {
        fixture->table.setSearchText(longer ? QStringLiteral("chapter 12") : QStringLiteral("chapter 1"));
        longer = !longer;
        benchmark::DoNotOptimize(fixture->table.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TypeOneCharacter)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SortOnly(benchmark::State &state)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &fixture = fixtures[int(state.range(0))];
    if (!fixture)
        fixture = std::make_unique<Fixture>(int(state.range(0)));
    bool byTitle = false;
    for (auto _ : state) {
        fixture->table.setSortOrder(byTitle ? TindrelTaskSortOrder::title : TindrelTaskSortOrder::smart);
        byTitle = !byTitle;
        benchmark::DoNotOptimize(fixture->table.count());
    }
}
BENCHMARK(BM_SortOnly)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
