#include "Models/ManageBacAssessment.h"

#include <QtCore/QStringList>

#include <cmath>

namespace {

// The words the school site shows where no result has been published.
bool isNoResultWord(const QString &lowered)
{
    static const QStringList words{
        QStringLiteral("n/a"),          QStringLiteral("na"),         QStringLiteral("—"),
        QStringLiteral("-"),            QStringLiteral("not assessed yet"), QStringLiteral("not assessed"),
        QStringLiteral("pending"),      QStringLiteral("ungraded"),   QStringLiteral("complete"),
        QStringLiteral("completed"),    QStringLiteral("incomplete"), QStringLiteral("submitted"),
        QStringLiteral("not submitted"), QStringLiteral("missing"),   QStringLiteral("overdue"),
    };
    return words.contains(lowered);
}

} // namespace

std::optional<QString> ManageBacAssessment::grade(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || isNoResultWord(trimmed.toLower()))
        return std::nullopt;
    return trimmed;
}

bool ManageBacAssessment::hasResult(const std::optional<QString> &grade, std::optional<double> earned,
                                    std::optional<double> possible)
{
    if (ManageBacAssessment::grade(grade))
        return true;
    return earned && possible && std::isfinite(*earned) && std::isfinite(*possible) && *earned >= 0
           && *possible > 0;
}
