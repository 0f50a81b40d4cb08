#include "LondonCalendar.h"
#include "TestMain.h"

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QTemporaryDir>

namespace {

struct Fixture
{
    QTemporaryDir folder;
    ManualClock clock{local(2026, 3, 1, 8)};
    NotificationCenter posts;
    TindrelTaskPersistence persistence{nullptr, &posts};
    RecurringTaskEngine engine{&clock, [] { return london(); }, &persistence};
    std::unique_ptr<ModelContainer> container;

    Fixture()
    {
        auto made = TindrelPersistence::makeContainer(folder.path());
        if (made)
            container = std::move(*made);
    }
    ModelContext &context() { return *container->mainContext(); }
    QList<TindrelTask *> all() { return *context().fetch<TindrelTask>(); }

    /** Due Monday 2 March 2026 18:00, planned Saturday 28 February 10:00, weekly on Mondays without end. */
    TindrelTask *weeklyTask(std::optional<RecurrenceEnd> end = std::nullopt)
    {
        auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Quiz"), QStringLiteral("Physics"),
                                                  TaskType::revision, local(2026, 3, 2, 18), true, true,
                                                  ProgressState::percentage(0.6), QStringLiteral("n"), clock.now(), false,
                                                  std::nullopt, 2, local(2026, 2, 28, 10));
        TaskRecurrenceRule rule;
        rule.weekdays = {2};
        if (end)
            rule.end = *end;
        task->setRecurrenceRule(rule);
        task->setRecurrenceSeriesID(QUuid::createUuid());
        TaskReminder before;
        before.timing = TaskReminderTiming::makeDaysBefore(7);
        TaskReminder fixed;
        fixed.timing = TaskReminderTiming::makeCustom(local(2026, 3, 1, 12));
        task->setReminders({before, fixed});
        return context().insert(std::move(task));
    }

    /** Every (series, day) pair appears once among the live tasks. */
    bool noDayTwice()
    {
        QSet<QString> seen;
        for (const TindrelTask *t : all()) {
            const QString key = t->recurrenceSeriesID()->toString() + *t->deadlineDayIdentifier();
            if (seen.contains(key))
                return false;
            seen.insert(key);
        }
        return true;
    }
    QSet<QString> days()
    {
        QSet<QString> result;
        for (const TindrelTask *t : all())
            result.insert(*t->deadlineDayIdentifier());
        return result;
    }
};

} // namespace

class tst_recurringtaskengine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void materialisesNinetyDaysOfMondays()
    {
        Fixture f;
        TindrelTask *task = f.weeklyTask();
        const QList<TindrelTask *> series = f.engine.materializeSeries(task, f.context());
        QCOMPARE(series.size(), 13);
        QCOMPARE(series.constFirst(), task);
        QCOMPARE(task->recurrenceOccurrenceDate(), local(2026, 3, 2, 18));
        for (qsizetype k = 1; k < series.size(); ++k) {
            const TindrelTask *copy = series.at(k);
            QCOMPARE(copy->recurrenceSequence(), k);
            QCOMPARE(copy->deadline(), london().adding(Calendar::Unit::Day, int(7 * k), local(2026, 3, 2)));
            QCOMPARE(copy->recurrenceSeriesID(), task->recurrenceSeriesID());
            QVERIFY(!copy->isCompleted());
            QCOMPARE(copy->progressFraction(), 0.0);
            QCOMPARE(copy->reminders().size(), 1);
            QCOMPARE(copy->reminders().constFirst().id, task->reminders().constFirst().id);
        }
        QCOMPARE(series.constLast()->deadline(), local(2026, 5, 25));
        QCOMPARE(series.at(1)->plannedDate(), local(2026, 3, 6, 16));

        // Without a series identifier the task stands alone and is not touched.
        TindrelTask *alone = f.weeklyTask();
        alone->setRecurrenceSeriesID(std::nullopt);
        alone->setRecurrenceSequence(4);
        QCOMPARE(f.engine.materializeSeries(alone, f.context()), QList<TindrelTask *>{alone});
        QCOMPARE(alone->recurrenceSequence(), 4);
    }

    void rollingExtensionAddsEachDayOnce()
    {
        Fixture f;
        const QList<TindrelTask *> before = f.engine.materializeSeries(f.weeklyTask(), f.context());
        QVERIFY(f.persistence.save(f.context()));
        // Nothing to do while the series reaches the horizon.
        QVERIFY(!f.engine.ensureRollingSeries(before, f.context(), f.clock.now()));

        f.clock.advance(21 * 86400);
        QVERIFY(f.engine.ensureRollingSeries(before, f.context(), f.clock.now()));
        QCOMPARE(f.all().size(), 16);
        // A second trigger handed the same stale list makes nothing again.
        QVERIFY(!f.engine.ensureRollingSeries(before, f.context(), f.clock.now()));
        QCOMPARE(f.all().size(), 16);
        QVERIFY(f.noDayTwice());
        qint64 highest = 0;
        for (const TindrelTask *t : f.all())
            highest = std::max(highest, t->recurrenceSequence());
        QCOMPARE(highest, 15);

        // A counted series never grows.
        Fixture counted;
        const auto five = counted.engine.materializeSeries(counted.weeklyTask(RecurrenceEnd::makeAfterCount(5)),
                                                           counted.context());
        QCOMPARE(five.size(), 5);
        QVERIFY(counted.persistence.save(counted.context()));
        counted.clock.advance(200 * 86400);
        QVERIFY(!counted.engine.ensureRollingSeries(five, counted.context(), counted.clock.now()));
    }

    void extensionAfterSplitDoesNotRemakeTheNewSeriesDays()
    {
        Fixture f;
        const QList<TindrelTask *> series = f.engine.materializeSeries(f.weeklyTask(), f.context());
        f.engine.splitFutureSeries(series, series.at(3));
        QVERIFY(f.persistence.save(f.context()));
        QCOMPARE(series.at(3)->recurrenceSequence(), 0);
        QCOMPARE(series.at(12)->recurrenceSequence(), 9);
        QVERIFY(series.at(3)->recurrenceSeriesID() != series.at(2)->recurrenceSeriesID());
        QCOMPARE(series.at(2)->recurrenceRule()->end, RecurrenceEnd::makeOnDate(*series.at(2)->deadline()));
        QCOMPARE(series.at(3)->recurrenceRule()->end.kind(), RecurrenceEnd::never);

        f.clock.advance(21 * 86400);
        QVERIFY(f.engine.ensureRollingSeries(series, f.context(), f.clock.now()));
        QCOMPARE(f.days().size(), qsizetype(f.all().size()));
    }

    void deletedOccurrencesKeepTheirPlace()
    {
        Fixture f;
        const QList<TindrelTask *> series = f.engine.materializeSeries(f.weeklyTask(), f.context());
        series.at(11)->setTitle(QStringLiteral("Edited"));
        series.at(12)->setDeletedDate(f.clock.now());
        QVERIFY(f.persistence.save(f.context()));
        f.clock.advance(14 * 86400);
        QVERIFY(f.engine.ensureRollingSeries({}, f.context(), f.clock.now()));
        const auto all = f.all();
        QCOMPARE(all.size(), 15);
        for (const TindrelTask *t : all) {
            if (t->recurrenceSequence() > 12)
                QCOMPARE(t->title(), QStringLiteral("Edited"));
        }
        QVERIFY(f.noDayTwice());
    }

    void truncateExcludeAndRestore()
    {
        Fixture f;
        const QList<TindrelTask *> series = f.engine.materializeSeries(f.weeklyTask(), f.context());
        f.engine.truncateSeries(series.at(4), series);
        for (qsizetype i = 0; i < series.size(); ++i) {
            const auto end = series.at(i)->recurrenceRule()->end;
            QCOMPARE(end, i < 4 ? RecurrenceEnd::makeOnDate(*series.at(3)->deadline()) : RecurrenceEnd::makeNever());
        }
        f.engine.excludeOccurrence(series.at(1), series);
        for (const TindrelTask *t : series)
            QCOMPARE(*t->recurrenceRule()->excludedDayIdentifiers, QSet<QString>{QStringLiteral("2026-03-09")});

        f.engine.restoreSeriesRule(series.at(5), series);
        for (const TindrelTask *t : series)
            QCOMPARE(t->recurrenceRule(), series.at(5)->recurrenceRule());
        QCOMPARE(series.at(0)->recurrenceRule()->end.kind(), RecurrenceEnd::never);
    }
};

TINDREL_TEST_MAIN(tst_recurringtaskengine)
#include "tst_recurringtaskengine.moc"
