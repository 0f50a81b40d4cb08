#include "WritingProcess/WritingProcessExporter.h"

#include "Platform/AppPaths.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <unistd.h>

namespace WritingProcessExporter {

Result<void, WritingProcessExportError> checkOutput(const QString &outputURL)
{
    using Kind = WritingProcessExportError::Kind;
    const QFileInfo target(outputURL);
    const QFileInfo folder(target.absolutePath());
    // Named before any encoder or painter is made: a missing folder is otherwise reported by
    // whichever library opens the file first, in its own words.
    if (!folder.exists())
        return Failure{WritingProcessExportError{Kind::outputFolderMissing, folder.absoluteFilePath()}};
    if (!folder.isDir() || ::access(QFile::encodeName(folder.absoluteFilePath()).constData(), W_OK | X_OK) != 0)
        return Failure{WritingProcessExportError{Kind::outputFolderNotWritable, folder.absoluteFilePath()}};
    // Renaming the finished file over a FIFO, device or folder would replace it with a plain file.
    if (!AppPaths::checkReplaceableFile(outputURL))
        return Failure{WritingProcessExportError{Kind::outputNotReplaceable, target.fileName()}};
    return {};
}

} // namespace WritingProcessExporter
