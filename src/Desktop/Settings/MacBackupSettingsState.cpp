#include "Desktop/Settings/MacBackupSettingsState.h"

#include "Desktop/Settings/MacBackupFileReader.h"
#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelLocalization.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QFutureWatcher>
#include <QtCore/QHash>
#include <QtCore/QSet>

namespace {

/** The user's calendar and the automatic backup, both held by the import recovery. */
Calendar calendarOf(const MacSettingsServices *services)
{
    return services && services->recovery() ? services->recovery()->calendar() : Calendar();
}

const AutomaticTaskBackup *automaticBackupOf(const MacSettingsServices *services)
{
    return services && services->recovery() ? &services->recovery()->automaticBackup() : nullptr;
}

// English texts of the window's format keys; the catalogue holds the other languages.
QString formatted(const char *key, const QString &looked, const QVariantList &arguments)
{
    static const QHash<QString, QString> english{
        {QStringLiteral("task_count_format"), QStringLiteral("%'lld stored on this computer")},
        {QStringLiteral("backup_failure_format"), QStringLiteral("%@")},
        {QStringLiteral("backup_import_preview_format"),
         QStringLiteral("The backup holds %'lld tasks; %'lld of them match tasks you already have. How should they be imported?")},
        {QStringLiteral("backup_import_result_format"), QStringLiteral("Imported %'lld tasks. Skipped %'lld duplicates.")},
    };
    const QString name = QString::fromLatin1(key);
    return TindrelLocalization::format(looked == name ? english.value(name) : looked, arguments);
}

QString failureMessage(const QString &description)
{
    return formatted("backup_failure_format", QCoreApplication::translate("MacSettingsView", "backup_failure_format"),
                     {description});
}

} // namespace

/** The five stored lists in the orders of the window's queries. */
struct MacBackupSettingsState::Stored
{
    QList<TindrelTask *> tasks;
    QList<TindrelCourse *> courses;
    QList<TindrelUnit *> units;
    QList<TindrelTopic *> topics;
    QList<TindrelAssessment *> assessments;
};

MacBackupSettingsState::MacBackupSettingsState(QObject *parent)
    : QObject(parent)
{
}

MacBackupSettingsState::~MacBackupSettingsState() = default;

void MacBackupSettingsState::setServices(TaskServices *services)
{
    if (!TaskServices::follow(m_services, services, this, &MacBackupSettingsState::contextChanged))
        return;
    Q_EMIT setupChanged();
    contextChanged();
}

void MacBackupSettingsState::setSettingsServices(MacSettingsServices *services)
{
    if (m_settingsServices == services)
        return;
    m_settingsServices = services;
    Q_EMIT setupChanged();
    refresh();
}

void MacBackupSettingsState::setSettings(MacSettingsState *settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    Q_EMIT settingsChanged();
}

void MacBackupSettingsState::contextChanged()
{
    ModelContext *context = m_services ? m_services->context() : nullptr;
    if (m_context != context) {
        if (m_context)
            disconnect(m_context, nullptr, this, nullptr);
        m_context = context;
        // The count follows every change, so a finished import shows its new total at once.
        if (m_context)
            connect(m_context, &ModelContext::changesPending, this, &MacBackupSettingsState::recount);
    }
    refresh();
}

std::optional<MacBackupSettingsState::Stored> MacBackupSettingsState::fetchStored(QString *error) const
{
    // The window shows its tabs only once the data is open; these are there from then on.
    if (!m_context || !m_settingsServices || !m_settingsServices->recovery()) {
        *error = QCoreApplication::translate("MacSettingsView", "The local data is not open yet.");
        return std::nullopt;
    }
    auto tasks = m_context->fetch<TindrelTask>(
        {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); });
    auto courses = m_context->fetch<TindrelCourse>(
        {}, [](const TindrelCourse &a, const TindrelCourse &b) { return a.displayName() < b.displayName(); });
    auto units = m_context->fetch<TindrelUnit>({}, [](const TindrelUnit &a, const TindrelUnit &b) { return a.title() < b.title(); });
    auto topics =
        m_context->fetch<TindrelTopic>({}, [](const TindrelTopic &a, const TindrelTopic &b) { return a.title() < b.title(); });
    auto assessments = m_context->fetch<TindrelAssessment>(
        {}, [](const TindrelAssessment &a, const TindrelAssessment &b) { return a.date() > b.date(); });
    // A store that does not read whole is neither exported nor imported into: the readable part would pass for all of it.
    for (const StoreError *failure : {tasks ? nullptr : &tasks.error(), courses ? nullptr : &courses.error(),
                                      units ? nullptr : &units.error(), topics ? nullptr : &topics.error(),
                                      assessments ? nullptr : &assessments.error()}) {
        if (failure) {
            *error = failure->description();
            return std::nullopt;
        }
    }
    return Stored{*tasks, *courses, *units, *topics, *assessments};
}

void MacBackupSettingsState::recount()
{
    qint64 count = 0;
    if (m_context) {
        if (const auto stored = m_context->fetchCount<TindrelTask>())
            count = *stored;
    }
    if (count == m_taskCount)
        return;
    m_taskCount = count;
    Q_EMIT taskCountChanged();
}

void MacBackupSettingsState::refresh()
{
    recount();
    const AutomaticTaskBackup *backup = automaticBackupOf(m_settingsServices);
    // A backup of the empty home an import into a fresh home started from has nothing to restore.
    const bool available = backup && backup->isAvailable() && backup->holdsData(calendarOf(m_settingsServices));
    if (available != m_isAutomaticBackupAvailable) {
        m_isAutomaticBackupAvailable = available;
        Q_EMIT automaticBackupChanged();
    }
}

QString MacBackupSettingsState::taskCountText() const
{
    return formatted("task_count_format", QCoreApplication::translate("MacSettingsView", "task_count_format"),
                     {QVariant(qlonglong(m_taskCount))});
}

QString MacBackupSettingsState::importOptionsMessage() const
{
    if (!m_pendingImportPreview)
        return {};
    return formatted("backup_import_preview_format",
                     QCoreApplication::translate("MacSettingsView", "backup_import_preview_format"),
                     {QVariant(qlonglong(m_pendingImportPreview->content.tasks.size())),
                      QVariant(qlonglong(m_pendingImportPreview->duplicateCount))});
}

QString MacBackupSettingsState::backupFileName(const QDateTime &local)
{
    return QStringLiteral("Tindrel-Task-Backup-%1.json").arg(local.toString(QStringLiteral("yyyyMMdd-HHmm")));
}

QString MacBackupSettingsState::backupFileName() const
{
    const Date now = m_services && m_services->clock() ? m_services->clock()->now() : Date::now();
    return backupFileName(now.toDateTime().toLocalTime());
}

QUrl MacBackupSettingsState::backupFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QFileInfo(documents).isDir() ? documents : QDir::homePath());
}

QUrl MacBackupSettingsState::proposedBackupFile() const
{
    return QUrl::fromLocalFile(QDir(backupFolder().toLocalFile()).filePath(backupFileName()));
}

void MacBackupSettingsState::alert(const QString &title, const QString &message)
{
    if (m_settings)
        m_settings->presentAlert(title, message);
}

void MacBackupSettingsState::alertImportFailure(const BackupFailure &failure)
{
    alert(failure.importFailureTitle(), failureMessage(failure.localizedDescription()));
}

void MacBackupSettingsState::prepareBackupExport()
{
    const QString failedTitle = QCoreApplication::translate("MacSettingsView", "Backup Failed");
    QString error;
    const auto stored = fetchStored(&error);
    if (!stored) {
        alert(failedTitle, failureMessage(error));
        return;
    }
    const auto text = TaskBackupCodec::json(stored->tasks, stored->courses, stored->units, stored->topics,
                                            stored->assessments, m_context->clock().now());
    if (!text) {
        alert(failedTitle, failureMessage(text.error().localizedDescription()));
        return;
    }
    m_backupDocument = *text;
    m_isShowingBackupExporter = true;
    Q_EMIT exporterChanged();
}

void MacBackupSettingsState::exporterClosed()
{
    if (!m_isShowingBackupExporter)
        return;
    m_isShowingBackupExporter = false;
    Q_EMIT exporterChanged();
}

void MacBackupSettingsState::exportBackup(const QUrl &file)
{
    exporterClosed();
    const QString failedTitle = QCoreApplication::translate("MacSettingsView", "Backup Failed");
    if (!file.isLocalFile()) {
        alert(failedTitle, failureMessage(QCoreApplication::translate("MacSettingsView", "Backups are saved only to folders on this computer.")));
        return;
    }
    const auto written = TaskBackupDocument{m_backupDocument}.write(file.toLocalFile());
    if (!written) {
        alert(failedTitle, failureMessage(written.error().localizedDescription()));
        return;
    }
    alert(QCoreApplication::translate("MacSettingsView", "Backup Saved"),
          QCoreApplication::translate("MacSettingsView", "Your task backup has been saved to the location you chose."));
}

void MacBackupSettingsState::requestImport()
{
    if (m_isShowingBackupImporter)
        return;
    m_isShowingBackupImporter = true;
    Q_EMIT importerChanged();
}

void MacBackupSettingsState::importerClosed()
{
    if (!m_isShowingBackupImporter)
        return;
    m_isShowingBackupImporter = false;
    Q_EMIT importerChanged();
}

void MacBackupSettingsState::setReading(quint64 generation)
{
    const bool was = isReadingBackup();
    m_readGeneration = generation;
    if (was != isReadingBackup())
        Q_EMIT readingChanged();
}

void MacBackupSettingsState::importBackup(const QUrl &file)
{
    importerClosed();
    if (!file.isLocalFile()) {
        alertImportFailure(BackupFailure(TaskBackupError::unreadableFile));
        Q_EMIT backupRead();
        return;
    }
    // A file can be large or sit on a slow disk: the window stays responsive while it is read.
    const quint64 generation = ++m_lastGeneration;
    setReading(generation);
    auto *watcher = new QFutureWatcher<Result<QByteArray, QString>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        readFinished(generation, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([path = file.toLocalFile()] { return MacBackupFileReader::read(path); }));
}

void MacBackupSettingsState::readFinished(quint64 generation, const Result<QByteArray, QString> &document)
{
    // A later pick replaces an earlier one still being read.
    if (generation != m_readGeneration)
        return;
    setReading(0);
    if (!document) {
        alert(TaskBackupError(TaskBackupError::unreadableFile).alertTitle(), failureMessage(document.error()));
        Q_EMIT backupRead();
        return;
    }
    const Calendar calendar = calendarOf(m_settingsServices);
    auto content = TaskBackupCodec::content(*document, false, calendar);
    if (!content) {
        alertImportFailure(content.error());
        Q_EMIT backupRead();
        return;
    }
    QString error;
    const auto stored = fetchStored(&error);
    if (!stored) {
        alertImportFailure(BackupFailure::other(error));
        Q_EMIT backupRead();
        return;
    }
    setPreview(TaskBackupImporter::preview(std::move(*content), stored->tasks, calendar));
    Q_EMIT backupRead();
}

void MacBackupSettingsState::restoreAutomaticBackup()
{
    const AutomaticTaskBackup *backup = automaticBackupOf(m_settingsServices);
    auto content = backup ? backup->content(calendarOf(m_settingsServices))
                          : BackupResult<TindrelBackupContent>(Failure{BackupFailure(TaskBackupError::emptyBackup)});
    if (!content) {
        alert(QCoreApplication::translate("MacSettingsView", "Restore Failed"),
              failureMessage(content.error().localizedDescription()));
        return;
    }
    QString error;
    const auto stored = fetchStored(&error);
    if (!stored) {
        alert(QCoreApplication::translate("MacSettingsView", "Restore Failed"), failureMessage(error));
        return;
    }
    // Matched by identifier alone, unlike a file import's identity keys.
    QSet<QUuid> ids;
    for (const TindrelTask *task : stored->tasks)
        ids.insert(task->id());
    qint64 duplicates = 0;
    for (const BackupTask &backupTask : content->tasks)
        duplicates += ids.contains(backupTask.task->id()) ? 1 : 0;
    TaskImportPreview preview;
    preview.content = std::move(*content);
    preview.duplicateCount = duplicates;
    setPreview(std::move(preview));
}

void MacBackupSettingsState::setPreview(TaskImportPreview &&preview)
{
    m_pendingImportPreview = std::move(preview);
    m_isShowingImportOptions = true;
    Q_EMIT importOptionsChanged();
}

void MacBackupSettingsState::clearPreview()
{
    m_pendingImportPreview.reset();
    m_isShowingImportOptions = false;
    Q_EMIT importOptionsChanged();
}

void MacBackupSettingsState::cancelImport()
{
    clearPreview();
}

void MacBackupSettingsState::performImport(int strategy)
{
    if (!m_pendingImportPreview || strategy < SkipDuplicates || strategy > ImportAllAsNew) {
        clearPreview();
        return;
    }
    TaskImportPreview preview = std::move(*m_pendingImportPreview);
    clearPreview();
    QString error;
    const auto stored = fetchStored(&error);
    if (!stored) {
        alertImportFailure(BackupFailure::other(error));
        return;
    }
    const auto result = TaskBackupImporter::importTasks(std::move(preview), TaskImportStrategy(strategy), stored->tasks,
                                                        stored->courses, stored->units, stored->topics,
                                                        stored->assessments, *m_context, *m_settingsServices->recovery());
    if (!result) {
        alertImportFailure(result.error());
        refresh();
        return;
    }
    const auto all = m_context->fetch<TindrelTask>();
    if (const TindrelTaskPersistence *persistence = m_services ? m_services->persistence() : nullptr)
        persistence->reconcile(all ? *all : stored->tasks);
    refresh();
    alert(QCoreApplication::translate("MacSettingsView", "Import Complete"),
          formatted("backup_import_result_format", QCoreApplication::translate("MacSettingsView", "backup_import_result_format"),
                    {QVariant(qlonglong(result->importedCount)), QVariant(qlonglong(result->skippedCount))}));
}

#include "moc_MacBackupSettingsState.cpp"
