#pragma once

#include "ManageBac/ManageBacDetectionConfidence.h"
#include "ManageBac/ManageBacModels.h"
#include "Models/CourseLevel.h"
#include "Models/Curriculum.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

/** What curriculum detection decided, and how sure it is. */
struct ManageBacProgrammeDetection
{
    /** Absent when no curriculum could be decided (low or conflicting evidence). */
    std::optional<Curriculum> curriculum;
    ManageBacDetectionConfidence confidence;

    friend bool operator==(const ManageBacProgrammeDetection &a, const ManageBacProgrammeDetection &b)
    {
        return a.curriculum == b.curriculum && a.confidence == b.confidence;
    }
};

/** Decides from the site's wording whether the student follows the IB Diploma Programme or IGCSE. */
namespace ManageBacProgrammeDetector {

/**
 * IB evidence (diploma or DP wording, HL/SL, TOK, extended essay, CAS) and IGCSE evidence (IGCSE,
 * PDP, Global Perspectives) in the programme text and the courses' names and programme texts,
 * folded for case and diacritics.
 */
[[nodiscard]] ManageBacProgrammeDetection detect(const std::optional<QString> &programmeText,
                                                 const QList<ManageBacCourseRecord> &courses);

} // namespace ManageBacProgrammeDetector

/** A course name in the planner's vocabulary. */
struct ManageBacNormalizedCourse
{
    /** The subject alias table's canonical name, else the name as read, trimmed. */
    QString canonicalSubject;
    /** The canonical subject, then " HL" or " SL" when a level was found. */
    QString displayName;
    std::optional<CourseLevel> level;
    Curriculum curriculum;
    /** No alias of the table occurs in the name. */
    bool requiresReview = false;

    friend bool operator==(const ManageBacNormalizedCourse &a, const ManageBacNormalizedCourse &b)
    {
        return a.canonicalSubject == b.canonicalSubject && a.displayName == b.displayName && a.level == b.level
               && a.curriculum == b.curriculum && a.requiresReview == b.requiresReview;
    }
};

/** Turns a course record's name into a canonical subject, display name and level. */
namespace ManageBacCourseNormalizer {

/** Only the record's name decides; the curriculum passes through unchanged. */
[[nodiscard]] ManageBacNormalizedCourse normalize(const ManageBacCourseRecord &record, Curriculum curriculum);

} // namespace ManageBacCourseNormalizer
