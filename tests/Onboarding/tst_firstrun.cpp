#include <QtGui/QKeyEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "OnboardingStoreFixture.h"
#include "State/RootContentState.h"
#include "ItemKeys.h"
#include "Tasks/Services/TaskServices.h"
#include "QmlScene.h"
#include "TestMain.h"

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_OnboardingPlugin)

namespace {

// The shell's root content as RootContentView lays it out: the page of the phase, a dashboard
// that marks two landing places, and the film over it while the learning space is entered.
const char *rootBody = R"(
    Loader {
        anchors.fill: parent
        sourceComponent: scene.root.page === "dashboard" ? dashboard : onboarding
    }
    Component { id: onboarding; OnboardingPage { objectName: "onboardingPage"; root: scene.root } }
    Component {
        id: dashboard
        Item {
            objectName: "mainPage"
            Rectangle { x: 40; y: 30; width: 200; height: 80; EntranceLanding.mark: "today" }
            Rectangle { x: 40; y: 140; width: 600; height: 220; EntranceLanding.mark: "focus" }
        }
    }
    Loader {
        id: entrance
        objectName: "entrance"
        anchors.fill: parent
        z: 10
        active: scene.root.isEnteringLearningSpace
        source: "qrc:/Tindrel/Onboarding/Entrance/TindrelEntranceFilm.qml"
        onLoaded: {
            item.objectName = "film"
            item.reduceMotion = false
        }
    }
    Connections {
        target: entrance.item
        function onCompleted() { scene.root.finishEntrance() }
    })";

QQuickItem *findVisible(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findVisible(child, name))
            return found;
    }
    return nullptr;
}


} // namespace

class tst_firstrun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walksThroughOnboardingIntoTheFilm();
};

void tst_firstrun::walksThroughOnboardingIntoTheFilm()
{
    OnboardingStoreFixture fixture;
    RootContentState shell(fixture.store.get(), nullptr, nullptr);
    TaskServices tasks{{}};
    // The film only plays while the app has the focus.
    const QmlScene scene{.imports = QStringLiteral("import Tindrel.Onboarding\nimport Tindrel.Onboarding.Entrance"),
                         .body = QString::fromLatin1(rootBody),
                         .size = {960, 720},
                         .objects = {{QStringLiteral("root"), QVariant::fromValue<QObject *>(&shell)}},
                         .prepare = [&](QQmlEngine &engine) { TindrelQml::provide(engine, &tasks); },
                         .activate = true};
    const QmlSceneWindow view = scene.show();
    QVERIFY(view);
    QQuickItem *content = view->contentItem();

    // The welcome page hands over by itself.
    QCOMPARE(shell.page(), QStringLiteral("welcome"));
    QTRY_COMPARE_WITH_TIMEOUT(shell.page(), QStringLiteral("features"), 5000);

    QQuickItem *getStarted = nullptr;
    QTRY_VERIFY((getStarted = findVisible(content, QStringLiteral("getStartedButton"))));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, getStarted->mapToScene(getStarted->boundingRect().center()).toPoint());
    QTRY_COMPARE(shell.page(), QStringLiteral("name"));

    QQuickItem *field = nullptr;
    QTRY_VERIFY((field = findVisible(content, QStringLiteral("nameField"))));
    typeText(field, " Mei ");
    sendKey(field, Qt::Key_Return);
    QTRY_COMPARE(shell.page(), QStringLiteral("curriculum"));
    QCOMPARE(fixture.store->userName(), QStringLiteral("Mei"));

    QQuickItem *igcse = nullptr;
    QTRY_VERIFY((igcse = findVisible(content, QStringLiteral("curriculumCard_igcse"))));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, igcse->mapToScene(igcse->boundingRect().center()).toPoint());
    QTRY_COMPARE(fixture.store->curriculum(), Curriculum::igcse);
    QQuickItem *next = findVisible(content, QStringLiteral("onboardingContinue"));
    QVERIFY(next);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, next->mapToScene(next->boundingRect().center()).toPoint());
    QTRY_COMPARE(shell.page(), QStringLiteral("subjects"));

    QQuickItem *finish = nullptr;
    QTRY_VERIFY((finish = findVisible(content, QStringLiteral("onboardingContinue"))));
    QVERIFY(QMetaObject::invokeMethod(finish, "clicked"));
    QTRY_COMPARE(shell.page(), QStringLiteral("dashboard"));
    QVERIFY(shell.isEnteringLearningSpace());
    QCOMPARE(fixture.saves.size(), 1);
    QCOMPARE(fixture.saves.constFirst().name, QStringLiteral("Mei"));

    // The film plays over the dashboard and lands on the places it marks.
    QQuickItem *film = nullptr;
    QTRY_VERIFY((film = findVisible(content, QStringLiteral("film"))));
    QObject *canvas = film->property("canvas").value<QObject *>();
    QVariantMap landing;
    QVERIFY(QMetaObject::invokeMethod(canvas, "effectiveLanding", Q_RETURN_ARG(QVariantMap, landing)));
    QCOMPARE(landing.value(QStringLiteral("today")).toRectF(), QRectF(40, 30, 200, 80));
    QCOMPARE(landing.value(QStringLiteral("focus")).toRectF(), QRectF(40, 140, 600, 220));
    QTRY_VERIFY(film->property("player").value<QObject *>()->property("time").toDouble() > 0);

    sendKey(film, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!shell.isEnteringLearningSpace(), 2000);
    QTRY_VERIFY(!findVisible(content, QStringLiteral("film")));
    QVERIFY(findVisible(content, QStringLiteral("mainPage")));
}

TINDREL_TEST_MAIN(tst_firstrun)
#include "tst_firstrun.moc"
