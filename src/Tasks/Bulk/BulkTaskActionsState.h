#pragma once

#include "Tasks/Bulk/BulkTaskActions.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class ModelContext;
class TindrelStore;

/**
 * The bulk sheet's state for one presentation: the chosen action and its options, prefilled from
 * the selection, and the apply. The tasks are looked up by id in the live list when applied, so a
 * task that left the store meanwhile is simply not changed.
 */
class BulkTaskActionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page that owns the selection")
    Q_PROPERTY(int selectedCount READ selectedCount CONSTANT)
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)
    Q_PROPERTY(QString action READ action WRITE setAction NOTIFY changed)
    Q_PROPERTY(bool includesRecurringTask READ includesRecurringTask CONSTANT)
    Q_PROPERTY(int scopeIndex READ scopeIndex WRITE setScopeIndex NOTIFY changed)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY changed)
    Q_PROPERTY(QVariantList subjects READ subjects CONSTANT)
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY changed)
    Q_PROPERTY(QVariantList priorities READ priorities CONSTANT)
    Q_PROPERTY(bool hasPlannedDate READ hasPlannedDate WRITE setHasPlannedDate NOTIFY changed)
    Q_PROPERTY(QDateTime plannedDate READ plannedDate WRITE setPlannedDate NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString confirmationButtonTitle READ confirmationButtonTitle NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(bool isDestructive READ isDestructive NOTIFY changed)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged)

public:
    using TaskList = std::function<QList<TindrelTask *>()>;

    /**
     * `selectedIDs` in query order; `allTasks` gives every task of the page's live query when asked.
     * `now` is the planned date offered while no selected task has one.
     */
    BulkTaskActionsState(BulkTaskActions::Services services, const QList<QUuid> &selectedIDs, TaskList allTasks,
                         ModelContext *context, TindrelStore *store, Date now, QObject *parent = nullptr);

    [[nodiscard]] int selectedCount() const { return int(m_selectedIDs.size()); }
    [[nodiscard]] QVariantList actions() const;
    [[nodiscard]] QString action() const;
    void setAction(const QString &raw);
    [[nodiscard]] bool includesRecurringTask() const { return m_includesRecurringTask; }
    [[nodiscard]] int scopeIndex() const { return m_scopeIndex; }
    void setScopeIndex(int index);
    /** 2 the entire series, 1 this and future, anything else this occurrence. */
    [[nodiscard]] RecurrenceEditScope scope() const;
    [[nodiscard]] QString subject() const { return m_choice.subject; }
    void setSubject(const QString &subject);
    /** {value, title}: the student's subjects and those of the selected tasks, once each, sorted. */
    [[nodiscard]] QVariantList subjects() const { return m_subjects; }
    [[nodiscard]] int priority() const { return int(m_choice.priority.rawValue()); }
    void setPriority(int priority);
    /** {value, title, symbol} for low, medium and high. */
    [[nodiscard]] QVariantList priorities() const;
    [[nodiscard]] bool hasPlannedDate() const { return m_choice.hasPlannedDate; }
    void setHasPlannedDate(bool on);
    [[nodiscard]] QDateTime plannedDate() const { return m_choice.plannedDate.toDateTime(); }
    void setPlannedDate(const QDateTime &date);
    [[nodiscard]] QString note() const { return BulkTaskActionInfo::note(m_choice.action); }
    [[nodiscard]] QString confirmationButtonTitle() const;
    /** False while a subject change has no subject chosen. */
    [[nodiscard]] bool canConfirm() const;
    [[nodiscard]] bool isDestructive() const { return m_choice.action == BulkTaskAction::delete_; }
    [[nodiscard]] const BulkTaskChoice &choice() const { return m_choice; }

    /** "complete" and "delete" ask in an alert before `apply()`; empty for the actions that run at once. */
    Q_INVOKABLE QString confirmationKind() const;
    /**
     * Carries out the action. Every action but the export then emits `finished`; the export keeps
     * the sheet open and emits `exportReady` with its text, or sets `exportError`.
     */
    Q_INVOKABLE void apply();
    /** Writes the last export text to the chosen file; `finished` on success, `exportError` otherwise. */
    Q_INVOKABLE bool saveExport(const QUrl &url);
    [[nodiscard]] QString exportText() const { return m_exportText; }
    [[nodiscard]] QString exportError() const { return m_exportError; }
    Q_INVOKABLE void clearExportError() { setExportError({}); }
    /** Where the save panel of an export of selected tasks starts: "tindrel-selected-tasks.json" among the documents. */
    Q_INVOKABLE static QUrl exportFileUrl();

Q_SIGNALS:
    void changed();
    void exportErrorChanged();
    void exportReady();
    /** The action was carried out (or the export saved): the page empties its selection. */
    void finished();

private:
    [[nodiscard]] QList<TindrelTask *> selectedTasks(const QList<TindrelTask *> &all) const;
    void setExportError(const QString &error);

    BulkTaskActions m_actions;
    QList<QUuid> m_selectedIDs;
    TaskList m_allTasks;
    QPointer<ModelContext> m_context;
    QPointer<TindrelStore> m_store;
    BulkTaskChoice m_choice;
    int m_scopeIndex = 0;
    bool m_includesRecurringTask = false;
    QVariantList m_subjects;
    QString m_exportText;
    QString m_exportError;
};
