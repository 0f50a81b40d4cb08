// The school results of the dashboard: which tasks are listed, in which order, their subjects,
// and the collapsed list.
#include "Dashboard/DashboardResults.h"

#include "DashboardFixture.h"
#include "TestMain.h"

namespace {

TindrelTask *graded(DashboardFixture &f, const QString &title, const QString &subject, std::optional<Date> deadline,
                    const QString &grade = QStringLiteral("7"))
{
    TindrelTask *task = f.task(title, deadline, false, subject);
    task->setExternalSourceRawValue(QStringLiteral("manageBac"));
    task->setRemoteGradeText(grade);
    return task;
}

} // namespace

class tst_dashboardresults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void whichTasksAreResults()
    {
        DashboardFixture f;
        graded(f, QStringLiteral("listed"), QStringLiteral("Physics"), f.day(-3));
        graded(f, QStringLiteral("completed"), QStringLiteral("Physics"), f.day(-4))->setIsCompleted(true);
        graded(f, QStringLiteral("archived"), QStringLiteral("History"), f.day(-1))->setArchivedDate(f.now);
        graded(f, QStringLiteral("deleted"), QStringLiteral("History"), f.day(-1))->setDeletedDate(f.now);
        TindrelTask *byHand = f.task(QStringLiteral("by hand"), f.day(-1), false, QStringLiteral("Art"));
        byHand->setRemoteGradeText(QStringLiteral("A"));
        byHand->setRemoteScoreEarned(9);
        byHand->setRemoteScorePossible(10);
        TindrelTask *unknownSource = graded(f, QStringLiteral("other site"), QStringLiteral("Art"), f.day(-1));
        unknownSource->setExternalSourceRawValue(QStringLiteral("elsewhere"));
        graded(f, QStringLiteral("no result"), QStringLiteral("Art"), f.day(-1), QString());
        TindrelTask *scoreOnly = graded(f, QStringLiteral("score only"), QStringLiteral("Biology"), f.day(-5), QString());
        scoreOnly->setRemoteScoreEarned(18);
        scoreOnly->setRemoteScorePossible(20);

        const DashboardResults lists = DashboardResults::build(f.all());
        QCOMPARE(titles(lists.results), (QStringList{"listed", "completed", "score only"}));
        QCOMPARE(lists.subjects, (QStringList{"Biology", "Physics"}));
    }

    // Newest result date first: the stored deadline even when switched off, else the creation date.
    void newestFirstAndStable()
    {
        DashboardFixture f;
        graded(f, QStringLiteral("tie one"), QStringLiteral("Maths"), f.day(-2, 9));
        graded(f, QStringLiteral("oldest"), QStringLiteral("Maths"), f.day(-10));
        graded(f, QStringLiteral("tie two"), QStringLiteral("Maths"), f.day(-2, 9));
        graded(f, QStringLiteral("switched off"), QStringLiteral("Maths"), f.day(-1))->setHasDeadline(false);
        TindrelTask *undated = graded(f, QStringLiteral("undated, created a week ago"), QStringLiteral("Maths"), std::nullopt);
        undated->setCreatedDate(f.day(-7));
        QCOMPARE(titles(DashboardResults::build(f.all()).results),
                 (QStringList{"switched off", "tie one", "tie two", "undated, created a week ago", "oldest"}));
    }

    // Plain text order: capitals before lower case, accented letters after every plain one.
    void subjectsOnceInPlainOrder()
    {
        DashboardFixture f;
        for (const char *subject : {"économie", "biology", "Chemistry", "biology", "Zoology", "ensemble"})
            graded(f, QString::fromUtf8(subject), QString::fromUtf8(subject), f.day(-1));
        QCOMPARE(DashboardResults::build(f.all()).subjects,
                 (QStringList{"Chemistry", "Zoology", "biology", "ensemble", QString::fromUtf8("économie")}));
    }

    void filterAndCollapse_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("showsAll");
        QTest::addColumn<int>("visible");
        QTest::addColumn<bool>("toggle");
        QTest::newRow("three: all rows, no toggle") << 3 << false << 3 << false;
        QTest::newRow("four collapsed") << 4 << false << 3 << true;
        QTest::newRow("four expanded") << 4 << true << 4 << true;
        QTest::newRow("none") << 0 << false << 0 << false;
    }
    void filterAndCollapse()
    {
        QFETCH(int, count);
        QFETCH(bool, showsAll);
        DashboardFixture f;
        for (int i = 0; i < count; ++i)
            graded(f, QStringLiteral("physics %1").arg(i), QStringLiteral("Physics"), f.day(-i));
        graded(f, QStringLiteral("history"), QStringLiteral("History"), f.day(1));
        const DashboardResults lists = DashboardResults::build(f.all());
        const QList<TindrelTask *> physics = lists.filtered(QStringLiteral("Physics"));
        QCOMPARE(physics.size(), count);
        QTEST(int(DashboardResults::visible(physics, showsAll).size()), "visible");
        QTEST(DashboardResults::showsToggle(physics), "toggle");
        QCOMPARE(lists.filtered(QString()).size(), count + 1);
        QVERIFY(lists.filtered(QStringLiteral("physics")).isEmpty());
    }
};

TINDREL_TEST_MAIN(tst_dashboardresults)
#include "tst_dashboardresults.moc"
