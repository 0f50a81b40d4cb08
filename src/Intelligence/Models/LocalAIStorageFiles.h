#pragma once

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/LocalAIStorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

/** What the storage's operations share in their files: the stop check and the file error text. */
namespace LocalAIStorageFiles {

[[nodiscard]] inline bool cancelled(const LocalAIStorage::Token &token)
{
    return token && token->isCancelled();
}

/** What the storage failed to do with a file; each has a whole sentence of its own to translate. */
enum class FileStep { read, write, create, remove, copy, move, replace, readFreeSpace };

[[nodiscard]] inline AIModelError fileError(FileStep step, const QString &path)
{
    const char *text = "";
    switch (step) {
    case FileStep::read: text = QT_TRANSLATE_NOOP("AIModelError", "Could not read \u201c%1\u201d."); break;
    case FileStep::write: text = QT_TRANSLATE_NOOP("AIModelError", "Could not write \u201c%1\u201d."); break;
    case FileStep::create: text = QT_TRANSLATE_NOOP("AIModelError", "Could not create \u201c%1\u201d."); break;
    case FileStep::remove: text = QT_TRANSLATE_NOOP("AIModelError", "Could not remove \u201c%1\u201d."); break;
    case FileStep::copy: text = QT_TRANSLATE_NOOP("AIModelError", "Could not copy \u201c%1\u201d."); break;
    case FileStep::move: text = QT_TRANSLATE_NOOP("AIModelError", "Could not move \u201c%1\u201d."); break;
    case FileStep::replace: text = QT_TRANSLATE_NOOP("AIModelError", "Could not replace \u201c%1\u201d."); break;
    case FileStep::readFreeSpace:
        text = QT_TRANSLATE_NOOP("AIModelError", "Could not read the free space of \u201c%1\u201d.");
        break;
    }
    return AIModelError::fileSystem(QCoreApplication::translate("AIModelError", text).arg(QFileInfo(path).fileName()));
}

} // namespace LocalAIStorageFiles
