// Rebuilding the pending reminders from many tasks, and the rolling extension of many series.
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/UserNotificationCenter.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const Calendar &london()
{
    static const Calendar calendar(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom));
    return calendar;
}

Date start()
{
    return *london().date({2026, 3, 1, 8, 0, 0, 0});
}

std::unique_ptr<TindrelTask> makeTask(int i)
{
    const Date deadline = start().addingSeconds(3600.0 * (24 + i % 2000));
    auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Task %1").arg(i),
                                              QStringLiteral("History"), TaskType::assignment, deadline, true, true,
                                              ProgressState::percentage(0), QString(), start(), false, std::nullopt, 1,
                                              std::nullopt);
    TaskReminder before;
    before.timing = TaskReminderTiming::makeDaysBefore(1);
    before.hour = 8 + i % 12;
    TaskReminder at;
    at.timing = TaskReminderTiming::makeAtDeadline();
    at.hour = 18;
    at.minute = i % 60;
    task->setReminders({before, at});
    return task;
}

// Snapshots of every task, the 48 earliest candidates and their requests: a reconciliation less
// its one status call to the notification server.
void BM_RebuildPendingReminders(benchmark::State &state)
{
    QTemporaryDir folder;
    ManualClock clock(start());
    auto defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    UserNotificationCenter center(&clock, [] { return london(); }, defaults,
                                  folder.filePath(QStringLiteral("PendingReminders.json")));
    std::vector<std::unique_ptr<TindrelTask>> tasks;
    QList<TindrelTask *> list;
    for (int i = 0; i < state.range(0); ++i) {
        tasks.push_back(makeTask(i));
        list.append(tasks.back().get());
    }
    const Calendar calendar = london();
    NotificationCenter posts;
    const bool cold = state.range(1) == 0;
    for (auto _ : state) {
        // A cold rebuild decodes every task's reminders; a warm one reuses the last rebuild's.
        TindrelTaskPersistence fresh(nullptr, &posts);
        static TindrelTaskPersistence warm(nullptr, &posts);
        const QList<TaskReminderTaskSnapshot> snapshots = (cold ? fresh : warm).snapshots(list);
        QStringList ids;
        for (const NotificationRequest &r : center.pendingRequests())
            ids.append(r.identifier);
        center.removePendingRequests(ids);
        const auto chosen = TaskReminderScheduler::candidates(snapshots, clock.now(), 48, calendar);
        for (const auto &c : chosen) {
            const TaskReminderTaskSnapshot &s = snapshots.at(c.snapshot);
            (void)center.add({TaskReminderScheduler::requestIdentifier(s.id, c.reminder.id),
                              {s.title, TaskReminderScheduler::notificationBody(s),
                               TaskReminderScheduler::categoryIdentifier, {}, true},
                              NotificationTrigger::makeCalendar(calendar.components(c.fireDate))});
        }
        benchmark::DoNotOptimize(chosen.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RebuildPendingReminders)
    ->ArgsProduct({{1000, 5000, 10000}, {0, 1}})
    ->ArgNames({"tasks", "warm"})
    ->Unit(benchmark::kMillisecond);

// Each round moves a week on, so every endless series gains one occurrence; one save for all.
void BM_ExtendSeries(benchmark::State &state)
{
    QTemporaryDir folder;
    ManualClock clock(start());
    NotificationCenter posts;
    TindrelTaskPersistence persistence(nullptr, &posts);
    RecurringTaskEngine engine(&clock, [] { return london(); }, &persistence);
    auto container = TindrelPersistence::makeContainer(folder.path());
    ModelContext &context = *(*container)->mainContext();
    for (int i = 0; i < state.range(0); ++i) {
        auto task = makeTask(i);
        TaskRecurrenceRule rule;
        rule.weekdays = {london().weekday(*task->deadline())};
        task->setRecurrenceRule(rule);
        task->setRecurrenceSeriesID(QUuid::createUuid());
        engine.materializeSeries(context.insert(std::move(task)), context);
    }
    (void)context.save();
    for (auto _ : state) {
        clock.advance(7 * 86400);
        benchmark::DoNotOptimize(engine.ensureRollingSeries({}, context, clock.now()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExtendSeries)->Arg(125)->Arg(250)->Arg(500)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
