#pragma once

#include "State/DataWorkspace.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "State/ShellAlertQueue.h"
#include "State/ShellState.h"
#include "State/TindrelStore.h"

#include <QtQml/QQmlEngine>

/** QML's `Shell` singleton: the scenes' state the composition root prepared. */
struct ShellStateForeign
{
    Q_GADGET
    QML_FOREIGN(ShellState)
    QML_NAMED_ELEMENT(Shell)
    QML_SINGLETON

public:
    static inline ShellState *instance = nullptr;
    static ShellState *create(QQmlEngine *, QJSEngine *)
    {
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};

struct PrivacyGateForeign
{
    Q_GADGET
    QML_FOREIGN(PrivacyGate)
    QML_NAMED_ELEMENT(PrivacyGate)
    QML_UNCREATABLE("Made by the application")
};

struct RootContentStateForeign
{
    Q_GADGET
    QML_FOREIGN(RootContentState)
    QML_NAMED_ELEMENT(RootContentState)
    QML_UNCREATABLE("Made by the application")
};

struct ShellAlertQueueForeign
{
    Q_GADGET
    QML_FOREIGN(ShellAlertQueue)
    QML_NAMED_ELEMENT(ShellAlertQueue)
    QML_UNCREATABLE("Made by the application")
};

struct TindrelStoreForeign
{
    Q_GADGET
    QML_FOREIGN(TindrelStore)
    QML_NAMED_ELEMENT(TindrelStore)
    QML_UNCREATABLE("Made by the data workspace")
};
