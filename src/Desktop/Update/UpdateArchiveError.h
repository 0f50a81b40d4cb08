#pragma once

#include <QtCore/QString>

/** Why an update archive could not be staged, served or discarded. */
enum class UpdateArchiveError {
    invalidManifest,     // address or size refused by the archive gate
    insufficientStorage, // not enough free space for the archive
    invalidResponse,     // the server's answer or the staged file does not match the announced archive
    invalidRequest,      // an unusable request on the loopback bridge
    unsafeStorage,       // a path outside the staging tree
    transferFailed,      // the network transfer failed after its retries
    cancelled,
    fileSystem,
};

[[nodiscard]] QString describe(UpdateArchiveError error);
