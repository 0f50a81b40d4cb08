#pragma once

#include "ManageBac/Pages/ManageBacPageState.h"

#include <QtCore/QUuid>
#include <QtCore/QVariantList>

class TindrelCourse;
class TindrelTask;
class TindrelUnit;

/** One imported course's page with its task and unit lists; reads only. */
class ManageBacCourseDetailState : public ManageBacPageState
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString courseID READ courseID WRITE setCourseID NOTIFY changed)
    Q_PROPERTY(bool exists READ exists NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString originalName READ originalName NOTIFY changed)
    Q_PROPERTY(QString canonicalSubject READ canonicalSubject NOTIFY changed)
    /** "IB" or "IGCSE". */
    Q_PROPERTY(QString curriculumBadge READ curriculumBadge NOTIFY changed)
    /** {light, dark} of the curriculum's colour. */
    Q_PROPERTY(QVariantMap curriculumTint READ curriculumTint NOTIFY changed)
    /** "HL", "SL", or empty without a level. */
    Q_PROPERTY(QString level READ level NOTIFY changed)
    /** {name, email} per stored teacher, in stored order. */
    Q_PROPERTY(QVariantList teachers READ teachers NOTIFY changed)
    Q_PROPERTY(int taskCount READ taskCount NOTIFY changed)
    Q_PROPERTY(int unitCount READ unitCount NOTIFY changed)
    /** {id, title, type} per course task, newest first. */
    Q_PROPERTY(QVariantList tasks READ tasks NOTIFY changed)
    /** {id, title, source, percent, progress} per course unit, by title. */
    Q_PROPERTY(QVariantList units READ units NOTIFY changed)

public:
    explicit ManageBacCourseDetailState(QObject *parent = nullptr);

    [[nodiscard]] QString courseID() const { return m_courseID.toString(QUuid::WithoutBraces); }
    void setCourseID(const QString &id);
    [[nodiscard]] bool exists() const { return course() != nullptr; }
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] QString originalName() const;
    [[nodiscard]] QString canonicalSubject() const;
    [[nodiscard]] QString curriculumBadge() const;
    [[nodiscard]] QVariantMap curriculumTint() const;
    [[nodiscard]] QString level() const;
    [[nodiscard]] QVariantList teachers() const;
    [[nodiscard]] int taskCount() const { return int(courseTasks().size()); }
    [[nodiscard]] int unitCount() const { return int(courseUnits().size()); }
    [[nodiscard]] QVariantList tasks() const;
    [[nodiscard]] QVariantList units() const;

private:
    [[nodiscard]] TindrelCourse *course() const;
    [[nodiscard]] QList<TindrelTask *> allTasks() const;
    [[nodiscard]] QList<TindrelTask *> courseTasks() const;
    [[nodiscard]] QList<TindrelUnit *> courseUnits() const;

    QUuid m_courseID;
};
