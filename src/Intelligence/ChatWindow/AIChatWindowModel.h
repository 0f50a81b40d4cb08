#pragma once

#include "Intelligence/ChatWindow/AIChatStreamingReply.h"
#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Intelligence/Research/AIWebSearchMode.h"
#include "ResearchRoute/AIResearchRequest.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AIChatSession;
class AppleFoundationModelEngine;
class LiveQueryModel;
class LocalAIModelManager;
class TaskServices;

/**
 * The state of one chat window over the one chat session: the draft and its attachment, the send
 * gate and the task context a message carries, the two modes kept in the defaults, the
 * conversation list with its search and the subject groups of open tasks, and the statistics of
 * the context and the running reply. Each group of values has its own signal, so a streamed
 * token redraws the streaming reply and the live figures only; the open-task snapshot is made
 * once per change of the tasks. Main thread only.
 */
class AIChatWindowModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_MOC_INCLUDE("Intelligence/Chat/AIChatSession.h")
    Q_MOC_INCLUDE("Intelligence/Models/LocalAIModelManager.h")
    Q_MOC_INCLUDE("Tasks/Services/TaskServices.h")
    Q_PROPERTY(AIChatSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY servicesChanged)
    Q_PROPERTY(LocalAIModelManager *manager READ manager WRITE setManager NOTIFY managerChanged)
    Q_PROPERTY(QString userName MEMBER m_userName NOTIFY changed)
    Q_PROPERTY(bool floating MEMBER m_floating NOTIFY changed)
    Q_PROPERTY(bool hasWorkspaceDrawer MEMBER m_hasWorkspaceDrawer NOTIFY changed)

    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool isExtractingAttachment READ isExtractingAttachment NOTIFY changed)
    Q_PROPERTY(bool hasAttachment READ hasAttachment NOTIFY changed)
    Q_PROPERTY(QString attachmentName READ attachmentName NOTIFY changed)
    Q_PROPERTY(QString attachmentText READ attachmentText NOTIFY changed)
    Q_PROPERTY(bool attachmentIsOCR READ attachmentIsOCR NOTIFY changed)
    Q_PROPERTY(QString attachmentCount READ attachmentCount NOTIFY changed)
    Q_PROPERTY(QString attachmentPreview READ attachmentPreview NOTIFY changed)
    Q_PROPERTY(QString attachmentError READ attachmentError NOTIFY changed)
    Q_PROPERTY(QStringList imageFileFilters READ imageFileFilters CONSTANT)
    Q_PROPERTY(QStringList documentFileFilters READ documentFileFilters CONSTANT)
    Q_PROPERTY(int editorFocusToken READ editorFocusToken NOTIFY editorFocusTokenChanged)

    Q_PROPERTY(QVariantList messages READ messages NOTIFY messagesChanged)
    /** The reply in progress in the open conversation, as one object whose text changes in place. */
    Q_PROPERTY(AIChatStreamingReply *streamingReply READ streamingReply CONSTANT)
    Q_PROPERTY(bool replying READ replying NOTIFY changed)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY conversationChanged)
    Q_PROPERTY(QString greeting READ greeting NOTIFY changed)
    Q_PROPERTY(QString streamingStatusLabel READ streamingStatusLabel NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY conversationChanged)
    Q_PROPERTY(bool hasCurrentThread READ hasCurrentThread NOTIFY conversationChanged)
    Q_PROPERTY(QString currentThreadID READ currentThreadID NOTIFY conversationChanged)
    Q_PROPERTY(QString webSearchNotice READ webSearchNotice NOTIFY changed)
    Q_PROPERTY(QString replyError READ replyError NOTIFY changed)
    Q_PROPERTY(bool isStorageError READ isStorageError NOTIFY changed)
    Q_PROPERTY(bool canSetAsideConversations READ canSetAsideConversations NOTIFY changed)
    Q_PROPERTY(QString storageNotice READ storageNotice NOTIFY changed)
    Q_PROPERTY(QVariantList researchChips READ researchChips NOTIFY tasksChanged)
    Q_PROPERTY(QVariantList researchMenuTasks READ researchMenuTasks NOTIFY tasksChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    /** A message was sent while no model can answer: the conversation says why and offers the ways forward. */
    Q_PROPERTY(bool showsSetupPrompt READ showsSetupPrompt NOTIFY changed)
    Q_PROPERTY(QString setupPromptText READ setupPromptText NOTIFY changed)
    Q_PROPERTY(bool overLimit READ overLimit NOTIFY changed)
    Q_PROPERTY(QString privacyNote READ privacyNote NOTIFY changed)

    Q_PROPERTY(QString webSearchModeRaw READ webSearchModeRaw WRITE setWebSearchModeRaw NOTIFY changed)
    Q_PROPERTY(QString contextModeRaw READ contextModeRaw WRITE setContextModeRaw NOTIFY changed)
    Q_PROPERTY(QString webSearchMode READ webSearchMode NOTIFY changed)
    Q_PROPERTY(QString contextMode READ contextMode NOTIFY changed)
    Q_PROPERTY(QVariantList webSearchModes READ webSearchModes NOTIFY changed)
    Q_PROPERTY(QVariantList contextModes READ contextModes NOTIFY changed)
    Q_PROPERTY(QString webSearchTitle READ webSearchTitle NOTIFY changed)
    Q_PROPERTY(QString webSearchSubtitle READ webSearchSubtitle NOTIFY changed)
    Q_PROPERTY(QString contextTitle READ contextTitle NOTIFY changed)

    Q_PROPERTY(QString modelName READ modelName NOTIFY changed)
    Q_PROPERTY(QString modelTag READ modelTag NOTIFY changed)
    Q_PROPERTY(bool backendReady READ backendReady NOTIFY changed)
    Q_PROPERTY(QVariantList modelChoices READ modelChoices NOTIFY changed)

    Q_PROPERTY(QString drawerSearch READ drawerSearch WRITE setDrawerSearch NOTIFY changed)
    Q_PROPERTY(QVariantList historyThreads READ historyThreads NOTIFY conversationChanged)
    Q_PROPERTY(QVariantList drawerThreads READ drawerThreads NOTIFY conversationChanged)
    Q_PROPERTY(QString drawerEmptyText READ drawerEmptyText NOTIFY conversationChanged)
    Q_PROPERTY(QVariantList subjectGroups READ subjectGroups NOTIFY tasksChanged)

    Q_PROPERTY(int incompleteTaskCount READ incompleteTaskCount NOTIFY tasksChanged)
    Q_PROPERTY(int displayedContextTokens READ displayedContextTokens NOTIFY statisticsChanged)
    Q_PROPERTY(double displayedContextRatio READ displayedContextRatio NOTIFY statisticsChanged)
    Q_PROPERTY(QString ratioLevel READ ratioLevel NOTIFY statisticsChanged)
    Q_PROPERTY(bool waitingForSpeed READ waitingForSpeed NOTIFY statisticsChanged)
    Q_PROPERTY(QString pillText READ pillText NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList statisticsRows READ statisticsRows NOTIFY statisticsChanged)
    Q_PROPERTY(QVariantList statisticsTasks READ statisticsTasks NOTIFY tasksChanged)

public:
    explicit AIChatWindowModel(QObject *parent = nullptr);
    ~AIChatWindowModel() override;

    /** Bytes of the extracted text an attachment keeps. */
    static constexpr qint64 attachmentByteLimit = 3000;

    [[nodiscard]] AIChatSession *session() const { return m_session; }
    void setSession(AIChatSession *session);
    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] LocalAIModelManager *manager() const { return m_manager; }
    void setManager(LocalAIModelManager *manager);

    void classBegin() override {}
    /** Unless set, the model manager is the one the engine was handed; a host without one shows no local models. */
    void componentComplete() override;

    [[nodiscard]] QString draft() const { return m_draft; }
    void setDraft(const QString &draft);
    [[nodiscard]] bool isExtractingAttachment() const { return m_extracting; }
    [[nodiscard]] bool hasAttachment() const { return m_attachment.has_value(); }
    [[nodiscard]] QString attachmentName() const { return m_attachment ? m_attachment->name : QString(); }
    [[nodiscard]] QString attachmentText() const { return m_attachment ? m_attachment->text : QString(); }
    [[nodiscard]] bool attachmentIsOCR() const { return m_attachment && m_attachment->isOCR; }
    [[nodiscard]] QString attachmentCount() const;
    [[nodiscard]] QString attachmentPreview() const;
    [[nodiscard]] QString attachmentError() const { return m_attachmentError.value_or(QString()); }
    [[nodiscard]] static QStringList imageFileFilters();
    [[nodiscard]] static QStringList documentFileFilters();
    [[nodiscard]] int editorFocusToken() const { return m_focusToken; }

    [[nodiscard]] QVariantList messages() const;
    [[nodiscard]] AIChatStreamingReply *streamingReply() { return &m_streamingReply; }
    [[nodiscard]] bool replying() const;
    [[nodiscard]] bool showsEmptyState() const;
    [[nodiscard]] QString greeting() const;
    [[nodiscard]] QString streamingStatusLabel() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] bool hasCurrentThread() const;
    [[nodiscard]] QString currentThreadID() const;
    [[nodiscard]] QString webSearchNotice() const;
    [[nodiscard]] QString replyError() const;
    /** The error shown is the conversations file's, not a reply's: no model choice mends it. */
    [[nodiscard]] bool isStorageError() const;
    [[nodiscard]] bool canSetAsideConversations() const;
    [[nodiscard]] QString storageNotice() const;
    [[nodiscard]] QVariantList researchChips() const;
    [[nodiscard]] QVariantList researchMenuTasks() const;
    [[nodiscard]] bool canSend() const { return canSendPayload(m_draft); }
    [[nodiscard]] bool showsSetupPrompt() const { return m_setupPrompt && !backendReady(); }
    [[nodiscard]] QString setupPromptText() const;
    [[nodiscard]] bool overLimit() const;
    [[nodiscard]] QString privacyNote() const;

    [[nodiscard]] QString webSearchModeRaw() const;
    void setWebSearchModeRaw(const QString &raw);
    [[nodiscard]] QString contextModeRaw() const;
    void setContextModeRaw(const QString &raw);
    [[nodiscard]] AIWebSearchMode webSearchModeValue() const;
    [[nodiscard]] AIChatContextMode contextModeValue() const;
    [[nodiscard]] QString webSearchMode() const;
    [[nodiscard]] QString contextMode() const;
    [[nodiscard]] QVariantList webSearchModes() const;
    [[nodiscard]] QVariantList contextModes() const;
    [[nodiscard]] QString webSearchTitle() const;
    [[nodiscard]] QString webSearchSubtitle() const;
    [[nodiscard]] QString contextTitle() const;
    [[nodiscard]] static QString contextModeTitle(AIChatContextMode mode);
    [[nodiscard]] static QString contextModeSubtitle(AIChatContextMode mode);

    [[nodiscard]] QString modelName() const;
    [[nodiscard]] QString modelTag() const;
    [[nodiscard]] bool backendReady() const;
    [[nodiscard]] QVariantList modelChoices() const;

    [[nodiscard]] QString drawerSearch() const { return m_drawerSearch; }
    void setDrawerSearch(const QString &text);
    [[nodiscard]] QString drawerQuery() const;
    [[nodiscard]] QVariantList historyThreads() const;
    [[nodiscard]] QVariantList drawerThreads() const;
    [[nodiscard]] QString drawerEmptyText() const;
    [[nodiscard]] QVariantList subjectGroups() const;

    [[nodiscard]] int incompleteTaskCount() const { return int(allIncompleteTasks().size()); }
    [[nodiscard]] int displayedContextTokens() const;
    [[nodiscard]] double displayedContextRatio() const;
    [[nodiscard]] QString ratioLevel() const;
    [[nodiscard]] bool waitingForSpeed() const;
    [[nodiscard]] QString pillText() const;
    [[nodiscard]] QVariantList statisticsRows() const;
    [[nodiscard]] QVariantList statisticsTasks() const;

    /** What sending `text` would hand the session: the trimmed text and the attachment under its header. */
    [[nodiscard]] QString payload(const QString &text) const;
    Q_INVOKABLE bool canSendPayload(const QString &text) const;
    /** The open tasks, nearest deadline or planned date first, undated last, ties in stored order. */
    [[nodiscard]] QList<AIPlanningTask> allIncompleteTasks() const;
    [[nodiscard]] AIResearchRequest researchRequest(const AIPlanningTask &task) const;
    /** The task context a message carries: none, the compact summary, or the JSON list sized to the back-end. */
    [[nodiscard]] QString taskContext(const QString &payload) const;

    /**
     * Sends `text`, or the draft when none is given; a refused send changes nothing. With no
     * model ready the message stays in the composer and the setup prompt shows instead.
     * Returns whether the message went to the session.
     */
    Q_INVOKABLE bool send(const QVariant &overrideDraft = {});
    Q_INVOKABLE void stop();
    /** Renames the unreadable conversations file, keeping it, and starts with no history. */
    Q_INVOKABLE void setAsideConversations();
    Q_INVOKABLE void research(const QString &taskID);
    /** A new, empty conversation; the attachment goes too when `dropAttachment`. */
    Q_INVOKABLE void newConversation(bool dropAttachment);
    Q_INVOKABLE void selectThread(const QString &id);
    Q_INVOKABLE void deleteThread(const QString &id);
    Q_INVOKABLE void renameThread(const QString &id, const QString &title);
    Q_INVOKABLE QString threadTitle(const QString &id) const;
    /** The picked file's text; `isOCR` when it was picked as an image. */
    Q_INVOKABLE void attachFile(const QUrl &file, bool isOCR);
    Q_INVOKABLE void attachFileFailed(const QString &description);
    /** Whether a drag carrying `urls` may drop here: one file on this computer, while nothing is being read. */
    Q_INVOKABLE bool acceptsDrop(const QList<QUrl> &urls) const;
    /** Reads a dropped file as the attach menu would, pictures by recognition; false when refused. */
    Q_INVOKABLE bool attachDropped(const QList<QUrl> &urls);
    Q_INVOKABLE void attachClipboardImage();
    Q_INVOKABLE void removeAttachment();
    Q_INVOKABLE void copyAttachmentText();
    /** Opens a web source in the browser when it is an http or https address with a host. */
    Q_INVOKABLE bool openSource(const QString &url) const;
    [[nodiscard]] static bool isOpenableSource(const QString &url);
    Q_INVOKABLE void chooseBackend(const QString &kind, const QString &profileID);
    Q_INVOKABLE void chooseProfileModel(const QString &profileID, const QString &model);
    Q_INVOKABLE void chooseProfileThinking(const QString &profileID, const QString &level);
    Q_INVOKABLE void requestEditorFocus();
    /** The window was shown: the conversations load, an empty model list is read again, the floating panel's editor takes focus. */
    Q_INVOKABLE void appear();

Q_SIGNALS:
    void sessionChanged();
    void servicesChanged();
    void managerChanged();
    /** Anything but the four below: the draft, the reply's state, the modes, the back-end. */
    void changed();
    /** The open conversation's messages: the list re-creates every bubble on it. */
    void messagesChanged();
    /** The open conversation's title or the conversation lists. */
    void conversationChanged();
    /** The context and generation figures. */
    void statisticsChanged();
    /** The open tasks: the snapshot they are read from is made once per change of the tasks. */
    void tasksChanged();
    void editorFocusTokenChanged();
    /** The attachment read that was started last has ended, whatever its outcome. */
    void attachmentFinished();

private Q_SLOTS:
    /** Every value may have changed: each signal once, and the derived figures read again. */
    void notifyAll();
    /** The reply's state, an error or a notice: not the conversations, not the tasks. */
    void sessionStateChanged();

private:
    struct Attachment
    {
        QString name;
        QString text;
        bool isOCR = false;
    };
    void rewatch();
    void refreshStreamingReply();
    void tasksDidChange();
    void takeImported(const QString &name, bool isOCR, std::optional<QString> text, const QString &failure);
    void raiseFocus();
    [[nodiscard]] std::optional<AIPlanningTask> openTask(const QString &id) const;
    /** The open tasks in stored order, notes included. */
    [[nodiscard]] QList<AIPlanningTask> openTaskSnapshots() const;
    [[nodiscard]] QString displayedTitle(const struct AIChatThread &thread, const QString &placeholder) const;
    [[nodiscard]] static QVariantMap taskEntry(const AIPlanningTask &task);

    QPointer<AIChatSession> m_session;
    QPointer<TaskServices> m_services;
    QPointer<LocalAIModelManager> m_manager;
    const AppleFoundationModelEngine *m_onDevice = nullptr;
    LiveQueryModel *m_tasks = nullptr;
    QList<QMetaObject::Connection> m_watches;
    AIChatStreamingReply m_streamingReply{this};
    QString m_userName;
    bool m_floating = false;
    bool m_hasWorkspaceDrawer = false;

    QString m_draft;
    bool m_extracting = false;
    std::optional<Attachment> m_attachment;
    std::optional<QString> m_attachmentError;
    int m_focusToken = 0;
    QString m_drawerSearch;
    // The live statistics speak for this reply only once a generation began after it started;
    // before that they still hold the previous reply's figures.
    bool m_liveTrusted = false;
    bool m_setupPrompt = false;
    bool m_wasReplying = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Read once per change of what they are made from, not once per binding and token.
    mutable std::optional<QList<AIPlanningTask>> m_openTasks;
    mutable std::optional<QList<AIPlanningTask>> m_sortedOpenTasks;
    mutable std::optional<int> m_contextEstimate;
};
