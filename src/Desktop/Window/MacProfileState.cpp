#include "Desktop/Window/MacProfileState.h"

#include "Models/Curriculum.h"
#include "Profile/ProfileAvatarStorage.h"
#include "State/TindrelStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>

MacProfileState::MacProfileState(QObject *parent)
    : QObject(parent)
{
}

MacProfileState::~MacProfileState() = default;

void MacProfileState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &TindrelStore::userNameChanged, this, &MacProfileState::storeNameChanged);
        connect(m_store, &TindrelStore::curriculumChanged, this, &MacProfileState::profileChanged);
        m_fields.setNameText(m_store->userName());
    }
    Q_EMIT storeChanged();
    Q_EMIT nameTextChanged();
    Q_EMIT profileChanged();
}

void MacProfileState::setAvatars(ProfileAvatarStorage *avatars)
{
    if (m_avatars == avatars)
        return;
    if (m_avatars)
        disconnect(m_avatars, nullptr, this, nullptr);
    m_avatars = avatars;
    if (m_avatars)
        connect(m_avatars, &ProfileAvatarStorage::revisionChanged, this, &MacProfileState::avatarChanged);
    Q_EMIT avatarsChanged();
    Q_EMIT avatarChanged();
}

void MacProfileState::storeNameChanged()
{
    Q_EMIT profileChanged();
    if (m_fields.takeStoreName(*m_store))
        Q_EMIT nameTextChanged();
}

QString MacProfileState::headerName() const
{
    const QString name = m_store ? m_store->userName() : QString();
    return name.isEmpty() ? QCoreApplication::translate("MacProfileView", "Profile") : name;
}

QString MacProfileState::headerSubtitle() const
{
    const Curriculum curriculum = m_store ? m_store->curriculum() : Curriculum();
    return curriculum.badge() + QStringLiteral(" · ") + QCoreApplication::translate("MacProfileView", "Learning Space");
}

QStringList MacProfileState::curriculumTitles()
{
    return ProfileFields::curriculumTitles();
}

int MacProfileState::curriculumIndex() const
{
    return ProfileFields::curriculumIndex(m_store);
}

bool MacProfileState::hasCustomAvatar() const
{
    return m_avatars && m_avatars->hasCustomAvatar();
}

void MacProfileState::editName(const QString &text)
{
    if (!m_store)
        return;
    if (m_fields.setNameText(text))
        Q_EMIT nameTextChanged();
    m_fields.storeName(*m_store);
}

void MacProfileState::selectCurriculum(int index)
{
    ProfileFields::selectCurriculum(m_store, index);
}

void MacProfileState::chooseImageFile(const QUrl &file)
{
    if (!m_avatars || file.isEmpty())
        return;
    if (!file.isLocalFile()) {
        setAvatarError(ProfileAvatarError{}.description());
        return;
    }
    if (auto saved = m_avatars->saveFromFile(file.toLocalFile()); !saved)
        setAvatarError(saved.error().description());
}

void MacProfileState::removeAvatar()
{
    if (!m_avatars)
        return;
    if (auto removed = m_avatars->remove(); !removed)
        setAvatarError(removed.error().description());
}

void MacProfileState::clearAvatarError()
{
    setAvatarError(QString());
}

void MacProfileState::setAvatarError(const QString &error)
{
    if (m_avatarError == error)
        return;
    m_avatarError = error;
    Q_EMIT avatarErrorChanged();
}

QUrl MacProfileState::picturesFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

#include "moc_MacProfileState.cpp"
