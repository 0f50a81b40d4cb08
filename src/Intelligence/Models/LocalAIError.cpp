#include "Intelligence/Models/LocalAIError.h"

#include "Theme/TindrelLocalization.h"

QString localModelText(const QString &english, const QString &chinese)
{
    return TindrelLocalization::preferredLocale().language() == QLocale::Chinese ? chinese : english;
}

QString LocalAIError::errorDescription() const
{
    switch (m_case) {
    case Case::verificationFailed:
        return QStringLiteral("Model verification failed: ") + m_detail
            + QStringLiteral(". Check the model package and try again.");
    case Case::invalidManifest:
        return QStringLiteral("The model manifest is invalid.");
    case Case::insufficientStorage:
        return QStringLiteral("There is not enough free storage to install this model.");
    case Case::invalidResponse:
        return QStringLiteral("The model server returned an unexpected response. Please retry.");
    case Case::modelNotInstalled:
        return QStringLiteral("Download and verify this model before selecting it.");
    case Case::invalidRequest:
        return QStringLiteral("The Intelligence request is invalid.");
    case Case::runtimeUnavailable:
        return localModelText(QStringLiteral("Local inference is unavailable on this device. Your data was not changed."),
                              QStringLiteral("此设备暂不支持本地模型。你的数据没有更改。"));
    case Case::unsafeStorage:
        return QStringLiteral("The AI storage location contains an unexpected symbolic link.");
    case Case::runtimeBusy:
        return QStringLiteral("Another local AI operation is running. Please wait or cancel it.");
    case Case::contextTooLong:
        return QStringLiteral("This input is too long. Please select a smaller excerpt.");
    }
    return {};
}
