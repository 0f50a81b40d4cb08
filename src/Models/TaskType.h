#pragma once

#include "Models/Curriculum.h"
#include "Models/ModelColor.h"
#include "Models/ProgressState.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <optional>

/** The ten kinds of school work, with every per-type rule the program reads. */
class TaskType
{
public:
    enum Value { assignment, practical, revision, ia, ee, tok, cas, exam, event, custom };

    constexpr TaskType(Value value = custom) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** Succeeds only for the ten exact raw texts (case-sensitive). */
    [[nodiscard]] static std::optional<TaskType> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<TaskType, 10> allCases()
    {
        return {assignment, practical, revision, ia, ee, tok, cas, exam, event, custom};
    }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }

    [[nodiscard]] QString title() const;
    /** Name of the symbol image shown for the type. */
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] ModelColor tint() const;
    [[nodiscard]] QString titlePlaceholder() const;
    [[nodiscard]] ProgressState defaultProgressState() const;
    [[nodiscard]] bool usesDeadlineByDefault() const;
    /** Whole calendar days from now that the creation form proposes as the deadline. */
    [[nodiscard]] int recommendedDeadlineOffset() const;
    [[nodiscard]] bool tracksProgressByDefault() const;
    /** The type's stage names in order, in the current interface language (built on every call). */
    [[nodiscard]] QStringList stageOptions() const;
    [[nodiscard]] QString defaultStage() const;

    [[nodiscard]] QString defaultTitle(const QString &subject) const;
    [[nodiscard]] QStringList subjectOptions(Curriculum curriculum, const QStringList &selectedSubjects,
                                             const QStringList &selectedExtraLearning) const;
    [[nodiscard]] static QList<TaskType> availableTypes(Curriculum curriculum, const QStringList &selectedSubjects);
    /** The custom type name to store: trimmed, non-empty, at most 48 characters and 192 UTF-8 bytes, one line. */
    [[nodiscard]] static std::optional<QString> normalizedCustomName(const std::optional<QString> &name);

    /**
     * A stored stage name (English or its Chinese alias) shown in the interface language;
     * names the table does not know are returned unchanged.
     */
    [[nodiscard]] static QString localizedStageName(const QString &storedName);

private:
    Value m_value;
};

/** Keeps the first occurrence of every text, in order. */
[[nodiscard]] QStringList tindrelOrderedUnique(const QStringList &texts);
