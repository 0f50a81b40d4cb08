#pragma once

#include "Intelligence/Chat/AIChatStorageError.h"
#include "Intelligence/Chat/AIChatThread.h"
#include "Platform/Date.h"
#include "Platform/Result.h"

#include <QtCore/QThreadPool>

#include <qcoro/qcorotask.h>

/**
 * The only reader and writer of "conversations.json". Its calls run one at a time on a worker
 * thread of their own; a snapshot is written only when its revision is newer than the last one
 * written, so saves that arrive out of order never put an older list on disk.
 */
class AIChatDisk
{
public:
    static constexpr qint64 sizeLimit = 8'000'000;
    static constexpr const char *fileName = "conversations.json";

    /** `root` is the folder of the file ("Conversations" in the AI folder); nothing is touched here. */
    explicit AIChatDisk(QString root);
    ~AIChatDisk();
    AIChatDisk(const AIChatDisk &) = delete;
    AIChatDisk &operator=(const AIChatDisk &) = delete;

    /** The stored conversations in file order; none when there is no file yet. */
    QCoro::Task<Result<QList<AIChatThread>, AIChatStorageError>> load();
    /**
     * Moves a file that cannot be read out of the way, kept beside it as
     * "conversations-unreadable-<yyyyMMdd-HHmmss>.json" (a free name, never one that exists), so
     * that the next load starts with no conversations. Gives the new path.
     */
    QCoro::Task<Result<QString, AIChatStorageError>> setAside(Date at);
    /** Writes the list when `revision` is newer than the last one written; otherwise does nothing. */
    QCoro::Task<Result<void, AIChatStorageError>> save(QList<AIChatThread> threads, qint64 revision);

    [[nodiscard]] QString root() const { return m_root; }

private:
    [[nodiscard]] Result<QString, AIChatStorageError> url() const;
    [[nodiscard]] Result<QList<AIChatThread>, AIChatStorageError> loadNow() const;
    [[nodiscard]] Result<QString, AIChatStorageError> setAsideNow(Date at) const;
    [[nodiscard]] Result<void, AIChatStorageError> saveNow(const QList<AIChatThread> &threads, qint64 revision);

    QString m_root;
    qint64 m_revision = 0; // touched only on the worker thread
    QThreadPool m_worker;
};
