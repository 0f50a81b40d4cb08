#include "Platform/SafeFileReader.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SafeFileReader::Error SafeFileReader::error(Problem problem, const QString &path, const QString &detail, qint64 limit)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString text;
    switch (problem) {
    case Problem::missing:
        text = QCoreApplication::translate("SafeFileReader", "“%1” does not exist.").arg(shown);
        break;
    case Problem::symbolicLink:
        text = QCoreApplication::translate("SafeFileReader", "“%1” is a symbolic link and was not followed.").arg(shown);
        break;
    case Problem::notRegular:
        text = QCoreApplication::translate("SafeFileReader", "“%1” is not a regular file and was not read.").arg(shown);
        break;
    case Problem::sharedFile:
        text = QCoreApplication::translate("SafeFileReader", "“%1” shares its data with another file (a hard link) and was not used.")
                   .arg(shown);
        break;
    case Problem::tooLarge:
        text = QCoreApplication::translate("SafeFileReader", "“%1” is larger than %2 and was not read.")
                   .arg(shown, QLocale().formattedDataSize(limit, 1, QLocale::DataSizeTraditionalFormat));
        break;
    case Problem::unreadable:
        text = QCoreApplication::translate("SafeFileReader", "“%1” could not be read: %2").arg(shown, detail);
        break;
    }
    return {problem, path, text};
}

Result<int, SafeFileReader::Error> SafeFileReader::open(const QString &path, int accessMode, bool soleName)
{
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting for its other end; for a
    // regular file it changes nothing.
    const int fd = ::open(QFile::encodeName(path).constData(), (accessMode & O_ACCMODE) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT)
            return Failure{error(Problem::missing, path)};
        if (code == ELOOP)
            return Failure{error(Problem::symbolicLink, path)};
        // A FIFO opened for writing without a reader answers ENXIO (a socket too); a folder opened
        // for writing, EISDIR.
        if (code == ENXIO || code == EISDIR)
            return Failure{error(Problem::notRegular, path)};
        return Failure{error(Problem::unreadable, path, QString::fromLocal8Bit(std::strerror(code)))};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int code = errno;
        ::close(fd);
        return Failure{error(Problem::unreadable, path, QString::fromLocal8Bit(std::strerror(code)))};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return Failure{error(Problem::notRegular, path)};
    }
    if (soleName && status.st_nlink != 1) {
        ::close(fd);
        return Failure{error(Problem::sharedFile, path)};
    }
    return fd;
}

Result<void, SafeFileReader::Error> SafeFileReader::checkSoleRegularFile(const QString &path)
{
    auto fd = open(path, O_RDONLY, true);
    if (!fd)
        return Failure{fd.error()};
    ::close(*fd);
    return {};
}

Result<QByteArray, SafeFileReader::Error> SafeFileReader::read(const QString &path, qint64 limit)
{
    auto opened = open(path, O_RDONLY);
    if (!opened)
        return Failure{opened.error()};
    const int fd = *opened;
    struct stat status {};
    (void)::fstat(fd, &status);
    if (status.st_size > limit) {
        ::close(fd);
        return Failure{error(Problem::tooLarge, path, {}, limit)};
    }
    // Never more than the bound, even when the file grew since its size was read.
    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(status.st_size, limit) + 1));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit)
                break;
            bytes.resize(qsizetype(std::min<qint64>(limit + 1, got * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            ::close(fd);
            return Failure{error(Problem::unreadable, path, QString::fromLocal8Bit(std::strerror(code)))};
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    if (got > limit)
        return Failure{error(Problem::tooLarge, path, {}, limit)};
    bytes.resize(qsizetype(got));
    return bytes;
}

Result<std::optional<QByteArray>, SafeFileReader::Error> SafeFileReader::readIfPresent(const QString &path, qint64 limit)
{
    auto bytes = read(path, limit);
    if (bytes)
        return std::optional<QByteArray>(std::move(*bytes));
    if (bytes.error().problem == Problem::missing)
        return std::optional<QByteArray>();
    return Failure{bytes.error()};
}
