#pragma once

#include "Desktop/Settings/MacSettingsServices.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** QML's `TaskServices` singleton in Tindrel.Desktop.Settings: the main context and task saves of the data tabs. */
struct MacSettingsTaskServices
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TaskServices, TaskServices)
};

/** QML's `MacSettings` singleton: the settings window's own parts the composition root prepared. */
struct MacSettingsServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(MacSettingsServices, MacSettings)
};
