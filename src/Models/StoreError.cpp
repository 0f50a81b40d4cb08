#include "Models/StoreError.h"

#include <QtCore/QCoreApplication>

int StoreError::platformCode() const
{
    switch (code) {
    case Code::fileReadCorruptFile:
        return 259;
    case Code::fileWriteUnknown:
        return 512;
    case Code::fileSystem:
    case Code::database:
        break;
    }
    return 0;
}

QString StoreError::title() const
{
    switch (code) {
    case Code::fileReadCorruptFile:
        return QCoreApplication::translate("Tindrel", "The file couldn’t be opened because it isn’t in the correct format.");
    case Code::fileWriteUnknown:
        return QCoreApplication::translate("Tindrel", "The file couldn’t be saved.");
    case Code::fileSystem:
        return QCoreApplication::translate("Tindrel", "A file operation failed.");
    case Code::database:
        return QCoreApplication::translate("Tindrel", "The local data store could not be used.");
    }
    return {};
}

QString StoreError::description() const
{
    return message.isEmpty() ? title() : title() + u' ' + message;
}
