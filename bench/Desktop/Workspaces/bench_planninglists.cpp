// One evaluation of the Today and This Week page: bucketing every task of its live query by day
// and building the rows of the listed ones, over 1,000, 10,000 and 100,000 stored tasks.
#include "Desktop/Workspaces/MacPlanningState.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/CalendarSource.h"
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
const QTimeZone berlin("Europe/Berlin");
const Date now = Date::fromDateTime(QDateTime(QDate(2026, 12, 16), QTime(10, 0), berlin));

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    ManualClock clock{now};
    CalendarSource calendar{[] { return Calendar(berlin, QLocale(QStringLiteral("en_GB"))); }};
    TaskServices services{{&clock, &calendar}};
    MacPlanningState page;

    explicit Fixture(int count)
    {
        container = std::move(
            ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        // Deadlines and planned dates spread over two months around today, a tenth completed.
        for (int i = 0; i < count; ++i) {
            const Date deadline = now.addingSeconds(((i * 7919) % (60 * 24)) * 3600.0 - 30 * 86400.0);
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("Task %1").arg(i), QStringLiteral("Physics HL"), TaskType::assignment,
                deadline, i % 3 != 0, false, ProgressState::percentage(0), QString(), Date(790'000'000.0 + i * 60.0),
                i % 10 == 0, std::nullopt, i % 3, i % 4 == 0 ? std::optional<Date>(deadline.addingSeconds(-86400.0)) : std::nullopt);
            context.insert(std::move(task));
        }
        (void)context.save();
        services.setContext(&context);
        page.setServices(&services);
    }
};

void evaluate(benchmark::State &state, const QString &mode)
{
    static std::map<int, std::unique_ptr<Fixture>> fixtures;
    auto &fixture = fixtures[int(state.range(0))];
    if (!fixture)
        fixture = std::make_unique<Fixture>(int(state.range(0)));
    fixture->page.setModeValue(mode);
    for (auto _ : state) {
        fixture->page.reload();
        benchmark::DoNotOptimize(fixture->page.visibleTaskCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_TodayPage(benchmark::State &state) { evaluate(state, QStringLiteral("today")); }
void BM_WeekPage(benchmark::State &state) { evaluate(state, QStringLiteral("week")); }
BENCHMARK(BM_TodayPage)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WeekPage)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
