#include "Profile/ProfileAvatarError.h"

#include <QtCore/QCoreApplication>

QString ProfileAvatarError::description() const
{
    switch (kind) {
    case Kind::fileReadCorruptFile:
        return QCoreApplication::translate("ProfileAvatarError",
                                           "The file couldn’t be opened because it isn’t in the correct format.");
    case Kind::fileWriteUnknown:
        return QCoreApplication::translate("ProfileAvatarError", "The file couldn’t be saved.");
    case Kind::fileSystem:
        return systemText;
    }
    return systemText;
}
