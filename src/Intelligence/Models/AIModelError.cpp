#include "Intelligence/Models/AIModelError.h"

#include <QtCore/QCoreApplication>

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
        return QCoreApplication::translate("AIModelError", "The download was cancelled.");
    case URLErrorCode::badURL:
        return QCoreApplication::translate("AIModelError", "The download address is not valid.");
    case URLErrorCode::timedOut:
        return QCoreApplication::translate("AIModelError", "The request timed out.");
    case URLErrorCode::cannotFindHost:
        return QCoreApplication::translate("AIModelError", "The download server cannot be reached. Check that this computer is connected to the Internet, then try again.");
    case URLErrorCode::cannotConnectToHost:
        return QCoreApplication::translate("AIModelError", "Could not connect to the server.");
    case URLErrorCode::networkConnectionLost:
        return QCoreApplication::translate("AIModelError", "The network connection was lost.");
    case URLErrorCode::dnsLookupFailed:
        return QCoreApplication::translate("AIModelError", "The download server cannot be reached: its name could not be looked up. Check the Internet connection, then try again.");
    case URLErrorCode::resourceUnavailable:
        return QCoreApplication::translate("AIModelError", "The server is busy or unavailable. Please try again later.");
    case URLErrorCode::notConnectedToInternet:
        return QCoreApplication::translate("AIModelError", "This computer is not connected to the Internet. Connect it, then try again.");
    case URLErrorCode::badServerResponse:
        return QCoreApplication::translate("AIModelError", "The server returned a bad response.");
    case URLErrorCode::secureConnectionFailed:
        return QCoreApplication::translate("AIModelError", "A secure connection to the server could not be made.");
    case URLErrorCode::unknown:
        break;
    }
    return QCoreApplication::translate("AIModelError", "The download failed because of a network error.");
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
        return QCoreApplication::translate("AIModelError", "The operation was cancelled.");
    }
    return {};
}
