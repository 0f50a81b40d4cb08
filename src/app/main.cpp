#include "ScreenshotHook.h"
#include "ShellTypes.h"

#include "Mac/Update/MacSoftwareUpdater.h"
#include "Mac/Update/UpdateInstaller.h"
#include "Mac/Update/UpdateRelaunch.h"
#include "Mac/Update/ui/MacUpdateServices.h"
#include "ManageBac/ManageBacConnectionStorage.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SingleInstance.h"
#include "Platform/TypedDefaults.h"
#include "State/DataWorkspace.h"
#include "State/MainWindowTermination.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "State/SharedBackupImport.h"
#include "State/ShellState.h"
#include "State/TindrelStorage.h"
#include "State/TindrelStore.h"
#include "Tasks/ImportRecovery.h"
#include "Tasks/TaskBackupFileImport.h"
#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelLocalization.h"
#include "Theme/TindrelTheme.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QLocale>
#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtWidgets/QApplication>

Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_UpdatePlugin)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tindrel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tindrel"));
    QApplication::setOrganizationName(QStringLiteral("Tindrel"));
    QApplication::setOrganizationDomain(QStringLiteral("quelmarsh.com"));
    QApplication::setApplicationVersion(QStringLiteral(TINDREL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("com.quelmarsh.tindrel"));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              QStringLiteral("Save the main window as a PNG once drawn, then quit."),
                                              QStringLiteral("file"));
    parser.addOption(screenshotOption);
    const QCommandLineOption screenshotSettingsOption(QStringLiteral("screenshot-settings"),
                                                      QStringLiteral("With --screenshot, also save the settings window."));
    parser.addOption(screenshotSettingsOption);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A Tindrel backup to import."));
    parser.process(app);

    // A second launch hands its request (a file to open, or to come to the front) to the first.
    SingleInstance instance(AppPaths::currentIdentifier());
    if (!instance.listen()) {
        const auto request = SingleInstanceRequest::fromArguments(parser.positionalArguments(), QDir::currentPath());
        if (SingleInstance::send(AppPaths::currentIdentifier(), request))
            return 0;
        logFailure(lcPlatform(), QStringLiteral("reach the running instance"), instance.error());
    }

    // Texts follow the preferred locale (the application's language), not the formatting locale.
    QTranslator translator;
    if (translator.load(TindrelLocalization::preferredLocale(), QStringLiteral("tindrel"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QApplication::installTranslator(&translator);

    auto defaults = std::make_shared<TypedDefaults>();
    const auto profilePath = TindrelStorage::liveProfilePath();

    ColorSchemeWatcher colorScheme;
    TindrelTheme theme(&colorScheme);
    TindrelThemeForeign::setInstance(&theme);

    PrivacyGate gate(
        defaults, QApplication::applicationVersion(),
        [defaults, profilePath] { return TindrelStorage::hasExistingProfile(*defaults, profilePath); },
        [] {
            MainWindowTermination::setTerminating(true);
            QCoreApplication::quit();
        });

    // An installed update that has now started once no longer needs the versions it replaced.
    const UpdateEndpoints updateEndpoints = UpdateEndpoints::builtIn();
    UpdateInstaller(updateEndpoints.installRoot).confirmStarted(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    MacSoftwareUpdater softwareUpdater({updateEndpoints, QApplication::applicationVersion(), AppPaths::standard().applicationFolder(),
                                        defaults, Clock::system(), [](const QString &executable) {
                                            UpdateRelaunch::startAtExit(executable);
                                            QCoreApplication::quit();
                                        }});
    MacSoftwareUpdaterForeign::instance = &softwareUpdater;
    MacSoftwareUpdaterControl updater(&softwareUpdater);
    DataWorkspace workspace(
        [defaults] { return std::make_unique<TindrelStore>(TindrelStorage::live(), true, defaults); },
        [] {
            auto container = TindrelPersistence::makeContainer();
            if (!container)
                return DataWorkspace::ContainerOutcome{{}, container.error().description()};
            return DataWorkspace::ContainerOutcome{std::shared_ptr<ModelContainer>(std::move(container.value())), {}};
        },
        [&updater] { updater.start(); });

    // Recovery reaches the profile and the school connection through these; reminders join when
    // the scheduler exists.
    ImportRecovery::setServices({[] { return TindrelStorage::live().loadProfile(); },
                                 [] { ManageBacConnectionStorage::clear(); },
                                 {}});

    TaskBackupFileImport importer(nullptr, {});
    QObject::connect(&workspace, &DataWorkspace::statusChanged, &workspace, [&workspace, &importer] {
        if (auto container = workspace.container<ModelContainer>())
            importer.setContext(container->mainContext());
    });
    ShellState shell(&gate, &workspace, &updater, &importer, NotificationCenter::defaultCenter());
    // The window follows the store's display mode once the store exists, the desktop before that.
    QObject::connect(&shell, &ShellState::contentChanged, &theme, [&shell, &theme, followed = false]() mutable {
        RootContentState *root = shell.root();
        if (!root || followed)
            return;
        followed = true;
        theme.setDisplayMode(root->displayMode());
        QObject::connect(root, &RootContentState::appearanceChanged, &theme,
                         [root, &theme] { theme.setDisplayMode(root->displayMode()); });
    });
    QObject::connect(&instance, &SingleInstance::openFileRequested, &shell, &ShellState::openFile);
    QObject::connect(&instance, &SingleInstance::activateRequested, &shell, &ShellState::activationRequested);
    ShellStateForeign::instance = &shell;

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    if (parser.isSet(screenshotOption))
        installScreenshotHook(engine, parser.value(screenshotOption), parser.isSet(screenshotSettingsOption));
    engine.load(QUrl(QStringLiteral("qrc:/Tindrel/qml/Main.qml")));

    // The start-up task, once the first frame of the main window can show its progress state.
    QMetaObject::invokeMethod(&shell, &ShellState::runStartUp, Qt::QueuedConnection);
    for (const QString &file : parser.positionalArguments())
        shell.openFile(file);

    return QApplication::exec();
}
