#pragma once

#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** The task services the chat window reads its open tasks and calendar from. */
struct ChatWindowTaskServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};
