// Recognising one typed line against the whole subject catalogue plus 20 custom subjects,
// as the quick entry does at every keystroke.

#include "Create/TaskTextRecognizer.h"
#include "Models/SubjectLibrary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimeZone>

#include <benchmark/benchmark.h>

namespace {

QStringList subjects()
{
    QStringList all = SubjectLibrary::ibSubjects() + SubjectLibrary::igcseSubjects();
    all.removeDuplicates();
    for (int i = 0; i < 20; ++i)
        all.append(QStringLiteral("Custom Subject %1").arg(i));
    return all;
}

QList<TaskType> types()
{
    const auto cases = TaskType::allCases();
    return QList<TaskType>(cases.begin(), cases.end());
}

/** A line of about `length` characters that ends in recognisable words. */
QString lineOfLength(int length)
{
    const QString tail = QStringLiteral(" physics lab report tomorrow urgent");
    QString line = QStringLiteral("read the notes again and write up the results");
    while (line.size() + tail.size() < length)
        line += QStringLiteral(" and check every figure of the data carefully");
    line.truncate(std::max<qsizetype>(0, length - tail.size()));
    return line + tail;
}

void BM_recognize(benchmark::State &state)
{
    const QStringList names = subjects();
    const QList<TaskType> offered = types();
    const Calendar calendar(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QLocale locale(QLocale::English);
    const Date now(795000000.0);
    const QString line = lineOfLength(int(state.range(0)));
    // The first call compiles the tables and the subject list; every later keystroke reuses them.
    benchmark::DoNotOptimize(TaskTextRecognizer::recognize(line, names, offered, now, calendar, locale));
    for (auto _ : state)
        benchmark::DoNotOptimize(TaskTextRecognizer::recognize(line, names, offered, now, calendar, locale));
    state.counters["subjects"] = double(names.size());
}
BENCHMARK(BM_recognize)->Arg(20)->Arg(60)->Arg(150)->Arg(300)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_firstCallWithNewSubjects(benchmark::State &state)
{
    QStringList names = subjects();
    const QList<TaskType> offered = types();
    const Calendar calendar(QTimeZone("Europe/London"), QLocale(QLocale::English, QLocale::UnitedKingdom));
    int generation = 0;
    for (auto _ : state) {
        names.last() = QStringLiteral("Renamed %1").arg(++generation); // a changed list compiles afresh
        benchmark::DoNotOptimize(TaskTextRecognizer::recognize(QStringLiteral("math homework tomorrow"), names, offered,
                                                               Date(795000000.0), calendar, QLocale(QLocale::English)));
    }
}
BENCHMARK(BM_firstCallWithNewSubjects)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
