#include "Intelligence/Models/AIModelError.h"

AIModelError AIModelError::url(URLErrorCode code)
{
    AIModelError error;
    error.m_kind = Kind::url;
    error.m_code = code;
    return error;
}

AIModelError AIModelError::fileSystem(QString text)
{
    AIModelError error;
    error.m_kind = Kind::fileSystem;
    error.m_text = std::move(text);
    return error;
}

AIModelError AIModelError::decoding(QString text)
{
    AIModelError error;
    error.m_kind = Kind::decoding;
    error.m_text = std::move(text);
    return error;
}

AIModelError AIModelError::cancelled()
{
    return {};
}

QString urlErrorText(URLErrorCode code)
{
    switch (code) {
    case URLErrorCode::cancelled:
        return QStringLiteral("The download was cancelled.");
    case URLErrorCode::badURL:
        return QStringLiteral("The download address is not valid.");
    case URLErrorCode::timedOut:
        return QStringLiteral("The request timed out.");
    case URLErrorCode::cannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case URLErrorCode::cannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case URLErrorCode::networkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case URLErrorCode::dnsLookupFailed:
        return QStringLiteral("The host name could not be resolved.");
    case URLErrorCode::resourceUnavailable:
        return QStringLiteral("The server is busy or unavailable. Please try again later.");
    case URLErrorCode::notConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case URLErrorCode::badServerResponse:
        return QStringLiteral("The server returned a bad response.");
    case URLErrorCode::secureConnectionFailed:
        return QStringLiteral("A secure connection to the server could not be made.");
    case URLErrorCode::unknown:
        break;
    }
    return QStringLiteral("The download failed because of a network error.");
}

QString AIModelError::userText() const
{
    switch (m_kind) {
    case Kind::local:
        return m_local.errorDescription();
    case Kind::url:
        return urlErrorText(m_code);
    case Kind::fileSystem:
    case Kind::decoding:
        return m_text;
    case Kind::cancelled:
        return QStringLiteral("The operation was cancelled.");
    }
    return {};
}
