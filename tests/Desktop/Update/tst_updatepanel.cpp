#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include "Intelligence/Models/DownloadMonitor.h"
#include "Desktop/Update/ui/MacUpdateTransferState.h"
#include "Platform/Clock.h"

#include <QtCore/QDir>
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
};

TINDREL_TEST_MAIN(tst_updatepanel)
#include "tst_updatepanel.moc"
