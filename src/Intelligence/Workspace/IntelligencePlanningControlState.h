#pragma once

#include "Intelligence/Planning/AIPlanningRecords.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"
#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * The study-session block of the Today and This Week pages: the applied study sessions of open
 * tasks for today, or from the start of today for seven days, read again each time the block
 * comes on screen and after a plan was applied. A file that cannot be read shows as no sessions.
 */
class IntelligencePlanningControlState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(IntelligenceWorkspaceServices *workspace READ workspace WRITE setWorkspace NOTIFY setupChanged)
    Q_PROPERTY(bool todayOnly READ todayOnly WRITE setTodayOnly NOTIFY setupChanged)
    /** {id, title, start, length} per visible session, by start. */
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    /** Whether the last read left any session to show; the host counts itself empty only without. */
    Q_PROPERTY(bool hasSessions READ hasSessions NOTIFY hasSessionsChanged)

public:
    explicit IntelligencePlanningControlState(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] IntelligenceWorkspaceServices *workspace() const { return m_workspace; }
    void setWorkspace(IntelligenceWorkspaceServices *workspace);
    [[nodiscard]] bool todayOnly() const { return m_todayOnly; }
    void setTodayOnly(bool todayOnly);

    [[nodiscard]] QList<AIStudySession> visibleSessions() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool hasSessions() const { return m_hasSessions; }

    /** Reads the stored sessions again. */
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void setupChanged();
    void changed();
    void hasSessionsChanged();

private:
    QPointer<TaskServices> m_services;
    QPointer<IntelligenceWorkspaceServices> m_workspace;
    QMetaObject::Connection m_contextConnection;
    QMetaObject::Connection m_appliedConnection;
    bool m_todayOnly = false;
    QList<AIStudySession> m_sessions;
    bool m_hasSessions = false;
};
