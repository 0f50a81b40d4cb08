// The school import of one large sync: 40 courses with 160 units, 2,000 tasks, 1,000 messages and
// a week of 35 lessons, merged into an empty store and again into a store that already holds it.
// The unchanged re-merge should cost reads only: it writes no record (the counter "changes"
// counts the record types the merge touched) and its save has nothing to write. Both include
// the recovery snapshot the import writes first, which is also measured on its own.

#include "ManageBac/ManageBacTaskImporter.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int courseCount = 40;
constexpr int taskCount = 2000;
constexpr int messageCount = 1000;

ManageBacSyncSnapshot largeSnapshot()
{
    ManageBacSyncSnapshot snapshot;
    snapshot.schoolHost = QStringLiteral("school.managebac.com");
    snapshot.programmeText = QStringLiteral("IB Diploma Programme");
    const QStringList subjects{QStringLiteral("Physics HL"), QStringLiteral("Mathematics: Analysis and Approaches SL"),
                               QStringLiteral("English A: Language and Literature HL"), QStringLiteral("Visual Arts")};
    for (int c = 0; c < courseCount; ++c) {
        const QString id = QString::number(1000 + c);
        snapshot.courses.append({id, subjects.at(c % subjects.size()) + u' ' + QString::number(c),
                                 {QStringLiteral("Teacher: Ms. Chen %1 chen%1@school.example").arg(c % 12),
                                  QStringLiteral("Mr. Ortiz")},
                                 QStringLiteral("https://school.managebac.com/student/classes/") + id,
                                 std::nullopt});
        for (int u = 0; u < 4; ++u) {
            ManageBacUnitRecord unit;
            unit.remoteIdentifier = id + u'-' + QString::number(u);
            unit.courseIdentifier = id;
            unit.title = QStringLiteral("Unit %1").arg(u + 1);
            unit.startDateText = QStringLiteral("2026-0%1-01").arg(u + 1);
            unit.officialProgress = u / 4.0;
            unit.teacherNames = {QStringLiteral("Mr. Ortiz")};
            snapshot.units.append(unit);
        }
    }
    for (int t = 0; t < taskCount; ++t) {
        const QString course = QString::number(1000 + t % courseCount);
        ManageBacTaskRecord task;
        task.remoteIdentifier = course + u':' + QString::number(t);
        task.title = QStringLiteral("Lab report %1: pendulum and review").arg(t);
        task.subject = snapshot.courses.at(t % courseCount).name;
        task.deadlineText = QStringLiteral("2026-%1-%2 23:59").arg(1 + t % 12, 2, 10, QLatin1Char('0')).arg(1 + t % 28, 2, 10, QLatin1Char('0'));
        task.sourceView = t % 3 == 0 ? QStringLiteral("past") : QStringLiteral("upcoming");
        task.courseIdentifier = course;
        task.unitIdentifier = course + u'-' + QString::number(t % 4);
        task.remoteStatus = t % 3 == 0 ? ManageBacRemoteTaskStatus::completed : ManageBacRemoteTaskStatus::upcoming;
        task.remoteGradeText = t % 5 == 0 ? std::optional(QStringLiteral("6")) : std::nullopt;
        task.detailURL = QStringLiteral("https://school.managebac.com/student/classes/%1/core_tasks/%2").arg(course).arg(t);
        snapshot.tasks.append(task);
    }
    for (int m = 0; m < messageCount; ++m) {
        snapshot.messages.append({QString::number(m), QStringLiteral("Notice %1").arg(m),
                                  QStringLiteral("Please bring your lab book on Friday."), QStringLiteral("Office"),
                                  QStringLiteral("Mar %1, 2026").arg(1 + m % 28), m % 2 == 0,
                                  QString::number(1000 + m % courseCount), std::nullopt});
    }
    for (int l = 0; l < 35; ++l) {
        const QString day = QStringLiteral("2026-03-%1").arg(9 + l / 7, 2, 10, QLatin1Char('0'));
        const QString hour = QStringLiteral("%1").arg(8 + l % 7, 2, 10, QLatin1Char('0'));
        snapshot.schedule.append({QStringLiteral("L%1").arg(l), QStringLiteral("Lesson"),
                                  QString::number(1000 + l % courseCount), day + u' ' + hour + QStringLiteral(":00"),
                                  day + u' ' + hour + QStringLiteral(":45"), QStringLiteral("Room 1"), {QStringLiteral("Mr. Ortiz")},
                                  QStringLiteral("present"), std::nullopt});
    }
    snapshot.scheduleCoverage = ManageBacScheduleCoverage{QStringLiteral("2026-03-09"), QStringLiteral("2026-03-16"), true};
    snapshot.taskCoverage = ManageBacTaskCoverage{{QStringLiteral("upcoming"), QStringLiteral("past"), QStringLiteral("overdue")}, {}};
    return snapshot;
}

/** A store file in its own application folder, with the recovery and the importer over it. */
struct School
{
    QTemporaryDir folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(795000000.0));
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>();
    AutomaticTaskBackup backup{folder.path(), NotificationCenter::defaultCenter(), defaults, clock.get()};
    ImportRecovery recovery{folder.path(), NotificationCenter::defaultCenter(), clock,
                            [] { return Calendar(QTimeZone("Asia/Shanghai"), QLocale(QLocale::English)); }, &backup};
    ManageBacTaskImporter importer{recovery, {}};
    std::unique_ptr<ModelContainer> container;

    School() { reopen(true); }
    void reopen(bool empty)
    {
        container.reset();
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Tindrel.store"));
        if (empty)
            QFile::remove(path);
        auto opened = ModelContainer::open(path, TindrelPersistence::models(), clock);
        if (!opened)
            qFatal("%s", qPrintable(opened.error().description()));
        container = std::move(opened.value());
    }
    ModelContext &context() { return *container->mainContext(); }
    void merge(const ManageBacSyncSnapshot &snapshot)
    {
        const auto summary = importer.importSnapshot(snapshot, Curriculum::ib, {}, context());
        if (!summary)
            qFatal("import: %s", qPrintable(summary.error()));
        benchmark::DoNotOptimize(summary->importedCount);
    }
};

void mergeIntoEmptyStore(benchmark::State &state)
{
    const ManageBacSyncSnapshot snapshot = largeSnapshot();
    School school;
    for (auto _ : state) {
        state.PauseTiming();
        school.reopen(true);
        state.ResumeTiming();
        school.merge(snapshot);
    }
    state.SetItemsProcessed(state.iterations() * taskCount);
}

void mergeUnchanged(benchmark::State &state)
{
    const ManageBacSyncSnapshot snapshot = largeSnapshot();
    School school;
    school.merge(snapshot);
    // A fresh context, as after a restart: the merge has to read every record from the file.
    school.reopen(false);
    int touched = 0;
    QObject::connect(&school.context(), &ModelContext::objectsChanged, [&touched] { ++touched; });
    const quint64 readsBefore = school.context().readQueryCount();
    for (auto _ : state)
        school.merge(snapshot);
    state.counters["changes"] = touched;
    state.counters["reads"] = double(school.context().readQueryCount() - readsBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * taskCount);
}

void recoverySnapshotOnly(benchmark::State &state)
{
    School school;
    school.merge(largeSnapshot());
    for (auto _ : state) {
        auto ticket = school.recovery.begin(school.context());
        benchmark::DoNotOptimize(ticket);
    }
}

} // namespace

BENCHMARK(mergeIntoEmptyStore)->Unit(benchmark::kMillisecond);
BENCHMARK(mergeUnchanged)->Unit(benchmark::kMillisecond);
BENCHMARK(recoverySnapshotOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
