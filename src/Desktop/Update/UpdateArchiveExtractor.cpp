#include "Desktop/Update/UpdateArchiveExtractor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace UpdateArchiveExtractor {

namespace {

QString refused(const QString &name)
{
    return QCoreApplication::translate("UpdateArchiveExtractor", "The update archive holds an unsafe entry: %1").arg(name);
}

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

bool isSafeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    QStringList parts = name.split(QLatin1Char('/'));
    if (parts.last().isEmpty()) // a folder entry ends with "/"
        parts.removeLast();
    for (const QString &part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return !parts.isEmpty();
}

bool isSafeLinkTarget(const QString &entry, const QString &target)
{
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || target.contains(QLatin1Char('\\')))
        return false;
    QStringList path = entry.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    path.removeLast(); // the link's own folder
    for (const QString &part : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (path.isEmpty())
                return false;
            path.removeLast();
        } else {
            path.append(part);
        }
    }
    return true;
}

Result<void> extract(const QString &archivePath, const QString &folder)
{
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive)
        return Failure{QCoreApplication::translate("UpdateArchiveExtractor", "The update archive cannot be opened.")};

    struct Link
    {
        QString name;
        QByteArray target;
    };
    QList<Link> links;
    QSet<QString> linkNames;
    QList<zip_uint64_t> files;
    qint64 expansion = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // First pass: every name checked, links collected, before anything is written.
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (!isSafeEntryName(name))
            return Failure{refused(name)};
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive.get(), zip_uint64_t(i), 0, &system, &attributes);
        const mode_t mode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;
        zip_stat_t stat;
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            return Failure{refused(name)};
        expansion += qint64(stat.size);
        if (expansion > largestExpansion)
            return Failure{refused(name)};
        if (S_ISLNK(mode)) {
            std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
            QByteArray target(qsizetype(std::min<zip_uint64_t>(stat.size, 4096)), Qt::Uninitialized);
            if (!entry || stat.size > 4096 || zip_fread(entry.get(), target.data(), zip_uint64_t(target.size())) != target.size()
                || !isSafeLinkTarget(name, QString::fromUtf8(target)))
                return Failure{refused(name)};
            links.append({name, target});
            linkNames.insert(name);
        } else if (!name.endsWith(QLatin1Char('/'))) {
            files.append(zip_uint64_t(i));
        }
    }
    const auto throughLink = [&linkNames](const QString &name) {
        QString prefix;
        const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            prefix += (i ? QStringLiteral("/") : QString()) + parts[i];
            if (linkNames.contains(prefix))
                return true;
        }
        return false;
    };

    const QDir root(folder);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        if (name.endsWith(QLatin1Char('/')) && !linkNames.contains(name)) {
            if (throughLink(name) || !root.mkpath(name))
                return Failure{refused(name)};
        }
    }
    for (zip_uint64_t index : files) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS));
        if (throughLink(name) || !root.mkpath(QFileInfo(name).path()))
            return Failure{refused(name)};
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive.get(), index, 0, &system, &attributes);
        const bool executable = system == ZIP_OPSYS_UNIX && (attributes >> 16) & S_IXUSR;
        // O_EXCL and O_NOFOLLOW: a duplicate entry or a planted link fails instead of being written through.
        const int fd = ::open(QFile::encodeName(root.filePath(name)).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              executable ? 0700 : 0600);
        if (fd < 0)
            return Failure{refused(name)};
        std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive.get(), index, 0));
        bool written = entry != nullptr;
        QByteArray buffer(65536, Qt::Uninitialized);
        zip_int64_t read = 0;
        while (written && (read = zip_fread(entry.get(), buffer.data(), zip_uint64_t(buffer.size()))) > 0)
            written = ::write(fd, buffer.constData(), size_t(read)) == read;
        written = written && read == 0;
        written = ::close(fd) == 0 && written;
        if (!written)
            return Failure{QCoreApplication::translate("UpdateArchiveExtractor", "The update archive is damaged: %1").arg(name)};
    }
    for (const Link &link : links) {
        if (throughLink(link.name) || !root.mkpath(QFileInfo(link.name).path())
            || ::symlink(link.target.constData(), QFile::encodeName(root.filePath(link.name)).constData()) != 0)
            return Failure{refused(link.name)};
    }
    return {};
}

} // namespace UpdateArchiveExtractor
