#pragma once

#include "Intelligence/Core/AIAPIKeychain.h"
#include "Intelligence/Core/AIBackendStore.h"
#include "Intelligence/Core/AppleFoundationModelEngine.h"
#include "Intelligence/Core/MLXLiveTelemetry.h"
#include "Intelligence/Core/OpenAICompatibleClient.h"
#include "Intelligence/Core/TindrelIntelligence.h"

#include <memory>

class Clock;
class TypedDefaults;

/**
 * The AI back-ends as the application builds them once: keys in the system keyring, no on-device
 * system model on this platform, the remote client, the back-end store, the live statistics and the
 * facade. Model delivery hands in its model source and the local runtime when it has them; until
 * then nothing is installed and the local road reports that local inference is unavailable. The
 * live statistics are the local runtime's too: hand in the `telemetry` it reports to, or they are
 * made here.
 */
class AIServices
{
public:
    AIServices(Clock *clock, TypedDefaults *defaults, LocalAIModelSource *localModels = nullptr,
               LocalAIRuntime *runtime = nullptr, const AIProxyChoice *proxyChoice = nullptr,
               MLXLiveTelemetry *telemetry = nullptr);
    ~AIServices();
    AIServices(const AIServices &) = delete;
    AIServices &operator=(const AIServices &) = delete;

    /** Fills the key cache from the keyring; awaited once at start, before the first request. */
    QCoro::Task<void> start() { return m_store->loadKeys(); }

    [[nodiscard]] TindrelIntelligence *intelligence() const { return m_intelligence.get(); }
    [[nodiscard]] AIBackendStore *backendStore() const { return m_store.get(); }
    [[nodiscard]] AIAPIKeychain *keychain() const { return m_keychain.get(); }
    [[nodiscard]] MLXLiveTelemetry *telemetry() const { return m_telemetry; }
    [[nodiscard]] OpenAICompatibleClient *remoteClient() const { return m_client.get(); }
    /** The proxy choice handed in, or null: the system's proxy settings apply. */
    [[nodiscard]] const AIProxyChoice *proxyChoice() const { return m_proxyChoice; }
    [[nodiscard]] AppleFoundationModelEngine *onDeviceEngine() const { return m_engine.get(); }

private:
    const AIProxyChoice *m_proxyChoice;
    NoLocalAIModels m_noLocalModels;
    QtKeychainSecretStore m_secrets;
    NoOnDeviceLanguageModel m_onDeviceModel;
    std::unique_ptr<MLXLiveTelemetry> m_ownTelemetry;
    MLXLiveTelemetry *m_telemetry;
    std::unique_ptr<AIAPIKeychain> m_keychain;
    std::unique_ptr<AppleFoundationModelEngine> m_engine;
    std::unique_ptr<OpenAICompatibleClient> m_client;
    std::unique_ptr<AIBackendStore> m_store;
    std::unique_ptr<TindrelIntelligence> m_intelligence;
};
