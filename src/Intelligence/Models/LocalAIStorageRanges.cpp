// The ranged download engine: chunk journals, parallel range passes, retries and back-off.
#include "Intelligence/Models/LocalAIStorage.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/LocalAIStorageFiles.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QMutex>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

using LocalAIStorageFiles::cancelled;
using LocalAIStorageFiles::FileStep;
using LocalAIStorageFiles::fileError;

AIModelError damagedJournal(const QString &journal)
{
    return AIModelError::decoding(QCoreApplication::translate("AIModelError", "The download journal \u201c%1\u201d is damaged.")
                                      .arg(QFileInfo(journal).fileName()));
}

AIModelResult<QSet<qint64>> readJournal(const QString &journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{fileError(FileStep::read, journal)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return Failure{damagedJournal(journal)};
    QSet<qint64> starts;
    for (const QJsonValue &value : document.array()) {
        const double number = value.toDouble(-1);
        if (!value.isDouble() || number != double(qint64(number)))
            return Failure{damagedJournal(journal)};
        starts.insert(qint64(number));
    }
    return starts;
}

AIModelStatus writeJournal(const QString &journal, const QSet<qint64> &starts)
{
    QList<qint64> sorted(starts.begin(), starts.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray array;
    for (qint64 start : sorted)
        array.append(start);
    if (!AppPaths::writeFileAtomically(journal, QJsonDocument(array).toJson(QJsonDocument::Compact)))
        return Failure{fileError(FileStep::write, journal)};
    return {};
}

// Copies the chunk into the output at its offset and flushes it to disk; the kernel copies
// where it can, falling back to blocks of 256 KiB.
AIModelStatus writeChunk(const QString &chunk, const QString &output, qint64 offset)
{
    const int in = ::open(QFile::encodeName(chunk).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return Failure{fileError(FileStep::read, chunk)};
    const int out = ::open(QFile::encodeName(output).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (out < 0) {
        ::close(in);
        return Failure{fileError(FileStep::write, output)};
    }
    bool ok = true;
    loff_t from = 0, to = offset;
    for (;;) {
        const ssize_t copied = ::copy_file_range(in, &from, out, &to, std::size_t(LocalAIStorage::copyBlock), 0);
        if (copied == 0)
            break;
        if (copied > 0)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            ok = false;
            break;
        }
        QByteArray block(LocalAIStorage::copyBlock, Qt::Uninitialized);
        for (;;) {
            const ssize_t read = ::pread(in, block.data(), std::size_t(block.size()), from);
            if (read <= 0) {
                ok = read == 0;
                break;
            }
            if (::pwrite(out, block.constData(), std::size_t(read), to) != read) {
                ok = false;
                break;
            }
            from += read;
            to += read;
        }
        break;
    }
    ok = ok && ::fdatasync(out) == 0;
    ::close(out);
    ::close(in);
    if (!ok)
        return Failure{fileError(FileStep::write, output)};
    return {};
}

// Copies a received chunk into place and records it in the journal. Both end in a flush to the
// disk, so this runs off the main thread, several chunks at once; the journal's read, insert and
// write hold `journalLock`, so chunks that finish together never lose each other's entries.
AIModelStatus commitChunk(const QString &chunk, const QString &output, qint64 start, const QString &journal,
                          QMutex &journalLock)
{
    if (auto written = writeChunk(chunk, output, start); !written)
        return written;
    const QMutexLocker lock(&journalLock);
    auto starts = readJournal(journal);
    if (!starts)
        return Failure{starts.error()};
    starts->insert(start);
    return writeJournal(journal, *starts);
}

} // namespace

qint64 LocalAIStorage::rangeLength(const LocalAIModelFile &file, qint64 start)
{
    return std::min(file.size - start, chunkSize);
}

bool LocalAIStorage::isRetryable(const AIModelError &error)
{
    if (error.kind() != AIModelError::Kind::url)
        return false;
    switch (error.urlCode()) {
    case URLErrorCode::timedOut:
    case URLErrorCode::cannotFindHost:
    case URLErrorCode::cannotConnectToHost:
    case URLErrorCode::dnsLookupFailed:
    case URLErrorCode::networkConnectionLost:
    case URLErrorCode::notConnectedToInternet:
    case URLErrorCode::resourceUnavailable:
        return true;
    default:
        return false;
    }
}

AIModelResult<QString> LocalAIStorage::journalURL(const LocalAIModelFile &file, const QString &staging) const
{
    return checkedChild(staging, u".ranges-"_s + file.path + u".json"_s);
}

AIModelResult<QSet<qint64>> LocalAIStorage::prepareRanges(const LocalAIModelFile &file, const QString &output,
                                                          const QString &staging)
{
    auto journal = journalURL(file, staging);
    if (!journal)
        return Failure{journal.error()};
    auto existing = sizeOfFile(output);
    if (!existing)
        return Failure{existing.error()};
    if (*existing > file.size)
        return Failure{AIModelError(LocalAIError::verificationFailed(file.path))};
    QSet<qint64> saved;
    if (QFileInfo::exists(*journal)) {
        auto starts = readJournal(*journal);
        if (!starts)
            return starts;
        for (qint64 start : *starts)
            if (start < 0 || start >= file.size || start % chunkSize != 0 || start + rangeLength(file, start) > *existing)
                return Failure{AIModelError(LocalAIError::verificationFailed(file.path))};
        saved = *starts;
    } else {
        // Whole chunks of an output written before there was a journal count as saved.
        for (qint64 start = 0; start < *existing && start + rangeLength(file, start) <= *existing; start += chunkSize)
            saved.insert(start);
        if (auto written = writeJournal(*journal, saved); !written)
            return Failure{written.error()};
    }
    if (!QFileInfo::exists(output)) {
        QFile created(output);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return Failure{fileError(FileStep::create, output)};
        created.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return saved;
}

QCoro::Task<bool> LocalAIStorage::backOff(double seconds, Token cancellation)
{
    if (cancelled(cancellation))
        co_return false;
    CompletionSignal woke;
    bool due = false;
    const Clock::TimerId timer = m_clock->callAfter(seconds, &woke, [&due, &woke] {
        due = true;
        woke.fire();
    });
    QMetaObject::Connection stop;
    if (cancellation)
        stop = QObject::connect(cancellation.get(), &CancellationToken::cancelled, &woke, &CompletionSignal::fire);
    while (!due && !cancelled(cancellation))
        co_await woke.wait();
    QObject::disconnect(stop);
    m_clock->cancel(timer);
    co_return due && !cancelled(cancellation);
}

bool LocalAIStorage::isUnreachable(const AIModelError &error)
{
    if (error.kind() != AIModelError::Kind::url)
        return false;
    switch (error.urlCode()) {
    case URLErrorCode::cannotFindHost:
    case URLErrorCode::dnsLookupFailed:
    case URLErrorCode::notConnectedToInternet:
        return true;
    default:
        return false;
    }
}

namespace {

// A download that has not received a byte yet and cannot even find its server has no connection:
// that is said at once instead of after a minute of retries. Once bytes have come, a lost name
// lookup is a passing fault like the others.
bool worthRetrying(const AIModelError &error, const std::shared_ptr<DownloadMeter> &meter)
{
    if (!LocalAIStorage::isRetryable(error))
        return false;
    return !(meter && LocalAIStorage::isUnreachable(error) && meter->read().received == 0);
}

} // namespace

QCoro::Task<AIModelResult<qint64>> LocalAIStorage::receiveRange(LocalAIModelFile file, qint64 start, QString output,
                                                                QString journal, QString staging, int retries,
                                                                std::shared_ptr<DownloadMeter> meter, Token cancellation,
                                                                std::shared_ptr<QMutex> journalLock,
                                                                std::function<void()> received)
{
    const qint64 length = rangeLength(file, start);
    const int limit = std::max(retries, 0);
    if (cancelled(cancellation))
        co_return Failure{AIModelError::cancelled()};
    AIModelDownloadChunk chunk;
    for (int attempt = 0;; ++attempt) {
        if (meter)
            meter->beginRequest();
        auto request = m_transport.transfer(file, start, start + length, staging, meter, cancellation);
        auto received = co_await request;
        if (meter)
            meter->endRequest();
        if (received) {
            chunk = *received;
            break;
        }
        const AIModelError error = received.error();
        if (error.kind() == AIModelError::Kind::url && attempt != limit && worthRetrying(error, meter)) {
            // 1 s, 2 s, 4 s … before retry number n.
            auto waiting = backOff(double(qint64(1) << std::min(attempt, 30)), cancellation);
            if (!co_await waiting)
                co_return Failure{AIModelError::cancelled()};
            continue;
        }
        if (error.kind() == AIModelError::Kind::url)
            co_return Failure{AIModelError::url(error.urlCode())};
        co_return Failure{error};
    }
    // The chunk file goes however this ends.
    const auto dropChunk = qScopeGuard([path = chunk.temporaryURL] { QFile::remove(path); });
    if (cancelled(cancellation))
        co_return Failure{AIModelError::cancelled()};
    if (chunk.length != length || QFileInfo(chunk.temporaryURL).size() != length)
        co_return Failure{AIModelError(LocalAIError::Case::invalidResponse)};
    if (received)
        received();
    // Named before it is awaited: GCC 12 destroys a co_await operand's temporaries twice.
    QFuture<AIModelStatus> commit = QtConcurrent::run([path = chunk.temporaryURL, output, start, journal, journalLock] {
        return commitChunk(path, output, start, journal, *journalLock);
    });
    const AIModelStatus committed = co_await commit;
    if (!committed)
        co_return Failure{committed.error()};
    co_return length;
}

QCoro::Task<AIModelResult<int>> LocalAIStorage::transferRanges(LocalAIModelFile file, QString output, QString staging,
                                                               QSet<qint64> saved, int connections, int retryLimit,
                                                               std::shared_ptr<DownloadMeter> meter,
                                                               std::function<void(qint64 done)> progress,
                                                               Token cancellation)
{
    auto journal = journalURL(file, staging);
    if (!journal)
        co_return Failure{journal.error()};
    qint64 done = 0;
    for (qint64 start : saved)
        done += rangeLength(file, start);
    int current = connections;
    if (cancelled(cancellation))
        co_return Failure{AIModelError::cancelled()};

    struct Pass
    {
        CompletionSignal changed;
        QList<AIModelResult<qint64>> finished;
        int running = 0;   // launched and not yet finished
        int receiving = 0; // of those, the ones still receiving their bytes
    };
    const auto journalLock = std::make_shared<QMutex>();
    for (;;) {
        if (meter)
            meter->setLimit(current);
        QList<qint64> work;
        for (qint64 start = 0; start < file.size; start += chunkSize)
            if (!saved.contains(start))
                work.append(start);
        const int perRange = current >= 2 ? std::min(retryLimit, 1) : retryLimit;

        // Children share one token, so the first failure stops the rest of the pass.
        auto pass = std::make_shared<Pass>();
        auto passToken = std::make_shared<CancellationToken>();
        QMetaObject::Connection forward;
        if (cancellation)
            forward = QObject::connect(cancellation.get(), &CancellationToken::cancelled, passToken.get(), &CancellationToken::cancel);
        if (cancelled(cancellation))
            passToken->cancel();
        qsizetype next = 0;
        std::optional<AIModelError> failure;
        auto launch = [&](qint64 start) {
            ++pass->running;
            ++pass->receiving;
            auto receiving = std::make_shared<bool>(true);
            auto received = [pass, receiving] {
                if (std::exchange(*receiving, false)) {
                    --pass->receiving;
                    pass->changed.fire();
                }
            };
            whenDone(receiveRange(file, start, output, *journal, staging, perRange, meter, passToken, journalLock, received),
                     [pass, received](AIModelResult<qint64> result) {
                         received();
                         pass->finished.append(std::move(result));
                         pass->changed.fire();
                     });
        };
        // A range whose bytes have all come is copied into place and journalled while the next one
        // is already on its connection, so no connection waits for the disk; at most as many
        // ranges again as there are connections wait for that. Nothing starts while an outcome
        // waits to be looked at: it may be the failure that ends the pass.
        auto canLaunch = [&] {
            return !failure && pass->finished.isEmpty() && next < work.size() && pass->receiving < current
                && pass->running < 2 * current;
        };
        while (canLaunch())
            launch(work[next++]);
        while (pass->running > 0) {
            if (pass->finished.isEmpty() && !canLaunch())
                co_await pass->changed.wait();
            while (!pass->finished.isEmpty()) {
                const AIModelResult<qint64> result = pass->finished.takeFirst();
                --pass->running;
                if (!result) {
                    if (!failure) {
                        failure = result.error();
                        passToken->cancel();
                    }
                    continue;
                }
                if (failure)
                    continue;
                done += *result;
                progress(done);
            }
            while (canLaunch())
                launch(work[next++]);
        }
        QObject::disconnect(forward);
        if (!failure)
            co_return current;
        const AIModelError error = *failure;
        if (error.kind() == AIModelError::Kind::url && current >= 2 && retryLimit >= 1 && worthRetrying(error, meter)) {
            if (cancelled(cancellation))
                co_return Failure{AIModelError::cancelled()};
            // A failing pass with many connections restarts with a quarter of them (at least one).
            m_transport.resetConnections();
            current = std::max(current, 4) / 4;
            auto reread = prepareRanges(file, output, staging);
            if (!reread)
                co_return Failure{reread.error()};
            saved = *reread;
            done = 0;
            for (qint64 start : saved)
                done += rangeLength(file, start);
            progress(done);
            continue;
        }
        co_return Failure{error};
    }
}
