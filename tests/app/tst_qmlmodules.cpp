// Every QML module the application loads: each of its QML types compiles with every type and
// import it names resolved, without a warning. A type moved to another module, a module that no
// longer declares what its files import, or a file that names a type no module registers fails here.
#include "QmlWarnings.h"
#include "TestMain.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_TasksPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_DetailPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_BulkPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WorkspacesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_UpdatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ManageBac_PagesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ManageBac_ConnectionPlugin)

class tst_qmlmodules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QmlWarnings::install(); }
    void init() { QmlWarnings::messages().clear(); }

    void everyTypeCompiles_data()
    {
        QTest::addColumn<QString>("uri");
        for (const char *uri : {"Tindrel.Theme", "Tindrel.Components", "Tindrel.Tasks", "Tindrel.Profile",
                                "Tindrel.Recurrence", "Tindrel.Reminders", "Tindrel.Create", "Tindrel.Dashboard",
                                "Tindrel.Tasks.Detail", "Tindrel.Tasks.Edit", "Tindrel.Tasks.Bulk",
                                "Tindrel.Desktop.Workspaces", "Tindrel.Desktop.Window", "Tindrel.Desktop.Settings",
                                "Tindrel.Update", "Tindrel.Onboarding.Entrance", "Tindrel.Onboarding",
                                "Tindrel.ManageBac.Pages", "Tindrel.ManageBac.Connection", "Tindrel.Intelligence",
                                "Tindrel.Intelligence.Models", "Tindrel.Intelligence.Reply", "Tindrel.Intelligence.ChatWindow",
                                "Tindrel.Intelligence.Settings", "Tindrel.Intelligence.Workspace", "Tindrel.WritingProcess",
                                "Tindrel.Desktop.Tray"})
            QTest::newRow(uri) << QString::fromLatin1(uri);
    }
    void everyTypeCompiles()
    {
        QFETCH(QString, uri);
        QFile qmldir(QStringLiteral(":/") + QString(uri).replace(u'.', u'/') + QStringLiteral("/qmldir"));
        QVERIFY2(qmldir.open(QIODevice::ReadOnly), qPrintable(qmldir.fileName()));
        // "Type 1.0 File.qml": the module's QML types; its singletons are used by them.
        const QRegularExpression typeLine(QStringLiteral(R"(^(\w+) \d+\.\d+ [\w/]+\.qml$)"));
        QStringList types;
        for (const QString &line : QString::fromUtf8(qmldir.readAll()).split(u'\n')) {
            const auto match = typeLine.match(line.trimmed());
            if (match.hasMatch() && !types.contains(match.captured(1)))
                types.append(match.captured(1));
        }
        QVERIFY2(!types.isEmpty(), qPrintable(uri));

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        for (const QString &type : std::as_const(types)) {
            // Compiled inside a component that is never made: required properties and services the
            // type needs once it runs do not come into it.
            const QString source = QStringLiteral("import QtQuick\nimport %1\nComponent { %2 {} }\n").arg(uri, type);
            QQmlComponent component(&engine);
            component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/tests/%1.qml").arg(type)));
            QVERIFY2(component.isReady(), qPrintable(type + QStringLiteral(": ") + component.errorString()));
            QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(type + QStringLiteral(": ") + QmlWarnings::messages().join(u'\n')));
        }
    }
};

TINDREL_TEST_MAIN(tst_qmlmodules)
#include "tst_qmlmodules.moc"
