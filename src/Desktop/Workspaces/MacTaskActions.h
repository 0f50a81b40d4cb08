#pragma once

#include <QtQml/qqmlregistration.h>
#include "Tasks/Backup/TaskBackupError.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtCore/QVariantList>

#include "Desktop/Workspaces/MacTaskSelection.h"

#include "Models/ModelContext.h"
#include "State/TindrelStore.h"
class NotificationCenter;
class TindrelTask;
class TindrelTaskOperations;
class TindrelTaskPersistence;

/**
 * The task page's actions over its table and selection. A row action acts on the row it was
 * opened on, or, when that row is one of several selected rows, on all the selected rows still
 * shown, once the page has confirmed it; never on a row picked by set order. Changes go through
 * the task operations and persistence; the export is the backup writer's text.
 */
class MacTaskActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by MacTaskWorkspace")
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged)

public:
    MacTaskActions(MacTaskTableModel *table, MacTaskSelection *selection, ModelContext *context,
                   const TindrelTaskOperations *operations, const TindrelTaskPersistence *persistence,
                   QObject *parent = nullptr);

    /** The tasks a row action opened on `clickedId` acts on, in query order. */
    [[nodiscard]] QList<TindrelTask *> targets(const QString &clickedId) const;
    /** True when a row action on `clickedId` would change more than that row. */
    Q_INVOKABLE bool needsConfirmation(const QString &clickedId) const;
    Q_INVOKABLE int targetCount(const QString &clickedId) const { return int(targets(clickedId).size()); }

    /**
     * The context menu of a row: entries {action, title, symbol, destructive} and {separator}.
     * The task entries follow the clicked task; the export covers the whole selection when the
     * click fell on a selected row.
     */
    Q_INVOKABLE QVariantList menuEntries(const QString &clickedId) const;
    /** Runs a menu action ("pin", "restore", "deletePermanently") on the targets of `clickedId`. */
    Q_INVOKABLE void perform(const QString &action, const QString &clickedId);

    /** Soft-deletes the targets of `clickedId` (the Delete key); they go to Recently Deleted. */
    Q_INVOKABLE void moveToRecentlyDeleted(const QString &clickedId);
    void setStore(TindrelStore *store) { m_store = store; }
    void setNotificationCenter(NotificationCenter *center) { m_center = center; }

    /** Leaves the clicked task for the AI page to research and announces it; one task, never the selection. */
    Q_INVOKABLE void research(const QString &clickedId) const;

    /** The selected tasks a bulk action may change: the shown ones, in query order. */
    [[nodiscard]] QList<TindrelTask *> bulkTargets() const;
    /** The ids the export of a menu opened on `clickedId` covers. */
    Q_INVOKABLE QStringList exportIds(const QString &clickedId) const;

    /**
     * The backup text of the stored tasks with the given ids, newest first, hidden rows
     * included; an empty text when none is stored.
     */
    [[nodiscard]] BackupResult<QString> exportJson(const QList<QUuid> &ids) const;
    /** Writes the export of `ids` to the local file `url`; false with `exportError` set on failure. */
    Q_INVOKABLE bool exportToFile(const QStringList &ids, const QUrl &url);
    [[nodiscard]] QString exportError() const { return m_exportError; }
    /** Where the save panel of the export starts. */
    Q_INVOKABLE QUrl exportFileUrl() const;
    Q_INVOKABLE void clearExportError();

Q_SIGNALS:
    void exportErrorChanged();

private:
    [[nodiscard]] QList<TindrelTask *> inQueryOrder(const QSet<QUuid> &ids) const;
    void setExportError(const QString &error);

    QPointer<MacTaskTableModel> m_table;
    QPointer<MacTaskSelection> m_selection;
    QPointer<ModelContext> m_context;
    const TindrelTaskOperations *m_operations;
    const TindrelTaskPersistence *m_persistence;
    QPointer<TindrelStore> m_store;
    NotificationCenter *m_center = nullptr;
    QString m_exportError;
};
