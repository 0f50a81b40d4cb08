#pragma once

#include "Desktop/Workspaces/MacCourseDetail.h"

#include "Tasks/Services/TaskServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

class ModelContext;

/**
 * The Courses page's list over its own live queries: the courses that are not archived, by
 * display name, and the detail of the one that is open.
 */
class MacCoursesWorkspace : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(QVariantList courses READ courses NOTIFY changed)

public:
    explicit MacCoursesWorkspace(QObject *parent = nullptr);

    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    /** {id, displayName, secondLine} per active course. */
    [[nodiscard]] QVariantList courses() const;
    /** Whether the course came from the school site, and so opens the imported-course page. */
    Q_INVOKABLE [[nodiscard]] bool isImported(const QString &courseID) const;
    /** The detail of one course over the page's queries, owned by the page. */
    Q_INVOKABLE MacCourseDetail *detail(const QString &courseID);

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    void followContext();

    QPointer<TaskServices> m_services;
    void watch(LiveQueryModel *model);

    QPointer<ModelContext> m_context;
    QList<LiveQueryModel *> m_queries;
    LiveQueryModel *m_courses = nullptr;
    LiveQueryModel *m_units = nullptr;
    LiveQueryModel *m_tasks = nullptr;
    MacCourseDetail *m_detail = nullptr;
};
