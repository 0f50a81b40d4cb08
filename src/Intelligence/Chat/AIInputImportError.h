#pragma once

#include <QtCore/QString>

/** Why an attachment gave no text; `description` is the text the student sees. */
struct AIInputImportError
{
    enum class Kind {
        invalidRequest, // not a regular file, too large, an unsupported kind, undecodable, or no text in it
        contextTooLong, // the file's text is over 12,000 bytes
        platform,       // the file could not be read, was not UTF-8, or recognition failed
        cancelled,
    };
    Kind kind = Kind::invalidRequest;
    QString description;

    friend bool operator==(const AIInputImportError &, const AIInputImportError &) = default;
};
