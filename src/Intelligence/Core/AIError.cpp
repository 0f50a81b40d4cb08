#include "Intelligence/Core/AIError.h"

#include "Intelligence/Core/AIText.h"
#include "Intelligence/Models/LocalAIError.h"
#include "Intelligence/Planning/AIFailure.h"
#include "Theme/TindrelBilingualText.h"

namespace {
using namespace AIText;
} // namespace

AIError AIError::fromFailure(const AIFailure &failure)
{
    switch (failure.kind) {
    case AIFailure::Kind::cancelled:
        return cancellation();
    case AIFailure::Kind::unsafeStorage:
        return of(AIErrorCode::unsafeStorage);
    case AIFailure::Kind::storage:
        return of(AIErrorCode::stateStorage, failure.detail);
    case AIFailure::Kind::output:
        break;
    }
    switch (failure.output) {
    case AIOutputError::invalidJSON: return of(AIErrorCode::invalidJSON);
    case AIOutputError::invalidDraft: return of(AIErrorCode::invalidDraft);
    case AIOutputError::invalidPlan: return of(AIErrorCode::invalidPlan);
    case AIOutputError::stalePlan: return of(AIErrorCode::stalePlan);
    case AIOutputError::saveFailed: return of(AIErrorCode::saveFailed);
    }
    return of(AIErrorCode::invalidResponse);
}

AIError AIError::fromLocal(const LocalAIError &error)
{
    using C = LocalAIError::Case;
    switch (error.kind()) {
    case C::verificationFailed:
        return of(AIErrorCode::verificationFailed, error.errorDescription());
    case C::insufficientStorage:
        return of(AIErrorCode::insufficientStorage, error.errorDescription());
    case C::unsafeStorage:
        return of(AIErrorCode::unsafeStorage, error.errorDescription());
    case C::invalidManifest:
        return of(AIErrorCode::invalidManifest);
    case C::invalidResponse:
        return of(AIErrorCode::invalidResponse);
    case C::modelNotInstalled:
        return of(AIErrorCode::modelNotInstalled);
    case C::invalidRequest:
        return of(AIErrorCode::invalidRequest);
    case C::runtimeUnavailable:
        return of(AIErrorCode::runtimeUnavailable);
    case C::runtimeBusy:
        return of(AIErrorCode::runtimeBusy);
    case C::contextTooLong:
        return of(AIErrorCode::contextTooLong);
    }
    return of(AIErrorCode::invalidResponse);
}

QString AIError::description() const
{
    switch (code) {
    case AIErrorCode::missingAPIKey:
        return TindrelBilingualText::pick(
            QStringLiteral("“%1” has no API key yet. Add it in the local model and API settings.").arg(payload),
            QString::fromUtf8("「%1」尚未填写 API Key，请在本地模型与 API 设置中补充。").arg(payload));
    case AIErrorCode::invalidEndpoint:
        return TindrelBilingualText::pick(QStringLiteral("Invalid API address: ") + payload,
                                          QString::fromUtf8("无效的 API 地址：") + payload);
    case AIErrorCode::insecureEndpoint:
        return TindrelBilingualText::pick(
            QStringLiteral("The API address of “%1” uses unencrypted http. A key is sent over http only to this "
                           "computer; use an https address.")
                .arg(payload),
            QString::fromUtf8("「%1」的 API 地址使用未加密的 http。密钥只会通过 http 发送到本机，请改用 https 地址。").arg(payload));
    case AIErrorCode::appleUnavailable:
        return payload;
    case AIErrorCode::httpError:
        return TindrelBilingualText::pick(QStringLiteral("The model service returned an error (HTTP %1): ").arg(status),
                                          QString::fromUtf8("模型接口返回错误（HTTP %1）：").arg(status))
            + payload;
    case AIErrorCode::emptyReply:
        return pick("The model returned no usable text.", "模型未返回有效文本内容。");
    case AIErrorCode::incompleteReply:
        return pick("The model reached its output limit. Try a narrower request or a lower thinking setting.",
                    "模型达到输出上限。请缩小问题范围，或降低思考档位。");
    case AIErrorCode::transport:
        return pick("The model service could not be reached: ", "无法连接模型接口：") + payload;
    case AIErrorCode::timedOut:
        return pick("The model service did not answer in time. Please retry.", "模型接口响应超时，请重试。");
    case AIErrorCode::replyTooLarge:
        return TindrelBilingualText::pick(
            QStringLiteral("The model service sent a reply too large to read (over %1 MiB). Try a narrower request.").arg(payload),
            QString::fromUtf8("模型接口返回的内容过大（超过 %1 MiB），已停止读取。请缩小问题范围。").arg(payload));
    case AIErrorCode::invalidAPIKey:
        return TindrelBilingualText::pick(
            QStringLiteral("The API key of “%1” holds a line break or another control character. Enter it again in the local "
                           "model and API settings.")
                .arg(payload),
            QString::fromUtf8("「%1」的 API Key 含有换行符或其他控制字符，请在本地模型与 API 设置中重新填写。").arg(payload));
    case AIErrorCode::verificationFailed:
    case AIErrorCode::insufficientStorage:
    case AIErrorCode::unsafeStorage:
        return payload;
    case AIErrorCode::invalidManifest:
        return pick("The model manifest is invalid.", "模型清单无效。");
    case AIErrorCode::modelNotInstalled:
        return pick("Download and verify this model before selecting it.", "请先下载并校验此模型，再选择它。");
    case AIErrorCode::invalidRequest:
        return pick("The Intelligence request is invalid.", "智能请求无效。");
    case AIErrorCode::runtimeUnavailable:
        return pick("Local inference is unavailable on this device. Your data was not changed.",
                    "此设备暂不支持本地模型。你的数据没有更改。");
    case AIErrorCode::runtimeBusy:
        return pick("Another local AI operation is running. Please wait or cancel it.",
                    "另一项本地 AI 操作正在运行，请等待或取消它。");
    case AIErrorCode::contextTooLong:
        return pick("This input is too long. Please select a smaller excerpt.", "输入内容过长，请选择较短的片段。");
    case AIErrorCode::invalidResponse:
        return pick("The model server returned an unexpected response. Please retry.", "模型服务返回了意外的响应，请重试。");
    case AIErrorCode::invalidJSON:
        return pick("The model did not return valid structured output. Please retry or create manually.",
                    "模型未返回有效的结构化结果。请重试或手动创建。");
    case AIErrorCode::invalidDraft:
        return pick("The task proposal contains invalid or unreviewed fields.", "任务建议包含无效或未经审核的字段。");
    case AIErrorCode::invalidPlan:
        return pick("The plan has invalid dates, overlaps, unknown tasks or insufficient capacity.",
                    "计划包含无效日期、时间重叠、未知任务或容量不足。");
    case AIErrorCode::stalePlan:
        return aiOutputErrorDescription(AIOutputError::stalePlan);
    case AIErrorCode::saveFailed:
        return aiOutputErrorDescription(AIOutputError::saveFailed);
    case AIErrorCode::stateStorage:
        return payload;
    case AIErrorCode::cancelled:
        return pick("Cancelled.", "已取消。");
    }
    return {};
}
