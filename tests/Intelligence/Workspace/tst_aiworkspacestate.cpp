// The AI page's state over a real chat session: the drawer's search and date groups, which row
// is highlighted, opening and renaming conversations, and the research route following the page.
#include "ChatSessionFixture.h"
#include "Intelligence/Chat/AIResearchHandOver.h"
#include "Intelligence/Models/AIModelDownloadClient.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/LocalAIModelHolder.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "ResearchRoute/TindrelAIResearchRoute.h"
#include "Intelligence/Workspace/TindrelAIWorkspaceState.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

namespace {
AIChatThread savedThread(const QString &title, Date updated, const QString &reply = QString())
{
    AIChatThread saved;
    saved.updatedAt = updated;
    saved.customTitle = title;
    AIChatMessage message;
    message.role = AIChatMessage::Role::assistant;
    message.text = reply;
    saved.messages = {message};
    return saved;
}
QStringList labels(const QVariantList &groups)
{
    QStringList shown;
    for (const QVariant &group : groups) {
        QStringList titles;
        for (const QVariant &item : group.toMap().value(QStringLiteral("items")).toList())
            titles.append(item.toMap().value(QStringLiteral("title")).toString());
        shown.append(group.toMap().value(QStringLiteral("label")).toString() + QStringLiteral(": ") + titles.join(u','));
    }
    return shown;
}

struct NoWorkspaceRuntime : LocalAIModelHolder
{
    QCoro::Task<> unload() override { co_return; }
};

/** The model manager over an AI folder of its own: one catalogue model, none installed until `install`. */
struct ModelFolder
{
    QTemporaryDir folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date(800000000.0));
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("models.ini")));
    NoWorkspaceRuntime runtime;
    LocalAIModelManager models{
        std::make_shared<LocalAIStorage>(folder.filePath(QStringLiteral("AI")), AIModelDownloadClient::live([] {
                                             return ResolvedDownloadProxy{QNetworkProxy(QNetworkProxy::NoProxy), QStringLiteral("direct")};
                                         }),
                                         clock),
        clock, &runtime, LocalAIModelManager::Options{{catalogueModel()}, {}, defaults, {}, {}}};

    static QByteArray weights() { return QByteArrayLiteral("tiny weights"); }

    static LocalAIModelManifest catalogueModel()
    {
        LocalAIModelManifest m;
        m.id = QStringLiteral("tindrel-mini");
        m.displayName = QStringLiteral("Tindrel Mini (MiniCPM5 v6)");
        m.version = QStringLiteral("6.0-6bit");
        m.parameterCount = QStringLiteral("4B");
        m.quantization = QStringLiteral("6-bit");
        m.license = QStringLiteral("Apache-2.0");
        m.sourceURL = QUrl(QStringLiteral("https://hub.example/tindrel-mini"));
        m.files = {{QStringLiteral("model.safetensors"), QUrl(QStringLiteral("https://models.example/model.safetensors")),
                    weights().size(), QString::fromLatin1(QCryptographicHash::hash(weights(), QCryptographicHash::Sha256).toHex()),
                    std::nullopt}};
        return m;
    }

    /** Puts the catalogue model on disk as a finished download leaves it, then lets the manager read it. */
    void install()
    {
        const QString folderPath = folder.filePath(QStringLiteral("AI/Models/tindrel-mini"));
        QVERIFY(QDir().mkpath(folderPath));
        for (const auto &[name, bytes] : {std::pair{QStringLiteral("model.safetensors"), weights()},
                                          std::pair{QStringLiteral("manifest.json"), catalogueModel().encoded()}}) {
            QFile file(folderPath + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        bool read = false;
        whenDone(models.refreshModels(), [&read] { read = true; });
        QTRY_VERIFY(read);
        QVERIFY2(models.installedModels().contains(QStringLiteral("tindrel-mini")), qPrintable(models.state(QStringLiteral("tindrel-mini")).value_or(LocalAIModelState()).message));
    }
};
} // namespace

class TestAIWorkspaceState : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkspaceFixture> f;
    std::unique_ptr<ChatSessionFixture> chat;
    std::unique_ptr<TindrelAIWorkspaceState> state;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<WorkspaceFixture>();
        chat = std::make_unique<ChatSessionFixture>();
        QVERIFY(chat->load());
        state = std::make_unique<TindrelAIWorkspaceState>();
        state->setServices(&f->services);
        state->setSession(&chat->session);
    }
    void cleanup()
    {
        state.reset();
        chat.reset();
        f.reset();
    }

    void dateGroups()
    {
        // Now 16 December 09:30 in London.
        const Date now = f->clock.now();
        chat->session.setThreads({savedThread(QStringLiteral("early today"), local(2026, 12, 16, 0, 5)),
                                  savedThread(QStringLiteral("week limit"), now.addingSeconds(-7 * 86400)),
                                  savedThread(QStringLiteral("older"), now.addingSeconds(-7 * 86400 - 1)),
                                  savedThread(QStringLiteral("yesterday"), local(2026, 12, 15, 23, 59))});
        QCOMPARE(labels(state->groupedThreads()),
                 (QStringList{QStringLiteral("Today: early today"), QStringLiteral("Previous 7 Days: week limit,yesterday"),
                              QStringLiteral("Earlier: older")}));
    }

    void searchIgnoresCaseAndReadsReplies()
    {
        chat->session.setThreads({savedThread(QStringLiteral("photosynthesis notes"), f->clock.now()),
                                  savedThread(QStringLiteral("Essay"), f->clock.now(), QStringLiteral("Use PHOTOSYNTHESIS here")),
                                  savedThread(QStringLiteral("Maths"), f->clock.now(), QStringLiteral("Integrals"))});
        state->setSidebarSearch(QStringLiteral("PhotoSynthesis"));
        QCOMPARE(labels(state->groupedThreads()), QStringList{QStringLiteral("Today: photosynthesis notes,Essay")});
        state->setSidebarSearch(QStringLiteral("  \n"));
        QCOMPARE(labels(state->groupedThreads()), QStringList{QStringLiteral("Today: photosynthesis notes,Essay,Maths")});
        chat->session.setThreads({});
        QCOMPARE(state->emptyText(), QStringLiteral("No matching chats"));
        state->setSidebarSearch(QString());
        QCOMPARE(state->emptyText(), QStringLiteral("No conversations yet"));
        QVERIFY(state->groupedThreads().isEmpty());
    }

    void rowsFollowTheModeAndTheOpenConversation()
    {
        const AIChatThread saved = savedThread(QStringLiteral("Biology"), f->clock.now());
        chat->session.setThreads({saved});
        chat->session.select(std::nullopt);
        QVERIFY(state->newChatSelected());
        state->switchToPlanning();
        QVERIFY(!state->newChatSelected());
        const QString id = saved.id.toString(QUuid::WithoutBraces);
        state->openThread(id);
        QCOMPARE(state->modeValue(), QStringLiteral("assistant"));
        QCOMPARE(chat->session.currentID(), saved.id);
        const QVariantMap row = state->groupedThreads().first().toMap().value(QStringLiteral("items")).toList().first().toMap();
        QVERIFY(row.value(QStringLiteral("selected")).toBool());
        // The drawer and the mode move independently.
        state->toggleDrawer();
        state->switchToPlanning();
        state->switchToAssistant();
        QVERIFY(!state->isDrawerExpanded());
        state->toggleDrawer();
        QVERIFY(state->isDrawerExpanded());
        // Hover leaves only the row it entered.
        state->hoverThread(id, true);
        state->hoverThread(QStringLiteral("other"), false);
        QCOMPARE(state->hoveredThreadID(), id);
        state->hoverThread(id, false);
        QCOMPARE(state->hoveredThreadID(), QString());
    }

    void renameAndDelete()
    {
        const AIChatThread saved = savedThread(QStringLiteral("Biology"), f->clock.now());
        chat->session.setThreads({saved});
        const QString id = saved.id.toString(QUuid::WithoutBraces);
        state->beginRename(id);
        QVERIFY(state->isRenaming());
        QCOMPARE(state->renameDraft(), QStringLiteral("Biology"));
        state->setRenameDraft(QString(50, u'x'));
        state->commitRename();
        QVERIFY(!state->isRenaming());
        QCOMPARE(chat->session.threads().first().customTitle, QString(40, u'x'));
        state->beginRename(id);
        state->setRenameDraft(QStringLiteral("   "));
        state->commitRename();
        QCOMPARE(chat->session.threads().first().customTitle, QString(40, u'x'));
        state->deleteThread(id);
        QVERIFY(chat->session.threads().isEmpty());
        QVERIFY(state->newChatSelected());
    }

    void researchRouteFollowsThePage()
    {
        NotificationCenter center;
        AIResearchHandOver handOver(&chat->session, &center);
        IntelligenceWorkspaceServices::Parts parts;
        parts.handOver = &handOver;
        IntelligenceWorkspaceServices services(std::move(parts));
        state->setWorkspace(&services);
        QVERIFY(!handOver.isOnScreen());
        state->switchToPlanning();
        state->setOnScreen(true);
        QVERIFY(handOver.isOnScreen());
        // A request handed over while the page shows opens the assistant.
        Q_EMIT handOver.handedOver();
        QCOMPARE(state->modeValue(), QStringLiteral("assistant"));
        state.reset();
        QVERIFY(!handOver.isOnScreen());
    }

    // With a model installed the list is current: the page takes requests without refreshing it.
    // (Kept before the test below: a request that test hands over is still winding down after it.)
    void comingOnScreenWithAnInstalledModelLeavesTheListAlone()
    {
        ModelFolder models;
        models.install();
        if (QTest::currentTestFailed())
            return;
        NotificationCenter center;
        AIResearchHandOver handOver(&chat->session, &center);
        IntelligenceWorkspaceServices services({{}, &handOver, nullptr, &models.models});
        state->setWorkspace(&services);
        QSignalSpy activity(&models.models, &LocalAIModelManager::activityChanged);

        state->setOnScreen(true);
        QTRY_VERIFY(handOver.isOnScreen());
        QCOMPARE(activity.count(), 0);
    }

    // With no local model installed, coming on screen refreshes the model list first, each time;
    // a request left for the page is taken only after that.
    void comingOnScreenRefreshesAnEmptyModelListFirst()
    {
        ModelFolder models;
        NotificationCenter center;
        AIResearchHandOver handOver(&chat->session, &center);
        IntelligenceWorkspaceServices services({{}, &handOver, nullptr, &models.models});
        state->setWorkspace(&services);
        QSignalSpy activity(&models.models, &LocalAIModelManager::activityChanged);
        qsizetype activityWhenTaken = -1;
        connect(&handOver, &AIResearchHandOver::handedOver, this, [&] { activityWhenTaken = activity.count(); });
        TindrelAIResearchRoute::request(QStringLiteral("Cell walls"), QStringLiteral("Biology"), QStringLiteral("ia"), nullptr);
        state->switchToPlanning();

        state->setOnScreen(true);
        QTRY_COMPARE(activityWhenTaken, 2); // the refresh began and ended before the request was taken
        QCOMPARE(state->modeValue(), QStringLiteral("assistant"));
        QCOMPARE(chat->session.threads().size(), 1);
        QVERIFY(!TindrelAIResearchRoute::takePending());

        state->setOnScreen(false);
        QVERIFY(!handOver.isOnScreen());
        state->setOnScreen(true);
        QTRY_COMPARE(activity.count(), 4);
        QVERIFY(handOver.isOnScreen());
    }

};

TINDREL_TEST_MAIN(TestAIWorkspaceState)
#include "tst_aiworkspacestate.moc"
