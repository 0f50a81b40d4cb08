#pragma once

#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** QML's `TaskServices` singleton in Tindrel.Tasks.Edit: the services the edit form and academic-planning views are given. */
struct TaskEditTaskServices
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};
