#pragma once

#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** QML's `TaskServices` singleton in Tindrel.Desktop.Workspaces: what the pages' states are given. */
struct MacWorkspacesTaskServices
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};
