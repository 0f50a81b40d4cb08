#pragma once

#include "Platform/Result.h"

#include <QtCore/QString>

/** Why the object store failed; `description()` is the text shown to the user. */
struct StoreError
{
    enum class Code {
        /** The legacy store could not be read as a database (the platform's code 259). */
        fileReadCorruptFile,
        /** The temporary copy of the legacy store could not be created (the platform's code 512). */
        fileWriteUnknown,
        /** A folder or file operation failed; `message` says which and where. */
        fileSystem,
        /** SQLite refused to open, read or write the store; `message` carries its words. */
        database,
    };

    Code code = Code::database;
    /** The detail that follows the case's own text, such as SQLite's message and the path. */
    QString message;

    [[nodiscard]] static StoreError corruptFile() { return {Code::fileReadCorruptFile, {}}; }
    [[nodiscard]] static StoreError fileWriteFailed() { return {Code::fileWriteUnknown, {}}; }

    /** The platform's numeric code of the two legacy-adoption errors, 0 for the others. */
    [[nodiscard]] int platformCode() const;
    /** The case's own text, localised. */
    [[nodiscard]] QString title() const;
    /** The case's text followed by the detail, as one sentence for alerts and logs. */
    [[nodiscard]] QString description() const;
};

/** A value or the store error that stopped it (the project's Result with StoreError as the error). */
template <typename T>
using StoreResult = Result<T, StoreError>;
