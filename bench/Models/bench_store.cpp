// Opening the store and fetching every task sorted, against SQLite's own read of the same rows,
// and a save of one changed task among many.

#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<ModelContainer> openStore(const QString &path)
{
    auto container = ModelContainer::open(path, TindrelPersistence::models());
    if (!container)
        qFatal("%s", qPrintable(container.error().description()));
    return std::move(container.value());
}

/** A store file holding `count` tasks with the fields a typical task fills in; made once per size. */
QString storeWith(int count)
{
    static QHash<int, QString> made;
    if (made.contains(count))
        return made.value(count);
    const QString path = QDir(folder().path()).filePath(QStringLiteral("tasks-%1.store").arg(count));
    auto container = openStore(path);
    ModelContext *context = container->mainContext();
    const QStringList subjects{"Physics HL", "Mathematics: Analysis and Approaches SL", "English A: Language and Literature",
                               "Chemistry", "History", "Theory of Knowledge"};
    for (int i = 0; i < count; ++i) {
        const Date created(790000000.0 + i * 613.0);
        auto task = std::make_unique<TindrelTask>(
            QUuid::createUuid(), QStringLiteral("Task %1 — lab write-up and revision notes").arg(i), subjects.at(i % 6),
            TaskType::allCases().at(size_t(i % 10)), created.addingSeconds(86400.0 * (i % 30)), i % 3 != 0, true,
            i % 4 == 0 ? ProgressState::stage(QStringLiteral("Research")) : ProgressState::percentage((i % 10) / 10.0),
            QStringLiteral("Bring the calculator; read chapter %1 before class.").arg(i % 40), created, i % 5 == 0,
            created.addingSeconds(3600), i % 3, std::nullopt);
        task->setDetail(QStringLiteral("Detailed description of task %1 with enough words to look like one.").arg(i));
        task->setEstimatedMinutes(30 + i % 90);
        task->setCourseID(QUuid::createUuid());
        context->insert(std::move(task));
    }
    if (!context->save())
        qFatal("could not seed the benchmark store");
    made.insert(count, path);
    return path;
}

void fetchAllSorted(benchmark::State &state)
{
    const QString path = storeWith(int(state.range(0)));
    for (auto _ : state) {
        auto container = openStore(path);
        const QList<TindrelTask *> tasks = container->mainContext()->fetch<TindrelTask>(
            {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); }).value();
        benchmark::DoNotOptimize(tasks.data());
        if (tasks.size() != state.range(0))
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/** SQLite alone: open the file and step through every column of every task row. */
void rawRead(benchmark::State &state)
{
    const QString path = storeWith(int(state.range(0)));
    const QByteArray nativePath = QFile::encodeName(path);
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(nativePath.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM ZTINDRELTASK", -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        qint64 rows = 0;
        qint64 bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(statement, c)) {
                case SQLITE_INTEGER:
                    bytes += sqlite3_column_int64(statement, c) & 1;
                    break;
                case SQLITE_FLOAT:
                    bytes += sqlite3_column_double(statement, c) > 0;
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                    bytes += sqlite3_column_bytes(statement, c);
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(statement, c));
                    bytes += sqlite3_column_bytes(statement, c);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
        if (rows != state.range(0))
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/** The rows SQLite's own read steps through (every column of every task, sorted as the fetch is). */
qint64 rawSortedRead(const QByteArray &nativePath)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(nativePath.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM ZTINDRELTASK ORDER BY ZCREATEDDATE DESC", -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    qint64 rows = 0;
    qint64 bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER: bytes += sqlite3_column_int64(statement, c) & 1; break;
            case SQLITE_FLOAT: bytes += sqlite3_column_double(statement, c) > 0; break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                bytes += sqlite3_column_bytes(statement, c);
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(statement, c));
                bytes += sqlite3_column_bytes(statement, c);
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

/** Resident set size of the process in bytes, from /proc. */
double residentBytes()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) : 0;
}

/**
 * Open and fetch of every task sorted against SQLite's own sorted read of every column, in turn
 * within each iteration so that both see the same load; the counters hold the medians and the
 * ratio's range, and the resident memory the fetched records added, per task.
 */
void fetchAgainstRawRead(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const QString path = storeWith(int(count));
    const QByteArray nativePath = QFile::encodeName(path);
    std::vector<double> app, raw, ratios, perTask, heapPerTask;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const double before = residentBytes();
        const double heapBefore = double(mallinfo2().uordblks);
        const auto start = Clock::now();
        {
            auto container = openStore(path);
            const QList<TindrelTask *> tasks = container->mainContext()->fetch<TindrelTask>(
                {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); }).value();
            const auto fetched = Clock::now();
            perTask.push_back((residentBytes() - before) / double(count));
            heapPerTask.push_back((double(mallinfo2().uordblks) - heapBefore) / double(count));
            app.push_back(std::chrono::duration<double, std::milli>(fetched - start).count());
            if (tasks.size() != count)
                state.SkipWithError("wrong count");
        }
        const auto rawStart = Clock::now();
        if (rawSortedRead(nativePath) != count)
            state.SkipWithError("wrong count");
        raw.push_back(std::chrono::duration<double, std::milli>(Clock::now() - rawStart).count());
        ratios.push_back(app.back() / raw.back());
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["fetch_ms"] = median(app);
    state.counters["raw_ms"] = median(raw);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = ratios.empty() ? 0.0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = ratios.empty() ? 0.0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["rss_per_task"] = perTask.empty() ? 0.0 : *std::max_element(perTask.begin(), perTask.end());
    // The heap the open container and its records hold, per task: unlike the resident size it
    // does not depend on what earlier iterations left to reuse.
    state.counters["heap_per_task"] = median(heapPerTask);
}

/** One task's title changes and the context saves; the store holds `range(0)` tasks. */
void saveOneChangedTask(benchmark::State &state)
{
    const QString source = storeWith(int(state.range(0)));
    const QString path = source + QStringLiteral(".save");
    QFile::remove(path);
    QFile::copy(source, path);
    auto container = openStore(path);
    ModelContext *context = container->mainContext();
    const QList<TindrelTask *> tasks = context->fetch<TindrelTask>().value();
    int i = 0;
    for (auto _ : state) {
        tasks.at(i % tasks.size())->setTitle(QStringLiteral("Renamed %1").arg(i));
        ++i;
        if (!context->save())
            state.SkipWithError("save failed");
    }
}

} // namespace

BENCHMARK(fetchAllSorted)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(rawRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(fetchAgainstRawRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(saveOneChangedTask)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
