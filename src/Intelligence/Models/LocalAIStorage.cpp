#include "Intelligence/Models/LocalAIStorage.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/LocalAIStorageFiles.h"
#include "Intelligence/Models/Sha256FileHasher.h"
#include "Platform/AppPaths.h"
#include "Platform/SafeFileReader.h"

#include <QCoro/QCoroFuture>

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStorageInfo>
#include <QtCore/QUuid>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using LocalAIStorageFiles::cancelled;
using LocalAIStorageFiles::FileStep;
using LocalAIStorageFiles::fileError;

bool isLink(const QString &path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool exists(const QString &path)
{
    struct stat info{};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A manifest lists a model's files: far below this even for a model of many parts.
constexpr qint64 manifestSizeLimit = qint64(4) << 20;

AIModelResult<QByteArray> readWhole(const QString &path)
{
    auto bytes = SafeFileReader::read(path, manifestSizeLimit);
    if (!bytes)
        return Failure{bytes.error().problem == SafeFileReader::Problem::symbolicLink ? AIModelError(LocalAIError::Case::unsafeStorage)
                                                                                       : fileError(FileStep::read, path)};
    return std::move(*bytes);
}

AIModelStatus writeWhole(const QString &path, const QByteArray &bytes)
{
    if (!AppPaths::writeFileAtomically(path, bytes))
        return Failure{fileError(FileStep::write, path)};
    return {};
}

AIModelStatus removeTree(const QString &path)
{
    if (!exists(path))
        return {};
    if (QFileInfo(path).isDir() && !isLink(path) ? !QDir(path).removeRecursively() : !QFile::remove(path))
        return Failure{fileError(FileStep::remove, path)};
    return {};
}

// Ranges used to arrive in files of their own (".range-<UUID>") before being copied into place;
// a download stopped while receiving left them behind, and the staging folder would carry them
// into the installed one. Their bytes were never journalled.
AIModelStatus removeOldRangeFiles(const QString &staging, const LocalAIModelManifest &manifest)
{
    static const QRegularExpression name(u"^\\.range-[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"_s);
    const QDir folder(staging);
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const bool ownFile = std::any_of(manifest.files.begin(), manifest.files.end(),
                                         [&](const LocalAIModelFile &file) { return file.path == entry; });
        if (ownFile || !name.match(entry).hasMatch())
            continue;
        if (!QFile::remove(folder.filePath(entry)))
            return Failure{fileError(FileStep::remove, folder.filePath(entry))};
    }
    return {};
}

// Whether every file a download keeps in its staging folder (the manifest copy, each output and
// its journal) is a regular file of its own. Anything else there (a FIFO, a device, a second name
// of another file) was not made by the download: the lanes would write through it or wait on it
// for ever, so the partial download is damaged and starts again from nothing.
enum class StagingState { sound, damaged, linked };

StagingState inspectStaging(const QString &staging, const LocalAIModelManifest &manifest)
{
    QStringList names{u"manifest.json"_s};
    for (const LocalAIModelFile &file : manifest.files)
        names << file.path << u".ranges-"_s + file.path + u".json"_s;
    for (const QString &name : std::as_const(names)) {
        struct stat info{};
        if (::lstat(QFile::encodeName(staging + u'/' + name).constData(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode))
            return StagingState::linked;
        if (!S_ISREG(info.st_mode) || info.st_nlink != 1)
            return StagingState::damaged;
    }
    return StagingState::sound;
}

} // namespace

LocalAIStorage::LocalAIStorage(QString root, AIModelTransport transport, std::shared_ptr<Clock> clock,
                               AvailableBytes availableBytes, QString releaseHost)
    : m_transport(std::move(transport))
    , m_clock(std::move(clock))
    , m_availableBytes(std::move(availableBytes))
    , m_releaseHost(std::move(releaseHost))
{
    // The folders above the root are resolved once (a linked home folder is common); from the
    // root down every component must be a real folder.
    const QFileInfo info(QDir::cleanPath(root));
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    m_root = parent.isEmpty() ? info.absoluteFilePath() : parent + u'/' + info.fileName();
}

QString LocalAIStorage::defaultRoot()
{
    return AppPaths::standard().applicationFolder() + u"/AI"_s;
}

QString LocalAIStorage::defaultUpdatesRoot()
{
    return AppPaths::standard().applicationFolder() + u"/Updates"_s;
}

QString LocalAIStorage::builtInReleaseHost()
{
    return QStringLiteral(TINDREL_MODEL_RELEASE_HOST);
}

AIModelStatus LocalAIStorage::prepare()
{
    if (isLink(m_root))
        return Failure{AIModelError(LocalAIError::Case::unsafeStorage)};
    if (!AppPaths::ensureFolder(m_root))
        return Failure{fileError(FileStep::create, m_root)};
    for (const QString &name : {u"Models"_s, u"Cache"_s, u"State"_s})
        if (auto folder = directory(name); !folder)
            return Failure{folder.error()};
    return {};
}

AIModelResult<QString> LocalAIStorage::directory(const QString &name)
{
    if (isLink(m_root))
        return Failure{AIModelError(LocalAIError::Case::unsafeStorage)};
    const QString folder = m_root + u'/' + name;
    if (isLink(folder))
        return Failure{AIModelError(LocalAIError::Case::unsafeStorage)};
    if (!AppPaths::ensureFolder(folder))
        return Failure{fileError(FileStep::create, folder)};
    return folder;
}

AIModelResult<QString> LocalAIStorage::checkedChild(const QString &folder, const QString &name) const
{
    if (!LocalAIModelManifest::isSafeComponent(name))
        return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    const QString child = folder + u'/' + name;
    const Failure unsafe{AIModelError(LocalAIError::Case::unsafeStorage)};
    if (folder == m_root || folder.startsWith(m_root + u'/')) {
        // Only the components below the root, resolved once at construction, are looked at.
        QString path = m_root;
        if (isLink(path))
            return unsafe;
        for (const QString &component : child.mid(m_root.size() + 1).split(u'/')) {
            path += u'/' + component;
            if (isLink(path))
                return unsafe;
        }
        return child;
    }
    // A folder outside the tree (an import source) must already be its own resolved path.
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if ((!resolved.isEmpty() && resolved != QDir::cleanPath(folder)) || isLink(child))
        return unsafe;
    return child;
}

AIModelResult<qint64> LocalAIStorage::sizeOfFile(const QString &path)
{
    struct stat info{};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? AIModelResult<qint64>(qint64(0)) : AIModelResult<qint64>(Failure{fileError(FileStep::read, path)});
    return qint64(info.st_size);
}

AIModelResult<qint64> LocalAIStorage::freeSpace() const
{
    if (m_availableBytes)
        return m_availableBytes();
    QStorageInfo volume(m_root);
    if (!volume.isValid())
        return Failure{fileError(FileStep::readFreeSpace, m_root)};
    return std::max<qint64>(volume.bytesAvailable(), 0);
}

qint64 LocalAIStorage::requiredFreeSpace(qint64 remaining, int connections)
{
    const qint64 lanes = std::clamp(connections, 1, 64);
    return remaining + std::min(lanes * chunkSize, remaining) + freeSpaceMargin;
}

AIModelResult<QString> LocalAIStorage::stagingFolder(const LocalAIModelManifest &manifest)
{
    auto cache = directory(u"Cache"_s);
    if (!cache)
        return cache;
    return checkedChild(*cache, manifest.id + u'-' + manifest.version + u".partial"_s);
}

QCoro::Task<AIModelResult<QString>> LocalAIStorage::hashFile(QString path, Token cancellation)
{
    // Hashing reads the whole file; it runs on a worker thread, checking for cancellation per block.
    auto stop = std::make_shared<std::atomic_bool>(cancelled(cancellation));
    QMetaObject::Connection watch;
    if (cancellation)
        watch = QObject::connect(cancellation.get(), &CancellationToken::cancelled, cancellation.get(), [stop] { *stop = true; });
    auto hashing = [path, stop]() -> std::optional<QByteArray> { return Sha256FileHasher::hexDigest(path, *stop); };
    // Named, not temporaries inside the co_await: GCC 12 destroys such temporaries twice.
    QFuture<std::optional<QByteArray>> future = QtConcurrent::run(hashing);
    const std::optional<QByteArray> digest = co_await future;
    QObject::disconnect(watch);
    if (!digest)
        co_return Failure{AIModelError::cancelled()};
    if (digest->isEmpty())
        co_return Failure{fileError(FileStep::read, path)};
    co_return QString::fromLatin1(*digest);
}

QCoro::Task<AIModelStatus> LocalAIStorage::verifyFile(LocalAIModelFile file, QString path, Token cancellation)
{
    // A digest the build was not given matches nothing: the file cannot be verified against it.
    if (LocalAIModelManifest::isUnsetDigest(file.sha256))
        co_return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    auto size = sizeOfFile(path);
    if (!size)
        co_return Failure{size.error()};
    if (*size != file.size)
        co_return Failure{AIModelError(LocalAIError::verificationFailed(file.path))};
    auto hashing = hashFile(path, cancellation);
    auto digest = co_await hashing;
    if (!digest)
        co_return Failure{digest.error().isCancellation() ? digest.error()
                                                          : AIModelError(LocalAIError::verificationFailed(file.path))};
    if (*digest != file.sha256)
        co_return Failure{AIModelError(LocalAIError::verificationFailed(file.path))};
    co_return {};
}

QCoro::Task<AIModelResult<InstalledAIModel>> LocalAIStorage::install(LocalAIModelManifest manifest, LocalAIDownloadPolicy policy,
                                                                     std::shared_ptr<DownloadMeter> meter,
                                                                     BeforeCommit beforeCommit, Progress progress,
                                                                     Token cancellation)
{
    if (auto valid = manifest.validate(); !valid)
        co_return Failure{AIModelError(valid.error())};
    // A download is only ever trusted against real digests.
    if (manifest.isLocalImport() || manifest.hasUnsetDigests())
        co_return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    if (auto ready = prepare(); !ready)
        co_return Failure{ready.error()};
    auto staging = stagingFolder(manifest);
    if (!staging)
        co_return Failure{staging.error()};
    if (!AppPaths::ensureFolder(*staging))
        co_return Failure{fileError(FileStep::create, *staging)};
    switch (inspectStaging(*staging, manifest)) {
    case StagingState::sound:
        break;
    case StagingState::linked:
        co_return Failure{AIModelError(LocalAIError::Case::unsafeStorage)};
    case StagingState::damaged:
        if (auto removed = removeTree(*staging); !removed)
            co_return Failure{removed.error()};
        if (!AppPaths::ensureFolder(*staging))
            co_return Failure{fileError(FileStep::create, *staging)};
        break;
    }
    auto manifestFile = checkedChild(*staging, u"manifest.json"_s);
    if (!manifestFile)
        co_return Failure{manifestFile.error()};
    if (exists(*manifestFile)) {
        auto bytes = readWhole(*manifestFile);
        if (!bytes)
            co_return Failure{bytes.error()};
        auto staged = LocalAIModelManifest::decode(*bytes);
        if (!staged)
            co_return Failure{AIModelError::decoding(staged.error())};
        // A resumed download always belongs to exactly the same manifest.
        if (!(*staged == manifest))
            co_return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    } else if (auto written = writeWhole(*manifestFile, manifest.encoded()); !written) {
        co_return Failure{written.error()};
    }
    if (auto removed = removeOldRangeFiles(*staging, manifest); !removed)
        co_return Failure{removed.error()};

    int connections = std::clamp(policy.connections, 1, LocalAIDownloadPolicy::connectionCeiling);
    QHash<QString, QSet<qint64>> saved;
    QHash<QString, qint64> savedBytes;
    qint64 completed = 0;
    for (const LocalAIModelFile &file : manifest.files) {
        auto target = checkedChild(*staging, file.path);
        if (!target)
            co_return Failure{target.error()};
        auto starts = prepareRanges(file, *target, *staging);
        if (!starts)
            co_return Failure{starts.error()};
        qint64 bytes = 0;
        for (qint64 start : *starts)
            bytes += rangeLength(file, start);
        saved.insert(file.path, *starts);
        savedBytes.insert(file.path, bytes);
        completed += bytes;
    }
    const qint64 total = manifest.downloadSize();
    auto enoughSpace = [&](qint64 remaining) -> AIModelStatus {
        auto free = freeSpace();
        if (!free)
            return Failure{free.error()};
        if (*free < requiredFreeSpace(remaining, connections))
            return Failure{AIModelError(LocalAIError::Case::insufficientStorage)};
        return {};
    };
    if (auto space = enoughSpace(total - completed); !space)
        co_return Failure{space.error()};
    if (meter)
        meter->setProgress(completed, total);
    progress(completed, total, false);

    for (const LocalAIModelFile &file : manifest.files) {
        auto target = checkedChild(*staging, file.path);
        if (!target)
            co_return Failure{target.error()};
        const qint64 base = completed - savedBytes.value(file.path);
        if (completed < base + file.size) {
            // The disk may have filled since the download started: look again before each file.
            if (auto space = enoughSpace(total - completed); !space)
                co_return Failure{space.error()};
            progress(completed, total, false);
        }
        std::function<void(qint64)> fileProgress = [meter, progress, base, total](qint64 done) {
            if (meter)
                meter->setProgress(base + done, total);
            progress(base + done, total, false);
        };
        auto transfer = transferRanges(file, *target, *staging, saved.value(file.path), connections, policy.retries, meter,
                                       fileProgress, cancellation);
        auto result = co_await transfer;
        if (!result)
            co_return Failure{result.error()};
        connections = *result;
        completed = base + file.size;
        if (meter)
            meter->setProgress(completed, total);
        progress(completed, total, true);
        auto verification = verifyFile(file, *target, cancellation);
        if (auto verified = co_await verification; !verified) {
            if (!verified.error().isCancellation()) {
                // That file starts over next time; every other file keeps its saved chunks.
                QFile::remove(*target);
                if (auto journal = journalURL(file, *staging))
                    QFile::remove(*journal);
            }
            co_return Failure{verified.error()};
        }
    }
    for (const LocalAIModelFile &file : manifest.files) {
        auto journal = journalURL(file, *staging);
        if (!journal)
            co_return Failure{journal.error()};
        if (exists(*journal) && !QFile::remove(*journal))
            co_return Failure{fileError(FileStep::remove, *journal)};
    }
    auto committing = commit(manifest, *staging, beforeCommit, cancellation);
    co_return co_await committing;
}

QCoro::Task<AIModelResult<InstalledAIModel>> LocalAIStorage::commit(LocalAIModelManifest manifest, QString staging,
                                                                    BeforeCommit beforeCommit, Token cancellation)
{
    if (cancelled(cancellation))
        co_return Failure{AIModelError::cancelled()};
    if (beforeCommit) {
        auto unloading = beforeCommit();
        if (auto ready = co_await unloading; !ready)
            co_return Failure{ready.error()};
    }
    if (cancelled(cancellation))
        co_return Failure{AIModelError::cancelled()};
    auto models = directory(u"Models"_s);
    if (!models)
        co_return Failure{models.error()};
    auto destination = checkedChild(*models, manifest.id);
    if (!destination)
        co_return Failure{destination.error()};
    const QByteArray from = QFile::encodeName(staging), to = QFile::encodeName(*destination);
    if (exists(*destination)) {
        // One exchange replaces the old folder as a whole; the old one then goes in its place.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0)
            co_return Failure{fileError(FileStep::replace, *destination)};
        if (auto removed = removeTree(staging); !removed)
            co_return Failure{removed.error()};
    } else if (::rename(from.constData(), to.constData()) != 0) {
        co_return Failure{fileError(FileStep::move, staging)};
    }
    co_return InstalledAIModel{manifest, *destination};
}

QCoro::Task<AIModelResult<InstalledAIModel>> LocalAIStorage::importModel(LocalAIModelManifest manifest, QString folder,
                                                                         BeforeCommit beforeCommit, Progress progress,
                                                                         Token cancellation, CheckFolder checkFolder)
{
    if (auto valid = manifest.validate(); !valid)
        co_return Failure{AIModelError(valid.error())};
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        co_return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    folder = QDir::cleanPath(folder);
    if (QFileInfo(folder).canonicalFilePath() != folder)
        co_return Failure{AIModelError(LocalAIError::Case::unsafeStorage)};
    if (auto ready = prepare(); !ready)
        co_return Failure{ready.error()};
    auto free = freeSpace();
    if (!free)
        co_return Failure{free.error()};
    if (*free < manifest.downloadSize() + freeSpaceMargin)
        co_return Failure{AIModelError(LocalAIError::Case::insufficientStorage)};
    auto cache = directory(u"Cache"_s);
    if (!cache)
        co_return Failure{cache.error()};
    auto staging = checkedChild(*cache, u"model-import-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (!staging)
        co_return Failure{staging.error()};
    if (!QDir().mkdir(*staging, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        co_return Failure{fileError(FileStep::create, *staging)};
    auto run = [&]() -> QCoro::Task<AIModelResult<InstalledAIModel>> {
        qint64 copied = 0;
        // The student's own copy: each file is named, sized and hashed here, and a digest the
        // build was not given is pinned from this copy, so every later load verifies against it.
        LocalAIModelManifest pinned = manifest;
        for (LocalAIModelFile &file : pinned.files) {
            if (cancelled(cancellation))
                co_return Failure{AIModelError::cancelled()};
            auto source = checkedChild(folder, file.path);
            if (!source)
                co_return Failure{source.error()};
            const QFileInfo info(*source);
            if (!info.exists() && !info.isSymLink())
                co_return Failure{AIModelError(LocalAIError::verificationFailed(u"%1 is missing from the folder"_s.arg(file.path)))};
            if (!info.isFile() || info.isSymLink())
                co_return Failure{AIModelError(LocalAIError::verificationFailed(u"%1 is not a regular file"_s.arg(file.path)))};
            if (info.size() != file.size)
                co_return Failure{AIModelError(LocalAIError::verificationFailed(
                    u"%1 has the wrong size (%2 bytes, the model's is %3)"_s.arg(file.path).arg(info.size()).arg(file.size)))};
            auto destination = checkedChild(*staging, file.path);
            if (!destination)
                co_return Failure{destination.error()};
            if (!QFile::copy(*source, *destination))
                co_return Failure{fileError(FileStep::copy, *source)};
            copied += file.size;
            progress(copied, manifest.downloadSize(), true);
            if (sizeOfFile(*destination).valueOr(-1) != file.size)
                co_return Failure{fileError(FileStep::copy, *source)};
            auto hashing = hashFile(*destination, cancellation);
            auto digest = co_await hashing;
            if (!digest)
                co_return Failure{digest.error()};
            if (LocalAIModelManifest::isUnsetDigest(file.sha256))
                file.sha256 = *digest;
            else if (*digest != file.sha256)
                co_return Failure{AIModelError(LocalAIError::verificationFailed(u"%1 has different content from the model's"_s.arg(file.path)))};
        }
        if (checkFolder) {
            auto checking = checkFolder(*staging);
            if (auto checked = co_await checking; !checked)
                co_return Failure{checked.error()};
        }
        auto manifestFile = checkedChild(*staging, u"manifest.json"_s);
        if (!manifestFile)
            co_return Failure{manifestFile.error()};
        if (auto written = writeWhole(*manifestFile, pinned.encoded()); !written)
            co_return Failure{written.error()};
        auto committing = commit(pinned, *staging, beforeCommit, cancellation);
        co_return co_await committing;
    };
    auto importing = run();
    auto result = co_await importing;
    (void)removeTree(*staging);
    co_return result;
}

QCoro::Task<AIModelResult<std::optional<InstalledAIModel>>> LocalAIStorage::installed(QString id, Token cancellation)
{
    auto folder = modelFolder(id);
    if (!folder)
        co_return Failure{folder.error()};
    if (!exists(*folder))
        co_return std::optional<InstalledAIModel>();
    auto manifest = manifestIn(*folder, id);
    if (!manifest)
        co_return Failure{manifest.error()};
    if (auto valid = manifest->validate(); !valid)
        co_return Failure{AIModelError(valid.error())};
    if (manifest->isLocalImport()) {
        // An imported folder holds exactly its files: anything added since makes it another model.
        QSet<QString> expected{u"manifest.json"_s};
        for (const LocalAIModelFile &file : manifest->files)
            expected.insert(file.path);
        const QStringList entries = QDir(*folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (QSet<QString>(entries.begin(), entries.end()) != expected)
            co_return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    }
    for (const LocalAIModelFile &file : manifest->files) {
        auto path = checkedChild(*folder, file.path);
        if (!path)
            co_return Failure{path.error()};
        auto verification = verifyFile(file, *path, cancellation);
        if (auto verified = co_await verification; !verified)
            co_return Failure{verified.error()};
    }
    co_return std::optional(InstalledAIModel{*manifest, *folder});
}

AIModelResult<bool> LocalAIStorage::hasPartial(const LocalAIModelManifest &manifest)
{
    if (auto valid = manifest.validate(); !valid)
        return Failure{AIModelError(valid.error())};
    auto staging = stagingFolder(manifest);
    if (!staging)
        return Failure{staging.error()};
    return exists(*staging);
}

AIModelStatus LocalAIStorage::removePartial(const LocalAIModelManifest &manifest)
{
    if (auto valid = manifest.validate(); !valid)
        return Failure{AIModelError(valid.error())};
    auto staging = stagingFolder(manifest);
    if (!staging)
        return Failure{staging.error()};
    return removeTree(*staging);
}

AIModelResult<QStringList> LocalAIStorage::installedIDs()
{
    if (auto ready = prepare(); !ready)
        return Failure{ready.error()};
    auto models = directory(u"Models"_s);
    if (!models)
        return Failure{models.error()};
    QStringList ids;
    for (const QString &name : QDir(*models).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        if (LocalAIModelManifest::isSafeComponent(name))
            ids.append(name);
    return ids;
}

AIModelResult<LocalAIModelManifest> LocalAIStorage::storedManifest(const QString &id)
{
    auto folder = modelFolder(id);
    if (!folder)
        return Failure{folder.error()};
    return manifestIn(*folder, id);
}

AIModelResult<QString> LocalAIStorage::modelFolder(const QString &id)
{
    if (auto ready = prepare(); !ready)
        return Failure{ready.error()};
    auto models = directory(u"Models"_s);
    if (!models)
        return Failure{models.error()};
    return checkedChild(*models, id);
}

AIModelResult<LocalAIModelManifest> LocalAIStorage::manifestIn(const QString &folder, const QString &id)
{
    auto file = checkedChild(folder, u"manifest.json"_s);
    if (!file)
        return Failure{file.error()};
    auto bytes = readWhole(*file);
    if (!bytes)
        return Failure{bytes.error()};
    auto manifest = LocalAIModelManifest::decode(*bytes);
    if (!manifest)
        return Failure{AIModelError::decoding(manifest.error())};
    if (manifest->id != id)
        return Failure{AIModelError(LocalAIError::Case::invalidManifest)};
    return *manifest;
}

AIModelStatus LocalAIStorage::deleteModel(const QString &id)
{
    auto folder = modelFolder(id);
    if (!folder)
        return Failure{folder.error()};
    return removeTree(*folder);
}

AIModelStatus LocalAIStorage::clearCache()
{
    if (auto ready = prepare(); !ready)
        return ready;
    if (auto removed = removeTree(m_root + u"/Cache"_s); !removed)
        return removed;
    if (auto cache = directory(u"Cache"_s); !cache)
        return Failure{cache.error()};
    return {};
}

AIModelResult<LocalAIPreferences> LocalAIStorage::preferences()
{
    if (auto ready = prepare(); !ready)
        return Failure{ready.error()};
    auto file = checkedChild(m_root + u"/State"_s, u"preferences.json"_s);
    if (!file)
        return Failure{file.error()};
    if (!exists(*file))
        return LocalAIPreferences{};
    auto bytes = readWhole(*file);
    if (!bytes)
        return Failure{bytes.error()};
    auto preferences = LocalAIPreferences::decode(*bytes);
    if (!preferences)
        return Failure{AIModelError::decoding(preferences.error())};
    return *preferences;
}

AIModelStatus LocalAIStorage::savePreferences(const LocalAIPreferences &preferences)
{
    if (auto ready = prepare(); !ready)
        return ready;
    auto file = checkedChild(m_root + u"/State"_s, u"preferences.json"_s);
    if (!file)
        return Failure{file.error()};
    return writeWhole(*file, preferences.encoded());
}

AIModelResult<qint64> LocalAIStorage::directorySize(const QString &folder) const
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        if (info.isSymLink())
            return Failure{AIModelError(LocalAIError::Case::unsafeStorage)};
        if (info.isFile())
            total += info.size();
    }
    return total;
}

AIModelResult<AIStorageUsage> LocalAIStorage::usage()
{
    if (auto ready = prepare(); !ready)
        return Failure{ready.error()};
    auto models = directorySize(m_root + u"/Models"_s);
    if (!models)
        return Failure{models.error()};
    auto cache = directorySize(m_root + u"/Cache"_s);
    if (!cache)
        return Failure{cache.error()};
    return AIStorageUsage{*models, *cache};
}
