#include "Models/AssessmentType.h"

#include <QtCore/QCoreApplication>

std::optional<AssessmentType> AssessmentType::fromRawValue(QStringView raw)
{
    for (AssessmentType type : allCases())
        if (raw == type.rawValue())
            return type;
    return std::nullopt;
}

QString AssessmentType::rawValue() const
{
    switch (m_value) {
    case quiz:
        return QStringLiteral("quiz");
    case assignment:
        return QStringLiteral("assignment");
    case lab:
        return QStringLiteral("lab");
    case mock:
        return QStringLiteral("mock");
    case exam:
        return QStringLiteral("exam");
    case other:
        return QStringLiteral("other");
    }
    return QStringLiteral("quiz");
}

QString AssessmentType::title() const
{
    switch (m_value) {
    case quiz:
        return QCoreApplication::translate("Tindrel", "Quiz");
    case assignment:
        return QCoreApplication::translate("Tindrel", "Assignment");
    case lab:
        return QCoreApplication::translate("Tindrel", "Lab Report");
    case mock:
        return QCoreApplication::translate("Tindrel", "Mock Exam");
    case exam:
        return QCoreApplication::translate("Tindrel", "Exam");
    case other:
        return QCoreApplication::translate("Tindrel", "Other");
    }
    return {};
}
