// The AI screens reach the facade and the model manager the composition root hands their engine.
#include "FakeAIBackends.h"
#include "TestMain.h"

#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/UI/AIQmlServices.h"
#include "Platform/Clock.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)

class tst_aiqmlservices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screensSeeTheProvidedServices()
    {
        AITestBackends backends;
        auto clock = std::make_shared<ManualClock>();
        auto storage = std::make_shared<LocalAIStorage>(backends.folder.filePath(QStringLiteral("AI")), AIModelTransport{}, clock);
        LocalAIModelManager manager(storage, clock, nullptr, {});

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        TindrelQml::provide(engine, backends.intelligence.get());
        TindrelQml::provide(engine, &manager);
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Tindrel.Intelligence\n"
                          "QtObject { property QtObject ai: TindrelIntelligence; property QtObject models: LocalAIModelManager }",
                          QUrl(QStringLiteral("qrc:/tests/AIScreen.qml")));
        std::unique_ptr<QObject> screen(component.create());
        QVERIFY2(screen, qPrintable(component.errorString()));
        QCOMPARE(screen->property("ai").value<QObject *>(), backends.intelligence.get());
        QCOMPARE(screen->property("models").value<QObject *>(), &manager);
    }
};

TINDREL_TEST_MAIN(tst_aiqmlservices)
#include "tst_aiqmlservices.moc"
