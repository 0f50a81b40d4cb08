#include "ManageBac/ManageBacConnectionStorage.h"

#include "Platform/NotificationCenter.h"
#include "Platform/Log.h"
#include "Platform/NotificationNames.h"
#include "Platform/SafeFileReader.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcConnectionStorage, "tindrel.managebac.connection")
}

ManageBacConnectionStorage::ManageBacConnectionStorage(AppPaths paths, std::shared_ptr<TypedDefaults> defaults,
                                                       NotificationCenter *center)
    : m_paths(std::move(paths)), m_defaults(std::move(defaults)), m_center(center)
{
}

QString ManageBacConnectionStorage::legacyDefaultsKey()
{
    return QStringLiteral("tindrel.managebac.connection");
}

QString ManageBacConnectionStorage::fileName()
{
    return QStringLiteral("ManageBacConnection.json");
}

QString ManageBacConnectionStorage::filePath() const
{
    return QDir(m_paths.applicationFolder()).filePath(fileName());
}

void ManageBacConnectionStorage::announce() const
{
    if (m_center)
        m_center->post(NotificationNames::manageBacConnectionDidChange);
}

std::optional<ManageBacConnectionSnapshot> ManageBacConnectionStorage::load() const
{
    if (const auto legacy = m_defaults->bytes(legacyDefaultsKey()); legacy.value)
        return ManageBacConnectionSnapshot::fromJson(*legacy.value);
    // A school connection is a few hundred bytes; anything but a small regular file is not one.
    const auto bytes = SafeFileReader::readIfPresent(filePath(), qint64(1) << 20);
    if (!bytes) {
        logFailure(lcConnectionStorage(), QStringLiteral("read the school connection"), bytes.error().description);
        return std::nullopt;
    }
    if (!*bytes)
        return std::nullopt;
    return ManageBacConnectionSnapshot::fromJson(**bytes);
}

void ManageBacConnectionStorage::save(const ManageBacConnectionSnapshot &snapshot) const
{
    const auto bytes = snapshot.toJson();
    if (!bytes)
        return;
    // The defaults copy is the fallback until the file write is confirmed.
    m_defaults->setBytes(legacyDefaultsKey(), *bytes);
    (void)m_defaults->sync();
    if (AppPaths::writeFileAtomically(filePath(), *bytes)) {
        m_defaults->remove(legacyDefaultsKey());
        (void)m_defaults->sync();
    }
    announce();
}

void ManageBacConnectionStorage::clear() const
{
    const QString path = filePath();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        (void)AppPaths::writeFileAtomically(path, QByteArrayLiteral("null"));
    m_defaults->remove(legacyDefaultsKey());
    (void)m_defaults->sync();
    announce();
}
