#pragma once

#include "Models/StoreError.h"

#include <QtCore/QByteArray>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

class Calendar;
class TindrelTask;

/** One task as Markdown with English or Chinese labels, and the file name proposed for it. */
namespace TaskMarkdownExporter {

/** Chinese labels when the locale's language is Chinese (any script or region), English otherwise. */
[[nodiscard]] QString markdown(const TindrelTask &task, const QLocale &locale, const Calendar &calendar);
/** The title with path and control characters as spaces, runs of blanks folded, trimmed, at most 64 characters. */
[[nodiscard]] QString suggestedFilename(const TindrelTask &task);

} // namespace TaskMarkdownExporter

/** The Markdown text as the save panel writes it. */
struct TaskMarkdownDocument
{
    QString text;

    /** "text/markdown" (extension "md"); plain text is the fallback type. */
    [[nodiscard]] static QString markdownType();
    /** `markdownType()` and "text/plain", in that order. */
    [[nodiscard]] static QStringList contentTypes();

    /** The bytes as UTF-8 text; bytes that are not UTF-8 fail as a corrupt file. */
    [[nodiscard]] static StoreResult<TaskMarkdownDocument> fromBytes(const QByteArray &bytes);
    [[nodiscard]] QByteArray fileContents() const { return text.toUtf8(); }
};
