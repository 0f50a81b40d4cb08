// The settings window: the language pick of its built-in pairs, the preferences it writes, the
// backup file name and the alert of every backup outcome, the name field, a keyboard walk through
// every tab, and how each tab looks in both appearances and both languages.
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Settings/IntelligenceSettingsServices.h"
#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "EventLoopWait.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include "Desktop/Settings/MacAccountSettingsState.h"
#include "Desktop/Settings/MacBackupSettingsState.h"
#include "Desktop/Settings/MacDisplaySettingsState.h"
#include "Desktop/Settings/MacSoftwareUpdateSettingsState.h"
#include "WritingProcess/WritingProcessController.h"
#include "Desktop/Settings/MacSchoolConnectionSettingsState.h"
#include "Desktop/Settings/MacSettingsServices.h"
#include "Desktop/Settings/MacSettingsState.h"
#include "Desktop/Settings/MacSettingsTypes.h"
#include "Desktop/Update/MacSoftwareUpdater.h"
#include "ManageBac/ManageBacConnectionStorage.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/UserNotificationCenter.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelQmlSingleton.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThreadPool>
#include <QtCore/QTimeZone>
#include <QtCore/QTranslator>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include "Desktop/Window/MacMainWindowLifecycle.h"
#include <QtTest/QSignalSpy>

#include <sqlite3.h>

Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_TasksPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_WritingProcessPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

using namespace Qt::StringLiterals;

namespace {

const Date march1 = Date::fromDateTime(QDateTime(QDate(2026, 3, 1), QTime(9, 5), QTimeZone("Europe/London")));

TindrelTask *addTask(ModelContext &context, const QString &title, Date created)
{
    return context.insert(std::make_unique<TindrelTask>(QUuid::createUuid(), title, u"Mathematics"_s, TaskType::assignment,
                                                        std::nullopt, false, true, ProgressState::percentage(0), QString(),
                                                        created, false, std::nullopt, 1, std::nullopt));
}

/** A store file with two saved tasks, the app-wide store over a named profile, and the window's services. */
struct Window
{
    QTemporaryDir folder;
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(u"defaults.ini"_s));
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(march1);
    NotificationCenter center;
    std::unique_ptr<ModelContainer> container = std::move(*TindrelPersistence::makeContainer(folder.path(), clock));
    AutomaticTaskBackup automaticBackup{folder.path(), &center, defaults, clock.get()};
    ImportRecovery recovery{folder.path(), &center, clock, [] { return Calendar(); }, &automaticBackup};
    AppPaths paths{folder.filePath(u"data"_s), AppPaths::defaultIdentifier};
    ManageBacConnectionStorage connection{paths, defaults, nullptr};
    // The reminders of the task saves: a reconciliation drops every pending task request it finds
    // for no task it was given, so the stale one below shows whether one ran.
    UserNotificationCenter reminders{clock.get(), [] { return Calendar(); }, defaults, folder.filePath(u"PendingReminders.json"_s)};
    TaskReminderScheduler scheduler{&reminders, clock.get(), [] { return Calendar(); }};
    TindrelTaskPersistence persistence{&scheduler, &center};
    TaskServices taskServices{{clock.get(), nullptr, &persistence, nullptr, nullptr, &center}};
    MacSettingsServices services{{defaults, &recovery, &connection, &center}};
    QList<LearningProfile> savedProfiles;
    std::unique_ptr<TindrelStore> store;
    MacSettingsState settings;
    MacBackupSettingsState backup;

    Window()
    {
        addTask(context(), u"Essay draft"_s, march1);
        addTask(context(), u"Lab report"_s, march1.addingSeconds(60));
        if (!context().save())
            qFatal("fixture not saved");
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(LearningProfile{u"Ana Lima"_s, Curriculum::ib, {u"TOK"_s}, {}, 0, 0});
        };
        storage.saveProfile = [this](const LearningProfile &profile) { savedProfiles.append(profile); };
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, defaults, [](auto, QObject *, std::function<void()>) {});
        NotificationRequest stale{TaskReminderScheduler::requestIdentifier(QUuid::createUuid(), QUuid::createUuid()), {}, {}};
        stale.trigger.kind = NotificationTrigger::timeInterval;
        stale.trigger.interval = 3600;
        if (!reminders.add(stale))
            qFatal("stale reminder not added");
        taskServices.setContext(&context());
        settings.setSettingsServices(&services);
        backup.setServices(&taskServices);
        backup.setSettingsServices(&services);
        backup.setSettings(&settings);
    }
    ~Window() { QThreadPool::globalInstance()->waitForDone(); }

    ModelContext &context() { return *container->mainContext(); }
    qsizetype taskCount() { return context().fetch<TindrelTask>()->size(); }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("fixture file not written");
        return file.fileName();
    }
    QString backupOf(const QList<TindrelTask *> &tasks) { return *TaskBackupCodec::json(tasks, {}, {}, {}, {}, march1); }
    bool pick(const QString &path)
    {
        QSignalSpy read(&backup, &MacBackupSettingsState::backupRead);
        backup.importBackup(QUrl::fromLocalFile(path));
        return read.wait(5000);
    }
};

QString message(const char *format, const QVariantList &arguments)
{
    return TindrelLocalization::format(QString::fromUtf8(format), arguments);
}

} // namespace

class tst_settingswindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Europe/London");
        QCoreApplication::setApplicationVersion(u"2.3.0"_s);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
        QmlWarnings::install();
    }

    void languagePick_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("zh-CN") << QStringList{u"zh-CN"_s} << true;
        QTest::newRow("zh-TW") << QStringList{u"zh-TW"_s} << true;
        QTest::newRow("zh-Hant-HK") << QStringList{u"zh-Hant-HK"_s} << true;
        QTest::newRow("en") << QStringList{u"en"_s} << false;
        QTest::newRow("ja") << QStringList{u"ja-JP"_s, u"zh-CN"_s} << false;
        QTest::newRow("no shipped language") << QStringList{u"de-DE"_s} << false;
        QTest::newRow("none at all") << QStringList{} << false;
    }
    void languagePick()
    {
        QFETCH(QStringList, languages);
        QFETCH(bool, chinese);
        TindrelLocalization::setUiLanguagesOverride(languages);
        const QVariantMap texts = MacSettingsState::texts();
        const QVariantMap firstTab = MacSettingsState::tabs().constFirst().toMap();
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
        QCOMPARE(texts.value(u"account"_s).toString(), chinese ? u"账户"_s : u"Account"_s);
        QCOMPARE(texts.value(u"agreements"_s).toString(), chinese ? u"协议"_s : u"Agreements"_s);
        QCOMPARE(texts.value(u"closeWindow"_s).toString(), chinese ? u"关闭主窗口"_s : u"When Closing the Main Window"_s);
        QCOMPARE(firstTab.value(u"title"_s).toString(), texts.value(u"account"_s).toString());
    }

    void tabsAndVersion()
    {
        QStringList keys;
        for (const QVariant &tab : MacSettingsState::tabs())
            keys.append(tab.toMap().value(u"key"_s).toString());
        QCOMPARE(keys, (QStringList{u"account"_s, u"general"_s, u"appearance"_s, u"tasks"_s, u"data"_s, u"managebac"_s,
                                    u"ai"_s, u"update"_s}));
        // One version text everywhere: the build number only when the build has one, never an invented one.
        QCOMPARE(MacSettingsState::appVersion(), u"2.3.0"_s);
        qApp->setProperty("tindrelBuildNumber", u"418"_s);
        QCOMPARE(MacSettingsState::appVersion(), u"2.3.0 (418)"_s);
        QCOMPARE(MacSoftwareUpdateSettingsState::versionText(), MacSettingsState::appVersion());
        QCoreApplication::setApplicationVersion(QString());
        QCOMPARE(MacSettingsState::appVersion(), u"- (418)"_s);
        QCoreApplication::setApplicationVersion(u"2.3.0"_s);
        qApp->setProperty("tindrelBuildNumber", QVariant());
    }

    void preferencesWrittenAtOnce()
    {
        Window window;
        QCOMPARE(window.settings.closeBehaviorIndex(), 0);
        window.settings.setCloseBehaviorIndex(1);
        QCOMPARE(window.defaults->text(u"tindrel.window-close-behavior"_s).valueOr({}), u"background"_s);
        MacSettingsState reopened;
        reopened.setSettingsServices(&window.services);
        QCOMPARE(reopened.closeBehaviorIndex(), 1);

        // Answering the close question while Settings is open shows the answer there at once.
        window.settings.setCloseBehaviorIndex(0);
        MacMainWindowLifecycle::Platform platform;
        platform.isSystemTrayAvailable = [] { return true; };
        platform.terminate = [] {};
        MacMainWindowLifecycle lifecycle(&window.center, window.defaults, platform);
        QSignalSpy shown(&window.settings, &MacSettingsState::closeBehaviorChanged);
        lifecycle.handleLastWindowClosed();
        lifecycle.chooseBackground();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(window.settings.closeBehaviorIndex(), 1);

        MacDisplaySettingsState display;
        display.setStore(window.store.get());
        display.setDisplayMode(u"dark"_s);
        display.setDisplayMode(u"sepia"_s); // not a mode: ignored
        display.setAccentIndex(3);
        display.setSortIndex(4);
        display.setShowsNotes(false);
        QCOMPARE(window.store->appearanceSettings().displayMode, TindrelDisplayMode::dark);
        QCOMPARE(window.store->appearanceSettings().accent, TindrelAccent::pink);
        QCOMPARE(TindrelAppearanceSettings::fromJson(*window.defaults->bytes(u"tindrel.appearance"_s).value),
                 window.store->appearanceSettings());
        QCOMPARE(TindrelTaskDisplaySettings::fromJson(*window.defaults->bytes(u"tindrel.task-display.v1"_s).value)->sortOrder,
                 TindrelTaskSortOrder::title);
        QVERIFY(!display.showsNotes());
        display.resetTaskDisplay();
        QVERIFY(display.showsNotes());
        QCOMPARE(display.sortIndex(), 0);
    }

    void nameFieldKeepsItsText()
    {
        Window window;
        MacAccountSettingsState account;
        account.setStore(window.store.get());
        QCOMPARE(account.nameText(), u"Ana Lima"_s);
        const QString typed = u" Ana Lima Souza "_s;
        for (qsizetype length = 1; length <= typed.size(); ++length)
            account.editName(typed.left(length));
        QCOMPARE(account.nameText(), typed);
        QCOMPARE(window.store->userName(), u"Ana Lima Souza"_s);
        QCOMPARE(window.savedProfiles.constLast().name, u"Ana Lima Souza"_s);
        account.editName(QString());
        QCOMPARE(window.store->userName(), QString());
        // A change made elsewhere shows in the field.
        window.store->updateUserName(u"Bea"_s);
        QCOMPARE(account.nameText(), u"Bea"_s);
    }

    void backupFileName_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QString>("name");
        QTest::newRow("morning") << QDateTime(QDate(2026, 3, 1), QTime(9, 5, 59)) << u"Tindrel-Task-Backup-20260301-0905.json"_s;
        QTest::newRow("same minute") << QDateTime(QDate(2026, 3, 1), QTime(9, 5, 0)) << u"Tindrel-Task-Backup-20260301-0905.json"_s;
        QTest::newRow("evening, 24-hour") << QDateTime(QDate(2026, 12, 31), QTime(23, 59)) << u"Tindrel-Task-Backup-20261231-2359.json"_s;
        QTest::newRow("midnight") << QDateTime(QDate(2027, 1, 1), QTime(0, 0)) << u"Tindrel-Task-Backup-20270101-0000.json"_s;
    }
    void backupFileName()
    {
        QFETCH(QDateTime, local);
        QFETCH(QString, name);
        QCOMPARE(MacBackupSettingsState::backupFileName(local), name);
    }

    void backupFileNameFollowsTheClockInLocalTime()
    {
        Window window;
        // 09:05 in London is 17:05 in Shanghai.
        QCOMPARE(window.backup.backupFileName(), u"Tindrel-Task-Backup-20260301-0905.json"_s);
        qputenv("TZ", "Asia/Shanghai");
        const QString shanghai = window.backup.backupFileName();
        qputenv("TZ", "Europe/London");
        QCOMPARE(shanghai, u"Tindrel-Task-Backup-20260301-1705.json"_s);
        QVERIFY(window.backup.proposedBackupFile().toLocalFile().endsWith(u"/Tindrel-Task-Backup-20260301-0905.json"_s));
    }

    void exportAlerts()
    {
        Window window;
        window.backup.prepareBackupExport();
        QVERIFY(window.backup.isShowingBackupExporter());
        QVERIFY(!window.settings.isShowingAlert());
        const QString saved = window.folder.filePath(u"chosen.json"_s);
        window.backup.exportBackup(QUrl::fromLocalFile(saved));
        QVERIFY(!window.backup.isShowingBackupExporter());
        QCOMPARE(window.settings.alertTitle(), u"Backup Saved"_s);
        QCOMPARE(window.settings.alertMessage(), u"Your task backup has been saved to the location you chose."_s);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(TaskBackupCodec::tasks(QString::fromUtf8(file.readAll()), Calendar())->size(), size_t(2));
        window.settings.dismissAlert();

        // The chosen place cannot take the file: a folder stands where the file would go.
        QVERIFY(QDir(window.folder.path()).mkpath(u"taken.json"_s));
        window.backup.prepareBackupExport();
        window.backup.exportBackup(QUrl::fromLocalFile(window.folder.filePath(u"taken.json"_s)));
        QVERIFY(window.settings.isShowingAlert());
        QCOMPARE(window.settings.alertTitle(), u"Backup Failed"_s);
        QVERIFY(!window.settings.alertMessage().isEmpty());
        window.settings.dismissAlert();

        // A number without a JSON form: no text, so no save panel.
        window.context().fetch<TindrelTask>()->first()->setPercentageProgress(qQNaN());
        window.backup.prepareBackupExport();
        QVERIFY(!window.backup.isShowingBackupExporter());
        QVERIFY(window.settings.isShowingAlert());
        QCOMPARE(window.settings.alertTitle(), u"Backup Failed"_s);
        window.context().rollback();
    }

    void importAlerts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fragment");
        // Read whole, but not text: named as no backup, not as a file that could not be read.
        const QString notBackup = u"This file is not a Tindrel backup. Choose a .json backup exported by Tindrel."_s;
        QTest::newRow("not UTF-8") << QByteArray("{\"version\": \"caf\xe9\"}") << u"Wrong File"_s << notBackup;
        QTest::newRow("20 binary bytes") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452ff00fe01") << u"Wrong File"_s
                                         << notBackup;
        QTest::newRow("not JSON") << QByteArray("tasks: none") << u"Format Error"_s << QString();
        QTest::newRow("other JSON") << QByteArray("{\"name\": \"playlist\"}") << u"Wrong File"_s << QString();
        QTest::newRow("nothing to import")
            << QByteArray(R"({"version": 9, "exportedAt": "2026-03-01T09:00:00Z", "tasks": []})") << u"Backup Data Missing"_s << QString();
    }
    void importAlerts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, fragment);
        Window window;
        QVERIFY(window.pick(window.write(u"picked.json"_s, bytes)));
        QVERIFY(!window.backup.hasPendingPreview());
        QVERIFY(!window.backup.isShowingImportOptions());
        QCOMPARE(window.settings.alertTitle(), title);
        QVERIFY2(window.settings.alertMessage().contains(fragment), qPrintable(window.settings.alertMessage()));
        QCOMPARE(window.taskCount(), 2);
    }

    void refusedFilesSayWhy()
    {
        Window window;
        const QString huge = window.folder.filePath(u"huge.json"_s);
        QFile big(huge);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(TaskBackupDocument::maximumFileSize + 1)); // sparse: no real disk use
        big.close();
        QSignalSpy reading(&window.backup, &MacBackupSettingsState::readingChanged);
        QVERIFY(window.pick(huge));
        QCOMPARE(reading.count(), 2); // shown busy while the file was read, then not
        QCOMPARE(window.settings.alertTitle(), u"File Read Failed"_s);
        QVERIFY2(window.settings.alertMessage().contains(u"larger than 256 MB"_s), qPrintable(window.settings.alertMessage()));

        QVERIFY(window.pick(window.folder.filePath(u"gone.json"_s)));
        QCOMPARE(window.settings.alertMessage(), u"The file no longer exists."_s);
        QVERIFY(window.pick(window.folder.path()));
        QCOMPARE(window.settings.alertMessage(), u"The chosen item is not a file."_s);
        window.backup.importBackup(QUrl(u"https://example.com/backup.json"_s));
        QCOMPARE(window.settings.alertTitle(), u"File Read Failed"_s);
    }

    void importThroughTheStrategies_data()
    {
        QTest::addColumn<int>("strategy");
        QTest::addColumn<qsizetype>("total");
        QTest::addColumn<QString>("result");
        QTest::newRow("skip") << int(MacBackupSettingsState::SkipDuplicates) << qsizetype(3)
                              << message("Imported %'lld tasks. Skipped %'lld duplicates.", {1, 1});
        QTest::newRow("overwrite") << int(MacBackupSettingsState::OverwriteMatching) << qsizetype(3)
                                   << message("Imported %'lld tasks. Skipped %'lld duplicates.", {2, 0});
        QTest::newRow("all as new") << int(MacBackupSettingsState::ImportAllAsNew) << qsizetype(4)
                                    << message("Imported %'lld tasks. Skipped %'lld duplicates.", {2, 0});
    }
    void importThroughTheStrategies()
    {
        QFETCH(int, strategy);
        QFETCH(qsizetype, total);
        QFETCH(QString, result);
        Window window;
        window.backup.refresh();
        QCOMPARE(window.backup.taskCountText(), u"2 stored on this computer"_s);
        // A backup of one stored task and one new one.
        QList<TindrelTask *> stored = *window.context().fetch<TindrelTask>();
        auto fresh = std::make_unique<TindrelTask>(QUuid::createUuid(), u"Reading log"_s, u"English"_s, TaskType::assignment,
                                                   std::nullopt, false, true, ProgressState::percentage(0), QString(),
                                                   march1, false, std::nullopt, 1, std::nullopt);
        const QString text = window.backupOf({stored.first(), fresh.get()});
        QVERIFY(window.pick(window.write(u"backup.json"_s, text.toUtf8())));
        QVERIFY(window.backup.isShowingImportOptions());
        QCOMPARE(window.backup.pendingDuplicateCount(), 1);
        QCOMPARE(window.backup.importOptionsMessage(),
                 message("The backup holds %'lld tasks; %'lld of them match tasks you already have. How should they be imported?", {2, 1}));
        QSignalSpy counted(&window.backup, &MacBackupSettingsState::taskCountChanged);
        window.backup.performImport(strategy);
        QVERIFY(!window.backup.hasPendingPreview());
        QCOMPARE(window.settings.alertTitle(), u"Import Complete"_s);
        QCOMPARE(window.settings.alertMessage(), result);
        QCOMPARE(window.taskCount(), total);
        LOOP_TRY_VERIFY(window.reminders.pendingRequests().isEmpty());
        QVERIFY(counted.count() > 0);
        QCOMPARE(window.backup.taskCountText(), u"%1 stored on this computer"_s.arg(total));
        // The importer wrote the automatic backup of the data before it.
        QVERIFY(window.backup.isAutomaticBackupAvailable());
        QVERIFY(window.automaticBackup.clear());
    }

    void cancelImportsNothing()
    {
        Window window;
        const QString text = window.backupOf(*window.context().fetch<TindrelTask>());
        QVERIFY(window.pick(window.write(u"backup.json"_s, text.toUtf8())));
        QCOMPARE(window.backup.pendingDuplicateCount(), 2);
        window.backup.cancelImport();
        QVERIFY(!window.backup.hasPendingPreview());
        QVERIFY(!window.settings.isShowingAlert());
        window.backup.performImport(MacBackupSettingsState::SkipDuplicates); // nothing pending: nothing happens
        QVERIFY(!window.settings.isShowingAlert());
        QCOMPARE(window.taskCount(), 2);
        QVERIFY(!window.automaticBackup.isAvailable());
    }

    void failedImportSaysSo()
    {
        Window window;
        auto fresh = std::make_unique<TindrelTask>(QUuid::createUuid(), u"Reading log"_s, u"English"_s, TaskType::assignment,
                                                   std::nullopt, false, true, ProgressState::percentage(0), QString(),
                                                   march1, false, std::nullopt, 1, std::nullopt);
        QVERIFY(window.pick(window.write(u"backup.json"_s, window.backupOf({fresh.get()}).toUtf8())));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(window.context().storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'locked'); END;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
        window.backup.performImport(MacBackupSettingsState::SkipDuplicates);
        QVERIFY(!window.backup.hasPendingPreview());
        QCOMPARE(window.settings.alertTitle(), u"Import Failed"_s);
        QVERIFY(!window.settings.alertMessage().isEmpty());
        QCOMPARE(window.reminders.pendingRequests().size(), 1);
        QCOMPARE(window.taskCount(), 2);
        QVERIFY(window.automaticBackup.clear());
    }

    void restoreCountsByIdentifier()
    {
        Window window;
        window.backup.refresh();
        QVERIFY(!window.backup.isAutomaticBackupAvailable());
        window.backup.restoreAutomaticBackup();
        QCOMPARE(window.settings.alertTitle(), u"Restore Failed"_s);
        QVERIFY(!window.backup.hasPendingPreview());
        // The backup an import into a fresh home leaves holds nothing: it is kept but not offered.
        QVERIFY(AutomaticTaskBackup::write(window.backupOf({}), window.automaticBackup.fileURL()));
        window.backup.refresh();
        QVERIFY(window.automaticBackup.isAvailable());
        QVERIFY(!window.backup.isAutomaticBackupAvailable());

        // The automatic backup holds both stored tasks, their contents changed since.
        QList<TindrelTask *> stored = *window.context().fetch<TindrelTask>();
        QVERIFY(AutomaticTaskBackup::write(window.backupOf(stored), window.automaticBackup.fileURL()));
        for (TindrelTask *task : stored)
            task->setTitle(task->title() + u" (revised)"_s);
        QVERIFY(window.context().save());
        window.backup.refresh();
        QVERIFY(window.backup.isAutomaticBackupAvailable());
        window.backup.restoreAutomaticBackup();
        QVERIFY(window.backup.isShowingImportOptions());
        QCOMPARE(window.backup.pendingDuplicateCount(), 2);
        window.backup.performImport(MacBackupSettingsState::OverwriteMatching);
        QCOMPARE(window.settings.alertTitle(), u"Import Complete"_s);
        QStringList titles;
        for (TindrelTask *task : *window.context().fetch<TindrelTask>())
            titles.append(task->title());
        titles.sort();
        QCOMPARE(titles, (QStringList{u"Essay draft"_s, u"Lab report"_s}));
        QVERIFY(window.automaticBackup.clear());
    }

    void schoolConnection_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("school");
        QTest::addColumn<QString>("lastSync");
        ManageBacConnectionSnapshot snapshot;
        snapshot.schoolHost = u"school.managebac.com"_s;
        snapshot.lastSyncDate = march1;
        QTest::newRow("connected") << *snapshot.toJson() << u"Connected"_s << u"school.managebac.com"_s
                                   << u"Mar 1, 2026, 9:05 AM"_s;
        QTest::newRow("no file") << QByteArray() << u"Not Connected"_s << QString() << QString();
        QTest::newRow("undecodable") << QByteArray("{\"schoolHost\": 3}") << u"Not Connected"_s << QString() << QString();
    }
    void schoolConnection()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, status);
        QFETCH(QString, school);
        QFETCH(QString, lastSync);
        Window window;
        if (!file.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(window.connection.filePath()).path()));
            QFile out(window.connection.filePath());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        MacSchoolConnectionSettingsState tab;
        tab.setSettingsServices(&window.services);
        QCOMPARE(tab.statusText(), status);
        QCOMPARE(tab.schoolHost(), school);
        QCOMPARE(QString(tab.lastSyncText()).replace(QChar(0x202F), u' '), lastSync);
    }

    void keyboardWalk()
    {
        Window window;
        Scene scene(window, false, u"en"_s);
        QVERIFY(scene.root);
        QQuickItem *bar = scene.find(u"settingsTabs"_s);
        QVERIFY(bar);
        // The window opens with the keyboard on the shown tab.
        QCOMPARE(scene.view->activeFocusItem(), scene.find(u"tab-account"_s));
        const QMap<QString, QStringList> controls{
            {u"account"_s, {u"nameField"_s, u"curriculumPicker"_s, u"agreement-terms"_s, u"agreement-privacy"_s}},
            {u"general"_s, {u"closeBehaviorPicker"_s, u"clearAllLearningData"_s}},
            {u"appearance"_s, {u"displayModePicker"_s, u"accentPicker"_s, u"resetAppearance"_s}},
            {u"tasks"_s, {u"densityPicker"_s, u"sortPicker"_s, u"showsCompletedTasks"_s, u"showsProgressPercentage"_s,
                          u"showsNotes"_s, u"resetTaskDisplay"_s}},
            {u"data"_s, {u"exportBackup"_s, u"importBackup"_s}},
            {u"managebac"_s, {}},
            {u"ai"_s, {u"priorityModePicker"_s, u"importModelAPI"_s, u"googleKeyField"_s}},
            {u"update"_s, {}},
        };
        const QVariantList tabs = MacSettingsState::tabs();
        for (int index = 0; index < tabs.size(); ++index) {
            const QString key = tabs[index].toMap().value(u"key"_s).toString();
            QCOMPARE(bar->property("currentIndex").toInt(), index);
            QVERIFY(scene.find(u"page-"_s + key)->isVisible());
            // Tab walks every control of the page, then comes back round to the tab bar.
            QStringList reached;
            for (int step = 0; step < 30; ++step) {
                QTest::keyClick(scene.view, Qt::Key_Tab);
                QQuickItem *focused = scene.view->activeFocusItem();
                QVERIFY(focused);
                if (focused->objectName().startsWith(u"tab-"_s))
                    break;
                for (QQuickItem *item = focused; item; item = item->parentItem()) {
                    if (!item->objectName().isEmpty() && !reached.contains(item->objectName()))
                        reached.append(item->objectName());
                }
            }
            for (const QString &control : controls.value(key))
                QVERIFY2(reached.contains(control), qPrintable(key + u": "_s + control + u" not reached in "_s + reached.join(u", "_s)));
            QCOMPARE(scene.view->activeFocusItem()->objectName(), u"tab-"_s + key);
            QTest::keyClick(scene.view, Qt::Key_Right);
        }
        QCOMPARE(bar->property("currentIndex").toInt(), 0); // round again
        QTest::keyClick(scene.view, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(bar->property("currentIndex").toInt(), 1);
        // X11 delivers Shift+Tab as Backtab.
        QTest::keyClick(scene.view, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(scene.view, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(bar->property("currentIndex").toInt(), 7);

        // Controls work from the keyboard: a switch of the Tasks tab, the name field of the Account tab.
        scene.root->setProperty("currentIndex", 3);
        scene.find(u"showsCompletedTasks"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene.view, Qt::Key_Space);
        QVERIFY(!window.store->taskDisplaySettings().showsCompletedTasks);
        scene.root->setProperty("currentIndex", 0);
        QQuickItem *name = scene.find(u"nameField"_s);
        name->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene.view, Qt::Key_End);
        QTest::keyClick(scene.view, ' ');
        QCOMPARE(name->property("text").toString(), u"Ana Lima "_s);
        QCOMPARE(window.store->userName(), u"Ana Lima"_s);
        QTest::keyClick(scene.view, 'S');
        QCOMPARE(window.store->userName(), u"Ana Lima S"_s);

        // An agreement button opens its document in the sheet; Escape closes it.
        scene.find(u"agreement-privacy"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene.view, Qt::Key_Space);
        auto *settings = scene.root->property("settings").value<MacSettingsState *>();
        QCOMPARE(settings->agreementDocument(), u"privacy"_s);
        LOOP_TRY_VERIFY(scene.find(u"agreementTitle"_s) && scene.find(u"agreementTitle"_s)->isVisible());
        QCOMPARE(scene.find(u"agreementTitle"_s)->property("text").toString(), u"Tindrel Privacy Policy"_s);
        QTest::keyClick(scene.view, Qt::Key_Escape);
        LOOP_TRY_COMPARE(settings->agreementDocument(), QString());
        QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(QmlWarnings::take().join(u'\n')));
    }

    // The AI tab is the AI settings page with its priority section first. The page works out the
    // download route each time the tab comes on screen, never while another tab shows, and reads
    // what the defaults hold at that moment.
    void aiTabRunsItsStepsEachTimeItShows()
    {
        Window window;
        window.defaults->setText(u"tindrel.priorityMode"_s, u"Manual"_s); // only "manual" is manual
        window.defaults->setText(u"tindrel.modelDownloads.proxyMode"_s, u"direct"_s);
        Scene scene(window, false, u"en"_s);
        QVERIFY(scene.root);
        QQuickItem *tab = scene.find(u"page-ai"_s);
        QVERIFY(tab);
        auto *page = tab->property("page").value<QObject *>();
        QVERIFY(page);
        QSignalSpy appeared(page, SIGNAL(appeared()));
        for (int turn = 0; turn < 5; ++turn) // a page's steps start once the event loop turns
            QCoreApplication::processEvents();
        QCOMPARE(appeared.count(), 0);
        QCOMPARE(page->property("routeText").toString(), QString());

        scene.root->setProperty("currentIndex", 6);
        QVERIFY(appeared.wait());
        QCOMPARE(page->property("routeText").toString(), u"Direct"_s);
        QVERIFY(scene.find(u"routeRow"_s)->isVisible());
        QQuickItem *priority = scene.find(u"prioritySection"_s);
        QVERIFY(priority->isVisible());
        QVERIFY(priority->mapToScene({0, 0}).y() < scene.find(u"onDeviceSection"_s)->mapToScene({0, 0}).y());
        QCOMPARE(scene.find(u"priorityModePicker"_s)->property("currentIndex").toInt(), 0);

        scene.root->setProperty("currentIndex", 7);
        window.defaults->setText(u"tindrel.modelDownloads.proxyMode"_s, u"custom"_s);
        window.defaults->setText(u"tindrel.modelDownloads.customProxyURL"_s, u"127.0.0.1:7890"_s);
        window.defaults->setText(u"tindrel.priorityMode"_s, u"manual"_s);
        scene.root->setProperty("currentIndex", 6);
        QVERIFY(appeared.wait());
        QCOMPARE(appeared.count(), 2);
        QVERIFY2(page->property("routeText").toString().contains(u"7890"_s), qPrintable(page->property("routeText").toString()));
        LOOP_TRY_COMPARE(scene.find(u"priorityModePicker"_s)->property("currentIndex").toInt(), 1);
        QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(QmlWarnings::take().join(u'\n')));
    }

    // The recorder's consent to count key presses has one switch here: it shows the stored answer
    // and withdraws it, and the recorder's "Open Settings" lands on it.
    void keyCountingConsentIsWithdrawnHere()
    {
        Window window;
        Scene scene(window, false, u"en"_s);
        QVERIFY(scene.root);
        scene.recorder->setKeyCountingConsent(true);
        QVERIFY(scene.keyCountingConsent);
        QQuickItem *view = scene.find(u"page-general"_s)->parentItem();
        while (view && !view->property("tabBar").isValid())
            view = view->parentItem();
        QVERIFY(view);
        QMetaObject::invokeMethod(view, "showKeyCounting");
        QCOMPARE(scene.root->property("currentIndex").toInt(), 1);
        QQuickItem *toggle = scene.find(u"keyCountingSwitch"_s);
        QVERIFY(toggle && toggle->isVisible() && toggle->hasActiveFocus());
        QVERIFY(toggle->property("checked").toBool());
        QTest::keyClick(scene.view, Qt::Key_Space);
        QVERIFY(!scene.keyCountingConsent);
        QVERIFY(!scene.recorder->hasInputPermission());
        scene.recorder->setKeyCountingConsent(true); // given again on the recorder's page
        QVERIFY(toggle->property("checked").toBool());
        QVERIFY(QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR)));
        QVERIFY(scene.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"settings-general-keycounting.png"_s)));
        QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(QmlWarnings::take().join(u'\n')));
    }

    void backupPanelsOpenFromTheDataTab()
    {
        Window window;
        Scene scene(window, false, u"en"_s);
        QVERIFY(scene.root);
        scene.root->setProperty("currentIndex", 4);
        auto *backup = scene.root->property("backup").value<MacBackupSettingsState *>();
        QObject *exporter = scene.root->findChild<QObject *>(u"backupExporter"_s);
        QObject *importer = scene.root->findChild<QObject *>(u"backupImporter"_s);
        QVERIFY(exporter && importer);

        scene.find(u"exportBackup"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene.view, Qt::Key_Space);
        QVERIFY(backup->isShowingBackupExporter());
        LOOP_TRY_VERIFY(exporter->property("visible").toBool());
        // The save panel proposes the dated name.
        QCOMPARE(exporter->property("selectedFile").toUrl().fileName(), u"Tindrel-Task-Backup-20260301-0905.json"_s);
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        scene.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"settings-exporter-en-light.png"_s));
        QVERIFY(QMetaObject::invokeMethod(exporter, "reject"));
        LOOP_TRY_VERIFY(!backup->isShowingBackupExporter());

        scene.find(u"importBackup"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(scene.view, Qt::Key_Space);
        LOOP_TRY_VERIFY(importer->property("visible").toBool());
        QVERIFY(QMetaObject::invokeMethod(importer, "reject"));
        LOOP_TRY_VERIFY(!backup->isShowingBackupImporter());
        QVERIFY(!window.settings.isShowingAlert());
        QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(QmlWarnings::take().join(u'\n')));
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        for (const QString &language : {u"en"_s, u"zh"_s}) {
            QTest::newRow(qPrintable(language + u"-light"_s)) << false << language;
            QTest::newRow(qPrintable(language + u"-dark"_s)) << true << language;
        }
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        Window window;
        ManageBacConnectionSnapshot snapshot;
        snapshot.schoolHost = u"school.managebac.com"_s;
        snapshot.lastSyncDate = march1;
        window.connection.save(snapshot);
        QVERIFY(AutomaticTaskBackup::write(window.backupOf(*window.context().fetch<TindrelTask>()), window.automaticBackup.fileURL()));
        Scene scene(window, dark, language);
        QVERIFY(scene.root);
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        const QVariantList tabs = MacSettingsState::tabs();
        for (int index = 0; index < tabs.size(); ++index) {
            scene.root->setProperty("currentIndex", index);
            // A tab's symbols load as it first shows: the picture is taken once two grabs agree.
            QImage image;
            QTRY_VERIFY_WITH_TIMEOUT([&] {
                const QImage next = scene.view->grabWindow();
                return std::exchange(image, next) == next;
            }(), 10000);
            const QString key = tabs[index].toMap().value(u"key"_s).toString();
            if (key == u"data") { // the count says what it counts, and the tab says what a backup holds
                QCOMPARE(scene.find(u"taskCount"_s)->property("value").toString(),
                         language == u"zh" ? u"本机已存 2 个任务"_s : u"2 stored on this computer"_s);
                QQuickItem *contents = scene.find(u"backupContents"_s);
                QVERIFY(contents && contents->isVisible() && contents->height() > 0);
                QVERIFY(contents->property("text").toString().contains(language == u"zh" ? u"写作项目"_s : u"writing projects"_s));
            }
            if (key == u"managebac") // the stored connection, read-only
                QCOMPARE(scene.find(u"connectionStatus"_s)->property("value").toString(),
                         language == u"zh" ? u"已连接"_s : u"Connected"_s);
            QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                   .filePath(u"settings-%1-%2-%3.png"_s.arg(key, language, dark ? u"dark"_s : u"light"_s))));
        }
        // The Data tab's dialog and alert over it.
        const QString suffix = language + u"-"_s + (dark ? u"dark"_s : u"light"_s);
        scene.root->setProperty("currentIndex", 4);
        auto *backup = scene.root->property("backup").value<MacBackupSettingsState *>();
        QVERIFY(backup);
        backup->restoreAutomaticBackup();
        LOOP_TRY_VERIFY(scene.find(u"strategy-0"_s) && scene.find(u"strategy-0"_s)->isVisible());
        QVERIFY(scene.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"settings-importoptions-%1.png"_s.arg(suffix))));
        backup->performImport(MacBackupSettingsState::SkipDuplicates);
        LOOP_TRY_VERIFY(!scene.find(u"strategy-0"_s) || !scene.find(u"strategy-0"_s)->isVisible());
        QVERIFY(scene.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"settings-alert-%1.png"_s.arg(suffix))));
        QVERIFY(window.automaticBackup.clear());
        QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(QmlWarnings::take().join(u'\n')));
    }

private:
    /** The whole window's content in a 620 × 520 view, in one appearance and language. */
    struct Scene
    {
        QTranslator translator;
        bool translated = false;
        MacSoftwareUpdater updater;
        // The AI tab without back-ends or models (what a build without them shows), over the
        // window's defaults.
        AIPriorityModeSetting priorityMode;
        IntelligenceSettingsServices intelligence;
        ManageBacConnectionServices connection{ManageBacConnectionServices::Parts{}};
        // The recorder whose key-counting consent the General tab shows, over a stored answer.
        bool keyCountingConsent = false;
        std::unique_ptr<WritingProcessController> recorder;
        QmlSceneWindow shown;
        QQuickWindow *view = nullptr;
        QQuickItem *root = nullptr;

        Scene(Window &window, bool dark, const QString &language)
            : updater({UpdateEndpoints{}, u"2.3.0"_s, window.folder.path(), window.defaults, window.clock, {}})
            , priorityMode(window.defaults)
            , intelligence({nullptr, nullptr, nullptr, nullptr, nullptr, window.defaults, &priorityMode})
        {
            WritingProcessEnvironment env;
            env.clock = window.clock;
            env.inputConsent = [this] { return keyCountingConsent; };
            env.setInputConsent = [this](bool consent) { keyCountingConsent = consent; };
            recorder = std::make_unique<WritingProcessController>(
                WritingProcessStorage(window.folder.filePath(u"WritingProcess"_s)), std::move(env));
            const bool chinese = language == u"zh"_s;
            TindrelLocalization::setUiLanguagesOverride(QStringList{chinese ? u"zh-CN"_s : u"en-US"_s});
            QLocale::setDefault(chinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English, QLocale::UnitedStates));
            if (chinese && translator.load(QStringLiteral(TINDREL_ZH_CATALOGUE)))
                translated = QCoreApplication::installTranslator(&translator);
            QmlWarnings::messages().clear();
            // The whole window's content in the settings window's own frame, whose palette its dialogs take.
            const QmlScene scene{.imports = u"import QtQuick.Controls\nimport Tindrel.Desktop.Settings"_s,
                                 .body = uR"(
        property alias currentIndex: settingsView.currentIndex
        property alias backup: settingsView.backup
        property alias settings: settingsView.settings
        padding: 0
        MacSettingsView {
            id: settingsView
            anchors.fill: parent
            store: testStore
            settingsServices: MacSettings
            updater: testUpdater
        })"_s,
                                 .size = {620, 520},
                                 .dark = dark,
                                 .rootType = u"Pane"_s,
                                 .objects = {{u"testStore"_s, QVariant::fromValue<QObject *>(window.store.get())},
                                             {u"testUpdater"_s, QVariant::fromValue<QObject *>(&updater)}},
                                 .prepare = [&](QQmlEngine &engine) {
                                     TindrelQml::provide(engine, &window.taskServices);
                                     TindrelQml::provide(engine, &window.services);
                                     TindrelQml::provide(engine, &intelligence);
                                     TindrelQml::provide(engine, &connection);
                                     TindrelQml::provide(engine, recorder.get());
                                 }};
            shown = scene.show(&root);
            view = shown.get();
            if (!view)
                return;
            view->requestActivate();
            // Shortcuts act only in the active window; a loaded machine may take a while to map it.
            if (!QTest::qWaitForWindowActive(view, 30000))
                root = nullptr;
        }
        ~Scene()
        {
            shown.reset();
            if (translated)
                QCoreApplication::removeTranslator(&translator);
            TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
            QThreadPool::globalInstance()->waitForDone();
        }
        /** By object name through the item tree, which holds the tab bar's delegates too. */
        QQuickItem *find(const QString &name) const { return root ? findIn(view->contentItem(), name) : nullptr; }
        static QQuickItem *findIn(QQuickItem *item, const QString &name)
        {
            if (item->objectName() == name)
                return item;
            for (QQuickItem *child : item->childItems()) {
                if (QQuickItem *found = findIn(child, name))
                    return found;
            }
            return nullptr;
        }
    };
};

TINDREL_TEST_MAIN(tst_settingswindow)
#include "tst_settingswindow.moc"
