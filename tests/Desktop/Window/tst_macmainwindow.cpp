// The main window's state over a real store file: navigation, search, requests from other windows,
// the toolbar's task, the sidebar's pinned tasks and cards, the profile page and the deletion undo.
#include "Desktop/Window/MacBackgroundWork.h"
#include "Desktop/Window/MacDeletedTaskRestore.h"
#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Desktop/Window/MacMainWindowState.h"
#include "Desktop/Window/MacProfileState.h"
#include "Desktop/Window/MacRoutes.h"
#include "Desktop/Window/MacSmartPriorityScan.h"
#include "Desktop/Window/MacSidebarState.h"
#include "Desktop/Window/MacWindowServices.h"
#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "Profile/ProfileAvatarStorage.h"
#include "State/TindrelStore.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>

#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

std::unique_ptr<TindrelTask> task(const QString &title, double created, bool pinned = false)
{
    auto made = std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("Physics"), TaskType::ia,
                                              std::nullopt, false, true, ProgressState::percentage(0.1), QString(),
                                              Date(created), false, std::nullopt, 1, std::nullopt);
    made->setIsPinned(pinned);
    return made;
}

std::unique_ptr<TindrelMessage> message(int number, bool unread)
{
    return std::make_unique<TindrelMessage>(QUuid::createUuid(), QString::number(number), QStringLiteral("Notice"),
                                            QString(), QString(), std::nullopt, unread, std::nullopt, std::nullopt,
                                            Date(1));
}

QString text(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

/** SQLite's file change counter: one more for every transaction that wrote to the file. */
quint32 storeChangeCounter(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(24))
        return 0;
    const QByteArray bytes = file.read(4);
    return bytes.size() == 4 ? qFromBigEndian<quint32>(bytes.constData()) : 0;
}

/** Counts the times a file of a folder is put in place, as an atomic write does (a link or a rename onto its name). */
class RecordWriteWatch
{
public:
    RecordWriteWatch(const QString &folder, QString name) : m_name(std::move(name))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~RecordWriteWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    RecordWriteWatch(const RecordWriteWatch &) = delete;
    RecordWriteWatch &operator=(const RecordWriteWatch &) = delete;
    [[nodiscard]] bool isWatching() const { return m_fd >= 0; }
    /** The writes since the last call. */
    int take()
    {
        int writes = 0;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return writes;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len && QFile::decodeName(event->name) == m_name)
                    ++writes;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd = -1;
    QString m_name;
};

/** Everything the window's view-models are given, over a fresh store file and defaults. */
/** The window's scanner, counting the scans the loop asks for. */
struct CountingScan final : MacPriorityScanner
{
    MacSmartPriorityScan real;
    int scans = 0;
    explicit CountingScan(AISmartPriorityScanner *scanner) : real(scanner) {}
    void scan(const QList<TindrelTask *> &tasks, ModelContext &context, std::function<void()> done) override
    {
        ++scans;
        real.scan(tasks, context, std::move(done));
    }
    void cancel() override { real.cancel(); }
};

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    std::shared_ptr<TypedDefaults> defaults;
    NotificationCenter center;
    /** The context of the tests' own observers; it goes before the centre does. */
    QObject observers;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(5000));
    std::unique_ptr<MacMainWindowLifecycle> lifecycle;
    MacRoutes routes{&center};
    TindrelTaskPersistence taskPersistence{nullptr, &center};
    TaskServices taskServices{{clock.get(), nullptr, &taskPersistence, nullptr, nullptr, &center}};
    std::unique_ptr<ProfileAvatarStorage> avatars;
    std::unique_ptr<MacWindowServices> services;
    std::unique_ptr<TindrelStore> store;
    QList<std::pair<std::chrono::milliseconds, std::function<void()>>> jobs;
    bool canPresent = true;
    QStringList savedNames;

    Fixture()
    {
        auto opened = ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models());
        container = std::move(opened.value());
        defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("defaults.ini")));
        lifecycle = std::make_unique<MacMainWindowLifecycle>(&center, defaults, MacMainWindowLifecycle::Platform{});
        avatars = std::make_unique<ProfileAvatarStorage>(dir.filePath(QStringLiteral("Tindrel")), defaults);
        services = std::make_unique<MacWindowServices>(defaults, lifecycle.get(), &routes, avatars.get());
        taskServices.setContext(container->mainContext());
        services->setCanPresentMainContent([this] { return canPresent; });
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(
                LearningProfile{QStringLiteral("Ana"), Curriculum::ib, {QStringLiteral("TOK")}, {}, 0, 0});
        };
        storage.saveProfile = [this](const LearningProfile &profile) { savedNames << profile.name; };
        storage.clearProfile = [] {};
        store = std::make_unique<TindrelStore>(storage, true, defaults,
                                               [this](std::chrono::milliseconds delay, QObject *, std::function<void()> job) {
                                                   jobs.append({delay, std::move(job)});
                                               });
    }
    ModelContext &context() const { return *container->mainContext(); }
    TindrelTask *insert(std::unique_ptr<TindrelTask> made) { return context().insert(std::move(made)); }
    void save() { QVERIFY(context().save()); }
    /** Refuses every write of tasks with SQLite's own error, as a full disk would. */
    void refuseTaskWrites() const
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(context().storePath().toUtf8().constData(), &db), SQLITE_OK);
        for (const char *when : {"INSERT", "UPDATE"}) {
            const QByteArray sql = QByteArray("CREATE TRIGGER refuse_") + when + " BEFORE " + when
                + " ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
            QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    std::unique_ptr<MacMainWindowState> window()
    {
        auto made = std::make_unique<MacMainWindowState>();
        made->setServices(&taskServices);
        made->setWindowServices(services.get());
        made->setStore(store.get());
        return made;
    }
    QString stageDeletion(const QList<TindrelTask *> &tasks)
    {
        store->stageDeletedTasks(*TaskBackupCodec::json(tasks, {}, {}, {}, {}, Date(790000000.0)), tasks.size());
        return text(store->pendingDeletionUndo()->id);
    }
};

} // namespace

class tst_macmainwindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsOnHomeAndTitlesFollowThePage()
    {
        Fixture f;
        auto w = f.window();
        QCOMPARE(w->selection(), MacDestination::home);
        QCOMPARE(w->pageTitle(), QStringLiteral("Home"));
        w->setSelectionValue(QStringLiteral("no such page"));
        QCOMPARE(w->selectionValue(), QString());
        QCOMPARE(w->page(), QStringLiteral("home")); // none shows the Home page
        w->setSelectionValue(QStringLiteral("intelligence"));
        QCOMPARE(w->pageTitle(), QStringLiteral("Tindrel AI"));
    }

    void windowSearchRuleActsOnNonEmptyText()
    {
        Fixture f;
        auto w = f.window();
        w->setSelection(MacDestination::courses);
        w->setSelectedTaskIDValue(text(QUuid::createUuid()));
        w->setSearchText(QStringLiteral("p"));
        QCOMPARE(w->selection(), MacDestination::tasks);
        QVERIFY(!w->selectedTaskID());
        w->setSelection(MacDestination::courses);
        w->setSearchText(QString()); // the window's own rule ignores the empty text
        QCOMPARE(w->selection(), MacDestination::courses);
    }

    void sidebarSearchActsOnEveryUserEdit()
    {
        Fixture f;
        auto w = f.window();
        MacSidebarState sidebar;
        sidebar.setWindow(w.get());
        w->setSelection(MacDestination::profile);
        sidebar.searchEdited(QStringLiteral("e"));
        QCOMPARE(w->selection(), MacDestination::tasks);
        w->setSelection(MacDestination::home);
        w->setSelectedTaskIDValue(text(QUuid::createUuid()));
        // Clearing the field is an edit too: the Tasks page again, nothing selected.
        sidebar.searchEdited(QString());
        QCOMPARE(w->selection(), MacDestination::tasks);
        QVERIFY(!w->selectedTaskID());
        QCOMPARE(w->searchText(), QString());
    }

    void storeTabOnlyActsOnTasks()
    {
        Fixture f;
        auto w = f.window();
        w->setSelection(MacDestination::courses);
        f.store->setSelectedTab(MainTab::profile);
        QCOMPARE(w->selection(), MacDestination::courses);
        f.store->setSelectedTab(MainTab::tasks);
        QCOMPARE(w->selection(), MacDestination::tasks);
    }

    void requestsWaitUntilTheWindowCanPresent()
    {
        Fixture f;
        auto w = f.window();
        f.canPresent = false;
        w->setSearchText(QStringLiteral("old"));
        w->setSelection(MacDestination::courses);
        const QUuid first = QUuid::createUuid();
        const QUuid second = QUuid::createUuid();
        f.routes.requestTask(first);
        f.routes.requestTask(second);
        f.routes.requestSync(ManageBacFlow{});
        f.center.post(NotificationNames::openAiResearch);
        QCOMPARE(w->selection(), MacDestination::courses);
        QVERIFY(!w->hasSyncFlow());

        f.canPresent = true;
        f.center.post(NotificationNames::mainWindowDidBecomeKey);
        QCOMPARE(w->searchText(), QString());
        QCOMPARE(w->selection(), MacDestination::tasks);
        QCOMPARE(w->selectedTaskID(), second); // only the later request survives
        QVERIFY(!f.routes.takePendingTask());
        QVERIFY(w->hasSyncFlow());
        QVERIFY(!f.routes.pendingSync());

        // A new sync request replaces the sheet's flow; the AI page request just switches.
        ManageBacFlow sync{ManageBacFlow::Kind::sync, QStringLiteral("full")};
        f.routes.requestSync(sync);
        QCOMPARE(w->syncFlow(), sync);
        QCOMPARE(w->syncFlowKind(), QStringLiteral("sync"));
        f.center.post(NotificationNames::openAiResearch);
        QCOMPARE(w->selection(), MacDestination::intelligence);
        w->closeSyncFlow();
        QVERIFY(!w->hasSyncFlow());
    }

    void createTaskNotificationAndSheetCompletion()
    {
        Fixture f;
        auto w = f.window();
        f.center.post(NotificationNames::createTask);
        QVERIFY(w->isShowingCreateFlow());
        w->closeCreateFlow();
        QCOMPARE(w->selection(), MacDestination::home);
        w->newTask();
        w->completeCreateFlow();
        QVERIFY(!w->isShowingCreateFlow());
        QCOMPARE(w->selection(), MacDestination::tasks);
    }

    void toolbarActsOnTheReportedStoredTask()
    {
        Fixture f;
        TindrelTask *shown = f.insert(task(QStringLiteral("Essay"), 10));
        TindrelTask *deleted = f.insert(task(QStringLiteral("Old"), 11));
        deleted->setDeletedDate(Date(20));
        f.save();
        auto w = f.window();
        QVERIFY(!w->hasToolbarTask());
        w->setActiveTaskIDValue(text(deleted->id()));
        QVERIFY(!w->hasToolbarTask()); // in Recently Deleted
        w->setActiveTaskIDValue(text(QUuid::createUuid()));
        QVERIFY(!w->hasToolbarTask());
        w->setActiveTaskIDValue(text(shown->id()));
        QVERIFY(w->hasToolbarTask());
        QVERIFY(!w->toolbarTaskIsPinned());
        w->togglePin();
        QVERIFY(w->toolbarTaskIsPinned());
        f.context().rollback(); // the pin was saved: nothing left to undo
        QVERIFY(shown->isPinned());
        w->editToolbarTask();
        QCOMPARE(w->editingTaskID(), shown->id());
        QCOMPARE(w->editingTaskTitle(), QStringLiteral("Essay"));
        w->closeEditSheet();
        QVERIFY(!w->editingTaskID());
        w->toggleSidebar();
        QVERIFY(!w->isSidebarVisible());
        w->toggleSidebar();
        QVERIFY(w->isSidebarVisible());
    }

    void failedPinSaveRollsBackAndIsAnnounced()
    {
        Fixture f;
        TindrelTask *shown = f.insert(task(QStringLiteral("Essay"), 10));
        f.save();
        f.refuseTaskWrites();
        QStringList notices;
        f.center.addObserver(NotificationNames::taskPersistenceSaveFailed, &f.observers,
                             [&notices](const QString &, const QVariantMap &info) {
                                 notices << info.value(QStringLiteral("message")).toString();
                             });
        auto w = f.window();
        w->setActiveTaskIDValue(text(shown->id()));
        w->togglePin();
        QVERIFY(!shown->isPinned());
        QCOMPARE(notices.size(), 1);
        QVERIFY(notices.first().contains(QLatin1String("disk full")));
    }

    void unreadMessagesAreCounted()
    {
        Fixture f;
        auto w = f.window();
        MacSidebarState sidebar;
        sidebar.setWindow(w.get());
        for (int i = 0; i < 3; ++i)
            f.context().insert(message(i, i < 2));
        f.save();
        QTRY_COMPARE(w->unreadMessageCount(), 2);
        const QVariantMap messages = sidebar.rows().at(4).toMap();
        QCOMPARE(messages.value(QStringLiteral("raw")).toString(), QStringLiteral("messages"));
        QCOMPARE(messages.value(QStringLiteral("badge")).toInt(), 2);
        QCOMPARE(sidebar.rows().at(0).toMap().value(QStringLiteral("badge")).toInt(), 0);
    }

    // The count asks the store for the unread rows only: a school's years of read messages stay on disk.
    void unreadMessagesAreReadFromTheStoreAlone()
    {
        Fixture f;
        for (int i = 0; i < 40; ++i)
            f.context().insert(message(i, i == 7 || i == 30));
        f.save();
        f.taskServices.setContext(nullptr);
        f.container.reset();
        f.container = std::move(ModelContainer::open(f.dir.filePath(QStringLiteral("Tindrel.store")),
                                                     TindrelPersistence::models()).value());
        f.taskServices.setContext(&f.context());
        auto w = f.window();
        QCOMPARE(w->unreadMessageCount(), 2);
        QCOMPARE(f.context().heldRecordCount(), 2);

        // Reading one lowers the badge; a new unread one raises it.
        auto held = f.context().fetch<TindrelMessage>([](const TindrelMessage &m) { return m.isUnread(); });
        QCOMPARE(held->size(), 2);
        held->first()->setIsUnread(false);
        f.context().insert(message(40, true));
        f.save();
        QTRY_COMPARE(w->unreadMessageCount(), 2);
        held->last()->setIsUnread(false);
        f.save();
        QTRY_COMPARE(w->unreadMessageCount(), 1);
    }

    void sidebarListsThePagesInTwoSections()
    {
        Fixture f;
        auto w = f.window();
        MacSidebarState sidebar;
        sidebar.setWindow(w.get());
        QStringList raws;
        QStringList sections;
        for (const QVariant &row : sidebar.rows()) {
            raws << row.toMap().value(QStringLiteral("raw")).toString();
            sections << row.toMap().value(QStringLiteral("section")).toString();
        }
        QCOMPARE(raws, (QStringList{"home", "tasks", "courses", "attendance", "messages", "today", "week",
                                    "intelligence", "writingProcess"}));
        QCOMPARE(sections.count(QString()), 5);
        QCOMPARE(sections.count(QStringLiteral("Planning")), 4);
    }

    void pinnedTasksAreTheSevenNewestOpenOnes()
    {
        Fixture f;
        QList<TindrelTask *> pinned;
        for (int i = 0; i < 9; ++i)
            pinned << f.insert(task(QStringLiteral("Pinned %1").arg(i), 100 + i, true));
        f.insert(task(QStringLiteral("Not pinned"), 500));
        TindrelTask *done = f.insert(task(QStringLiteral("Done"), 600, true));
        done->setIsCompleted(true);
        TindrelTask *archived = f.insert(task(QStringLiteral("Archived"), 601, true));
        archived->setArchivedDate(Date(1));
        TindrelTask *deleted = f.insert(task(QStringLiteral("Deleted"), 602, true));
        deleted->setDeletedDate(Date(1));
        f.save();
        auto w = f.window();
        MacSidebarState sidebar;
        sidebar.setWindow(w.get());
        QStringList titles;
        for (const QVariant &row : sidebar.pinnedTasks())
            titles << row.toMap().value(QStringLiteral("title")).toString();
        QCOMPARE(titles, (QStringList{"Pinned 8", "Pinned 7", "Pinned 6", "Pinned 5", "Pinned 4", "Pinned 3", "Pinned 2"}));
        QCOMPARE(sidebar.pinnedTasks().first().toMap().value(QStringLiteral("symbol")).toString(), TaskType(TaskType::ia).symbol());

        // Unpinning one lets the next one in; choosing one selects it on the Tasks page.
        sidebar.unpinTask(text(pinned[8]->id()));
        QTRY_COMPARE(sidebar.pinnedTasks().size(), 7);
        QCOMPARE(sidebar.pinnedTasks().last().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Pinned 1"));
        w->setSelection(MacDestination::courses);
        sidebar.choosePinnedTask(text(pinned[3]->id()));
        QCOMPARE(w->selection(), MacDestination::tasks);
        QCOMPARE(w->selectedTaskID(), pinned[3]->id());
        // The Tasks row clears the selection; the Home row keeps it.
        sidebar.choose(QStringLiteral("home"));
        QCOMPARE(w->selectedTaskID(), pinned[3]->id());
        sidebar.choose(QStringLiteral("tasks"));
        QVERIFY(!w->selectedTaskID());
    }

    // The pinned rows are one query of the task context: the window set up again over the same
    // context (as the views hand it its parts one by one) keeps it, and a full store is read once.
    void pinnedRowsAreReadOncePerContext()
    {
        Fixture f;
        f.insert(task(QStringLiteral("Pinned"), 100, true));
        f.insert(task(QStringLiteral("Open"), 101));
        f.save();
        // A context that holds none of the tasks: the rows come from the store.
        f.taskServices.setContext(nullptr);
        f.container.reset();
        f.container = std::move(ModelContainer::open(f.dir.filePath(QStringLiteral("Tindrel.store")),
                                                     TindrelPersistence::models()).value());
        f.taskServices.setContext(&f.context());
        MacMainWindowState w;
        MacSidebarState sidebar;
        w.setServices(&f.taskServices);
        sidebar.setWindow(&w);
        QCOMPARE(sidebar.pinnedTasks().size(), 1);
        const quint64 reads = f.context().readQueryCount();
        w.setWindowServices(f.services.get());
        w.setStore(f.store.get());
        QCOMPARE(f.context().readQueryCount(), reads);
        QCOMPARE(sidebar.pinnedTasks().first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Pinned"));

        // Another context is another query.
        auto other = ModelContainer::open(f.dir.filePath(QStringLiteral("Other.store")), TindrelPersistence::models());
        f.taskServices.setContext(other.value()->mainContext());
        QVERIFY(sidebar.pinnedTasks().isEmpty());
        f.taskServices.setContext(&f.context());
    }

    void cardsAreShownOneAtATime()
    {
        Fixture f;
        auto w = f.window();
        MacSidebarState sidebar;
        sidebar.setWindow(w.get());
        QSignalSpy settings(f.services.get(), &MacWindowServices::settingsRequested);
        sidebar.toggleAccountMenu();
        QVERIFY(sidebar.isShowingAccountMenu());
        sidebar.toggleHelp();
        QVERIFY(!sidebar.isShowingAccountMenu());
        QVERIFY(sidebar.isShowingHelp());
        sidebar.toggleHelp();
        QVERIFY(!sidebar.isShowingHelp());
        sidebar.toggleAccountMenu();
        w->setSelectedTaskIDValue(text(QUuid::createUuid()));
        sidebar.openProfile();
        QVERIFY(!sidebar.isShowingAccountMenu());
        QCOMPARE(w->selection(), MacDestination::profile);
        QVERIFY(!w->selectedTaskID());
        sidebar.toggleAccountMenu();
        sidebar.openSettings();
        QVERIFY(!sidebar.isShowingAccountMenu());
        QCOMPARE(settings.count(), 1);

        QCOMPARE(sidebar.accountTitle(), QStringLiteral("Ana"));
        f.store->updateUserName(QString());
        QCOMPARE(sidebar.accountTitle(), QStringLiteral("Profile"));
        QStringList categories;
        for (const QVariant &entry : MacSidebarState::helpEntries())
            categories << entry.toMap().value(QStringLiteral("category")).toString();
        QCOMPARE(categories, (QStringList{"", "start", "managebac", "trouble"}));
    }

    void nameFieldKeepsItsOwnTextWhileTyping()
    {
        Fixture f;
        MacProfileState profile;
        profile.setStore(f.store.get());
        QCOMPARE(profile.nameText(), QStringLiteral("Ana"));
        profile.editName(QStringLiteral("Ana "));
        // The store holds the trimmed name; the field keeps the space just typed.
        QCOMPARE(f.store->userName(), QStringLiteral("Ana"));
        QCOMPARE(profile.nameText(), QStringLiteral("Ana "));
        profile.editName(QStringLiteral("Ana L\n"));
        QCOMPARE(f.store->userName(), QStringLiteral("Ana L"));
        QCOMPARE(f.savedNames.last(), QStringLiteral("Ana L"));
        // A change from elsewhere is read back into the field.
        f.store->updateUserName(QStringLiteral("  Bea  "));
        QCOMPARE(profile.nameText(), QStringLiteral("Bea"));
        QCOMPARE(profile.headerName(), QStringLiteral("Bea"));
        QCOMPARE(profile.headerSubtitle(), QStringLiteral("IB · Learning Space"));
        profile.selectCurriculum(1);
        QCOMPARE(profile.headerSubtitle(), QStringLiteral("IGCSE · Learning Space"));
        QCOMPARE(profile.curriculumIndex(), 1);
    }

    void avatarFailuresReachTheAlert()
    {
        Fixture f;
        MacProfileState profile;
        profile.setAvatars(f.avatars.get());
        const QString notes = f.dir.filePath(QStringLiteral("notes.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        profile.chooseImageFile(QUrl::fromLocalFile(notes));
        QVERIFY(!profile.avatarError().isEmpty());
        profile.clearAvatarError();
        QVERIFY(profile.avatarError().isEmpty());
        QVERIFY(!profile.hasCustomAvatar());
    }

    void undoBringsBackStoredAndMissingTasks()
    {
        Fixture f;
        TindrelTask *kept = f.insert(task(QStringLiteral("Kept in Recently Deleted"), 10));
        TindrelTask *gone = f.insert(task(QStringLiteral("Gone"), 11));
        TindrelSubtask::Init init;
        init.title = QStringLiteral("Outline");
        init.createdDate = Date(12);
        init.task = gone;
        f.context().insert(std::make_unique<TindrelSubtask>(init));
        f.save();
        const QUuid goneId = gone->id();
        auto w = f.window();
        f.stageDeletion({kept, gone});
        QVERIFY(w->hasPendingUndo());
        QCOMPARE(w->undoText(), QStringLiteral("Deleted tasks: 2"));
        f.store->stageDeletedTasks(f.store->pendingDeletionUndo()->json, 10000);
        QCOMPARE(w->undoText(), QStringLiteral("Deleted tasks: 10,000")); // the language's grouping
        const QString undoID = w->pendingUndoID();
        kept->setDeletedDate(Date(50));
        kept->setTitle(QStringLiteral("Renamed since"));
        f.context().remove(gone);
        f.save();

        w->undo(QUuid::createUuid().toString()); // a banner of another staging restores nothing
        QVERIFY(w->hasPendingUndo());
        w->undo(undoID);
        QVERIFY(!w->hasPendingUndo());
        QCOMPARE(f.context().fetch<TindrelTask>()->size(), 2);
        QVERIFY(!kept->isDeleted());
        QCOMPARE(kept->title(), QStringLiteral("Renamed since")); // its own values, not the text's
        TindrelTask *back = f.context().record<TindrelTask>(goneId);
        QVERIFY(back);
        QVERIFY(!back->isDeleted());
        QCOMPARE(back->subtasks().size(), 1);
        QVERIFY(!f.context().hasChanges());
    }

    void undoOfTheSameIdTwiceMakesOneRecord()
    {
        Fixture f;
        TindrelTask *gone = f.insert(task(QStringLiteral("Twice"), 10));
        f.save();
        const QString once = *TaskBackupCodec::json({gone}, {}, {}, {}, {}, Date(790000000.0));
        const QString twice = *TaskBackupCodec::json({gone, gone}, {}, {}, {}, {}, Date(790000000.0));
        QVERIFY(twice.size() > once.size());
        const QUuid id = gone->id();
        f.context().remove(gone);
        f.save();
        f.store->stageDeletedTasks(twice, 2);
        MacDeletedTaskRestore restore(&f.context(), f.store.get(), &f.taskServices);
        QCOMPARE(restore.restore(*f.store->pendingDeletionUndo()), MacDeletedTaskRestore::Outcome::restored);
        const auto tasks = f.context().fetch<TindrelTask>();
        QCOMPARE(tasks->size(), 1);
        QCOMPARE(tasks->first()->id(), id);
    }

    void failedSaveKeepsTheBanner()
    {
        Fixture f;
        TindrelTask *kept = f.insert(task(QStringLiteral("Kept"), 10));
        f.save();
        auto w = f.window();
        const QString undoID = f.stageDeletion({kept});
        kept->setDeletedDate(Date(50));
        f.save();
        f.refuseTaskWrites();
        int failures = 0;
        f.center.addObserver(NotificationNames::taskPersistenceSaveFailed, &f.observers,
                             [&failures](const QString &, const QVariantMap &) { ++failures; });
        w->undo(undoID);
        QCOMPARE(failures, 1);
        QVERIFY(w->hasPendingUndo());
        QVERIFY(kept->isDeleted()); // rolled back
        QVERIFY(!f.context().hasChanges());
    }

    void failedFetchInsertsNothingAndKeepsTheUndo()
    {
        Fixture f;
        TindrelTask *kept = f.insert(task(QStringLiteral("Kept"), 10));
        f.save();
        f.stageDeletion({kept});
        kept->setDeletedDate(Date(50));
        f.save();
        MacDeletedTaskRestore restore(&f.context(), f.store.get(), &f.taskServices,
                                      []() -> Result<QList<TindrelTask *>> { return Failure{QStringLiteral("locked")}; });
        QTest::ignoreMessage(QtWarningMsg, "Tindrel could not restore deleted tasks: locked");
        QCOMPARE(restore.restore(*f.store->pendingDeletionUndo()), MacDeletedTaskRestore::Outcome::fetchFailed);
        QVERIFY(f.store->hasPendingDeletionUndo());
        QVERIFY(!f.context().hasChanges());
        QCOMPARE(f.context().fetch<TindrelTask>()->size(), 1);
        QVERIFY(kept->isDeleted());
    }

    void undecodableTextClearsTheUndoSilently()
    {
        Fixture f;
        auto w = f.window();
        f.store->stageDeletedTasks(QStringLiteral("{\"not\": \"a backup\"}"), 3);
        const QString undoID = w->pendingUndoID();
        w->undo(undoID);
        QVERIFY(!w->hasPendingUndo());
        QVERIFY(!f.context().hasChanges());
    }

    void theScanLoopFollowsThePriorityMode()
    {
        Fixture f;
        auto due = [&f](const QString &title, double hours) {
            return f.insert(std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("Physics"), TaskType::assignment,
                                                          f.clock->now().addingSeconds(hours * 3600), true, true,
                                                          ProgressState::percentage(0), QString(), f.clock->now(), false,
                                                          std::nullopt, 0, std::nullopt));
        };
        TindrelTask *soon = due(QStringLiteral("Soon"), 10);
        f.save();
        AISmartPriorityState priority(f.dir.filePath(QStringLiteral("AI/State")), &f.taskPersistence);
        AIPriorityModeSetting mode(f.defaults);
        AISmartPriorityScanner scanner(&priority, f.defaults, f.clock.get());
        auto counting = std::make_unique<CountingScan>(&scanner);
        CountingScan *scans = counting.get();
        f.services->setPriorityScanning(std::move(counting), &mode);
        auto window = f.window();
        window->appeared();
        QCoreApplication::processEvents();
        QCOMPARE(scans->scans, 1);
        QCOMPARE(soon->importance(), 2); // no model: the local rules alone

        // Manual mode ends the loop at once; automatic again scans at once, without the 20 s pause.
        mode.setMode(AIPriorityMode::manual);
        TindrelTask *later = due(QStringLiteral("Later"), 20);
        f.save();
        f.clock->advance(60);
        QCOMPARE(scans->scans, 1);
        QCOMPARE(later->importance(), 0);
        mode.setMode(AIPriorityMode::automatic);
        QCOMPARE(scans->scans, 2);
        QCOMPARE(later->importance(), 2);
        f.clock->advance(20);
        QCOMPARE(scans->scans, 3);
    }

    void aPriorityPassIsOneSaveAndOneRecordWrite_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved") << false;
        QTest::newRow("the store refuses the save") << true;
    }

    // A first start over a large learning space: every task due soon is raised at once.
    void aPriorityPassIsOneSaveAndOneRecordWrite()
    {
        QFETCH(bool, refused);
        Fixture f;
        constexpr int count = 300;
        QList<TindrelTask *> tasks;
        for (int i = 0; i < count; ++i)
            tasks << f.insert(std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Essay %1").arg(i), QStringLiteral("Physics"),
                                                            TaskType::assignment, f.clock->now().addingSeconds(3600.0 * (1 + i % 20)),
                                                            true, true, ProgressState::percentage(0), QString(), f.clock->now(), false,
                                                            std::nullopt, 0, std::nullopt));
        f.save();
        if (refused)
            f.refuseTaskWrites();
        QStringList notices;
        f.center.addObserver(NotificationNames::taskPersistenceSaveFailed, &f.observers,
                             [&notices](const QString &, const QVariantMap &) { notices << QString(); });
        const QString root = f.dir.filePath(QStringLiteral("AI/State"));
        const QString recordPath = root + QStringLiteral("/smart-priority.json");
        QVERIFY(QDir().mkpath(root));
        RecordWriteWatch writes(root, QStringLiteral("smart-priority.json"));
        QVERIFY(writes.isWatching());
        const QString storePath = f.context().storePath();
        const quint32 before = storeChangeCounter(storePath);
        QVERIFY(before > 0);

        AIPriorityModeSetting mode(f.defaults);
        auto priority = std::make_unique<AISmartPriorityState>(root, &f.taskPersistence);
        auto scanner = std::make_unique<AISmartPriorityScanner>(priority.get(), f.defaults, f.clock.get());
        f.services->setPriorityScanning(std::make_unique<MacSmartPriorityScan>(scanner.get()), &mode);
        auto window = f.window();
        window->appeared();
        QCoreApplication::processEvents();
        auto recorded = [&recordPath] {
            QFile file(recordPath);
            return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
        };
        const auto raised = std::count_if(tasks.cbegin(), tasks.cend(), [](const TindrelTask *t) { return t->importance() == 2; });

        if (refused) {
            // Nothing is kept, in the store or the record, and the student hears of it once.
            QCOMPARE(raised, 0);
            QVERIFY(!f.context().hasChanges());
            QCOMPARE(storeChangeCounter(storePath), before);
            QCOMPARE(writes.take(), 2); // the pass's record, then the record as it was
            QVERIFY(recorded().isEmpty());
            QCOMPARE(notices.size(), 1);
            QCOMPARE(priority->errorMessage(), QStringLiteral("The changes could not be saved. No AI changes were applied."));
            return;
        }
        QCOMPARE(raised, count);
        QCOMPARE(storeChangeCounter(storePath), before + 1);
        QCOMPARE(writes.take(), 1);
        QCOMPARE(recorded().size(), count);
        QVERIFY(notices.isEmpty());

        // The next pass, and a later start over the same files, find nothing to change and write nothing.
        f.clock->advance(MacBackgroundWork::scanPause);
        QCoreApplication::processEvents();
        window.reset();
        scanner.reset();
        priority = std::make_unique<AISmartPriorityState>(root, &f.taskPersistence);
        scanner = std::make_unique<AISmartPriorityScanner>(priority.get(), f.defaults, f.clock.get());
        f.services->setPriorityScanning(std::make_unique<MacSmartPriorityScan>(scanner.get()), nullptr);
        window = f.window();
        window->appeared();
        QCoreApplication::processEvents();
        QVERIFY(!priority->hasError());
        QCOMPARE(storeChangeCounter(storePath), before + 1);
        QCOMPARE(writes.take(), 0);
    }
};

TINDREL_TEST_MAIN(tst_macmainwindow)
#include "tst_macmainwindow.moc"
