#include "Intelligence/Chat/AIChatDisk.h"

#include "Intelligence/Core/AIError.h"
#include "Intelligence/Core/AIText.h"
#include "Intelligence/Models/LocalAIError.h"
#include "Platform/AppPaths.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

#include <qcoro/qcorofuture.h>

namespace {

AIChatStorageError storageError(AIChatStorageError::Kind kind, QString description)
{
    return {kind, std::move(description)};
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
    const QFileInfo info(*file);
    if (!info.exists())
        return QList<AIChatThread>{};
    if (!info.isFile() || info.size() > sizeLimit)
        return Failure{storageError(Kind::invalidDraft, AIError::of(AIErrorCode::invalidDraft).description())};
    QFile in(*file);
    if (!in.open(QIODevice::ReadOnly))
        return Failure{storageError(Kind::fileSystem, in.errorString())};
    // Never more than the cap, even when the file grew since its size was read.
    const QByteArray bytes = in.read(sizeLimit + 1);
    if (bytes.size() > sizeLimit)
        return Failure{storageError(Kind::invalidDraft, AIError::of(AIErrorCode::invalidDraft).description())};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    const QString unreadable = AIText::pick("The saved conversations could not be read.", "无法读取已保存的对话。");
    if (parseError.error != QJsonParseError::NoError)
        return Failure{storageError(Kind::unreadable, unreadable + QLatin1Char(' ') + parseError.errorString())};
    if (!document.isArray())
        return Failure{storageError(Kind::unreadable, unreadable)};
    QList<AIChatThread> threads;
    for (const QJsonValue &value : document.array()) {
        std::optional<AIChatThread> thread = AIChatThread::fromJson(value);
        if (!thread)
            return Failure{storageError(Kind::unreadable, unreadable)};
        threads.append(std::move(*thread));
    }
    return threads;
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
