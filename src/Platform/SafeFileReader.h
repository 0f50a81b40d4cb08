#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

/**
 * The one way the application opens a file of its own data: without following a link and without
 * waiting (a FIFO put in the file's place would hold the thread for ever), looked at with `fstat`,
 * and read only when it is a regular file within a size bound. Every refusal names the file.
 */
class SafeFileReader
{
public:
    enum class Problem { missing, symbolicLink, notRegular, sharedFile, tooLarge, unreadable };
    struct Error
    {
        Problem problem = Problem::unreadable;
        QString path;
        /** A sentence for the student or the log that names the file. */
        QString description;
    };

    /** The whole file; a missing one is an error (`Problem::missing`). */
    [[nodiscard]] static Result<QByteArray, Error> read(const QString &path, qint64 limit);
    /** As read(), with nothing (not an error) when no file is there. */
    [[nodiscard]] static Result<std::optional<QByteArray>, Error> readIfPresent(const QString &path, qint64 limit);
    /**
     * A descriptor of the existing regular file at `path`, opened with `accessMode` (O_RDONLY,
     * O_WRONLY or O_RDWR; never created), not through a link. With `soleName`, a file that other
     * names share (hard links) is refused too: writing it in place would change another file.
     * The caller closes it.
     */
    [[nodiscard]] static Result<int, Error> open(const QString &path, int accessMode, bool soleName = false);
    /** Whether a regular file, with no other name, is at `path` (nothing there is an error too). */
    [[nodiscard]] static Result<void, Error> checkSoleRegularFile(const QString &path);

private:
    [[nodiscard]] static Error error(Problem problem, const QString &path, const QString &detail = {}, qint64 limit = 0);
};
