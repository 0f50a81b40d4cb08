#include "Desktop/Update/UpdateArchiveError.h"

#include <QtCore/QCoreApplication>

QString describe(UpdateArchiveError error)
{
    switch (error) {
    case UpdateArchiveError::invalidManifest: return QCoreApplication::translate("UpdateArchiveError", "The update archive's address or size is not allowed.");
    case UpdateArchiveError::insufficientStorage: return QCoreApplication::translate("UpdateArchiveError", "There is not enough free disk space for the update.");
    case UpdateArchiveError::invalidResponse: return QCoreApplication::translate("UpdateArchiveError", "The server's answer does not match the update archive.");
    case UpdateArchiveError::invalidRequest: return QCoreApplication::translate("UpdateArchiveError", "The update request could not be read.");
    case UpdateArchiveError::unsafeStorage: return QCoreApplication::translate("UpdateArchiveError", "The update file lies outside the update folder.");
    case UpdateArchiveError::transferFailed: return QCoreApplication::translate("UpdateArchiveError", "The update could not be downloaded.");
    case UpdateArchiveError::cancelled: return QCoreApplication::translate("UpdateArchiveError", "The update download was cancelled.");
    case UpdateArchiveError::fileSystem: return QCoreApplication::translate("UpdateArchiveError", "The update file could not be written.");
    }
    return {};
}
