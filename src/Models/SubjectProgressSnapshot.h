#pragma once

#include "Models/ModelColor.h"

#include <QtCore/QString>

/** One row of a per-subject progress summary. */
struct SubjectProgressSnapshot
{
    QString title;
    double value = 0.0;
    ModelColor tint;

    [[nodiscard]] const QString &id() const { return title; }

    friend bool operator==(const SubjectProgressSnapshot &, const SubjectProgressSnapshot &) = default;
};

inline size_t qHash(const SubjectProgressSnapshot &row, size_t seed = 0)
{
    return qHashMulti(seed, row.title, row.value, row.tint);
}
