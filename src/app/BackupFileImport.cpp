#include "BackupFileImport.h"

#include "Models/ModelContainer.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Tasks/BackupFiles.h"
#include "Tasks/TaskBackupCodec.h"
#include "Tasks/TaskBackupImporter.h"

#include <QtCore/QStringDecoder>

namespace {

// The root view's five queries, read at the moment of the import.
struct StoredRecords
{
    QList<TindrelTask *> tasks;
    QList<TindrelCourse *> courses;
    QList<TindrelUnit *> units;
    QList<TindrelTopic *> topics;
    QList<TindrelAssessment *> assessments;

    explicit StoredRecords(ModelContext &context)
        : tasks(context.fetch<TindrelTask>({}, [](const TindrelTask &a, const TindrelTask &b) {
            return a.createdDate() < b.createdDate();
        }))
        , courses(context.fetch<TindrelCourse>({}, [](const TindrelCourse &a, const TindrelCourse &b) {
            return a.displayName() < b.displayName();
        }))
        , units(context.fetch<TindrelUnit>({}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); }))
        , topics(context.fetch<TindrelTopic>({}, [](const TindrelTopic &a, const TindrelTopic &b) { return a.title() < b.title(); }))
        , assessments(context.fetch<TindrelAssessment>({}, [](const TindrelAssessment &a, const TindrelAssessment &b) {
            return a.date() > b.date();
        }))
    {
    }
};

BackupResult<TaskImportPreview> previewFile(const QString &path, const QList<TindrelTask *> &existingTasks)
{
    const BackupResult<QByteArray> bytes = BackupFiles::readFile(path);
    if (!bytes)
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*bytes);
    if (utf8.hasError())
        return Failure{BackupFailure(TaskBackupError::unreadableFile)};
    BackupResult<TindrelBackupContent> content = TaskBackupCodec::content(text, false);
    if (!content)
        return Failure{content.error()};
    return TaskBackupImporter::preview(std::move(content).value(), existingTasks);
}

} // namespace

SharedBackupImport::Outcome BackupFileImport::importFile(const QString &localPath)
{
    if (!m_container)
        return Failed{BackupFailure(TaskBackupError::unreadableFile).importFailureTitle(),
                      BackupFailure(TaskBackupError::unreadableFile).localizedDescription()};
    ModelContext &context = *m_container->mainContext();
    BackupResult<TaskImportPreview> preview = previewFile(localPath, StoredRecords(context).tasks);
    if (!preview)
        return Failed{preview.error().importFailureTitle(), preview.error().localizedDescription()};

    const StoredRecords stored(context);
    const BackupResult<TaskImportResult> result = TaskBackupImporter::importTasks(
        std::move(preview).value(), TaskImportStrategy::skipDuplicates, stored.tasks, stored.courses, stored.units,
        stored.topics, stored.assessments, context);
    if (!result)
        return Failed{result.error().importFailureTitle(), result.error().localizedDescription()};
    // Reminder reconciliation belongs to the task persistence of the scheduling services, which
    // is not here yet; nothing is scheduled before it is.
    return Imported{result->importedCount, result->skippedCount};
}
