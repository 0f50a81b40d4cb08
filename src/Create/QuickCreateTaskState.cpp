#include "Create/QuickCreateTaskState.h"

#include "Create/CreateRecords.h"
#include "Create/CreateText.h"
#include "Create/QuickCreatePreferences.h"
#include "Create/TaskCreationEnvironment.h"
#include "Create/TaskCreationPersistence.h"
#include "Create/TaskTextRecognizer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "State/TindrelStore.h"
#include "Theme/TindrelFormat.h"

QuickCreateTaskState::QuickCreateTaskState(TaskCreationEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(&environment), m_deadline(environment.clock().now())
{
    TindrelStore *store = &environment.store();
    for (auto signal : {&TindrelStore::curriculumChanged, &TindrelStore::selectedSubjectsChanged,
                        &TindrelStore::selectedExtraLearningChanged})
        connect(store, signal, this, &QuickCreateTaskState::changed);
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
    // A screen outliving its environment (the store reopened) offers nothing and cannot save.
    if (!m_environment)
        return {};
    const TindrelStore &store = m_environment->store();
    return TaskType::availableTypes(store.curriculum(), store.selectedSubjectTitles());
}

QStringList QuickCreateTaskState::subjectOptions() const
{
    if (!m_environment)
        return {};
    const TindrelStore &store = m_environment->store();
    return tindrelOrderedUnique(store.selectedSubjectTitles() + store.selectedExtraLearningTitles());
}

TaskType QuickCreateTaskState::taskType() const
{
    const QList<TaskType> offered = availableTypes();
    if (m_recognizedTaskType && offered.contains(*m_recognizedTaskType))
        return *m_recognizedTaskType;
    if (!m_environment)
        return TaskType::assignment;
    const TaskType remembered = QuickCreatePreferences(m_environment->defaults()).lastTaskType();
    if (offered.contains(remembered))
        return remembered;
    return offered.isEmpty() ? TaskType(TaskType::assignment) : offered.first();
}

bool QuickCreateTaskState::canSave() const
{
    return m_environment && !m_title.trimmed().isEmpty() && !m_selectedSubject.isEmpty();
}

TaskRecognitionResult QuickCreateTaskState::recognition() const
{
    if (!m_environment)
        return {};
    const TaskCreationEnvironment &env = *m_environment;
    return TaskTextRecognizer::recognize(m_title, subjectOptions(), availableTypes(), env.clock().now(), env.calendar(),
                                         env.locale());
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
    if (!m_environment)
        return {};
    return CreateText::format("quick_create_defaults_format",
                              {taskType().title(), QuickCreatePreferences(m_environment->defaults()).reminderSummary()});
}

void QuickCreateTaskState::appeared()
{
    if (!m_environment || !m_selectedSubject.isEmpty())
        return;
    const QuickCreatePreferences memory(m_environment->defaults());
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
    if (!canSave() || !m_environment)
        return false;
    TaskCreationEnvironment &env = *m_environment;
    ModelContext &context = env.context();
    const TaskType type = taskType();
    QuickCreatePreferences memory(env.defaults());

    auto record = std::make_unique<TindrelTask>(
        QUuid::createUuid(), m_title.trimmed(), m_selectedSubject, type,
        m_hasDeadline ? std::optional<Date>(m_deadline) : std::nullopt, m_hasDeadline, type.tracksProgressByDefault(),
        type.defaultProgressState(), QString(), env.clock().now(), false, std::nullopt, m_priority.rawValue(), std::nullopt,
        env.calendar());
    // The course link comes from the store: when it cannot be read nothing is saved, as with a failed save.
    const auto course = CreateRecords::courseForSubject(context, m_selectedSubject);
    if (!course) {
        env.persistence().reportSaveFailure(course.error().description());
        return false;
    }
    record->setCourseID(*course ? std::optional<QUuid>((*course)->id()) : std::nullopt);
    record->setReminders(m_hasDeadline ? memory.relativeReminders() : QList<TaskReminder>{});
    TindrelTask *task = context.insert(std::move(record));

    if (!env.persistence().save(context))
        return false;

    if (m_priorityWasSelected)
        env.smartPriority().markManual(task->id());
    env.persistence().synchronize(TaskReminderTaskSnapshot::fromTask(*task));
    memory.save(m_selectedSubject, type, task->reminders(), m_hasDeadline);
    env.store().setSelectedTab(MainTab::home);
    Q_EMIT completed();
    return true;
}
