#pragma once

#include "Intelligence/Models/DownloadProxyResolver.h"
#include "Theme/TindrelQmlSingleton.h"

#include <QtCore/QObject>

#include <memory>

class AIAPIKeychain;
class AIBackendStore;
class AIPriorityModeSetting;
class AISmartPriorityScanner;
class AISmartPriorityState;
class AppleFoundationModelEngine;
class LocalAIModelManager;
class OpenAICompatibleClient;
class TypedDefaults;

/**
 * What the AI settings page, the model sheet and the per-task priority control work with, as the
 * composition root (or a test) builds it once: the model manager, the back-end store with its
 * keyring, the remote client for connection tests, the defaults, and the priority machinery. Any
 * part may be null; the views then show what they can without it.
 */
class IntelligenceSettingsServices : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        LocalAIModelManager *models = nullptr;
        AIBackendStore *backends = nullptr;
        AIAPIKeychain *keychain = nullptr;
        const OpenAICompatibleClient *remote = nullptr;
        const AppleFoundationModelEngine *onDevice = nullptr;
        std::shared_ptr<TypedDefaults> defaults;
        AIPriorityModeSetting *priorityMode = nullptr;
        AISmartPriorityState *smartPriority = nullptr;
        AISmartPriorityScanner *scanner = nullptr;
        /** What the shown download route's decision may read of the machine, as the downloads do. */
        DownloadProxyResolver::Surroundings proxySurroundings = {};
    };

    explicit IntelligenceSettingsServices(Parts parts, QObject *parent = nullptr)
        : QObject(parent), m_parts(std::move(parts))
    {
    }

    [[nodiscard]] const Parts &parts() const { return m_parts; }

private:
    Parts m_parts;
};

/** The settings' services as each engine is handed them. */
struct IntelligenceSettingsServicesSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(IntelligenceSettingsServices, IntelligenceSettingsServices)
};
