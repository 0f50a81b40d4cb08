#include "AppearanceRows.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/DownloadMonitor.h"
#include "Intelligence/Models/ui/DownloadActivityState.h"
#include "Platform/Clock.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ModelsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

/** The columns of `area` (scene coordinates) where some pixel is of a clear blue. */
int accentColumns(const QImage &image, const QRectF &area)
{
    const qreal ratio = image.devicePixelRatio();
    int columns = 0;
    for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x) {
        for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() - pixel.red() > 100) {
                ++columns;
                break;
            }
        }
    }
    return int(columns / ratio);
}

} // namespace

class tst_downloadactivity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void remainingTime_data()
    {
        QTest::addColumn<double>("seconds"); // NaN for none
        QTest::addColumn<QString>("english");
        QTest::newRow("none") << qQNaN() << u"Estimating\u2026"_s;
        QTest::newRow("-1") << -1.0 << u"Estimating\u2026"_s;
        QTest::newRow("0.4") << 0.4 << u"Almost done"_s;
        QTest::newRow("1.0") << 1.0 << u"Almost done"_s;
        QTest::newRow("1.2") << 1.2 << u"~2s left"_s;
        QTest::newRow("59") << 59.0 << u"~59s left"_s;
        QTest::newRow("60") << 60.0 << u"~1m 0s left"_s;
        QTest::newRow("3599") << 3599.0 << u"~59m 59s left"_s;
        QTest::newRow("3600") << 3600.0 << u"~1h 0m left"_s;
        QTest::newRow("7325") << 7325.0 << u"~2h 2m left"_s;
    }
    void remainingTime()
    {
        QFETCH(double, seconds);
        QFETCH(QString, english);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        const std::optional<double> value = std::isnan(seconds) ? std::nullopt : std::optional(seconds);
        QCOMPARE(DownloadActivityState::etaText(value, true), std::optional(english));
        QCOMPARE(DownloadActivityState::etaText(value, false), std::nullopt);
    }

    void chineseTextsAndSpeed()
    {
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-CN"_s});
        QCOMPARE(DownloadActivityState::etaText(125, true), std::optional(u"剩余约 2 分 5 秒"_s));
        QCOMPARE(DownloadActivityState::etaText(3725, true), std::optional(u"剩余约 1 小时 2 分"_s));
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        QVERIFY(DownloadActivityState::speed(0).endsWith(u"/s"_s));
        QCOMPARE(DownloadActivityState::speed(6'170'000), QLocale().formattedDataSize(6'170'000, 1, QLocale::DataSizeSIFormat) + u"/s"_s);
    }

    void finishedMonitorKeepsItsChart()
    {
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        DownloadActivityState state;
        state.setMonitor(&monitor);
        auto meter = std::make_shared<DownloadMeter>();
        meter->setLimit(16);
        monitor.start(meter);
        QVERIFY(state.waitingVisible());
        QCOMPARE(state.etaTextNow(), u"Estimating\u2026"_s);
        for (int second = 1; second <= 3; ++second) {
            meter->beginRequest();
            meter->receive(2'000'000);
            clock->advance(1);
        }
        QVERIFY(!state.waitingVisible());
        QCOMPARE(state.requestsText(), u"3 / 16"_s);
        QCOMPARE(state.chartPoints().size(), 3);
        QCOMPARE(state.chartPoints().last().toPointF(), QPointF(0, 2));
        QCOMPARE(state.chartPoints().first().toPointF(), QPointF(-2, 2));
        monitor.finish(meter);
        QVERIFY(!state.etaVisible());
        QCOMPARE(state.requestsText(), u"0 / 16"_s);
        QCOMPARE(state.speedText(), DownloadActivityState::speed(0));
        QCOMPARE(state.chartPoints().size(), 3);
    }

    void waitingTextUntilTwoSamples()
    {
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        DownloadActivityState state;
        state.setMonitor(&monitor);
        QVERIFY(state.waitingVisible());
        auto meter = std::make_shared<DownloadMeter>();
        monitor.start(meter);
        QVERIFY(state.waitingVisible());
        QSignalSpy changed(&state, &DownloadActivityState::changed);
        clock->advance(1);
        QVERIFY(state.waitingVisible()); // one sample
        QVERIFY(!changed.isEmpty());
        clock->advance(1);
        QVERIFY(!state.waitingVisible());
    }

    void panel_data() { addAppearanceRows(); }
    void panel()
    {
        QFETCH(bool, dark);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        auto meter = std::make_shared<DownloadMeter>();
        constexpr qint64 total = 6'000'000'000;
        meter->setProgress(0, total);
        meter->setLimit(64);
        monitor.start(meter);
        for (int i = 0; i < 48; ++i)
            meter->beginRequest();
        qint64 received = 0;
        for (int second = 1; second <= 150; ++second) {
            const qint64 bytes = 24'000'000 + qint64(7'000'000 * std::sin(second / 9.0)) + 1'500'000 * (second % 3);
            meter->receive(bytes);
            meter->setProgress(received += bytes, total);
            clock->advance(1);
        }
        QmlWarnings::install();
        auto restoreLog = qScopeGuard([] { QmlWarnings::uninstall(); });
        QmlScene scene;
        scene.imports = u"import Tindrel.Components\nimport Tindrel.Intelligence.Models"_s;
        scene.size = {380, 300};
        scene.dark = dark;
        scene.rootType = u"Rectangle"_s;
        scene.body = u"color: TindrelStyle.controlBackground\n"
                     u"DownloadActivityView { objectName: \"panel\"; width: 380; monitor: activityMonitor }\n"
                     u"DownloadRateLabel { objectName: \"narrow\"; y: 250; width: 120; monitor: activityMonitor }"_s;
        scene.objects = {{u"activityMonitor"_s, QVariant::fromValue<QObject *>(&monitor)}};
        QQuickItem *root = nullptr;
        auto view = scene.show(&root);
        QVERIFY(view);
        auto *panel = root->findChild<QQuickItem *>(u"panel"_s);
        QVERIFY(panel);
        auto *state = panel->findChild<DownloadActivityState *>(u"activity"_s);
        QVERIFY(state);
        QCOMPARE(state->title(), u"Download Activity"_s);
        QCOMPARE(state->requestsText(), u"48 / 64"_s);
        QVERIFY2(state->etaTextNow().endsWith(u"left"_s), qPrintable(state->etaTextNow()));
        QCOMPARE(state->axisLabels(), (QStringList{u"-120 s"_s, u"-60 s"_s, u"now"_s}));
        // Only the last two minutes are drawn, the newest sample at "now".
        QCOMPARE(state->chartPoints().first().toPointF().x(), -120.0);
        QCOMPARE(state->chartPoints().last().toPointF().x(), 0.0);
        QVERIFY(!panel->findChild<QQuickItem *>(u"waiting"_s)->isVisible());
        // The panel's label has room for one row; the narrow one stacks its figures.
        QVERIFY(panel->findChild<QQuickItem *>(u"rateRow"_s)->isVisible());
        auto *narrow = root->findChild<QQuickItem *>(u"narrow"_s);
        QVERIFY(narrow->findChild<QQuickItem *>(u"rateColumn"_s)->isVisible());
        QVERIFY(!narrow->findChild<QQuickItem *>(u"rateRow"_s)->isVisible());
        QVERIFY(panel->implicitHeight() > 150 + 32);

        // The chart draws on its own schedule: wait until its line covers the last two minutes.
        auto *plot = panel->findChild<QQuickItem *>(u"plot"_s);
        const QRectF area = plot->mapRectToScene(QRectF(0, 0, plot->width(), plot->height()));
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT(accentColumns(image = view->grabWindow(), area) > area.width() * 0.9, 5000);
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(u"download-activity-%1.png"_s.arg(dark ? u"dark"_s : u"light"_s))));
        restoreLog.dismiss();
        QmlWarnings::uninstall();
        const QStringList warnings = QmlWarnings::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_downloadactivity)
#include "tst_downloadactivity.moc"
