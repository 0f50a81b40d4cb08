// The cost of writes under open lists and of bulk merges: 100 single-field edits, each saved, with
// two live queries over 10,000 tasks; a re-import of 10,000 unchanged tasks; and SQLite's own
// share of the same work for comparison.

#include "Models/LiveQueryModel.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int taskCount = 10000;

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

/** A fresh copy of a store of 10,000 typical tasks (seeded once). */
QString freshStore()
{
    static QString seeded;
    if (seeded.isEmpty()) {
        seeded = QDir(folder().path()).filePath(QStringLiteral("seed.store"));
        auto container = openStore(seeded);
        ModelContext *context = container->mainContext();
        for (int i = 0; i < taskCount; ++i) {
            const Date created(790000000.0 + i * 613.0);
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), QStringLiteral("Task %1 — lab write-up and revision notes").arg(i),
                QStringLiteral("Physics HL"), TaskType::allCases().at(size_t(i % 10)),
                created.addingSeconds(86400.0 * (i % 30)), i % 3 != 0, true, ProgressState::percentage((i % 10) / 10.0),
                QStringLiteral("Bring the calculator; read chapter %1 before class.").arg(i % 40), created, i % 5 == 0,
                created.addingSeconds(3600), i % 3, std::nullopt);
            task->setEstimatedMinutes(30 + i % 90);
            context->insert(std::move(task));
        }
        if (!context->save())
            qFatal("could not seed the benchmark store");
    }
    const QString path = QDir(folder().path()).filePath(QStringLiteral("work.store"));
    QFile::remove(path);
    QFile::copy(seeded, path);
    return path;
}

/** Open tasks by deadline, and pinned-or-important tasks by title: the kind of lists the main window keeps. */
void editsWithLiveQueries(benchmark::State &state)
{
    auto container = openStore(freshStore());
    ModelContext *context = container->mainContext();
    std::unique_ptr<LiveQueryModel> open(LiveQueryModel::create<TindrelTask>(
        context, [](const TindrelTask &t) { return !t.isCompleted(); },
        [](const TindrelTask &a, const TindrelTask &b) {
            return a.deadline().value_or(Date()) < b.deadline().value_or(Date());
        }));
    std::unique_ptr<LiveQueryModel> important(LiveQueryModel::create<TindrelTask>(
        context, [](const TindrelTask &t) { return t.isPinned() || t.importance() == 2; },
        [](const TindrelTask &a, const TindrelTask &b) { return a.title() < b.title(); }));
    const QList<TindrelTask *> tasks = context->fetch<TindrelTask>().value();
    int n = 0;
    for (auto _ : state) {
        for (int edit = 0; edit < 100; ++edit, ++n) {
            TindrelTask *task = tasks.at((n * 7919) % tasks.size());
            switch (n % 3) {
            case 0:
                task->setTitle(QStringLiteral("Renamed %1").arg(n));
                break;
            case 1:
                task->setIsPinned(!task->isPinned());
                break;
            case 2:
                task->setDeadline(task->deadline().value_or(Date()).addingSeconds(3600));
                break;
            }
            if (!context->save())
                state.SkipWithError("save failed");
            QCoreApplication::processEvents();
        }
    }
    benchmark::DoNotOptimize(open->count() + important->count());
    state.SetItemsProcessed(state.iterations() * 100);
}

/** SQLite alone: the same 100 single-column updates, each in its own transaction. */
void rawEdits(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(freshStore());
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE ZTINDRELTASK SET ZTITLE=? WHERE Z_PK=?", -1, &update, nullptr);
    int n = 0;
    for (auto _ : state) {
        for (int edit = 0; edit < 100; ++edit, ++n) {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            const QByteArray title = QStringLiteral("Renamed %1").arg(n).toUtf8();
            sqlite3_bind_text(update, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(update, 2, 1 + (n * 7919) % taskCount);
            sqlite3_step(update);
            sqlite3_reset(update);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * 100);
}

/** Every stored task inserted again with the same values (a sync that finds nothing new), then saved. */
void reimportUnchanged(benchmark::State &state)
{
    auto container = openStore(freshStore());
    ModelContext *context = container->mainContext();
    std::unique_ptr<LiveQueryModel> open(LiveQueryModel::create<TindrelTask>(
        context, [](const TindrelTask &t) { return !t.isCompleted(); },
        [](const TindrelTask &a, const TindrelTask &b) { return a.title() < b.title(); }));
    QList<TindrelTaskValues> incoming;
    for (const TindrelTask *task : context->fetch<TindrelTask>().value())
        incoming.append(task->values());
    qint64 changeSignals = 0;
    QObject::connect(context, &ModelContext::objectChanged, context, [&changeSignals] { ++changeSignals; });
    for (auto _ : state) {
        for (const TindrelTaskValues &values : std::as_const(incoming))
            context->insert(TindrelTask::fromValues(values));
        if (!context->save())
            state.SkipWithError("save failed");
        QCoreApplication::processEvents();
    }
    state.counters["changeSignals"] = benchmark::Counter(double(changeSignals) / double(state.iterations()));
    state.SetItemsProcessed(state.iterations() * taskCount);
}

/** SQLite alone: look up each of the 10,000 rows by its identifier, as a merge must. */
void rawLookups(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(freshStore());
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QList<QByteArray> ids;
    sqlite3_stmt *all = nullptr;
    sqlite3_prepare_v2(db, "SELECT ZID FROM ZTINDRELTASK", -1, &all, nullptr);
    while (sqlite3_step(all) == SQLITE_ROW)
        ids.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(all, 0)), sqlite3_column_bytes(all, 0)));
    sqlite3_finalize(all);
    sqlite3_stmt *lookup = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM ZTINDRELTASK WHERE ZID=?", -1, &lookup, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const QByteArray &id : std::as_const(ids)) {
            sqlite3_bind_blob(lookup, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(lookup) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(lookup, 2));
            sqlite3_reset(lookup);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(lookup);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * taskCount);
}

} // namespace

BENCHMARK(editsWithLiveQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(rawEdits)->Unit(benchmark::kMillisecond);
BENCHMARK(reimportUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(rawLookups)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
