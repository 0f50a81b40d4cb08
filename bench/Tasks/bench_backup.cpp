// Writing and reading the backup text of 10,000 tasks, each with three checklist items and two links,
// and the read as the app reads a file against Qt's own JSON parse of the same bytes.

#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

/** One side of the pair: the read as the app reads a file, or Qt's parse of the same bytes. */
struct Side
{
    const QString &path;
    const QByteArray &bytes;

    /** The app's read: the file's bytes read, then parsed where they are into the records and objects. */
    double app(benchmark::State &state) const
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto read = TaskBackupDocument::readBytes(path);
        auto content = TaskBackupCodec::content(*read, false, Calendar());
        const auto done = Clock::now();
        if (!content || content->tasks.size() != 10000)
            state.SkipWithError("the backup did not read back");
        return std::chrono::duration<double, std::milli>(done - start).count(); // freed outside the time
    }

    /** QJsonDocument::fromJson of the same bytes already in memory. */
    double qt(benchmark::State &state) const
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
        const auto done = Clock::now();
        if (error.error != QJsonParseError::NoError)
            state.SkipWithError("Qt did not parse the backup");
        benchmark::DoNotOptimize(parsed);
        return std::chrono::duration<double, std::milli>(done - start).count();
    }
};

/**
 * One side measured in a process of its own: this program run again with "--read-side", which
 * reads the file (for Qt's side untimed, as the bytes it parses are already in memory) and prints
 * the milliseconds of that side alone.
 */
double inOwnProcess(const QString &side, const QString &path)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--read-side"), side, path});
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = process.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

/** The child's part of inOwnProcess. */
int measureOneSide(const QString &side, const QString &path)
{
    using Clock = std::chrono::steady_clock;
    if (side == QLatin1String("app")) {
        const auto start = Clock::now();
        auto read = TaskBackupDocument::readBytes(path);
        auto content = TaskBackupCodec::content(*read, false, Calendar());
        const auto done = Clock::now();
        if (!content || content->tasks.size() != 10000)
            return 1;
        std::printf("%.3f\n", std::chrono::duration<double, std::milli>(done - start).count());
        return 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    const auto start = Clock::now();
    QJsonParseError error;
    const QJsonDocument parsed = QJsonDocument::fromJson(bytes, &error);
    const auto done = Clock::now();
    if (error.error != QJsonParseError::NoError)
        return 1;
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(done - start).count());
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void pairCounters(benchmark::State &state, const std::vector<double> &app, const std::vector<double> &qt)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < app.size() && i < qt.size(); ++i)
        ratios.push_back(app[i] / qt[i]);
    state.counters["app_ms"] = median(app);
    state.counters["qtjson_ms"] = median(qt);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
}

/** The backup's bytes and its file, made once and kept for every pair. */
struct BackupFile
{
    QByteArray bytes = TaskBackupCodec::json(fixture().taskList, {}, {}, {}, {}, Date(790000000.0))->toUtf8();
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("backup.json"));
    bool written = bool(TaskBackupDocument{QString::fromUtf8(bytes)}.write(path));
};

BackupFile &backupFile()
{
    static BackupFile file;
    return file;
}

/**
 * The read as the app reads a file against QJsonDocument::fromJson of the same bytes, both in this
 * process, in turn within each iteration (who goes first alternates), each side's result freed
 * outside its time; the counters hold the medians and the ratio's range over the iterations.
 *
 * The first form of this pair always ran Qt's parse second, right after the read's objects were
 * freed, and counted each side's first, cold run (the read's parser buffers and the calendar are
 * made then) among seven; its Qt figure moved between 87 and 207 ms over runs minutes apart on the
 * shared machine, which is how one run showed 192 ms against 106-114 ms measured outside it. Now
 * both sides are run once untimed first, the order alternates, and each side's median after the
 * other's work and after its own is printed, so the heap one side leaves the other shows.
 */
void BM_ReadBackupAgainstQtJson(benchmark::State &state)
{
    BackupFile &file = backupFile();
    if (!file.written)
        state.SkipWithError("could not write the backup file");
    const Side side{file.path, file.bytes};
    std::vector<double> app, qt, appAfterQt, qtAfterApp, appAfterApp, qtAfterQt;
    side.app(state); // both warmed, untimed
    side.qt(state);
    bool appFirst = true;
    for (auto _ : state) {
        if (appFirst) {
            app.push_back(side.app(state));
            qt.push_back(side.qt(state));
            appAfterQt.push_back(app.back()); // the previous iteration ended with Qt's parse
            qtAfterApp.push_back(qt.back());
        } else {
            qt.push_back(side.qt(state));
            app.push_back(side.app(state));
            qtAfterQt.push_back(qt.back());
            appAfterApp.push_back(app.back());
        }
        appFirst = !appFirst;
    }
    pairCounters(state, app, qt);
    // Each side after the other's work and after its own: the heap's share in the figures.
    state.counters["qt_after_app_ms"] = median(qtAfterApp);
    state.counters["qt_after_qt_ms"] = median(qtAfterQt);
    state.counters["app_after_qt_ms"] = median(appAfterQt);
    state.counters["app_after_app_ms"] = median(appAfterApp);
}
BENCHMARK(BM_ReadBackupAgainstQtJson)->Unit(benchmark::kMillisecond)->Iterations(8);

/**
 * The same pair, each side in a process of its own (as an import runs once in a running app and
 * as a yardstick is measured outside any pair), in turn, who goes first alternating.
 */
void BM_ReadBackupAgainstQtJsonOwnProcess(benchmark::State &state)
{
    BackupFile &file = backupFile();
    if (!file.written)
        state.SkipWithError("could not write the backup file");
    std::vector<double> app, qt;
    bool appFirst = true;
    for (auto _ : state) {
        if (appFirst) {
            app.push_back(inOwnProcess(QStringLiteral("app"), file.path));
            qt.push_back(inOwnProcess(QStringLiteral("qt"), file.path));
        } else {
            qt.push_back(inOwnProcess(QStringLiteral("qt"), file.path));
            app.push_back(inOwnProcess(QStringLiteral("app"), file.path));
        }
        appFirst = !appFirst;
        if (app.back() < 0 || qt.back() < 0) {
            state.SkipWithError("a measuring process failed");
            return;
        }
    }
    pairCounters(state, app, qt);
}
BENCHMARK(BM_ReadBackupAgainstQtJsonOwnProcess)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArrayView(argv[1]) == "--read-side")
        return measureOneSide(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
