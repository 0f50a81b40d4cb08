#pragma once

#include <QtCore/QtGlobal>

/** Bytes under the AI storage's "Models" and "Cache" folders. */
struct AIStorageUsage
{
    qint64 models = 0;
    qint64 cache = 0;

    friend bool operator==(const AIStorageUsage &, const AIStorageUsage &) = default;
};
