#pragma once

#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** What the AI workspace and planning screens ask of the AI back-ends and the applied-session store. */
struct IntelligenceWorkspaceServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(IntelligenceWorkspaceServices, IntelligenceWorkspaceServices)
};

/** The task screens' services: the main context, clock and calendar the AI screens read tasks through. */
struct WorkspaceTaskServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};
