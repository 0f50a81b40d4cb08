#include "Intelligence/Chat/AIChatDisk.h"

#include "Intelligence/Core/AIText.h"
#include "Intelligence/Models/LocalAIError.h"
#include "Platform/AppPaths.h"
#include "Platform/SafeFileReader.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <qcoro/qcorofuture.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

AIChatStorageError storageError(AIChatStorageError::Kind kind, QString description, QString path = {})
{
    return {kind, std::move(description), std::move(path)};
}


// The path with every link that exists resolved: the nearest existing ancestor is resolved and
// the parts that do not exist yet are appended unchanged.
QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(path);
    QStringList missing;
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return QDir::cleanPath(path);
        missing.prepend(QFileInfo(existing).fileName());
        existing = parent;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty()) // a dangling link
        resolved = QFileInfo(existing).symLinkTarget();
    for (const QString &part : missing)
        resolved += QLatin1Char('/') + part;
    return QDir::cleanPath(resolved);
}

QString standardisedRoot(const QString &root)
{
    // A linked home folder is common: the folders above the AI data are taken as they resolve.
    const QFileInfo info(QDir::cleanPath(root));
    return QDir::cleanPath(resolvedPath(info.path()) + QLatin1Char('/') + info.fileName());
}

} // namespace

AIChatDisk::AIChatDisk(QString root) : m_root(standardisedRoot(root))
{
    m_worker.setMaxThreadCount(1);
}

AIChatDisk::~AIChatDisk()
{
    m_worker.waitForDone();
}

Result<QString, AIChatStorageError> AIChatDisk::url() const
{
    const QString file = m_root + QLatin1Char('/') + QLatin1String(fileName);
    if (resolvedPath(m_root) != m_root || resolvedPath(file) != file)
        return Failure{storageError(AIChatStorageError::Kind::unsafeStorage,
                                    LocalAIError(LocalAIError::Case::unsafeStorage).errorDescription())};
    return file;
}

QCoro::Task<Result<QList<AIChatThread>, AIChatStorageError>> AIChatDisk::load()
{
    // The job is made in its own statement: a temporary inside the awaited expression is not safe here.
    auto job = [this] { return loadNow(); };
    QFuture<Result<QList<AIChatThread>, AIChatStorageError>> future = QtConcurrent::run(&m_worker, job);
    auto result = co_await future;
    co_return result;
}

QCoro::Task<Result<void, AIChatStorageError>> AIChatDisk::save(QList<AIChatThread> threads, qint64 revision)
{
    auto job = [this, threads = std::move(threads), revision] { return saveNow(threads, revision); };
    QFuture<Result<void, AIChatStorageError>> future = QtConcurrent::run(&m_worker, job);
    auto result = co_await future;
    co_return result;
}

Result<QList<AIChatThread>, AIChatStorageError> AIChatDisk::loadNow() const
{
    using Kind = AIChatStorageError::Kind;
    const auto file = url();
    if (!file)
        return Failure{file.error()};
    const QString shown = QDir::toNativeSeparators(*file);
    // Opened without following a link and without waiting for a writer: a FIFO put in the file's
    // place would otherwise hold the read for ever. Only a regular file is read.
    const auto read = SafeFileReader::readIfPresent(*file, sizeLimit);
    if (!read) {
        switch (read.error().problem) {
        case SafeFileReader::Problem::symbolicLink:
            return Failure{storageError(Kind::unsafeStorage, LocalAIError(LocalAIError::Case::unsafeStorage).errorDescription(), *file)};
        case SafeFileReader::Problem::notRegular:
        case SafeFileReader::Problem::sharedFile:
            return Failure{storageError(Kind::notRegular, QCoreApplication::translate("AIChatDisk", "“%1” is not a regular file, so the saved conversations cannot be read.")
                                                              .arg(shown), *file)};
        case SafeFileReader::Problem::tooLarge:
            return Failure{storageError(Kind::tooLarge, QCoreApplication::translate("AIChatDisk", "The saved conversations in “%1” are larger than 8 MB and were not opened.").arg(shown), *file)};
        case SafeFileReader::Problem::missing:
        case SafeFileReader::Problem::unreadable:
            break;
        }
        return Failure{storageError(Kind::fileSystem, read.error().description, *file)};
    }
    if (!*read)
        return QList<AIChatThread>{};
    const QByteArray &bytes = **read;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    const auto unreadable = [&] {
        return Failure{storageError(Kind::unreadable, QCoreApplication::translate("AIChatDisk", "The saved conversations in “%1” could not be read: the file is damaged.").arg(shown), *file)};
    };
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return unreadable();
    QList<AIChatThread> threads;
    for (const QJsonValue &value : document.array()) {
        std::optional<AIChatThread> thread = AIChatThread::fromJson(value);
        if (!thread)
            return unreadable();
        threads.append(std::move(*thread));
    }
    return threads;
}

QCoro::Task<Result<QString, AIChatStorageError>> AIChatDisk::setAside(Date at)
{
    auto job = [this, at] { return setAsideNow(at); };
    QFuture<Result<QString, AIChatStorageError>> future = QtConcurrent::run(&m_worker, job);
    auto result = co_await future;
    co_return result;
}

Result<QString, AIChatStorageError> AIChatDisk::setAsideNow(Date at) const
{
    using Kind = AIChatStorageError::Kind;
    const auto file = url();
    if (!file)
        return Failure{file.error()};
    const QString stamp = at.toDateTime().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(*file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral("conversations-unreadable-%1%2.json")
                                 .arg(stamp, attempt == 0 ? QString() : QStringLiteral("-%1").arg(attempt + 1));
        const QString target = m_root + QLatin1Char('/') + name;
        // Never over another file: the kernel refuses the move when the name is taken.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(target).constData(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno != EEXIST)
            return Failure{storageError(Kind::fileSystem, QCoreApplication::translate("AIChatDisk", "“%1” could not be renamed: %2")
                                                              .arg(QDir::toNativeSeparators(*file), QString::fromLocal8Bit(std::strerror(errno))), *file)};
    }
    return Failure{storageError(Kind::fileSystem, QCoreApplication::translate("AIChatDisk", "“%1” could not be renamed: %2")
                                                      .arg(QDir::toNativeSeparators(*file), QString::fromLocal8Bit(std::strerror(EEXIST))), *file)};
}

Result<void, AIChatStorageError> AIChatDisk::saveNow(const QList<AIChatThread> &threads, qint64 revision)
{
    using Kind = AIChatStorageError::Kind;
    if (revision <= m_revision)
        return {};
    const auto file = url();
    if (!file)
        return Failure{file.error()};
    QJsonArray array;
    for (const AIChatThread &thread : threads)
        array.append(thread.toJson());
    const QByteArray bytes = QJsonDocument(array).toJson(QJsonDocument::Compact);
    if (bytes.size() > sizeLimit)
        return Failure{storageError(Kind::saveFailed,
                                    AIText::pick("The changes could not be saved. No AI changes were applied.",
                                                 "无法保存更改，未应用任何 AI 更改。"))};
    if (const Result<void> folder = AppPaths::ensureFolder(m_root); !folder)
        return Failure{storageError(Kind::fileSystem, folder.error())};
    if (const Result<void> written = AppPaths::writeFileAtomically(*file, bytes); !written)
        return Failure{storageError(Kind::fileSystem, written.error())};
    m_revision = revision;
    return {};
}
