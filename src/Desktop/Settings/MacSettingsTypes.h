#pragma once

#include "Desktop/Settings/MacSettingsServices.h"

#include <QtQml/QQmlEngine>

/** QML's `MacSettings` singleton: the services the composition root prepared for the settings window. */
struct MacSettingsServicesForeign
{
    Q_GADGET
    QML_FOREIGN(MacSettingsServices)
    QML_NAMED_ELEMENT(MacSettings)
    QML_SINGLETON

public:
    static inline MacSettingsServices *instance = nullptr;
    static MacSettingsServices *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};
