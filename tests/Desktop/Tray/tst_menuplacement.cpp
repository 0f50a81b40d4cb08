#include "TestMain.h"

#include "Desktop/Tray/MacMenuPlacement.h"

#include <QtTest/QTest>

using Frame = std::optional<QRectF>;
Q_DECLARE_METATYPE(Frame)

// Screen coordinates, y downwards: a 1440 × 900 screen whose top bar takes 24 points.
static const QRectF screen(0, 24, 1440, 876);

class tst_menuplacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void menuHangsUnderTheItemInsideTheScreen_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<QRectF>("visible");
        QTest::addColumn<QSizeF>("content");
        QTest::addColumn<Frame>("expected");
        QTest::newRow("centred under the item") << QRectF(700, 0, 24, 24) << screen << QSizeF(342, 400)
                                                << Frame(QRectF(541, 29, 342, 400));
        QTest::newRow("item at the far right: 8 inside") << QRectF(1410, 0, 24, 24) << screen << QSizeF(342, 400)
                                                         << Frame(QRectF(1090, 29, 342, 400));
        QTest::newRow("item at the far left: 8 inside") << QRectF(2, 0, 24, 24) << screen << QSizeF(342, 400)
                                                        << Frame(QRectF(8, 29, 342, 400));
        QTest::newRow("pointer below the top bar") << QRectF(700, 60, 1, 1) << screen << QSizeF(342, 400)
                                                   << Frame(QRectF(529.5, 66, 342, 400));
        QTest::newRow("tray at the bottom: kept 8 above it") << QRectF(700, 880, 1, 1) << screen << QSizeF(342, 400)
                                                            << Frame(QRectF(529.5, 492, 342, 400));
        QTest::newRow("too tall: the bottom stays, it grows upwards") << QRectF(700, 0, 24, 24) << screen
                                                                     << QSizeF(342, 900) << Frame(QRectF(541, -8, 342, 900));
        QTest::newRow("wider than the screen: the left margin wins") << QRectF(100, 0, 24, 24) << QRectF(0, 0, 300, 600)
                                                                    << QSizeF(342, 200) << Frame(QRectF(8, 29, 342, 200));
        QTest::newRow("empty content: nothing") << QRectF(700, 0, 24, 24) << screen << QSizeF(342, 0) << Frame();
        QTest::newRow("no screen: nothing") << QRectF(700, 0, 24, 24) << QRectF() << QSizeF(342, 400) << Frame();
    }
    void menuHangsUnderTheItemInsideTheScreen()
    {
        QFETCH(QRectF, anchor);
        QFETCH(QRectF, visible);
        QFETCH(QSizeF, content);
        QFETCH(Frame, expected);
        QCOMPARE(MacMenuPlacement::menuFrame(anchor, visible, content), expected);
    }

    void growingContentKeepsTheTopEdge()
    {
        const QRectF item(700, 0, 24, 24);
        const QRectF before = *MacMenuPlacement::menuFrame(item, screen, QSizeF(342, 300));
        const QRectF after = *MacMenuPlacement::menuFrame(item, screen, QSizeF(342, 520));
        QCOMPARE(after.top(), before.top());
        QCOMPARE(after.height(), 520.0);
    }

    void chatOpensUnderTheItem_data()
    {
        QTest::addColumn<Frame>("visible");
        QTest::addColumn<std::optional<double>>("anchorX");
        QTest::addColumn<QRectF>("expected");
        QTest::addColumn<QSizeF>("minimum");
        QTest::newRow("under the item") << Frame(screen) << std::optional<double>(700) << QRectF(472, 36, 456, 600)
                                        << QSizeF(350, 410);
        QTest::newRow("item near the right edge: 16 inside") << Frame(screen) << std::optional<double>(1430)
                                                             << QRectF(968, 36, 456, 600) << QSizeF(350, 410);
        QTest::newRow("item near the left edge: 16 inside") << Frame(screen) << std::optional<double>(10)
                                                            << QRectF(16, 36, 456, 600) << QSizeF(350, 410);
        QTest::newRow("no item: the right edge") << Frame(screen) << std::optional<double>() << QRectF(968, 36, 456, 600)
                                                 << QSizeF(350, 410);
        QTest::newRow("small screen: 32 smaller, minimum within") << Frame(QRectF(0, 0, 400, 420))
                                                                  << std::optional<double>(200) << QRectF(16, 12, 368, 388)
                                                                  << QSizeF(350, 388);
        QTest::newRow("no screen: the fixed frame") << Frame() << std::optional<double>() << QRectF(328, 12, 456, 600)
                                                    << QSizeF(350, 410);
    }
    void chatOpensUnderTheItem()
    {
        QFETCH(Frame, visible);
        QFETCH(std::optional<double>, anchorX);
        QFETCH(QRectF, expected);
        QFETCH(QSizeF, minimum);
        const QRectF frame = MacMenuPlacement::chatCompactFrame(visible, anchorX);
        QCOMPARE(frame, expected);
        QCOMPARE(MacMenuPlacement::chatMinimumSize(frame), minimum);
    }

    void chatExpandsAndComesBack_data()
    {
        QTest::addColumn<Frame>("compact");
        QTest::addColumn<Frame>("visible");
        QTest::addColumn<QRectF>("restored");
        QTest::newRow("where the student left it") << Frame(QRectF(100, 50, 456, 600)) << Frame(screen)
                                                   << QRectF(100, 50, 456, 600);
        QTest::newRow("screen became smaller: kept 12 inside, shrunk") << Frame(QRectF(1200, 400, 456, 800))
                                                                       << Frame(QRectF(0, 0, 1024, 768))
                                                                       << QRectF(556, 12, 456, 744);
        QTest::newRow("no compact frame: centred") << Frame() << Frame(QRectF(0, 0, 1440, 900))
                                                   << QRectF(492, 150, 456, 600);
    }
    void chatExpandsAndComesBack()
    {
        QFETCH(Frame, compact);
        QFETCH(Frame, visible);
        QFETCH(QRectF, restored);
        QCOMPARE(MacMenuPlacement::chatRestoredFrame(compact, visible), restored);
    }

    void chatExpansionFillsTheScreenLessSixteen()
    {
        QCOMPARE(MacMenuPlacement::chatExpandedFrame(screen), Frame(QRectF(16, 40, 1408, 844)));
        QCOMPARE(MacMenuPlacement::chatExpandedFrame(std::nullopt), Frame(QRectF(16, 16, 1168, 768)));
        QCOMPARE(MacMenuPlacement::chatExpandedFrame(QRectF(0, 0, 80, 600)), Frame());
        QCOMPARE(MacMenuPlacement::chatExpandedFrame(QRectF(0, 0, 600, 80)), Frame());
    }
};

TINDREL_TEST_MAIN(tst_menuplacement)
#include "tst_menuplacement.moc"
