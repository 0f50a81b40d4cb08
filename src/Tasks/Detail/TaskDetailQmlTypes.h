#pragma once

#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** QML's `TaskServices` singleton in Tindrel.Tasks.Detail: the services the detail screen's view-models are given. */
struct TaskDetailTaskServices
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};
