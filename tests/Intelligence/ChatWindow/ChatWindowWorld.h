#pragma once

#include "ChatSessionFixture.h"
#include "LondonCalendar.h"
#include "QmlScene.h"

#include "Intelligence/ChatWindow/AIChatWindowModel.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Intelligence/UI/AIQmlServices.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/CalendarSource.h"
#include "Platform/TypedDefaults.h"
#include "Profile/ProfileAvatarStorage.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

/**
 * A chat window as the app builds it: the real session over a conversations file, the back-end
 * store, live statistics and defaults of the test back-ends, a real task store behind the task
 * services, and the window's QML shown under Xvfb.
 */
struct ChatWindowWorld
{
    ChatSessionFixture chat;
    QTemporaryDir storeFolder;
    CalendarSource calendarSource{[] { return london(); }};
    TindrelTaskPersistence persistence{nullptr, nullptr};
    std::unique_ptr<ModelContainer> container;
    std::unique_ptr<TaskServices> services;
    std::shared_ptr<ManualClock> managerClock = std::make_shared<ManualClock>();
    std::shared_ptr<LocalAIStorage> storage;
    std::unique_ptr<LocalAIModelManager> manager;
    // The header and the sidebar show the student's picture, as in the app.
    ProfileAvatarStorage avatars{chat.backends.folder.filePath(QStringLiteral("Avatars")), std::make_shared<TypedDefaults>()};
    QmlSceneWindow view;
    QQuickItem *root = nullptr;
    /** The session the window shows: the scripted one unless a test hands in its own. */
    AIChatSession *shownSession = &chat.session;

    ChatWindowWorld()
    {
        chat.session.setWindowParts({chat.backends.defaults.get(), &chat.backends.telemetry});
        container = std::move(*TindrelPersistence::makeContainer(storeFolder.path()));
        services = std::make_unique<TaskServices>(TaskServices::Parts{&chat.backends.clock, &calendarSource, &persistence});
        services->setContext(container->mainContext());
        storage = std::make_shared<LocalAIStorage>(chat.backends.folder.filePath(QStringLiteral("Models")), AIModelTransport{},
                                                   managerClock);
        manager = std::make_unique<LocalAIModelManager>(storage, managerClock, nullptr, LocalAIModelManager::Options{});
    }

    /** A stored open task; `deadline` and `planned` are days from the clock's now. Unsaved while a
     *  `holdSaves` batch is open: many tasks then cost one write. */
    TindrelTask *addTask(const QString &title, const QString &subject, std::optional<int> deadline = std::nullopt,
                         std::optional<int> planned = std::nullopt)
    {
        const Date now = chat.backends.clock.now();
        const auto day = [&](std::optional<int> days) {
            return days ? std::optional<Date>(now.addingSeconds(*days * 86400.0)) : std::nullopt;
        };
        TindrelTask *task = container->mainContext()->insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, subject, TaskType::assignment, day(deadline), deadline.has_value(), true,
            ProgressState::percentage(0), QString(), now, false, std::nullopt, 1, day(planned), london()));
        if (!holdingSaves)
            (void)persistence.save(*container->mainContext());
        return task;
    }
    bool holdingSaves = false;
    /** Adds tasks through `add` and saves them once. */
    template <typename Add>
    void addTasksAtOnce(Add add)
    {
        holdingSaves = true;
        add();
        holdingSaves = false;
        (void)persistence.save(*container->mainContext());
    }

    /** Shows the window with the given extra properties; false when it does not load. */
    bool show(const QString &properties = {}, bool dark = false, QSize size = {760, 640})
    {
        QmlScene scene;
        // The host paints the window's background; the chat view itself is clear.
        // The floating panel's host lays its glass under the window, as the tray's panel does.
        scene.imports = QStringLiteral("import Tindrel.Components\nimport Tindrel.Intelligence\nimport Tindrel.Intelligence.ChatWindow");
        scene.rootType = QStringLiteral("Rectangle");
        const bool floating = properties.contains(QStringLiteral("hasFloatingActions: true"));
        scene.body = QStringLiteral("color: TindrelStyle.controlBackground\n%1"
                                    "IntelligenceChatView { objectName: \"chat\"; anchors.fill: parent; %2 }")
                         .arg(floating ? QStringLiteral("TindrelSiriGlassBackdrop { anchors.fill: parent; cornerRadius: 28 }\n") : QString(), properties);
        scene.size = size;
        scene.dark = dark;
        scene.activate = true;
        scene.prepare = [this](QQmlEngine &engine) {
            TindrelQml::provide(engine, shownSession);
            TindrelQml::provide(engine, services.get());
            TindrelQml::provide(engine, manager.get());
            TindrelQml::provide(engine, chat.backends.intelligence.get());
            TindrelQml::provide(engine, &avatars);
        };
        QQuickItem *sceneRoot = nullptr;
        view = scene.show(&sceneRoot);
        root = sceneRoot ? sceneRoot->findChild<QQuickItem *>(QStringLiteral("chat")) : nullptr;
        return root != nullptr;
    }

    [[nodiscard]] AIChatWindowModel *model() const { return root->property("chat").value<AIChatWindowModel *>(); }
    template <typename T = QQuickItem>
    [[nodiscard]] T *find(const char *name) const
    {
        return root->findChild<T *>(QString::fromLatin1(name));
    }
    [[nodiscard]] QObject *input() const { return find<QObject>("composerInput"); }
    /** Types `text` into the composer as the student would (the field's own text). */
    void type(const QString &text) const
    {
        input()->setProperty("text", text);
        input()->setProperty("cursorPosition", int(text.size()));
        QCoreApplication::processEvents();
    }
    void pressReturn(Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        auto *item = qobject_cast<QQuickItem *>(input());
        item->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Return, modifiers);
        QCoreApplication::processEvents();
    }
    [[nodiscard]] bool sendEnabled() const { return find("sendButton")->isEnabled(); }
};
