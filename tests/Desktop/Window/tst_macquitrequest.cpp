// The student's quit command with the real recorder recording, and its question in a real window
// framed by openbox, in light and dark.
#include "../../ManageBac/Connection/X11ManagedWindows.h"
#include "../../WritingProcess/WritingProcessFakes.h"
#include "AppearanceRows.h"
#include "EventLoopWait.h"
#include "QmlScene.h"
#include "TestMain.h"

#include "Desktop/Window/MacQuitRequest.h"
#include "Desktop/Window/MacWindowTypes.h"
#include "Platform/Clock.h"
#include "Theme/TindrelLocalization.h"
#include "Theme/TindrelQmlSingleton.h"
#include "WritingProcess/WritingProcessController.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <qcoro/qcorotask.h>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WindowPlugin)

using namespace Qt::StringLiterals;

namespace {

QQuickItem *named(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = named(child, name))
            return found;
    return nullptr;
}

} // namespace

class tst_macquitrequest : public QObject
{
    Q_OBJECT

    QProcess m_windowManager;
    QTemporaryDir m_folder;

    std::unique_ptr<WritingProcessController> makeRecorder(std::shared_ptr<ManualClock> clock)
    {
        WritingProcessEnvironment env;
        env.clock = std::move(clock);
        env.capture = std::make_shared<FakeScreenCapture>();
        env.screens = [] { return QList<WritingScreenInfo>{{7, u"Laptop"_s, QSizeF(320, 200), 1.0}}; };
        env.inputMonitor = new FakeInputMonitor;
        env.systemObserver = new WritingSystemObserver;
        env.inputConsent = [] { return false; };
        env.allowHeic = false;
        return std::make_unique<WritingProcessController>(
            WritingProcessStorage(m_folder.filePath(QUuid::createUuid().toString(QUuid::Id128))), std::move(env));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(X11ManagedWindows::startWindowManager(m_windowManager), "openbox is missing: scripts/install-deps installs it");
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
        QVERIFY(QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR)));
    }
    void cleanupTestCase()
    {
        m_windowManager.terminate();
        if (!m_windowManager.waitForFinished(5000))
            m_windowManager.kill();
    }

    // Quitting while idle quits at once; while a recording runs it asks, and only the quit
    // button stops the recording (keeping its time) and quits.
    void quitAsksWhileARecordingRuns_data() { addAppearanceRows(); }
    void quitAsksWhileARecordingRuns()
    {
        QFETCH(bool, dark);
        auto clock = std::make_shared<ManualClock>(Date(800000000));
        auto recorder = makeRecorder(clock);
        int terminated = 0;
        MacQuitRequest quit({[&]() -> std::optional<QString> {
                                 const auto project = recorder->recordingProject();
                                 return project ? std::optional(project->title) : std::nullopt;
                             },
                             [&] { recorder->stopRecording(); }, [&] { ++terminated; }});
        quit.request();
        QCOMPARE(terminated, 1);
        QVERIFY(!quit.isAsking());

        auto scene = QmlScene{.imports = u"import Tindrel.Desktop.Window"_s,
                              .size = QSize(120, 80),
                              .dark = dark,
                              .prepare = [&](QQmlEngine &engine) { TindrelQml::provide(engine, &quit); }}
                         .show();
        QVERIFY(scene);
        QQmlComponent component(scene.engine(), QUrl(u"qrc:/Tindrel/Desktop/Window/qml/MacQuitAlertWindow.qml"_s));
        std::unique_ptr<QQuickWindow> alert(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(alert, qPrintable(component.errorString()));
        QVERIFY(!alert->isVisible());

        const WritingProject project = recorder->createProject(u"History IA: the 1905 revolution"_s, std::nullopt, std::nullopt, 60);
        QCoro::waitFor(recorder->startRecording(project.id));
        clock->advance(125);
        quit.request();
        QCOMPARE(terminated, 1);
        QVERIFY(QTest::qWaitForWindowExposed(alert.get()));
        QQuickItem *content = alert->contentItem();
        QCOMPARE(named(content, u"quitAlertTitle"_s)->property("text").toString(), u"Stop the recording and quit?"_s);
        QVERIFY(named(content, u"quitAlertMessage"_s)->property("text").toString().contains(u"“History IA: the 1905 revolution”"_s));
        QCOMPARE(named(content, u"quitAlertKeepButton"_s)->property("text").toString(), u"Keep Recording"_s);
        QVERIFY(EventLoopWait::until([&] { return alert->isActive(); }));
        QImage shot;
        QVERIFY(EventLoopWait::until([&] {
            const QImage next = alert->grabWindow();
            const bool same = !next.isNull() && next == shot;
            shot = next;
            return same;
        }));
        QVERIFY(shot.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                              .filePath(u"quit-alert-%1.png"_s.arg(QLatin1String(QTest::currentDataTag())))));
        const QColor background = shot.pixelColor(6, shot.height() - 6);
        QVERIFY2(dark ? background.lightness() < 80 : background.lightness() > 200, qPrintable(background.name()));

        // Escape keeps recording.
        QTest::keyClick(alert.get(), Qt::Key_Escape);
        QVERIFY(EventLoopWait::until([&] { return !alert->isVisible(); }));
        QVERIFY(recorder->recordingState().isRecording());
        QCOMPARE(terminated, 1);

        quit.request();
        QVERIFY(QTest::qWaitForWindowExposed(alert.get()));
        QQuickItem *button = named(alert->contentItem(), u"quitAlertQuitButton"_s);
        QCOMPARE(button->property("text").toString(), u"Stop Recording and Quit"_s);
        QTest::mouseClick(alert.get(), Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QCOMPARE(terminated, 2);
        QCOMPARE(recorder->recordingState(), WritingRecordingState::idle());
        // The recording's time is in the project before the application goes.
        QVERIFY2(recorder->projects().first().totalActiveSeconds >= 120, qPrintable(QString::number(recorder->projects().first().totalActiveSeconds)));
        QVERIFY(EventLoopWait::until([&] { return !alert->isVisible(); }));
        alert.reset();
    }
};

TINDREL_TEST_MAIN(tst_macquitrequest)
#include "tst_macquitrequest.moc"
