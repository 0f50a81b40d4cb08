#pragma once

#include <QtCore/QString>

#include <array>
#include <optional>

/** The kind of an assessment result; stored as its raw text in `typeRawValue`. */
class AssessmentType
{
public:
    enum Value { quiz, assignment, lab, mock, exam, other };

    constexpr AssessmentType(Value value = quiz) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    /** The six exact raw texts (case-sensitive); anything else gives nothing. */
    [[nodiscard]] static std::optional<AssessmentType> fromRawValue(QStringView raw);
    [[nodiscard]] static constexpr std::array<AssessmentType, 6> allCases() { return {quiz, assignment, lab, mock, exam, other}; }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    /** "Quiz", "Assignment", "Lab Report", "Mock Exam", "Exam" or "Other", localised. */
    [[nodiscard]] QString title() const;

private:
    Value m_value;
};
