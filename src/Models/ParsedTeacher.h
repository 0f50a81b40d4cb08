#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

#include <optional>

/** A course's teacher text split into a name and the first e-mail address in it. */
struct ParsedTeacher
{
    QString name;
    std::optional<QString> email;

    /** Never fails: without an address the trimmed text is the name. */
    [[nodiscard]] static ParsedTeacher fromRawValue(const QString &rawValue);
    /** name + "|" + email (empty when absent). */
    [[nodiscard]] QString id() const { return name + u'|' + email.value_or(QString()); }

    friend bool operator==(const ParsedTeacher &, const ParsedTeacher &) = default;
};

inline size_t qHash(const ParsedTeacher &teacher, size_t seed = 0)
{
    return qHashMulti(seed, teacher.name, teacher.email.has_value(), teacher.email.value_or(QString()));
}
