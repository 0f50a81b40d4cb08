// Snapshots of stored tasks and their renderings for a model, the renderings as golden files.
#include "Intelligence/Planning/AIContextBuilder.h"
#include "Intelligence/Planning/AIPlanningSnapshot.h"
#include "Models/TindrelTask.h"
#include "PlanningFixture.h"
#include "TestMain.h"

#include <QtCore/QFile>

using namespace PlanningFixture;

namespace {
std::unique_ptr<TindrelTask> stored(const QString &title, std::optional<Date> deadline = std::nullopt)
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("Physics"), TaskType::assignment, deadline,
                                         deadline.has_value(), true, ProgressState::percentage(0), QString(), may4(8), false,
                                         std::nullopt, 1, std::nullopt, london());
}

QByteArray golden(const QString &name, const QByteArray &actual)
{
    const QString path = QStringLiteral(TINDREL_GOLDEN_DIR "/") + name;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QFile out(path + QStringLiteral(".fail"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
        return {};
    }
    const QByteArray expected = file.readAll();
    if (expected != actual) {
        QFile out(path + QStringLiteral(".fail"));
        if (out.open(QIODevice::WriteOnly))
            out.write(actual);
    }
    return expected;
}

/** A week of a student's tasks around Monday 4 May 2026, 08:00 in London. */
QList<AIPlanningTask> week()
{
    QList<AIPlanningTask> tasks;
    AIPlanningTask essay = task(1, 90, 0.25, may4(23, 59), 2);
    essay.title = QStringLiteral("History essay: causes of WWI / draft");
    essay.subject = QStringLiteral("  History HL ");
    essay.notes = QStringLiteral("Scope: chapters 3–5\n\nUse \"primary\" sources");
    essay.detail = QStringLiteral("Use \"primary\" sources");
    tasks.append(essay);
    AIPlanningTask lab = task(2, 60, 0.125, std::nullopt, 0);
    lab.title = QStringLiteral("化学实验报告");
    lab.subject = QStringLiteral("化学");
    lab.plannedDate = may4(0).addingSeconds(2 * 86400);
    lab.notes = QStringLiteral("只有自己的笔记");
    tasks.append(lab);
    AIPlanningTask missed = task(3, 30, 0, may4(0).addingSeconds(-60), 1);
    missed.type = QStringLiteral("exam");
    missed.subject = QString();
    tasks.append(missed);
    AIPlanningTask later = task(4, 0, 0, may4(9).addingSeconds(20 * 86400), 0);
    later.examScope = QStringLiteral("Units 1-2");
    tasks.append(later);
    tasks.append(task(5, 45, 0, std::nullopt, 0));
    return tasks;
}
} // namespace

class tst_aitaskcontext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void snapshots()
    {
        auto done = stored(QStringLiteral("done"));
        done->setIsCompleted(true);
        auto archived = stored(QStringLiteral("archived"));
        archived->setArchivedDate(may4(7));
        auto deleted = stored(QStringLiteral("deleted"));
        deleted->setDeletedDate(may4(7));
        auto overdue = stored(QStringLiteral("overdue"), may4(0).addingSeconds(-86400));
        auto hidden = stored(QStringLiteral("hidden deadline"), may4(20));
        hidden->setHasDeadline(false);
        hidden->setImportance(5);
        hidden->setEstimatedMinutes(5000); // one imported value must not block every plan
        auto noted = stored(QStringLiteral("noted"));
        noted->setExamScope(QStringLiteral("  Topics 1-3 \n"));
        noted->setDetail(QStringLiteral(""));
        noted->setNotes(QStringLiteral("Bring a calculator"));
        noted->setRemoteInstructions(QString(5000, QLatin1Char('i')));
        auto blank = stored(QStringLiteral("blank"));
        blank->setNotes(QStringLiteral(" \n "));
        blank->setExamScope(QString(3000, QLatin1Char('s')));

        const QList<TindrelTask *> all{done.get(), archived.get(), deleted.get(), overdue.get(), hidden.get(), noted.get(), blank.get()};
        const auto plain = AIPlanningSnapshot::tasks(all, false);
        QCOMPARE(plain.size(), qsizetype(4));
        QCOMPARE(plain[0].title, QStringLiteral("overdue"));
        QVERIFY(!plain[1].deadline);
        QCOMPARE(plain[1].priority, qint64(5));
        QCOMPARE(plain[1].estimatedMinutes, qint64(1440));
        QVERIFY(!plain[2].notes && !plain[2].remoteInstructions && !plain[2].examScope && !plain[2].detail);

        const auto full = AIPlanningSnapshot::tasks(all, true);
        const AIPlanningTask &n = full[2];
        QCOMPARE(*n.examScope, QStringLiteral("Topics 1-3"));
        QVERIFY(!n.detail);
        QCOMPARE(n.remoteInstructions->size(), qsizetype(4000));
        QCOMPARE(*n.notes, QStringLiteral("Topics 1-3\n\n") + QString(4000, QLatin1Char('i')) + QStringLiteral("\n\nBring a calculator"));
        QCOMPARE(full[3].examScope->size(), qsizetype(2000));
        QCOMPARE(*full[3].notes, QString(3000, QLatin1Char('s')));
        QVERIFY(AIPlanningSnapshot::tasks({done.get()}, true).isEmpty());
    }

    void candidatesAndSections()
    {
        QList<AIPlanningTask> tasks;
        for (int i = 0; i < 40; ++i)
            tasks.append(task(i + 1, 30, 0, may4(9).addingSeconds((40 - i) * 3600)));
        tasks.append(task(50, 30, 0, may4(9).addingSeconds(8 * 86400)));
        tasks.append(task(51, 30));
        const auto upcoming = AIContextBuilder::upcoming(tasks, may4(8), london());
        QCOMPARE(upcoming.size(), qsizetype(30));
        QCOMPARE(upcoming.first().id, id(40));

        AIPlanningTask plannedSoon = task(1, 30, 0, may4(9).addingSeconds(21 * 86400));
        plannedSoon.plannedDate = may4(9).addingSeconds(86400);
        AIPlanningTask plannedPast = task(2, 30, 0, may4(9).addingSeconds(86400));
        plannedPast.plannedDate = may4(9).addingSeconds(-7 * 86400);
        const auto seven = AIContextBuilder::upcomingSevenDays({plannedSoon, plannedPast}, may4(8), london());
        QCOMPARE(seven.size(), qsizetype(1));
        QCOMPARE(seven.first().id, id(1));
        const auto overdue = AIContextBuilder::overdue({task(1, 30, 0, may4(0).addingSeconds(-60)),
                                                        task(2, 30, 0, may4(0).addingSeconds(60))},
                                                       may4(8), london());
        QCOMPARE(overdue.size(), qsizetype(1));
    }

    void chatSummary()
    {
        const QByteArray text = AIContextBuilder::chatSummary(week(), may4(8), london(), 3600).toUtf8();
        QCOMPARE(text, golden(QStringLiteral("chat-summary.txt"), text));
        // One byte too few drops the whole last line and the line feed before it.
        const QByteArray shorter = AIContextBuilder::chatSummary(week(), may4(8), london(), text.size() - 1).toUtf8();
        QCOMPARE(shorter, text.left(text.lastIndexOf('\n')));
        QCOMPARE(AIContextBuilder::chatSummary({}, may4(8), london(), 3600),
                 QStringLiteral("Current time: 2026-05-04 (Mon) 08:00\nTotal incomplete tasks (exact count: 0)\n"
                                "Upcoming 7-day tasks (exact count: 0):\n- None (0 tasks due or planned in the next 7 days)."));
        QCOMPARE(AIContextBuilder::chatSummary({}, may4(8), london(), 10), QString());
        QList<AIPlanningTask> busy;
        for (int i = 0; i < 20; ++i)
            busy.append(task(i + 1, 30, 0, may4(9).addingSeconds(i * 3600)));
        const QStringList lines = AIContextBuilder::chatSummary(busy, may4(8), london(), 32000).split(QLatin1Char('\n'));
        QCOMPARE(lines[2], QStringLiteral("Upcoming 7-day tasks (exact count: 20):"));
        QCOMPARE(lines.size(), qsizetype(3 + 15));
    }

    void fullTasksJSON()
    {
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QByteArray json = AIContextBuilder::fullTasksJSON(week(), may4(8), london(), 32000, english).toUtf8();
        QCOMPARE(json, golden(QStringLiteral("tasks.json"), json));
        // A row that only fits without its details is kept short, and the next task is still tried.
        QList<AIPlanningTask> two = week().mid(0, 1);
        two[0].detail = QString(900, QLatin1Char('d'));
        two.append(task(9, 30));
        const QByteArray withoutDetails = AIContextBuilder::fullTasksJSON(two, may4(8), london(), 800, english).toUtf8();
        QVERIFY(withoutDetails.size() <= 800);
        QVERIFY(!withoutDetails.contains("\"detail\""));
        QVERIFY(withoutDetails.contains(aiUuidText(id(9)).toUtf8()));
        const QByteArray empty = AIContextBuilder::fullTasksJSON(week(), may4(8), london(), 10, english).toUtf8();
        QCOMPARE(empty, QByteArray("{\"currentTime\":\"2026-05-04 08:00 (Mon)\",\"overdueCount\":1,\"tasks\":[],"
                                   "\"totalIncompleteCount\":5,\"upcoming7DayCount\":2}"));
    }
};

TINDREL_TEST_MAIN(tst_aitaskcontext)
#include "tst_aitaskcontext.moc"
