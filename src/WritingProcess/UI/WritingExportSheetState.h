#pragma once

#include "WritingProcess/WritingExportOptions.h"
#include "WritingProcess/WritingProject.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <memory>

class WritingProcessController;
class WritingFileRevealer;

/**
 * One export sheet's run: the project's included frames as they are when the sheet is shown, the
 * file name it proposes, the export on a worker thread with its progress, and the result or the
 * failure text. The options live in the two sheet types below.
 */
class WritingExportSheetState : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_MOC_INCLUDE("WritingProcess/WritingProcessController.h")
    Q_MOC_INCLUDE("WritingProcess/UI/WritingFileRevealer.h")
    Q_PROPERTY(WritingProcessController *recorder READ recorder WRITE setRecorder NOTIFY projectChanged)
    Q_PROPERTY(WritingFileRevealer *revealer READ revealer WRITE setRevealer NOTIFY revealerChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY projectChanged)
    Q_PROPERTY(int totalCapturedCount READ totalCapturedCount NOTIFY projectChanged)
    Q_PROPERTY(QString proposedFileName READ proposedFileName NOTIFY optionsChanged)
    Q_PROPERTY(bool isExporting READ isExporting NOTIFY runChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY runChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY runChanged)
    Q_PROPERTY(QString resultDetail READ resultDetail NOTIFY runChanged)
    /** Why "Show in Folder" or the open button did nothing; empty while nothing failed. */
    Q_PROPERTY(QString openFailure READ openFailure NOTIFY openFailureChanged)
    /** The folder or file that did not open, for the student to copy. */
    Q_PROPERTY(QString openFailurePath READ openFailurePath NOTIFY openFailureChanged)
    /** Where the save dialog starts: the user's videos or documents folder, made when missing, else home. */
    Q_PROPERTY(QUrl defaultFolder READ defaultFolder CONSTANT)

public:
    explicit WritingExportSheetState(QObject *parent = nullptr);
    ~WritingExportSheetState() override;

    [[nodiscard]] WritingProcessController *recorder() const;
    void setRecorder(WritingProcessController *recorder);
    [[nodiscard]] WritingFileRevealer *revealer() const { return m_revealer; }
    void setRevealer(WritingFileRevealer *revealer);

    [[nodiscard]] int selectedCount() const;
    [[nodiscard]] int totalCapturedCount() const;
    [[nodiscard]] virtual QString proposedFileName() const = 0;
    [[nodiscard]] bool isExporting() const { return m_exporting; }
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] QString errorMessage() const { return m_error; }
    [[nodiscard]] bool hasResult() const { return !m_resultFiles.isEmpty(); }
    [[nodiscard]] QString resultDetail() const { return m_resultDetail; }
    [[nodiscard]] QString openFailure() const { return m_openFailure; }
    [[nodiscard]] QString openFailurePath() const { return m_openFailurePath; }
    [[nodiscard]] virtual QUrl defaultFolder() const = 0;

    /** Exports the included frames to `path` (a local path or file URL), unless one runs already. */
    Q_INVOKABLE void exportTo(const QString &path);
    /** Shows the written file or files in the file manager; says so in the sheet when nothing did. */
    Q_INVOKABLE void revealResult();
    /** Opens the written file with its application; says so in the sheet when none did. */
    Q_INVOKABLE void openResult();

Q_SIGNALS:
    void projectChanged();
    void revealerChanged();
    void optionsChanged();
    void runChanged();
    void progressChanged();
    void openFailureChanged();
    /** The run ended; tests wait on it. */
    void finished();

protected:
    struct Outcome
    {
        QStringList files;
        QString primary;
        QString detail;
        QString error;
    };
    using Progress = std::function<void(double)>;
    using Job = std::function<Outcome(const Progress &, const std::atomic_bool *)>;
    /** Runs on the worker thread with values captured when the export started. */
    virtual Job makeJob(const WritingProject &project, QList<WritingFrame> frames,
                                                             const QString &output) const = 0;
    [[nodiscard]] std::optional<WritingProject> project() const;
    [[nodiscard]] static QString byteCount(qint64 bytes);
    /** The standard folder as a URL, made first when missing; the home folder when it cannot be. */
    [[nodiscard]] static QUrl existingFolder(QStandardPaths::StandardLocation location);

private:
    struct Run;
    QPointer<WritingProcessController> m_recorder;
    QPointer<WritingFileRevealer> m_revealer;
    std::shared_ptr<Run> m_run;
    bool m_exporting = false;
    double m_progress = 0;
    QString m_error;
    QStringList m_resultFiles;
    QString m_resultPrimary;
    QString m_resultDetail;
    QString m_openFailure;
    QString m_openFailurePath;

    void setOpenFailure(const QString &text, const QString &path);
};

class WritingVideoExportState : public WritingExportSheetState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList secondsPerFrameChoices READ secondsPerFrameChoices CONSTANT)
    Q_PROPERTY(double secondsPerFrame READ secondsPerFrame WRITE setSecondsPerFrame NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList resolutionChoices READ resolutionChoices CONSTANT)
    Q_PROPERTY(int resolutionIndex READ resolutionIndex WRITE setResolutionIndex NOTIFY optionsChanged)
    Q_PROPERTY(bool showWatermark READ showWatermark WRITE setShowWatermark NOTIFY optionsChanged)
    Q_PROPERTY(QString estimate READ estimate NOTIFY estimateChanged)
    Q_PROPERTY(int progressPercent READ progressPercent NOTIFY progressChanged)

public:
    explicit WritingVideoExportState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList secondsPerFrameChoices() const;
    [[nodiscard]] double secondsPerFrame() const { return m_options.secondsPerFrame; }
    void setSecondsPerFrame(double value);
    [[nodiscard]] QVariantList resolutionChoices() const;
    [[nodiscard]] int resolutionIndex() const;
    void setResolutionIndex(int index);
    [[nodiscard]] bool showWatermark() const { return m_options.showTimestampWatermark; }
    void setShowWatermark(bool value);
    /** The locale's decimal form of the video's length in seconds, one fraction digit. */
    [[nodiscard]] QString estimate() const;
    [[nodiscard]] int progressPercent() const;
    [[nodiscard]] QString proposedFileName() const override;
    [[nodiscard]] QUrl defaultFolder() const override;

Q_SIGNALS:
    void estimateChanged();

protected:
    Job makeJob(const WritingProject &project, QList<WritingFrame> frames, const QString &output) const override;

private:
    WritingVideoExportOptions m_options;
};

class WritingStoryboardExportState : public WritingExportSheetState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList formatChoices READ formatChoices CONSTANT)
    Q_PROPERTY(int formatIndex READ formatIndex WRITE setFormatIndex NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList layoutChoices READ layoutChoices CONSTANT)
    Q_PROPERTY(int layoutIndex READ layoutIndex WRITE setLayoutIndex NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList languageChoices READ languageChoices CONSTANT)
    Q_PROPERTY(int languageIndex READ languageIndex WRITE setLanguageIndex NOTIFY optionsChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
    Q_PROPERTY(QString nameFilter READ nameFilter NOTIFY optionsChanged)

public:
    explicit WritingStoryboardExportState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList formatChoices() const;
    [[nodiscard]] int formatIndex() const;
    void setFormatIndex(int index);
    [[nodiscard]] QVariantList layoutChoices() const;
    [[nodiscard]] int layoutIndex() const;
    void setLayoutIndex(int index);
    [[nodiscard]] QVariantList languageChoices() const;
    [[nodiscard]] int languageIndex() const;
    void setLanguageIndex(int index);
    /** Pages the included frames fill in the chosen grid, never fewer than one. */
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] QString nameFilter() const;
    [[nodiscard]] QString proposedFileName() const override;
    [[nodiscard]] QUrl defaultFolder() const override;

Q_SIGNALS:
    void pagesChanged();

protected:
    Job makeJob(const WritingProject &project, QList<WritingFrame> frames, const QString &output) const override;

private:
    WritingStoryboardExportOptions m_options;
};
