#pragma once

#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "Theme/TindrelQmlSingleton.h"

/** The school-connection services as the views' singleton `ManageBacConnection`. */
struct ManageBacConnectionServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(ManageBacConnectionServices, ManageBacConnection)
};
