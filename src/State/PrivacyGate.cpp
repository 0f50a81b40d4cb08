#include "State/PrivacyGate.h"

#include "Platform/TypedDefaults.h"

#include <algorithm>
#include <limits>

namespace {
const QString revisionKey = QStringLiteral("tindrel.acceptedPrivacyRevision");
const QString versionKey = QStringLiteral("tindrel.lastSeenWhatsNewVersion");
} // namespace

PrivacyGate::PrivacyGate(std::shared_ptr<TypedDefaults> defaults, QString releaseVersion,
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
    // A value of another type reads as the default, as an unreadable setting would.
    const qint64 revision = m_defaults->integer(revisionKey).valueOr(0);
    return int(std::clamp<qint64>(revision, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString PrivacyGate::seenWhatsNewVersion() const
{
    return m_defaults->text(versionKey).valueOr(QString());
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
    m_defaults->setInteger(revisionKey, requiredRevision);
    m_defaults->setText(versionKey, m_releaseVersion);
    (void)m_defaults->sync();
    if (wasDue != needsWelcome())
        Q_EMIT needsWelcomeChanged();
}

void PrivacyGate::decline()
{
    if (m_terminate)
        m_terminate();
}

#include "moc_PrivacyGate.cpp"
