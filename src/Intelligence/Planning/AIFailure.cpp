#include "Intelligence/Planning/AIFailure.h"

#include "Intelligence/Models/LocalAIError.h"
#include "Theme/TindrelBilingualText.h"

QString aiOutputErrorDescription(AIOutputError error)
{
    auto pick = [](const char *english, const char *chinese) {
        return TindrelBilingualText::pick(QString::fromUtf8(english), QString::fromUtf8(chinese));
    };
    switch (error) {
    case AIOutputError::invalidJSON:
        return pick("The model did not return valid structured output. Please retry or create manually.",
                    "模型未返回有效的结构化结果。请重试或手动创建。");
    case AIOutputError::invalidDraft:
        return pick("The task proposal contains invalid or unreviewed fields.", "任务建议包含无效或未经审核的字段。");
    case AIOutputError::invalidPlan:
        return pick("The plan has invalid dates, overlaps, unknown tasks or insufficient capacity.",
                    "计划包含无效日期、时间重叠、未知任务或容量不足。");
    case AIOutputError::stalePlan:
        return pick("Tasks changed after this preview. Please generate a fresh plan.", "此预览生成后任务已更改，请重新生成计划。");
    case AIOutputError::saveFailed:
        return pick("The changes could not be saved. No AI changes were applied.", "无法保存更改，未应用任何 AI 更改。");
    }
    return {};
}

QString AIFailure::description() const
{
    switch (kind) {
    case Kind::output:
        return aiOutputErrorDescription(output);
    case Kind::cancelled:
        return TindrelBilingualText::pick(QStringLiteral("Cancelled."), QString::fromUtf8("已取消。"));
    case Kind::unsafeStorage:
        return LocalAIError(LocalAIError::Case::unsafeStorage).errorDescription();
    case Kind::storage:
        return detail;
    }
    return detail;
}
