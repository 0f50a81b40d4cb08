#pragma once

#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "Platform/AppPaths.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

class NotificationCenter;
class TypedDefaults;

/**
 * The only reader and writer of the stored school connection: "ManageBacConnection.json" in the
 * application's folder, with the legacy defaults value "tindrel.managebac.connection" read first.
 * Every save and clear posts NotificationNames::manageBacConnectionDidChange. Nothing is reported.
 */
class ManageBacConnectionStorage
{
public:
    /** `center` may be null (nothing is posted); it must outlive this storage. */
    ManageBacConnectionStorage(AppPaths paths, std::shared_ptr<TypedDefaults> defaults, NotificationCenter *center);

    [[nodiscard]] std::optional<ManageBacConnectionSnapshot> load() const;
    /** Keeps the defaults value as a fallback until the file write is confirmed, then removes it. */
    void save(const ManageBacConnectionSnapshot &snapshot) const;
    void clear() const;

    /** The connection file under the application's folder. */
    [[nodiscard]] QString filePath() const;

    [[nodiscard]] static QString legacyDefaultsKey();
    /** "ManageBacConnection.json". */
    [[nodiscard]] static QString fileName();

private:
    void announce() const;

    AppPaths m_paths;
    std::shared_ptr<TypedDefaults> m_defaults;
    NotificationCenter *m_center;
};
