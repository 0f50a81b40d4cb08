#include <QtTest/QTest>

#include "Onboarding/Entrance/EntranceCameraState.h"
#include "Onboarding/Entrance/EntranceFilmFrame.h"
#include "Onboarding/Entrance/EntranceFilmKeyframes.h"
#include "Onboarding/Entrance/EntranceLandingID.h"
#include "Onboarding/Entrance/EntrancePlayback.h"
#include "Onboarding/Entrance/EntranceTimeline.h"
#include "Onboarding/Entrance/EntranceViewport.h"
#include "TestMain.h"

#include <array>
#include <cmath>
#include <limits>

using namespace EntranceTimeline;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinite = std::numeric_limits<double>::infinity();

bool near(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

QString describeRect(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void compareRect(const QRectF &actual, const QRectF &expected, double tolerance = 0.01)
{
    QVERIFY2(near(actual.x(), expected.x(), tolerance) && near(actual.y(), expected.y(), tolerance)
                 && near(actual.width(), expected.width(), tolerance)
                 && near(actual.height(), expected.height(), tolerance),
             qPrintable(describeRect(actual) + QStringLiteral(" != ") + describeRect(expected)));
}

} // namespace

class tst_entrancetimeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void easing_data();
    void easing();
    void tracks_data();
    void tracks();
    void rectTracks();
    void clock();
    void clockPausedInBackground();
    void viewport_data();
    void viewport();
    void zeroCanvasIsNotDrawable();
    void camera();
    void stripAnchors_data();
    void stripAnchors();
    void landingNames();
    void nonFiniteLandingsAreDropped();
    void frameValues_data();
    void frameValues();
};

void tst_entrancetimeline::easing_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("expected");

    QTest::newRow("unit before") << "unit" << 0.0 << 1.0 << 2.0 << 0.0;
    QTest::newRow("unit middle") << "unit" << 1.25 << 1.0 << 2.0 << 0.25;
    QTest::newRow("unit after") << "unit" << 9.0 << 1.0 << 2.0 << 1.0;
    QTest::newRow("unit not a number") << "unit" << notANumber << 1.0 << 2.0 << 0.0;
    QTest::newRow("smooth middle is half") << "smooth" << 1.5 << 1.0 << 2.0 << 0.5;
    QTest::newRow("smooth quarter") << "smooth" << 1.25 << 1.0 << 2.0 << 0.103515625;
    QTest::newRow("smooth empty span at start") << "smooth" << 5.0 << 5.0 << 5.0 << 0.0;
    QTest::newRow("smooth empty span just after") << "smooth" << 5.001 << 5.0 << 5.0 << 1.0;
    QTest::newRow("out middle") << "out" << 1.5 << 1.0 << 2.0 << 0.9375;
    QTest::newRow("press outside") << "press" << 0.5 << 1.0 << 2.0 << 1.0;
    QTest::newRow("press middle dips") << "press" << 1.5 << 1.0 << 2.0 << 0.965;
    QTest::newRow("visibility rising") << "visibility" << 1.05 << 1.0 << 3.0 << 0.5;
    QTest::newRow("visibility plateau") << "visibility" << 2.0 << 1.0 << 3.0 << 1.0;
    QTest::newRow("visibility falling") << "visibility" << 2.95 << 1.0 << 3.0 << 0.5;
    QTest::newRow("visibility at end") << "visibility" << 3.0 << 1.0 << 3.0 << 0.0;
}

void tst_entrancetimeline::easing()
{
    QFETCH(QString, function);
    QFETCH(double, t);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, expected);
    double actual = 0;
    if (function == u"unit")
        actual = unit(t, a, b);
    else if (function == u"smooth")
        actual = smooth(t, a, b);
    else if (function == u"out")
        actual = out(t, a, b);
    else if (function == u"press")
        actual = press(t, a, b);
    else
        actual = visibility(t, a, b, 0.1);
    QVERIFY2(near(actual, expected, 1e-9), qPrintable(QString::number(actual, 'g', 12)));
}

void tst_entrancetimeline::tracks_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expected");

    QTest::newRow("no keys") << "none" << 3.0 << 0.0;
    QTest::newRow("zoom before first key") << "zoom" << -1.0 << 1.3;
    QTest::newRow("zoom holds") << "zoom" << 0.15 << 1.3;
    QTest::newRow("zoom halfway out") << "zoom" << 0.55 << 1.15;
    QTest::newRow("zoom pulse peak") << "zoom" << 3.78 << 1.12;
    QTest::newRow("zoom second pulse") << "zoom" << 6.25 << 1.06;
    QTest::newRow("zoom after last key") << "zoom" << 20.0 << 1.0;
    QTest::newRow("lift at start") << "lift" << 0.0 << -115.0;
    QTest::newRow("lift settled") << "lift" << 0.95 << 0.0;
    QTest::newRow("focus x at a key") << "focusX" << 5.55 << 928.0;
    QTest::newRow("focus x after the pan") << "focusX" << 9.0 << 600.0;
    QTest::newRow("focus y at a key") << "focusY" << 2.65 << 335.0;
}

void tst_entrancetimeline::tracks()
{
    QFETCH(QString, table);
    QFETCH(double, t);
    QFETCH(double, expected);
    std::span<const Key> keys;
    if (table == u"zoom")
        keys = EntranceFilmKeyframes::stageZoom();
    else if (table == u"lift")
        keys = EntranceFilmKeyframes::stageLift();
    else if (table == u"focusX")
        keys = EntranceFilmKeyframes::focusX();
    else if (table == u"focusY")
        keys = EntranceFilmKeyframes::focusY();
    QVERIFY(near(track(t, keys), expected, 1e-9));
}

void tst_entrancetimeline::rectTracks()
{
    compareRect(rect(4, std::span<const RectKey>()), QRectF(0, 0, 0, 0));
    compareRect(EntranceFilmFrame::deviceRect(0), QRectF(400, 20, 400, 760));
    compareRect(EntranceFilmFrame::deviceRect(2.65), QRectF(64, 55, 1072, 705));
    compareRect(EntranceFilmFrame::deviceRect(7.95), QRectF(400, 20, 400, 760));
    compareRect(EntranceFilmFrame::deviceRect(12), QRectF(190, 90, 820, 630));
    // Halfway through the phone-to-window change every value is halfway.
    compareRect(EntranceFilmFrame::deviceRect(2.175), QRectF(232, 37.5, 736, 732.5));
}

void tst_entrancetimeline::clock()
{
    EntrancePlayback clock;
    clock.tick(100.0);
    QCOMPARE(clock.elapsed, 0.0);
    clock.tick(100.5);
    clock.tick(101.0);
    QCOMPARE(clock.elapsed, 1.0);

    clock.tick(99.0); // a reading earlier than the last adds nothing
    QCOMPARE(clock.elapsed, 1.0);
    QCOMPARE(clock.lastTick, std::optional<double>(99.0));

    clock.tick(200.0);
    QCOMPARE(clock.elapsed, 15.3);
    QVERIFY(clock.isFinished);
    QVERIFY(!clock.lastTick);
    clock.tick(300.0);
    QCOMPARE(clock.elapsed, 15.3);
}

void tst_entrancetimeline::clockPausedInBackground()
{
    EntrancePlayback clock;
    clock.tick(10);
    clock.tick(15);
    QCOMPARE(clock.elapsed, 5.0);
    clock.setActive(false);
    clock.tick(315); // ignored while inactive
    clock.setActive(true);
    clock.tick(615); // ten minutes later: only records the time
    QCOMPARE(clock.elapsed, 5.0);
    clock.tick(615.25);
    QCOMPARE(clock.elapsed, 5.25);
}

void tst_entrancetimeline::viewport_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("focus");

    QTest::newRow("stage size") << QSizeF(1200, 800) << 3.0 << 1.0 << QPointF(600, 400);
    QTest::newRow("wide 1180 x 760") << QSizeF(1180, 760) << 3.0 << 0.95 << QPointF(600, 400);
    QTest::newRow("narrow before highway") << QSizeF(500, 1000) << 5.55 << 500.0 / 430 << QPointF(928, 385);
    QTest::newRow("narrow zoomed out") << QSizeF(500, 1000) << 12.0 << 0.7 * 500.0 / 430 << QPointF(600, 400);
    QTest::newRow("narrow back at base") << QSizeF(500, 1000) << 14.3 << 500.0 / 430 << QPointF(600, 400);
}

void tst_entrancetimeline::viewport()
{
    QFETCH(QSizeF, size);
    QFETCH(double, t);
    QFETCH(double, scale);
    QFETCH(QPointF, focus);
    const EntranceViewport viewport{size, t};
    QVERIFY(near(viewport.scale(), scale, 1e-9));
    QVERIFY(near(viewport.focus().x(), focus.x(), 1e-9));
    QVERIFY(near(viewport.focus().y(), focus.y(), 1e-9));
    // stageRect and the placement are inverses.
    const QRectF stage = viewport.stageRect(QRectF(10, 20, 30, 40));
    const QPointF back = viewport.canvasPoint(stage.topLeft());
    QVERIFY(near(back.x(), 10, 1e-9) && near(back.y(), 20, 1e-9));
}

void tst_entrancetimeline::zeroCanvasIsNotDrawable()
{
    QVERIFY(!(EntranceViewport{QSizeF(0, 0), 3}.isDrawable()));
    QVERIFY(!(EntranceViewport{QSizeF(1200, 0), 3}.isDrawable()));
    QVERIFY(!(EntranceViewport{QSizeF(0, 800), 12}.isDrawable()));
    QVERIFY((EntranceViewport{QSizeF(1, 1), 3}.isDrawable()));
    // No anchor survives onto a canvas with no scale: the film falls back instead of dividing by zero.
    const EntranceLanding landing{{EntranceLandingID::focus, QRectF(10, 10, 100, 100)}};
    QVERIFY(EntranceFilmFrame::stageLanding(landing, EntranceViewport{QSizeF(0, 0), 14}).empty());

    const EntranceViewport wide{QSizeF(1180, 760), 3};
    compareRect(wide.stageRect(QRectF(0, 0, 1180, 760)), QRectF(-21.052631, 0, 1242.105263, 800), 1e-5);
}

void tst_entrancetimeline::camera()
{
    const EntranceCameraState before = EntranceCameraState::highway(9);
    QCOMPARE(before.x, 0.0);
    QCOMPARE(before.z, 0.0);
    QCOMPARE(before.roll, -11.0);

    const EntranceCameraState arrival = EntranceCameraState::highway(10.95);
    QVERIFY(near(arrival.x, 26.25) && near(arrival.y, -10.5) && near(arrival.z, 45));
    QCOMPARE(arrival.focalLength, 1100.0);
    const auto projection = arrival.project(-100, -175, -190);
    QVERIFY(near(projection.scale, 1100.0 / 865));

    const EntranceCameraState settled = EntranceCameraState::highway(14);
    QVERIFY(near(settled.x, -760) && near(settled.y, 0) && near(settled.z, -1000) && near(settled.roll, -12));

    // The depth divisor never falls below 450.
    const auto close = EntranceCameraState{}.project(0, 0, -5000);
    QVERIFY(near(close.scale, 1100.0 / 450));
}

void tst_entrancetimeline::stripAnchors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("0") << 0 << "today";
    QTest::newRow("1") << 1 << "week";
    QTest::newRow("2") << 2 << "focus";
    QTest::newRow("3") << 3 << "focus";
    QTest::newRow("4") << 4 << "upcoming";
    QTest::newRow("5") << 5 << "upcoming";
    QTest::newRow("6") << 6 << "calendar";
    QTest::newRow("-1") << -1 << "calendar";
    QTest::newRow("100") << 100 << "calendar";
}

void tst_entrancetimeline::stripAnchors()
{
    QFETCH(int, index);
    QFETCH(QString, anchor);
    QCOMPARE(EntranceLandingIDs::name(EntranceLandingIDs::forStrip(index)), anchor);
}

void tst_entrancetimeline::landingNames()
{
    for (EntranceLandingID id : EntranceLandingIDs::allCases())
        QCOMPARE(EntranceLandingIDs::fromName(EntranceLandingIDs::name(id)), std::optional(id));
    QCOMPARE(EntranceLandingIDs::fromName(QStringLiteral("Today")), std::nullopt);
}

void tst_entrancetimeline::nonFiniteLandingsAreDropped()
{
    const QVariantMap map{
        {QStringLiteral("today"), QVariant(QRectF(1, 2, 3, 4))},
        {QStringLiteral("week"), QVariant(QRectF(notANumber, 2, 3, 4))},
        {QStringLiteral("focus"), QVariant(QRectF(1, 2, infinite, 4))},
        {QStringLiteral("upcoming"), QVariant(QRectF(1, 2, -3, 4))},
        {QStringLiteral("calendar"), QVariant(QStringLiteral("not a rectangle"))},
        {QStringLiteral("elsewhere"), QVariant(QRectF(1, 2, 3, 4))},
    };
    const EntranceLanding landing = EntranceLandingIDs::fromVariantMap(map);
    QCOMPARE(landing.size(), size_t(1));
    QCOMPARE(landing.at(EntranceLandingID::today), QRectF(1, 2, 3, 4));

    // A rectangle that only turns non-finite in stage coordinates is dropped there too.
    const EntranceLanding huge{{EntranceLandingID::focus, QRectF(0, 0, std::numeric_limits<double>::max(), 10)}};
    const EntranceViewport tiny{QSizeF(1e-300, 1e-300), 3};
    QVERIFY(EntranceFilmFrame::stageLanding(huge, tiny).empty());
}

void tst_entrancetimeline::frameValues_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("darkness");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("bar");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<bool>("highway");

    QTest::newRow("start") << 0.0 << 0.0 << 1.0 << 1.0 << true << false;
    QTest::newRow("desktop") << 4.0 << 1.0 << 1.0 << 0.0 << true << false;
    QTest::newRow("phone list") << 8.4 << 0.0 << 1.0 << 1.0 << true << false;
    QTest::newRow("both at 8.94") << 8.94 << 0.0 << 1.0 << 0.0 << true << true;
    QTest::newRow("highway only") << 8.95 << 0.0 << 1.0 << 0.0 << false << true;
    QTest::newRow("night") << 12.0 << 1.0 << 1.0 << 0.0 << false << true;
    QTest::newRow("faded out") << 15.3 << 1.0 << 0.0 << 0.0 << false << true;
}

void tst_entrancetimeline::frameValues()
{
    QFETCH(double, t);
    QFETCH(double, darkness);
    QFETCH(double, opacity);
    QFETCH(double, bar);
    QFETCH(bool, shared);
    QFETCH(bool, highway);
    QVERIFY(near(EntranceFilmFrame::darkness(t), darkness, 1e-9));
    QVERIFY(near(EntranceFilmFrame::opacity(t), opacity, 1e-9));
    QVERIFY(near(EntranceFilmFrame::bottomBarOpacity(t), bar, 1e-9));
    QCOMPARE(EntranceFilmFrame::showsSharedObjects(t), shared);
    QCOMPARE(EntranceFilmFrame::showsHighway(t), highway);
}

TINDREL_TEST_MAIN(tst_entrancetimeline)
#include "tst_entrancetimeline.moc"
