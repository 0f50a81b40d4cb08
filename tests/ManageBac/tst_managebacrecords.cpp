#include "ShanghaiTime.h"
#include "TestMain.h"

#include "ManageBac/ManageBacConnectionError.h"
#include "ManageBac/ManageBacCourseNormalizer.h"
#include "ManageBac/ManageBacModels.h"
#include "ManageBac/ManageBacScanPayloads.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "Models/ManageBacAssessment.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimeZone>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

ManageBacTaskRecord task(const QString &identifier, const QString &view,
                         ManageBacRemoteTaskStatus status = ManageBacRemoteTaskStatus::upcoming)
{
    ManageBacTaskRecord record;
    record.remoteIdentifier = identifier;
    record.title = u"Essay"_s;
    record.subject = u"English"_s;
    record.sourceView = view;
    record.remoteStatus = status;
    return record;
}

ManageBacCourseRecord course(const QString &name, std::optional<QString> programme = std::nullopt)
{
    return ManageBacCourseRecord{u"1"_s, name, {}, std::nullopt, std::move(programme)};
}

std::unique_ptr<TindrelTask> storedTask()
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), u"Old"_s, u"Physics"_s, TaskType::assignment,
                                         std::nullopt, false, true, ProgressState::percentage(0), QString(), Date(0),
                                         false, std::nullopt, 1, std::nullopt, shanghai());
}

} // namespace

class tst_managebacrecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void dateParserReadsTheSitesForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Date>>("expected");
        const std::optional<Date> none;
        QTest::newRow("date only, trimmed, local midnight") << u"  2025-03-01\n"_s << std::optional(local(2025, 3, 1));
        QTest::newRow("internet time with fraction") << u"2025-03-01T08:30:00.250Z"_s
                                                      << std::optional(Date::fromUnixTime(1740817800.25));
        QTest::newRow("internet time") << u"2025-03-01T08:30:00Z"_s << std::optional(Date::fromUnixTime(1740817800));
        QTest::newRow("internet time with offset") << u"2025-03-01T08:30:00+08:00"_s
                                                   << std::optional(local(2025, 3, 1, 8, 30));
        QTest::newRow("offset without colon") << u"2025-03-01T08:30:00+0800"_s << std::optional(local(2025, 3, 1, 8, 30));
        QTest::newRow("space and zone") << u"2025-03-01 08:30:00 +0000"_s << std::optional(local(2025, 3, 1, 16, 30));
        QTest::newRow("minutes, local") << u"2025-03-01 08:30"_s << std::optional(local(2025, 3, 1, 8, 30));
        QTest::newRow("month name, evening") << u"Mar 1, 2025 8:30 PM"_s << std::optional(local(2025, 3, 1, 20, 30));
        QTest::newRow("month name, day") << u"Mar 1, 2025"_s << std::optional(local(2025, 3, 1));
        QTest::newRow("day first with time") << u"1 Mar 2025 8:30 AM"_s << std::optional(local(2025, 3, 1, 8, 30));
        QTest::newRow("day first") << u"1 Mar 2025"_s << std::optional(local(2025, 3, 1));
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("spaces") << u"   "_s << none;
        QTest::newRow("words") << u"next Friday"_s << none;
        QTest::newRow("31 February") << u"2025-02-31"_s << none;
        QTest::newRow("trailing text") << u"2025-03-01 soon"_s << none;
    }
    void dateParserReadsTheSitesForms()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Date>, expected);
        const auto parsed = ManageBacDateParser::date(text, shanghai());
        QCOMPARE(parsed.has_value(), expected.has_value());
        if (expected)
            QCOMPARE(parsed->secondsSinceReference(), expected->secondsSinceReference());
    }

    void stableIdentifierIsTheSitesOrADigest()
    {
        ManageBacTaskRecord named = task(u"12:34"_s, u"upcoming"_s);
        QCOMPARE(named.stableIdentifier(), u"12:34"_s);
        named.remoteIdentifier = u" "_s;
        QCOMPARE(named.stableIdentifier(), u" "_s);

        ManageBacTaskRecord anonymous = task(QString(), u"upcoming"_s);
        // SHA-256 of "upcoming|Essay|English|": lower-case hex, 64 characters.
        QCOMPARE(anonymous.stableIdentifier(), u"b80a4b61eed4ae334694f4b9bbf29b23c5009cc75d389d88b0b6838aab54e9e1"_s);
        ManageBacTaskRecord emptyDeadline = anonymous;
        emptyDeadline.deadlineText = QString();
        QCOMPARE(emptyDeadline.stableIdentifier(), anonymous.stableIdentifier());
        ManageBacTaskRecord otherList = anonymous;
        otherList.sourceView = u"past"_s;
        QVERIFY(otherList.stableIdentifier() != anonymous.stableIdentifier());
        ManageBacTaskRecord dated = anonymous;
        dated.deadlineText = u"2025-03-01"_s;
        QVERIFY(dated.stableIdentifier() != anonymous.stableIdentifier());
    }

    void deadlineReadsTheTextInTheCalendar()
    {
        ManageBacTaskRecord record = task(u"1"_s, u"upcoming"_s);
        QVERIFY(!record.deadline(shanghai()));
        record.deadlineText = u"   "_s;
        QVERIFY(!record.deadline(shanghai()));
        record.deadlineText = u"Mar 1, 2025 8:30 PM"_s;
        QCOMPARE(record.deadline(shanghai()), std::optional(local(2025, 3, 1, 20, 30)));
    }

    void typeIsInferredFromTheTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("type");
        const QList<std::pair<const char *, const char *>> rows{
            {"Extended Essay first draft", "ee"}, {"EE reflection", "ee"},
            {"TOK exhibition", "tok"},            {"Stokes problem set", "assignment"},
            {"CAS reflection", "cas"},            {"Cascade project", "assignment"},
            {"Chemistry IA draft", "ia"},         {"Internal assessment feedback", "ia"},
            {"Unit test", "exam"},                {"Latest reading", "exam"},
            {"Peer review of lab", "revision"},   {"Syllabus notes", "practical"},
            {"Essay", "assignment"},              {"Ökonomie-IA", "ia"},
        };
        for (const auto &[title, type] : rows)
            QTest::newRow(title) << QString::fromUtf8(title) << QString::fromLatin1(type);
    }
    void typeIsInferredFromTheTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, type);
        ManageBacTaskRecord record = task(u"1"_s, u"upcoming"_s);
        record.title = title;
        QCOMPARE(record.inferredType().rawValue(), type);
    }

    void gradeAndResultRules_data()
    {
        QTest::addColumn<std::optional<QString>>("grade");
        QTest::addColumn<std::optional<double>>("earned");
        QTest::addColumn<std::optional<double>>("possible");
        QTest::addColumn<std::optional<QString>>("kept");
        QTest::addColumn<bool>("result");
        const std::optional<QString> no;
        const std::optional<double> none;
        QTest::newRow("trimmed grade") << std::optional(u"  A  "_s) << none << none << std::optional(u"A"_s) << true;
        QTest::newRow("n/a") << std::optional(u"N/A"_s) << none << none << no << false;
        QTest::newRow("not assessed yet") << std::optional(u"Not Assessed Yet"_s) << none << none << no << false;
        QTest::newRow("em dash") << std::optional(u"—"_s) << none << none << no << false;
        QTest::newRow("completed") << std::optional(u"Completed"_s) << none << none << no << false;
        QTest::newRow("seven") << std::optional(u"7"_s) << none << none << std::optional(u"7"_s) << true;
        QTest::newRow("not a whole-word match") << std::optional(u"not assessed (late)"_s) << none << none
                                                << std::optional(u"not assessed (late)"_s) << true;
        QTest::newRow("zero of ten") << no << std::optional(0.0) << std::optional(10.0) << no << true;
        QTest::newRow("of zero") << no << std::optional(5.0) << std::optional(0.0) << no << false;
        QTest::newRow("negative") << no << std::optional(-1.0) << std::optional(10.0) << no << false;
        QTest::newRow("not a number") << no << std::optional(std::nan("")) << std::optional(10.0) << no << false;
        QTest::newRow("pending without scores") << std::optional(u"pending"_s) << none << none << no << false;
        QTest::newRow("B+") << std::optional(u"B+"_s) << none << none << std::optional(u"B+"_s) << true;
    }
    void gradeAndResultRules()
    {
        QFETCH(std::optional<QString>, grade);
        QFETCH(std::optional<double>, earned);
        QFETCH(std::optional<double>, possible);
        QFETCH(std::optional<QString>, kept);
        QFETCH(bool, result);
        QCOMPARE(ManageBacAssessment::grade(grade), kept);
        QCOMPARE(ManageBacAssessment::hasResult(grade, earned, possible), result);
    }

    void attendanceCountsAndWindows()
    {
        const auto overview = ManageBacAttendanceOverview::counted(3, 1, 1, 4);
        QCOMPARE(overview.recorded(), 5);
        QCOMPARE(overview.rate(), std::optional(0.8));
        QCOMPARE(ManageBacAttendanceOverview::counted(0, 0, 0, 5).rate(), std::optional<double>());
        QCOMPARE(ManageBacAttendanceOverview::counted(-2, 1, 0, 0).present, 0);

        const ManageBacDateInterval week{local(2026, 3, 9), local(2026, 3, 16)};
        QVERIFY(!overview.matches(week, shanghai()));
        ManageBacAttendanceOverview period = overview;
        period.periodStart = u"2026-03-08T16:00:00.500Z"_s;
        period.periodEnd = u"2026-03-16"_s;
        QVERIFY(period.matches(week, shanghai()));
        period.periodStart = u"2026-03-08T16:00:01Z"_s;
        QVERIFY(!period.matches(week, shanghai()));
    }

    void coverageWindowIsCompleteAndShort_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("window");
        QTest::newRow("a week") << u"2026-03-09"_s << u"2026-03-16"_s << true << true;
        QTest::newRow("incomplete") << u"2026-03-09"_s << u"2026-03-16"_s << false << false;
        QTest::newRow("exactly eight days") << u"2026-03-09T00:00:00Z"_s << u"2026-03-17T00:00:00Z"_s << true << true;
        QTest::newRow("a second longer") << u"2026-03-09T00:00:00Z"_s << u"2026-03-17T00:00:01Z"_s << true << false;
        QTest::newRow("empty span") << u"2026-03-09"_s << u"2026-03-09"_s << true << false;
        QTest::newRow("backwards") << u"2026-03-16"_s << u"2026-03-09"_s << true << false;
        QTest::newRow("unreadable") << u"TBC"_s << u"2026-03-09"_s << true << false;
    }
    void coverageWindowIsCompleteAndShort()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, complete);
        QFETCH(bool, window);
        QCOMPARE(ManageBacScheduleCoverage({start, end, complete}).interval(shanghai()).has_value(), window);
    }

    void connectionErrorsDescribeThemselves()
    {
        const auto disk = ManageBacConnectionError::importFailure(u"disk full"_s);
        QCOMPARE(disk.errorDescription(), u"Import failed. Existing data was preserved.\ndisk full"_s);
        QVERIFY(disk == ManageBacConnectionError::importFailure(u"disk full"_s));
        QVERIFY(!(disk == ManageBacConnectionError::importFailure(u"locked"_s)));
        QVERIFY(ManageBacConnectionError(ManageBacConnectionError::cancelled)
                == ManageBacConnectionError(ManageBacConnectionError::cancelled));
        QCOMPARE(ManageBacConnectionError(ManageBacConnectionError::invalidResponse).errorDescription(),
                 u"Tindrel could not read the ManageBac response."_s);
    }

    void decodingFailsTheWholePayloadNamingTheField_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        const QByteArray good = R"({"remoteIdentifier":"1","title":"A","subject":"","sourceView":"past","remoteStatus":"past"})";
        QTest::newRow("missing sourceView")
            << QByteArray(R"({"pageRecognized":true,"records":[)" + good
                          + R"(,{"remoteIdentifier":"2","title":"B","subject":"","remoteStatus":"past"}]})")
            << u"records[1].sourceView"_s;
        QTest::newRow("unknown status") << QByteArray(R"({"pageRecognized":true,"records":[{"remoteIdentifier":"1","title":"A","subject":"","sourceView":"past","remoteStatus":"done"}]})")
                                        << u"records[0].remoteStatus"_s;
        QTest::newRow("null title") << QByteArray(R"({"pageRecognized":true,"records":[{"remoteIdentifier":"1","title":null,"subject":"","sourceView":"past","remoteStatus":"past"}]})")
                                    << u"records[0].title"_s;
        QTest::newRow("score as text") << QByteArray(R"({"pageRecognized":true,"records":[{"remoteIdentifier":"1","title":"A","subject":"","sourceView":"past","remoteStatus":"past","remoteScoreEarned":"5"}]})")
                                       << u"records[0].remoteScoreEarned"_s;
        QTest::newRow("flag missing") << QByteArray(R"({"records":[]})") << u"pageRecognized"_s;
        QTest::newRow("not JSON") << QByteArray("{") << QString();
    }
    void decodingFailsTheWholePayloadNamingTheField()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        const auto payload = ManageBacScanPayload::fromJson(json);
        QVERIFY(!payload);
        QCOMPARE(payload.error().path, path);
    }

    void decodingReadsOptionalFieldsAsAbsent()
    {
        const auto payload = ManageBacScanPayload::fromJson(
            R"({"pageRecognized":true,"extra":1,"records":[{"remoteIdentifier":"1","title":"A","subject":"S","sourceView":"past","remoteStatus":"completed","deadlineText":null}]})");
        QVERIFY2(payload, qPrintable(payload ? QString() : payload.error().description()));
        QCOMPARE(payload->records.size(), 1);
        const ManageBacTaskRecord &record = payload->records.first();
        QCOMPARE(record.remoteStatus, ManageBacRemoteTaskStatus::completed);
        QVERIFY(!record.deadlineText && !record.courseIdentifier && !record.remoteScoreEarned
                && !record.statusIsAuthoritative && !record.instructionsCheckedAt);

        const auto empty = ManageBacScanPayload::fromJson(R"({"pageRecognized":true,"records":[]})");
        QVERIFY(empty && empty->records.isEmpty() && empty->pageRecognized);

        const auto snapshot = ManageBacSyncSnapshot::fromJson(
            R"({"schoolHost":"s.managebac.com","courses":[],"units":[],"tasks":[],"schedule":[]})");
        QVERIFY(!snapshot);
        QCOMPARE(snapshot.error().path, u"messages"_s);
        const auto nested = ManageBacSyncSnapshot::fromJson(
            R"({"schoolHost":"s","courses":[],"units":[],"tasks":[],"messages":[],"schedule":[],"attendanceOverview":{"present":1,"late":0,"absent":0}})");
        QVERIFY(!nested);
        QCOMPARE(nested.error().description(), u"attendanceOverview.unrecorded: required field is missing"_s);
    }

    void siteTextLosesControlAndDirectionCharacters()
    {
        // A course name reversed by U+202E, a terminal colour escape, a bell, and a line separator in the programme text.
        const QChar escape(0x1b), bell(0x07), lineSeparator(0x2028), paragraphSeparator(0x2029), reverse(0x202e), rtlMark(0x200f);
        const QJsonObject course{{u"remoteIdentifier"_s, u"1"_s},
                                 {u"name"_s, QString(reverse) + u"LH ygoloiB"_s},
                                 {u"teacherNames"_s, QJsonArray{QString(escape) + u"[31mMs Lee"_s}}};
        const auto courses = ManageBacCourseScanPayload::fromJson(
            QJsonObject{{u"programmeText"_s, u"IB"_s + lineSeparator + u"Diploma"_s + bell}, {u"courses"_s, QJsonArray{course}}});
        QVERIFY2(courses, qPrintable(courses ? QString() : courses.error().description()));
        QCOMPARE(courses->programmeText, std::optional(u"IB Diploma"_s));
        QCOMPARE(courses->courses.first().name, u"LH ygoloiB"_s);
        QCOMPARE(courses->courses.first().teacherNames, QStringList{u"[31mMs Lee"_s});
        const QJsonObject task{{u"remoteIdentifier"_s, u"1"_s}, {u"title"_s, u"Essay"_s + escape + paragraphSeparator + u"draft"_s},
                               {u"subject"_s, u"Bio"_s + rtlMark}, {u"sourceView"_s, u"past"_s}, {u"remoteStatus"_s, u"past"_s}};
        const auto tasks = ManageBacScanPayload::fromJson(
            QJsonDocument(QJsonObject{{u"pageRecognized"_s, true}, {u"records"_s, QJsonArray{task}}}).toJson());
        QVERIFY(tasks);
        QCOMPARE(tasks->records.first().title, u"Essay draft"_s);
        QCOMPARE(tasks->records.first().subject, u"Bio"_s);
    }

    void curriculumIsDetectedFromTheWording_data()
    {
        QTest::addColumn<std::optional<QString>>("programme");
        QTest::addColumn<QStringList>("courses");
        QTest::addColumn<QString>("curriculum");
        QTest::addColumn<QString>("confidence");
        const std::optional<QString> none;
        QTest::newRow("nothing") << none << QStringList() << QString() << u"low"_s;
        QTest::newRow("a level alone") << none << QStringList{u"Physics SL"_s} << u"ib"_s << u"high"_s;
        QTest::newRow("both") << std::optional(u"IB Diploma Programme"_s) << QStringList{u"IGCSE English"_s}
                              << QString() << u"conflicting"_s;
        QTest::newRow("international GCSE") << std::optional(u"International GCSE"_s) << QStringList() << u"igcse"_s
                                            << u"high"_s;
        QTest::newRow("PDP") << std::optional(u"PDP 1"_s) << QStringList() << u"igcse"_s << u"medium"_s;
        QTest::newRow("global perspectives") << none << QStringList{u"Global Perspectives"_s} << u"igcse"_s
                                             << u"medium"_s;
        QTest::newRow("GP") << none << QStringList{u"GP"_s} << u"igcse"_s << u"medium"_s;
        QTest::newRow("DP2") << std::optional(u"Year DP2"_s) << QStringList() << u"ib"_s << u"high"_s;
        QTest::newRow("IB alone") << std::optional(u"IB"_s) << QStringList() << QString() << u"low"_s;
        QTest::newRow("MYP") << std::optional(u"MYP"_s) << QStringList() << QString() << u"low"_s;
        QTest::newRow("tok inside a word") << none << QStringList{u"Stoke field trip"_s} << u"ib"_s << u"high"_s;
        QTest::newRow("full width is no evidence") << none << QStringList{u"ＩＧＣＳＥ"_s} << QString() << u"low"_s;
        QTest::newRow("accents fold") << std::optional(u"ÍGCSÉ"_s) << QStringList() << u"igcse"_s << u"high"_s;
    }
    void curriculumIsDetectedFromTheWording()
    {
        QFETCH(std::optional<QString>, programme);
        QFETCH(QStringList, courses);
        QFETCH(QString, curriculum);
        QFETCH(QString, confidence);
        QList<ManageBacCourseRecord> records;
        for (const QString &name : courses)
            records.append(course(name));
        const ManageBacProgrammeDetection detection = ManageBacProgrammeDetector::detect(programme, records);
        QCOMPARE(detection.curriculum ? detection.curriculum->rawValue() : QString(), curriculum);
        QCOMPARE(detection.confidence.rawValue(), confidence);
    }

    void courseNamesNormalise_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("review");
        QTest::newRow("padded") << u"  Physics HL  "_s << u"Physics"_s << u"Physics HL"_s << u"hl"_s << false;
        QTest::newRow("maths AA") << u"Mathematics: Analysis and Approaches SL"_s << u"Mathematics"_s
                                  << u"Mathematics SL"_s << u"sl"_s << false;
        QTest::newRow("English A") << u"English A: Language and Literature HL"_s << u"English"_s << u"English HL"_s
                                   << u"hl"_s << false;
        QTest::newRow("Mandarin") << u"Chinese B (Mandarin) SL"_s << u"Chinese"_s << u"Chinese SL"_s << u"sl"_s << false;
        QTest::newRow("TOK") << u"Theory of Knowledge"_s << u"TOK"_s << u"TOK"_s << QString() << false;
        QTest::newRow("EE") << u"Extended Essay"_s << u"EE"_s << u"EE"_s << QString() << false;
        QTest::newRow("table order") << u"Business Economics"_s << u"Economics"_s << u"Economics"_s << QString() << false;
        QTest::newRow("history of maths") << u"History of Mathematics"_s << u"Mathematics"_s << u"Mathematics"_s
                                          << QString() << false;
        QTest::newRow("both levels") << u"Physics HL/SL"_s << u"Physics"_s << u"Physics HL"_s << u"hl"_s << false;
        QTest::newRow("underscore") << u"Physics_HL"_s << u"Physics"_s << u"Physics"_s << QString() << false;
        QTest::newRow("full-width level") << u"Physics ＨＬ"_s << u"Physics"_s << u"Physics HL"_s << u"hl"_s << false;
        QTest::newRow("unmatched") << u"Visual Arts HL"_s << u"Visual Arts HL"_s << u"Visual Arts HL HL"_s << u"hl"_s
                                   << true;
        QTest::newRow("empty") << QString() << QString() << QString() << QString() << true;
    }
    void courseNamesNormalise()
    {
        QFETCH(QString, name);
        QFETCH(QString, subject);
        QFETCH(QString, display);
        QFETCH(QString, level);
        QFETCH(bool, review);
        const ManageBacNormalizedCourse normalized = ManageBacCourseNormalizer::normalize(course(name), Curriculum::igcse);
        QCOMPARE(normalized.canonicalSubject, subject);
        QCOMPARE(normalized.displayName, display);
        QCOMPARE(normalized.level ? normalized.level->rawValue() : QString(), level);
        QCOMPARE(normalized.requiresReview, review);
        QCOMPARE(normalized.curriculum, Curriculum::igcse);
    }

    void recordsDeduplicateByIdentifier()
    {
        QList<ManageBacCourseRecord> courses{{u"a"_s, u"First"_s, {u"T"_s}, {}, {}}, {u"b"_s, u"B"_s, {}, {}, {}},
                                             {u"a"_s, u"Second"_s, {}, {}, {}}};
        const auto kept = ManageBacTaskImporter::deduplicatedCourses(courses);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).name, u"First"_s);
        QCOMPARE(kept.at(1).remoteIdentifier, u"b"_s);
        ManageBacUnitRecord unit;
        unit.remoteIdentifier = u"u"_s;
        ManageBacUnitRecord other = unit;
        other.remoteIdentifier = u"U"_s;
        QCOMPARE(ManageBacTaskImporter::deduplicatedUnits({unit, other}).size(), 2);
    }

    void taskDuplicatesMergeByAuthority()
    {
        const Calendar calendar = shanghai();
        // A course page states completion and grade with authority.
        ManageBacTaskRecord listed = task(u"1:2"_s, u"upcoming"_s);
        ManageBacTaskRecord coursePage = task(u"1:2"_s, u"course"_s, ManageBacRemoteTaskStatus::completed);
        coursePage.title = u"Other title"_s;
        coursePage.statusIsAuthoritative = true;
        coursePage.remoteGradeText = u"A"_s;
        coursePage.assessmentIsAuthoritative = true;
        auto merged = ManageBacTaskImporter::deduplicatedTasks({listed, coursePage}, calendar);
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged.first().title, u"Essay"_s);
        QCOMPARE(merged.first().remoteStatus, ManageBacRemoteTaskStatus::completed);
        QVERIFY(merged.first().isStatusAuthoritative() && merged.first().isAssessmentAuthoritative());
        QCOMPARE(merged.first().remoteGradeText, std::optional(u"A"_s));

        // An authoritative status stands against a later general list.
        ManageBacTaskRecord overdue = task(u"1:2"_s, u"course"_s, ManageBacRemoteTaskStatus::overdue);
        overdue.statusIsAuthoritative = true;
        ManageBacTaskRecord past = task(u"1:2"_s, u"past"_s, ManageBacRemoteTaskStatus::completed);
        QCOMPARE(ManageBacTaskImporter::deduplicatedTasks({overdue, past}, calendar).first().remoteStatus,
                 ManageBacRemoteTaskStatus::overdue);
        // Completed spreads between non-authoritative duplicates, in either order.
        ManageBacTaskRecord late = task(u"1:2"_s, u"overdue"_s, ManageBacRemoteTaskStatus::overdue);
        QCOMPARE(ManageBacTaskImporter::deduplicatedTasks({late, past}, calendar).first().remoteStatus,
                 ManageBacRemoteTaskStatus::completed);
        QCOMPARE(ManageBacTaskImporter::deduplicatedTasks({past, late}, calendar).first().remoteStatus,
                 ManageBacRemoteTaskStatus::completed);

        // An authoritative absence of a result clears it for good.
        ManageBacTaskRecord graded = task(u"1:2"_s, u"upcoming"_s);
        graded.remoteGradeText = u"B"_s;
        graded.remoteScoreEarned = 4;
        graded.remoteScorePossible = 5;
        ManageBacTaskRecord noResult = task(u"1:2"_s, u"course"_s);
        noResult.assessmentIsAuthoritative = true;
        ManageBacTaskRecord laterGrade = task(u"1:2"_s, u"course"_s);
        laterGrade.remoteGradeText = u"C"_s;
        const auto cleared = ManageBacTaskImporter::deduplicatedTasks({graded, noResult, laterGrade}, calendar).first();
        QCOMPARE(cleared.remoteGradeText, std::optional<QString>());
        QCOMPARE(cleared.remoteScoreEarned, std::optional<double>());

        // A readable deadline fills an unreadable one, never replaces a readable one.
        ManageBacTaskRecord tbc = task(u"1:2"_s, u"upcoming"_s);
        tbc.deadlineText = u"TBC"_s;
        ManageBacTaskRecord dated = task(u"1:2"_s, u"past"_s);
        dated.deadlineText = u"2026-03-10"_s;
        ManageBacTaskRecord redated = task(u"1:2"_s, u"past"_s);
        redated.deadlineText = u"2026-03-11"_s;
        QCOMPARE(ManageBacTaskImporter::deduplicatedTasks({tbc, dated, redated}, calendar).first().deadlineText,
                 std::optional(u"2026-03-10"_s));

        // Two anonymous records from two lists are two tasks.
        QCOMPARE(ManageBacTaskImporter::deduplicatedTasks({task({}, u"upcoming"_s), task({}, u"past"_s)}, calendar).size(),
                 2);
    }

    void instructionsAndScoresMergeByTheirSource()
    {
        const Calendar calendar = shanghai();
        const auto withText = [](const QString &view, const QString &text, bool fromDetail) {
            ManageBacTaskRecord record = task(u"9"_s, view);
            record.instructions = text;
            if (fromDetail)
                record.instructionsFromDetail = true;
            return record;
        };
        const auto merge = [&](QList<ManageBacTaskRecord> records) {
            return ManageBacTaskImporter::deduplicatedTasks(records, calendar).first().instructions;
        };
        QCOMPARE(merge({withText(u"upcoming"_s, u"list"_s, false), withText(u"course"_s, u"course"_s, false)}),
                 std::optional(u"course"_s));
        QCOMPARE(merge({withText(u"course"_s, u"course"_s, false), withText(u"upcoming"_s, u"list"_s, false)}),
                 std::optional(u"course"_s));
        QCOMPARE(merge({withText(u"upcoming"_s, u"page"_s, true), withText(u"course"_s, u"course"_s, false)}),
                 std::optional(u"page"_s));
        QCOMPARE(merge({withText(u"upcoming"_s, u"list"_s, false), withText(u"course"_s, u"  \n"_s, false)}),
                 std::optional(u"list"_s));

        ManageBacTaskRecord empty = task(u"9"_s, u"upcoming"_s);
        const auto scored = [](double earned, double possible) {
            ManageBacTaskRecord record = task(u"9"_s, u"past"_s);
            record.remoteScoreEarned = earned;
            record.remoteScorePossible = possible;
            return record;
        };
        QCOMPARE(ManageBacTaskImporter::deduplicatedTasks({empty, scored(0, 20)}, calendar).first().remoteScorePossible,
                 std::optional(20.0));
        for (const auto &bad : {scored(5, 0), scored(-1, 10), scored(std::nan(""), 10)})
            QVERIFY(!ManageBacTaskImporter::deduplicatedTasks({empty, bad}, calendar).first().remoteScoreEarned);
    }

    void teacherNamesAreCleaned()
    {
        QCOMPARE(ManageBacTaskImporter::normalizedTeacherNames(
                     {u"Teacher: Ms. Chen"_s, u"ms. chen"_s, u"  "_s, u"TEACHERS - Mr. Ortiz"_s, u"Teacher"_s}),
                 (QStringList{u"Mr. Ortiz"_s, u"Ms. Chen"_s}));
        QCOMPARE(ManageBacTaskImporter::normalizedTeacherNames({u"Ｍｓ. Ｌｉ"_s, u"Ms. Li"_s, u"de Vries"_s}),
                 (QStringList{u"de Vries"_s, u"Ｍｓ. Ｌｉ"_s}));
    }

    void remoteValuesFollowTheStatusRules()
    {
        const Calendar calendar = shanghai();
        auto stored = storedTask();
        ManageBacTaskRecord record = task(u"1"_s, u"upcoming"_s, ManageBacRemoteTaskStatus::unknown);
        stored->setRemoteStatusRawValue(u"overdue"_s);
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(10));
        QCOMPARE(stored->remoteStatusRawValue(), std::optional(u"overdue"_s));
        QVERIFY(stored->needsRemoteReview());
        QCOMPARE(stored->title(), u"Essay"_s);
        QCOMPARE(stored->subject(), u"English"_s);

        record.remoteStatus = ManageBacRemoteTaskStatus::past;
        stored->setRemoteStatusRawValue(u"completed"_s);
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(10));
        QCOMPARE(stored->remoteStatusRawValue(), std::optional(u"completed"_s));
        stored->setRemoteStatusRawValue(u"upcoming"_s);
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(10));
        QCOMPARE(stored->remoteStatusRawValue(), std::optional(u"past"_s));

        // A readable deadline sets it and clears the review flag; an unreadable one keeps it.
        record.deadlineText = u"2026-03-10 23:59"_s;
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(10));
        QCOMPARE(stored->deadline(), std::optional(local(2026, 3, 10, 23, 59)));
        QCOMPARE(stored->deadlineDayIdentifier(), std::optional(u"2026-03-10"_s));
        QVERIFY(!stored->needsRemoteReview());
        record.deadlineText = u"TBC"_s;
        record.subject.clear();
        record.instructions = u"  Read chapter 3 "_s;
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(20));
        QCOMPARE(stored->deadline(), std::optional(local(2026, 3, 10, 23, 59)));
        QVERIFY(stored->hasDeadline() && stored->needsRemoteReview());
        QCOMPARE(stored->subject(), u"English"_s);
        QCOMPARE(stored->remoteInstructions(), std::optional(u"Read chapter 3"_s));
        QCOMPARE(stored->externalUpdatedAt(), std::optional(Date(20)));
        // List text never replaces stored instructions; a task page's does.
        record.instructions = u"other"_s;
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(20));
        QCOMPARE(stored->remoteInstructions(), std::optional(u"Read chapter 3"_s));
        record.instructionsFromDetail = true;
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(20));
        QCOMPARE(stored->remoteInstructions(), std::optional(u"other"_s));

        // Without authority a stored result survives; with it the result is exactly the record's.
        stored->setRemoteGradeText(u"6"_s);
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(20));
        QCOMPARE(stored->remoteGradeText(), std::optional(u"6"_s));
        record.assessmentIsAuthoritative = true;
        ManageBacTaskImporter::applyRemoteValues(record, *stored, calendar, Date(20));
        QCOMPARE(stored->remoteGradeText(), std::optional<QString>());
    }

    void fallbackAttendanceCountsDistinctLessons()
    {
        ManageBacSyncSnapshot snapshot;
        QCOMPARE(ManageBacTaskImporter::attendanceOverview(snapshot), std::optional<ManageBacAttendanceOverview>());
        const auto lesson = [](const QString &id, std::optional<QString> mark) {
            ManageBacScheduleRecord record;
            record.remoteIdentifier = id;
            record.attendanceStatus = std::move(mark);
            return record;
        };
        snapshot.schedule = {lesson(u"1"_s, u"present"_s), lesson(u"2"_s, u"Present"_s), lesson(u"3"_s, u"late"_s),
                             lesson(u"4"_s, std::nullopt), lesson(u"1"_s, u"absent"_s)};
        QCOMPARE(ManageBacTaskImporter::attendanceOverview(snapshot),
                 std::optional(ManageBacAttendanceOverview::counted(1, 1, 0, 0)));
        snapshot.attendanceOverview = ManageBacAttendanceOverview::counted(9, 0, 0, 0);
        QCOMPARE(snapshot.attendanceOverview, ManageBacTaskImporter::attendanceOverview(snapshot));
    }
};

TINDREL_TEST_MAIN(tst_managebacrecords)
#include "tst_managebacrecords.moc"
