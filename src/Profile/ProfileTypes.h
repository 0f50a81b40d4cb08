#pragma once

#include "Profile/ProfileAvatarStorage.h"

#include <QtQml/QQmlEngine>

/** QML's `ProfileAvatars` singleton: the one picture storage the composition root made. */
struct ProfileAvatarStorageForeign
{
    Q_GADGET
    QML_FOREIGN(ProfileAvatarStorage)
    QML_NAMED_ELEMENT(ProfileAvatars)
    QML_SINGLETON

public:
    static inline ProfileAvatarStorage *instance = nullptr;
    static ProfileAvatarStorage *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};
