#include "WritingProcess/UI/WritingExportSheetState.h"

#include "WritingProcess/UI/WritingFileRevealer.h"
#include "WritingProcess/UI/WritingProcessText.h"
#include "WritingProcess/WritingProcessController.h"
#include "WritingProcess/WritingProcessExporter.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <cmath>
#include <mutex>

/**
 * What a running export shares with its worker. The sheet may go (the window closes, the app quits)
 * while the worker runs: it then cancels the run and lets go of it instead of waiting on the main
 * thread, and the worker's last reports find no receiver. The worker's cancelled export removes
 * its temporary file itself.
 */
struct WritingExportSheetState::Run
{
    std::atomic_bool cancelled = false;
    std::mutex mutex;
    WritingExportSheetState *receiver = nullptr;

    template<class F>
    void post(F &&f)
    {
        std::lock_guard lock(mutex);
        if (receiver)
            QMetaObject::invokeMethod(receiver, std::forward<F>(f), Qt::QueuedConnection);
    }
};

WritingExportSheetState::WritingExportSheetState(QObject *parent) : QObject(parent) {}

WritingExportSheetState::~WritingExportSheetState()
{
    if (m_run) {
        m_run->cancelled.store(true);
        std::lock_guard lock(m_run->mutex);
        m_run->receiver = nullptr;
    }
}

QUrl WritingExportSheetState::existingFolder(QStandardPaths::StandardLocation location)
{
    // On a fresh home ~/Videos does not exist yet: the dialog would show the home folder under
    // that name, and the export would fail on a folder that is not there.
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty() && (QFileInfo(folder).isDir() || QDir().mkpath(folder)) && QFileInfo(folder).isWritable())
        return QUrl::fromLocalFile(folder);
    return QUrl::fromLocalFile(QDir::homePath());
}

WritingProcessController *WritingExportSheetState::recorder() const { return m_recorder; }

void WritingExportSheetState::setRecorder(WritingProcessController *recorder)
{
    if (m_recorder == recorder)
        return;
    if (m_recorder)
        disconnect(m_recorder, nullptr, this, nullptr);
    m_recorder = recorder;
    if (recorder) {
        connect(recorder, &WritingProcessController::projectsChanged, this, &WritingExportSheetState::projectChanged);
        connect(recorder, &WritingProcessController::activeProjectIDChanged, this, &WritingExportSheetState::projectChanged);
    }
    Q_EMIT projectChanged();
    Q_EMIT optionsChanged();
}

void WritingExportSheetState::setRevealer(WritingFileRevealer *revealer)
{
    if (m_revealer == revealer)
        return;
    m_revealer = revealer;
    Q_EMIT revealerChanged();
}

std::optional<WritingProject> WritingExportSheetState::project() const
{
    return m_recorder ? m_recorder->activeProject() : std::nullopt;
}

int WritingExportSheetState::selectedCount() const
{
    const auto p = project();
    return p ? int(p->selectedFrames().size()) : 0;
}

int WritingExportSheetState::totalCapturedCount() const
{
    const auto p = project();
    return p ? int(p->totalCapturedCount()) : 0;
}

QString WritingExportSheetState::byteCount(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

void WritingExportSheetState::exportTo(const QString &path)
{
    const auto current = project();
    if (m_exporting || !current || !m_recorder || path.isEmpty())
        return;
    const QUrl url(path);
    const QString output = url.isLocalFile() ? url.toLocalFile() : path;

    m_exporting = true;
    m_progress = 0;
    m_error.clear();
    m_resultFiles.clear();
    m_resultPrimary.clear();
    m_resultDetail.clear();
    setOpenFailure({}, {});
    Q_EMIT runChanged();
    Q_EMIT progressChanged();

    Job job = makeJob(*current, current->selectedFrames(), output);
    auto run = std::make_shared<Run>();
    run->receiver = this;
    m_run = run;
    // Not waited on: the worker holds the run, not the sheet.
    (void)QtConcurrent::run([this, run, job = std::move(job)] {
        const Progress progress = [this, run](double fraction) {
            run->post([this, fraction] {
                m_progress = fraction;
                Q_EMIT progressChanged();
            });
        };
        Outcome outcome = job(progress, &run->cancelled);
        run->post([this, outcome = std::move(outcome)] {
            m_error = outcome.error;
            m_resultFiles = outcome.files;
            m_resultPrimary = outcome.primary;
            m_resultDetail = outcome.detail;
            m_exporting = false;
            Q_EMIT runChanged();
            Q_EMIT finished();
        });
    });
}

void WritingExportSheetState::setOpenFailure(const QString &text, const QString &path)
{
    if (m_openFailure == text && m_openFailurePath == path)
        return;
    m_openFailure = text;
    m_openFailurePath = path;
    Q_EMIT openFailureChanged();
}

void WritingExportSheetState::revealResult()
{
    if (!m_revealer || m_resultFiles.isEmpty())
        return;
    setOpenFailure({}, {});
    const QString folder = QDir::toNativeSeparators(QFileInfo(m_resultFiles.first()).absolutePath());
    m_revealer->showItems(m_resultFiles, [self = QPointer(this), folder](bool opened) {
        if (self && !opened)
            self->setOpenFailure(tr("No file manager on this desktop opened the folder. Copy its path to open it yourself:"),
                                 folder);
    });
}

void WritingExportSheetState::openResult()
{
    if (!m_revealer || m_resultPrimary.isEmpty())
        return;
    setOpenFailure({}, {});
    const QString file = QDir::toNativeSeparators(QFileInfo(m_resultPrimary).absoluteFilePath());
    m_revealer->open(m_resultPrimary, [self = QPointer(this), file](bool opened) {
        if (self && !opened)
            self->setOpenFailure(tr("No application on this desktop opened the file. Copy its path to open it yourself:"),
                                 file);
    });
}

// ---- video ------------------------------------------------------------------------------------

WritingVideoExportState::WritingVideoExportState(QObject *parent) : WritingExportSheetState(parent)
{
    connect(this, &WritingExportSheetState::projectChanged, this, &WritingVideoExportState::estimateChanged);
    connect(this, &WritingExportSheetState::optionsChanged, this, &WritingVideoExportState::estimateChanged);
}

QVariantList WritingVideoExportState::secondsPerFrameChoices() const
{
    QVariantList list;
    for (double value : WritingVideoExportOptions::allowedSecondsPerFrame())
        list.append(QVariantMap{{QStringLiteral("value"), value},
                                {QStringLiteral("label"), QString::asprintf("%.1fs", value)}});
    return list;
}

void WritingVideoExportState::setSecondsPerFrame(double value)
{
    if (!WritingVideoExportOptions::allowedSecondsPerFrame().contains(value) || value == m_options.secondsPerFrame)
        return;
    m_options.secondsPerFrame = value;
    Q_EMIT optionsChanged();
}

QVariantList WritingVideoExportState::resolutionChoices() const
{
    QStringList labels;
    for (WritingVideoResolution r : WritingExportEnums::allResolutions())
        labels.append(WritingExportEnums::label(r));
    return QVariant(labels).toList();
}

int WritingVideoExportState::resolutionIndex() const
{
    return int(WritingExportEnums::allResolutions().indexOf(m_options.resolution));
}

void WritingVideoExportState::setResolutionIndex(int index)
{
    const auto all = WritingExportEnums::allResolutions();
    if (index < 0 || index >= all.size() || all[index] == m_options.resolution)
        return;
    m_options.resolution = all[index];
    Q_EMIT optionsChanged();
}

void WritingVideoExportState::setShowWatermark(bool value)
{
    if (value == m_options.showTimestampWatermark)
        return;
    m_options.showTimestampWatermark = value;
    Q_EMIT optionsChanged();
}

QString WritingVideoExportState::estimate() const
{
    return QLocale().toString(m_options.secondsPerFrame * selectedCount(), 'f', 1);
}

int WritingVideoExportState::progressPercent() const { return int(std::lround(progress() * 100)); }

QString WritingVideoExportState::proposedFileName() const
{
    const auto p = project();
    return WritingProcessText::fileStem(p ? p->title : QString()) + QStringLiteral("-H265.mp4");
}

WritingExportSheetState::Job WritingVideoExportState::makeJob(const WritingProject &project, QList<WritingFrame> frames,
                                                              const QString &output) const
{
    return [project, frames = std::move(frames), storage = recorder()->storage(), options = m_options,
            output](const Progress &progress, const std::atomic_bool *cancelled) {
        Outcome outcome;
        auto result = WritingProcessExporter::exportHEVCVideo(project, frames, storage, options, output, progress, cancelled);
        if (!result) {
            outcome.error = result.error().errorDescription();
            return outcome;
        }
        const WritingVideoExportResult &video = result.value();
        outcome.files = {video.url};
        outcome.primary = video.url;
        outcome.detail = QStringLiteral("%1 · %2 · %3").arg(QFileInfo(video.url).fileName(), byteCount(video.byteSize), video.codec);
        return outcome;
    };
}

QUrl WritingVideoExportState::defaultFolder() const { return existingFolder(QStandardPaths::MoviesLocation); }

// ---- storyboard -------------------------------------------------------------------------------

WritingStoryboardExportState::WritingStoryboardExportState(QObject *parent) : WritingExportSheetState(parent)
{
    connect(this, &WritingExportSheetState::projectChanged, this, &WritingStoryboardExportState::pagesChanged);
    connect(this, &WritingExportSheetState::optionsChanged, this, &WritingStoryboardExportState::pagesChanged);
}

namespace {

template <typename E>
QVariantList labelsOf(const QList<E> &cases)
{
    QVariantList list;
    for (E value : cases)
        list.append(WritingExportEnums::label(value));
    return list;
}

template <typename E>
bool choose(const QList<E> &cases, int index, E &slot)
{
    if (index < 0 || index >= cases.size() || cases[index] == slot)
        return false;
    slot = cases[index];
    return true;
}

} // namespace

QVariantList WritingStoryboardExportState::formatChoices() const { return labelsOf(WritingExportEnums::allFormats()); }
QVariantList WritingStoryboardExportState::layoutChoices() const { return labelsOf(WritingExportEnums::allLayouts()); }
QVariantList WritingStoryboardExportState::languageChoices() const { return labelsOf(WritingExportEnums::allLanguages()); }
int WritingStoryboardExportState::formatIndex() const { return int(WritingExportEnums::allFormats().indexOf(m_options.format)); }
int WritingStoryboardExportState::layoutIndex() const { return int(WritingExportEnums::allLayouts().indexOf(m_options.layout)); }
int WritingStoryboardExportState::languageIndex() const
{
    return int(WritingExportEnums::allLanguages().indexOf(m_options.language));
}

void WritingStoryboardExportState::setFormatIndex(int index)
{
    if (choose(WritingExportEnums::allFormats(), index, m_options.format))
        Q_EMIT optionsChanged();
}

void WritingStoryboardExportState::setLayoutIndex(int index)
{
    if (choose(WritingExportEnums::allLayouts(), index, m_options.layout))
        Q_EMIT optionsChanged();
}

void WritingStoryboardExportState::setLanguageIndex(int index)
{
    if (choose(WritingExportEnums::allLanguages(), index, m_options.language))
        Q_EMIT optionsChanged();
}

int WritingStoryboardExportState::pageCount() const
{
    const int perPage = WritingExportEnums::framesPerPage(m_options.layout);
    return std::max(1, (selectedCount() + perPage - 1) / perPage);
}

QString WritingStoryboardExportState::nameFilter() const
{
    return m_options.format == WritingStoryboardFormat::png ? tr("PNG image (*.png)") : tr("PDF document (*.pdf)");
}

QString WritingStoryboardExportState::proposedFileName() const
{
    const auto p = project();
    return WritingProcessText::fileStem(p ? p->title : QString()) + QStringLiteral("-Storyboard.")
           + WritingExportEnums::fileExtension(m_options.format);
}

QUrl WritingStoryboardExportState::defaultFolder() const { return existingFolder(QStandardPaths::DocumentsLocation); }

WritingExportSheetState::Job WritingStoryboardExportState::makeJob(const WritingProject &project,
                                                                   QList<WritingFrame> frames, const QString &output) const
{
    return [project, frames = std::move(frames), storage = recorder()->storage(), options = m_options,
            output](const Progress &progress, const std::atomic_bool *cancelled) {
        Outcome outcome;
        auto result = WritingProcessExporter::exportStoryboard(project, frames, storage, options, output, progress, cancelled);
        if (!result) {
            outcome.error = result.error().errorDescription();
            return outcome;
        }
        const WritingStoryboardExportResult &board = result.value();
        outcome.files = board.outputURLs;
        outcome.primary = board.primaryURL;
        outcome.detail = QStringLiteral("%1 · %2p · %3")
                             .arg(QFileInfo(board.primaryURL).fileName(), QString::number(board.pageCount),
                                  byteCount(board.byteSize));
        return outcome;
    };
}

#include "moc_WritingExportSheetState.cpp"
