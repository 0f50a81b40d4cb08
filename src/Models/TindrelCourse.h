#pragma once

#include "Models/CourseLevel.h"
#include "Models/Curriculum.h"
#include "Models/ExternalTaskSource.h"
#include "Models/ParsedTeacher.h"
#include "Models/PersistentModel.h"
#include "Platform/Date.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <optional>

#define TINDREL_COURSE_FIELDS(X)                                                                                                   \
    X(id, setId, QUuid, {}, FieldJson::required)                                                                                   \
    X(displayName, setDisplayName, QString, {}, FieldJson::required)                                                               \
    X(originalName, setOriginalName, QString, {}, FieldJson::required)                                                             \
    X(canonicalSubject, setCanonicalSubject, QString, {}, FieldJson::required)                                                     \
    X(levelRawValue, setLevelRawValue, std::optional<QString>, std::nullopt, FieldJson::optional)                                  \
    X(curriculumRawValue, setCurriculumRawValue, QString, {}, FieldJson::required)                                                 \
    X(teacherNamesData, setTeacherNamesData, std::optional<QByteArray>, std::nullopt, FieldJson::stringList("teacherNames", true)) \
    X(externalSourceRawValue, setExternalSourceRawValue, std::optional<QString>, std::nullopt, FieldJson::optional)                \
    X(externalIdentifier, setExternalIdentifier, std::optional<QString>, std::nullopt, FieldJson::optional)                        \
    X(externalURLString, setExternalURLString, std::optional<QString>, std::nullopt, FieldJson::optional)                          \
    X(isArchived, setIsArchived, bool, false, FieldJson::required)                                                                 \
    X(needsRemoteReview, setNeedsRemoteReview, bool, false, FieldJson::required)                                                   \
    X(lastSyncDate, setLastSyncDate, std::optional<Date>, std::nullopt, FieldJson::optional)

TINDREL_DECLARE_RECORD_VALUES(TindrelCourse, TINDREL_COURSE_FIELDS)

/** A school course the student follows; tasks, units, topics and results refer to it by id. */
class TindrelCourse final : public Record<TindrelCourse, TindrelCourseValues>
{
public:
    using Fields = TindrelCourseFields;

    /** Absent `originalName` and `canonicalSubject` take the display name; teachers are normalised. */
    TindrelCourse(const QUuid &id, const QString &displayName, const std::optional<QString> &originalName,
                  const std::optional<QString> &canonicalSubject, std::optional<CourseLevel> level,
                  Curriculum curriculum, const QStringList &teacherNames,
                  std::optional<ExternalTaskSource> externalSource, const std::optional<QString> &externalIdentifier,
                  const std::optional<QString> &externalURLString, bool isArchived, bool needsRemoteReview,
                  std::optional<Date> lastSyncDate);

    [[nodiscard]] static const EntityDescriptor &entityDescriptor();

    TINDREL_COURSE_FIELDS(TINDREL_RECORD_ACCESSORS)

    /** Unknown raw texts read as ib. */
    [[nodiscard]] Curriculum curriculum() const;
    void setCurriculum(Curriculum curriculum) { setCurriculumRawValue(curriculum.rawValue()); }
    [[nodiscard]] std::optional<CourseLevel> level() const;
    void setLevel(std::optional<CourseLevel> level);
    [[nodiscard]] std::optional<ExternalTaskSource> externalSource() const
    {
        return ExternalTaskSource::fromRawValue(m_values.externalSourceRawValue);
    }
    void setExternalSource(std::optional<ExternalTaskSource> source)
    {
        setExternalSourceRawValue(ExternalTaskSource::rawValue(source));
    }
    /** In stored order; unreadable data reads as none. */
    [[nodiscard]] QStringList teacherNames() const;
    /** Stored trimmed, once each, in plain code-point order; nothing left stores absent. */
    void setTeacherNames(const QStringList &names) { setTeacherNamesData(encodeNames(names)); }
    [[nodiscard]] QList<ParsedTeacher> teachers() const;

    /** Overwrites every value but `id` with the other course's, absent values included. */
    void applyImportedValues(const TindrelCourse &source);

    /**
     * The course a task of `subject` belongs to: of the unarchived courses whose display or
     * original name is exactly the subject, the first by display name; null for none.
     */
    [[nodiscard]] static TindrelCourse *forSubject(const QList<TindrelCourse *> &courses, const QString &subject);

private:
    TindrelCourse() = default;
    [[nodiscard]] static std::optional<QByteArray> encodeNames(const QStringList &names);
};
