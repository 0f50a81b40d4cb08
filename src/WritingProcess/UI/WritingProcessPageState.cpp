#include "WritingProcess/UI/WritingProcessPageState.h"

#include "WritingProcess/UI/WritingFrameImageProvider.h"
#include "WritingProcess/UI/WritingProcessText.h"
#include "WritingProcess/WritingProcessController.h"

#include "Models/LiveQueryModel.h"
#include "Models/TindrelTask.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtCore/QLocale>

namespace {

QString idText(const QUuid &id) { return id.toString(QUuid::WithoutBraces); }

QString byteCount(qint64 bytes) { return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat); }

constexpr int linkableTaskLimit = 40;

} // namespace

WritingProcessPageState::WritingProcessPageState(QObject *parent)
    : QObject(parent), m_frames(new WritingFrameListModel(this))
{
}

WritingProcessPageState::~WritingProcessPageState() = default;

TaskServices *WritingProcessPageState::services() const { return m_services; }

WritingProcessController *WritingProcessPageState::recorder() const { return m_recorder; }

void WritingProcessPageState::setRecorder(WritingProcessController *recorder)
{
    if (m_recorder == recorder)
        return;
    if (m_recorder)
        disconnect(m_recorder, nullptr, this, nullptr);
    m_recorder = recorder;
    if (recorder) {
        for (auto signal : {&WritingProcessController::projectsChanged, &WritingProcessController::activeProjectIDChanged,
                            &WritingProcessController::recordingStateChanged,
                            &WritingProcessController::availableDisplaysChanged,
                            &WritingProcessController::selectedDisplayIDChanged,
                            &WritingProcessController::hasScreenPermissionChanged,
                            &WritingProcessController::hasInputPermissionChanged,
                            &WritingProcessController::lastCaptureDateChanged,
                            &WritingProcessController::sessionCountersChanged,
                            &WritingProcessController::secondsUntilNextCaptureChanged,
                            &WritingProcessController::isCapturingFrameChanged,
                            &WritingProcessController::isScreenLockedOrAsleepChanged,
                            &WritingProcessController::lastErrorChanged})
            connect(recorder, signal, this, &WritingProcessPageState::onRecorderChanged);
        connect(recorder, &WritingProcessController::screenRecordingSettingsRequested, this, [this] {
            setGuidance(tr("Screen capture needs an X11 session of this desktop; Wayland sessions do not allow "
                           "Tindrel to take screenshots. Sign in with an X11 session and try again."));
        });
        // The display list is read when the page appears, so the picker shows the current displays.
        auto refresh = [](QPointer<WritingProcessController> r) -> QCoro::Task<> {
            if (r)
                co_await r->refreshDisplays();
        };
        refresh(m_recorder);
    }
    onRecorderChanged();
    Q_EMIT recorderChanged();
}

void WritingProcessPageState::setServices(TaskServices *services)
{
    if (!TaskServices::follow(m_services, services, this, &WritingProcessPageState::rebuildTaskQuery))
        return;
    rebuildTaskQuery();
    Q_EMIT servicesChanged();
}

void WritingProcessPageState::rebuildTaskQuery()
{
    delete m_tasks;
    m_tasks = nullptr;
    if (m_services && m_services->context()) {
        m_tasks = LiveQueryModel::create<TindrelTask>(
            m_services->context(),
            [](const TindrelTask &task) { return !task.deletedDate().has_value() && !task.archivedDate().has_value(); },
            [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); }, this);
        auto tell = [this] { Q_EMIT linkableTasksChanged(); };
        connect(m_tasks, &QAbstractItemModel::modelReset, this, tell);
        connect(m_tasks, &QAbstractItemModel::rowsInserted, this, tell);
        connect(m_tasks, &QAbstractItemModel::rowsRemoved, this, tell);
        connect(m_tasks, &QAbstractItemModel::rowsMoved, this, tell);
        connect(m_tasks, &QAbstractItemModel::dataChanged, this, tell);
    }
    Q_EMIT linkableTasksChanged();
}

void WritingProcessPageState::componentComplete()
{
    if (!m_services)
        setServices(TindrelQml::provided<TaskServices>(qmlEngine(this)));
}

void WritingProcessPageState::onRecorderChanged()
{
    if (QVariantList rows = buildProjectRows(); rows != m_projectRows) {
        m_projectRows = std::move(rows);
        Q_EMIT projectsChanged();
    }
    if (QVariantList rows = buildDisplayRows(); rows != m_displayRows) {
        m_displayRows = std::move(rows);
        Q_EMIT displaysChanged();
    }
    refreshFrames();
    Q_EMIT changed();
    Q_EMIT previewChanged();
}

void WritingProcessPageState::refreshFrames()
{
    m_frames->setProject(active(), m_recorder ? &m_recorder->storage() : nullptr);
}

void WritingProcessPageState::setGuidance(const QString &text)
{
    if (m_guidance == text)
        return;
    m_guidance = text;
    Q_EMIT settingsGuidanceChanged();
}

std::optional<WritingProject> WritingProcessPageState::active() const
{
    return m_recorder ? m_recorder->activeProject() : std::nullopt;
}

// ---- sidebar --------------------------------------------------------------------------------

QVariantList WritingProcessPageState::buildProjectRows() const
{
    QVariantList rows;
    if (!m_recorder)
        return rows;
    const WritingRecordingState state = m_recorder->recordingState();
    for (const WritingProject &project : m_recorder->projects()) {
        QString counts = tr("%1 shots").arg(project.frames.size()) + QStringLiteral(" · %1s").arg(project.intervalSeconds);
        if (project.totalActiveSeconds >= 1)
            counts += QStringLiteral(" · ") + WritingProcessText::compactDuration(project.totalActiveSeconds);
        const QString dot = state == WritingRecordingState::recording(project.id) ? QStringLiteral("recording")
                            : state == WritingRecordingState::paused(project.id)  ? QStringLiteral("paused")
                                                                                  : QString();
        rows.append(QVariantMap{{QStringLiteral("id"), idText(project.id)},
                                {QStringLiteral("title"), project.title},
                                {QStringLiteral("linkedTaskTitle"), project.linkedTaskTitle.value_or(QString())},
                                {QStringLiteral("counts"), counts},
                                {QStringLiteral("dot"), dot}});
    }
    return rows;
}

QString WritingProcessPageState::activeProjectId() const
{
    const auto project = active();
    return project ? idText(project->id) : QString();
}

void WritingProcessPageState::setActiveProjectId(const QString &id)
{
    // A cleared selection keeps the active project.
    const QUuid uuid(id);
    if (!m_recorder || uuid.isNull())
        return;
    m_recorder->setActiveProjectID(uuid);
}

bool WritingProcessPageState::hasActiveProject() const { return active().has_value(); }

// ---- header ---------------------------------------------------------------------------------

QString WritingProcessPageState::intervalLabel(qint64 seconds)
{
    if (seconds > 59)
        return tr("Every %1 min").arg(seconds / 60);
    return tr("Every %L1s").arg(seconds);
}

QVariantMap WritingProcessPageState::header() const
{
    const auto project = active();
    if (!project || !m_recorder)
        return {};
    const WritingRecordingState state = m_recorder->recordingState();
    const bool recordingHere = state == WritingRecordingState::recording(project->id);
    const bool pausedHere = state == WritingRecordingState::paused(project->id);
    const bool otherActive = state.isActive() && state.id != project->id;

    QString stateName = recordingHere ? QStringLiteral("recording")
                        : pausedHere  ? QStringLiteral("paused")
                        : otherActive ? QStringLiteral("other")
                                      : QStringLiteral("idle");
    const qint64 activeSeconds = project->totalActiveSeconds + (recordingHere ? m_recorder->sessionElapsedSeconds() : 0);
    QString lastShot;
    if (const auto last = m_recorder->lastCaptureDate(); last && (recordingHere || pausedHere))
        lastShot = tr("Last shot: %1").arg(QLocale().toString(last->toDateTime().toLocalTime().time(), QLocale::ShortFormat));

    QString activity;
    if (project->hasInputStats() || recordingHere || pausedHere) {
        const bool chinese = WritingProcessController::localized(QStringLiteral("en"), QStringLiteral("zh")) == QLatin1String("zh");
        std::optional<bool> keyboard;
        if (recordingHere)
            keyboard = m_recorder->hasInputPermission() || project->keyboardTelemetryAuthorized
                       || project->inputKeyPresses > 0 || m_recorder->sessionKeyPresses() > 0;
        activity = recordingHere
                       ? project->formattedInputStats(chinese, m_recorder->sessionKeyPresses(), m_recorder->sessionMouseClicks(),
                                                      m_recorder->sessionMouseScrolls(), m_recorder->sessionMouseDistancePx(),
                                                      m_recorder->sessionElapsedSeconds(), keyboard, false)
                       : project->formattedInputStats(chinese, 0, 0, 0, 0, 0, std::nullopt, false);
    }

    QString badge;
    if (recordingHere)
        badge = m_recorder->isScreenLockedOrAsleep() ? tr("Screen locked — waiting")
                                                     : tr("Next shot in %1s").arg(m_recorder->secondsUntilNextCapture());
    else if (pausedHere)
        badge = tr("Paused");

    return {{QStringLiteral("title"), project->title},
            {QStringLiteral("linkTitle"), project->linkedTaskTitle.value_or(QString())},
            {QStringLiteral("hasScreenPermission"), m_recorder->hasScreenPermission()},
            {QStringLiteral("hasInputPermission"), m_recorder->hasInputPermission()},
            {QStringLiteral("lastError"), m_recorder->lastError().value_or(QString())},
            {QStringLiteral("state"), stateName},
            {QStringLiteral("activeTime"), tr("Active time: %1").arg(WritingProcessText::compactDuration(activeSeconds))},
            {QStringLiteral("diskSize"), tr("Disk size: %1").arg(byteCount(project->totalBytes()))},
            {QStringLiteral("lastShot"), lastShot},
            {QStringLiteral("activity"), activity},
            // The line wraps between its parts, never inside one, so a narrow window cuts none off.
            {QStringLiteral("activityParts"), activity.isEmpty() ? QStringList() : activity.split(QStringLiteral(" · "))},
            {QStringLiteral("badge"), badge},
            {QStringLiteral("isCapturing"), m_recorder->isCapturingFrame()}};
}

QVariantList WritingProcessPageState::buildDisplayRows() const
{
    QVariantList list;
    if (!m_recorder)
        return list;
    for (const WritingDisplayOption &display : m_recorder->availableDisplays())
        list.append(QVariantMap{{QStringLiteral("id"), display.id},
                                {QStringLiteral("label"), QStringLiteral("%1 (%2×%3)")
                                                              .arg(display.name, QString::number(display.pixelWidth()),
                                                                   QString::number(display.pixelHeight()))}});
    return list;
}

int WritingProcessPageState::displayIndex() const
{
    if (!m_recorder || m_recorder->availableDisplays().isEmpty())
        return -1;
    const auto &list = m_recorder->availableDisplays();
    if (const auto chosen = m_recorder->selectedDisplayID())
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list[i].id == *chosen)
                return int(i);
    return 0;
}

QVariantList WritingProcessPageState::intervals() const
{
    QVariantList list;
    for (qint64 seconds : WritingProject::allowedIntervals())
        list.append(QVariantMap{{QStringLiteral("seconds"), seconds}, {QStringLiteral("label"), intervalLabel(seconds)}});
    return list;
}

int WritingProcessPageState::intervalIndex() const
{
    const auto project = active();
    return project ? int(WritingProject::allowedIntervals().indexOf(project->intervalSeconds)) : -1;
}

void WritingProcessPageState::startRecording()
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->startRecording(project->id);
}

void WritingProcessPageState::pauseRecording()
{
    if (m_recorder)
        m_recorder->pauseRecording();
}

void WritingProcessPageState::resumeRecording()
{
    if (m_recorder)
        m_recorder->resumeRecording();
}

void WritingProcessPageState::stopRecording()
{
    if (m_recorder)
        m_recorder->stopRecording();
}

void WritingProcessPageState::captureNow()
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->captureNow(project->id);
}

void WritingProcessPageState::authorizeScreenRecording()
{
    if (m_recorder && !m_recorder->requestPermission())
        m_recorder->openScreenRecordingSettings();
}

void WritingProcessPageState::authorizeInputMonitoring()
{
    if (m_recorder && !m_recorder->requestInputPermission())
        m_recorder->openInputMonitoringSettings();
}

bool WritingProcessPageState::keyCountingConsent() const { return m_recorder && m_recorder->hasInputPermission(); }

void WritingProcessPageState::setKeyCountingConsent(bool consent)
{
    if (m_recorder)
        m_recorder->setKeyCountingConsent(consent);
}

void WritingProcessPageState::openScreenRecordingSettings()
{
    if (m_recorder)
        m_recorder->openScreenRecordingSettings();
}

void WritingProcessPageState::openInputMonitoringSettings()
{
    if (m_recorder)
        m_recorder->openInputMonitoringSettings();
}

void WritingProcessPageState::dismissError()
{
    if (m_recorder)
        m_recorder->setLastError(std::nullopt);
}

void WritingProcessPageState::chooseDisplay(int index)
{
    if (m_recorder && index >= 0 && index < m_recorder->availableDisplays().size())
        m_recorder->setSelectedDisplayID(m_recorder->availableDisplays()[index].id);
}

void WritingProcessPageState::chooseInterval(int seconds)
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->updateInterval(project->id, seconds);
}

// ---- selection bar and grid -------------------------------------------------------------------

void WritingProcessPageState::setFilter(const QString &raw)
{
    const auto filter = WritingFrameListModel::filterFromRaw(raw);
    if (!filter || *filter == m_frames->filter())
        return;
    m_frames->setFilter(*filter);
    Q_EMIT filterChanged();
    Q_EMIT changed();
}

int WritingProcessPageState::selectedCount() const
{
    const auto project = active();
    return project ? int(project->selectedFrames().size()) : 0;
}

int WritingProcessPageState::totalCount() const
{
    const auto project = active();
    return project ? int(project->frames.size()) : 0;
}

QString WritingProcessPageState::emptyTitle() const
{
    return totalCount() == 0 ? tr("No screenshots captured yet") : tr("No screenshots match this filter");
}

QString WritingProcessPageState::emptyHint() const
{
    const auto project = active();
    if (!project || !project->frames.isEmpty())
        return {};
    return tr("Click \"Start Recording\" to automatically capture your entire display every %1 seconds while writing.")
        .arg(project->intervalSeconds);
}

void WritingProcessPageState::selectAll()
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->selectAllFrames(project->id);
}

void WritingProcessPageState::deselectAll()
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->deselectAllFrames(project->id);
}

void WritingProcessPageState::invertSelection()
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->invertFrameSelection(project->id);
}

void WritingProcessPageState::deleteExcluded()
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->deleteExcludedFrames(project->id);
}

void WritingProcessPageState::prepareStoryboard()
{
    if (m_recorder)
        m_recorder->flushActiveSessionMetrics();
}

void WritingProcessPageState::toggleFrame(const QString &frameId)
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->toggleFrameIncluded(project->id, QUuid(frameId));
}

void WritingProcessPageState::deleteFrame(const QString &frameId)
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->deleteFrame(project->id, QUuid(frameId));
}

void WritingProcessPageState::saveNote(const QString &frameId, const QString &note)
{
    if (const auto project = active(); project && m_recorder)
        m_recorder->updateFrameNote(project->id, QUuid(frameId), note);
}

// ---- lightbox ---------------------------------------------------------------------------------

QList<WritingFrame> WritingProcessPageState::previewOrder() const
{
    const auto project = active();
    return project ? project->sortedFrames() : QList<WritingFrame>();
}

void WritingProcessPageState::setPreviewFrameId(const QString &id)
{
    if (m_previewFrameId == id)
        return;
    m_previewFrameId = id;
    Q_EMIT previewChanged();
}

QVariantMap WritingProcessPageState::preview() const
{
    const QList<WritingFrame> frames = previewOrder();
    const QUuid current(m_previewFrameId);
    qsizetype index = -1;
    for (qsizetype i = 0; i < frames.size() && !current.isNull(); ++i)
        if (frames[i].id == current) {
            index = i;
            break;
        }
    if (index < 0 || !m_recorder)
        return {{QStringLiteral("valid"), false}};
    const WritingFrame &frame = frames[index];
    const QDateTime when = frame.capturedAt.toDateTime().toLocalTime();
    const QString path = m_recorder->storage().frameURL(active()->id, frame.fileName);
    return {{QStringLiteral("valid"), true},
            {QStringLiteral("frameId"), idText(frame.id)},
            {QStringLiteral("position"), QStringLiteral("#%1 / %2").arg(index + 1, 2, 10, QLatin1Char('0')).arg(frames.size())},
            {QStringLiteral("captured"), QLocale().toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                             + QLocale().toString(when.time(), QLocale::ShortFormat)},
            {QStringLiteral("detail"), QStringLiteral("(%1×%2, %3)").arg(frame.width).arg(frame.height).arg(byteCount(frame.byteSize))},
            {QStringLiteral("source"), path.isEmpty() ? QString()
                                                     : WritingFrameImageProvider::source(WritingFrameImageProvider::Kind::full, path)},
            {QStringLiteral("included"), frame.isIncluded},
            {QStringLiteral("note"), frame.note},
            {QStringLiteral("hasPrevious"), index > 0},
            {QStringLiteral("hasNext"), index + 1 < frames.size()}};
}

void WritingProcessPageState::showPreviousFrame()
{
    const QList<WritingFrame> frames = previewOrder();
    for (qsizetype i = 1; i < frames.size(); ++i)
        if (frames[i].id == QUuid(m_previewFrameId)) {
            setPreviewFrameId(idText(frames[i - 1].id));
            return;
        }
}

void WritingProcessPageState::showNextFrame()
{
    const QList<WritingFrame> frames = previewOrder();
    for (qsizetype i = 0; i + 1 < frames.size(); ++i)
        if (frames[i].id == QUuid(m_previewFrameId)) {
            setPreviewFrameId(idText(frames[i + 1].id));
            return;
        }
}

QUuid WritingProcessPageState::frameAfterDeletion(const QList<WritingFrame> &ordered, const QUuid &current)
{
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        if (ordered[i].id != current)
            continue;
        if (i + 1 < ordered.size())
            return ordered[i + 1].id;
        return i == 0 ? QUuid() : ordered[i - 1].id;
    }
    return {};
}

void WritingProcessPageState::deletePreviewFrame()
{
    const auto project = active();
    const QUuid current(m_previewFrameId);
    if (!project || !m_recorder || current.isNull())
        return;
    const QUuid next = frameAfterDeletion(project->sortedFrames(), current);
    m_recorder->deleteFrame(project->id, current);
    setPreviewFrameId(next.isNull() ? QString() : idText(next));
}

// ---- projects ---------------------------------------------------------------------------------

QVariantList WritingProcessPageState::linkableTasks() const
{
    QVariantList list;
    if (!m_tasks)
        return list;
    const QList<TindrelTask *> tasks = m_tasks->records<TindrelTask>();
    for (qsizetype i = 0; i < tasks.size() && i < linkableTaskLimit; ++i) {
        const TindrelTask *task = tasks[i];
        const QString label = task->subject().isEmpty() ? task->title()
                                                        : QStringLiteral("[%1] %2").arg(task->subject(), task->title());
        list.append(QVariantMap{{QStringLiteral("id"), idText(task->id())}, {QStringLiteral("label"), label}});
    }
    return list;
}

void WritingProcessPageState::createProject(const QString &title, const QString &taskId, int intervalSeconds)
{
    if (!m_recorder)
        return;
    std::optional<QUuid> linkedID;
    std::optional<QString> linkedTitle;
    if (const QUuid wanted(taskId); m_tasks && !wanted.isNull()) {
        for (const TindrelTask *task : m_tasks->records<TindrelTask>())
            if (task->id() == wanted) {
                linkedID = task->id();
                linkedTitle = task->title();
                break;
            }
    }
    m_recorder->createProject(title, linkedID, linkedTitle, intervalSeconds);
}

void WritingProcessPageState::renameProject(const QString &projectId, const QString &title)
{
    if (m_recorder)
        m_recorder->renameProject(QUuid(projectId), title);
}

void WritingProcessPageState::deleteProject(const QString &projectId)
{
    if (m_recorder)
        m_recorder->deleteProject(QUuid(projectId));
}

QString WritingProcessPageState::projectTitle(const QString &projectId) const
{
    if (m_recorder)
        for (const WritingProject &project : m_recorder->projects())
            if (project.id == QUuid(projectId))
                return project.title;
    return {};
}

QString WritingProcessPageState::projectDeletionMessage(const QString &projectId) const
{
    if (m_recorder)
        for (const WritingProject &project : m_recorder->projects())
            if (project.id == QUuid(projectId))
                return tr("This will permanently delete \"%1\" and all %2 captured screenshots.")
                    .arg(project.title, QString::number(project.frames.size()));
    return {};
}

#include "moc_WritingProcessPageState.cpp"
