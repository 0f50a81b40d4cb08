#include "State/PrivacyGate.h"

#include <QtCore/QSettings>

namespace {
const QString revisionKey = QStringLiteral("tindrel.acceptedPrivacyRevision");
const QString versionKey = QStringLiteral("tindrel.lastSeenWhatsNewVersion");
} // namespace

PrivacyGate::PrivacyGate(std::shared_ptr<QSettings> defaults, QString releaseVersion,
                         std::function<bool()> hasExistingProfile, std::function<void()> terminate, QObject *parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
    , m_releaseVersion(releaseVersion.isEmpty() ? QStringLiteral("2.3") : std::move(releaseVersion))
    , m_hasExistingProfile(std::move(hasExistingProfile))
    , m_terminate(std::move(terminate))
{
}

int PrivacyGate::privacyRevision() const
{
    bool ok = false;
    const int revision = m_defaults->value(revisionKey, 0).toInt(&ok);
    return ok ? revision : 0;
}

QString PrivacyGate::seenWhatsNewVersion() const
{
    return m_defaults->value(versionKey, QString()).toString();
}

bool PrivacyGate::needsWelcome() const
{
    if (privacyRevision() < requiredRevision)
        return true;
    return seenWhatsNewVersion() != m_releaseVersion;
}

bool PrivacyGate::isUpgrade() const
{
    if (privacyRevision() > 0)
        return true;
    return m_hasExistingProfile && m_hasExistingProfile();
}

void PrivacyGate::setAcceptsAgreement(bool accepts)
{
    if (m_acceptsAgreement == accepts)
        return;
    m_acceptsAgreement = accepts;
    Q_EMIT acceptsAgreementChanged();
}

void PrivacyGate::continueConsent()
{
    if (!isUpgrade() && !m_acceptsAgreement)
        return;
    const bool wasDue = needsWelcome();
    m_defaults->setValue(revisionKey, requiredRevision);
    m_defaults->setValue(versionKey, m_releaseVersion);
    m_defaults->sync();
    if (wasDue != needsWelcome())
        Q_EMIT needsWelcomeChanged();
}

void PrivacyGate::decline()
{
    if (m_terminate)
        m_terminate();
}
