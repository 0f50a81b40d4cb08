#include "Components/GradeEntry.h"

#include "Platform/CodePointOrder.h"
#include "Components/ComponentFormat.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariantMap>

#include <algorithm>
#include <cmath>

namespace GradeDisplayModes {

QString rawValue(GradeDisplayMode mode)
{
    switch (mode) {
    case GradeDisplayMode::numbers: return QStringLiteral("numbers");
    case GradeDisplayMode::bars: return QStringLiteral("bars");
    case GradeDisplayMode::line: return QStringLiteral("line");
    }
    return {};
}

std::optional<GradeDisplayMode> fromRawValue(QStringView raw)
{
    for (GradeDisplayMode mode : allCases()) {
        if (raw == rawValue(mode))
            return mode;
    }
    return std::nullopt;
}

QString title(GradeDisplayMode mode)
{
    switch (mode) {
    case GradeDisplayMode::numbers: return QCoreApplication::translate("GradeDisplayMode", "Numbers");
    case GradeDisplayMode::bars: return QCoreApplication::translate("GradeDisplayMode", "Bar Chart");
    case GradeDisplayMode::line: return QCoreApplication::translate("GradeDisplayMode", "Line Chart");
    }
    return {};
}

QString symbol(GradeDisplayMode mode)
{
    switch (mode) {
    case GradeDisplayMode::numbers: return QStringLiteral("list.number");
    case GradeDisplayMode::bars: return QStringLiteral("chart.bar.fill");
    case GradeDisplayMode::line: return QStringLiteral("chart.xyaxis.line");
    }
    return {};
}

} // namespace GradeDisplayModes

namespace SubjectColors {

quint64 fnv1a64(QByteArrayView bytes)
{
    quint64 hash = 0xcbf29ce484222325ULL;
    for (char byte : bytes) {
        hash ^= quint8(byte);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

SubjectColor forSubject(const QString &subject)
{
    struct Row
    {
        const char16_t *english;
        const char16_t *chinese;
        SubjectColor color;
    };
    static constexpr Row rows[] = {
        {u"physics", u"物理", SubjectColor::physics},   {u"chem", u"化学", SubjectColor::chemistry},
        {u"math", u"数学", SubjectColor::mathematics},  {u"chinese", u"语文", SubjectColor::chinese},
        {u"english", u"英语", SubjectColor::english},
    };
    const QString lowered = subject.toLower();
    for (const Row &row : rows) {
        if (lowered.contains(QStringView(row.english)) || lowered.contains(QStringView(row.chinese)))
            return row.color;
    }
    static constexpr SubjectColor fallback[] = {SubjectColor::cyan, SubjectColor::indigo, SubjectColor::mint,
                                                SubjectColor::pink, SubjectColor::orange, SubjectColor::teal};
    // The hash sees the text as typed, so "Biology" and "biology" may differ in colour.
    return fallback[fnv1a64(subject.toUtf8()) % 6];
}

QColor color(SubjectColor subjectColor, bool dark)
{
    switch (subjectColor) {
    case SubjectColor::physics: return QColor::fromRgbF(0.05f, 0.58f, 0.56f);
    case SubjectColor::chemistry: return QColor::fromRgbF(0.86f, 0.37f, 0.20f);
    case SubjectColor::mathematics: return QColor::fromRgbF(0.23f, 0.40f, 0.87f);
    case SubjectColor::chinese: return QColor::fromRgbF(0.72f, 0.29f, 0.54f);
    case SubjectColor::english: return QColor::fromRgbF(0.36f, 0.51f, 0.16f);
    // The desktop's named system colours, each with its dark-appearance variant.
    case SubjectColor::cyan: return dark ? QColor(100, 210, 255) : QColor(50, 173, 230);
    case SubjectColor::indigo: return dark ? QColor(94, 92, 230) : QColor(88, 86, 214);
    case SubjectColor::mint: return dark ? QColor(99, 230, 226) : QColor(0, 199, 190);
    case SubjectColor::pink: return dark ? QColor(255, 55, 95) : QColor(255, 45, 85);
    case SubjectColor::orange: return dark ? QColor(255, 159, 10) : QColor(255, 149, 0);
    case SubjectColor::teal: return dark ? QColor(64, 200, 224) : QColor(48, 176, 199);
    }
    return {};
}

} // namespace SubjectColors

std::optional<GradeEntry> GradeEntry::fromTask(const GradeTaskFields &task)
{
    if (task.isDeleted || task.isArchived || !task.isManageBacTask || !task.assessmentSummary)
        return std::nullopt;
    GradeEntry entry;
    entry.id = task.id;
    entry.title = task.title;
    entry.subject = task.subject;
    entry.date = task.deadline.value_or(task.createdDate);
    entry.result = *task.assessmentSummary;
    const auto earned = task.remoteScoreEarned;
    const auto possible = task.remoteScorePossible;
    if (earned && possible && std::isfinite(*earned) && std::isfinite(*possible) && *possible > 0)
        entry.fraction = std::clamp(*earned / *possible, 0.0, 1.0);
    return entry;
}

GradeEntry GradeEntry::fromAssessment(const GradeAssessmentFields &assessment)
{
    GradeEntry entry;
    entry.id = assessment.id;
    entry.title = assessment.title;
    entry.subject = assessment.subject;
    entry.date = assessment.date;
    entry.result = ComponentFormat::number(assessment.earnedScore) + QStringLiteral(" / ")
        + ComponentFormat::number(assessment.maximumScore);
    entry.fraction = assessmentPercentage(assessment.earnedScore, assessment.maximumScore);
    return entry;
}

double GradeEntry::assessmentPercentage(double earned, double maximum)
{
    if (!std::isfinite(earned) || !std::isfinite(maximum))
        return 0;
    return std::clamp(earned / std::max(maximum, 0.01), 0.0, 1.0);
}

std::optional<GradeEntry> GradeEntry::fromVariant(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<GradeEntry>())
        return value.value<GradeEntry>();
    const QVariantMap map = value.toMap();
    if (map.isEmpty())
        return std::nullopt;
    GradeEntry entry;
    entry.id = QUuid::fromString(map.value(QStringLiteral("id")).toString());
    entry.title = map.value(QStringLiteral("title")).toString();
    entry.subject = map.value(QStringLiteral("subject")).toString();
    const QVariant date = map.value(QStringLiteral("date"));
    if (date.metaType() == QMetaType::fromType<QDateTime>())
        entry.date = Date::fromDateTime(date.toDateTime());
    else if (date.canConvert<double>())
        entry.date = Date::fromUnixTime(date.toDouble() / 1000.0);
    entry.result = map.value(QStringLiteral("result")).toString();
    const QVariant fraction = map.value(QStringLiteral("fraction"));
    bool ok = false;
    const double number = fraction.toDouble(&ok);
    if (fraction.isValid() && !fraction.isNull() && ok)
        entry.fraction = number;
    return entry;
}

namespace GradePlot {

QList<GradeEntry> plotted(const QList<GradeEntry> &entries)
{
    QList<GradeEntry> result;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(result),
                 [](const GradeEntry &entry) { return entry.fraction.has_value(); });
    return result;
}

QList<GradeEntry> chronological(const QList<GradeEntry> &entries)
{
    QList<GradeEntry> result = plotted(entries);
    std::stable_sort(result.begin(), result.end(),
                     [](const GradeEntry &a, const GradeEntry &b) { return a.date < b.date; });
    return result;
}

QStringList legendSubjects(const QList<GradeEntry> &entries)
{
    QStringList subjects;
    for (const GradeEntry &entry : plotted(entries)) {
        if (!subjects.contains(entry.subject))
            subjects.append(entry.subject);
    }
    return CodePointOrder::sorted(subjects);
}

double barHeight(double fraction, double areaHeight)
{
    return std::max(areaHeight * fraction, 3.0);
}

} // namespace GradePlot

#include "moc_GradeEntry.cpp"
