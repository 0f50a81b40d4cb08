// The task page's table over a live query of 10,000 and 100,000 stored tasks: one typed character
// in the search, a change of sort order, and a change of one task's deadline while searching.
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
    TindrelTask *edited = nullptr;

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
            TindrelTask *inserted = context.insert(std::move(task));
            if (i == count / 2 + 12) // a title "chapter 12" finds
                edited = inserted;
        }
        (void)context.save();
        tasks = LiveQueryModel::create<TindrelTask>(
            &context, {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            &table);
        table.setSourceModel(tasks);
    }
};

Fixture &fixtureFor(int count)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &fixture = fixtures[count];
    if (!fixture)
        fixture = std::make_unique<Fixture>(count);
    return *fixture;
}

void BM_TypeOneCharacter(benchmark::State &state)
{
    Fixture *fixture = &fixtureFor(int(state.range(0)));
    fixture->table.setSortOrder(TindrelTaskSortOrder::smart);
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
    Fixture *fixture = &fixtureFor(int(state.range(0)));
    fixture->table.setSearchText(QString());
    bool byTitle = false;
    for (auto _ : state) {
        fixture->table.setSortOrder(byTitle ? TindrelTaskSortOrder::title : TindrelTaskSortOrder::smart);
        byTitle = !byTitle;
        benchmark::DoNotOptimize(fixture->table.count());
    }
}
BENCHMARK(BM_SortOnly)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A deadline moved by a day while "chapter 1" is searched: the row moves in the smart order.
void BM_EditOneTask(benchmark::State &state)
{
    Fixture *fixture = &fixtureFor(int(state.range(0)));
    fixture->table.setSortOrder(TindrelTaskSortOrder::smart);
    fixture->table.setSearchText(QStringLiteral("chapter 1"));
    const Date deadline = fixture->edited->deadline().value_or(Date(800'000'000.0));
    bool later = false;
    for (auto _ : state) {
        later = !later;
        fixture->edited->setDeadline(deadline.addingSeconds(later ? 86400.0 : 0.0));
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(fixture->table.count());
    }
}
BENCHMARK(BM_EditOneTask)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
