#pragma once

#include <QtCore/QPointer>
#include <QtQuick/QQuickImageProvider>

class ProfileAvatarStorage;

/** "image://profileavatar/<revision>": the cached profile picture, never decoded again per view. */
class ProfileAvatarImageProvider : public QQuickImageProvider
{
public:
    explicit ProfileAvatarImageProvider(ProfileAvatarStorage *storage);
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static inline const QString providerId = QStringLiteral("profileavatar");

private:
    QPointer<ProfileAvatarStorage> m_storage;
};
