#pragma once

#include <QtCore/QString>

/**
 * The one error of model storage, downloads and the local runtime, each case with the text the
 * student sees. Only `runtimeUnavailable` has a Chinese form; the others read the same in both.
 */
class LocalAIError
{
public:
    enum class Case {
        verificationFailed,
        invalidManifest,
        insufficientStorage,
        invalidResponse,
        modelNotInstalled,
        invalidRequest,
        runtimeUnavailable,
        unsafeStorage,
        runtimeBusy,
        contextTooLong,
    };

    LocalAIError() = default;
    LocalAIError(Case kind) : m_case(kind) {}
    /** `verificationFailed` with the path of the file that failed. */
    static LocalAIError verificationFailed(QString detail)
    {
        LocalAIError error(Case::verificationFailed);
        error.m_detail = std::move(detail);
        return error;
    }

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] const QString &detail() const { return m_detail; }
    /** Always a text; `verificationFailed` embeds its detail verbatim. */
    [[nodiscard]] QString errorDescription() const;

    friend bool operator==(const LocalAIError &, const LocalAIError &) = default;

private:
    Case m_case = Case::invalidRequest;
    QString m_detail;
};

/** The English text, or the Chinese one when the application's language is Chinese. */
[[nodiscard]] QString localModelText(const QString &english, const QString &chinese);
