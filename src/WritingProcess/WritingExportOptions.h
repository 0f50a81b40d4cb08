#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** Output size limit and bit rate of the time-lapse video. */
enum class WritingVideoResolution { hd1080, hd720 };
/** Frames per storyboard page, columns by rows. */
enum class WritingStoryboardLayout { grid2x2, grid2x3, grid3x3 };
enum class WritingStoryboardFormat { pdf, png };
/** The language of the texts printed on storyboard pages. */
enum class WritingExportLanguage { chinese, english };

namespace WritingExportEnums {

[[nodiscard]] QList<WritingVideoResolution> allResolutions();
[[nodiscard]] QList<WritingStoryboardLayout> allLayouts();
[[nodiscard]] QList<WritingStoryboardFormat> allFormats();
[[nodiscard]] QList<WritingExportLanguage> allLanguages();

[[nodiscard]] QString rawValue(WritingVideoResolution v);
[[nodiscard]] QString rawValue(WritingStoryboardLayout v);
[[nodiscard]] QString rawValue(WritingStoryboardFormat v);
[[nodiscard]] QString rawValue(WritingExportLanguage v);
/** The case named by a raw value; nullopt for any other text. */
[[nodiscard]] std::optional<WritingVideoResolution> resolutionFromRaw(const QString &raw);
[[nodiscard]] std::optional<WritingStoryboardLayout> layoutFromRaw(const QString &raw);
[[nodiscard]] std::optional<WritingStoryboardFormat> formatFromRaw(const QString &raw);
[[nodiscard]] std::optional<WritingExportLanguage> languageFromRaw(const QString &raw);

[[nodiscard]] QString label(WritingVideoResolution v);
[[nodiscard]] QString label(WritingStoryboardLayout v);
[[nodiscard]] QString label(WritingStoryboardFormat v);
[[nodiscard]] QString label(WritingExportLanguage v);

[[nodiscard]] int maxWidth(WritingVideoResolution v);
[[nodiscard]] int averageBitRate(WritingVideoResolution v);
[[nodiscard]] int columns(WritingStoryboardLayout v);
[[nodiscard]] int rows(WritingStoryboardLayout v);
[[nodiscard]] inline int framesPerPage(WritingStoryboardLayout v) { return columns(v) * rows(v); }
[[nodiscard]] QString fileExtension(WritingStoryboardFormat v);
/** Chinese when the preferred locale's language is "zh", English otherwise. */
[[nodiscard]] WritingExportLanguage defaultForCurrentLocale();

} // namespace WritingExportEnums

struct WritingVideoExportOptions
{
    double secondsPerFrame = 1.0;
    WritingVideoResolution resolution = WritingVideoResolution::hd1080;
    bool showTimestampWatermark = true;

    [[nodiscard]] static QList<double> allowedSecondsPerFrame() { return {0.5, 1.0, 1.5, 2.0}; }
    bool operator==(const WritingVideoExportOptions &) const = default;
};

struct WritingStoryboardExportOptions
{
    WritingStoryboardFormat format = WritingStoryboardFormat::pdf;
    WritingStoryboardLayout layout = WritingStoryboardLayout::grid2x3;
    WritingExportLanguage language = WritingExportEnums::defaultForCurrentLocale();

    bool operator==(const WritingStoryboardExportOptions &) const = default;
};

struct WritingVideoExportResult
{
    QString url;
    qint64 frameCount = 0;
    qint64 byteSize = 0;
    double durationSeconds = 0;
    QString codec;

    bool operator==(const WritingVideoExportResult &) const = default;
};

struct WritingStoryboardExportResult
{
    QString primaryURL;
    QStringList outputURLs;
    qint64 pageCount = 0;
    qint64 frameCount = 0;
    qint64 byteSize = 0;
    WritingStoryboardFormat format = WritingStoryboardFormat::pdf;

    bool operator==(const WritingStoryboardExportResult &) const = default;
};

/** Why an export failed, with its English and Chinese texts. */
struct WritingProcessExportError
{
    enum class Kind { unreadableFrame, writerInitializationFailed, writerFailed, storyboardFailed, noSelectedFrames,
                      writerAppendFailed, cancelled, outputFolderMissing, outputFolderNotWritable,
                      outputNotReplaceable };
    Kind kind = Kind::writerFailed;
    QString payload;

    /** The text in the preferred language, picked each time it is read. */
    [[nodiscard]] QString errorDescription() const;
    [[nodiscard]] QString errorDescription(bool isChinese) const;
    bool operator==(const WritingProcessExportError &) const = default;
};
