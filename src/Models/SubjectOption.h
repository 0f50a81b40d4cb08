#pragma once

#include <QtCore/QHashFunctions>
#include <QtCore/QString>

/** One entry of a subject catalogue, identified by its title alone. */
struct SubjectOption
{
    QString title;

    [[nodiscard]] const QString &id() const { return title; }

    friend bool operator==(const SubjectOption &, const SubjectOption &) = default;
};

inline size_t qHash(const SubjectOption &option, size_t seed = 0)
{
    return qHash(option.title, seed);
}
