// The ranged download engine: chunk journals, parallel range passes, retries and back-off.
#include "Intelligence/Models/LocalAIStorage.h"

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/CompletionSignal.h"
#include "Intelligence/Models/DownloadMeter.h"
#include "Intelligence/Models/LocalAIStorageFiles.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/SafeFileReader.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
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
    // A start offset per 4 MiB range: a journal of a file of a terabyte stays below this.
    auto bytes = SafeFileReader::read(journal, qint64(16) << 20);
    if (!bytes)
        return Failure{bytes.error().problem == SafeFileReader::Problem::unreadable ? fileError(FileStep::read, journal)
                                                                                    : damagedJournal(journal)};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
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

// Records `starts` as the file's saved ranges once the output's bytes are on the disk: the
// journal never names a range a power cut could still take back. One flush covers every range
// that has come in since the previous one.
AIModelStatus journalRanges(const QString &output, const QString &journal, const QSet<qint64> &starts)
{
    auto opened = SafeFileReader::open(output, O_WRONLY, true);
    if (!opened)
        return Failure{fileError(FileStep::write, output)};
    const int out = *opened;
    const bool flushed = ::fdatasync(out) == 0;
    ::close(out);
    if (!flushed)
        return Failure{fileError(FileStep::write, output)};
    return writeJournal(journal, starts);
}

QCoro::Task<AIModelStatus> journalInBackground(QString output, QString journal, QSet<qint64> starts)
{
    // Named before it is awaited: GCC 12 destroys a co_await operand's temporaries twice.
    QFuture<AIModelStatus> writing = QtConcurrent::run([output, journal, starts] { return journalRanges(output, journal, starts); });
    co_return co_await writing;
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
                                                                int retries, std::shared_ptr<DownloadMeter> meter,
                                                                Token cancellation)
{
    const qint64 length = rangeLength(file, start);
    const int limit = std::max(retries, 0);
    if (cancelled(cancellation))
        co_return Failure{AIModelError::cancelled()};
    for (int attempt = 0;; ++attempt) {
        if (meter)
            meter->beginRequest();
        auto request = m_transport.transfer(file, start, start + length, output, meter, cancellation);
        auto received = co_await request;
        if (meter)
            meter->endRequest();
        if (received) {
            if (received->length != length)
                co_return Failure{AIModelError(LocalAIError::Case::invalidResponse)};
            co_return length;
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
        QList<std::pair<qint64, AIModelResult<qint64>>> finished;
        std::optional<AIModelStatus> journalled; // the outcome of the journal write in flight
        int running = 0;
    };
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
        // Ranges whose bytes are all in the output, not yet journalled, and those being journalled.
        QList<qint64> whole, journalling;
        bool journalBroken = false;
        auto launch = [&](qint64 start) {
            ++pass->running;
            whenDone(receiveRange(file, start, output, perRange, meter, passToken), [pass, start](AIModelResult<qint64> result) {
                pass->finished.append({start, std::move(result)});
                pass->changed.fire();
            });
        };
        // One journal write at a time, on a worker: the ranges that come in meanwhile wait for
        // the next one, so the flushes grow with the rate rather than with the range count and
        // no connection waits for the disk. A range that came in whole is journalled even when
        // the pass has failed, so a pause or a resume keeps it.
        auto journalWhole = [&] {
            if (!journalling.isEmpty() || whole.isEmpty() || journalBroken)
                return;
            journalling = std::exchange(whole, {});
            QSet<qint64> starts = saved;
            for (qint64 start : journalling)
                starts.insert(start);
            whenDone(journalInBackground(output, *journal, starts), [pass](AIModelStatus status) {
                pass->journalled = std::move(status);
                pass->changed.fire();
            });
        };
        auto fail = [&](const AIModelError &error) {
            if (!failure) {
                failure = error;
                passToken->cancel();
            }
        };
        // Nothing starts while an outcome waits to be looked at: it may be the failure that ends the pass.
        auto canLaunch = [&] {
            return !failure && pass->finished.isEmpty() && !pass->journalled && next < work.size() && pass->running < current;
        };
        while (canLaunch())
            launch(work[next++]);
        while (pass->running > 0 || !journalling.isEmpty()) {
            if (pass->finished.isEmpty() && !pass->journalled && !canLaunch())
                co_await pass->changed.wait();
            while (!pass->finished.isEmpty()) {
                const auto [start, result] = pass->finished.takeFirst();
                --pass->running;
                if (!result) {
                    fail(result.error());
                    continue;
                }
                whole.append(start);
                if (!failure) {
                    done += *result;
                    progress(done);
                }
            }
            if (auto status = std::exchange(pass->journalled, std::nullopt)) {
                if (*status) {
                    for (qint64 start : std::exchange(journalling, {}))
                        saved.insert(start);
                } else {
                    journalling.clear();
                    journalBroken = true;
                    fail(status->error());
                }
            }
            while (canLaunch())
                launch(work[next++]);
            journalWhole();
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
