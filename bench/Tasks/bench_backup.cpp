// Writing and reading the backup text of 10,000 tasks, each with three checklist items and two links,
// and the read as the app reads a file against Qt's own JSON parse of the same bytes.

#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

namespace {

struct Fixture
{
    std::vector<std::unique_ptr<TindrelTask>> tasks;
    std::vector<std::unique_ptr<TindrelSubtask>> subtasks;
    std::vector<std::unique_ptr<TindrelResourceLink>> links;
    QList<TindrelTask *> taskList;

    explicit Fixture(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("Task %1 with a realistic title").arg(i), QStringLiteral("Physics"),
                TaskType::assignment, Date(789000000.0 + i * 3600), true, true, ProgressState::percentage(0.4),
                QStringLiteral("Some notes about the task"), Date(788000000.0 + i), false, std::nullopt, 1,
                std::nullopt);
            task->setDetail(QStringLiteral("Read the chapter and answer the questions at the end."));
            task->setReminderData(QByteArrayLiteral("[{\"id\":\"A\",\"offset\":3600}]"));
            task->setCourseID(QUuid::createUuid());
            task->setTopicIDs({QUuid::createUuid(), QUuid::createUuid()});
            for (int s = 0; s < 3; ++s) {
                TindrelSubtask::Init init;
                init.title = QStringLiteral("Step %1").arg(s);
                init.sortOrder = s;
                init.createdDate = Date(788000000.0 + s);
                init.task = task.get();
                subtasks.push_back(std::make_unique<TindrelSubtask>(init));
            }
            for (int l = 0; l < 2; ++l) {
                TindrelResourceLink::Init init;
                init.title = QStringLiteral("Link %1").arg(l);
                init.urlString = QStringLiteral("https://example.org/resources/%1/%2").arg(i).arg(l);
                init.createdDate = Date(788000000.0 + l);
                init.task = task.get();
                links.push_back(std::make_unique<TindrelResourceLink>(init));
            }
            taskList.append(task.get());
            tasks.push_back(std::move(task));
        }
    }
};

/** Page faults so far: on this kind of machine a fault costs far more than the instructions around it. */
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

Fixture &fixture()
{
    static Fixture f(10000);
    return f;
}

void BM_WriteBackup(benchmark::State &state)
{
    Fixture &f = fixture();
    qsizetype bytes = 0;
    for (auto _ : state) {
        auto text = TaskBackupCodec::json(f.taskList, {}, {}, {}, {}, Date(790000000.0));
        bytes = text->size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["characters"] = double(bytes);
}
BENCHMARK(BM_WriteBackup)->Unit(benchmark::kMillisecond);

void BM_ReadBackup(benchmark::State &state)
{
    const QString text = *TaskBackupCodec::json(fixture().taskList, {}, {}, {}, {}, Date(790000000.0));
    for (auto _ : state) {
        auto content = TaskBackupCodec::content(text, false, Calendar());
        if (!content || content->tasks.size() != 10000)
            state.SkipWithError("the backup did not read back");
        benchmark::DoNotOptimize(content);
    }
}
BENCHMARK(BM_ReadBackup)->Unit(benchmark::kMillisecond);

/**
 * The read as the app reads a file (its bytes read, then parsed where they are into the records and
 * objects) against QJsonDocument::fromJson of the same bytes already in memory, in turn within
 * each iteration so that both see the same load; the counters hold the medians (times and page
 * faults) and the ratio's range over the iterations.
 */
void BM_ReadBackupAgainstQtJson(benchmark::State &state)
{
    const QByteArray bytes =
        TaskBackupCodec::json(fixture().taskList, {}, {}, {}, {}, Date(790000000.0))->toUtf8();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("backup.json"));
    if (!TaskBackupDocument{QString::fromUtf8(bytes)}.write(path))
        state.SkipWithError("could not write the backup file");
    std::vector<double> app, qt, ratios, appFaults, qtFaults;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const long faultsBefore = pageFaults();
        const auto start = Clock::now();
        auto read = TaskBackupDocument::readBytes(path);
        auto content = TaskBackupCodec::content(*read, false, Calendar());
        const auto done = Clock::now();
        appFaults.push_back(double(pageFaults() - faultsBefore));
        if (!content || content->tasks.size() != 10000)
            state.SkipWithError("the backup did not read back");
        content = Failure{BackupFailure(TaskBackupError::emptyBackup)}; // its objects freed outside the pair
        read = Failure{BackupFailure(TaskBackupError::emptyBackup)};
        const long qtFaultsBefore = pageFaults();
        const auto qtStart = Clock::now();
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
        const auto qtEnd = Clock::now();
        qtFaults.push_back(double(pageFaults() - qtFaultsBefore));
        if (error.error != QJsonParseError::NoError)
            state.SkipWithError("Qt did not parse the backup");
        benchmark::DoNotOptimize(parsed);
        app.push_back(std::chrono::duration<double, std::milli>(done - start).count());
        qt.push_back(std::chrono::duration<double, std::milli>(qtEnd - qtStart).count());
        ratios.push_back(app.back() / qt.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["app_ms"] = median(app);
    state.counters["qtjson_ms"] = median(qt);
    state.counters["ratio"] = median(ratios);
    state.counters["app_faults"] = median(appFaults);
    state.counters["qtjson_faults"] = median(qtFaults);
    state.counters["ratio_min"] = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
}
BENCHMARK(BM_ReadBackupAgainstQtJson)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
