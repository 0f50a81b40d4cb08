#pragma once

#include "Models/TaskType.h"
#include "Platform/Date.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

/** One step of a stage-tracked task's timeline. */
struct AcademicMilestone
{
    QUuid id = QUuid::createUuid();
    QString title;
    std::optional<Date> targetDate;
    bool isCompleted = false;

    /** The title as the interface shows it (stored stage names are translated). */
    [[nodiscard]] QString localizedTitle() const;

    /** One milestone per stage of the type, targets spread evenly up to the deadline. */
    [[nodiscard]] static QList<AcademicMilestone> defaults(TaskType type, Date createdDate,
                                                           std::optional<Date> deadline);
    /** The JSON bytes of defaults(), or nothing when encoding fails. */
    [[nodiscard]] static std::optional<QByteArray> encodedDefaults(TaskType type, Date createdDate,
                                                                   std::optional<Date> deadline);

    /** Compact JSON array, keys in the order id, title, targetDate (left out when absent), isCompleted. */
    [[nodiscard]] static std::optional<QByteArray> encodeList(const QList<AcademicMilestone> &milestones);
    /** Nothing when the bytes are not a readable list; a missing "targetDate" is accepted. */
    [[nodiscard]] static std::optional<QList<AcademicMilestone>> decodeList(const QByteArray &json);
    [[nodiscard]] static std::optional<AcademicMilestone> fromJsonObject(const QJsonObject &object);

    friend bool operator==(const AcademicMilestone &, const AcademicMilestone &) = default;
};

size_t qHash(const AcademicMilestone &milestone, size_t seed = 0);
