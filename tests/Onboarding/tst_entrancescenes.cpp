#include <QtTest/QTest>

#include "Onboarding/Entrance/EntranceBottomBar.h"
#include "Onboarding/Entrance/EntranceContentModel.h"
#include "Onboarding/Entrance/EntranceHighwayGeometry.h"
#include "Onboarding/Entrance/EntranceHighwayPainter.h"
#include "Onboarding/Entrance/EntranceInterfaceScenes.h"
#include "Onboarding/Entrance/EntranceLogoFormation.h"
#include "Onboarding/Entrance/EntranceSharedObjects.h"
#include "TestMain.h"

#include <cmath>
#include <set>

using Scene = EntranceInterfaceScenes::Scene;
Q_DECLARE_METATYPE(EntranceLanding)

namespace {

const EntranceTaskModel &task(int id)
{
    return EntranceContentModel::tasks()[size_t(id)];
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool sameRect(const QRectF &a, const QRectF &b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance
        && std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

QString sceneName(Scene scene)
{
    static const char *names[] = {"phoneHome",  "courses",   "macChrome",     "messages",
                                  "calendar",   "taskTable", "inspector",     "courseContext",
                                  "syncSupport", "phoneTasks", "phoneTask"};
    return QString::fromLatin1(names[int(scene)]);
}

} // namespace

class tst_entrancescenes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void demoData();
    void worldPose();
    void poses_data();
    void poses();
    void landings_data();
    void landings();
    void phasesMeetWithoutJumps();
    void stripColours();
    void schedule_data();
    void schedule();
    void sceneMotion();
    void sharedObjects();
    void logoFormation_data();
    void logoFormation();
    void bottomBar_data();
    void bottomBar();
    void calendarChips();
};

void tst_entrancescenes::demoData()
{
    const auto tasks = EntranceContentModel::tasks();
    const auto courses = EntranceContentModel::courses();
    const auto messages = EntranceContentModel::messages();
    QCOMPARE(tasks.size(), size_t(9));
    QCOMPARE(courses.size(), size_t(6));
    QCOMPARE(messages.size(), size_t(7));
    std::set<int> marks;
    for (size_t i = 0; i < tasks.size(); ++i) {
        QCOMPARE(tasks[i].id, int(i));
        marks.insert(tasks[i].markIndex);
    }
    QCOMPARE(marks, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (size_t i = 0; i < courses.size(); ++i)
        QCOMPARE(courses[i].id, int(i));
    for (size_t i = 0; i < messages.size(); ++i)
        QCOMPARE(messages[i].id, int(i));
    const auto order = EntranceContentModel::progressOrder();
    QCOMPARE(std::set<int>(order.begin(), order.end()), (std::set<int>{0, 1, 2, 3, 4, 5}));
    QCOMPARE(tasks[6].title, QStringLiteral("描写训练：《雨巷》"));
    QCOMPARE(tasks[0].deadline, QStringLiteral("Sep 24 \u00B7 7:30 AM"));
}

void tst_entrancescenes::worldPose()
{
    const EntranceStripPose arrival = EntranceHighwayGeometry::worldPose(task(0), 10.95);
    QVERIFY2(sameRect(arrival.rect, QRectF(120.55, 128.64, 563.86, 193.29), 0.01), qPrintable(describe(arrival.rect)));
    QCOMPARE(arrival.roll, -8.0);
    QCOMPARE(arrival.yaw, 12.0);
    QCOMPARE(arrival.depth, -190.0);

    // Task 8 shares task 7's lane and row, 160 lower in world y.
    for (double t : {11.0, 12.0, 12.75}) {
        const EntranceStripPose seven = EntranceHighwayGeometry::worldPose(task(7), t);
        const EntranceStripPose eight = EntranceHighwayGeometry::worldPose(task(8), t);
        QCOMPARE(eight.depth, seven.depth);
        QCOMPARE(eight.roll, seven.roll);
        QVERIFY(eight.rect.center().y() > seven.rect.center().y());
    }
}

void tst_entrancescenes::poses_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("t");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("roll");
    QTest::addColumn<double>("yaw");

    QTest::newRow("button, task 0") << 0 << 9.0 << QRectF(432, 653, 336, 54) << 0.0 << 0.0;
    QTest::newRow("button, task 7") << 7 << 9.0 << QRectF(432, 653, 336, 54) << 0.0 << 0.0;
    QTest::newRow("bar of task 0") << 0 << 9.8 << QRectF(300, 415, 492, 7) << 0.0 << 0.0;
    QTest::newRow("task 1 on its own bar") << 1 << 10.13 << QRectF(300, 232, 498, 7) << 0.0 << 0.0;
    QTest::newRow("mark 5 locked in") << 0 << 14.0 << QRectF(524.17, 409.18, 249.02, 49.80) << -12.0 << 0.0;
    QTest::newRow("mark 0 locked in") << 5 << 14.0 << QRectF(428.91, 286.29, 92.77, 49.80) << -12.0 << 0.0;
}

void tst_entrancescenes::poses()
{
    QFETCH(int, id);
    QFETCH(double, t);
    QFETCH(QRectF, rect);
    QFETCH(double, roll);
    QFETCH(double, yaw);
    const EntranceStripPose pose = EntranceHighwayGeometry::pose(task(id), t, {});
    QVERIFY2(sameRect(pose.rect, rect, 0.01), qPrintable(describe(pose.rect)));
    QVERIFY(std::abs(pose.roll - roll) < 1e-9);
    QVERIFY(std::abs(pose.yaw - yaw) < 1e-9);
    QVERIFY(std::abs(pose.depth) < 1e-9);

    // Task 1 at 10.0 lies between task 0's bar and its own.
    const QRectF between = EntranceHighwayGeometry::pose(task(1), 10.0, {}).rect;
    QVERIFY(between.y() > 232 && between.y() < 415);
}

void tst_entrancescenes::landings_data()
{
    QTest::addColumn<EntranceLanding>("landing");
    QTest::addColumn<int>("id");
    QTest::addColumn<QRectF>("rect");

    const EntranceLanding none;
    QTest::newRow("no anchors, task 0 upcoming") << none << 0 << QRectF(250, 544, 840, 88);
    QTest::newRow("no anchors, task 1 focus") << none << 1 << QRectF(250, 286, 840, 230);
    QTest::newRow("no anchors, task 5 today") << none << 5 << QRectF(250, 154, 410, 110);
    QTest::newRow("no anchors, task 2 week") << none << 2 << QRectF(680, 154, 410, 110);
    QTest::newRow("no anchors, task 3 calendar") << none << 3 << QRectF(250, 644, 840, 88);
    QTest::newRow("no anchors, task 6 calendar") << none << 6 << QRectF(250, 644, 840, 88);
    QTest::newRow("no anchors, task 8 collapsed") << none << 8 << QRectF(250, 644, 0, 88);

    const QRectF focus(100, 120, 300, 200);
    const EntranceLanding onlyFocus{{EntranceLandingID::focus, focus}};
    for (int id = 0; id < 8; ++id)
        QTest::addRow("only focus, task %d", id) << onlyFocus << id << focus;

    const QRectF calendar(700, 500, 400, 240);
    const EntranceLanding onlyCalendar{{EntranceLandingID::calendar, calendar}};
    QTest::newRow("only calendar, today falls back") << onlyCalendar << 5 << calendar;

    const EntranceLanding all{{EntranceLandingID::today, QRectF(10, 10, 100, 50)},
                              {EntranceLandingID::week, QRectF(120, 10, 100, 50)},
                              {EntranceLandingID::focus, focus},
                              {EntranceLandingID::upcoming, QRectF(10, 400, 500, 100)},
                              {EntranceLandingID::calendar, calendar}};
    QTest::newRow("all anchors, task 5 today") << all << 5 << QRectF(10, 10, 100, 50);
    QTest::newRow("all anchors, task 2 week") << all << 2 << QRectF(120, 10, 100, 50);
    QTest::newRow("all anchors, task 0 upcoming") << all << 0 << QRectF(10, 400, 500, 100);
    QTest::newRow("all anchors, task 3 calendar") << all << 3 << calendar;
}

void tst_entrancescenes::landings()
{
    QFETCH(EntranceLanding, landing);
    QFETCH(int, id);
    QFETCH(QRectF, rect);
    for (double t : {15.15, 15.3, 20.0}) {
        const EntranceStripPose pose = EntranceHighwayGeometry::pose(task(id), t, landing);
        QVERIFY2(sameRect(pose.rect, rect, 1e-9), qPrintable(describe(pose.rect)));
        QCOMPARE(pose.roll, 0.0);
        QCOMPARE(pose.yaw, 0.0);
    }
}

void tst_entrancescenes::phasesMeetWithoutJumps()
{
    for (const EntranceTaskModel &t : EntranceContentModel::tasks()) {
        for (double boundary : {9.8, 10.55, 13.25}) {
            const EntranceStripPose before = EntranceHighwayGeometry::pose(t, boundary - 1e-9, {});
            const EntranceStripPose at = EntranceHighwayGeometry::pose(t, boundary, {});
            QVERIFY2(sameRect(before.rect, at.rect, 1e-4),
                     qPrintable(QStringLiteral("task %1 at %2").arg(t.id).arg(boundary)));
            QVERIFY(std::abs(before.roll - at.roll) < 1e-4);
        }
    }
    QCOMPARE(EntranceHighwayGeometry::pose(task(8), 14, {}).rect.width(), 0.0);
}

void tst_entrancescenes::stripColours()
{
    // A cut at 10.2: blue-green before, the pale card colours from then on.
    const auto before = EntranceHighwayPainter::stripColors(10.19, false);
    QCOMPARE(before.first, QColor::fromRgbF(0.18f, 0.43f, 0.93f));
    const auto after = EntranceHighwayPainter::stripColors(10.2, false);
    QCOMPARE(after.first, QColor::fromRgbF(0.93f, 0.97f, 1.0f));
    const auto darkHome = EntranceHighwayPainter::stripColors(15.15, true);
    QCOMPARE(darkHome.first, QColor::fromRgbF(0.15f, 0.15f, 0.15f));
    QCOMPARE(darkHome.second, QColor::fromRgbF(0.15f, 0.15f, 0.15f));
    const auto lightHome = EntranceHighwayPainter::stripColors(15.15, false);
    QCOMPARE(lightHome.first, QColor(Qt::white));
}

void tst_entrancescenes::schedule_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("scenes");

    QTest::newRow("0") << 0.0 << "phoneHome 1";
    QTest::newRow("0.95 course list at 0") << 0.95 << "phoneHome 1, courses 0";
    QTest::newRow("1.0 cross-fade") << 1.0 << "phoneHome 0.84, courses 0.12";
    QTest::newRow("1.12 home gone") << 1.12 << "courses 0.99";
    QTest::newRow("2.4 chrome opaque, course list fading") << 2.4 << "courses 0.93, macChrome 1, messages 0.42";
    QTest::newRow("6.05 four scenes") << 6.05 << "macChrome 1, taskTable 0.1, inspector 0.9, courseContext 0.35";
    QTest::newRow("6.1 no task table") << 6.1 << "macChrome 1, inspector 0.5, courseContext 0.96";
    QTest::newRow("8.6 phone") << 8.6 << "phoneTasks 0.96, phoneTask 0.35";
    QTest::newRow("9.6 nothing") << 9.6 << "";
    QTest::newRow("12 nothing") << 12.0 << "";
}

void tst_entrancescenes::schedule()
{
    QFETCH(double, t);
    QFETCH(QString, scenes);
    QStringList shown;
    for (const auto &[scene, opacity] : EntranceInterfaceScenes::schedule(t))
        shown.append(sceneName(scene) + QLatin1Char(' ') + QString::number(opacity, 'g', 2));
    QCOMPARE(shown.join(QStringLiteral(", ")), scenes);
}

void tst_entrancescenes::sceneMotion()
{
    using namespace EntranceInterfaceScenes;
    QCOMPARE(dark(0), 0.0);
    QCOMPARE(dark(2.65), 1.0);
    QCOMPARE(dark(7.95), 0.0);
    QCOMPARE(messagesCentreY(2.65), 467.0);
    QCOMPARE(messagesCentreY(3.0), 449.0);
    QCOMPARE(messagesCentreY(3.32), 521.0);
    QCOMPARE(messagesHeroBand(3.0), 88.0);
    QCOMPARE(messagesHeroBand(3.32), 233.0);
    QCOMPARE(inspectorOffset(5.08), 80.0);
    QCOMPARE(inspectorOffset(5.45), 0.0);
    QCOMPARE(phoneTaskLift(8.58), 0.0);
    QVERIFY(std::abs(phoneTaskLift(8.78) - 235) < 1e-9);
    QCOMPARE(phoneTaskLift(9.2), 470.0);
    QCOMPARE(phoneTaskRowShift(8.205, 3), 70.0);
    QCOMPARE(phoneTaskRowShift(8.5, 3), 0.0);
    QCOMPARE(phoneTaskRowShift(8.5, 5), 0.0);
}

void tst_entrancescenes::sharedObjects()
{
    using namespace EntranceSharedObjects;
    QCOMPARE(heroRect(0.5), QRectF(425, 251, 350, 82));
    QCOMPARE(heroRect(4.3), QRectF(633, 303, 112, 130));
    QCOMPARE(heroRect(8.95), QRectF(425, -60, 350, 145));
    QCOMPARE(heroRect(12), QRectF(425, -60, 350, 145));
    QCOMPARE(heroVisibility(0.9), 0.0);
    QCOMPARE(heroVisibility(3.9), 0.0);
    QCOMPARE(heroVisibility(4.14), 1.0);
    QCOMPARE(heroVisibility(7.0), 0.0);
    QCOMPARE(heroWordProgress(2.125), 0.5);
    QCOMPARE(syncCount(6.6), 1);
    QCOMPARE(syncCount(6.78), 3);
    QCOMPARE(syncCount(6.9), 6);
    QCOMPARE(syncCount(7.2), 9);
    QCOMPARE(syncCount(8.0), 9);
    QCOMPARE(deadlineNumberSize(3.0), 14.0);
    QCOMPARE(deadlineNumberSize(3.78), 112.0);
    QCOMPARE(deadlineNumberSize(4.5), 28.0);
    for (double t : {1.0, 1.7, 2.0, 4.6})
        QCOMPARE(heroScale(t), 1.0);
}

void tst_entrancescenes::logoFormation_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("shadow");
    QTest::addColumn<double>("home");
    QTest::addColumn<double>("opacity");

    QTest::newRow("before 10.2") << 10.0 << QSizeF(1200, 800) << QSizeF(500, 500) << 122.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("reduced-motion still") << 14.45 << QSizeF(1200, 800) << QSizeF(500, 500) << 122.0 << 0.25 << 0.0
                                          << 1.0;
    QTest::newRow("revealed on a large canvas") << 15.15 << QSizeF(1500, 900) << QSizeF(1500, 900) << 0.0 << 0.0
                                                << 1.0 << 1.0;
    QTest::newRow("small canvas ends at the stage") << 15.3 << QSizeF(1000, 700) << QSizeF(1200, 800) << 0.0 << 0.0
                                                    << 1.0 << 1.0;
}

void tst_entrancescenes::logoFormation()
{
    QFETCH(double, t);
    QFETCH(QSizeF, canvas);
    QFETCH(QSizeF, size);
    QFETCH(double, radius);
    QFETCH(double, shadow);
    QFETCH(double, home);
    QFETCH(double, opacity);
    const EntranceLogoFormation logo{t, canvas, false};
    QCOMPARE(logo.size(), size);
    QCOMPARE(logo.cornerRadius(), radius);
    QCOMPARE(logo.shadowOpacity(), shadow);
    QCOMPARE(logo.homeOpacity(), home);
    QCOMPARE(logo.opacity(), opacity);
    QCOMPARE(logo.homeLevel(), 0.96);
    QCOMPARE((EntranceLogoFormation{t, canvas, true}.homeLevel()), 0.09);
}

void tst_entrancescenes::bottomBar_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("offset");
    QTest::addColumn<int>("teal");
    QTest::addColumn<double>("coursesScale");

    QTest::newRow("start on Home") << 0.0 << 7.0 << 0 << 1.0;
    QTest::newRow("arrived on Courses") << 0.78 << 217.0 << 3 << 1.08;
    QTest::newRow("just before 2") << 1.99 << 217.0 << 3 << 1.08;
    QTest::newRow("back on Tasks") << 2.0 << 77.0 << 1 << 1.0;
}

void tst_entrancescenes::bottomBar()
{
    QFETCH(double, t);
    QFETCH(double, offset);
    QFETCH(int, teal);
    QFETCH(double, coursesScale);
    QVERIFY(std::abs(EntranceBottomBar::highlightOffset(t) - offset) < 1e-9);
    for (int i = 0; i < EntranceBottomBar::itemCount; ++i)
        QCOMPARE(EntranceBottomBar::isHighlighted(t, i), i == teal);
    QVERIFY(std::abs(EntranceBottomBar::symbolScale(t, 3) - coursesScale) < 1e-9);
    QCOMPARE(EntranceBottomBar::symbolScale(t, 0), 1.0);
    QCOMPARE(EntranceBottomBar::highlightScale(0.95), 1.0);
}

void tst_entrancescenes::calendarChips()
{
    QCOMPARE(EntranceInterfaceScenes::chipTime(QStringLiteral("Sep 27 · 10:30 AM")), QStringLiteral("10:30 AM"));
    QCOMPARE(EntranceInterfaceScenes::chipTime(QStringLiteral("Tomorrow")), QStringLiteral("Tomorrow"));
    // Only the last separator splits: the title's own dot stays.
    QCOMPARE(EntranceInterfaceScenes::chipTime(QStringLiteral("Digital Life · Exam Practice · 9 AM")),
             QStringLiteral("9 AM"));
}

TINDREL_TEST_MAIN(tst_entrancescenes)
#include "tst_entrancescenes.moc"
