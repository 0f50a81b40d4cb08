#include "TestMain.h"

#include "Intelligence/UI/TindrelSiriGlassMetrics.h"

#include <QtGui/QImage>
#include <QtTest/QTest>

using namespace TindrelSiriGlassMetrics;

class tst_obsidianveil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopsRunFromNearlyOpaqueToClear()
    {
        const QGradientStops &stops = veilStops();
        QCOMPARE(&stops, &veilStops()); // built once and shared
        const QList<std::pair<double, double>> expected{{0.00, 0.975}, {0.08, 0.992}, {0.36, 0.992}, {0.44, 0.96},
                                                        {0.52, 0.84},  {0.60, 0.62},  {0.68, 0.35},  {0.75, 0.13},
                                                        {0.80, 0.02},  {0.85, 0},     {1.00, 0}};
        QCOMPARE(stops.size(), expected.size());
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QCOMPARE(stops[i].first, expected[i].first);
            QCOMPARE(stops[i].second.rgb() & 0xffffff, 0u); // black, or clear (colours hold 16 bits a channel)
            QVERIFY2(qAbs(stops[i].second.alphaF() - expected[i].second) < 1e-4, qPrintable(QString::number(i)));
        }
    }

    void glowsKeepTheirBounds_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("glowWidth");
        QTest::addColumn<double>("glowHeight");
        QTest::addColumn<double>("cornerRadius");
        // The tray panel is 342 wide; the Ask-AI panel 456 and more.
        QTest::newRow("tray panel") << QSizeF(342, 420) << 0.68 * 342 << 0.34 * 420 << 0.28 * 342;
        QTest::newRow("narrow and low: all at their minimum") << QSizeF(150, 200) << 180.0 << 96.0 << 56.0;
        QTest::newRow("just under 265 wide: glow at 180") << QSizeF(264, 600) << 180.0 << 204.0 << 0.28 * 264;
        QTest::newRow("just under 200 wide: corners at 56") << QSizeF(199, 600) << 180.0 << 204.0 << 56.0;
        QTest::newRow("past 393 wide: corners stop at 110") << QSizeF(456, 282) << 0.68 * 456 << 96.0 << 110.0;
        QTest::newRow("expanded") << QSizeF(1334, 736) << 0.68 * 1334 << 0.34 * 736 << 110.0;
    }
    void glowsKeepTheirBounds()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, glowWidth);
        QFETCH(double, glowHeight);
        QFETCH(double, cornerRadius);
        const VeilGeometry g = veilGeometry(size);
        QCOMPARE(g.glowWidth, glowWidth);
        QCOMPARE(g.glowHeight, glowHeight);
        QCOMPARE(g.cornerGlowRadius, cornerRadius);
    }

    void veilDarkensTheTopAndLightsTheRim_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
    }
    void veilDarkensTheTopAndLightsTheRim()
    {
        QFETCH(double, scale);
        const QSizeF size(342, 400);
        const QImage veil = renderVeil(size, scale, panelCornerRadius, false);
        QCOMPARE(veil.size(), (size * scale).toSize());
        const auto at = [&](double x, double y) { return veil.pixelColor(int(x * scale), int(y * scale)); };
        // Top third: the stops' black at their own opacity.
        QVERIFY(qAbs(at(171, 0.2 * 400).alphaF() - 0.992) < 0.01);
        QCOMPARE(at(171, 0.2 * 400).lightness(), 0);
        // Under 85 % the black is gone: what is left is the brightening, strongest at the rim light.
        const QColor rim = at(171, 397);
        QVERIFY2(rim.alphaF() > 0.5 && rim.lightness() > 200, qPrintable(rim.name(QColor::HexArgb)));
        QVERIFY(at(171, 0.87 * 400).alphaF() < rim.alphaF());
        // Clipped to the rounded shape: the corners stay clear.
        QCOMPARE(at(0.5, 0.5).alpha(), 0);
        QCOMPARE(at(341.5, 399.5).alpha(), 0);
    }

    void reducedTransparencyIsSolidBlackInTheShape()
    {
        const QImage veil = renderVeil(QSizeF(342, 400), 1, panelCornerRadius, true);
        for (const QPoint p : {QPoint(171, 0), QPoint(171, 200), QPoint(171, 340), QPoint(171, 399), QPoint(28, 396), QPoint(0, 200)})
            QCOMPARE(veil.pixelColor(p), QColor(Qt::black));
        QCOMPARE(veil.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(veil.pixelColor(341, 399).alpha(), 0);
    }
};

TINDREL_TEST_MAIN(tst_obsidianveil)
#include "tst_obsidianveil.moc"
