#pragma once

#include "Platform/Date.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

/** One captured screenshot of a writing project: its image file and the student's choice and note. */
struct WritingFrame
{
    QUuid id;
    QString fileName;
    Date capturedAt;
    qint64 width = 0;
    qint64 height = 0;
    qint64 byteSize = 0;
    bool isIncluded = true;
    QString note;
    /** Absent when the display had no entry in the display list. */
    std::optional<QString> displayName;

    bool operator==(const WritingFrame &) const = default;
};
