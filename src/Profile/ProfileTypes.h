#pragma once

#include "Profile/ProfileAvatarStorage.h"

#include "Theme/TindrelQmlSingleton.h"

/** QML's `ProfileAvatars` singleton: the one picture storage the composition root made. */
struct ProfileAvatarStorageSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(ProfileAvatarStorage, ProfileAvatars)
};
