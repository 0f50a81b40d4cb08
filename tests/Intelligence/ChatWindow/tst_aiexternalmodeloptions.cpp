// The model options of one remote profile as the profile editor shows them: the model preset,
// the thinking levels and the context-window entries with the window in effect.
#include "QmlScene.h"
#include "TestMain.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

class tst_aiexternalmodeloptions : public QObject
{
    Q_OBJECT

    struct Shown
    {
        QmlSceneWindow view;
        QQuickItem *options = nullptr;
        [[nodiscard]] QQuickItem *find(const char *name) const { return options->findChild<QQuickItem *>(QLatin1String(name)); }
        [[nodiscard]] QStringList entries(const char *box) const
        {
            QStringList list;
            for (const QVariant &entry : find(box)->property("model").toList())
                list.append(entry.toMap().value(QStringLiteral("title")).toString());
            return list;
        }
        [[nodiscard]] QString current(const char *box) const { return find(box)->property("currentText").toString(); }
    };

    static Shown show(const QString &profile, const QString &modelName, const QString &contextWindow)
    {
        QmlScene scene;
        scene.imports = QStringLiteral("import QtQuick.Layouts\nimport Tindrel.Intelligence");
        scene.body = QStringLiteral("AIExternalModelOptions { objectName: \"options\"; width: 420; profile: %1; modelName: \"%2\"; "
                                    "thinking: \"off\"; contextWindow: %3 }")
                         .arg(profile, modelName, contextWindow);
        scene.size = {440, 240};
        QQuickItem *root = nullptr;
        Shown shown;
        shown.view = scene.show(&root);
        shown.options = root ? root->findChild<QQuickItem *>(QStringLiteral("options")) : nullptr;
        return shown;
    }

private Q_SLOTS:
    void contextWindowEntries_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("inEffect");
        const QStringList standard{"2,048", "4,096", "8,192", "16,384", "32,768", "65,536", "128,000", "262,144", "1,048,576"};
        QTest::newRow("automatic") << "null" << (QStringList{"Automatic"} + standard) << "Automatic" << "16,384";
        QStringList between = standard;
        between.insert(6, QStringLiteral("100,000"));
        QTest::newRow("between standard sizes") << "100000" << (QStringList{"Automatic"} + between) << "100,000" << "100,000";
        QTest::newRow("below the floor") << "1000" << (QStringList{"Automatic", "1,000"} + standard) << "1,000" << "2,048";
        QTest::newRow("above the ceiling") << "2000000" << (QStringList{"Automatic"} + standard + QStringList{"2,000,000"})
                                           << "2,000,000" << "1,048,576";
    }
    void contextWindowEntries()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, entries);
        QFETCH(QString, selected);
        QFETCH(QString, inEffect);
        const Shown shown = show(QStringLiteral("({ preset: \"custom\", modelName: \"m\", contextWindow: %1 })").arg(window),
                                 QStringLiteral("m"), window);
        QVERIFY(shown.options);
        QCOMPARE(shown.entries("contextWindowBox"), entries);
        QCOMPARE(shown.current("contextWindowBox"), selected);
        QCOMPARE(shown.find("contextTokens")->property("text").toString(), inEffect);
        // The custom preset suggests no model, and always thinks.
        QVERIFY(!shown.find("modelPresetRow")->isVisible());
        QVERIFY(shown.find("thinkingRow")->isVisible());
    }

    void modelPresetSelection_data()
    {
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("thinks");
        QTest::newRow("suggestion with spaces") << " gpt-4o " << "gpt-4o" << false;
        QTest::newRow("other letter case") << "GPT-4o" << "Custom Model ID" << false;
        QTest::newRow("reasoning model") << "o3-mini" << "o3-mini" << true;
    }
    void modelPresetSelection()
    {
        QFETCH(QString, modelName);
        QFETCH(QString, selected);
        QFETCH(bool, thinks);
        const Shown shown = show(QStringLiteral("({ preset: \"openAI\", modelName: \"%1\" })").arg(modelName), modelName,
                                 QStringLiteral("null"));
        QVERIFY(shown.options);
        QCOMPARE(shown.entries("modelPreset"),
                 (QStringList{"gpt-4o-mini", "gpt-4o", "gpt-4.1-mini", "gpt-4.1", "o3-mini", "Custom Model ID"}));
        QCOMPARE(shown.current("modelPreset"), selected);
        QCOMPARE(shown.find("thinkingRow")->isVisible(), thinks);
    }
};

TINDREL_TEST_MAIN(tst_aiexternalmodeloptions)
#include "tst_aiexternalmodeloptions.moc"
