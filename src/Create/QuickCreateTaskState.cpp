#include "Create/QuickCreateTaskState.h"

#include "Create/CreateRecords.h"
#include "Create/CreateText.h"
#include "Create/QuickCreatePreferences.h"
#include "Create/TaskTextRecognizer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Reminders/TaskReminderScheduler.h"
#include "State/TindrelStore.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Services/SmartPriorityMarking.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelFormat.h"

#include <QtCore/QLocale>

QuickCreateTaskState::QuickCreateTaskState(QObject *parent) : QObject(parent)
{
}

void QuickCreateTaskState::setServices(TaskServices *services)
{
    // The data opens after the screens are made: the entry starts when it does.
    if (!m_start.follow(m_services, services, this, &QuickCreateTaskState::setUp))
        return;
    Q_EMIT setupChanged();
    setUp();
}

void QuickCreateTaskState::setUp()
{
    if (TaskServices *services = m_start.begin(m_services)) {
        m_deadline = services->clock()->now();
        m_start.followChoices(services->store(), this, &QuickCreateTaskState::changed);
    }
    Q_EMIT changed();
}

TaskServices *QuickCreateTaskState::readyServices() const
{
    return m_start.ready();
}

template<class T>
void QuickCreateTaskState::assign(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT changed();
}

void QuickCreateTaskState::setTitle(const QString &title)
{
    assign(m_title, title);
}

void QuickCreateTaskState::setSelectedSubject(const QString &subject)
{
    assign(m_selectedSubject, subject);
}

void QuickCreateTaskState::setHasDeadline(bool on)
{
    assign(m_hasDeadline, on);
}

void QuickCreateTaskState::setDeadline(Date date)
{
    assign(m_deadline, date);
}

QList<TaskType> QuickCreateTaskState::availableTypes() const
{
    // A screen outliving the data it was made over (closed or reopened) offers nothing and cannot save.
    TaskServices *ready = readyServices();
    if (!ready)
        return {};
    const TindrelStore &store = *ready->store();
    return TaskType::availableTypes(store.curriculum(), store.selectedSubjectTitles());
}

QStringList QuickCreateTaskState::subjectOptions() const
{
    TaskServices *ready = readyServices();
    if (!ready)
        return {};
    const TindrelStore &store = *ready->store();
    return tindrelOrderedUnique(store.selectedSubjectTitles() + store.selectedExtraLearningTitles());
}

TaskType QuickCreateTaskState::taskType() const
{
    const QList<TaskType> offered = availableTypes();
    if (m_recognizedTaskType && offered.contains(*m_recognizedTaskType))
        return *m_recognizedTaskType;
    TaskServices *ready = readyServices();
    if (!ready)
        return TaskType::assignment;
    const TaskType remembered = QuickCreatePreferences(*ready->defaults()).lastTaskType();
    if (offered.contains(remembered))
        return remembered;
    return offered.isEmpty() ? TaskType(TaskType::assignment) : offered.first();
}

bool QuickCreateTaskState::canSave() const
{
    return readyServices() && !m_title.trimmed().isEmpty() && !m_selectedSubject.isEmpty();
}

TaskRecognitionResult QuickCreateTaskState::recognition() const
{
    TaskServices *ready = readyServices();
    if (!ready)
        return {};
    // The interface's locale, settled once at start-up.
    return TaskTextRecognizer::recognize(m_title, subjectOptions(), availableTypes(), ready->clock()->now(),
                                         ready->calendar(), QLocale());
}

QVariantList QuickCreateTaskState::recognitionChips() const
{
    const TaskRecognitionResult result = recognition();
    QVariantList chips;
    const auto chip = [&chips](const QString &title, const QString &symbol) {
        chips.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("symbol"), symbol}});
    };
    if (result.subject)
        chip(TindrelFormat::subjectDisplayName(*result.subject), QStringLiteral("book.closed.fill"));
    if (result.type)
        chip(result.type->title(), result.type->symbol());
    if (result.deadline)
        chip(TindrelFormat::monthDay(*result.deadline),
             QStringLiteral("calendar"));
    if (result.priority)
        chip(result.priority->title(), result.priority->symbol());
    return chips;
}

QString QuickCreateTaskState::defaultsSummary() const
{
    TaskServices *ready = readyServices();
    if (!ready)
        return {};
    return CreateText::format("quick_create_defaults_format",
                              {taskType().title(), QuickCreatePreferences(*ready->defaults()).reminderSummary()});
}

void QuickCreateTaskState::appeared()
{
    TaskServices *ready = readyServices();
    if (!ready || !m_selectedSubject.isEmpty())
        return;
    const QuickCreatePreferences memory(*ready->defaults());
    const QStringList options = subjectOptions();
    const QString remembered = memory.lastSubject();
    if (options.contains(remembered))
        m_selectedSubject = remembered;
    else
        m_selectedSubject = options.isEmpty() ? QStringLiteral("General") : options.first();
    m_hasDeadline = memory.lastHasDeadline();
    Q_EMIT changed();
}

void QuickCreateTaskState::applyRecognition()
{
    const TaskRecognitionResult result = recognition();
    if (!result.hasRecognizedMetadata())
        return;
    m_title = result.title;
    if (result.subject && subjectOptions().contains(*result.subject))
        m_selectedSubject = *result.subject;
    if (result.type && availableTypes().contains(*result.type))
        m_recognizedTaskType = result.type;
    if (result.deadline) {
        m_deadline = *result.deadline;
        m_hasDeadline = true;
    }
    if (result.priority) {
        m_priority = *result.priority;
        m_priorityWasSelected = true;
    }
    Q_EMIT changed();
}

bool QuickCreateTaskState::save()
{
    TaskServices *ready = readyServices();
    if (!canSave() || !ready)
        return false;
    ModelContext &context = *ready->context();
    const TindrelTaskPersistence &persistence = *ready->persistence();
    const TaskType type = taskType();
    QuickCreatePreferences memory(*ready->defaults());

    auto record = std::make_unique<TindrelTask>(
        QUuid::createUuid(), m_title.trimmed(), m_selectedSubject, type,
        m_hasDeadline ? std::optional<Date>(m_deadline) : std::nullopt, m_hasDeadline, type.tracksProgressByDefault(),
        type.defaultProgressState(), QString(), ready->clock()->now(), false, std::nullopt, m_priority.rawValue(), std::nullopt,
        ready->calendar());
    // The course link comes from the store: when it cannot be read nothing is saved, and the
    // student is told as of a failed save.
    const auto course = CreateRecords::courseForSubject(context, m_selectedSubject);
    if (!course) {
        if (NotificationCenter *center = persistence.notificationCenter())
            center->post(NotificationNames::taskPersistenceSaveFailed,
                         {{QStringLiteral("message"), course.error().description()}});
        return false;
    }
    record->setCourseID(*course ? std::optional<QUuid>((*course)->id()) : std::nullopt);
    record->setReminders(m_hasDeadline ? memory.relativeReminders() : QList<TaskReminder>{});
    // A recognised day is a whole day: stored at its start now, not moved at the next start-up.
    record->normalizeCalendarDates(ready->calendar());
    TindrelTask *task = context.insert(std::move(record));

    if (!persistence.save(context))
        return false;

    if (m_priorityWasSelected)
        ready->priority()->markManual(task->id());
    // Queued on the reminder scheduler; the screen does not wait for it.
    if (TaskReminderScheduler *scheduler = persistence.scheduler())
        scheduler->synchronize(TaskReminderTaskSnapshot::fromTask(*task));
    memory.save(m_selectedSubject, type, task->reminders(), m_hasDeadline);
    ready->store()->setSelectedTab(MainTab::home);
    Q_EMIT completed();
    return true;
}

#include "moc_QuickCreateTaskState.cpp"
