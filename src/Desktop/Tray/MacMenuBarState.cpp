#include "Desktop/Tray/MacMenuBarState.h"
#include "Models/TaskDeadlineTime.h"

#include "Desktop/Tray/MacMenuBarRanking.h"
#include "Desktop/Window/MacRoutes.h"
#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacSyncMode.h"
#include "Models/LiveQueryModel.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTaskStoreQueries.h"
#include "Platform/Clock.h"
#include "Platform/NotificationNames.h"
#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelFormat.h"
#include "WritingProcess/WritingProcessController.h"

#include <QtCore/QLocale>

MacMenuBarState::MacMenuBarState(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    if (m_services.center)
        m_connectionObserver = m_services.center->addObserver(
            NotificationNames::manageBacConnectionDidChange, this,
            [this](const QString &, const QVariantMap &) { reloadConnection(); });
    reloadConnection();
}

MacMenuBarState::~MacMenuBarState()
{
    if (m_services.center && m_connectionObserver)
        m_services.center->removeObserver(m_connectionObserver);
}

void MacMenuBarState::setContext(ModelContext *context)
{
    if (m_tasks && context == m_context)
        return;
    m_context = context;
    delete m_tasks;
    m_tasks = nullptr;
    if (context) {
        // Only the open rows are read from the store: a long-used planner's finished tasks stay on disk.
        m_tasks = LiveQueryModel::create<TindrelTask>(
            context, [](const TindrelTask &task) { return MacMenuBarRanking::isOpen(task); },
            [](const TindrelTask &a, const TindrelTask &b) { return MacMenuBarRanking::rankedBefore(a, b); }, this,
            TindrelTaskStoreQueries::openTasks());
        // Every change of the query (a new task, a completion, an edited priority) re-ranks the rows.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(m_tasks, signal, this, &MacMenuBarState::rebuildRows);
        connect(m_tasks, &QAbstractItemModel::rowsMoved, this, &MacMenuBarState::rebuildRows);
        connect(m_tasks, &QAbstractItemModel::dataChanged, this, &MacMenuBarState::rebuildRows);
        connect(m_tasks, &QAbstractItemModel::modelReset, this, &MacMenuBarState::rebuildRows);
    }
    rebuildRows();
}

void MacMenuBarState::setWritingProcess(WritingProcessController *controller)
{
    if (m_writing)
        disconnect(m_writing, nullptr, this, nullptr);
    m_writing = controller;
    if (controller) {
        for (auto signal : {&WritingProcessController::recordingStateChanged, &WritingProcessController::projectsChanged,
                            &WritingProcessController::secondsUntilNextCaptureChanged})
            connect(controller, signal, this, &MacMenuBarState::recordingChanged);
    }
    Q_EMIT recordingChanged();
}

void MacMenuBarState::refresh()
{
    if (m_tasks)
        m_tasks->refresh();
    rebuildRows();
}

int MacMenuBarState::openTaskCount() const
{
    return m_tasks ? m_tasks->count() : 0;
}

QString MacMenuBarState::openTaskCountText() const
{
    return QLocale().toString(openTaskCount());
}

void MacMenuBarState::rebuildRows()
{
    QVariantList rows;
    if (m_tasks) {
        const QLocale locale;
        const Date now = m_services.clock ? m_services.clock->now() : Date::now();
        const QList<TindrelTask *> ranked = m_tasks->records<TindrelTask>();
        for (int i = 0; i < std::min<qsizetype>(2, ranked.size()); ++i) {
            const TindrelTask &task = *ranked.at(i);
            QVariantMap row;
            row[QStringLiteral("id")] = task.id().toString(QUuid::WithoutBraces);
            row[QStringLiteral("title")] = task.title();
            row[QStringLiteral("subject")] = TindrelFormat::subjectDisplayName(task.subject());
            row[QStringLiteral("priorityTitle")] = task.priority().title();
            row[QStringLiteral("isHigh")] = task.priority() == TaskPriority::high;
            const bool dated = task.hasDeadline() && task.deadline();
            QString deadlineText;
            if (dated) {
                const QDateTime local = task.deadline()->toDateTime().toLocalTime();
                deadlineText = locale.toString(local.date(), QStringLiteral("M/d"));
                if (TaskDeadlineTime::hasTimeOfDay(task, QTimeZone::systemTimeZone()))
                    deadlineText += QLatin1Char(' ') + locale.toString(local.time(), QLocale::ShortFormat);
            }
            row[QStringLiteral("deadlineText")] = deadlineText;
            row[QStringLiteral("isOverdue")] = dated && *task.deadline() < now;
            rows.append(row);
        }
    }
    m_rows = rows;
    Q_EMIT tasksChanged();
}

void MacMenuBarState::reloadConnection()
{
    const std::optional<ManageBacConnectionSnapshot> connection =
        m_services.loadConnection ? m_services.loadConnection() : std::nullopt;
    m_connected = connection.has_value();
    m_lastSyncText.clear();
    if (connection) {
        const QDateTime at = connection->lastSyncDate.toDateTime().toLocalTime();
        const QLocale locale;
        m_lastSyncText = locale.toString(at.date(), QStringLiteral("MMM d")) + QLatin1Char(' ') +
                         locale.toString(at.time(), QLocale::ShortFormat);
    }
    Q_EMIT connectionChanged();
}

QString MacMenuBarState::askAITitle() const
{
    return TindrelBilingualText::pick(QStringLiteral("Ask AI"), QStringLiteral("问问 AI"));
}

bool MacMenuBarState::stripVisible() const
{
    return m_writing && m_writing->recordingState().isActive() && m_writing->recordingProject().has_value();
}

bool MacMenuBarState::stripRecording() const
{
    return m_writing && m_writing->recordingState().isRecording();
}

QString MacMenuBarState::stripTitle() const
{
    const auto project = m_writing ? m_writing->recordingProject() : std::nullopt;
    return project ? project->title : QString();
}

QString MacMenuBarState::stripProgress() const
{
    const auto project = m_writing ? m_writing->recordingProject() : std::nullopt;
    if (!project)
        return {};
    const QString frames = QString::number(project->frames.size());
    const QString seconds = QString::number(m_writing->secondsUntilNextCapture());
    // The seconds are the countdown to the next automatic shot, said in both languages.
    return WritingProcessController::localized(frames + QStringLiteral(" shots · next in ") + seconds + QLatin1Char('s'),
                                               frames + QStringLiteral(" 张 · 距下次 ") + seconds + QLatin1Char('s'));
}

QString MacMenuBarState::captureTitle() const
{
    return WritingProcessController::localized(QStringLiteral("Capture Now"), QStringLiteral("立即补拍"));
}

QString MacMenuBarState::pauseTitle() const
{
    return stripRecording() ? WritingProcessController::localized(QStringLiteral("Pause"), QStringLiteral("暂停"))
                            : WritingProcessController::localized(QStringLiteral("Resume"), QStringLiteral("继续"));
}

QString MacMenuBarState::stopTitle() const
{
    return WritingProcessController::localized(QStringLiteral("Stop"), QStringLiteral("结束录制"));
}

void MacMenuBarState::openTask(const QString &taskID)
{
    const QUuid id = QUuid::fromString(taskID);
    if (id.isNull() || !m_services.routes)
        return;
    m_services.routes->requestTask(id);
    openMain();
}

void MacMenuBarState::sync(const QString &mode)
{
    const std::optional<ManageBacSyncMode> parsed = ManageBacSyncMode::fromRawValue(mode);
    if (!parsed || !m_connected || !m_services.routes)
        return;
    ManageBacFlow flow;
    flow.kind = ManageBacFlow::Kind::sync;
    flow.mode = parsed->rawValue();
    m_services.routes->requestSync(flow);
    openMain();
}

void MacMenuBarState::connectAccount()
{
    openMain();
}

void MacMenuBarState::openMain()
{
    if (m_services.openMain)
        m_services.openMain();
}

void MacMenuBarState::askAI()
{
    if (m_services.askAI)
        m_services.askAI();
}

void MacMenuBarState::quit()
{
    if (m_services.quit)
        m_services.quit();
}

void MacMenuBarState::captureNow()
{
    const auto project = m_writing ? m_writing->recordingProject() : std::nullopt;
    if (!project)
        return;
    // Returns at once (the task runs on by itself); the controller ignores a press while a capture runs.
    QCoro::Task<> capturing = m_writing->captureNow(project->id);
    Q_UNUSED(capturing)
}

void MacMenuBarState::togglePause()
{
    if (!m_writing)
        return;
    if (m_writing->recordingState().isRecording())
        m_writing->pauseRecording();
    else
        m_writing->resumeRecording();
}

void MacMenuBarState::stopRecording()
{
    if (m_writing)
        m_writing->stopRecording();
}

#include "moc_MacMenuBarState.cpp"
