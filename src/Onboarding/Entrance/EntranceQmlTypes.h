#pragma once

#include "Onboarding/Entrance/EntranceMotionPreference.h"

#include <QtQml/qqmlregistration.h>

/** `EntranceMotionPreference` in QML: whether the desktop asks for reduced motion. */
struct EntranceMotionPreferenceForeign
{
    Q_GADGET
    QML_FOREIGN(EntranceMotionPreference)
    QML_NAMED_ELEMENT(EntranceMotionPreference)
};
