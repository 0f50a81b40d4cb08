#pragma once

#include "Intelligence/Models/CancellationToken.h"
#include "Intelligence/Models/LocalAIStorage.h"

#include <QtCore/QFileInfo>

/** What the storage's operations share in their files: the stop check and the file error text. */
namespace LocalAIStorageFiles {

[[nodiscard]] inline bool cancelled(const LocalAIStorage::Token &token)
{
    return token && token->isCancelled();
}

[[nodiscard]] inline AIModelError fileError(const QString &what, const QString &path)
{
    return AIModelError::fileSystem(QStringLiteral("Could not %1 \u201c%2\u201d.").arg(what, QFileInfo(path).fileName()));
}

} // namespace LocalAIStorageFiles
