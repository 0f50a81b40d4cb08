#include "Intelligence/Core/AIServices.h"

AIServices::AIServices(Clock *clock, TypedDefaults *defaults, LocalAIModelSource *localModels, LocalAIRuntime *runtime,
                       const AIProxyChoice *proxyChoice, MLXLiveTelemetry *telemetry)
    : m_proxyChoice(proxyChoice),
      m_ownTelemetry(telemetry ? nullptr : std::make_unique<MLXLiveTelemetry>()),
      m_telemetry(telemetry ? telemetry : m_ownTelemetry.get()),
      m_keychain(std::make_unique<AIAPIKeychain>(&m_secrets)),
      m_engine(std::make_unique<AppleFoundationModelEngine>(&m_onDeviceModel, m_telemetry, clock)),
      m_client(std::make_unique<OpenAICompatibleClient>(clock, m_telemetry, proxyChoice)),
      m_store(std::make_unique<AIBackendStore>(defaults, m_keychain.get(), m_engine.get())),
      m_intelligence(std::make_unique<TindrelIntelligence>(m_store.get(), m_client.get(), m_engine.get(),
                                                           localModels ? localModels : &m_noLocalModels, runtime, clock))
{
}

AIServices::~AIServices() = default;
