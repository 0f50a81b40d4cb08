// The Today and This Week page over 1,000, 10,000 and 100,000 stored tasks: one evaluation from
// scratch (bucketing every task of its live query by day, the rows of the listed ones), and what
// the page does after a student changes one task (the work of the frame that shows the change).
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
    TindrelTask *edited = nullptr;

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
            TindrelTask *inserted = context.insert(std::move(task));
            if (i == count / 2)
                edited = inserted;
        }
        (void)context.save();
        services.setContext(&context);
        page.setServices(&services);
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

void evaluate(benchmark::State &state, const QString &mode)
{
    Fixture &fixture = fixtureFor(int(state.range(0)));
    fixture.page.setModeValue(mode);
    for (auto _ : state) {
        fixture.page.reload();
        benchmark::DoNotOptimize(fixture.page.visibleTaskCount());
    }
    state.SetComplexityN(state.range(0));
}

// One task planned for today and back again, in turn; the page then follows the change.
void followOneChange(benchmark::State &state, const QString &mode)
{
    Fixture &fixture = fixtureFor(int(state.range(0)));
    fixture.page.setModeValue(mode);
    bool today = false;
    for (auto _ : state) {
        today = !today;
        fixture.edited->setPlannedDate(today ? std::optional<Date>(now) : std::optional<Date>(now.addingSeconds(-40 * 86400.0)));
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(fixture.page.visibleTaskCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_TodayPage(benchmark::State &state) { evaluate(state, QStringLiteral("today")); }
void BM_WeekPage(benchmark::State &state) { evaluate(state, QStringLiteral("week")); }
void BM_TodayPageOneChange(benchmark::State &state) { followOneChange(state, QStringLiteral("today")); }
void BM_WeekPageOneChange(benchmark::State &state) { followOneChange(state, QStringLiteral("week")); }
BENCHMARK(BM_TodayPage)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_WeekPage)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TodayPageOneChange)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeekPageOneChange)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
