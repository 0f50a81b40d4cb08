#include "WritingProcess/WritingFrameImage.h"

#include "Imaging/HeifImage.h"
#include "Platform/AppPaths.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>

namespace WritingFrameImage {

bool canEncodeHeic()
{
    return HeifImage::canEncode();
}

Result<QByteArray> encodeHeic(const QImage &image, int quality)
{
    return HeifImage::encode(image, quality);
}

Result<Written> writeImage(const QImage &image, const QUuid &projectID, const QUuid &frameID, Date capturedAt,
                           const WritingProcessStorage &storage, bool allowHeic)
{
    if (auto folders = storage.ensureDirectories(projectID); !folders)
        return Failure{folders.error()};
    const auto sizeOf = [](const QString &path) { return QFileInfo(path).size(); };
    if (allowHeic) {
        if (auto heic = encodeHeic(image, 78)) {
            const QString name = WritingProcessStorage::makeFrameFileName(capturedAt, frameID, QStringLiteral("heic"));
            const QString path = storage.frameURL(projectID, name);
            if (AppPaths::writeFileAtomically(path, *heic))
                return Written{name, sizeOf(path)};
        }
    }
    const QString name = WritingProcessStorage::makeFrameFileName(capturedAt, frameID, QStringLiteral("jpg"));
    const QString path = storage.frameURL(projectID, name);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(82);
    if (!writer.canWrite())
        return Failure{QStringLiteral("Unable to create image encoder destination.")};
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888)))
        return Failure{QStringLiteral("Failed to finalize captured screenshot.")};
    if (!AppPaths::writeFileAtomically(path, bytes))
        return Failure{QStringLiteral("Failed to finalize captured screenshot.")};
    return Written{name, sizeOf(path)};
}

QImage load(const QString &path, int maxPixelSize)
{
    if (path.isEmpty())
        return {};
    QImage image;
    if (path.endsWith(QLatin1String(".heic"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        image = HeifImage::decode(file.readAll(), maxPixelSize);
    } else {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        if (maxPixelSize > 0) {
            const QSize size = reader.size();
            if (size.isValid() && std::max(size.width(), size.height()) > maxPixelSize)
                reader.setScaledSize(size.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio));
        }
        image = reader.read();
    }
    if (!image.isNull() && maxPixelSize > 0 && std::max(image.width(), image.height()) > maxPixelSize)
        image = image.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace WritingFrameImage
