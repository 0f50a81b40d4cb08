#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

/**
 * The one lookup from a symbol name ("checkmark.circle.fill") to the icon we ship. A name
 * without an icon draws the fallback, so a missing symbol shows as a question mark, never a gap.
 */
namespace TindrelSymbols {

inline constexpr char fallbackName[] = "questionmark.circle";

/** True when an icon is shipped under this name. */
[[nodiscard]] bool contains(const QString &name);
/** The icon's resource URL ("qrc:/Tindrel/Components/icons/<name>.svg"), or the fallback's. */
[[nodiscard]] QUrl url(const QString &name);
/** Every shipped name, sorted. */
[[nodiscard]] QStringList names();

} // namespace TindrelSymbols

/** QML's `Symbols` singleton: `Symbols.url("lock.fill")`, `Symbols.contains(name)`, `Symbols.names`. */
class TindrelSymbolsObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE QUrl url(const QString &name) const { return TindrelSymbols::url(name); }
    Q_INVOKABLE bool contains(const QString &name) const { return TindrelSymbols::contains(name); }
    [[nodiscard]] QStringList names() const { return TindrelSymbols::names(); }
};
