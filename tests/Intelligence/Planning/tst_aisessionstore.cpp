// The applied-session file: its read limits, the compare-and-swap of an apply, the replaced span.
#include "Intelligence/Planning/AIPlanningEngine.h"
#include "Intelligence/Planning/AIPlanningStateStore.h"
#include "PlanningFixture.h"
#include "Platform/Clock.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>

using namespace PlanningFixture;

namespace {
struct Store
{
    QTemporaryDir dir;
    ManualClock clock{may4(6)};
    QString root = dir.filePath(QStringLiteral("AI/State"));
    AIPlanningStateStore store{root, &clock};

    QString file() const { return root + QStringLiteral("/study-sessions.json"); }
    void write(const QList<AIStudySession> &sessions)
    {
        QDir().mkpath(root);
        QJsonArray array;
        for (const auto &s : sessions)
            array.append(s.toJson());
        QFile f(file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
    }
    QByteArray bytes() const
    {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

AIPlanProposal plan(const QList<AIPlanningTask> &tasks, const QList<AIStudySession> &prior, Date reference = may4(8))
{
    auto made = AIPlanningEngine::propose(tasks, {{may4(16), may4(18)}}, {}, {}, reference, london());
    if (!made)
        qFatal("no plan");
    made->priorAISessions = prior;
    return *made;
}
} // namespace

class tst_aisessionstore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstApplyMakesTheFile()
    {
        Store s;
        QCOMPARE(s.store.sessions().value(), QList<AIStudySession>());
        const AIPlanProposal p = plan({task(1, 45)}, {});
        QVERIFY(s.store.apply(p, p.sourceTasks, london()));
        QCOMPARE(s.store.sessions().value(), p.sessions);
        // Another plan made before this one was applied finds the file changed.
        QCOMPARE(s.store.apply(p, p.sourceTasks, london()).error(), AIFailure::of(AIOutputError::stalePlan));
    }

    void readLimits_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<bool>("repeatedID");
        QTest::addColumn<bool>("readable");
        QTest::newRow("500 sessions") << 500 << qint64(1440) << false << true;
        QTest::newRow("501 sessions") << 501 << qint64(30) << false << false;
        QTest::newRow("0 minutes") << 1 << qint64(0) << false << false;
        QTest::newRow("1441 minutes") << 1 << qint64(1441) << false << false;
        QTest::newRow("a repeated id") << 2 << qint64(30) << true << false;
    }

    void readLimits()
    {
        QFETCH(int, count);
        QFETCH(qint64, minutes);
        QFETCH(bool, repeatedID);
        QFETCH(bool, readable);
        Store s;
        QList<AIStudySession> sessions;
        for (int i = 0; i < count; ++i)
            sessions.append(session(1, may4(9).addingSeconds(i * 60), minutes));
        if (repeatedID)
            sessions[1].id = sessions[0].id;
        s.write(sessions);
        const auto read = s.store.sessions();
        QCOMPARE(bool(read), readable);
        if (!readable)
            QCOMPARE(read.error(), AIFailure::of(AIOutputError::invalidPlan));
    }

    void notAnArrayOfSessions()
    {
        Store s;
        QDir().mkpath(s.root);
        QFile f(s.file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"([{"id":"x"}])");
        f.close();
        QCOMPARE(s.store.sessions().error().kind, AIFailure::Kind::storage);
    }

    void replacesTheReplannedSpan()
    {
        Store s;
        const AIStudySession before = session(1, may4(6, 50), 30); // before the reference, still running: kept
        const AIStudySession inside = session(1, may4(12), 30);   // replaced
        const AIStudySession after = session(1, may4(20), 30);    // at or after the end: kept
        const AIStudySession other = session(7, may4(12, 30), 30); // not re-planned: kept
        AIPlanningTask planned = task(2, 30);
        planned.plannedDate = may4(9);
        const AIStudySession ofPlanned = session(2, may4(13), 30); // its snapshot has a planned date: kept
        s.write({before, inside, after, other, ofPlanned});
        AIPlanProposal p = plan({task(1, 30), planned}, {before, inside, after, other, ofPlanned}, may4(7));
        p.replacementEnd = may4(20);
        s.clock.setNow(may4(7, 10));
        QVERIFY(s.store.apply(p, p.sourceTasks, london()));
        QCOMPARE(s.store.sessions().value(), (QList<AIStudySession>{before, after, other, ofPlanned} + p.sessions));

        // Open-ended: every session of the task from the reference on gives way.
        s.clock.setNow(may4(8));
        AIPlanProposal open = plan({task(1, 30), planned}, s.store.sessions().value(), may4(8));
        QVERIFY(s.store.apply(open, open.sourceTasks, london()));
        // The session that ended at 07:20 stays: today's list still shows it.
        QCOMPARE(s.store.sessions().value(), (QList<AIStudySession>{before, other, ofPlanned} + open.sessions));
    }

    void refusals()
    {
        Store s;
        AIPlanProposal p = plan({task(1, 30)}, {});
        s.clock.setNow(may4(16, 4)); // a session that began less than five minutes ago still stands
        AIPlanningTask changed = task(1, 30);
        changed.progress = 0.5;
        QCOMPARE(s.store.apply(p, {changed}, london()).error(), AIFailure::of(AIOutputError::stalePlan));
        s.clock.setNow(may4(16, 10));
        QCOMPARE(s.store.apply(p, p.sourceTasks, london()).error(), AIFailure::of(AIOutputError::stalePlan));

        // 450 surviving sessions and 60 new ones are too many, and the file stays as it was.
        QList<AIStudySession> stored;
        for (int i = 0; i < 450; ++i)
            stored.append(session(99, may4(19).addingSeconds(i * 60), 1));
        s.write(stored);
        const QByteArray before = s.bytes();
        AIPlanProposal big;
        for (int i = 0; i < 60; ++i) {
            big.sourceTasks.append(task(i + 1, 1));
            big.sessions.append(session(i + 1, may4(17).addingSeconds(i * 60), 1));
        }
        big.availability = {{may4(17), may4(18)}};
        big.referenceDate = may4(16);
        big.priorAISessions = stored;
        QCOMPARE(s.store.apply(big, big.sourceTasks, london()).error(), AIFailure::of(AIOutputError::invalidPlan));
        QCOMPARE(s.bytes(), before);
    }

    void endedAndOrphanedSessionsDoNotFillTheFile()
    {
        Store s;
        QList<AIStudySession> stored;
        for (int i = 0; i < 480; ++i)
            stored.append(session(9, may4(0).addingSeconds(-86400 + i * 60), 1)); // all over by 08:00 yesterday
        stored.append(session(7, may4(6), 30));                                 // over earlier today: the day still lists it
        stored.append(session(8, may4(20), 30));                                // of a task that is gone
        stored.append(session(7, may4(21), 30));
        s.write(stored);
        s.clock.setNow(may4(8, 1));
        AIPlanProposal p = plan({task(1, 600)}, stored);
        QVERIFY(s.store.apply(p, p.sourceTasks, london(), QSet<QUuid>{id(1), id(7)}));
        QCOMPARE(s.store.sessions().value(), (QList<AIStudySession>{stored.at(480), stored.last()} + p.sessions));
    }

    void symbolicLinksAreRefused()
    {
        Store s;
        const QString real = s.dir.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(real);
        QVERIFY(QFile::link(real, s.dir.filePath(QStringLiteral("linked"))));
        AIPlanningStateStore linked(s.dir.filePath(QStringLiteral("linked")), &s.clock);
        QCOMPARE(linked.sessions().error(), AIFailure::unsafeStorage());
        const AIPlanProposal p = plan({task(1, 30)}, {});
        QCOMPARE(linked.apply(p, p.sourceTasks, london()).error(), AIFailure::unsafeStorage());
        QVERIFY(QDir(real).isEmpty());
    }
};

TINDREL_TEST_MAIN(tst_aisessionstore)
#include "tst_aisessionstore.moc"
