#pragma once

#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>
#include <QtCore/QVariant>
#include <QtGui/QColor>

#include <array>
#include <optional>

/** How a list of grades is shown. */
enum class GradeDisplayMode { numbers, bars, line };

namespace GradeDisplayModes {
[[nodiscard]] constexpr std::array<GradeDisplayMode, 3> allCases()
{
    return {GradeDisplayMode::numbers, GradeDisplayMode::bars, GradeDisplayMode::line};
}
[[nodiscard]] QString rawValue(GradeDisplayMode mode);
/** Exactly "numbers", "bars" or "line"; any other text gives nothing. */
[[nodiscard]] std::optional<GradeDisplayMode> fromRawValue(QStringView raw);
[[nodiscard]] QString title(GradeDisplayMode mode);
[[nodiscard]] QString symbol(GradeDisplayMode mode);
} // namespace GradeDisplayModes

/** The colour a subject is drawn in: a keyword colour, or one of six by the subject's hash. */
enum class SubjectColor { physics, chemistry, mathematics, chinese, english, cyan, indigo, mint, pink, orange, teal };

namespace SubjectColors {
/** FNV-1a, 64 bits. */
[[nodiscard]] quint64 fnv1a64(QByteArrayView bytes);
/** Keywords of the lower-cased subject first, else the hash of its unchanged UTF-8 text modulo 6. */
[[nodiscard]] SubjectColor forSubject(const QString &subject);
[[nodiscard]] QColor color(SubjectColor subjectColor, bool dark);
} // namespace SubjectColors

/** What a grade entry needs of a stored school-imported task. */
struct GradeTaskFields
{
    QUuid id;
    QString title;
    QString subject;
    std::optional<Date> deadline;
    Date createdDate;
    bool isDeleted = false;
    bool isArchived = false;
    bool isManageBacTask = false;
    std::optional<QString> assessmentSummary;
    std::optional<double> remoteScoreEarned;
    std::optional<double> remoteScorePossible;
};

/** What a grade entry needs of a stored assessment result. */
struct GradeAssessmentFields
{
    QUuid id;
    QString title;
    QString subject;
    Date date;
    double earnedScore = 0;
    double maximumScore = 0;
};

/** One school result that can be listed, compared and plotted. */
struct GradeEntry
{
    Q_GADGET
    Q_PROPERTY(QUuid id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subject MEMBER subject)
    Q_PROPERTY(QDateTime date READ dateTime)
    Q_PROPERTY(QString result MEMBER result)
    Q_PROPERTY(QVariant fraction READ fractionValue)

public:
    QUuid id;
    QString title;
    QString subject;
    Date date;
    QString result;
    std::optional<double> fraction;

    /** Only a school-imported task that is neither deleted nor archived and has a result. */
    [[nodiscard]] static std::optional<GradeEntry> fromTask(const GradeTaskFields &task);
    [[nodiscard]] static GradeEntry fromAssessment(const GradeAssessmentFields &assessment);
    /** The earned share of an assessment: earned / max(maximum, 0.01) in 0…1; 0 when not finite. */
    [[nodiscard]] static double assessmentPercentage(double earned, double maximum);

    [[nodiscard]] SubjectColor tint() const { return SubjectColors::forSubject(subject); }
    [[nodiscard]] QDateTime dateTime() const { return date.toDateTime(); }
    [[nodiscard]] QVariant fractionValue() const { return fraction ? QVariant(*fraction) : QVariant(); }

    /**
     * Reads an entry from QML: a GradeEntry, or an object with id, title, subject, date (a date or
     * milliseconds since 1970), result and fraction (absent or null for none).
     */
    [[nodiscard]] static std::optional<GradeEntry> fromVariant(const QVariant &value);

    friend bool operator==(const GradeEntry &, const GradeEntry &) = default;
};

Q_DECLARE_METATYPE(GradeEntry)

/** Orders of the grade view. */
namespace GradePlot {
/** The entries that have a fraction, in their order. */
[[nodiscard]] QList<GradeEntry> plotted(const QList<GradeEntry> &entries);
/** Plotted entries by date, earliest first, equal dates in their order. */
[[nodiscard]] QList<GradeEntry> chronological(const QList<GradeEntry> &entries);
/** Each plotted subject once, by code point. */
[[nodiscard]] QStringList legendSubjects(const QList<GradeEntry> &entries);
/** Height of a bar in an area `areaHeight` high: never below 3. */
[[nodiscard]] double barHeight(double fraction, double areaHeight);
} // namespace GradePlot
