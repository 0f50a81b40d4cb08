#include "ScreenshotHook.h"
#include "ShellTypes.h"

#include "ManageBac/ManageBacConnectionStorage.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/SingleInstance.h"
#include "Platform/TypedDefaults.h"
#include "State/DataWorkspace.h"
#include "State/MainWindowTermination.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "Tasks/SharedBackupImport.h"
#include "State/ShellState.h"
#include "State/SoftwareUpdaterSeam.h"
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
#include <QtWidgets/QMessageBox>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)

namespace {

/** A launch that finds a running instance it cannot reach says so (on screen unless unattended). */
void reportAlreadyRunning(bool interactive)
{
    const QString title = QCoreApplication::translate("Tindrel", "Tindrel is already running");
    const QString detail = QCoreApplication::translate(
        "Tindrel", "The running Tindrel did not answer. Quit it, then open Tindrel again.");
    std::fprintf(stderr, "%s. %s\n", qPrintable(title), qPrintable(detail));
    if (!interactive)
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tindrel"), title, QMessageBox::Ok);
    box.setInformativeText(detail);
    box.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // The school sync's web view: QtWebEngineQuick::initialize() goes here, before the application
    // object exists (it shares OpenGL contexts, which Qt sets up only at that point).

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

    // Texts follow the preferred locale (the application's language), not the formatting locale.
    QTranslator translator;
    if (translator.load(TindrelLocalization::preferredLocale(), QStringLiteral("tindrel"), QStringLiteral("_"),
                        QStringLiteral(":/i18n")))
        QApplication::installTranslator(&translator);

    // A second launch hands its request (a file to open, or to come to the front) to the first. One
    // that cannot reach a running instance never opens the store beside it.
    SingleInstance instance(AppPaths::currentIdentifier());
    if (!instance.listen()) {
        const auto request = SingleInstanceRequest::fromArguments(parser.positionalArguments(), QDir::currentPath());
        if (instance.heldElsewhere()) {
            const Result<void> sent = SingleInstance::send(AppPaths::currentIdentifier(), request);
            if (sent)
                return 0;
            // The holder may have quit between the lock and the hand-over; then this launch takes over.
            if (!instance.listen() && instance.heldElsewhere()) {
                logFailure(lcPlatform(), QStringLiteral("reach the running instance"), sent.error());
                reportAlreadyRunning(!parser.isSet(screenshotOption));
                return 1;
            }
        }
        if (!instance.isListening())
            logFailure(lcPlatform(), QStringLiteral("become the running instance"), instance.error());
    }

    // The process-wide services, built once here and handed to everything that needs them.
    const AppPaths paths = AppPaths::standard();
    NotificationCenter *const center = NotificationCenter::defaultCenter();
    auto defaults = std::make_shared<TypedDefaults>();
    const auto profilePath = TindrelStorage::profilePath(paths);
    const TindrelStorage storage =
        TindrelStorage::persistent(profilePath, defaults, [center](const QVariantMap &userInfo) {
            center->post(NotificationNames::taskPersistenceSaveFailed, userInfo);
        });
    const ManageBacConnectionStorage connectionStorage(paths, defaults, center);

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

    SoftwareUpdaterSeam updater;
    DataWorkspace workspace(
        [&storage, defaults] { return std::make_unique<TindrelStore>(storage, true, defaults); },
        [] {
            auto container = TindrelPersistence::makeContainer();
            if (!container)
                return DataWorkspace::ContainerOutcome{{}, container.error().description()};
            return DataWorkspace::ContainerOutcome{std::move(container.value()), {}};
        },
        [&updater] { updater.start(); });

    // Recovery reaches the profile and the school connection through these; reminders join when
    // the scheduler exists.
    ImportRecovery recovery(paths.applicationFolder(), center, Clock::system());
    recovery.setServices({[&storage] { return storage.loadProfile(); },
                          [&connectionStorage] { connectionStorage.clear(); },
                          {}});

    TaskBackupFileImport importer(nullptr, recovery, {});
    QObject::connect(&workspace, &DataWorkspace::statusChanged, &workspace, [&workspace, &importer] {
        if (ModelContainer *container = workspace.container())
            importer.setContext(container->mainContext());
    });
    ShellState shell(&gate, &workspace, &updater, &importer, center);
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
