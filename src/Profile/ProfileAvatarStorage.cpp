#include "Profile/ProfileAvatarStorage.h"

#include "Platform/AppPaths.h"
#include "Platform/SafeFileReader.h"
#include "Platform/TypedDefaults.h"
#include "Profile/ProfileAvatarInitials.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>

ProfileAvatarStorage::ProfileAvatarStorage(QString folder, std::shared_ptr<TypedDefaults> defaults, QObject *parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_defaults(std::move(defaults))
{
}

ProfileAvatarStorage::~ProfileAvatarStorage() = default;

QString ProfileAvatarStorage::filePath() const
{
    return m_folder.isEmpty() ? QString() : m_folder + u'/' + fileName;
}

bool ProfileAvatarStorage::hasCustomAvatar() const
{
    return !m_folder.isEmpty() && QFileInfo::exists(filePath());
}

QImage ProfileAvatarStorage::image() const
{
    if (m_hasLoadedImage)
        return m_cachedImage;
    m_hasLoadedImage = true;
    if (m_folder.isEmpty())
        return {};
    // Our own file, but it may have been replaced behind our back: read as our files are (a stored
    // picture of 512 pixels a side takes a few megabytes at most) and decoded with the same bounds.
    auto bytes = SafeFileReader::read(filePath(), qint64(32) << 20);
    if (!bytes)
        return {};
    QBuffer file(&*bytes);
    file.open(QIODevice::ReadOnly);
    auto decoded = thumbnail(&file);
    m_cachedImage = decoded ? decoded.value() : QImage();
    return m_cachedImage;
}

qint64 ProfileAvatarStorage::revision() const
{
    return m_defaults->integer(revisionKey).valueOr(0);
}

Result<QImage, ProfileAvatarError> ProfileAvatarStorage::thumbnail(QIODevice *source)
{
    QImageReader reader(source);
    reader.setAllocationLimit(decodeAllocationLimitMB);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // Raster pictures only: a vector picture (SVG) can pull in other files of the disk as it is drawn.
    static const QList<QByteArray> rasterFormats{"png", "jpeg", "jpg", "gif", "bmp", "webp", "tiff", "tif", "heic", "heif"};
    if (!reader.canRead() || !rasterFormats.contains(reader.format().toLower()) || !size.isValid() || size.isEmpty()
        || qint64(size.width()) * qint64(size.height()) > maximumSourcePixels)
        return Failure{ProfileAvatarError{}};
    // Orientation swaps the sides only after decoding; scaling while decoding keeps both in bounds.
    const QSize scaled = size.scaled(QSize(maximumPixelSize, maximumPixelSize), Qt::KeepAspectRatio);
    if (size.width() > maximumPixelSize || size.height() > maximumPixelSize)
        reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull())
        return Failure{ProfileAvatarError{}};
    if (image.width() > maximumPixelSize || image.height() > maximumPixelSize)
        image = image.scaled(maximumPixelSize, maximumPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

Result<void, ProfileAvatarError> ProfileAvatarStorage::saveFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{ProfileAvatarError{}};
    return store(&file);
}

Result<void, ProfileAvatarError> ProfileAvatarStorage::saveData(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return store(&buffer);
}

Result<void, ProfileAvatarError> ProfileAvatarStorage::store(QIODevice *source)
{
    auto made = thumbnail(source);
    if (!made)
        return Failure{made.error()};
    if (m_folder.isEmpty())
        return Failure{ProfileAvatarError{}};
    if (auto folder = AppPaths::ensureFolder(m_folder); !folder)
        return Failure{ProfileAvatarError{ProfileAvatarError::Kind::fileSystem, folder.error()}};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!made.value().save(&buffer, "PNG"))
        return Failure{ProfileAvatarError{ProfileAvatarError::Kind::fileWriteUnknown, {}}};
    if (auto written = AppPaths::writeFileAtomically(filePath(), png); !written)
        return Failure{ProfileAvatarError{ProfileAvatarError::Kind::fileSystem, written.error()}};
    m_cachedImage = made.value();
    m_hasLoadedImage = true;
    bumpRevision();
    return {};
}

Result<void, ProfileAvatarError> ProfileAvatarStorage::remove()
{
    if (!hasCustomAvatar())
        return {};
    QFile file(filePath());
    if (!file.remove())
        return Failure{ProfileAvatarError{ProfileAvatarError::Kind::fileSystem, file.errorString()}};
    m_cachedImage = QImage();
    m_hasLoadedImage = true;
    bumpRevision();
    return {};
}

void ProfileAvatarStorage::bumpRevision()
{
    m_defaults->setInteger(revisionKey, revision() + 1);
    Q_EMIT revisionChanged();
}

QString ProfileAvatarStorage::initials(const QString &name)
{
    return ProfileAvatarInitials::of(name);
}

#include "moc_ProfileAvatarStorage.cpp"
