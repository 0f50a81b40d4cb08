#pragma once

#include "Platform/Result.h"
#include "Profile/ProfileAvatarError.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>

class TypedDefaults;

/**
 * The student's profile picture: one PNG of at most 512 pixels on its longer side, decoded at most
 * once per process and cached, every change announced by raising "tindrel.profileAvatarRevision".
 * Decoding is bounded: headers that claim absurd sizes are refused before any pixel is read.
 */
class ProfileAvatarStorage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY revisionChanged)

public:
    static constexpr int maximumPixelSize = 512;
    /** Larger sources are refused unread: a photo of any camera stays well below it. */
    static constexpr qint64 maximumSourcePixels = 60'000'000;
    /** Megabytes QImageReader may allocate for one decode. */
    static constexpr int decodeAllocationLimitMB = 256;
    static inline const QString revisionKey = QStringLiteral("tindrel.profileAvatarRevision");
    static inline const QString fileName = QStringLiteral("ProfileAvatar.png");

    /**
     * `folder` is the picture's folder ("…/Tindrel", never the edition's suffixed folder); empty
     * when there is no data folder. The revision lives in `defaults`.
     */
    ProfileAvatarStorage(QString folder, std::shared_ptr<TypedDefaults> defaults, QObject *parent = nullptr);
    ~ProfileAvatarStorage() override;

    /** The file on disk, not the cache, decides. */
    [[nodiscard]] Q_INVOKABLE bool hasCustomAvatar() const;
    /** The cached picture; the first call reads the file once. */
    [[nodiscard]] QImage image() const;
    [[nodiscard]] bool hasImage() const { return !image().isNull(); }
    /** The initials an avatar shows without a picture. */
    [[nodiscard]] Q_INVOKABLE static QString initials(const QString &name);
    [[nodiscard]] qint64 revision() const;
    [[nodiscard]] QString filePath() const;

    [[nodiscard]] Result<void, ProfileAvatarError> saveFromFile(const QString &path);
    [[nodiscard]] Result<void, ProfileAvatarError> saveData(const QByteArray &data);
    /** Nothing to remove is no error and changes nothing. */
    [[nodiscard]] Result<void, ProfileAvatarError> remove();

    /** The thumbnail step on its own, for tests of bounded decoding: upright, ≤ 512 px. */
    [[nodiscard]] static Result<QImage, ProfileAvatarError> thumbnail(class QIODevice *source);

Q_SIGNALS:
    void revisionChanged();

private:
    Result<void, ProfileAvatarError> store(class QIODevice *source);
    void bumpRevision();

    QString m_folder;
    std::shared_ptr<TypedDefaults> m_defaults;
    mutable QImage m_cachedImage;
    mutable bool m_hasLoadedImage = false;
};
