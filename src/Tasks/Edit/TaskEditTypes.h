#pragma once

#include "Tasks/Edit/TaskEditServices.h"

#include <QtQml/QQmlEngine>

/** QML's `TaskEditing` singleton: the services the edit form and academic-planning views use. */
struct TaskEditServicesForeign
{
    Q_GADGET
    QML_FOREIGN(TaskEditServices)
    QML_NAMED_ELEMENT(TaskEditing)
    QML_SINGLETON

public:
    static TaskEditServices *create(QQmlEngine *, QJSEngine *)
    {
        // Without a composition root (a view test) the views find no task rather than fail.
        if (!TaskEditServices::shared)
            return new TaskEditServices({});
        QJSEngine::setObjectOwnership(TaskEditServices::shared, QJSEngine::CppOwnership);
        return TaskEditServices::shared;
    }
};
