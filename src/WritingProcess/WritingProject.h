#pragma once

#include "WritingProcess/WritingFrame.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <optional>

/** Breaks between captures: long gaps in a project's capture times. */
struct WritingInterruptionSummary
{
    int breakCount = 0;
    qint64 totalBreakSeconds = 0;
};

/** One recorded writing session: its frames, the times of deleted frames and its activity counters. */
struct WritingProject
{
    QUuid id;
    QString title;
    std::optional<QUuid> linkedTaskID;
    std::optional<QString> linkedTaskTitle;
    Date createdAt;
    Date updatedAt;
    qint64 intervalSeconds = 60;
    qint64 totalActiveSeconds = 0;
    QList<WritingFrame> frames;
    QList<Date> deletedTimestamps;
    qint64 inputKeyPresses = 0;
    qint64 inputMouseClicks = 0;
    qint64 inputMouseScrolls = 0;
    qint64 inputMouseDistancePx = 0;
    qint64 inputTrackedSeconds = 0;
    bool keyboardTelemetryAuthorized = false;

    bool operator==(const WritingProject &) const = default;

    /** Restores the record's invariants: a snapped interval, sorted deleted times, counters not below 0. */
    void normalize();

    [[nodiscard]] static QList<qint64> allowedIntervals() { return {30, 60, 120, 300}; }
    [[nodiscard]] static qint64 clampedInterval(qint64 value);

    /** Capture order: earlier first, equal times by the ids' upper-case text. */
    [[nodiscard]] QList<WritingFrame> sortedFrames() const { return sorted(frames); }
    [[nodiscard]] static QList<WritingFrame> sorted(QList<WritingFrame> frames);
    [[nodiscard]] QList<WritingFrame> selectedFrames() const;
    [[nodiscard]] QList<WritingFrame> excludedFrames() const;
    [[nodiscard]] QList<Date> excludedTimestamps() const;
    [[nodiscard]] QList<Date> allCapturedTimestamps() const;
    [[nodiscard]] qint64 totalCapturedCount() const { return frames.size() + deletedTimestamps.size(); }
    [[nodiscard]] qint64 totalBytes() const;

    [[nodiscard]] bool hasInputStats() const;
    [[nodiscard]] QString formattedInputStats(bool isChinese, qint64 extraKeyPresses = 0, qint64 extraMouseClicks = 0,
                                              qint64 extraMouseScrolls = 0, qint64 extraMouseDistancePx = 0,
                                              qint64 extraTrackedSeconds = 0,
                                              std::optional<bool> keyboardAuthorizedOverride = std::nullopt,
                                              bool includePrefix = false) const;
    [[nodiscard]] static QString formatInputStatsSummary(qint64 keyPresses, qint64 mouseClicks, qint64 mouseScrolls,
                                                         qint64 mouseDistancePx, qint64 trackedSeconds,
                                                         bool keyboardAuthorized, bool isChinese, bool includePrefix);
    [[nodiscard]] WritingInterruptionSummary interruptionSummary() const
    {
        return computeInterruptions(allCapturedTimestamps(), intervalSeconds);
    }
    [[nodiscard]] static WritingInterruptionSummary computeInterruptions(QList<Date> timestamps, qint64 intervalSeconds);

    /** "project.json": pretty-printed, keys sorted, whole-second UTC dates, absent optionals left out. */
    [[nodiscard]] QByteArray toJson() const;
    /** Tolerant reading; nullopt for a file that cannot be read as a project. */
    [[nodiscard]] static std::optional<WritingProject> fromJson(const QByteArray &bytes);
};

/** Adds without overflowing: the activity counters stop at the largest value instead of wrapping. */
[[nodiscard]] inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}
