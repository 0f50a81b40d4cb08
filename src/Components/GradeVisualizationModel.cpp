#include "Components/GradeVisualizationModel.h"

#include "Components/ComponentFormat.h"

#include <QtCore/QVariantMap>

#include <algorithm>

void GradeVisualizationModel::setEntries(const QList<GradeEntry> &entries)
{
    if (entries == m_entries)
        return;
    m_entries = entries;
    Q_EMIT changed();
}

QVariantList GradeVisualizationModel::entriesVariant() const
{
    QVariantList list;
    for (const GradeEntry &entry : m_entries)
        list.append(QVariant::fromValue(entry));
    return list;
}

void GradeVisualizationModel::setEntriesVariant(const QVariantList &entries)
{
    QList<GradeEntry> converted;
    for (const QVariant &value : entries) {
        if (auto entry = GradeEntry::fromVariant(value))
            converted.append(*entry);
    }
    setEntries(converted);
}

void GradeVisualizationModel::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT changed();
}

void GradeVisualizationModel::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT changed();
}

void GradeVisualizationModel::setBarAreaHeight(qreal height)
{
    if (height == m_barAreaHeight)
        return;
    m_barAreaHeight = height;
    Q_EMIT changed();
}

bool GradeVisualizationModel::isEmpty() const
{
    return GradePlot::plotted(m_entries).isEmpty();
}

bool GradeVisualizationModel::showsBars() const
{
    return !isEmpty() && m_mode == GradeDisplayModes::rawValue(GradeDisplayMode::bars);
}

bool GradeVisualizationModel::showsChart() const
{
    // Only bars are told apart: every other mode, numbers too, draws the trend chart.
    return !isEmpty() && !showsBars();
}

QVariantList GradeVisualizationModel::bars() const
{
    QVariantList list;
    for (const GradeEntry &entry : GradePlot::plotted(m_entries)) {
        list.append(QVariantMap{
            {QStringLiteral("id"), entry.id.toString(QUuid::WithoutBraces)},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("subjectName"), ComponentFormat::subjectDisplayName(entry.subject)},
            {QStringLiteral("result"), entry.result},
            {QStringLiteral("dateText"), ComponentFormat::monthDay(entry.date)},
            {QStringLiteral("fraction"), *entry.fraction},
            {QStringLiteral("barHeight"), GradePlot::barHeight(*entry.fraction, m_barAreaHeight)},
            {QStringLiteral("color"), SubjectColors::color(entry.tint(), m_dark)},
        });
    }
    return list;
}

namespace {

struct TimeAxis
{
    double first = 0;
    double last = 0;

    [[nodiscard]] double position(Date date) const
    {
        if (last <= first)
            return 0.5;
        return (date.secondsSinceReference() - first) / (last - first);
    }
};

TimeAxis timeAxis(const QList<GradeEntry> &chronological)
{
    if (chronological.isEmpty())
        return {};
    return {chronological.first().date.secondsSinceReference(), chronological.last().date.secondsSinceReference()};
}

} // namespace

QVariantList GradeVisualizationModel::series() const
{
    const QList<GradeEntry> ordered = GradePlot::chronological(m_entries);
    const TimeAxis axis = timeAxis(ordered);
    QVariantList list;
    for (const QString &subject : GradePlot::legendSubjects(m_entries)) {
        const QColor color = SubjectColors::color(SubjectColors::forSubject(subject), m_dark);
        QVariantList points;
        for (const GradeEntry &entry : ordered) {
            if (entry.subject != subject)
                continue;
            points.append(QVariantMap{
                {QStringLiteral("x"), axis.position(entry.date)},
                {QStringLiteral("y"), *entry.fraction},
                {QStringLiteral("result"), entry.result},
                {QStringLiteral("color"), color},
            });
        }
        list.append(QVariantMap{
            {QStringLiteral("subject"), subject},
            {QStringLiteral("color"), color},
            {QStringLiteral("points"), points},
        });
    }
    return list;
}

QVariantList GradeVisualizationModel::dateTicks() const
{
    const QList<GradeEntry> ordered = GradePlot::chronological(m_entries);
    const TimeAxis axis = timeAxis(ordered);
    QVariantList ticks;
    QStringList seen;
    constexpr int maximumTicks = 6;
    const qsizetype step = std::max<qsizetype>(1, (ordered.size() + maximumTicks - 1) / maximumTicks);
    for (qsizetype i = 0; i < ordered.size(); i += step) {
        const QString text = ComponentFormat::monthDay(ordered.at(i).date);
        if (seen.contains(text))
            continue;
        seen.append(text);
        ticks.append(QVariantMap{{QStringLiteral("x"), axis.position(ordered.at(i).date)}, {QStringLiteral("text"), text}});
    }
    return ticks;
}

QVariantList GradeVisualizationModel::legend() const
{
    QVariantList list;
    for (const QString &subject : GradePlot::legendSubjects(m_entries)) {
        list.append(QVariantMap{
            {QStringLiteral("subject"), subject},
            {QStringLiteral("name"), ComponentFormat::subjectDisplayName(subject)},
            {QStringLiteral("color"), SubjectColors::color(SubjectColors::forSubject(subject), m_dark)},
        });
    }
    return list;
}

QStringList GradeDisplayModesObject::all() const
{
    QStringList modes;
    for (GradeDisplayMode mode : GradeDisplayModes::allCases())
        modes.append(GradeDisplayModes::rawValue(mode));
    return modes;
}

QString GradeDisplayModesObject::title(const QString &mode) const
{
    const auto parsed = GradeDisplayModes::fromRawValue(mode);
    return parsed ? GradeDisplayModes::title(*parsed) : QString();
}

QString GradeDisplayModesObject::symbol(const QString &mode) const
{
    const auto parsed = GradeDisplayModes::fromRawValue(mode);
    return parsed ? GradeDisplayModes::symbol(*parsed) : QString();
}

QColor GradeDisplayModesObject::subjectTint(const QString &subject, bool dark) const
{
    return SubjectColors::color(SubjectColors::forSubject(subject), dark);
}

#include "moc_GradeVisualizationModel.cpp"
