#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class TypedDefaults;

/**
 * Whether the student may see their data yet: consent is due while the accepted privacy revision
 * is below 2 or the last-seen release differs from this one. Continuing records the consent;
 * declining writes nothing and ends the run.
 */
class PrivacyGate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool needsWelcome READ needsWelcome NOTIFY needsWelcomeChanged)
    Q_PROPERTY(bool isUpgrade READ isUpgrade NOTIFY needsWelcomeChanged)
    Q_PROPERTY(bool acceptsAgreement READ acceptsAgreement WRITE setAcceptsAgreement NOTIFY acceptsAgreementChanged)
    Q_PROPERTY(QString currentReleaseVersion READ currentReleaseVersion CONSTANT)

public:
    static constexpr int requiredRevision = 2;

    /**
     * `releaseVersion` is this build's short version ("2.3" when empty); `hasExistingProfile` is
     * asked only while the stored revision is 0 or below; `terminate` marks the window lifecycle
     * as terminating and quits.
     */
    PrivacyGate(std::shared_ptr<TypedDefaults> defaults, QString releaseVersion, std::function<bool()> hasExistingProfile,
                std::function<void()> terminate, QObject *parent = nullptr);

    [[nodiscard]] bool needsWelcome() const;
    [[nodiscard]] bool isUpgrade() const;
    [[nodiscard]] bool acceptsAgreement() const { return m_acceptsAgreement; }
    void setAcceptsAgreement(bool accepts);
    [[nodiscard]] QString currentReleaseVersion() const { return m_releaseVersion; }

    [[nodiscard]] int privacyRevision() const;
    [[nodiscard]] QString seenWhatsNewVersion() const;

    /** A first-time student must have ticked the agreement; otherwise this does nothing. */
    Q_INVOKABLE void continueConsent();
    Q_INVOKABLE void decline();

Q_SIGNALS:
    void needsWelcomeChanged();
    void acceptsAgreementChanged();

private:
    std::shared_ptr<TypedDefaults> m_defaults;
    QString m_releaseVersion;
    std::function<bool()> m_hasExistingProfile;
    std::function<void()> m_terminate;
    bool m_acceptsAgreement = false;
};
