#pragma once

#include "Create/CreationStart.h"
#include "Create/TaskRecognitionResult.h"
#include "Models/TaskPriority.h"
#include "Models/TaskType.h"
#include "Platform/Date.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

/**
 * The quick entry: one typed line, read by the task-text recogniser at every change and applied
 * into the fields on request, with the subject, type, date switch and reminders of the last
 * creation. It starts once its services are ready for creation (CreateRecords::canCreateTasks),
 * and again when they are replaced. Every other property notifies through `changed()`.
 */
class QuickCreateTaskState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString selectedSubject READ selectedSubject WRITE setSelectedSubject NOTIFY changed)
    Q_PROPERTY(bool hasDeadline READ hasDeadline WRITE setHasDeadline NOTIFY changed)
    Q_PROPERTY(QDateTime deadline READ deadlineDateTime WRITE setDeadlineDateTime NOTIFY changed)
    Q_PROPERTY(QStringList subjectOptions READ subjectOptions NOTIFY changed)
    Q_PROPERTY(QString taskType READ taskTypeRawValue NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(bool hasRecognizedMetadata READ hasRecognizedMetadata NOTIFY changed)
    /** The preview's chips: {title, symbol} for subject, type, date and priority, each when recognised. */
    Q_PROPERTY(QVariantList recognitionChips READ recognitionChips NOTIFY changed)
    Q_PROPERTY(QString defaultsSummary READ defaultsSummary NOTIFY changed)
    Q_PROPERTY(int priority READ priorityValue NOTIFY changed)
    Q_PROPERTY(QString priorityTitle READ priorityTitle NOTIFY changed)
    Q_PROPERTY(QString prioritySymbol READ prioritySymbol NOTIFY changed)

public:
    explicit QuickCreateTaskState(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);

    [[nodiscard]] const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] const QString &selectedSubject() const { return m_selectedSubject; }
    void setSelectedSubject(const QString &subject);
    [[nodiscard]] bool hasDeadline() const { return m_hasDeadline; }
    void setHasDeadline(bool on);
    [[nodiscard]] Date deadline() const { return m_deadline; }
    void setDeadline(Date date);
    [[nodiscard]] QDateTime deadlineDateTime() const { return m_deadline.toDateTime(); }
    void setDeadlineDateTime(const QDateTime &dateTime) { setDeadline(Date::fromDateTime(dateTime)); }
    [[nodiscard]] TaskPriority priority() const { return m_priority; }
    [[nodiscard]] int priorityValue() const { return int(m_priority.rawValue()); }
    [[nodiscard]] bool priorityWasSelected() const { return m_priorityWasSelected; }
    [[nodiscard]] std::optional<TaskType> recognizedTaskType() const { return m_recognizedTaskType; }

    [[nodiscard]] QList<TaskType> availableTypes() const;
    /** The selected subjects, then the extra learning, each name once. */
    [[nodiscard]] QStringList subjectOptions() const;
    /** The applied recognised type when offered, else the remembered one when offered, else the first offered. */
    [[nodiscard]] TaskType taskType() const;
    [[nodiscard]] QString taskTypeRawValue() const { return taskType().rawValue(); }
    [[nodiscard]] bool canSave() const;
    /** The recogniser's reading of the current line. */
    [[nodiscard]] TaskRecognitionResult recognition() const;
    [[nodiscard]] bool hasRecognizedMetadata() const { return recognition().hasRecognizedMetadata(); }
    [[nodiscard]] QVariantList recognitionChips() const;
    [[nodiscard]] QString defaultsSummary() const;
    [[nodiscard]] QString priorityTitle() const { return m_priority.title(); }
    [[nodiscard]] QString prioritySymbol() const { return m_priority.symbol(); }

    /** Each time the screen is shown: the remembered subject and date switch, once a subject is missing. */
    Q_INVOKABLE void appeared();
    /** Copies the recognised parts that are offered into the fields. */
    Q_INVOKABLE void applyRecognition();
    /** True after a successful save, which also emits `completed()`; a failed save changes nothing. */
    Q_INVOKABLE bool save();

Q_SIGNALS:
    void setupChanged();
    void changed();
    void completed();

private:
    template<class T>
    void assign(T &member, const T &value);
    /** The services the entry started over while they are ready for creation, else null. */
    [[nodiscard]] TaskServices *readyServices() const;
    /** Today's date for the deadline once the services are ready. */
    void setUp();

    QPointer<TaskServices> m_services;
    CreationStart m_start;
    QString m_title;
    QString m_selectedSubject;
    bool m_hasDeadline = true;
    Date m_deadline;
    std::optional<TaskType> m_recognizedTaskType;
    TaskPriority m_priority = TaskPriority::medium;
    bool m_priorityWasSelected = false;
};
