#pragma once

#include <QtCore/QString>

/** Why the conversations file could not be read or written; `description` is the text the chat shows. */
struct AIChatStorageError
{
    enum class Kind {
        unsafeStorage, // the folder or the file is reached through a symbolic link
        invalidDraft,  // the file is over its size cap, or its size cannot be read
        saveFailed,    // the conversations would encode to more than the cap
        unreadable,    // the file is not JSON of the conversations' shape
        fileSystem,    // reading, creating the folder or writing failed
        tooLarge,      // the file is over its size cap
        notRegular,    // a FIFO, device or folder stands where the file belongs
    };
    Kind kind = Kind::fileSystem;
    QString description;
    /** The file the error is about, when it names one. */
    QString path;

    /** Whether the file can be moved aside, kept under another name, for the chat to start with no history. */
    [[nodiscard]] bool canSetAside() const { return kind == Kind::tooLarge || kind == Kind::notRegular || kind == Kind::unreadable; }

    friend bool operator==(const AIChatStorageError &, const AIChatStorageError &) = default;
};
