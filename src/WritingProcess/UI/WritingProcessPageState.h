#pragma once

#include "WritingProcess/UI/WritingFrameListModel.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class LiveQueryModel;
class TaskServices;
class WritingProcessController;

/**
 * The writing-process page's state over the one recorder: the project list, the active project's
 * header, selection bar and frame grid, the lightbox's frame, and the operations each control
 * calls. It holds nothing of the recorder's own: every value is read from it when asked, and
 * `changed` follows every change the recorder tells.
 */
class WritingProcessPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("WritingProcess/WritingProcessController.h")
    Q_MOC_INCLUDE("Tasks/Services/TaskServices.h")
    Q_PROPERTY(WritingProcessController *recorder READ recorder WRITE setRecorder NOTIFY recorderChanged)
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY servicesChanged)

    Q_PROPERTY(QVariantList projects READ projects NOTIFY projectsChanged)
    Q_PROPERTY(QString activeProjectId READ activeProjectId WRITE setActiveProjectId NOTIFY changed)
    Q_PROPERTY(bool hasActiveProject READ hasActiveProject NOTIFY changed)
    Q_PROPERTY(QVariantMap header READ header NOTIFY changed)
    Q_PROPERTY(QVariantList displays READ displays NOTIFY displaysChanged)
    Q_PROPERTY(int displayIndex READ displayIndex NOTIFY changed)
    Q_PROPERTY(QVariantList intervals READ intervals CONSTANT)
    Q_PROPERTY(int intervalIndex READ intervalIndex NOTIFY changed)

    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(WritingFrameListModel *frames READ frames CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed)
    Q_PROPERTY(int excludedCount READ excludedCount NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyHint READ emptyHint NOTIFY changed)

    Q_PROPERTY(QString previewFrameId READ previewFrameId WRITE setPreviewFrameId NOTIFY previewChanged)
    Q_PROPERTY(QVariantMap preview READ preview NOTIFY previewChanged)

    Q_PROPERTY(QVariantList linkableTasks READ linkableTasks NOTIFY linkableTasksChanged)
    Q_PROPERTY(QString settingsGuidance READ settingsGuidance NOTIFY settingsGuidanceChanged)
    /** The student's consent to count key presses, shown and changed by the banner's switch. */
    Q_PROPERTY(bool keyCountingConsent READ keyCountingConsent WRITE setKeyCountingConsent NOTIFY changed)

public:
    explicit WritingProcessPageState(QObject *parent = nullptr);
    ~WritingProcessPageState() override;

    [[nodiscard]] WritingProcessController *recorder() const;
    void setRecorder(WritingProcessController *recorder);
    [[nodiscard]] TaskServices *services() const;
    void setServices(TaskServices *services);

    [[nodiscard]] QVariantList projects() const { return m_projectRows; }
    [[nodiscard]] QString activeProjectId() const;
    void setActiveProjectId(const QString &id);
    [[nodiscard]] bool hasActiveProject() const;
    [[nodiscard]] QVariantMap header() const;
    [[nodiscard]] QVariantList displays() const { return m_displayRows; }
    [[nodiscard]] int displayIndex() const;
    [[nodiscard]] QVariantList intervals() const;
    [[nodiscard]] int intervalIndex() const;

    [[nodiscard]] QString filter() const { return WritingFrameListModel::rawValue(m_frames->filter()); }
    void setFilter(const QString &raw);
    [[nodiscard]] WritingFrameListModel *frames() const { return m_frames; }
    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] int totalCount() const;
    [[nodiscard]] int excludedCount() const { return totalCount() - selectedCount(); }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyHint() const;

    [[nodiscard]] QString previewFrameId() const { return m_previewFrameId; }
    void setPreviewFrameId(const QString &id);
    [[nodiscard]] QVariantMap preview() const;

    [[nodiscard]] QVariantList linkableTasks() const;
    [[nodiscard]] QString settingsGuidance() const { return m_guidance; }

    void classBegin() override {}
    /** Without services set, the ones the engine was given (none in a window without tasks). */
    void componentComplete() override;

    /** "Every 30s", "Every 1 min". */
    [[nodiscard]] static QString intervalLabel(qint64 seconds);

    // Header.
    Q_INVOKABLE void startRecording();
    Q_INVOKABLE void pauseRecording();
    Q_INVOKABLE void resumeRecording();
    Q_INVOKABLE void stopRecording();
    Q_INVOKABLE void captureNow();
    Q_INVOKABLE void authorizeScreenRecording();
    Q_INVOKABLE void authorizeInputMonitoring();
    [[nodiscard]] bool keyCountingConsent() const;
    void setKeyCountingConsent(bool consent);
    Q_INVOKABLE void openScreenRecordingSettings();
    Q_INVOKABLE void openInputMonitoringSettings();
    Q_INVOKABLE void dismissError();
    Q_INVOKABLE void chooseDisplay(int index);
    Q_INVOKABLE void chooseInterval(int seconds);

    // Selection bar and cards.
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void invertSelection();
    Q_INVOKABLE void deleteExcluded();
    /** Before the storyboard sheet opens: the running session's time and counts go into the project. */
    Q_INVOKABLE void prepareStoryboard();
    Q_INVOKABLE void toggleFrame(const QString &frameId);
    Q_INVOKABLE void deleteFrame(const QString &frameId);
    Q_INVOKABLE void saveNote(const QString &frameId, const QString &note);

    // Lightbox.
    Q_INVOKABLE void showPreviousFrame();
    Q_INVOKABLE void showNextFrame();
    /** Deletes the shown frame and shows the one after it, else the one before, else closes. */
    Q_INVOKABLE void deletePreviewFrame();

    // Projects.
    Q_INVOKABLE void createProject(const QString &title, const QString &taskId, int intervalSeconds);
    Q_INVOKABLE void renameProject(const QString &projectId, const QString &title);
    Q_INVOKABLE void deleteProject(const QString &projectId);
    Q_INVOKABLE QString projectTitle(const QString &projectId) const;
    Q_INVOKABLE QString projectDeletionMessage(const QString &projectId) const;

    /** The frame to show after `current` is deleted from `ordered`; empty when none is left. */
    [[nodiscard]] static QUuid frameAfterDeletion(const QList<WritingFrame> &ordered, const QUuid &current);

Q_SIGNALS:
    void recorderChanged();
    void servicesChanged();
    void changed();
    void projectsChanged();
    void displaysChanged();
    void filterChanged();
    void previewChanged();
    void linkableTasksChanged();
    void settingsGuidanceChanged();

private:
    void onRecorderChanged();
    void rebuildTaskQuery();
    [[nodiscard]] QVariantList buildProjectRows() const;
    [[nodiscard]] QVariantList buildDisplayRows() const;
    void refreshFrames();
    [[nodiscard]] std::optional<WritingProject> active() const;
    [[nodiscard]] QList<WritingFrame> previewOrder() const;
    void setGuidance(const QString &text);

    QPointer<WritingProcessController> m_recorder;
    QPointer<TaskServices> m_services;
    LiveQueryModel *m_tasks = nullptr;
    WritingFrameListModel *m_frames;
    QString m_previewFrameId;
    // Rebuilt on every change but told only when different: the recorder ticks each second.
    QVariantList m_projectRows;
    QVariantList m_displayRows;
    QString m_guidance;
};
