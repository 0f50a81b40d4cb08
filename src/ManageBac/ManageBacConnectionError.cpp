#include "ManageBac/ManageBacConnectionError.h"

#include <QtCore/QCoreApplication>

QString ManageBacConnectionError::errorDescription() const
{
    switch (m_value) {
    case importFailed:
        return QCoreApplication::translate("ManageBacConnectionError", "Import failed. Existing data was preserved.")
               + u'\n' + m_text;
    case unsupportedAddress:
        return QCoreApplication::translate("ManageBacConnectionError", "This page is not an official ManageBac page.");
    case authenticationExpired:
        return QCoreApplication::translate("ManageBacConnectionError",
                                           "Your ManageBac session has expired. Please connect again.");
    case pageStructureChanged:
        return QCoreApplication::translate(
            "ManageBacConnectionError",
            "ManageBac changed this page, so syncing was paused without changing your tasks.");
    case invalidResponse:
        return QCoreApplication::translate("ManageBacConnectionError", "Tindrel could not read the ManageBac response.");
    case cancelled:
        return QCoreApplication::translate("ManageBacConnectionError", "Connection cancelled.");
    case siteUnreachable:
        return QCoreApplication::translate("ManageBacConnectionError",
                                           "The ManageBac site could not be reached. Check your internet connection and try again.");
    }
    return {};
}
