#pragma once

#include "Intelligence/Chat/AIChatSession.h"
#include "Intelligence/Core/TindrelIntelligence.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Theme/TindrelQmlSingleton.h"

/** The AI facade every AI screen asks, as the composition root hands it to each engine. */
struct TindrelIntelligenceSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(TindrelIntelligence, TindrelIntelligence)
};

/** The local-model manager the AI settings drive: downloads, updates, selection and removal. */
struct LocalAIModelManagerSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(LocalAIModelManager, LocalAIModelManager)
};

/** The one study chat: its saved conversations, the open one and the reply in progress. */
struct AIChatSessionSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(AIChatSession, AIChatSession)
};
