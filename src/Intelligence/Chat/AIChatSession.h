#pragma once

#include "Intelligence/Chat/AIChatThread.h"
#include "Intelligence/Core/AIExternalBackend.h"
#include "Intelligence/Research/AIWebSearchMode.h"
#include "Intelligence/Research/AIWebSearchOutcome.h"
#include "ResearchRoute/AIResearchRequest.h"

#include <QtCore/QObject>

#include <optional>

class AIBackendStore;
class AIChatAnswering;
class AIChatDisk;
class Clock;
class MLXLiveTelemetry;
class TypedDefaults;

/**
 * The one chat of the application: the saved conversations, which one is open, and the one reply
 * in progress across all of them. A message is answered through the AI facade with the task
 * context, web results when the mode, a trigger or the model asks for them, and the conversation
 * so far; the reply streams into `partial`, is guarded by a watchdog and ends exactly once. Every
 * late result carries the identity of its reply and is dropped when that reply is no longer
 * current. Main thread only; it never fails at its callers: refusals are silent, failures become
 * `error` or `storageError`.
 */
class AIChatSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    Q_PROPERTY(bool replying READ replying NOTIFY replyingToChanged)
    Q_PROPERTY(bool searchingWeb READ searchingWeb NOTIFY searchingWebChanged)
    Q_PROPERTY(QString activeSearchQuery READ activeSearchQueryText NOTIFY activeSearchQueryChanged)
    Q_PROPERTY(QString partial READ partial NOTIFY partialChanged)
    Q_PROPERTY(QString partialReasoning READ partialReasoning NOTIFY partialReasoningChanged)

public:
    /** Seconds a reply may take, counted from sending, on the local or on-device model and on a remote service. */
    static constexpr double localReplyLimit = 75;
    static constexpr double remoteReplyLimit = 180;

    AIChatSession(AIChatDisk *disk, AIChatAnswering *answering, AIWebSearching *search, AIBackendStore *store,
                  Clock *clock, QObject *parent = nullptr);
    ~AIChatSession() override;

    [[nodiscard]] const QList<AIChatThread> &threads() const { return m_threads; }
    void setThreads(QList<AIChatThread> threads);
    [[nodiscard]] std::optional<QUuid> currentID() const { return m_currentID; }
    void setCurrentID(std::optional<QUuid> id);
    /** The open conversation; nothing for a new one. */
    [[nodiscard]] const AIChatThread *current() const;
    [[nodiscard]] std::optional<QUuid> replyingTo() const { return m_replyingTo; }
    [[nodiscard]] bool replying() const { return m_replyingTo.has_value(); }
    [[nodiscard]] bool searchingWeb() const { return m_searchingWeb; }
    [[nodiscard]] std::optional<QString> activeSearchQuery() const { return m_activeSearchQuery; }
    [[nodiscard]] QString activeSearchQueryText() const { return m_activeSearchQuery.value_or(QString()); }
    [[nodiscard]] std::optional<QString> webSearchNotice() const { return m_webSearchNotice; }
    void setWebSearchNotice(std::optional<QString> notice);
    [[nodiscard]] QString partial() const { return m_partial; }
    [[nodiscard]] QString partialReasoning() const { return m_partialReasoning; }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] std::optional<QString> error() const { return m_error; }
    void setError(std::optional<QString> error);
    [[nodiscard]] std::optional<QString> storageError() const { return m_storageError; }
    void setStorageError(std::optional<QString> error);

    /**
     * What a chat window reads beside the conversations: the store whose back-end answers, the
     * live statistics of the running reply and the defaults that keep the window's two modes.
     * Any may be null in a session that no window shows.
     */
    struct WindowParts
    {
        TypedDefaults *defaults = nullptr;
        MLXLiveTelemetry *telemetry = nullptr;
    };
    void setWindowParts(WindowParts parts) { m_windowParts = parts; }
    [[nodiscard]] const WindowParts &windowParts() const { return m_windowParts; }
    [[nodiscard]] AIBackendStore *backendStore() const { return m_store; }
    [[nodiscard]] Clock *clock() const { return m_clock; }

    /** Reads the conversations file once; a failed read leaves the chat not ready, and the next call reads again. */
    QCoro::Task<void> load();
    /** Whether the file that failed to load may be set aside: it is damaged, too large or not a file. */
    [[nodiscard]] bool canSetAsideStorage() const { return m_canSetAsideStorage; }
    /** Where the file set aside was kept, once the chat started over without it. */
    [[nodiscard]] std::optional<QString> setAsideNotice() const { return m_setAsideNotice; }
    /**
     * The student's way out of a file that cannot be read: it is renamed and kept beside the new
     * one (never overwritten or deleted), and the chat loads again with no conversations.
     */
    QCoro::Task<void> setAsideStorage();
    void select(std::optional<QUuid> id);
    /** Starts a reply to `text` in the open conversation; returns at once. */
    void send(const QString &text, const QString &tasks, AIWebSearchMode mode,
              std::optional<QString> explicitSearchQuery = std::nullopt);
    /** Ends the reply in progress, keeping what has streamed so far. */
    void stop();
    void deleteThread(const QUuid &id);
    void rename(const QUuid &id, const QString &title);
    /** A research reply about the task in a new conversation, with web search forced on. */
    void researchTask(const AIResearchRequest &request);

    [[nodiscard]] static QString timeoutText();
    [[nodiscard]] static QString noTextText();
    /** The line that ends a reply kept after the service sent more than a reply may hold. */
    [[nodiscard]] static QString cutShortNotice();
    [[nodiscard]] static QString unreachableNotice();
    [[nodiscard]] static QString noMatchNotice();

Q_SIGNALS:
    void threadsChanged();
    void currentIDChanged();
    void replyingToChanged();
    void searchingWebChanged();
    void activeSearchQueryChanged();
    void webSearchNoticeChanged();
    void partialChanged();
    void partialReasoningChanged();
    void readyChanged();
    void errorChanged();
    void storageErrorChanged();
    /** Emitted once each time `load()` ends, whatever its outcome. */
    void loadFinished();

private:
    struct Reply;
    QCoro::Task<void> runReply(std::shared_ptr<Reply> reply);
    QCoro::Task<void> runWatchdog(QUuid requestID, double seconds, AICancellationToken cancellation);
    QCoro::Task<void> runTitleJob(QUuid threadID, QString userMessage, QString reply);
    void finish(const QUuid &requestID, std::optional<QString> text, std::optional<QString> reasoning,
                std::optional<QList<AIWebSource>> sources, std::optional<QString> error);
    void save();
    void setSearchingWeb(bool searching);
    void setActiveSearchQuery(std::optional<QString> query);
    void setReplyingTo(std::optional<QUuid> id);
    void setPartial(QString text);
    void setPartialReasoning(QString text);
    void threadsDidChange() { Q_EMIT threadsChanged(); }
    [[nodiscard]] bool isCurrent(const QUuid &requestID) const { return m_requestID && *m_requestID == requestID; }

    AIChatDisk *m_disk;
    AIChatAnswering *m_answering;
    AIWebSearching *m_search;
    AIBackendStore *m_store;
    Clock *m_clock;
    WindowParts m_windowParts;

    QList<AIChatThread> m_threads;
    std::optional<QUuid> m_currentID;
    std::optional<QUuid> m_replyingTo;
    bool m_searchingWeb = false;
    std::optional<QString> m_activeSearchQuery;
    std::optional<QString> m_webSearchNotice;
    QString m_partial;
    QString m_partialReasoning;
    bool m_ready = false;
    std::optional<QString> m_error;
    std::optional<QString> m_storageError;
    bool m_canSetAsideStorage = false;
    std::optional<QString> m_setAsideNotice;

    std::optional<QList<AIWebSource>> m_pendingSources;
    bool m_isLoading = false;
    qint64 m_revision = 0;
    std::optional<QUuid> m_requestID;
    AICancellationToken m_operation; // set exactly while a reply is in progress
    AICancellationToken m_watchdog;
};
