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
    /** The selected subjects that are names of the school's courses, kept whatever the curriculum's catalogue says. */
    QStringList schoolSubjects = {};

    /** Compact JSON with the six keys in field order, then "schoolSubjects" when there are any. */
    [[nodiscard]] QByteArray toJson() const;
    /**
     * All six keys are required with values of the right type; "schoolSubjects" is read when it is a
     * list of texts (a profile of an earlier version has none); other keys are ignored.
     */
    [[nodiscard]] static std::optional<LearningProfile> fromJson(const QByteArray &json);
    [[nodiscard]] static std::optional<LearningProfile> fromJsonObject(const QJsonObject &object);

    friend bool operator==(const LearningProfile &, const LearningProfile &) = default;
};
