#include "Tasks/TaskBackupFileImport.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Tasks/TaskBackupDocument.h"
#include "Tasks/TaskBackupImporter.h"

TaskBackupFileImport::TaskBackupFileImport(ModelContext &context, ReminderReconciler reconcile)
    : m_context(context), m_reconcile(std::move(reconcile))
{
}

SharedBackupImport::Outcome TaskBackupFileImport::importFile(const QString &localPath)
{
    const auto failed = [](const BackupFailure &failure) {
        return Outcome(Failed{failure.importFailureTitle(), failure.localizedDescription()});
    };
    auto document = TaskBackupDocument::read(localPath);
    if (!document)
        return failed(document.error());
    auto content = TaskBackupCodec::content(document->text, false);
    if (!content)
        return failed(content.error());

    const QList<TindrelTask *> tasks = m_context.fetch<TindrelTask>();
    TaskImportPreview preview = TaskBackupImporter::preview(std::move(*content), tasks);
    auto result = TaskBackupImporter::importTasks(std::move(preview), TaskImportStrategy::skipDuplicates, tasks,
                                                  m_context.fetch<TindrelCourse>(), m_context.fetch<TindrelUnit>(),
                                                  m_context.fetch<TindrelTopic>(), m_context.fetch<TindrelAssessment>(),
                                                  m_context);
    if (!result)
        return failed(result.error());
    if (m_reconcile)
        m_reconcile(m_context.fetch<TindrelTask>());
    return Imported{result->importedCount, result->skippedCount};
}
