#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "Onboarding/Entrance/EntranceFilmCanvas.h"
#include "Onboarding/Entrance/EntranceFilmPainter.h"
#include "Onboarding/Entrance/EntranceLandingRegistry.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include <set>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)

namespace {

int distinctColors(const QImage &image, int limit = 200)
{
    std::set<QRgb> colors;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            colors.insert(image.pixel(x, y));
            if (int(colors.size()) >= limit)
                return limit;
        }
    }
    return int(colors.size());
}

} // namespace

class tst_entrancefilmviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QmlWarnings::messages().clear(); }
    void cleanup();

    void frames_data();
    void frames();
    void zeroCanvasDrawsNothing();
    void messagesEndAtTheDeviceEdge();
    void escapeSkipsOnce();
    void reducedMotionHasNoSkipButton();
    void landingMarks();
    void pausesWhileAnotherAppHasTheFocus();

private:
    static QmlSceneWindow load(const QString &rootType, const QString &body, const QSize &size);
    QDir m_renders;
};

void tst_entrancefilmviews::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlWarnings::install();
    QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
    m_renders = QDir(QStringLiteral(TINDREL_RENDER_DIR));
}

void tst_entrancefilmviews::cleanup()
{
    const QStringList seen = QmlWarnings::take();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
}

QmlSceneWindow tst_entrancefilmviews::load(const QString &rootType, const QString &body, const QSize &size)
{
    return QmlScene{.imports = QStringLiteral("import Tindrel.Onboarding.Entrance"), .body = body, .size = size, .rootType = rootType}.show();
}

void tst_entrancefilmviews::frames_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("dark");

    for (double t : {0.5, 1.3, 2.3, 3.4, 4.3, 5.5, 6.05, 6.9, 7.6, 8.3, 8.8, 9.1, 9.9, 10.4, 11.6, 12.9, 13.6, 14.3,
                     14.9})
        QTest::addRow("t%05.2f", t) << t << QSize(1200, 800) << false << false;
    QTest::newRow("t14.90-dark-home") << 14.9 << QSize(1200, 800) << false << true;
    QTest::newRow("narrow-t05.50") << 5.5 << QSize(480, 820) << false << false;
    QTest::newRow("narrow-t12.00") << 12.0 << QSize(480, 820) << false << false;
    QTest::newRow("reduced-t00.10") << 0.1 << QSize(1200, 800) << true << false;
}

void tst_entrancefilmviews::frames()
{
    QFETCH(double, t);
    QFETCH(QSize, size);
    QFETCH(bool, reduced);
    QFETCH(bool, dark);
    const QString body = QStringLiteral(R"(
    color: "#f2f3f5"
    EntranceFilmCanvas {
        anchors.fill: parent
        time: %1
        reducedMotion: %2
        homeIsDark: %3
        landing: ({ focus: Qt.rect(200, 260, 500, 220), today: Qt.rect(40, 60, 320, 90) })
    })")
                             .arg(t)
                             .arg(reduced ? u"true" : u"false", dark ? u"true" : u"false");
    auto view = load(QStringLiteral("Rectangle"), body, size);
    QVERIFY(view);
    const QImage frame = view->grabWindow();
    QVERIFY(!frame.isNull());
    QVERIFY(frame.save(m_renders.filePath(QStringLiteral("entrance-%1.png").arg(QString::fromLatin1(QTest::currentDataTag())))));
    QVERIFY2(distinctColors(frame) > 20, "the frame is blank");
}

void tst_entrancefilmviews::zeroCanvasDrawsNothing()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const EntranceFilmPainter painter;
    const EntranceLanding landing{{EntranceLandingID::focus, QRectF(0, 0, 10, 10)}};
    for (const QSizeF &canvas : {QSizeF(0, 0), QSizeF(64, 0), QSizeF(0, 64)}) {
        for (double t : {0.0, 5.0, 12.0, 14.8}) {
            QPainter p(&image);
            painter.paintFrame(p, canvas, t, landing, false);
            painter.paintReducedMotion(p, canvas, 0.1);
        }
    }
    QCOMPARE(distinctColors(image), 1);

    // After the last frame the film is fully faded out.
    QPainter p(&image);
    painter.paintFrame(p, QSizeF(64, 64), 15.3, landing, false);
    p.end();
    QCOMPARE(image.pixel(32, 32), QColor(Qt::transparent).rgba());
}

// The Messages page is longer than the device shows while the hero card rests in it: its last
// rows end at the device's rounded bottom edge, and the strip of stage below holds nothing but
// the background and the device's shadow (each line of it one colour across).
void tst_entrancefilmviews::messagesEndAtTheDeviceEdge()
{
    const EntranceFilmPainter painter;
    for (double t : {3.1, 3.4}) {
        QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paintFrame(p, QSizeF(1200, 800), t, {}, false);
        p.end();
        // The device spans 64…1136 and ends at 760 at this scale; its shadow falls straight down.
        for (int y = 772; y < 798; ++y) {
            const QRgb first = image.pixel(200, y);
            for (int x = 200; x < 1000; ++x)
                QVERIFY2(image.pixel(x, y) == first, qPrintable(QStringLiteral("t %1: (%2, %3)").arg(t).arg(x).arg(y)));
        }
    }
}

// Escape skips the film (the focused film's key handler; the window shortcut takes the same road).
void tst_entrancefilmviews::escapeSkipsOnce()
{
    auto view = load(QStringLiteral("TindrelEntranceFilm"), QStringLiteral(R"(
    property int completions: 0
    reduceMotion: false
    onCompleted: completions += 1)"),
                     QSize(900, 600));
    QVERIFY(view);
    QQuickItem *film = view.rootObject();
    auto *skip = film->findChild<QQuickItem *>(QStringLiteral("entranceSkipButton"));
    QVERIFY(skip && skip->isVisible());
    // Straight to the film: the shared test display may give the window no keyboard focus.
    for (int i = 0; i < 2; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(film, &press);
    }
    QCOMPARE(film->property("completions").toInt(), 1);
}

void tst_entrancefilmviews::reducedMotionHasNoSkipButton()
{
    auto view = load(QStringLiteral("TindrelEntranceFilm"), QStringLiteral("reduceMotion: true"), QSize(900, 600));
    QVERIFY(view);
    auto *skip = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("entranceSkipButton"));
    QVERIFY(skip);
    QVERIFY(!skip->isVisible());
}

void tst_entrancefilmviews::landingMarks()
{
    auto view = load(QStringLiteral("Item"), QStringLiteral(R"(
    Rectangle { objectName: "a"; x: 10; y: 20; width: 100; height: 40; EntranceLanding.mark: "today" }
    Item { x: 200; y: 100
        Rectangle { objectName: "b"; x: 5; y: 6; width: 300; height: 150; EntranceLanding.mark: "focus" }
    }
    Rectangle { x: 400; y: 400; width: 50; height: 50; EntranceLanding.mark: "focus" }
    Rectangle { width: 50; height: 50; EntranceLanding.mark: "nowhere" }
    Item { id: film; objectName: "film"; x: 0; y: 10; width: 800; height: 600 })"),
                     QSize(800, 620));
    QVERIFY(view);
    auto *film = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("film"));
    QVERIFY(film);
    EntranceLandingRegistry *registry = EntranceLandingRegistry::of(view.engine());
    const QVariantMap rects = registry->rects(film);
    QCOMPARE(rects.keys(), (QStringList{QStringLiteral("focus"), QStringLiteral("today")}));
    QCOMPARE(rects.value(QStringLiteral("today")).toRectF(), QRectF(10, 10, 100, 40));
    // The later of two marks with the same name wins.
    QCOMPARE(rects.value(QStringLiteral("focus")).toRectF(), QRectF(400, 390, 50, 50));
    QCOMPARE(registry->markCount(), 3);
    delete view.rootObject();
    QCOMPARE(registry->markCount(), 0);
}

void tst_entrancefilmviews::pausesWhileAnotherAppHasTheFocus()
{
    auto view = load(QStringLiteral("TindrelEntranceFilm"), QStringLiteral("reduceMotion: false"), QSize(900, 600));
    QVERIFY(view);
    view->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    QObject *player = view.rootObject()->property("player").value<QObject *>();
    QVERIFY(player);
    QTRY_VERIFY(player->property("active").toBool() && player->property("time").toDouble() > 0);

    // Another program's window takes the focus: the film waits.
    QProcess other;
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_entrancefilmviews_focus")});
    QVERIFY(other.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!player->property("active").toBool(), 10000);
    QVERIFY(!player->property("running").toBool());
    QVERIFY(!player->property("hasCompleted").toBool());
    other.kill();
    other.waitForFinished();
}

// Shows a window of its own that takes the keyboard focus, until it is ended.
static int takeFocus(const QStringList &)
{
    QWindow window;
    window.resize(200, 200);
    window.show();
    window.requestActivate();
    return QGuiApplication::exec();
}

TINDREL_TEST_HELPER(tst_entrancefilmviews_focus, takeFocus)
TINDREL_TEST_MAIN(tst_entrancefilmviews)
#include "tst_entrancefilmviews.moc"
