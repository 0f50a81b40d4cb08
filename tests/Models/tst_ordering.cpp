#include "Models/TindrelTaskOrdering.h"

#include "TestMain.h"

namespace {

struct Spec
{
    Spec(QString t = {}, bool c = false, bool p = false, qint64 i = 1, bool h = false,
         std::optional<double> d = std::nullopt, std::optional<double> pl = std::nullopt, double cr = 0)
        : title(std::move(t)), completed(c), pinned(p), importance(i), hasDeadline(h), deadlineDay(d),
          plannedDay(pl), createdDay(cr)
    {
    }

    QString title;
    bool completed = false;
    bool pinned = false;
    qint64 importance = 1;
    bool hasDeadline = false;
    std::optional<double> deadlineDay;
    std::optional<double> plannedDay;
    double createdDay = 0;
};

TindrelTaskSortKey key(const Spec &spec)
{
    const auto day = [](double d) { return Date(800000000.0 + d * 86400.0); };
    TindrelTaskSortKey k;
    k.title = spec.title;
    k.isCompleted = spec.completed;
    k.isPinned = spec.pinned;
    k.importance = spec.importance;
    k.hasDeadline = spec.hasDeadline;
    if (spec.deadlineDay)
        k.deadline = day(*spec.deadlineDay);
    if (spec.plannedDay)
        k.plannedDate = day(*spec.plannedDay);
    k.createdDate = day(spec.createdDay);
    return k;
}

enum Order { listSmart, listDeadline, listPriority, listCreated, listTitle, dashboard, calendarDay, planning };

TindrelTaskOrdering::Comparator comparator(Order order)
{
    switch (order) {
    case listSmart: return TindrelTaskOrdering::listOrder(TindrelTaskSortOrder::smart);
    case listDeadline: return TindrelTaskOrdering::listOrder(TindrelTaskSortOrder::deadline);
    case listPriority: return TindrelTaskOrdering::listOrder(TindrelTaskSortOrder::priority);
    case listCreated: return TindrelTaskOrdering::listOrder(TindrelTaskSortOrder::createdDate);
    case listTitle: return TindrelTaskOrdering::listOrder(TindrelTaskSortOrder::title);
    case dashboard: return TindrelTaskOrdering::areInDashboardOrder;
    case calendarDay: return TindrelTaskOrdering::areInCalendarDayOrder;
    case planning: return TindrelTaskOrdering::areInPlanningOrder;
    }
    return {};
}

QStringList sortedTitles(const QList<Spec> &specs, Order order, int *keysBuilt = nullptr)
{
    const QList<Spec> sorted = TindrelTaskOrdering::sortedByKeys(
        specs,
        [keysBuilt](const Spec &spec) {
            if (keysBuilt)
                ++*keysBuilt;
            return key(spec);
        },
        comparator(order));
    QStringList titles;
    for (const Spec &spec : sorted)
        titles << spec.title;
    return titles;
}

} // namespace

Q_DECLARE_METATYPE(QList<Spec>)

class tst_ordering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orders_data();
    void orders();
    void equalKeysKeepInputOrder();
};

void tst_ordering::orders_data()
{
    QTest::addColumn<QList<Spec>>("tasks");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");

    const QList<Spec> deadlines{
        {"no deadline", false, false, 1, false, std::nullopt},
        {"switched on, undated", false, false, 1, true, std::nullopt},
        {"day 5", false, false, 1, true, 5.0},
        {"day 2", false, false, 1, true, 2.0},
    };
    QTest::newRow("deadline rule") << deadlines << int(listDeadline)
                                   << QStringList{"day 2", "day 5", "switched on, undated", "no deadline"};

    const QList<Spec> staleDate{
        {"stale date", false, false, 1, false, 1.0},
        {"day 3", false, false, 1, true, 3.0},
    };
    QTest::newRow("switched-off deadline is none") << staleDate << int(listDeadline)
                                                   << QStringList{"day 3", "stale date"};
    QTest::newRow("planning uses the stored date") << staleDate << int(planning) << QStringList{"stale date", "day 3"};

    const QList<Spec> pinning{
        {"done and pinned", true, true, 2},
        {"open", false, false, 0, false, std::nullopt, std::nullopt, 2.0},
        {"open and pinned", false, true, 0, false, std::nullopt, std::nullopt, 1.0},
    };
    QTest::newRow("list: completion, then pinning") << pinning << int(listSmart)
                                                    << QStringList{"open and pinned", "open", "done and pinned"};
    QTest::newRow("calendar day ignores pinning") << pinning << int(calendarDay)
                                                  << QStringList{"open", "open and pinned", "done and pinned"};
    QTest::newRow("dashboard ignores completion") << pinning << int(dashboard)
                                                  << QStringList{"done and pinned", "open and pinned", "open"};

    const QList<Spec> titles{{"essay 10"}, {"Essay 2"}, {"apple"}, {"Banana"}};
    QTest::newRow("titles: case-insensitive, numbers by value") << titles << int(listTitle)
                                                                 << QStringList{"apple", "Banana", "Essay 2", "essay 10"};

    const QList<Spec> ties{
        {"older", false, false, 1, true, 4.0, std::nullopt, 1.0},
        {"newer", false, false, 1, true, 4.0, std::nullopt, 2.0},
    };
    QTest::newRow("smart: newer first") << ties << int(listSmart) << QStringList{"newer", "older"};
    QTest::newRow("deadline: newer first") << ties << int(listDeadline) << QStringList{"newer", "older"};
    QTest::newRow("created: newer first") << ties << int(listCreated) << QStringList{"newer", "older"};
    QTest::newRow("dashboard: older first") << ties << int(dashboard) << QStringList{"older", "newer"};

    const QList<Spec> urgency{
        {"low, due soon", false, false, 0, true, 1.0},
        {"high, due later", false, false, 2, true, 9.0},
        {"odd importance 7", false, false, 7, false},
    };
    QTest::newRow("smart: importance before deadline") << urgency << int(listSmart)
                                                       << QStringList{"odd importance 7", "high, due later", "low, due soon"};
    QTest::newRow("dashboard: importance before deadline")
        << urgency << int(dashboard) << QStringList{"odd importance 7", "high, due later", "low, due soon"};
    QTest::newRow("deadline order ignores importance")
        << urgency << int(listDeadline) << QStringList{"low, due soon", "high, due later", "odd importance 7"};
    QTest::newRow("priority order") << urgency << int(listPriority)
                                    << QStringList{"odd importance 7", "high, due later", "low, due soon"};

    const QList<Spec> plans{
        {"neither"},
        {"due day 6", false, false, 1, true, 6.0},
        {"planned day 4", false, false, 1, false, std::nullopt, 4.0},
        {"high, neither", false, false, 2},
    };
    QTest::newRow("planning dates") << plans << int(planning)
                                    << QStringList{"high, neither", "planned day 4", "due day 6", "neither"};
}

void tst_ordering::orders()
{
    QFETCH(QList<Spec>, tasks);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    int keysBuilt = 0;
    QCOMPARE(sortedTitles(tasks, Order(order), &keysBuilt), expected);
    QCOMPARE(keysBuilt, tasks.size());
    // The reverse input gives the same order: these cases hold no ties.
    QList<Spec> reversed(tasks.rbegin(), tasks.rend());
    QCOMPARE(sortedTitles(reversed, Order(order)), expected);
}

void tst_ordering::equalKeysKeepInputOrder()
{
    QList<Spec> tasks;
    QStringList titles;
    for (int i = 0; i < 40; ++i) {
        // Equal in every ordering field; titles differ only for the title order, which is left out.
        tasks.append(Spec{QString::number(i), false, i % 2 == 0, 1, true, 3.0, 2.0, 1.0});
        titles << QString::number(i);
    }
    for (Order order : {listSmart, listDeadline, listPriority, listCreated, dashboard, calendarDay, planning}) {
        QStringList expected;
        if (order == listSmart || order == listDeadline || order == listPriority || order == listCreated
            || order == dashboard) {
            // Pinned ones first, each group in input order.
            for (int i = 0; i < 40; i += 2)
                expected << QString::number(i);
            for (int i = 1; i < 40; i += 2)
                expected << QString::number(i);
        } else {
            expected = titles;
        }
        QCOMPARE(sortedTitles(tasks, order), expected);
    }
    QCOMPARE(sortedTitles({}, listSmart), QStringList());
}

TINDREL_TEST_MAIN(tst_ordering)
#include "tst_ordering.moc"
