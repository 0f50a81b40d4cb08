#pragma once

#include "Intelligence/Core/AIChatContext.h"
#include "Intelligence/Core/AIExternalBackend.h"
#include "Intelligence/Core/AppleFoundationModelEngine.h"

#include <QtCore/QObject>

class AIAPIKeychain;
class TypedDefaults;

/**
 * Which back-end answers AI requests and which remote services the student configured: profiles
 * and the active back-end in the user defaults as compact JSON, keys in the keyring, the
 * on-device model's availability, and the chat budget and label derived from the active back-end.
 * Lives on the main thread.
 */
class AIBackendStore : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *profilesKey = "tindrel.ai.externalProfiles.v1";
    static constexpr const char *activeBackendKey = "tindrel.ai.activeBackend.v1";

    AIBackendStore(TypedDefaults *defaults, AIAPIKeychain *keychain, const AppleFoundationModelEngine *appleEngine,
                   QObject *parent = nullptr);

    [[nodiscard]] AIActiveBackend activeBackend() const { return m_activeBackend; }
    [[nodiscard]] const QList<AIExternalAPIProfile> &profiles() const { return m_profiles; }
    [[nodiscard]] AppleFoundationAvailability appleAvailability() const { return m_appleAvailability; }

    /** Fills the key cache from the keyring for every stored profile; the composition root awaits it at start. */
    QCoro::Task<void> loadKeys();

    void refreshAppleAvailability();
    void select(const AIActiveBackend &backend);
    /**
     * Adds or replaces the profile (saved at once) and, when a key is given, stores it (a blank key
     * removes the stored one). The result is the keyring's: a refused key leaves the old one.
     */
    QCoro::Task<Result<void>> upsert(AIExternalAPIProfile profile, std::optional<QString> apiKey = std::nullopt);
    QCoro::Task<void> remove(QUuid id);
    void updateProfileModel(const QUuid &id, const QString &modelName);
    void updateProfileThinking(const QUuid &id, AIExternalThinking thinking);

    [[nodiscard]] std::optional<QString> apiKey(const QUuid &id) const;
    [[nodiscard]] std::optional<AIExternalAPIProfile> activeExternalProfile() const;
    /**
     * Where the active back-end sends the student's requests when they leave this computer: the
     * remote profile's name and host ("DeepSeek (api.deepseek.com)"); nothing while they stay here
     * (the local or the on-device model, a service on this computer's loopback, or an active
     * remote choice without its profile, which sends nothing). Every privacy statement says this.
     */
    [[nodiscard]] std::optional<QString> remoteDestination() const;
    [[nodiscard]] AIChatBudget chatBudget() const;

    struct TitleParts
    {
        QString name;
        QString tag;
        bool isReady = false;
        friend bool operator==(const TitleParts &, const TitleParts &) = default;
    };
    [[nodiscard]] TitleParts activeTitleParts(const std::optional<InstalledAIModel> &installedLocal) const;

signals:
    void activeBackendChanged();
    void profilesChanged();
    void appleAvailabilityChanged();

private:
    void load();
    void save();
    void setActive(const AIActiveBackend &backend);
    void setProfiles(QList<AIExternalAPIProfile> profiles);
    [[nodiscard]] const AIExternalAPIProfile *profile(const QUuid &id) const;

    TypedDefaults *m_defaults;
    AIAPIKeychain *m_keychain;
    const AppleFoundationModelEngine *m_appleEngine;
    AIActiveBackend m_activeBackend = AIActiveBackend::localMLX();
    QList<AIExternalAPIProfile> m_profiles;
    AppleFoundationAvailability m_appleAvailability = AppleFoundationAvailability::unsupportedOS;
};
