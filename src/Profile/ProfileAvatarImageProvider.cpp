#include "Profile/ProfileAvatarImageProvider.h"

#include "Profile/ProfileAvatarStorage.h"

ProfileAvatarImageProvider::ProfileAvatarImageProvider(ProfileAvatarStorage *storage)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , m_storage(storage)
{
}

QImage ProfileAvatarImageProvider::requestImage(const QString &, QSize *size, const QSize &)
{
    // Image providers run on the GUI thread for this type, where the storage lives.
    const QImage image = m_storage ? m_storage->image() : QImage();
    if (size)
        *size = image.size();
    return image;
}
