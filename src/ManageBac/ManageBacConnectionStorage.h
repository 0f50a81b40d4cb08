#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"

#include <QtCore/QString>

#include <optional>

/**
 * The only reader and writer of the stored school connection: "ManageBacConnection.json" in the
 * application's folder, with the legacy defaults value "tindrel.managebac.connection" read first.
 * Every save and clear posts "tindrel.managebac.connectionDidChange". Nothing is reported.
 */
namespace ManageBacConnectionStorage {

[[nodiscard]] std::optional<ManageBacConnectionSnapshot> load();
/** Keeps the defaults value as a fallback until the file write is confirmed, then removes it. */
void save(const ManageBacConnectionSnapshot &snapshot);
void clear();

/** "tindrel.managebac.connectionDidChange". */
[[nodiscard]] QString connectionDidChangeNotification();
[[nodiscard]] QString legacyDefaultsKey();
/** "ManageBacConnection.json". */
[[nodiscard]] QString fileName();

} // namespace ManageBacConnectionStorage
