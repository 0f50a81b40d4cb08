#include "Tasks/Scheduling/TaskBackupFileImport.h"

#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Calendar.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Backup/TaskBackupDocument.h"
#include "Tasks/Backup/TaskBackupImporter.h"

TaskBackupFileImport::TaskBackupFileImport(ModelContext *context, const ImportRecovery &recovery,
                                           ReminderReconciler reconcile)
    : m_context(context), m_recovery(recovery), m_reconcile(std::move(reconcile))
{
}

SharedBackupImport::Outcome TaskBackupFileImport::importFile(const QString &localPath)
{
    const auto failed = [](const BackupFailure &failure) {
        return Outcome(Failed{failure.importFailureTitle(), failure.localizedDescription()});
    };
    if (!m_context)
        return failed(BackupFailure(TaskBackupError::unreadableFile));
    ModelContext &context = *m_context;
    const auto bytes = TaskBackupDocument::readBytes(localPath);
    if (!bytes)
        return failed(bytes.error());
    const Calendar calendar = m_recovery.calendar();
    auto content = TaskBackupCodec::content(*bytes, false, calendar);
    if (!content)
        return failed(content.error());

    // The stored records in the orders of the root view's queries, which duplicate matching walks.
    // A store that does not read whole takes no import: its automatic backup would hold the readable part.
    const auto tasks = context.fetch<TindrelTask>(
        {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() < b.createdDate(); });
    const auto courses = context.fetch<TindrelCourse>(
        {}, [](const TindrelCourse &a, const TindrelCourse &b) { return a.displayName() < b.displayName(); });
    const auto units =
        context.fetch<TindrelUnit>({}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); });
    const auto topics =
        context.fetch<TindrelTopic>({}, [](const TindrelTopic &a, const TindrelTopic &b) { return a.title() < b.title(); });
    const auto assessments = context.fetch<TindrelAssessment>(
        {}, [](const TindrelAssessment &a, const TindrelAssessment &b) { return a.date() > b.date(); });
    for (const StoreError *error : {tasks ? nullptr : &tasks.error(), courses ? nullptr : &courses.error(),
                                    units ? nullptr : &units.error(), topics ? nullptr : &topics.error(),
                                    assessments ? nullptr : &assessments.error()})
        if (error)
            return failed(BackupFailure::other(error->description()));
    TaskImportPreview preview = TaskBackupImporter::preview(std::move(*content), *tasks, calendar);
    auto result = TaskBackupImporter::importTasks(std::move(preview), TaskImportStrategy::skipDuplicates, *tasks,
                                                  *courses, *units, *topics, *assessments, context,
                                                  m_recovery);
    if (!result)
        return failed(result.error());
    if (m_reconcile) {
        if (const auto stored = context.fetch<TindrelTask>())
            m_reconcile(*stored);
    }
    return Imported{result->importedCount, result->skippedCount};
}
