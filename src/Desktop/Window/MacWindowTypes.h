#pragma once

#include "Desktop/Window/MacMainWindowLifecycle.h"
#include "Desktop/Window/MacMainWindowState.h"
#include "Desktop/Window/MacProfileState.h"
#include "Desktop/Window/MacSidebarState.h"
#include "Desktop/Window/MacWindowServices.h"

#include <QtQml/QQmlEngine>

/** QML's `MacWindow` singleton: the services the composition root prepared for the main window. */
struct MacWindowServicesForeign
{
    Q_GADGET
    QML_FOREIGN(MacWindowServices)
    QML_NAMED_ELEMENT(MacWindow)
    QML_SINGLETON

public:
    static inline MacWindowServices *instance = nullptr;
    static MacWindowServices *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};

/** QML's `MacLifecycle` singleton: the window registry and the close alert. */
struct MacMainWindowLifecycleForeign
{
    Q_GADGET
    QML_FOREIGN(MacMainWindowLifecycle)
    QML_NAMED_ELEMENT(MacLifecycle)
    QML_SINGLETON

public:
    static inline MacMainWindowLifecycle *instance = nullptr;
    static MacMainWindowLifecycle *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};

struct MacMainWindowStateForeign
{
    Q_GADGET
    QML_FOREIGN(MacMainWindowState)
    QML_NAMED_ELEMENT(MacMainWindowState)
};

struct MacSidebarStateForeign
{
    Q_GADGET
    QML_FOREIGN(MacSidebarState)
    QML_NAMED_ELEMENT(MacSidebarState)
};

struct MacProfileStateForeign
{
    Q_GADGET
    QML_FOREIGN(MacProfileState)
    QML_NAMED_ELEMENT(MacProfileState)
};
