#pragma once

#include "Platform/Result.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>

class QSettings;

/** What a defaults key holds. */
enum class DefaultsKind { Absent, Integer, Boolean, Double, Text, Bytes, Other };

/** One typed read: the value when the key holds that type; `kind` tells "absent" from "another type". */
template<class T>
struct DefaultsValue
{
    DefaultsKind kind = DefaultsKind::Absent;
    std::optional<T> value;

    [[nodiscard]] bool isAbsent() const { return kind == DefaultsKind::Absent; }
    /** Present, but holding another type than the one asked for. */
    [[nodiscard]] bool isOtherType() const { return kind != DefaultsKind::Absent && !value; }
    [[nodiscard]] T valueOr(T fallback) const { return value.value_or(std::move(fallback)); }
};

/**
 * The user defaults: typed values over QSettings in INI format under the XDG config folder
 * ("Tindrel/Tindrel.ini"), keys exactly as the application spells them.
 *
 * INI keeps only text, so each value is written with its type ("int:5", "bool:true",
 * "double:0.5", "text:…", "bytes:<base64>"): a Boolean, the number 1 and the text "1" stay
 * apart on reading. An entry in any other form (written by hand or by another tool) reads as
 * DefaultsKind::Other. Instances over one file share Qt's cache of it. The file is kept 0600 and
 * the application's folder "Tindrel" 0700, also when an earlier version left them open.
 */
class TypedDefaults
{
public:
    /** The application's defaults file. */
    TypedDefaults();
    /** A defaults file at `filePath` (tests); a missing folder is created 0700, an existing one left alone. */
    explicit TypedDefaults(const QString &filePath);
    ~TypedDefaults();
    TypedDefaults(const TypedDefaults &) = delete;
    TypedDefaults &operator=(const TypedDefaults &) = delete;

    [[nodiscard]] QString filePath() const;

    [[nodiscard]] DefaultsKind kind(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return kind(key) != DefaultsKind::Absent; }

    [[nodiscard]] DefaultsValue<qint64> integer(const QString &key) const;
    [[nodiscard]] DefaultsValue<bool> boolean(const QString &key) const;
    [[nodiscard]] DefaultsValue<double> number(const QString &key) const;
    [[nodiscard]] DefaultsValue<QString> text(const QString &key) const;
    [[nodiscard]] DefaultsValue<QByteArray> bytes(const QString &key) const;

    void setInteger(const QString &key, qint64 value);
    void setBoolean(const QString &key, bool value);
    void setNumber(const QString &key, double value);
    void setText(const QString &key, const QString &value);
    void setBytes(const QString &key, const QByteArray &value);
    void remove(const QString &key);

    /** Writes pending changes to disk now (they are also written on destruction and by Qt's timer). */
    [[nodiscard]] Result<void> sync();

private:
    struct Entry
    {
        DefaultsKind kind = DefaultsKind::Absent;
        QString payload;
    };
    [[nodiscard]] Entry entry(const QString &key) const;
    void write(const QString &key, const char *tag, const QString &payload);

    std::unique_ptr<QSettings> m_settings;
};
