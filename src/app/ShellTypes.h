#pragma once

#include "State/DataWorkspace.h"
#include "State/PrivacyGate.h"
#include "State/RootContentState.h"
#include "State/ShellAlertQueue.h"
#include "State/ShellState.h"
#include "State/TindrelStore.h"

#include "Theme/TindrelQmlSingleton.h"

/** QML's `Shell` singleton: the scenes' state the composition root prepared. */
struct ShellStateSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(ShellState, Shell)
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
