#include "BackupFixture.h"
#include "TestMain.h"

#include "Platform/Calendar.h"
#include "Tasks/Backup/BackupJson.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Backup/TaskBackupDocument.h"

#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

QString validBackup(const QJsonObject &overrides = {}, const QStringList &removed = {})
{
    QJsonObject root{{u"version"_s, 9},       {u"exportedAt"_s, u"2026-01-02T03:04:05Z"_s},
                     {u"tasks"_s, QJsonArray()}, {u"courses"_s, QJsonArray()},
                     {u"units"_s, QJsonArray()}, {u"topics"_s, QJsonArray()},
                     {u"assessments"_s, QJsonArray()}};
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (it.value().isUndefined())
            root.remove(it.key());
        else
            root.insert(it.key(), it.value());
    }
    for (const QString &key : removed)
        root.remove(key);
    return QString::fromUtf8(QJsonDocument(root).toJson());
}

QJsonObject minimalTaskRecord()
{
    return QJsonObject{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {u"title"_s, u"Essay"_s},
                       {u"subject"_s, u"English"_s},
                       {u"typeRawValue"_s, u"assignment"_s},
                       {u"hasDeadline"_s, false},
                       {u"tracksProgress"_s, true},
                       {u"progressKindRawValue"_s, u"percentage"_s},
                       {u"percentageProgress"_s, 0.25},
                       {u"stageName"_s, u""_s},
                       {u"notes"_s, u""_s},
                       {u"createdDate"_s, u"2026-01-02T03:04:05Z"_s},
                       {u"isCompleted"_s, false},
                       {u"importance"_s, 1},
                       {u"recurrenceSequence"_s, 0},
                       {u"needsRemoteReview"_s, false}};
}

QJsonObject rootOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

class tst_backupcodec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { qputenv("TZ", "Europe/Berlin"); }

    void writesTheEnvelopeInTheAgreedForm()
    {
        FullTask full = makeFullTask();
        auto text = TaskBackupCodec::json({full.task.get()}, {}, {}, {}, {}, backupClock()->now());
        QVERIFY(text);
        QStringList topKeys;
        for (const QString &line : text->split(u'\n'))
            if (line.startsWith(u"  \"") )
                topKeys.append(line.mid(3, line.indexOf(u'"', 3) - 3));
        QCOMPARE(topKeys, (QStringList{u"assessments"_s, u"courses"_s, u"exportedAt"_s, u"tasks"_s, u"topics"_s,
                                       u"units"_s, u"version"_s}));
        QVERIFY(text->contains(u"\"https://example.org/a/b\""_s));
        QVERIFY(!text->contains(u"\\/"_s));
        QVERIFY(!text->contains(u"null"_s));
        QVERIFY(text->contains(u"\"id\" : \""_s + full.task->id().toString(QUuid::WithoutBraces).toUpper() + u'"'));
        QVERIFY(text->contains(u"\"reminderData\" : \""_s + QString::fromLatin1(QByteArray("[{\"a\":1}]").toBase64())));

        const QJsonObject root = rootOf(*text);
        QCOMPARE(root.value(u"version"_s).toInt(), 9);
        const QJsonObject task = root.value(u"tasks"_s).toArray().first().toObject();
        QCOMPARE(task.value(u"deadline"_s).toString(), BackupJson::dateText(at(86400)));
        QVERIFY(!task.contains(u"remoteInstructionsCheckedAt"_s));
        QVERIFY(!task.contains(u"topicIDsData"_s));
        QCOMPARE(task.size(), 52);
        const QJsonArray subtasks = task.value(u"subtasks"_s).toArray();
        QCOMPARE(subtasks.at(0).toObject().value(u"title"_s).toString(), u"first"_s);
        const QJsonArray links = task.value(u"resourceLinks"_s).toArray();
        QCOMPARE(links.at(0).toObject().value(u"title"_s).toString(), u"earlier"_s);
    }

    void datesHaveWholeSeconds()
    {
        QCOMPARE(BackupJson::dateText(Date::fromUnixTime(1.9)), u"1970-01-01T00:00:01Z"_s);
        QCOMPARE(BackupJson::dateText(Date::fromUnixTime(-0.5)), u"1969-12-31T23:59:59Z"_s);
        QCOMPARE(BackupJson::parseDate(u"2026-03-08T07:30:00Z"), Date::fromUnixTime(1772955000));
        QCOMPARE(BackupJson::parseDate(u"2026-03-08T08:30:00+01:00"), Date::fromUnixTime(1772955000));
        QVERIFY(!BackupJson::parseDate(u"2026-03-08T07:30:00.250Z"));
        QVERIFY(!BackupJson::parseDate(u"2026-02-30T07:30:00Z"));
        QVERIFY(!BackupJson::parseDate(u"2026-03-08 07:30:00Z"));
    }

    void roundTripsEveryRecordWithEveryField()
    {
        FullTask full = makeFullTask();
        TindrelTask &t = *full.task;
        // The reader ends with the model's day-key normalisation; start from a task it leaves alone.
        (void)t.normalizeCalendarDates(Calendar::current());
        TindrelCourse course(QUuid::createUuid(), u"Physics HL"_s, u"DP Physics"_s, u"Physics"_s, CourseLevel::sl,
                             Curriculum::igcse, {u"B"_s, u"A"_s}, ExternalTaskSource::manageBac, u"c-9"_s,
                             u"https://school.example/c/9"_s, true, true, at(1));
        TindrelUnit unit(QUuid::createUuid(), course.id(), u"Waves"_s, ExternalTaskSource::manageBac, u"u-1"_s,
                         u"https://school.example/u/1"_s, at(2), at(3), 0.4, true, at(4));
        TindrelTopic topic(TindrelTopic::Init{QUuid::createUuid(), u"Physics"_s, u"Optics"_s, 0.7, u"n"_s,
                                              course.id(), at(5)});
        TindrelAssessment assessment(QUuid::createUuid(), u"Quiz 1"_s, u"Physics"_s, 7, 10, at(6), AssessmentType::lab,
                                     u"n"_s, course.id(), at(7));

        auto text = TaskBackupCodec::json({&t}, {&course}, {&unit}, {&topic}, {&assessment}, backupClock()->now());
        QVERIFY(text);
        auto content = TaskBackupCodec::content(*text, false, Calendar());
        QVERIFY2(content, qPrintable(content ? QString() : content.error().localizedDescription()));
        QCOMPARE(content->tasks.size(), size_t(1));

        const TindrelTask &back = *content->tasks.front().task;
        TindrelTaskValues expected = t.values();
        expected.remoteInstructionsCheckedAt.reset();
        QCOMPARE(back.values().id, expected.id);
        QCOMPARE(back.title(), expected.title);
        QCOMPARE(back.customTypeName(), expected.customTypeName);
        QCOMPARE(back.deadline(), expected.deadline);
        QCOMPARE(back.detail(), expected.detail);
        QCOMPARE(back.completedDate(), expected.completedDate);
        QCOMPARE(back.timelineData(), expected.timelineData);
        QCOMPARE(back.reminderData(), expected.reminderData);
        QCOMPARE(back.recurrenceData(), expected.recurrenceData);
        QCOMPARE(back.recurrenceSeriesID(), expected.recurrenceSeriesID);
        QCOMPARE(back.recurrenceSequence(), expected.recurrenceSequence);
        QCOMPARE(back.recurrenceOccurrenceDate(), expected.recurrenceOccurrenceDate);
        QCOMPARE(back.plannedDate(), expected.plannedDate);
        QCOMPARE(back.deadlineDayIdentifier(), expected.deadlineDayIdentifier);
        QCOMPARE(back.plannedDayIdentifier(), expected.plannedDayIdentifier);
        QCOMPARE(back.externalSourceRawValue(), expected.externalSourceRawValue);
        QCOMPARE(back.externalIdentifier(), expected.externalIdentifier);
        QCOMPARE(back.externalURLString(), expected.externalURLString);
        QCOMPARE(back.externalUpdatedAt(), expected.externalUpdatedAt);
        QCOMPARE(back.courseID(), expected.courseID);
        QCOMPARE(back.unitID(), expected.unitID);
        QCOMPARE(back.remoteStatusRawValue(), expected.remoteStatusRawValue);
        QCOMPARE(back.remoteInstructions(), expected.remoteInstructions);
        QCOMPARE(back.remoteInstructionsCheckedAt(), std::optional<Date>());
        QCOMPARE(back.completionAppliedBySync(), expected.completionAppliedBySync);
        QCOMPARE(back.remoteGradeText(), expected.remoteGradeText);
        QCOMPARE(back.remoteScoreEarned(), expected.remoteScoreEarned);
        QCOMPARE(back.remoteScorePossible(), expected.remoteScorePossible);
        QCOMPARE(back.needsRemoteReview(), expected.needsRemoteReview);
        QCOMPARE(back.archivedDate(), expected.archivedDate);
        QCOMPARE(back.deletedDate(), expected.deletedDate);
        QCOMPARE(back.estimatedMinutes(), expected.estimatedMinutes);
        QCOMPARE(back.actualMinutes(), expected.actualMinutes);
        QCOMPARE(back.usesSubtasksForProgress(), expected.usesSubtasksForProgress);
        QCOMPARE(back.topicIDs(), t.topicIDs());
        QCOMPARE(back.examScope(), expected.examScope);
        QCOMPARE(back.targetScore(), expected.targetScore);
        QCOMPARE(back.pastPaperTarget(), expected.pastPaperTarget);
        QCOMPARE(back.pastPapersCompleted(), expected.pastPapersCompleted);
        QCOMPARE(back.isPinned(), true);
        QCOMPARE(back.importance(), 2);

        const auto &subtasks = content->tasks.front().subtasks;
        QCOMPARE(subtasks.size(), size_t(2));
        QCOMPARE(subtasks[0]->title(), u"first"_s);
        QCOMPARE(subtasks[0]->task(), &back);
        QCOMPARE(subtasks[1]->values().targetDate, std::optional<Date>(at(300)));
        QCOMPARE(content->tasks.front().resourceLinks[0]->title(), u"earlier"_s);
        QCOMPARE(content->tasks.front().resourceLinks[0]->urlString(), u"https://example.org/a/b"_s);

        const TindrelCourse &c = *content->courses.front();
        QCOMPARE(c.id(), course.id());
        QCOMPARE(c.levelRawValue(), std::optional<QString>(u"sl"_s));
        QCOMPARE(c.curriculumRawValue(), u"igcse"_s);
        QCOMPARE(c.teacherNames(), (QStringList{u"A"_s, u"B"_s}));
        QCOMPARE(c.externalIdentifier(), course.externalIdentifier());
        QCOMPARE(c.externalURLString(), course.externalURLString());
        QCOMPARE(c.isArchived(), true);
        QCOMPARE(c.needsRemoteReview(), true);
        QCOMPARE(c.lastSyncDate(), course.lastSyncDate());
        const TindrelUnit &u = *content->units.front();
        QCOMPARE(u.values().courseID, unit.courseID());
        QCOMPARE(u.officialProgress(), std::optional<double>(0.4));
        QCOMPARE(u.startDate(), unit.startDate());
        QCOMPARE(u.endDate(), unit.endDate());
        QCOMPARE(u.externalSourceRawValue(), unit.externalSourceRawValue());
        QCOMPARE(content->topics.front()->values().courseID, topic.courseID());
        QCOMPARE(content->topics.front()->mastery(), 0.7);
        QCOMPARE(content->assessments.front()->typeRawValue(), u"lab"_s);
        QCOMPARE(content->assessments.front()->earnedScore(), 7.0);
        QCOMPARE(content->assessments.front()->date(), at(6));
    }

    void roundTripsWithEveryOptionalFieldAbsent()
    {
        auto task = makePlainTask(u"Essay"_s);
        TindrelCourse course(QUuid::createUuid(), u"Art"_s, std::nullopt, std::nullopt, std::nullopt, Curriculum::ib,
                             {}, std::nullopt, std::nullopt, std::nullopt, false, false, std::nullopt);
        TindrelUnit unit(QUuid::createUuid(), course.id(), u"U"_s, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt, std::nullopt, std::nullopt, false, std::nullopt);
        TindrelTopic topic(TindrelTopic::Init{QUuid::createUuid(), u"Art"_s, u"T"_s, 0.1, {}, std::nullopt, at(1)});
        TindrelAssessment assessment(QUuid::createUuid(), u"A"_s, u"Art"_s, 1, 2, at(2), AssessmentType::quiz, {},
                                     std::nullopt, at(3));
        auto text = TaskBackupCodec::json({task.get()}, {&course}, {&unit}, {&topic}, {&assessment}, backupClock()->now());
        QVERIFY(text);
        QVERIFY(!text->contains(u"null"_s));
        const QJsonObject taskRecord = rootOf(*text).value(u"tasks"_s).toArray().first().toObject();
        for (const char *absent : {"customTypeName", "deadline", "completedDate", "timelineData", "courseID", "targetScore"})
            QVERIFY2(!taskRecord.contains(QLatin1StringView(absent)), absent);
        QCOMPARE(taskRecord.value(u"detail"_s).toString(), QString());
        QCOMPARE(taskRecord.value(u"subtasks"_s).toArray().size(), 0);
        QCOMPARE(taskRecord.value(u"topicIDs"_s).toArray().size(), 0);

        auto content = TaskBackupCodec::content(*text, false, Calendar());
        QVERIFY(content);
        const TindrelTask &back = *content->tasks.front().task;
        QCOMPARE(back.detail(), std::optional<QString>(QString()));
        QCOMPARE(back.courseID(), std::optional<QUuid>());
        QCOMPARE(back.deadline(), std::optional<Date>());
        QCOMPARE(content->courses.front()->teacherNamesData(), std::optional<QByteArray>());
        QCOMPARE(content->courses.front()->levelRawValue(), std::optional<QString>());
        QCOMPARE(content->units.front()->officialProgress(), std::optional<double>());
        QCOMPARE(content->topics.front()->courseID(), std::optional<QUuid>());
        QCOMPARE(content->assessments.front()->courseID(), std::optional<QUuid>());
    }

    void refusesNonFiniteNumbers_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("percentageProgress") << 0;
        QTest::newRow("remoteScoreEarned") << 1;
        QTest::newRow("targetScore") << 2;
        QTest::newRow("mastery") << 3;
        QTest::newRow("maximumScore") << 4;
        QTest::newRow("officialProgress") << 5;
    }
    void refusesNonFiniteNumbers()
    {
        QFETCH(int, field);
        const double bad = field % 2 ? std::numeric_limits<double>::infinity() : std::nan("");
        auto task = makePlainTask(u"T"_s);
        TindrelTopic topic(TindrelTopic::Init{});
        TindrelAssessment assessment(QUuid::createUuid(), u"A"_s, u"S"_s, 1, 2, at(2), AssessmentType::quiz, {},
                                     std::nullopt, at(3));
        TindrelUnit unit(QUuid::createUuid(), QUuid::createUuid(), u"U"_s, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt, std::nullopt, 0.5, false, std::nullopt);
        switch (field) {
        case 0: task->setPercentageProgress(bad); break;
        case 1: task->setRemoteScoreEarned(bad); break;
        case 2: task->setTargetScore(bad); break;
        case 3: topic.setMastery(bad); break;
        case 4: assessment.setMaximumScore(bad); break;
        case 5: unit.setOfficialProgress(bad); break;
        }
        auto text = TaskBackupCodec::json({task.get()}, {}, {&unit}, {&topic}, {&assessment}, backupClock()->now());
        QVERIFY(!text);
        QVERIFY(!text.error().backupError());
        QVERIFY(text.error().localizedDescription().contains(QLatin1StringView(QTest::currentDataTag())));
    }

    // Whatever text the store holds, the list stays exportable: a lone surrogate is written as U+FFFD.
    void writesTextThatIsNotUtf16AsReplacement()
    {
        auto task = makePlainTask(u"a"_s + QChar(0xD800) + u"b\U0001F600"_s + QChar(0xDC00));
        auto text = TaskBackupCodec::json({task.get()}, {}, {}, {}, {}, backupClock()->now());
        QVERIFY(text);
        auto content = TaskBackupCodec::content(*text, false, Calendar());
        QVERIFY(content);
        QCOMPARE(content->tasks.front().task->title(), u"a\uFFFDb\U0001F600\uFFFD"_s);
    }

    // A surrogate escape that parses into a lone surrogate is refused like invalid UTF-8; a pair, and
    // an escaped backslash before "ud800", are ordinary text.
    void surrogateEscapesOnReading_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("error");
        QTest::newRow("lone high") << QByteArray("\\ud800") << int(TaskBackupError::unreadableFile);
        QTest::newRow("lone low, upper case") << QByteArray("x\\uDC00") << int(TaskBackupError::unreadableFile);
        QTest::newRow("high then text") << QByteArray("\\uD83Dz") << int(TaskBackupError::unreadableFile);
        QTest::newRow("pair") << QByteArray("\\ud83d\\ude00") << -1;
        QTest::newRow("escaped backslash") << QByteArray("\\\\ud800") << -1;
    }
    void surrogateEscapesOnReading()
    {
        QFETCH(QByteArray, title);
        QFETCH(int, error);
        QJsonObject record = minimalTaskRecord();
        record.insert(u"title"_s, u"TITLE"_s);
        QString text = validBackup({{u"tasks"_s, QJsonArray{record}}});
        text.replace(u"TITLE"_s, QString::fromLatin1(title));
        auto content = TaskBackupCodec::content(text, false, Calendar());
        if (error < 0) {
            QVERIFY(content);
            QVERIFY(QStringView(content->tasks.front().task->title()).isValidUtf16());
            QVERIFY(TaskBackupCodec::json({content->tasks.front().task.get()}, {}, {}, {}, {}, backupClock()->now()));
        } else {
            QVERIFY(!content);
            QCOMPARE(int(content.error().backupError().value_or(TaskBackupError::Value(-1))), error);
        }
    }

    void readerErrorTable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("allowEmpty");
        QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << int(TaskBackupError::unreadableFile) << false;
        QTest::newRow("plain words") << u"hello backup"_s << int(TaskBackupError::invalidJSONFormat) << false;
        QTest::newRow("bare number") << u"9"_s << int(TaskBackupError::invalidJSONFormat) << false;
        QTest::newRow("bare string") << u"\"x\""_s << int(TaskBackupError::invalidJSONFormat) << false;
        QTest::newRow("truncated") << validBackup().left(40) << int(TaskBackupError::invalidJSONFormat) << false;
        QTest::newRow("empty text") << u"  \n "_s << int(TaskBackupError::invalidJSONFormat) << false;
        QTest::newRow("empty array") << u"[]"_s << int(TaskBackupError::wrongBackupFile) << false;
        QTest::newRow("array of backups") << u"["_s + validBackup() + u"]"_s << int(TaskBackupError::wrongBackupFile) << false;
        QTest::newRow("empty object") << u"{}"_s << int(TaskBackupError::wrongBackupFile) << false;
        QTest::newRow("unrelated keys") << u"{\"name\":\"x\"}"_s << int(TaskBackupError::wrongBackupFile) << false;
        QTest::newRow("tasks without version") << validBackup({}, {u"version"_s}) << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("version as text") << validBackup({{u"version"_s, u"9"_s}}) << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("version fraction") << validBackup({{u"version"_s, 9.5}}) << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("no exportedAt") << validBackup({}, {u"exportedAt"_s}) << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("version 8") << validBackup({{u"version"_s, 8}}) << int(TaskBackupError::unsupportedVersion) << false;
        QTest::newRow("version 8 without tasks") << validBackup({{u"version"_s, 8}}, {u"tasks"_s})
                                                 << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("version 10") << validBackup({{u"version"_s, 10}}) << int(TaskBackupError::unsupportedVersion) << false;
        for (const char *key : {"courses", "units", "topics", "assessments"})
            QTest::newRow(qPrintable(u"no "_s + QLatin1StringView(key))) << validBackup({}, {QLatin1StringView(key)})
                                                                       << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("tasks not an array") << validBackup({{u"tasks"_s, QJsonObject()}}) << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("fractional exportedAt") << validBackup({{u"exportedAt"_s, u"2026-01-02T03:04:05.5Z"_s}})
                                               << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("date as number") << validBackup({{u"exportedAt"_s, 1000}}) << int(TaskBackupError::missingTaskData) << false;
        QTest::newRow("empty backup") << validBackup() << int(TaskBackupError::emptyBackup) << false;
        // A place before a series' first occurrence.
        QJsonObject beforeFirst = minimalTaskRecord();
        beforeFirst[u"recurrenceSequence"_s] = -1;
        QTest::newRow("negative recurrence sequence") << validBackup({{u"tasks"_s, QJsonArray{beforeFirst}}})
                                                      << int(TaskBackupError::missingTaskData) << false;
    }
    void readerErrorTable()
    {
        QFETCH(QString, text);
        QFETCH(int, error);
        QFETCH(bool, allowEmpty);
        auto content = TaskBackupCodec::content(text, allowEmpty, Calendar());
        QVERIFY(!content);
        QCOMPARE(int(content.error().backupError().value_or(TaskBackupError::Value(-1))), error);
    }

    // The text as a student's file may hold it: escapes, key order and numbers that only the raw
    // text shows. The reader decides each as the JSON rules do.
    void readsTheTextAsWritten_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("title");  // empty: the backup is refused
        QTest::addColumn<int>("error");
        QTest::newRow("escaped pair") << uR"("title": "\ud83d\ude00 done")"_s << u"😀 done"_s << 0;
        QTest::newRow("lone high surrogate") << uR"("title": "a\ud800b")"_s << QString() << int(TaskBackupError::unreadableFile);
        QTest::newRow("lone low surrogate") << uR"("title": "\udc00")"_s << QString() << int(TaskBackupError::unreadableFile);
        QTest::newRow("repeated key, the last counts") << uR"("title": "first", "title": "last")"_s << u"last"_s << 0;
        // Beyond 64 bits: a number only as a double, read as the general reader reads it.
        QTest::newRow("huge whole number") << uR"("title": "big", "percentageProgress": 123456789012345678901234567890)"_s
                                           << u"big"_s << 0;
        QTest::newRow("huge importance") << uR"("title": "big", "importance": 123456789012345678901234567890)"_s
                                         << QString() << int(TaskBackupError::missingTaskData);
    }
    void readsTheTextAsWritten()
    {
        QFETCH(QString, field);
        QFETCH(QString, title);
        QFETCH(int, error);
        QJsonObject record = minimalTaskRecord();
        record.remove(u"title"_s);
        if (field.contains(u"percentageProgress"_s))
            record.remove(u"percentageProgress"_s);
        if (field.contains(u"importance"_s))
            record.remove(u"importance"_s);
        QString recordText = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        recordText.insert(1, field + u", "_s); // the keys out of order, as no writer of ours puts them
        QString text = validBackup({{u"tasks"_s, QJsonArray{u"RECORD"_s}}});
        text.replace(u"\"RECORD\""_s, recordText);
        auto content = TaskBackupCodec::content(text, false, Calendar());
        if (title.isEmpty()) {
            QVERIFY(!content);
            QCOMPARE(int(content.error().backupError().value_or(TaskBackupError::Value(-1))), error);
            return;
        }
        QVERIFY2(content, qPrintable(text));
        QCOMPARE(content->tasks.front().task->title(), title);
    }

    void acceptsWhatTheRulesAllow()
    {
        QVERIFY(TaskBackupCodec::content(u"\n\n  "_s + validBackup() + u"\n\n"_s, true, Calendar()));
        QVERIFY(TaskBackupCodec::content(validBackup(), true, Calendar())->isEmpty());
        QJsonObject course{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                           {u"displayName"_s, u"Art"_s}, {u"originalName"_s, u"Art"_s},
                           {u"canonicalSubject"_s, u"Art"_s}, {u"curriculumRawValue"_s, u"none"_s},
                           {u"teacherNames"_s, QJsonArray{u" B "_s, u""_s, u"A"_s, u"B"_s}},
                           {u"isArchived"_s, false}, {u"needsRemoteReview"_s, false},
                           {u"levelRawValue"_s, u"HL"_s}, {u"externalSourceRawValue"_s, u"other"_s},
                           {u"laterVersionKey"_s, 1}};
        auto content = TaskBackupCodec::content(validBackup({{u"courses"_s, QJsonArray{course}}}), false, Calendar());
        QVERIFY(content);
        const TindrelCourse &c = *content->courses.front();
        QCOMPARE(c.curriculumRawValue(), u"ib"_s);
        QCOMPARE(c.levelRawValue(), std::optional<QString>());
        QCOMPARE(c.externalSourceRawValue(), std::optional<QString>());
        QCOMPARE(c.teacherNames(), (QStringList{u"A"_s, u"B"_s}));
    }

    void taskRecordRules_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<bool>("decodes");
        for (const char *key : {"id", "title", "subject", "typeRawValue", "hasDeadline", "tracksProgress",
                                "progressKindRawValue", "percentageProgress", "stageName", "notes", "createdDate",
                                "isCompleted", "importance", "recurrenceSequence", "needsRemoteReview"}) {
            QTest::newRow(qPrintable(u"missing "_s + QLatin1StringView(key))) << QJsonObject() << QStringList{QLatin1StringView(key)} << false;
            QTest::newRow(qPrintable(u"null "_s + QLatin1StringView(key))) << QJsonObject{{QLatin1StringView(key), QJsonValue::Null}} << QStringList() << false;
        }
        QTest::newRow("importance fraction") << QJsonObject{{u"importance"_s, 1.5}} << QStringList() << false;
        QTest::newRow("importance text") << QJsonObject{{u"importance"_s, u"1"_s}} << QStringList() << false;
        QTest::newRow("bool as number") << QJsonObject{{u"isCompleted"_s, 0}} << QStringList() << false;
        QTest::newRow("bad uuid") << QJsonObject{{u"id"_s, u"{not-a-uuid}"_s}} << QStringList() << false;
        QTest::newRow("uuid with a letter outside ASCII") << QJsonObject{{u"id"_s, u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8Fé"_s}} << QStringList() << false;
        QTest::newRow("braced uuid") << QJsonObject{{u"id"_s, QUuid::createUuid().toString()}} << QStringList() << false;
        QTest::newRow("optional wrong type") << QJsonObject{{u"deadline"_s, 5}} << QStringList() << false;
        QTest::newRow("bad base64") << QJsonObject{{u"reminderData"_s, u"!!!"_s}} << QStringList() << false;
        QTest::newRow("bad subtask") << QJsonObject{{u"subtasks"_s, QJsonArray{QJsonObject{{u"title"_s, u"x"_s}}}}} << QStringList() << false;
        QTest::newRow("bad topic id") << QJsonObject{{u"topicIDs"_s, QJsonArray{u"x"_s}}} << QStringList() << false;
        QTest::newRow("null optional") << QJsonObject{{u"deadline"_s, QJsonValue::Null}, {u"courseID"_s, QJsonValue::Null}} << QStringList() << true;
        QTest::newRow("lower-case uuid") << QJsonObject{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()}} << QStringList() << true;
        QTest::newRow("integral number") << QJsonObject{{u"importance"_s, 2.0}} << QStringList() << true;
    }
    void taskRecordRules()
    {
        QFETCH(QJsonObject, changes);
        QFETCH(QStringList, removed);
        QFETCH(bool, decodes);
        QJsonObject record = minimalTaskRecord();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            record.insert(it.key(), it.value());
        for (const QString &key : removed)
            record.remove(key);
        auto content = TaskBackupCodec::content(validBackup({{u"tasks"_s, QJsonArray{record}}}), false, Calendar());
        QCOMPARE(bool(content), decodes);
        if (!decodes)
            QCOMPARE(content.error().backupError(), std::optional<TaskBackupError>(TaskBackupError::missingTaskData));
    }

    void taskReadingRules()
    {
        QJsonObject record = minimalTaskRecord();
        auto read = [&record]() {
            auto content = TaskBackupCodec::content(validBackup({{u"tasks"_s, QJsonArray{record}}}), false, Calendar());
            if (!content)
                qFatal("record did not decode");
            return std::move(content->tasks.front());
        };
        {
            BackupTask t = read();
            QCOMPARE(t.task->detail(), std::optional<QString>());
            QCOMPARE(t.task->isPinned(), false);
            QCOMPARE(t.task->examScope(), QString());
            QCOMPARE(t.task->pastPaperTarget(), 0);
            QVERIFY(t.subtasks.empty());
            QVERIFY(t.task->topicIDs().isEmpty());
        }
        record.insert(u"typeRawValue"_s, u"poster"_s);
        record.insert(u"customTypeName"_s, u"  Model  "_s);
        record.insert(u"progressKindRawValue"_s, u"Stage"_s);
        record.insert(u"percentageProgress"_s, 1.7);
        record.insert(u"detail"_s, u"   "_s);
        record.insert(u"estimatedMinutes"_s, -5);
        record.insert(u"actualMinutes"_s, -5);
        record.insert(u"pastPaperTarget"_s, 3);
        record.insert(u"pastPapersCompleted"_s, 5);
        record.insert(u"externalSourceRawValue"_s, u"otherService"_s);
        record.insert(u"subtasks"_s, QJsonArray{QJsonObject{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                                                            {u"title"_s, u"s"_s}, {u"isCompleted"_s, false},
                                                            {u"sortOrder"_s, 4}, {u"estimatedMinutes"_s, -15},
                                                            {u"createdDate"_s, u"2026-01-02T03:04:05Z"_s}}});
        {
            BackupTask t = read();
            QCOMPARE(t.task->type(), TaskType(TaskType::custom));
            QCOMPARE(t.task->customTypeName(), std::optional<QString>(u"Model"_s));
            QCOMPARE(t.task->progressKindRawValue(), u"percentage"_s);
            QCOMPARE(t.task->percentageProgress(), 1.0);
            QCOMPARE(t.task->detail(), std::optional<QString>(QString()));
            QCOMPARE(t.task->estimatedMinutes(), 0);
            QCOMPARE(t.task->actualMinutes(), 0);
            QCOMPARE(t.task->pastPaperTarget(), 3);
            QCOMPARE(t.task->pastPapersCompleted(), 3);
            QCOMPARE(t.task->externalSourceRawValue(), std::optional<QString>(u"otherService"_s));
            QCOMPARE(t.subtasks.front()->estimatedMinutes(), 0);
            QCOMPARE(t.subtasks.front()->sortOrder(), 4);
        }
        record.insert(u"typeRawValue"_s, u"exam"_s);
        record.insert(u"pastPaperTarget"_s, -1);
        {
            BackupTask t = read();
            QCOMPARE(t.task->customTypeName(), std::optional<QString>());
            QCOMPARE(t.task->pastPaperTarget(), 0);
            QCOMPARE(t.task->pastPapersCompleted(), 0);
        }
        // A completed stage task without milestones of its own gets its type's, every one done; the
        // school's completion mark and the dates stay the backup's, the deadline at the start of its day.
        record = minimalTaskRecord();
        record.insert(u"typeRawValue"_s, u"ia"_s);
        record.insert(u"progressKindRawValue"_s, u"stage"_s);
        record.insert(u"stageName"_s, u"Methodology"_s);
        record.insert(u"isCompleted"_s, true);
        record.insert(u"completedDate"_s, u"2026-01-05T10:00:00Z"_s);
        record.insert(u"completionAppliedBySync"_s, true);
        record.insert(u"hasDeadline"_s, true);
        record.insert(u"deadline"_s, u"2026-02-10T15:00:00Z"_s);
        record.insert(u"deadlineDayIdentifier"_s, u"2026-02-10"_s);
        {
            BackupTask t = read();
            QVERIFY(t.task->timelineData());
            const QList<AcademicMilestone> milestones = t.task->timeline();
            QCOMPARE(milestones.size(), TaskType(TaskType::ia).stageOptions().size());
            QVERIFY(std::all_of(milestones.cbegin(), milestones.cend(), [](const auto &m) { return m.isCompleted; }));
            QCOMPARE(t.task->stageName(), milestones.last().title);
            QCOMPARE(t.task->percentageProgress(), 1.0);
            QVERIFY(t.task->isCompleted());
            QCOMPARE(t.task->completedDate(), BackupJson::parseDate(u"2026-01-05T10:00:00Z"));
            QCOMPARE(t.task->completionAppliedBySync(), std::optional<bool>(true));
            QCOMPARE(t.task->deadline(), BackupJson::parseDate(u"2026-02-09T23:00:00Z"));
            QCOMPARE(t.task->deadlineDayIdentifier(), std::optional<QString>(u"2026-02-10"_s));
        }
    }

    void unknownStoredTypeIsWrittenAsCustom()
    {
        auto task = makePlainTask(u"T"_s);
        task->setTypeRawValue(u"poster"_s);
        task->setTopicIDsData(QByteArrayLiteral("not json"));
        const QJsonObject record =
            rootOf(*TaskBackupCodec::json({task.get()}, {}, {}, {}, {}, backupClock()->now())).value(u"tasks"_s).toArray().first().toObject();
        QCOMPARE(record.value(u"typeRawValue"_s).toString(), u"custom"_s);
        QCOMPARE(record.value(u"topicIDs"_s).toArray().size(), 0);
    }

    void flatRecordRules()
    {
        const QString course = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QJsonObject unit{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)}, {u"courseID"_s, course},
                         {u"title"_s, u"U"_s}, {u"officialProgress"_s, 1.4}, {u"isArchived"_s, false}};
        QJsonObject topic{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)}, {u"subject"_s, u"S"_s},
                          {u"title"_s, u"T"_s}, {u"mastery"_s, -0.2}, {u"notes"_s, u""_s},
                          {u"createdDate"_s, u"2026-01-02T03:04:05Z"_s}};
        QJsonObject assessment{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)}, {u"title"_s, u"A"_s},
                               {u"subject"_s, u"S"_s}, {u"earnedScore"_s, -3}, {u"maximumScore"_s, 0},
                               {u"date"_s, u"2026-01-02T03:04:05Z"_s}, {u"typeRawValue"_s, u"homework"_s},
                               {u"notes"_s, u""_s}, {u"createdDate"_s, u"2026-01-02T03:04:05Z"_s}};
        auto content = TaskBackupCodec::content(validBackup({{u"units"_s, QJsonArray{unit}},
                                                             {u"topics"_s, QJsonArray{topic}},
                                                             {u"assessments"_s, QJsonArray{assessment}}}),
                                                false, Calendar());
        QVERIFY(content);
        QCOMPARE(content->units.front()->officialProgress(), std::optional<double>(1.0));
        QCOMPARE(content->topics.front()->mastery(), 0.0);
        QCOMPARE(content->assessments.front()->earnedScore(), 0.0);
        QCOMPARE(content->assessments.front()->maximumScore(), 0.01);
        QCOMPARE(content->assessments.front()->typeRawValue(), u"other"_s);

        unit.remove(u"courseID"_s);
        QCOMPARE(TaskBackupCodec::content(validBackup({{u"units"_s, QJsonArray{unit}}}), false, Calendar()).error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::missingTaskData));
        topic.remove(u"mastery"_s);
        QCOMPARE(TaskBackupCodec::content(validBackup({{u"topics"_s, QJsonArray{topic}}}), false, Calendar()).error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::missingTaskData));
    }

    void errorTexts()
    {
        QCOMPARE(TaskBackupError(TaskBackupError::emptyBackup).alertTitle(), u"Backup Data Missing"_s);
        QCOMPARE(TaskBackupError(TaskBackupError::missingTaskData).alertTitle(), u"Backup Data Missing"_s);
        QCOMPARE(TaskBackupError(TaskBackupError::unsupportedVersion).errorDescription(),
                 u"Tindrel currently imports version 9 backups only."_s);
        QCOMPARE(importFailureTitle(TaskBackupError::wrongBackupFile), u"Wrong File"_s);
        QCOMPARE(importFailureTitle(BackupFailure::other(u"disk full"_s)), u"Import Failed"_s);
    }

    // The backup export (settings, bulk actions) goes through the document: a FIFO stays a FIFO.
    void documentWritesOnlyOverRegularFiles()
    {
        QTemporaryDir folder;
        const QString fifo = folder.filePath(QStringLiteral("pipe.json"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const auto written = TaskBackupDocument{validBackup()}.write(fifo);
        QVERIFY(!written);
        QCOMPARE(written.error().localizedDescription(), QStringLiteral("“pipe.json” is not a regular file and cannot be replaced."));
        QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
        QVERIFY(!TaskBackupDocument{validBackup()}.write(folder.path()));
        QVERIFY(TaskBackupDocument{validBackup()}.write(folder.filePath(QStringLiteral("backup.json"))));
        QVERIFY(TaskBackupDocument{validBackup()}.write(folder.filePath(QStringLiteral("backup.json"))));
    }

    void documentReadsOnlyUtf8RegularFiles()
    {
        QTemporaryDir dir;
        const QString latin1 = dir.filePath(u"latin1.json"_s);
        QFile file(latin1);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"caf\xe9\":1}");
        file.close();
        QCOMPARE(TaskBackupDocument::read(latin1).error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::notBackupFile));
        QCOMPARE(TaskBackupDocument::read(dir.path()).error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::unreadableFile));

        const QString huge = dir.filePath(u"huge.json"_s);
        QFile big(huge);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(TaskBackupDocument::maximumFileSize + 1)); // sparse: no real disk use
        big.close();
        QCOMPARE(TaskBackupDocument::read(huge).error().backupError(),
                 std::optional<TaskBackupError>(TaskBackupError::unreadableFile));

        const QString words = dir.filePath(u"words.json"_s);
        QVERIFY(TaskBackupDocument{u"not json, still text ✓"_s}.write(words));
        auto document = TaskBackupDocument::read(words);
        QVERIFY(document);
        QCOMPARE(document->text, u"not json, still text ✓"_s);
        QCOMPARE(TaskBackupDocument::defaultFileName(QDate(2026, 3, 8)), u"Tindrel-Task-Backup-20260308.json"_s);
    }
};

TINDREL_TEST_MAIN(tst_backupcodec)
#include "tst_backupcodec.moc"
