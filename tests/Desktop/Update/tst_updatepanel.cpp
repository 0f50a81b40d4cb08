#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include "Intelligence/Models/DownloadMonitor.h"
#include "Desktop/Update/ui/MacUpdateTransferState.h"
#include "Platform/Clock.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

Q_IMPORT_QML_PLUGIN(Tindrel_UpdatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

using namespace Qt::StringLiterals;


class tst_updatepanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void panelFollowsTheMonitor_data()
    {
        QTest::addColumn<qint64>("completed");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("indeterminate");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("bytes");
        QTest::newRow("no length yet") << qint64(4096) << qint64(0) << true << 0.0 << QString();
        QTest::newRow("half") << qint64(5'000'000) << qint64(10'000'000) << false << 0.5 << u"5.0 MB / 10.0 MB"_s;
        QTest::newRow("beyond the total") << qint64(12'000'000) << qint64(10'000'000) << false << 1.0 << u"12.0 MB / 10.0 MB"_s;
        QTest::newRow("one byte") << qint64(0) << qint64(1) << false << 0.0 << u"0 bytes / 1 bytes"_s;
    }
    void panelFollowsTheMonitor()
    {
        QFETCH(qint64, completed);
        QFETCH(qint64, total);
        QFETCH(bool, indeterminate);
        QFETCH(double, fraction);
        QFETCH(QString, bytes);
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        auto meter = std::make_shared<DownloadMeter>();
        meter->setProgress(completed, total);
        monitor.start(meter);
        MacUpdateTransferState state;
        state.setMonitor(&monitor);
        QCOMPARE(state.indeterminate(), indeterminate);
        QCOMPARE(state.fraction(), fraction);
        QCOMPARE(state.byteText(), bytes);
    }

    void speedAndTimeLeft()
    {
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        auto meter = std::make_shared<DownloadMeter>();
        meter->setProgress(0, 20'000'000);
        meter->setLimit(8);
        monitor.start(meter);
        MacUpdateTransferState state;
        state.setMonitor(&monitor);
        QCOMPARE(state.remainingText(), QString());
        meter->receive(2'000'000);
        meter->setProgress(2'000'000, 20'000'000);
        meter->beginRequest();
        clock->advance(1);
        QCOMPARE(state.speedText(), u"2.0 MB/s"_s);
        QCOMPARE(state.remainingText(), u"0:09"_s);
        QCOMPARE(state.requestsText(), u"1/8"_s);
        monitor.finish(meter);
        QCOMPARE(state.remainingText(), QString());
        QCOMPARE(state.requestsText(), u"0/8"_s);
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("confirming");
        QTest::newRow("downloading-light") << false << false;
        QTest::newRow("downloading-dark") << true << false;
        QTest::newRow("confirm-light") << false << true;
        QTest::newRow("confirm-dark") << true << true;
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(bool, confirming);
        auto clock = std::make_shared<ManualClock>(Date(1000));
        DownloadMonitor monitor(clock);
        auto meter = std::make_shared<DownloadMeter>();
        meter->setProgress(0, 148'300'000);
        meter->setLimit(64);
        monitor.start(meter);
        for (int i = 0; i < 12; ++i)
            meter->beginRequest();
        for (int second = 1; second <= 10; ++second) {
            meter->receive(6'170'000);
            meter->setProgress(6'170'000 * second, 148'300'000);
            clock->advance(1);
        }

        QmlWarnings::install();
        QmlWarnings::messages().clear();
        QQuickItem *root = nullptr;
        QmlSceneWindow view = QmlScene{.imports = u"import QtQuick.Controls\nimport Tindrel.Update"_s,
                                       .body = uR"(
    property alias transfer: transfer
    padding: 0
    MacUpdateTransferView { id: transfer; anchors.fill: parent; monitor: panelMonitor })"_s,
                                       .size = {460, 192},
                                       .dark = dark,
                                       .rootType = u"Pane"_s,
                                       .objects = {{u"panelMonitor"_s, QVariant::fromValue<QObject *>(&monitor)}}}
                                  .show(&root);
        QVERIFY(view);
        view->setTitle(MacUpdateTransferState::panelTitle());
        auto *transfer = root->property("transfer").value<QObject *>();
        if (confirming)
            transfer->setProperty("confirmsCancellation", true);
        QTest::qWait(100);
        const QImage image = view->grabWindow();
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(u"update-panel-%1-%2.png"_s.arg(confirming ? u"confirm"_s : u"downloading"_s,
                                                                         dark ? u"dark"_s : u"light"_s))));
        QmlWarnings::uninstall();
        view.reset();
        const QStringList warnings = QmlWarnings::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
    // The update framework's window at each stage a student meets, as it opens in the application.
    void updateWindows_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QStringList>("buttons");
        const QStringList found{u"Skip This Version"_s, u"Remind Me Later"_s, u"Install Update"_s};
        QTest::newRow("found-light") << u"found"_s << false << false << u"A new version of Tindrel is available!"_s << found;
        QTest::newRow("found-dark") << u"found"_s << true << false << u"A new version of Tindrel is available!"_s << found;
        QTest::newRow("found-zh") << u"found"_s << false << true << u"Tindrel 有新版本可用！"_s
                                  << QStringList{u"跳过此版本"_s, u"稍后提醒我"_s, u"安装更新"_s};
        QTest::newRow("installed-light") << u"installed"_s << false << false << u"Tindrel 2.4.0 has been installed."_s
                                         << QStringList{u"Relaunch"_s, u"Later"_s};
        QTest::newRow("installed-zh") << u"installed"_s << true << true << u"Tindrel 2.4.0 已安装。"_s << QStringList{u"重新启动"_s, u"稍后"_s};
        QTest::newRow("error-dark") << u"error"_s << true << false << u"Update Error"_s << QStringList{u"OK"_s};
    }
    void updateWindows()
    {
        QFETCH(QString, stage);
        QFETCH(bool, dark);
        QFETCH(bool, chinese);
        QFETCH(QString, headline);
        QFETCH(QStringList, buttons);
        QTranslator translator;
        if (chinese) {
            QVERIFY(translator.load(QStringLiteral(TINDREL_ZH_CATALOGUE)));
            QCoreApplication::installTranslator(&translator);
        }
        const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData(uR"(
import QtQuick
import Tindrel.Theme
import Tindrel.Update
UpdateStandardWindow {
    Component.onCompleted: Theme.displayMode = "%1"
    driver: QtObject {
        property string stage: "%2"
        property string version: "2.4.0"
        property bool canRelaunch: true
        property string message: "The update’s signature does not match the key built into this copy of Tindrel."
        property string releaseNotes: "• Faster storyboard export\n• The tray panel follows the desktop’s contrast"
        signal focusRequested()
        function answer(choice) {}
    }
})"_s.arg(dark ? u"dark"_s : u"light"_s, stage)
                              .toUtf8(),
                          QUrl(u"qrc:/tests/UpdateWindow.qml"_s));
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const QRectF inside(QPointF(0, 0), QSizeF(window->size()));
        bool headlineShown = false;
        QStringList shownButtons;
        QList<QQuickItem *> items{window->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            items += item->childItems();
            if (!item->isVisible())
                continue;
            const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QString text = item->property("text").toString();
            if (item->inherits("QQuickLabel") && text == headline)
                headlineShown = inside.contains(at);
            if (item->inherits("QQuickAbstractButton")) {
                QVERIFY2(inside.contains(at) && at.width() >= item->implicitWidth() - 0.5, qPrintable(text));
                shownButtons << text;
            }
        }
        QVERIFY2(headlineShown, qPrintable(headline));
        QCOMPARE(shownButtons, buttons);
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(window->grabWindow().save(
            QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"update-window-%1.png"_s.arg(QLatin1String(QTest::currentDataTag())))));
    }
};

TINDREL_TEST_MAIN(tst_updatepanel)
#include "tst_updatepanel.moc"
