#pragma once

#include "Desktop/Settings/MacSettingsServices.h"
#include "Desktop/Settings/MacSettingsState.h"
#include "Tasks/Services/TaskServices.h"
#include "Platform/Result.h"
#include "Tasks/Backup/TaskBackupDocument.h"
#include "Tasks/Backup/TaskBackupImporter.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The Data tab and the backup flows on the settings window: export of all learning data, import
 * of a picked file (read off the main thread) or of the automatic backup through the choice of
 * duplicate strategy, each outcome told in the window's alert.
 */
class MacBackupSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(MacSettingsServices *settingsServices READ settingsServices WRITE setSettingsServices NOTIFY setupChanged)
    Q_PROPERTY(MacSettingsState *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(QString taskCountText READ taskCountText NOTIFY taskCountChanged)
    Q_PROPERTY(bool isAutomaticBackupAvailable READ isAutomaticBackupAvailable NOTIFY automaticBackupChanged)
    Q_PROPERTY(bool isReadingBackup READ isReadingBackup NOTIFY readingChanged)
    Q_PROPERTY(bool isShowingBackupExporter READ isShowingBackupExporter NOTIFY exporterChanged)
    Q_PROPERTY(bool isShowingBackupImporter READ isShowingBackupImporter NOTIFY importerChanged)
    Q_PROPERTY(bool isShowingImportOptions READ isShowingImportOptions NOTIFY importOptionsChanged)
    Q_PROPERTY(QString importOptionsMessage READ importOptionsMessage NOTIFY importOptionsChanged)

public:
    /** The duplicate strategies in the dialog's button order. */
    enum Strategy { SkipDuplicates, OverwriteMatching, ImportAllAsNew };
    Q_ENUM(Strategy)

    explicit MacBackupSettingsState(QObject *parent = nullptr);
    ~MacBackupSettingsState() override;

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] MacSettingsServices *settingsServices() const { return m_settingsServices; }
    void setSettingsServices(MacSettingsServices *services);
    [[nodiscard]] MacSettingsState *settings() const { return m_settings; }
    void setSettings(MacSettingsState *settings);

    [[nodiscard]] QString taskCountText() const;
    [[nodiscard]] bool isAutomaticBackupAvailable() const { return m_isAutomaticBackupAvailable; }
    [[nodiscard]] bool isReadingBackup() const { return m_readGeneration != 0; }
    [[nodiscard]] bool isShowingBackupExporter() const { return m_isShowingBackupExporter; }
    [[nodiscard]] bool isShowingBackupImporter() const { return m_isShowingBackupImporter; }
    [[nodiscard]] bool isShowingImportOptions() const { return m_isShowingImportOptions; }
    /** "backup_import_preview_format" with the pending preview's task and duplicate counts; empty without one. */
    [[nodiscard]] QString importOptionsMessage() const;
    [[nodiscard]] bool hasPendingPreview() const { return m_pendingImportPreview.has_value(); }
    [[nodiscard]] qint64 pendingDuplicateCount() const { return m_pendingImportPreview ? m_pendingImportPreview->duplicateCount : -1; }

    /** "Tindrel-Task-Backup-<yyyyMMdd-HHmm>.json" for a local date and time. */
    [[nodiscard]] static QString backupFileName(const QDateTime &local);
    /** The name the save panel proposes now, by the services' clock. */
    Q_INVOKABLE [[nodiscard]] QString backupFileName() const;
    /** Where the save panel opens: the documents folder, or the home folder when there is none. */
    Q_INVOKABLE [[nodiscard]] static QUrl backupFolder();
    /** The proposed name in that folder. */
    Q_INVOKABLE [[nodiscard]] QUrl proposedBackupFile() const;

    /** Counts the tasks again and looks whether an automatic backup exists (each time the tab shows). */
    Q_INVOKABLE void refresh();
    /** "Export Backup": builds the backup text and opens the save panel, or alerts. */
    Q_INVOKABLE void prepareBackupExport();
    /** The save panel chose a file. */
    Q_INVOKABLE void exportBackup(const QUrl &file);
    /** The save panel closed without a file. */
    Q_INVOKABLE void exporterClosed();
    /** "Import Backup": opens the open panel. */
    Q_INVOKABLE void requestImport();
    Q_INVOKABLE void importerClosed();
    /** The open panel chose a file: it is read off the main thread, then validated and previewed. */
    Q_INVOKABLE void importBackup(const QUrl &file);
    Q_INVOKABLE void restoreAutomaticBackup();
    /** One of the dialog's three import buttons. */
    Q_INVOKABLE void performImport(int strategy);
    /** The dialog's "Cancel": nothing is imported. */
    Q_INVOKABLE void cancelImport();

Q_SIGNALS:
    void setupChanged();
    void settingsChanged();
    void taskCountChanged();
    void automaticBackupChanged();
    void readingChanged();
    void exporterChanged();
    void importerChanged();
    void importOptionsChanged();
    /** A picked file was read and dealt with (tests). */
    void backupRead();

private:
    struct Stored;
    [[nodiscard]] std::optional<Stored> fetchStored(QString *error) const;
    void contextChanged();
    void recount();
    void alert(const QString &title, const QString &message);
    void alertImportFailure(const BackupFailure &failure);
    void readFinished(quint64 generation, const Result<QByteArray, QString> &document);
    void setPreview(TaskImportPreview &&preview);
    void clearPreview();
    void setReading(quint64 generation);

    QPointer<TaskServices> m_services;
    QPointer<MacSettingsServices> m_settingsServices;
    QPointer<MacSettingsState> m_settings;
    QPointer<ModelContext> m_context;
    qint64 m_taskCount = 0;
    bool m_isAutomaticBackupAvailable = false;
    bool m_isShowingBackupExporter = false;
    bool m_isShowingBackupImporter = false;
    bool m_isShowingImportOptions = false;
    QString m_backupDocument;
    std::optional<TaskImportPreview> m_pendingImportPreview;
    quint64 m_readGeneration = 0;
    quint64 m_lastGeneration = 0;
};
