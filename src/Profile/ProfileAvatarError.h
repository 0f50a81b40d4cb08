#pragma once

#include <QtCore/QString>

/** Why storing or removing the profile picture failed; `fileSystem` carries the system's own text. */
struct ProfileAvatarError
{
    enum class Kind {
        /** The input is no readable image (or too large to decode), or there is no data folder. */
        fileReadCorruptFile,
        /** The picture could not be encoded as PNG. */
        fileWriteUnknown,
        /** The folder could not be made or the file could not be written or removed. */
        fileSystem,
    };
    Kind kind = Kind::fileReadCorruptFile;
    QString systemText;

    /** The text the failure alert shows. */
    [[nodiscard]] QString description() const;
};
