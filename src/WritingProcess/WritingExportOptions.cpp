#include "WritingProcess/WritingExportOptions.h"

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
    return v == WritingVideoResolution::hd1080 ? QStringLiteral("1080p (1920px)") : QStringLiteral("720p (1280px)");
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
    }
    return {};
}
