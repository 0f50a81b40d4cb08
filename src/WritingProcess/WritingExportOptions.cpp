#include "WritingProcess/WritingExportOptions.h"

#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelLocalization.h"

namespace WritingExportEnums {

namespace {
template<class E>
std::optional<E> fromRaw(const QList<E> &all, const QString &raw)
{
    for (E e : all)
        if (rawValue(e) == raw)
            return e;
    return std::nullopt;
}
} // namespace

QList<WritingVideoResolution> allResolutions() { return {WritingVideoResolution::hd1080, WritingVideoResolution::hd720}; }
QList<WritingStoryboardLayout> allLayouts()
{
    return {WritingStoryboardLayout::grid2x2, WritingStoryboardLayout::grid2x3, WritingStoryboardLayout::grid3x3};
}
QList<WritingStoryboardFormat> allFormats() { return {WritingStoryboardFormat::pdf, WritingStoryboardFormat::png}; }
QList<WritingExportLanguage> allLanguages() { return {WritingExportLanguage::chinese, WritingExportLanguage::english}; }

QString rawValue(WritingVideoResolution v)
{
    return v == WritingVideoResolution::hd1080 ? QStringLiteral("hd1080") : QStringLiteral("hd720");
}
QString rawValue(WritingStoryboardLayout v)
{
    switch (v) {
    case WritingStoryboardLayout::grid2x2: return QStringLiteral("grid2x2");
    case WritingStoryboardLayout::grid2x3: return QStringLiteral("grid2x3");
    case WritingStoryboardLayout::grid3x3: return QStringLiteral("grid3x3");
    }
    return {};
}
QString rawValue(WritingStoryboardFormat v) { return v == WritingStoryboardFormat::pdf ? QStringLiteral("pdf") : QStringLiteral("png"); }
QString rawValue(WritingExportLanguage v)
{
    return v == WritingExportLanguage::chinese ? QStringLiteral("chinese") : QStringLiteral("english");
}

std::optional<WritingVideoResolution> resolutionFromRaw(const QString &raw) { return fromRaw(allResolutions(), raw); }
std::optional<WritingStoryboardLayout> layoutFromRaw(const QString &raw) { return fromRaw(allLayouts(), raw); }
std::optional<WritingStoryboardFormat> formatFromRaw(const QString &raw) { return fromRaw(allFormats(), raw); }
std::optional<WritingExportLanguage> languageFromRaw(const QString &raw) { return fromRaw(allLanguages(), raw); }

QString label(WritingVideoResolution v)
{
    // A largest size: frames keep their aspect ratio, so a 16:10 screen gives 1920 × 1200 and a smaller one stays smaller.
    return v == WritingVideoResolution::hd1080
        ? TindrelBilingualText::pick(QStringLiteral("Up to 1920 px wide (1080p)"), QStringLiteral("最宽 1920 像素（1080p）"))
        : TindrelBilingualText::pick(QStringLiteral("Up to 1280 px wide (720p)"), QStringLiteral("最宽 1280 像素（720p）"));
}
QString label(WritingStoryboardLayout v)
{
    return QStringLiteral("%1 × %2").arg(columns(v)).arg(rows(v));
}
QString label(WritingStoryboardFormat v) { return v == WritingStoryboardFormat::pdf ? QStringLiteral("PDF (A4)") : QStringLiteral("PNG"); }
QString label(WritingExportLanguage v) { return v == WritingExportLanguage::chinese ? QStringLiteral("中文") : QStringLiteral("English"); }

int maxWidth(WritingVideoResolution v) { return v == WritingVideoResolution::hd1080 ? 1920 : 1280; }
int averageBitRate(WritingVideoResolution v) { return v == WritingVideoResolution::hd1080 ? 1600000 : 900000; }
int columns(WritingStoryboardLayout v) { return v == WritingStoryboardLayout::grid3x3 ? 3 : 2; }
int rows(WritingStoryboardLayout v) { return v == WritingStoryboardLayout::grid2x2 ? 2 : 3; }
QString fileExtension(WritingStoryboardFormat v) { return rawValue(v); }

WritingExportLanguage defaultForCurrentLocale()
{
    return TindrelLocalization::preferredLocale().language() == QLocale::Chinese ? WritingExportLanguage::chinese
                                                                                 : WritingExportLanguage::english;
}

} // namespace WritingExportEnums

QString WritingProcessExportError::errorDescription() const
{
    return errorDescription(TindrelLocalization::preferredLocale().language() == QLocale::Chinese);
}

QString WritingProcessExportError::errorDescription(bool zh) const
{
    switch (kind) {
    case Kind::unreadableFrame:
        return (zh ? QStringLiteral("无法读取截图文件：") : QStringLiteral("Could not read captured frame: ")) + payload;
    case Kind::writerInitializationFailed:
        return (zh ? QStringLiteral("无法初始化 H.265 视频编码器：") : QStringLiteral("Unable to initialize H.265 video encoder: "))
            + payload;
    case Kind::writerFailed:
        return (zh ? QStringLiteral("H.265 视频导出失败：") : QStringLiteral("H.265 video export failed: ")) + payload;
    case Kind::storyboardFailed:
        return (zh ? QStringLiteral("生成 Storyboard 失败：") : QStringLiteral("Failed to generate storyboard: ")) + payload;
    case Kind::noSelectedFrames:
        return zh ? QStringLiteral("请至少选择一张截图后再导出。") : QStringLiteral("Select at least one frame before exporting.");
    case Kind::writerAppendFailed:
        return zh ? QStringLiteral("写入视频帧时发生错误。") : QStringLiteral("Failed to append frame buffer to video writer.");
    case Kind::cancelled:
        return zh ? QStringLiteral("导出已取消。") : QStringLiteral("The export was cancelled.");
    case Kind::outputFolderMissing:
        return zh ? QStringLiteral("文件夹“%1”不存在，请选择其他保存位置。").arg(payload)
                  : QStringLiteral("The folder “%1” does not exist. Choose another save location.").arg(payload);
    case Kind::outputFolderNotWritable:
        return zh ? QStringLiteral("Tindrel 无法在文件夹“%1”中保存文件，请选择其他保存位置。").arg(payload)
                  : QStringLiteral("Tindrel cannot save files in the folder “%1”. Choose another save location.").arg(payload);
    case Kind::outputNotReplaceable:
        return zh ? QStringLiteral("“%1”不是普通文件，无法替换。").arg(payload)
                  : QStringLiteral("“%1” is not a regular file and cannot be replaced.").arg(payload);
    }
    return {};
}
