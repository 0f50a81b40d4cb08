#pragma once

#include "Platform/Date.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

/** One task as a model proposes it; nothing in it is trusted until the validator has checked it. */
struct AITaskDraft
{
    QUuid id = QUuid::createUuid(); // never read from or written to JSON
    QString title;
    QString subject;
    QString type;
    QString requirements;
    QString deadlineText;
    std::optional<QString> deadlineISO;
    qint64 estimatedMinutes = 0;
    double confidence = 0;
    std::optional<QString> importanceSignal;
    std::optional<QString> customTypeName;

    [[nodiscard]] QJsonObject toJson() const;
};

/** The model's whole answer to an extraction request. */
struct AITaskExtraction
{
    QList<AITaskDraft> tasks;

    /** None when a required key is missing, null or of the wrong type; extra keys are ignored. */
    [[nodiscard]] static std::optional<AITaskExtraction> fromJson(const QJsonObject &object);
    [[nodiscard]] QJsonObject toJson() const;
};

/** A checked proposal the student reviews (and may edit) before it becomes a task. */
struct AIValidatedTask
{
    QUuid id;
    QString title;
    QString subject;
    QString type;
    std::optional<QString> customTypeName;
    QString requirements;
    QString deadlineText;
    std::optional<Date> deadline; // read from the notice's own wording, never the model's date
    qint64 estimatedMinutes = 0;
    qint64 priority = 0;
    bool needsReview = false;
    QStringList warnings;
    bool isIncluded = true;
    bool isReviewed = false;
    bool priorityWasSelected = false;
};
