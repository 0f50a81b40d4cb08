#pragma once

#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Desktop/Window/MacQuitRequest.h"
#include "Desktop/Window/MacWindowServices.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** QML's `TaskServices` singleton in Tindrel.Desktop.Window: the task services of the window's states. */
struct MacWindowTaskServices
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};

/** QML's `MacWindow` singleton: the window's own parts the composition root prepared. */
struct MacWindowServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(MacWindowServices, MacWindow)
};

/** QML's `MacLifecycle` singleton: the window registry and the close alert. */
struct MacMainWindowLifecycleSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(MacMainWindowLifecycle, MacLifecycle)
};

/** QML's `MacQuit` singleton: the student's quit command and its question while a recording runs. */
struct MacQuitRequestSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(MacQuitRequest, MacQuit)
};
