#include "ScreenshotHook.h"
#include "ShellTypes.h"

#include "Intelligence/Chat/AIChatServices.h"
#include "Intelligence/Core/AIServices.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Create/TaskCreationScreens.h"

#include "Desktop/Settings/MacSettingsServices.h"
#include "Desktop/Tray/MacMenuBarController.h"
#include "Desktop/Tray/MacMenuBarState.h"
#include "Desktop/Settings/MacSettingsTypes.h"
#include "Desktop/Update/MacSoftwareUpdater.h"
#include "Desktop/Update/UpdateInstaller.h"
#include "Desktop/Update/UpdateRelaunch.h"
#include "Desktop/Update/ui/MacUpdateServices.h"
#include "Desktop/Window/MacFirstFrameWork.h"
#include "Desktop/Window/MacLocalModelManagerUpkeep.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Desktop/Window/MacMainWindowPresenter.h"
#include "Desktop/Window/MacQuitRequest.h"
#include "Desktop/Window/MacRoutes.h"
#include "Desktop/Window/MacWindowServices.h"
#include "Desktop/Window/MacSmartPriorityScan.h"
#include "Intelligence/Planning/AIPlanningStateStore.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Desktop/Window/MacWindowTypes.h"
#include "Desktop/Window/SharedOpenGLContext.h"
#include "Intelligence/Core/AIDownloadProxyChoice.h"
#include "Intelligence/Core/ManagedLocalAIModels.h"
#include "Intelligence/Local/MLXLocalAIRuntime.h"
#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/UI/AIQmlServices.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"
#include "WritingProcess/UI/WritingProcessQml.h"
#include "WritingProcess/UI/WritingThumbnailCache.h"
#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "ManageBac/ManageBacConnectionStorage.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/ManageBacTaskInstructions.h"
#include "ManageBac/Sync/ManageBacAutomaticSyncHost.h"
#include "ManageBac/Sync/ManageBacTaskInstructionReader.h"
#include "ManageBac/Sync/ManageBacWebEngineModule.h"
#include "ManageBac/Sync/ManageBacWebSession.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar.h"
#include "Platform/CalendarSource.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/MemoryPressureSource.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/SingleInstance.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Profile/ProfileAvatarImageProvider.h"
#include "Profile/ProfileAvatarStorage.h"
#include "Profile/ProfileTypes.h"
#include "State/DataWorkspace.h"
#include "State/MainWindowTermination.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "State/SharedBackupImport.h"
#include "State/ShellState.h"
#include "State/TindrelStorage.h"
#include "State/TindrelStore.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/TindrelAppDelegate.h"
#include "Reminders/UserNotificationCenter.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Scheduling/TaskBackupFileImport.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"
#include "Theme/ColorSchemeWatcher.h"
#include "Theme/TindrelLocalization.h"
#include "Theme/TindrelTheme.h"
#include "WritingProcess/WritingProcessController.h"
#include "WritingProcess/WritingProcessStorage.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtGui/QIcon>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSystemTrayIcon>

#include <cstdio>
#include <cstring>
#include <future>

Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_UpdatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_DetailPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_BulkPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WorkspacesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_OnboardingPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ModelsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ReplyPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_WritingProcessPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_TrayPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ManageBac_PagesPlugin)

namespace {

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tindrel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tindrel"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quelmarsh.com"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TINDREL_VERSION));
}

// --help and --version answer without a display: they are handled before any window system is touched.
bool asksOnlyForText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"-h", "--help", "--help-all", "-v", "--version", "-?"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

struct Options
{
    QCommandLineOption screenshot{QStringLiteral("screenshot"),
                                  QStringLiteral("Save the main window as a PNG once drawn, then quit."),
                                  QStringLiteral("file")};
    QCommandLineOption screenshotSettings{QStringLiteral("screenshot-settings"),
                                          QStringLiteral("With --screenshot, also save the settings window.")};
    QCommandLineOption settingsFromRecorder{QStringLiteral("screenshot-settings-from-recorder"),
                                            QStringLiteral("With --screenshot-settings, open the settings window as "
                                                           "the recorder's \"Open Settings\" does.")};
    QCommandLineOption syncSheet{QStringLiteral("screenshot-sync"),
                                 QStringLiteral("Open the sync sheet once the pages show, save the window as a PNG, then quit."),
                                 QStringLiteral("file")};
    QCommandLineOption walk{QStringLiteral("screenshot-walk"),
                            QStringLiteral("Walk every sidebar page with the keyboard, saving each as a PNG in the "
                                           "folder, then quit."),
                            QStringLiteral("folder")};

    Options()
    {
        // Development and test aids: they work, but the help text is for students.
        for (QCommandLineOption *option : {&screenshot, &screenshotSettings, &settingsFromRecorder, &walk, &syncSheet})
            option->setFlags(QCommandLineOption::HiddenFromHelp);
    }

    void addTo(QCommandLineParser &parser) const
    {
        parser.setApplicationDescription(QStringLiteral("Tindrel, a study planner for IB and IGCSE students."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(screenshot);
        parser.addOption(screenshotSettings);
        parser.addOption(settingsFromRecorder);
        parser.addOption(walk);
        parser.addOption(syncSheet);
        parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A Tindrel backup to import."));
    }
};

/**
 * The window system Qt would start is X11 but there is no display to reach: Qt would abort with
 * a hint about reinstalling, so the student is told what is missing instead.
 */
bool lacksDisplay(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return false;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return false;
    return qEnvironmentVariableIsEmpty("DISPLAY");
}

} // namespace

namespace {

/** A launch that finds a running instance it cannot reach says so (on screen unless unattended). */
void reportAlreadyRunning(bool interactive)
{
    const QString title = QCoreApplication::translate("Tindrel", "Tindrel is already running");
    const QString detail = QCoreApplication::translate(
        "Tindrel", "The running Tindrel did not answer. Quit it, then open Tindrel again.");
    std::fprintf(stderr, "%s\n%s\n", qPrintable(title), qPrintable(detail));
    if (!interactive)
        return;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tindrel"), title, QMessageBox::Ok);
    box.setInformativeText(detail);
    box.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // The cold-start benchmark reads when each stage of the start-up was reached.
    const bool reportsStages = qEnvironmentVariableIntValue("TINDREL_FIRST_FRAME_REPORT") == 1;
    const auto reached = [reportsStages](const char *stage) {
        if (!reportsStages)
            return;
        std::printf("start-up %s at %lld\n", stage,
                    static_cast<long long>(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()) * 1000000);
        std::fflush(stdout);
    };
    reached("main");
    const Options options;
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication core(argc, argv);
        describeApplication();
        QCommandLineParser parser;
        options.addTo(parser);
        parser.process(core);
        return 0;
    }

    if (lacksDisplay(argc, argv)) {
        std::fprintf(stderr, "%s\n", "Tindrel needs a graphical session (X11): DISPLAY is not set");
        return 1;
    }

    // An installed update is the program that runs: the installed one hands over to the newest
    // verified version before it makes anything of its own.
    describeApplication();
    UpdateRelaunch::handOver(UpdateEndpoints::builtIn(AppPaths::standard().applicationFolder()).installRoot,
                             QStringLiteral(TINDREL_VERSION), argv);

    // The school sync's web engine is loaded at its first use, but what it needs of the process is set now.
    ManageBacWebEngine::prepareProcess();
    // Our windows are flat and mostly translucent, so a depth buffer saves them no drawing; without
    // it the scene graph draws every batch in one pass, and a software renderer compiles one set
    // of shader variants for the first frame instead of an opaque set and a blended one.
    qputenv("QSG_NO_DEPTH_BUFFER", "1");

    QApplication app(argc, argv);
    // The graphics driver loads on a thread of its own while the services are made and the QML is read.
    SharedOpenGLContext sharedContext;
    reached("application");
    describeApplication();
    TindrelLocalization::adoptEnglishFormatsForCLocale();
    if (const QString build = QStringLiteral(TINDREL_BUILD_NUMBER); !build.isEmpty())
        app.setProperty("tindrelBuildNumber", build);
    QApplication::setApplicationDisplayName(QStringLiteral("Tindrel"));
    QApplication::setDesktopFileName(QStringLiteral("com.quelmarsh.tindrel"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.quelmarsh.tindrel"),
                                                 QIcon(QStringLiteral(":/Tindrel/Components/icons/TindrelBrandLight.svg"))));
    // Closing the last window is the main-window lifecycle's decision (ask, keep running in the tray, quit).
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    options.addTo(parser);
    parser.process(app);
    const QCommandLineOption &screenshotOption = options.screenshot;
    const QCommandLineOption &screenshotSettingsOption = options.screenshotSettings;

    // Texts follow the preferred locale (the application's language), not the formatting locale.
    // Any Chinese locale reads the one Chinese catalogue, as the bilingual pick does.
    // English keeps its texts in the code; its catalogue holds only the plural forms ("1 task", "2 tasks").
    // It goes in first, so a language catalogue installed after it wins where it has the text.
    QTranslator pluralForms;
    if (pluralForms.load(QStringLiteral("tindrel_en"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&pluralForms);
    QTranslator translator;
    const QString catalogue = TindrelLocalization::catalogueName(TindrelLocalization::preferredLocale());
    if (!catalogue.isEmpty() && translator.load(catalogue, QStringLiteral(":/i18n")))
        QApplication::installTranslator(&translator);

    const AppPaths paths = AppPaths::standard();
    reached("translations");

    // A second launch hands its request (a file to open, or to come to the front) to the first. One
    // that cannot reach a running instance never opens the store beside it.
    SingleInstance instance(paths.identifier());
    if (!instance.listen()) {
        const auto request = SingleInstanceRequest::fromArguments(parser.positionalArguments(), QDir::currentPath());
        if (instance.heldElsewhere()) {
            const Result<void> sent = SingleInstance::send(paths.identifier(), request);
            if (sent) {
                UpdateRelaunch::settleTrial(UpdateEndpoints::builtIn(paths.applicationFolder()).installRoot,
                                            QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("..")), false);
                return 0;
            }
            // The holder may have quit between the lock and the hand-over; then this launch takes over.
            if (!instance.listen() && instance.heldElsewhere()) {
                logFailure(lcPlatform(), QStringLiteral("reach the running instance"), sent.error());
                UpdateRelaunch::settleTrial(UpdateEndpoints::builtIn(paths.applicationFolder()).installRoot,
                                            QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("..")), false);
                reportAlreadyRunning(!parser.isSet(screenshotOption));
                return 1;
            }
        }
        if (!instance.isListening())
            logFailure(lcPlatform(), QStringLiteral("become the running instance"), instance.error());
    }

    // The process-wide services, built once here and handed to everything that needs them.
    NotificationCenter *const center = NotificationCenter::defaultCenter();
    auto defaults = std::make_shared<TypedDefaults>();
    const auto profilePath = TindrelStorage::profilePath(paths);
    const TindrelStorage storage =
        TindrelStorage::persistent(profilePath, defaults, [center](const QVariantMap &userInfo) {
            center->post(NotificationNames::taskPersistenceSaveFailed, userInfo);
        });
    const ManageBacConnectionStorage connectionStorage(paths, defaults, center);
    reached("storage");

    ColorSchemeWatcher colorScheme;
    TindrelTheme theme(&colorScheme);
    reached("theme");

    PrivacyGate gate(
        defaults, QApplication::applicationVersion(),
        [defaults, profilePath] { return TindrelStorage::hasExistingProfile(*defaults, profilePath); },
        [] {
            MainWindowTermination::setTerminating(true);
            QCoreApplication::quit();
        });

    // Once consent is given the store file opens on a thread of its own while the window's QML is
    // read: its check reads every page of the file, about 10 ms at 10,000 tasks. The container
    // over it is made on this thread, when the start-up task asks for it.
    std::future<StoreResult<ModelContainer::File>> storeFile;
    if (!gate.needsWelcome())
        storeFile = std::async(std::launch::async, [base = paths.dataHome()] { return TindrelPersistence::openStoreFile(base); });

    const std::shared_ptr<Clock> clock = Clock::system();
    // What the first page does not show starts once that page is drawn.
    MacFirstFrameWork afterFirstFrame(clock.get());
    // The user's calendar as it is at each call: the time zone may change while the application runs.
    CalendarSource calendarSource;
    const std::function<Calendar()> currentCalendar = calendarSource.reader();
    // An installed update that has got as far as its event loop has started: it is off trial, and
    // no longer needs the versions it replaced.
    const UpdateEndpoints updateEndpoints = UpdateEndpoints::builtIn(paths.applicationFolder());
    QTimer::singleShot(0, &app, [root = updateEndpoints.installRoot] {
        UpdateInstaller(root).confirmStarted(QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    });
    // Only here is the automatic proxy decision given the process's environment and the local ports to probe.
    const DownloadProxyResolver::Surroundings proxySurroundings = DownloadProxyResolver::machine();
    MacSoftwareUpdater softwareUpdater({updateEndpoints, QApplication::applicationVersion(), paths.applicationFolder(), defaults, clock,
                                        [](const QString &executable) {
                                            UpdateRelaunch::startAtExit(executable);
                                            QCoreApplication::quit();
                                        },
                                        proxySurroundings});
    MacSoftwareUpdaterControl updater(&softwareUpdater);
    DataWorkspace workspace(
        [&storage, defaults, clock] {
            // The undo offer's six seconds are wall-clock time: a machine that sleeps through them drops it on waking.
            auto delayedJob = [clock](std::chrono::milliseconds delay, QObject *context, std::function<void()> job) {
                clock->callAfter(double(delay.count()) / 1000.0, context, std::move(job));
            };
            return std::make_unique<TindrelStore>(storage, true, defaults, delayedJob);
        },
        [&paths, &storeFile, clock] {
            StoreResult<ModelContainer::File> file = storeFile.valid() ? storeFile.get()
                                                                       : TindrelPersistence::openStoreFile(paths.dataHome());
            if (!file)
                return DataWorkspace::ContainerOutcome{{}, file.error().description()};
            return DataWorkspace::ContainerOutcome{ModelContainer::adopt(std::move(file.value()), TindrelPersistence::models(), clock), {}};
        },
        // The update check starts a network stack and may ask the server: not before the first page.
        [&updater, &afterFirstFrame] { afterFirstFrame.post([&updater] { updater.start(); }); });

    QObject::connect(&workspace, &DataWorkspace::statusChanged, &workspace, [&workspace, reached] {
        if (workspace.container())
            reached("store");
    });

    // Reminders: our own pending list beside the store, shown through the desktop's notification server.
    UserNotificationCenter reminderCenter(clock.get(), currentCalendar, defaults,
                                          QDir(paths.storeFolder()).filePath(QStringLiteral("PendingReminders.json")));
    TaskReminderScheduler reminderScheduler(&reminderCenter, clock.get(), currentCalendar);
    const TindrelTaskPersistence taskPersistence(&reminderScheduler, center);
    const auto reconcileReminders = [&taskPersistence](const QList<TindrelTask *> &tasks) {
        taskPersistence.reconcile(tasks);
    };

    // Recovery over the store's folder, which every edition keeps in "Tindrel": over an edition's
    // own folder the live store would never be recognised. It reaches the profile, the school
    // connection and the reminders through these.
    // The school site's web profile, for the sync and the instruction reads; the connection services
    // below sign recovery out of it. QtWebEngine, in a library of its own, loads with the first page.
    const QString appFolder = QApplication::applicationDirPath();
    ManageBacWebEngineModule webEngine(
        {appFolder + QStringLiteral("/../" TINDREL_PRIVATE_LIBDIR "/") + ManageBacWebEngineModule::libraryName(),
         appFolder + u'/' + ManageBacWebEngineModule::libraryName()},
        paths.applicationFolder() + u'/' + ManageBacWebEngine::folderName());
    const AutomaticTaskBackup automaticBackup(paths.dataHome(), center, defaults, clock.get());
    ImportRecovery recovery(paths.storeFolder(), center, clock, currentCalendar, &automaticBackup);
    // Signing out of the school site is handed over by the school connection's services (`setForgetSchoolSignIn`).
    recovery.setServices({[&storage] { return storage.loadProfile(); },
                          [&connectionStorage] { connectionStorage.clear(); },
                          reconcileReminders,
                          {}});

    TaskBackupFileImport importer(nullptr, recovery, reconcileReminders);
    MacSettingsServices settingsServices({defaults, &recovery, &connectionStorage, center});
    // The main window: its lifecycle (the tray item stands for it while it is closed, and stays for
    // the whole run), the presenter that brings it back, and the services its views use.
    MacMainWindowLifecycle::Platform platform;
    platform.isSystemTrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    platform.terminate = [] { QCoreApplication::quit(); };
    MacMainWindowLifecycle lifecycle(center, defaults, platform);
    MacMainWindowPresenter presenter(
        center, clock,
        {{},
         [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; },
         [&lifecycle] {
             for (QWindow *window : lifecycle.windows())
                 window->requestActivate();
         },
         [&lifecycle] { return lifecycle.showExistingWindow(); }},
        MacMainWindowPresenter::defaultFallbackDelay);
    // The one main window lives as long as the process, so there is never a new one to open.
    const auto openMainWindow = [] {};
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &presenter, [center](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            center->post(MacMainWindowPresenter::applicationDidBecomeActive);
    });
    // The desktop announces no change of time zone; one made while Tindrel was in the background shows on return.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &calendarSource, [&calendarSource](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            calendarSource.check();
    });
    TindrelAppDelegate appDelegate(&reminderScheduler, [&presenter, openMainWindow] { presenter.request(openMainWindow); });
    appDelegate.applicationDidFinishLaunching();
    reminderCenter.start();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&appDelegate] {
        MacMainWindowLifecycle::setTerminating();
        appDelegate.applicationShouldTerminate();
    });

    // The picture's folder is always "Tindrel", whatever the edition.
    ProfileAvatarStorage avatars(paths.storeFolder(), defaults);
    MacRoutes routes(center);
    // Task saves for the window, with their reminders.
    RecurringTaskEngine recurringTasks(clock.get(), currentCalendar, &taskPersistence);
    TindrelTaskOperations taskOperations(clock.get(), &taskPersistence, &recurringTasks, &automaticBackup);
    MacWindowServices windowServices(defaults, &lifecycle, &routes, &avatars);
    reached("window");
    windowServices.setLoopStart([&afterFirstFrame](std::function<void()> start) { afterFirstFrame.post(std::move(start)); });

    // The school site: one web profile of our own for the sync and the instruction reads, the web
    // sessions the background host (and the connection screens) run, and the background host.
    const ManageBacSite manageBacSite = ManageBacSite::standard();
    const ManageBacTaskImporter manageBacImporter(recovery, reconcileReminders);
    const auto makeWebSession = [&, clock] {
        return std::make_unique<ManageBacWebSession>(ManageBacWebSession::Environment{
            clock, &connectionStorage, defaults, &webEngine, manageBacSite, currentCalendar,
            [&webEngine] { webEngine.clearProfile(); }});
    };
    ManageBacAutomaticSyncHost manageBacSync({clock, &connectionStorage, center, &manageBacImporter, makeWebSession, manageBacSite});
    // The connection sheet and the settings panel make their own sessions from the same maker.
    ManageBacConnectionServices manageBacConnection(
        {&connectionStorage, center, &manageBacImporter, makeWebSession, manageBacSite, defaults, &recovery, reconcileReminders,
         [&workspace]() -> ModelContext * { return workspace.container() ? workspace.container()->mainContext() : nullptr; },
         [&workspace] { return workspace.store(); }});
    manageBacSync.setActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    reached("school");
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &manageBacSync,
                     [&manageBacSync](Qt::ApplicationState state) { manageBacSync.setActive(state == Qt::ApplicationActive); });
    // Local model delivery over the AI folder, and the AI back-ends behind their one facade. The
    // window's upkeep continues the model downloads a quit or a crash interrupted.
    const auto modelStorage = std::make_shared<LocalAIStorage>(
        LocalAIStorage::defaultRoot(),
        // Decided on a worker, through a defaults object of its own over the same file.
        AIModelDownloadClient::live([file = defaults->filePath(), proxySurroundings] {
            return DownloadProxyResolver::resolve(TypedDefaults(file), proxySurroundings);
        }),
        clock);
    // The one local runtime: model delivery releases it before replacing files, the facade generates with it.
    MLXLiveTelemetry aiTelemetry;
    // The kernel's memory pressure releases an idle model; the runtime arms it with its first load.
    MemoryPressureSource memoryPressure;
    MLXLocalAIRuntime::Options runtimeOptions;
    runtimeOptions.pressure = &memoryPressure;
    MLXLocalAIRuntime localRuntime(clock.get(), &aiTelemetry, runtimeOptions);
    LocalAIModelManager::Options modelOptions = LocalAIModelManager::standardOptions(defaults);
    modelOptions.proxySurroundings = proxySurroundings;
    LocalAIModelManager localModels(modelStorage, clock, &localRuntime, std::move(modelOptions));
    windowServices.setLocalModels(std::make_unique<MacLocalModelManagerUpkeep>(&localModels));
    ManagedLocalAIModels managedModels(&localModels);
    const AIDownloadProxyChoice aiProxy(defaults.get(), proxySurroundings);
    AIServices ai(clock.get(), defaults.get(), &managedModels, &localRuntime, &aiProxy, &aiTelemetry);
    // The keys are read from the keyring once, before the first request needs one.
    whenDone(ai.start(), [] {});
    reached("ai");
    // The study chat over the AI back-ends. The AI page's end of the research route takes what the
    // task pages leave for it while that page is on screen.
    AIChatServices chatServices(ai, defaults.get(), clock.get(), center,
                                QDir(LocalAIStorage::defaultRoot()).filePath(QStringLiteral("Conversations")));
    // The AI page and the planning screens: the facade, the importer and the applied study sessions.
    AIPlanningStateStore studySessions(AIPlanningStateStore::defaultRoot(), clock.get());
    IntelligenceWorkspaceServices aiWorkspace({IntelligenceWorkspaceServices::live(ai.intelligence(), &studySessions),
                                               chatServices.researchHandOver(), ai.backendStore(), &localModels});

    // Each task's priority is automatic or the student's own; the window's scan keeps automatic ones
    // current (by the local rules until a model is bound with setModelAccess).
    AISmartPriorityState smartPriority(AIPlanningStateStore::defaultRoot(), &taskPersistence);
    AIPriorityModeSetting priorityMode(defaults);
    AISmartPriorityScanner priorityScanner(&smartPriority, defaults, clock.get());
    windowServices.setPriorityScanning(std::make_unique<MacSmartPriorityScan>(&priorityScanner), &priorityMode);
    // Automatic priorities are assessed by the active back-end; a new local model may change which one answers.
    priorityScanner.setModelAccess(ai.intelligence()->priorityModelAccess());
    QObject::connect(&localModels, &LocalAIModelManager::installedModelsChanged, &windowServices,
                     &MacWindowServices::priorityScanKeyMayHaveChanged);
    // The AI settings page, the model sheet and each task's priority control work with these.
    IntelligenceSettingsServices intelligenceSettings({&localModels, ai.backendStore(), ai.keychain(), ai.remoteClient(),
                                                       ai.onDeviceEngine(), defaults, &priorityMode, &smartPriority,
                                                       &priorityScanner, proxySurroundings});
    // What every task screen works with; it follows the data workspace's main context itself.
    TaskServices taskServices({clock.get(), &calendarSource, &taskPersistence, &taskOperations, &recurringTasks, center,
                               &reminderScheduler, &smartPriority,
                               // The task screens know the school by its host and connection alone.
                               [&connectionStorage]() -> std::optional<TaskSchoolConnection> {
                                   const std::optional<ManageBacConnectionSnapshot> stored = connectionStorage.load();
                                   if (!stored)
                                       return std::nullopt;
                                   return TaskSchoolConnection{stored->schoolHost, stored->connectionID};
                               },
                               &workspace,
                               [manageBacSite](const std::optional<QString> &address, const QString &host) {
                                   return ManageBacTaskInstructions::destination(address, host, manageBacSite);
                               },
                               [&webEngine, clock, manageBacSite](const QUrl &page, const QString &host, auto done) -> QObject * {
                                   return webEngine.readInstructions(page, host, clock, manageBacSite,
                                                                      [done = std::move(done)](ManageBacTaskInstructionReader::Outcome outcome) {
                                       if (outcome)
                                           done(*outcome);
                                       else
                                           done(Failure{QStringLiteral("the instructions could not be read")});
                                   });
                               },
                               defaults.get(), [&connectionStorage] { return connectionStorage.load(); }});

    // Set once the tray's controller exists; the workspace may open before or after that.
    MacMenuBarController *menuBarController = nullptr;
    reached("tasks");
    QObject::connect(&workspace, &DataWorkspace::statusChanged, &workspace,
                     [&] {
        if (ModelContainer *container = workspace.container()) {
            importer.setContext(container->mainContext());
            // The tray's task list and the school sync each read every task: after the page is drawn.
            afterFirstFrame.post([&] {
                if (!workspace.container())
                    return;
                ModelContext *context = workspace.container()->mainContext();
                if (menuBarController)
                    menuBarController->install(context);
                manageBacSync.setContext(context, workspace.store());
                manageBacSync.appear();
            });
        }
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

    // The one recorder of the process: the writing-process page, the sidebar's dot and the tray
    // panel's strip observe and drive it.
    WritingProcessController recorder(WritingProcessStorage(WritingProcessStorage::defaultRootDirectory()),
                                      WritingProcessEnvironment::system(clock));
    WritingThumbnailCache frameThumbnails;
    WritingFileRevealer fileRevealer;
    // The student's quit command: asks first while the recorder runs.
    MacQuitRequest quitRequest({[&recorder]() -> std::optional<QString> {
                                    const auto project = recorder.recordingProject();
                                    return project ? std::optional(project->title) : std::nullopt;
                                },
                                [&recorder] { recorder.stopRecording(); },
                                [] {
                                    MacMainWindowLifecycle::setTerminating();
                                    QCoreApplication::quit();
                                }});
    reached("recorder");

    reached("services");
    QQmlApplicationEngine engine;
    // The tray item for the whole run, its panel over the tasks, the school connection and the
    // recorder, and the floating Ask-AI panel. The tray and a second launch reactivate the
    // application through the delegate, which opens the main window when none shows.
    MacMenuBarState menuBarState({clock.get(), center, &routes, [&connectionStorage] { return connectionStorage.load(); },
                                  [&menuBarController] { menuBarController->openMainFromMenu(); },
                                  [&menuBarController] { menuBarController->showChat(); },
                                  [&quitRequest] { quitRequest.request(); }});
    menuBarState.setWritingProcess(&recorder);
    MacMenuBarController menuBar({&engine, &menuBarState,
                                  [&appDelegate](bool hasVisibleWindows) { appDelegate.applicationShouldHandleReopen(hasVisibleWindows); },
                                  [&lifecycle] { return lifecycle.windows(); },
                                  [&workspace] { return workspace.store() ? workspace.store()->userName() : QString(); },
                                  {},
                                  &colorScheme,
                                  {}});
    menuBarController = &menuBar;
    QObject::connect(&instance, &SingleInstance::activateRequested, &menuBar, &MacMenuBarController::reopenMainWindow);
    engine.addImportPath(QStringLiteral("qrc:/"));
    TindrelQml::provide(engine, &theme);
    TindrelQml::provide(engine, clock.get());
    TindrelQml::provide(engine, &calendarSource);
    WritingProcessQml::install(engine, &recorder, &fileRevealer, &frameThumbnails);
    TindrelQml::provide(engine, &taskServices);
    TindrelQml::provide(engine, &shell);
    TindrelQml::provide(engine, &softwareUpdater);
    TindrelQml::provide(engine, &settingsServices);
    TindrelQml::provide(engine, &windowServices);
    TindrelQml::provide(engine, &lifecycle);
    TindrelQml::provide(engine, &quitRequest);
    TindrelQml::provide(engine, &avatars);
    TindrelQml::provide(engine, ai.intelligence());
    TindrelQml::provide(engine, &localModels);
    TindrelQml::provide(engine, chatServices.session());
    TindrelQml::provide(engine, &intelligenceSettings);
    TindrelQml::provide(engine, &manageBacConnection);
    TindrelQml::provide(engine, &aiWorkspace);
    engine.addImageProvider(ProfileAvatarImageProvider::providerId, new ProfileAvatarImageProvider(&avatars));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &lifecycle, [&lifecycle, &menuBar, &workspace, &afterFirstFrame](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window || window->objectName() != QLatin1String("main"))
            return;
        lifecycle.registerWindow(window);
        // The consent window stands for the hidden main window until consent is given: showing the
        // application fronts it, and hiding the main window behind it is no last-window close. Its
        // first frame is the one the deferred work waits for while it shows.
        auto *consent = qobject_cast<QQuickWindow *>(window->property("consentWindow").value<QObject *>());
        if (consent) {
            lifecycle.registerWindow(consent);
            QObject::connect(consent, &QWindow::visibleChanged, window, [window, &afterFirstFrame](bool visible) {
                if (!visible)
                    afterFirstFrame.watch(window);
            });
        }
        afterFirstFrame.watch(consent && consent->isVisible() ? consent : window);
        afterFirstFrame.post([window = QPointer<QQuickWindow>(window)] {
            if (window)
                window->setProperty("firstFrameShown", true);
        });
        afterFirstFrame.post([&menuBar, &workspace] {
            menuBar.install(workspace.container() ? workspace.container()->mainContext() : nullptr);
        });
    });
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    if (parser.isSet(screenshotOption))
        installScreenshotHook(engine, parser.value(screenshotOption), parser.isSet(screenshotSettingsOption),
                              parser.isSet(options.settingsFromRecorder) ? std::function<void()>([&recorder] {
                                  recorder.openInputMonitoringSettings();
                              }) : std::function<void()>());
    if (parser.isSet(options.walk))
        installScreenshotWalk(engine, parser.value(options.walk));
    if (parser.isSet(options.syncSheet))
        installSyncSheetShot(engine, parser.value(options.syncSheet), [&routes] { routes.requestSync(ManageBacFlow{}); });
    if (reportsStages)
        installFirstFrameReport(engine);
    reached("engine");
    engine.load(QUrl(QStringLiteral("qrc:/Tindrel/qml/Main.qml")));
    reached("loaded");
    // Before any window is exposed, which is when its context is made, in the event loop.
    sharedContext.install();

    // The start-up task, once the first frame of the main window can show its progress state.
    QMetaObject::invokeMethod(&shell, [&shell, reached] {
        reached("opening");
        shell.runStartUp();
        reached("content");
    }, Qt::QueuedConnection);
    for (const QString &file : parser.positionalArguments())
        shell.openFile(file);

    return QApplication::exec();
}
