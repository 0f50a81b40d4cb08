#include "Components/WindowPlacement.h"

#include "TestMain.h"

#include <QtTest/QSignalSpy>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)

namespace {

const QByteArray scene = R"(
import QtQuick
import Tindrel.Components
Window {
    id: window
    property size wanted
    minimumWidth: 400
    minimumHeight: 300
    WindowPlacement { window: window; key: "test"; defaultSize: window.wanted }
}
)";

std::unique_ptr<QQuickWindow> open(QQmlEngine &engine, QSize wanted)
{
    QQmlComponent component(&engine);
    component.setData(scene, QUrl(QStringLiteral("qrc:/tests/PlacedWindow.qml")));
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.createWithInitialProperties({{"wanted", wanted}})));
    if (!window)
        qWarning() << component.errorString();
    return window;
}

} // namespace

class tst_windowplacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The screen of the report: 1440 × 900, a 28-point top panel, title bars of 32; and a
    // 1366 × 768 laptop screen without a panel. A default size keeps 24 free around it.
    void fitted_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QSize>("defaultSize");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("maximum");
        QTest::addColumn<QRect>("expected");
        const QSize none;
        const QRect report(0, 28, 1440, 872);
        QTest::newRow("main window, first start") << report << QRect() << QSize(1180, 760) << QSize(900, 600) << none
                                                  << QRect(130, 100, 1180, 760);
        QTest::newRow("settings saved with its bottom cut") << report << QRect(410, 399, 620, 520) << QSize(620, 520)
                                                            << QSize(620, 520) << QSize(620, 520) << QRect(410, 220, 620, 520);
        QTest::newRow("last place kept") << report << QRect(20, 80, 1000, 700) << QSize(1180, 760) << QSize(900, 600) << none
                                         << QRect(20, 80, 1000, 700);
        QTest::newRow("too tall for the screen") << report << QRect() << QSize(1180, 1000) << QSize(900, 600) << none
                                                 << QRect(130, 84, 1180, 792);
        QTest::newRow("minimum above the area") << report << QRect() << QSize(1600, 1000) << QSize(1500, 600) << none
                                                << QRect(0, 84, 1500, 792);
        QTest::newRow("main window on a 1366 × 768 screen") << QRect(0, 0, 1366, 768) << QRect() << QSize(1180, 760)
                                                            << QSize(900, 600) << none << QRect(93, 56, 1180, 688);
    }
    void fitted()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, saved);
        QFETCH(QSize, defaultSize);
        QFETCH(QSize, minimum);
        QFETCH(QSize, maximum);
        QFETCH(QRect, expected);
        QCOMPARE(WindowPlacement::fitted(saved, defaultSize, minimum, maximum, available, 32), expected);
    }

    // A real window: cut to the screen's available area on its first opening, then reopened at
    // the size and place it was left at.
    void windowOpensInsideTheScreenAndReturnsWhereItWasLeft()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        auto window = open(engine, QSize(available.width() + 500, available.height() + 500));
        QVERIFY(window);
        QVERIFY(available.contains(window->geometry()));
        QVERIFY(window->height() < available.height());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRect left(available.x() + 40, available.y() + 90, 640, 480);
        // The student moves and resizes it: the window system's answer is what is remembered.
        QSignalSpy moved(window.get(), &QWindow::xChanged);
        window->setGeometry(left);
        QVERIFY(moved.wait());
        QTRY_COMPARE(window->geometry(), left);
        window.reset();

        auto again = open(engine, QSize(900, 700));
        QVERIFY(again);
        QCOMPARE(again->geometry(), left);

        // Left maximised, it comes back maximised, and keeps the frame it returns to.
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        again->setWindowStates(Qt::WindowMaximized);
        QTRY_VERIFY(again->windowStates() & Qt::WindowMaximized);
        again.reset();
        auto maximised = open(engine, QSize(900, 700));
        QVERIFY(maximised);
        QTRY_VERIFY(maximised->windowStates() & Qt::WindowMaximized);
        maximised->showNormal();
        QTRY_COMPARE(maximised->geometry(), left);
    }
};

TINDREL_TEST_MAIN(tst_windowplacement)
#include "tst_windowplacement.moc"
