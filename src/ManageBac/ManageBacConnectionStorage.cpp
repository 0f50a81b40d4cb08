#include "ManageBac/ManageBacConnectionStorage.h"

#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QFile>

namespace ManageBacConnectionStorage {

namespace {

QString fileLocation()
{
    return QDir(AppPaths::standard().applicationFolder()).filePath(fileName());
}

void announce()
{
    NotificationCenter::defaultCenter()->post(connectionDidChangeNotification());
}

} // namespace

QString connectionDidChangeNotification()
{
    return QStringLiteral("tindrel.managebac.connectionDidChange");
}

QString legacyDefaultsKey()
{
    return QStringLiteral("tindrel.managebac.connection");
}

QString fileName()
{
    return QStringLiteral("ManageBacConnection.json");
}

std::optional<ManageBacConnectionSnapshot> load()
{
    TypedDefaults defaults;
    if (const auto legacy = defaults.bytes(legacyDefaultsKey()); legacy.value)
        return ManageBacConnectionSnapshot::fromJson(*legacy.value);
    QFile file(fileLocation());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return ManageBacConnectionSnapshot::fromJson(file.readAll());
}

void save(const ManageBacConnectionSnapshot &snapshot)
{
    const auto bytes = snapshot.toJson();
    if (!bytes)
        return;
    // The defaults copy is the fallback until the file write is confirmed.
    TypedDefaults defaults;
    defaults.setBytes(legacyDefaultsKey(), *bytes);
    (void)defaults.sync();
    if (AppPaths::writeFileAtomically(fileLocation(), *bytes)) {
        defaults.remove(legacyDefaultsKey());
        (void)defaults.sync();
    }
    announce();
}

void clear()
{
    const QString path = fileLocation();
    if (QFileInfo::exists(path) && !QFile::remove(path))
        (void)AppPaths::writeFileAtomically(path, QByteArrayLiteral("null"));
    TypedDefaults defaults;
    defaults.remove(legacyDefaultsKey());
    (void)defaults.sync();
    announce();
}

} // namespace ManageBacConnectionStorage
