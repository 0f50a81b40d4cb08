#pragma once

#include "Models/Curriculum.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

/** The learner's choices as saved to disk. */
struct LearningProfile
{
    QString name;
    Curriculum curriculum = Curriculum::ib;
    QStringList subjects;
    QStringList extraLearning;
    qint64 completedTasks = 0;
    qint64 totalTasks = 0;

    /** Compact JSON with the six keys in field order. */
    [[nodiscard]] QByteArray toJson() const;
    /** All six keys are required with values of the right type; other keys are ignored. */
    [[nodiscard]] static std::optional<LearningProfile> fromJson(const QByteArray &json);
    [[nodiscard]] static std::optional<LearningProfile> fromJsonObject(const QJsonObject &object);

    friend bool operator==(const LearningProfile &, const LearningProfile &) = default;
};
