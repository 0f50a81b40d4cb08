#include "Platform/TypedDefaults.h"

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/OwnerPermissions.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

#include <cmath>

namespace {

struct Tag
{
    DefaultsKind kind;
    QLatin1String prefix;
};

constexpr Tag tags[] = {
    {DefaultsKind::Integer, QLatin1String("int:")},   {DefaultsKind::Boolean, QLatin1String("bool:")},
    {DefaultsKind::Double, QLatin1String("double:")}, {DefaultsKind::Text, QLatin1String("text:")},
    {DefaultsKind::Bytes, QLatin1String("bytes:")},
};

/**
 * The defaults file private to the user, and with `ownFolder` its folder too. QSettings creates
 * the folder with the umask's mode and replaces the file keeping the mode it had, so the file is
 * made 0600 before its first write; earlier versions left both readable by everyone, which is
 * mended here. A folder handed in with a file path is only created (0700), never changed.
 */
void makeDefaultsPrivate(const QString &filePath, bool ownFolder)
{
    const QFileInfo info(filePath);
    const QString folder = info.absolutePath();
    if (auto created = AppPaths::ensureFolder(folder); !created) {
        logFailure(lcPlatform(), QStringLiteral("create the settings folder"), created.error());
        return;
    }
    if (ownFolder && !AppPaths::makePrivate(folder))
        logFailure(lcPlatform(), QStringLiteral("make the settings folder private"), folder);
    if (!info.exists()) {
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, OwnerPermissions::file) && !QFileInfo::exists(filePath))
            logFailure(lcPlatform(), QStringLiteral("create the settings file"), file.errorString());
        return;
    }
    if (!AppPaths::makePrivate(filePath))
        logFailure(lcPlatform(), QStringLiteral("make the settings file private"), filePath);
}

} // namespace

TypedDefaults::TypedDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tindrel"),
                                             QStringLiteral("Tindrel")))
{
    makeDefaultsPrivate(m_settings->fileName(), true);
}

TypedDefaults::TypedDefaults(const QString &filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    makeDefaultsPrivate(m_settings->fileName(), false);
}

TypedDefaults::~TypedDefaults() = default;

QString TypedDefaults::filePath() const
{
    return m_settings->fileName();
}

TypedDefaults::Entry TypedDefaults::entry(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    if (!stored.isValid())
        return {};
    // Only our own tagged texts count; lists, @Variant values and untagged text are "other".
    if (stored.typeId() != QMetaType::QString)
        return {DefaultsKind::Other, {}};
    const QString text = stored.toString();
    for (const Tag &tag : tags) {
        if (text.startsWith(tag.prefix))
            return {tag.kind, text.mid(tag.prefix.size())};
    }
    return {DefaultsKind::Other, {}};
}

DefaultsKind TypedDefaults::kind(const QString &key) const
{
    const Entry e = entry(key);
    // An entry whose payload does not parse as its tag says is not of that type.
    switch (e.kind) {
    case DefaultsKind::Integer: return integer(key).value ? e.kind : DefaultsKind::Other;
    case DefaultsKind::Boolean: return boolean(key).value ? e.kind : DefaultsKind::Other;
    case DefaultsKind::Double: return number(key).value ? e.kind : DefaultsKind::Other;
    case DefaultsKind::Bytes: return bytes(key).value ? e.kind : DefaultsKind::Other;
    default: return e.kind;
    }
}

DefaultsValue<qint64> TypedDefaults::integer(const QString &key) const
{
    const Entry e = entry(key);
    if (e.kind != DefaultsKind::Integer)
        return {e.kind, std::nullopt};
    bool ok = false;
    const qint64 value = e.payload.toLongLong(&ok);
    if (!ok)
        return {DefaultsKind::Other, std::nullopt};
    return {e.kind, value};
}

DefaultsValue<bool> TypedDefaults::boolean(const QString &key) const
{
    const Entry e = entry(key);
    if (e.kind != DefaultsKind::Boolean)
        return {e.kind, std::nullopt};
    if (e.payload == QLatin1String("true"))
        return {e.kind, true};
    if (e.payload == QLatin1String("false"))
        return {e.kind, false};
    return {DefaultsKind::Other, std::nullopt};
}

DefaultsValue<double> TypedDefaults::number(const QString &key) const
{
    const Entry e = entry(key);
    if (e.kind != DefaultsKind::Double)
        return {e.kind, std::nullopt};
    bool ok = false;
    const double value = e.payload.toDouble(&ok);
    if (!ok)
        return {DefaultsKind::Other, std::nullopt};
    return {e.kind, value};
}

DefaultsValue<QString> TypedDefaults::text(const QString &key) const
{
    const Entry e = entry(key);
    if (e.kind != DefaultsKind::Text)
        return {e.kind, std::nullopt};
    return {e.kind, e.payload};
}

DefaultsValue<QByteArray> TypedDefaults::bytes(const QString &key) const
{
    const Entry e = entry(key);
    if (e.kind != DefaultsKind::Bytes)
        return {e.kind, std::nullopt};
    auto decoded = QByteArray::fromBase64Encoding(e.payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {DefaultsKind::Other, std::nullopt};
    return {e.kind, *decoded};
}

void TypedDefaults::write(const QString &key, const char *tag, const QString &payload)
{
    m_settings->setValue(key, QLatin1String(tag) + payload);
}

void TypedDefaults::setInteger(const QString &key, qint64 value)
{
    write(key, "int:", QString::number(value));
}

void TypedDefaults::setBoolean(const QString &key, bool value)
{
    write(key, "bool:", value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TypedDefaults::setNumber(const QString &key, double value)
{
    // Shortest text that reads back as the same double; inf and nan as Qt spells them.
    write(key, "double:", QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void TypedDefaults::setText(const QString &key, const QString &value)
{
    write(key, "text:", value);
}

void TypedDefaults::setBytes(const QString &key, const QByteArray &value)
{
    write(key, "bytes:", QString::fromLatin1(value.toBase64()));
}

void TypedDefaults::remove(const QString &key)
{
    m_settings->remove(key);
}

Result<void> TypedDefaults::sync()
{
    m_settings->sync();
    switch (m_settings->status()) {
    case QSettings::NoError: return {};
    case QSettings::AccessError:
        return Failure{QStringLiteral("the defaults file “%1” could not be written").arg(m_settings->fileName())};
    case QSettings::FormatError:
        return Failure{QStringLiteral("the defaults file “%1” is not readable").arg(m_settings->fileName())};
    }
    return {};
}
