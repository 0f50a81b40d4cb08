#pragma once

#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** QML's `TaskServices` singleton in Tindrel.Dashboard: the services the dashboard's states are given. */
struct DashboardTaskServices
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};
