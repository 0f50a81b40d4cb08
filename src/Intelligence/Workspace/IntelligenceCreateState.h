#pragma once

#include "Intelligence/Core/AICancellation.h"
#include "Intelligence/Extraction/AITaskExtraction.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * The notice-to-tasks sheet: the notice, its summary, the proposals of the last extraction with
 * the student's edits, and the one background operation (reading a file or a pasted image,
 * extracting, summarising) that may run at a time. Creating saves the included proposals as
 * tasks in one transaction. Destroying the state (the sheet going away) cancels the operation.
 */
class IntelligenceCreateState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(IntelligenceWorkspaceServices *workspace READ workspace WRITE setWorkspace NOTIFY setupChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY changed)
    Q_PROPERTY(QString activityTitle READ activityTitle NOTIFY changed)
    Q_PROPERTY(bool canReadSource READ canReadSource NOTIFY sourceChanged)
    Q_PROPERTY(bool isTooLong READ isTooLong NOTIFY sourceChanged)
    /** One map per proposal: the record's fields plus `header`, `hasDeadline` and `deadlineValue`. */
    Q_PROPERTY(QVariantList proposals READ proposalEntries NOTIFY proposalsChanged)
    Q_PROPERTY(int includedCount READ includedCount NOTIFY proposalsChanged)
    Q_PROPERTY(int awaitingReview READ awaitingReview NOTIFY proposalsChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY proposalsChanged)
    /** {value, title} per subject a proposal may take, the empty "Choose Subject" entry first. */
    Q_PROPERTY(QVariantList subjectOptions READ subjectEntries NOTIFY setupChanged)
    Q_PROPERTY(QVariantList typeOptions READ typeEntries CONSTANT)
    Q_PROPERTY(QVariantList priorityOptions READ priorityEntries CONSTANT)
    Q_PROPERTY(QStringList noticeFileFilters READ noticeFileFilters CONSTANT)

public:
    enum class Activity { importing, extracting, summarizing };
    static constexpr qsizetype sourceByteLimit = 12000;

    explicit IntelligenceCreateState(QObject *parent = nullptr);
    ~IntelligenceCreateState() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] IntelligenceWorkspaceServices *workspace() const { return m_workspace; }
    void setWorkspace(IntelligenceWorkspaceServices *workspace);

    [[nodiscard]] QString source() const { return m_source; }
    void setSource(const QString &source);
    [[nodiscard]] QString summary() const { return m_summary; }
    [[nodiscard]] QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool hasPreview() const { return m_hasPreview; }
    [[nodiscard]] std::optional<Activity> activity() const { return m_activity; }
    [[nodiscard]] bool isBusy() const { return m_activity.has_value(); }
    [[nodiscard]] QString activityTitle() const;
    [[nodiscard]] bool canReadSource() const;
    [[nodiscard]] bool isTooLong() const;
    [[nodiscard]] const QList<AIValidatedTask> &proposals() const { return m_proposals; }
    [[nodiscard]] QVariantList proposalEntries() const;
    [[nodiscard]] int includedCount() const;
    [[nodiscard]] int awaitingReview() const;
    [[nodiscard]] bool canApply() const;
    /** The stored names offered to the model and the review: active courses and selected subjects, sorted. */
    [[nodiscard]] QStringList subjectOptions() const;
    [[nodiscard]] QVariantList subjectEntries() const;
    [[nodiscard]] static QVariantList typeEntries();
    [[nodiscard]] static QVariantList priorityEntries();
    /** The import picker's one filter: every kind the importer reads, in either case. */
    [[nodiscard]] static QStringList noticeFileFilters();

    /** Appends the clipboard's text after a blank line, or reads the text of its image. */
    Q_INVOKABLE void paste();
    /** Text and image data in place of the clipboard (tests, and the window's own clipboard reader). */
    void pasteContent(const QString &text, const QByteArray &png);
    Q_INVOKABLE void importFile(const QUrl &url);
    /** Imports the first of the dropped URLs; false when the drop is refused. */
    Q_INVOKABLE bool drop(const QList<QUrl> &urls);
    Q_INVOKABLE void extract();
    Q_INVOKABLE void summarize();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void clearSource();
    Q_INVOKABLE void editNotice();
    /** Saves the included proposals; true when they were created (the sheet then closes). */
    Q_INVOKABLE bool apply();

    // The review's edits, by proposal index.
    Q_INVOKABLE void setIncluded(int index, bool included);
    Q_INVOKABLE void setTitle(int index, const QString &title);
    Q_INVOKABLE void setSubject(int index, const QString &subject);
    Q_INVOKABLE void setType(int index, const QString &type);
    Q_INVOKABLE void setCustomTypeName(int index, const QString &name);
    Q_INVOKABLE void setPriority(int index, int priority);
    Q_INVOKABLE void setEstimatedMinutes(int index, int minutes);
    Q_INVOKABLE void setHasDeadline(int index, bool hasDeadline);
    Q_INVOKABLE void setDeadline(int index, const QDateTime &deadline);
    Q_INVOKABLE void setRequirements(int index, const QString &requirements);
    Q_INVOKABLE void setReviewed(int index, bool reviewed);

    [[nodiscard]] static qsizetype characterCount(const QString &text);
    [[nodiscard]] static QString characterPrefix(const QString &text, qsizetype count);

Q_SIGNALS:
    void setupChanged();
    void sourceChanged();
    void changed();
    void proposalsChanged();
    /** The editor takes the keyboard focus. */
    void focusSourceRequested();
    /** The selected tasks were created. */
    void completed();

private:
    template <class T, class Store>
    QCoro::Task<void> run(QCoro::Task<Result<T, QString>> call, AICancellationToken token, Store store);
    void begin(Activity activity);
    void setError(std::optional<QString> message);
    AIValidatedTask *proposal(int index);
    void editProposal(int index, const std::function<void(AIValidatedTask &)> &edit);

    QPointer<TaskServices> m_services;
    QPointer<IntelligenceWorkspaceServices> m_workspace;
    QString m_source;
    QList<AIValidatedTask> m_proposals;
    AICancellationToken m_operation;
    std::optional<Activity> m_activity;
    std::optional<QString> m_errorMessage;
    bool m_hasPreview = false;
    QString m_summary;
    /** Each proposal's deadline as read from the notice's wording, and the last one the student
     *  switched off: turning "Has Deadline" on again restores the proposal's own date. */
    QHash<QUuid, std::optional<Date>> m_readDeadlines;
    QHash<QUuid, Date> m_lastDeadlines;
    Date m_extractedAt;
};
