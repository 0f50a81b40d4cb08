#include "Tasks/Detail/TaskTeacherInstructionsState.h"

#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

TaskTeacherInstructionsState::TaskTeacherInstructionsState(QObject *parent) : TaskViewModel(parent)
{
    observeConnection();
    connect(this, &TaskViewModel::setupChanged, this, &TaskTeacherInstructionsState::observeConnection);
}

TaskTeacherInstructionsState::~TaskTeacherInstructionsState()
{
    if (m_observedCenter && m_observer)
        static_cast<NotificationCenter *>(m_observedCenter.data())->removeObserver(m_observer);
}

void TaskTeacherInstructionsState::observeConnection()
{
    if (m_observedCenter && m_observer)
        static_cast<NotificationCenter *>(m_observedCenter.data())->removeObserver(m_observer);
    m_observer = 0;
    TaskServices *s = services();
    m_connection = s ? s->connection() : std::nullopt;
    NotificationCenter *center = s ? s->notificationCenter() : nullptr;
    m_observedCenter = center;
    if (center)
        m_observer = center->addObserver(NotificationNames::manageBacConnectionDidChange, this,
                                         [this](const QString &, const QVariantMap &) { connectionChanged(); });
    Q_EMIT changed();
}

void TaskTeacherInstructionsState::connectionChanged()
{
    TaskServices *s = services();
    const std::optional<TaskSchoolConnection> loaded = s ? s->connection() : std::nullopt;
    // Another account's session must not finish a read started for this one.
    if (!m_connection || !m_connection->belongsToSameConnection(loaded)) {
        m_preview.reset();
        m_message.clear();
        dropRead();
    }
    m_connection = loaded;
    Q_EMIT changed();
}

void TaskTeacherInstructionsState::taskReplaced()
{
    m_preview.reset();
    m_message.clear();
    dropRead();
}

void TaskTeacherInstructionsState::dropRead()
{
    ++m_request;
    m_reader.reset();
}

bool TaskTeacherInstructionsState::shown() const
{
    const TindrelTask *t = task();
    return t && t->externalSource().has_value();
}

QString TaskTeacherInstructionsState::instructions() const
{
    if (m_preview)
        return *m_preview;
    const TindrelTask *t = task();
    return t ? t->remoteInstructions().value_or(QString()) : QString();
}

std::optional<QUrl> TaskTeacherInstructionsState::destination() const
{
    const TindrelTask *t = task();
    TaskServices *s = services();
    if (!t || t->isDeleted() || !m_connection || !s)
        return std::nullopt;
    return s->instructionPage(t->externalURLString(), m_connection->schoolHost);
}

QString TaskTeacherInstructionsState::statusText() const
{
    if (!instructions().isEmpty() || !m_message.isEmpty() || reading())
        return {};
    if (!m_connection)
        return TaskDetailText::text("Connect ManageBac on this device to read teacher instructions.");
    if (!destination())
        return TaskDetailText::text("No readable ManageBac task link was synced.");
    return TaskDetailText::text("Teacher instructions have not been read yet.");
}

QString TaskTeacherInstructionsState::readTitle() const
{
    if (reading())
        return TaskDetailText::text("Reading Instructions…");
    return instructions().isEmpty() ? TaskDetailText::text("Read Teacher Instructions")
                                    : TaskDetailText::text("Refresh Teacher Instructions");
}

QString TaskTeacherInstructionsState::readSymbol() const
{
    return instructions().isEmpty() ? QStringLiteral("doc.text") : QStringLiteral("arrow.clockwise");
}

void TaskTeacherInstructionsState::read()
{
    TaskServices *s = services();
    const std::optional<QUrl> page = destination();
    if (reading() || !page || !m_connection || !s || !s->instructionReader() || !s->clock())
        return;
    m_message.clear();
    const quint64 request = ++m_request;
    const TaskSchoolConnection connection = *m_connection;
    const std::optional<QString> previous = task()->remoteInstructions();
    QObject *reader = s->instructionReader()(*page, connection.schoolHost,
                                             [this, request, page = *page, connection, previous](auto outcome) {
        // Called from inside the reader: it is released on the next turn, not under its own feet.
        if (request == m_request && m_reader)
            m_reader.release()->deleteLater();
        readEnded(request, page, connection, previous, outcome);
    });
    if (request == m_request && reader)
        m_reader.reset(reader);
    else if (reader)
        reader->deleteLater();
    Q_EMIT changed();
}

void TaskTeacherInstructionsState::readEnded(quint64 request, const QUrl &page, const TaskSchoolConnection &connection,
                                             const std::optional<QString> &previous,
                                             const Result<std::optional<QString>, QString> &outcome)
{
    if (request != m_request)
        return;
    ++m_request;
    TaskServices *s = services();
    TindrelTask *t = task();
    if (!outcome) {
        m_message = TaskDetailText::text("Could not read the instructions. Check the ManageBac connection and try again.");
        Q_EMIT changed();
        return;
    }
    if (!t || !s || destination() != page || !connection.belongsToSameConnection(s->connection())) {
        Q_EMIT changed();
        return;
    }
    if (!*outcome) {
        m_message = TaskDetailText::text("No readable instructions were found for this task.");
        Q_EMIT changed();
        return;
    }
    // A sync that stored other instructions meanwhile wins.
    if (t->remoteInstructions() != previous) {
        Q_EMIT changed();
        return;
    }
    m_preview = **outcome;
    ModelContext *c = context();
    if (!c || c->hasChanges() || !s->persistence()) {
        m_message = TaskDetailText::text("Instructions are shown but not saved. Finish editing and refresh to save them.");
        Q_EMIT changed();
        return;
    }
    t->setRemoteInstructions(**outcome);
    t->setRemoteInstructionsCheckedAt(s->clock()->now());
    if (s->persistence()->save(*c))
        m_preview.reset();
    else
        m_message = TaskDetailText::text("Instructions are shown but could not be saved.");
    Q_EMIT changed();
}

#include "moc_TaskTeacherInstructionsState.cpp"
