#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Tasks/Services/TaskServices.h"

class DashboardTaskFeed;

/**
 * The Today and This Week pages: their header and their sections of task rows, rebuilt from every
 * task on each change. Today: overdue, due today, planned today; the week: one block per day, then
 * the unscheduled tasks.
 */
class PlanningPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    /** "today" or "week". */
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY contentChanged)
    /** {kind ("section" or "emptyDay"), title, tint, tasks: [rows]} in page order. */
    Q_PROPERTY(QVariantList sections READ sections NOTIFY contentChanged)

public:
    explicit PlanningPageState(QObject *parent = nullptr);
    ~PlanningPageState() override;

    [[nodiscard]] TaskServices *services() const;
    void setServices(TaskServices *services);

    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString subtitle() const { return m_subtitle; }
    [[nodiscard]] bool isEmpty() const { return m_isEmpty; }
    [[nodiscard]] QVariantList sections() const { return m_sections; }

    /** Applies the state the button names; nothing when the task already has it. */
    Q_INVOKABLE bool setCompleted(const QString &id, bool completed);
    Q_INVOKABLE QString openableTask(const QString &id) const;
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void setupChanged();
    void modeChanged();
    void contentChanged();

private:
    DashboardTaskFeed *m_feed;
    QString m_mode = QStringLiteral("today");
    QString m_title;
    QString m_subtitle;
    bool m_isEmpty = true;
    QVariantList m_sections;
};
