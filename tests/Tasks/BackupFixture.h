#pragma once

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTeacher.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/BackupFiles.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

/** Whole-second dates in 2026 (seconds since 2001). */
inline Date at(double seconds)
{
    return Date(789000000.0 + seconds);
}

/** A task with every optional field set, one checklist item and one link in reverse order of sort. */
struct FullTask
{
    std::unique_ptr<TindrelTask> task;
    std::vector<std::unique_ptr<TindrelSubtask>> subtasks;
    std::vector<std::unique_ptr<TindrelResourceLink>> links;
};

inline FullTask makeFullTask(const QUuid &courseID = QUuid::createUuid(), const QUuid &unitID = QUuid::createUuid())
{
    FullTask made;
    made.task = std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Lab / Report"), QStringLiteral("Physics"),
                                              TaskType::custom, at(86400), true, true,
                                              ProgressState::percentage(0.5), QStringLiteral("notes"), at(0), true,
                                              at(3600), 2, at(7200));
    TindrelTask &t = *made.task;
    t.setCustomTypeName(QStringLiteral("Poster"));
    t.setDetail(QStringLiteral("detail"));
    t.setIsPinned(true);
    t.setTimelineData(QByteArrayLiteral("[]"));
    t.setReminderData(QByteArrayLiteral("[{\"a\":1}]"));
    t.setRecurrenceData(QByteArrayLiteral("{\"r\":2}"));
    t.setRecurrenceSeriesID(QUuid::createUuid());
    t.setRecurrenceSequence(3);
    t.setRecurrenceOccurrenceDate(at(86400));
    t.setExternalSourceRawValue(QStringLiteral("manageBac"));
    t.setExternalIdentifier(QStringLiteral("ext-1"));
    t.setExternalURLString(QStringLiteral("https://school.example/student/tasks/1"));
    t.setExternalUpdatedAt(at(60));
    t.setCourseID(courseID);
    t.setUnitID(unitID);
    t.setRemoteStatusRawValue(QStringLiteral("completed"));
    t.setRemoteInstructions(QStringLiteral("Read chapter 3"));
    t.setRemoteInstructionsCheckedAt(at(120));
    t.setCompletionAppliedBySync(false);
    t.setRemoteGradeText(QStringLiteral("7"));
    t.setRemoteScoreEarned(18.5);
    t.setRemoteScorePossible(20.0);
    t.setNeedsRemoteReview(true);
    t.setArchivedDate(at(180));
    t.setDeletedDate(at(240));
    t.setEstimatedMinutes(45);
    t.setActualMinutes(30);
    t.setUsesSubtasksForProgress(true);
    t.setTopicIDs({QUuid::createUuid()});
    t.setExamScope(QStringLiteral("Chapters 1-3"));
    t.setTargetScore(6.5);
    t.setPastPaperTarget(4);
    t.setPastPapersCompleted(2);

    TindrelSubtask::Init second;
    second.title = QStringLiteral("second");
    second.sortOrder = 1;
    second.targetDate = at(300);
    second.estimatedMinutes = 10;
    second.createdDate = at(10);
    second.task = &t;
    made.subtasks.push_back(std::make_unique<TindrelSubtask>(second));
    TindrelSubtask::Init first = second;
    first.id = QUuid::createUuid();
    first.title = QStringLiteral("first");
    first.sortOrder = 0;
    first.isCompleted = true;
    made.subtasks.push_back(std::make_unique<TindrelSubtask>(first));

    TindrelResourceLink::Init later;
    later.title = QStringLiteral("later");
    later.urlString = QStringLiteral("https://example.org/a/b");
    later.createdDate = at(50);
    later.task = &t;
    made.links.push_back(std::make_unique<TindrelResourceLink>(later));
    TindrelResourceLink::Init earlier = later;
    earlier.id = QUuid::createUuid();
    earlier.title = QStringLiteral("earlier");
    earlier.createdDate = at(40);
    made.links.push_back(std::make_unique<TindrelResourceLink>(earlier));
    return made;
}

/** A plain assignment; `created` picks its creation second. */
inline std::unique_ptr<TindrelTask> makePlainTask(const QString &title, double created = 0)
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("Physics"), TaskType::assignment,
                                         std::nullopt, false, true, ProgressState::percentage(0.25), QString(),
                                         at(created), false, std::nullopt, 1, std::nullopt);
}

inline std::unique_ptr<TindrelCourse> makeCourse(const QString &name, std::optional<QString> externalIdentifier = {})
{
    return std::make_unique<TindrelCourse>(QUuid::createUuid(), name, name, name, CourseLevel::hl, Curriculum::ib,
                                           QStringList{QStringLiteral("Ms Li")},
                                           externalIdentifier ? std::optional<ExternalTaskSource>(ExternalTaskSource::manageBac)
                                                              : std::nullopt,
                                           externalIdentifier, std::nullopt, false, false, at(5));
}

/** The data folder of the test run and the application's folder in it. */
inline QString supportFolder()
{
    return AppPaths::standard().dataHome();
}
inline QString applicationFolder()
{
    return AppPaths::standard().applicationFolder();
}

/** The still clock the fixture's services stamp their files with. */
inline const std::shared_ptr<ManualClock> &backupClock()
{
    static const auto clock = std::make_shared<ManualClock>(Date(790000000.0));
    return clock;
}

/** The user defaults the automatic backup reads its legacy text from. */
inline const std::shared_ptr<TypedDefaults> &backupDefaults()
{
    static const auto defaults = std::make_shared<TypedDefaults>();
    return defaults;
}

/** The automatic backup as the composition root builds it. */
inline AutomaticTaskBackup &automaticBackup()
{
    static AutomaticTaskBackup value(supportFolder(), NotificationCenter::defaultCenter(), backupDefaults(),
                                     backupClock().get());
    return value;
}

/** The recovery of the application's own folder, as the composition root builds it. */
inline ImportRecovery &recovery()
{
    static ImportRecovery value(applicationFolder(), NotificationCenter::defaultCenter(), backupClock(),
                                [] { return Calendar(); }, &automaticBackup());
    return value;
}

/** A store file "Tindrel.store" in the given folder (the application's folder makes it the live store). */

struct StoreFile
{
    std::unique_ptr<ModelContainer> container;
    [[nodiscard]] ModelContext &context() const { return *container->mainContext(); }

    static StoreFile openIn(const QString &folder)
    {
        QDir().mkpath(folder);
        auto opened = ModelContainer::open(QDir(folder).filePath(QStringLiteral("Tindrel.store")),
                                           TindrelPersistence::models());
        if (!opened)
            qFatal("store: %s", qPrintable(opened.error().description()));
        return StoreFile{std::move(opened.value())};
    }
    /** The live store in the application's folder. */
    static StoreFile live() { return openIn(applicationFolder()); }
};

/** Collects the notices the backup side posts. */
struct NoticeRecorder
{
    QList<QPair<QString, QVariantMap>> notices;
    QObject context;
    NoticeRecorder()
    {
        NotificationCenter::defaultCenter()->addObserver(
            QString(), &context, [this](const QString &name, const QVariantMap &info) { notices.append({name, info}); });
    }
    [[nodiscard]] qsizetype count(const QString &name) const
    {
        return std::count_if(notices.begin(), notices.end(), [&](const auto &n) { return n.first == name; });
    }
};

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** Makes `path` unusable as a folder (even for root) by putting a regular file there. */
inline void blockFolder(const QString &path)
{
    QDir(path).removeRecursively();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
