#pragma once

#include "Intelligence/Models/LocalAIError.h"

#include <QtCore/QString>

/** The URL-loading error codes the download engine tells apart (the platform's numbering). */
enum class URLErrorCode {
    unknown = -1,
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    dnsLookupFailed = -1006,
    resourceUnavailable = -1008,
    notConnectedToInternet = -1009,
    badServerResponse = -1011,
    secureConnectionFailed = -1200,
};

/**
 * What a storage or download operation can fail with: a `LocalAIError` case, a URL error (only
 * its code, never the address or headers), a file-system or decoding failure with its text, or
 * cancellation of the calling operation.
 */
class AIModelError
{
public:
    enum class Kind { local, url, fileSystem, decoding, cancelled };

    AIModelError() = default;
    AIModelError(LocalAIError error) : m_kind(Kind::local), m_local(std::move(error)) {}
    AIModelError(LocalAIError::Case error) : AIModelError(LocalAIError(error)) {}

    [[nodiscard]] static AIModelError url(URLErrorCode code);
    [[nodiscard]] static AIModelError fileSystem(QString text);
    [[nodiscard]] static AIModelError decoding(QString text);
    [[nodiscard]] static AIModelError cancelled();

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] bool isCancellation() const
    {
        return m_kind == Kind::cancelled || (m_kind == Kind::url && m_code == URLErrorCode::cancelled);
    }
    [[nodiscard]] bool isLocal(LocalAIError::Case error) const { return m_kind == Kind::local && m_local.kind() == error; }
    [[nodiscard]] const LocalAIError &local() const { return m_local; }
    [[nodiscard]] URLErrorCode urlCode() const { return m_code; }
    /** The text the student sees. */
    [[nodiscard]] QString userText() const;

    friend bool operator==(const AIModelError &, const AIModelError &) = default;

private:
    Kind m_kind = Kind::cancelled;
    LocalAIError m_local;
    URLErrorCode m_code = URLErrorCode::unknown;
    QString m_text;
};

/** The user text of a URL error code. */
[[nodiscard]] QString urlErrorText(URLErrorCode code);
