#include "StoreFixture.h"

#include "Models/AcademicMilestone.h"
#include "Models/RecordJson.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelCalendarDay.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTeacher.h"
#include "Models/TindrelTopic.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "TestMain.h"

#include <QtCore/QLocale>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A distinct value of each stored type that differs from every declared default.
template <typename T>
struct Sample;
template <>
struct Sample<QUuid>
{
    static QUuid make(int) { return QUuid::createUuid(); }
};
template <>
struct Sample<QString>
{
    static QString make(int i) { return QStringLiteral("text %1 “通用” ✓").arg(i); }
};
template <>
struct Sample<QByteArray>
{
    static QByteArray make(int i) { return QByteArray("bytes\0with nul ", 15) + QByteArray::number(i); }
};
template <>
struct Sample<bool>
{
    static bool make(int i) { return i % 2 == 0; }
};
template <>
struct Sample<qint64>
{
    static qint64 make(int i) { return (qint64(1) << 40) + i; }
};
template <>
struct Sample<double>
{
    static double make(int i) { return i + 0.125; }
};
template <>
struct Sample<Date>
{
    static Date make(int i) { return Date(800000000.5 + i); }
};
template <typename T>
struct Sample<std::optional<T>>
{
    static std::optional<T> make(int i) { return Sample<T>::make(i); }
};

#define TINDREL_TEST_FILL(name, setter, Type, def, json) record->setter(Sample<Type>::make(Fields::name));

/** Saves the record, reads it back through a second container and compares every field. */
template <typename T>
void checkRoundTrip(std::unique_ptr<T> made, TindrelTask *owner = nullptr)
{
    StoreFixture store;
    auto container = store.open();
    QVERIFY(container);
    ModelContext *context = container->mainContext();
    if (owner)
        context->insert(std::unique_ptr<TindrelTask>(owner));
    T *record = context->insert(std::move(made));
    QVERIFY(context->save());
    auto second = store.open();
    T *reread = second->mainContext()->template record<T>(record->recordId());
    QVERIFY(reread);
    QVERIFY(reread != record);
    const EntityDescriptor &entity = T::entityDescriptor();
    for (size_t i = 0; i < entity.fields.size(); ++i)
        QVERIFY2(reread->fieldValue(int(i)) == record->fieldValue(int(i)), entity.fields[i].name);
}

std::unique_ptr<TindrelTask> taskWith(const ProgressState &progress, std::optional<Date> deadline, bool hasDeadline,
                                      bool isCompleted = false, std::optional<Date> completed = std::nullopt,
                                      qint64 importance = 1, std::optional<Date> planned = std::nullopt,
                                      TaskType type = TaskType::ia)
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("t"), QStringLiteral("Biology"), type,
                                         deadline, hasDeadline, true, progress, QString(), Date(700000000), isCompleted,
                                         completed, importance, planned);
}

} // namespace

class tst_records : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "Asia/Shanghai");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void everyFieldRoundTrips()
    {
        {
            auto record = makeTask(QStringLiteral("t"));
            using Fields = TindrelTask::Fields;
            TINDREL_TASK_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto record = std::make_unique<TindrelCourse>(QUuid::createUuid(), QStringLiteral("c"), std::nullopt,
                                                          std::nullopt, std::nullopt, Curriculum::ib, QStringList(),
                                                          std::nullopt, std::nullopt, std::nullopt, false, false,
                                                          std::nullopt);
            using Fields = TindrelCourse::Fields;
            TINDREL_COURSE_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto record = std::make_unique<TindrelUnit>(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("u"),
                                                        std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                        std::nullopt, std::nullopt, false, std::nullopt);
            using Fields = TindrelUnit::Fields;
            TINDREL_UNIT_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto record = std::make_unique<TindrelTeacher>(TindrelTeacher::Init{.name = QStringLiteral("n")});
            using Fields = TindrelTeacher::Fields;
            TINDREL_TEACHER_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto record = std::make_unique<TindrelMessage>(QUuid::createUuid(), QString(), QString(), QString(),
                                                           QString(), std::nullopt, true, std::nullopt, std::nullopt,
                                                           Date(1));
            using Fields = TindrelMessage::Fields;
            TINDREL_MESSAGE_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto record = std::make_unique<TindrelScheduleEvent>(TindrelScheduleEvent::Init{.title = QStringLiteral("l")});
            using Fields = TindrelScheduleEvent::Fields;
            TINDREL_SCHEDULE_EVENT_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto *owner = makeTask(QStringLiteral("owner")).release();
            auto record = std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.title = QStringLiteral("s"), .task = owner});
            using Fields = TindrelSubtask::Fields;
            TINDREL_SUBTASK_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record), owner);
        }
        {
            auto *owner = makeTask(QStringLiteral("owner")).release();
            auto record = std::make_unique<TindrelResourceLink>(TindrelResourceLink::Init{.title = QStringLiteral("l"), .task = owner});
            using Fields = TindrelResourceLink::Fields;
            TINDREL_RESOURCE_LINK_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record), owner);
        }
        {
            auto record = std::make_unique<TindrelTopic>(TindrelTopic::Init{.title = QStringLiteral("t")});
            using Fields = TindrelTopic::Fields;
            TINDREL_TOPIC_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
        {
            auto record = std::make_unique<TindrelAssessment>(QUuid::createUuid(), QString(), QString(), 1, 2, Date(3),
                                                              AssessmentType::lab, QString(), std::nullopt, Date(4));
            using Fields = TindrelAssessment::Fields;
            TINDREL_ASSESSMENT_FIELDS(TINDREL_TEST_FILL)
            checkRoundTrip(std::move(record));
        }
    }

    void absentValuesRoundTrip()
    {
        // Fresh from their initialisers: every optional field absent, empty texts and byte fields kept apart.
        checkRoundTrip(taskWith(ProgressState::percentage(0.5), std::nullopt, false));
        checkRoundTrip(std::make_unique<TindrelTeacher>(TindrelTeacher::Init{}));
        checkRoundTrip(std::make_unique<TindrelScheduleEvent>(TindrelScheduleEvent::Init{}));
        auto unit = std::make_unique<TindrelUnit>(QUuid::createUuid(), QUuid::createUuid(), QString(), std::nullopt,
                                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                  false, std::nullopt);
        unit->setExternalIdentifier(QString(""));
        checkRoundTrip(std::move(unit));
    }

    void taskInitialiser_data()
    {
        QTest::addColumn<bool>("stage");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<bool>("hasDeadline");
        QTest::addColumn<bool>("passDeadline");
        QTest::addColumn<bool>("storesDeadline");
        QTest::addColumn<double>("storedFraction");

        QTest::newRow("no deadline flag, a deadline value") << false << 0.5 << false << true << false << 0.5;
        QTest::newRow("deadline flag, no value") << false << 0.5 << true << false << false << 0.5;
        QTest::newRow("deadline flag and value") << false << 0.5 << true << true << true << 0.5;
        QTest::newRow("percentage above 1") << false << 1.7 << false << false << false << 1.0;
        QTest::newRow("percentage below 0") << false << -0.2 << false << false << false << 0.0;
        QTest::newRow("stage progress") << true << 0.0 << true << true << true << 0.0;
    }
    void taskInitialiser()
    {
        QFETCH(bool, stage);
        QFETCH(double, fraction);
        QFETCH(bool, hasDeadline);
        QFETCH(bool, passDeadline);
        QFETCH(bool, storesDeadline);
        QFETCH(double, storedFraction);

        // 2026-03-08 16:30 UTC is already 9 March in Shanghai.
        const Date deadline = Date::fromUnixTime(1772987400);
        const ProgressState progress = stage ? ProgressState::stage(QStringLiteral("Drafting")) : ProgressState::percentage(fraction);
        const auto task = taskWith(progress, passDeadline ? std::optional<Date>(deadline) : std::nullopt, hasDeadline,
                                   false, Date(5), 5, deadline);
        QCOMPARE(task->deadline().has_value(), storesDeadline);
        QCOMPARE(task->deadlineDayIdentifier(), storesDeadline ? std::optional<QString>(QStringLiteral("2026-03-09")) : std::nullopt);
        QCOMPARE(task->plannedDayIdentifier(), std::optional<QString>(QStringLiteral("2026-03-09")));
        QCOMPARE(task->hasDeadline(), hasDeadline);
        QCOMPARE(task->percentageProgress(), storedFraction);
        QVERIFY(!task->completedDate()); // not completed, so the passed date is dropped
        QCOMPARE(task->importance(), 5);
        QCOMPARE(task->priority(), TaskPriority::medium);
        QVERIFY(!task->isPinned());
        QCOMPARE(task->examScope(), QString());
        if (stage) {
            QCOMPARE(task->progressKindRawValue(), u"stage");
            QCOMPARE(task->stageName(), u"Drafting");
            QVERIFY(task->timelineData());
            // Milestones get fresh ids, so compare what they say.
            const auto stored = AcademicMilestone::decodeList(*task->timelineData());
            const auto defaults = AcademicMilestone::defaults(TaskType::ia, Date(700000000), deadline);
            QVERIFY(stored);
            QCOMPARE(stored->size(), defaults.size());
            for (qsizetype i = 0; i < defaults.size(); ++i) {
                QCOMPARE(stored->at(i).title, defaults.at(i).title);
                QCOMPARE(stored->at(i).targetDate, defaults.at(i).targetDate);
            }
        } else {
            QCOMPARE(task->progressKindRawValue(), u"percentage");
            QCOMPARE(task->stageName(), TaskType(TaskType::ia).defaultStage());
            QVERIFY(!task->timelineData());
        }
    }

    void dayKeysFollowTheGivenCalendar_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("unixTime");
        QTest::addColumn<QString>("day");

        // 2026-03-08 16:30 UTC: still the 8th in London, already the 9th in Shanghai (the process's zone).
        QTest::newRow("behind midnight") << QByteArray("Europe/London") << qint64(1772987400) << u"2026-03-08"_s;
        QTest::newRow("past midnight") << QByteArray("Asia/Shanghai") << qint64(1772987400) << u"2026-03-09"_s;
        // 2026-03-09 06:30 UTC is 23:30 on the 8th in Los Angeles, the day its clocks went forward.
        QTest::newRow("after a clock change") << QByteArray("America/Los_Angeles") << qint64(1773037800) << u"2026-03-08"_s;
    }
    void dayKeysFollowTheGivenCalendar()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, unixTime);
        QFETCH(QString, day);

        const Calendar calendar{QTimeZone(zone), QLocale(QLocale::English)};
        const Date date = Date::fromUnixTime(double(unixTime));
        const TindrelTask task(QUuid::createUuid(), u"t"_s, u"Biology"_s, TaskType::ia, date, true, true,
                               ProgressState::percentage(0), QString(), Date(700000000), false, std::nullopt, 1, date,
                               calendar);
        QCOMPARE(task.deadlineDayIdentifier(), std::optional<QString>(day));
        QCOMPARE(task.plannedDayIdentifier(), std::optional<QString>(day));
    }

    void creationTimesComeFromTheContextClock()
    {
        StoreFixture store;
        const Date start(810000000);
        auto clock = std::make_shared<ManualClock>(start);
        auto opened = ModelContainer::open(store.path(), TindrelPersistence::models(), clock);
        QVERIFY(opened);
        ModelContext &context = *(*opened)->mainContext();
        clock->advance(60); // made now, inserted a minute later: the insertion's time counts
        TindrelTask *owner = context.insert(makeTask(u"owner"_s));
        clock->advance(60);
        const Date inserted = clock->now();

        auto *topic = context.insert(std::make_unique<TindrelTopic>(TindrelTopic::Init{.title = u"t"_s}));
        auto *item = context.insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.task = owner}));
        auto *link = context.insert(std::make_unique<TindrelResourceLink>(TindrelResourceLink::Init{.task = owner}));
        auto *lesson = context.insert(std::make_unique<TindrelScheduleEvent>(
            TindrelScheduleEvent::Init{.externalIdentifier = u"l1"_s}));
        auto *dated = context.insert(std::make_unique<TindrelTopic>(TindrelTopic::Init{.createdDate = Date(5)}));
        QCOMPARE(topic->createdDate(), inserted);
        QCOMPARE(item->createdDate(), inserted);
        QCOMPARE(link->createdDate(), inserted);
        QCOMPARE(lesson->lastSyncDate(), inserted);
        QCOMPARE(dated->createdDate(), Date(5));
        QVERIFY(context.save());

        // A later merge of the same lesson is stamped when it arrives.
        clock->advance(900);
        auto again = std::make_unique<TindrelScheduleEvent>(
            TindrelScheduleEvent::Init{.id = lesson->id(), .externalIdentifier = u"l1"_s});
        QCOMPARE(context.insert(std::move(again)), lesson);
        QCOMPARE(lesson->lastSyncDate(), clock->now());
        QVERIFY(context.save());

        auto reopened = store.open();
        QCOMPARE(reopened->mainContext()->record<TindrelTopic>(topic->id())->createdDate(), inserted);
        QCOMPARE(reopened->mainContext()->record<TindrelScheduleEvent>(lesson->id())->lastSyncDate(), clock->now());
    }

    void taskTypedViews()
    {
        auto task = taskWith(ProgressState::percentage(0.2), std::nullopt, false, true, Date(9), -1);
        QCOMPARE(task->completedDate(), std::optional<Date>(Date(9)));
        QCOMPARE(task->priority(), TaskPriority::medium);
        QCOMPARE(task->importance(), -1);
        task->setPriority(TaskPriority::high);
        QCOMPARE(task->importance(), 2);

        task->setTypeRawValue(QStringLiteral("homework"));
        QCOMPARE(task->type(), TaskType::custom);
        task->setCustomTypeName(QStringLiteral("Reading"));
        task->setType(TaskType::exam);
        QVERIFY(!task->customTypeName());
        task->setCustomTypeName(QStringLiteral("Reading"));
        task->setType(TaskType::custom);
        QCOMPARE(task->customTypeName(), std::optional<QString>(QStringLiteral("Reading")));

        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        QCOMPARE(task->topicIDs(), QList<QUuid>());
        task->setTopicIDs({a, b, a});
        QList<QUuid> topics = task->topicIDs();
        std::sort(topics.begin(), topics.end());
        QList<QUuid> expected{a, b};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(topics, expected);
        QVERIFY(task->topicIDsData()->contains(RecordJson::uuidText(a).toLatin1()));
        task->setTopicIDs({});
        QVERIFY(!task->topicIDsData());

        TaskReminder first, second; // same timing, different ids
        task->setReminders({first, second});
        QCOMPARE(task->reminders(), QList<TaskReminder>({first}));
        QVERIFY(task->reminderSummary() != task->recurrenceSummary());
        task->setReminders({});
        QVERIFY(!task->reminderData());
        QCOMPARE(task->reminderSummary(), u"Not Set");

        task->setRecurrenceSeriesID(QUuid::createUuid());
        task->setRecurrenceData(QByteArray("{\"not\":\"a rule\"}"));
        QVERIFY(!task->recurrenceRule());
        QVERIFY(!task->isRecurring());
        QCOMPARE(task->recurrenceSummary(), u"Does Not Repeat");
        task->setRecurrenceRule(TaskRecurrenceRule());
        QVERIFY(task->isRecurring());
        QCOMPARE(task->recurrenceRule(), std::optional<TaskRecurrenceRule>(TaskRecurrenceRule()));
        task->setRecurrenceRule(std::nullopt);
        QVERIFY(!task->recurrenceData());

        task->setProgressState(ProgressState::percentage(2.5));
        QCOMPARE(task->percentageProgress(), 1.0);
        task->setProgressState(ProgressState::stage(QStringLiteral("Review")));
        QCOMPARE(task->percentageProgress(), 1.0);
        QCOMPARE(task->progressState(), ProgressState::stage(QStringLiteral("Review")));
        task->setProgressKindRawValue(QStringLiteral("Stage"));
        QCOMPARE(task->progressState(), ProgressState::percentage(1.0));

        task->setDetail(QStringLiteral("  \n described \t"));
        QCOMPARE(task->detailText(), u"described");
        QVERIFY(!task->isDeleted() && !task->isArchived());
        task->setDeletedDate(Date(1));
        QVERIFY(task->isDeleted());
    }

    void schoolResult_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("grade");
        QTest::addColumn<QVariant>("earned");
        QTest::addColumn<QVariant>("possible");
        QTest::addColumn<QVariant>("summary");
        QTest::addColumn<bool>("completed");

        const QVariant none;
        QTest::newRow("padded grade and points") << "manageBac" << "" << QVariant(" A ") << QVariant(18.0) << QVariant(20.0)
                                                 << QVariant(QStringLiteral("A · 18 / 20")) << true;
        QTest::newRow("points only") << "manageBac" << "" << none << QVariant(7.5) << QVariant(10.0)
                                     << QVariant(QStringLiteral("7.5 / 10")) << true;
        QTest::newRow("grade and earned only") << "manageBac" << "upcoming" << QVariant("B") << QVariant(3.0) << none
                                               << QVariant(QStringLiteral("B")) << true;
        QTest::newRow("blank grade, no points") << "manageBac" << "" << QVariant("   ") << none << none << none << false;
        QTest::newRow("grouping and thirds") << "manageBac" << "" << none << QVariant(1234.0) << QVariant(1.0 / 3)
                                             << QVariant(QStringLiteral("1,234 / 0.33")) << true;
        QTest::newRow("own task marked completed") << "" << "completed" << none << none << none << none << false;
        QTest::newRow("incomplete with a grade") << "manageBac" << "incomplete" << QVariant("A") << none << none
                                                 << QVariant(QStringLiteral("A")) << false;
        QTest::newRow("completed status") << "manageBac" << "completed" << none << none << none << none << true;
        QTest::newRow("pending with usable points") << "manageBac" << "" << QVariant("pending") << QVariant(0.0)
                                                    << QVariant(10.0) << QVariant(QStringLiteral("pending · 0 / 10")) << true;
        QTest::newRow("pending with nothing possible") << "manageBac" << "" << QVariant("pending") << QVariant(5.0)
                                                       << QVariant(0.0) << QVariant(QStringLiteral("pending · 5 / 0")) << false;
        QTest::newRow("other source text") << "ManageBac" << "completed" << none << none << none << none << false;
    }
    void schoolResult()
    {
        QFETCH(QString, source);
        QFETCH(QString, status);
        QFETCH(QVariant, grade);
        QFETCH(QVariant, earned);
        QFETCH(QVariant, possible);
        QFETCH(QVariant, summary);
        QFETCH(bool, completed);
        auto task = makeTask(QStringLiteral("t"));
        task->setExternalSourceRawValue(source.isEmpty() ? std::nullopt : std::optional<QString>(source));
        task->setRemoteStatusRawValue(status.isEmpty() ? std::nullopt : std::optional<QString>(status));
        task->setRemoteGradeText(grade.isValid() ? std::optional<QString>(grade.toString()) : std::nullopt);
        task->setRemoteScoreEarned(earned.isValid() ? std::optional<double>(earned.toDouble()) : std::nullopt);
        task->setRemoteScorePossible(possible.isValid() ? std::optional<double>(possible.toDouble()) : std::nullopt);
        const std::optional<QString> text = task->manageBacAssessmentSummary();
        QCOMPARE(text.has_value(), summary.isValid());
        if (text)
            QCOMPARE(*text, summary.toString());
        QCOMPARE(task->isManageBacCompleted(), completed);
    }

    void courseTeacherList()
    {
        auto course = std::make_unique<TindrelCourse>(
            QUuid::createUuid(), QStringLiteral("Physics HL"), std::nullopt, std::nullopt, CourseLevel::hl,
            Curriculum::igcse, QStringList({"  Ms Smith \n", "", "Ms Smith", "Dr Adams", "dr adams"}),
            ExternalTaskSource::manageBac, QStringLiteral("42"), std::nullopt, false, true, std::nullopt);
        QCOMPARE(course->originalName(), u"Physics HL");
        QCOMPARE(course->canonicalSubject(), u"Physics HL");
        QCOMPARE(course->levelRawValue(), std::optional<QString>(QStringLiteral("hl")));
        QCOMPARE(course->curriculum(), Curriculum::igcse);
        QCOMPARE(course->externalSource(), std::optional<ExternalTaskSource>(ExternalTaskSource::manageBac));
        QCOMPARE(course->teacherNamesData(), std::optional<QByteArray>(R"(["Dr Adams","Ms Smith","dr adams"])"));
        QCOMPARE(course->teacherNames(), QStringList({"Dr Adams", "Ms Smith", "dr adams"}));

        course->setTeacherNames({" ", "\n"});
        QVERIFY(!course->teacherNamesData());
        QCOMPARE(course->teacherNames(), QStringList());
        course->setTeacherNamesData(QByteArray("{\"a\":1}"));
        QCOMPARE(course->teacherNames(), QStringList());
        QCOMPARE(course->teachers().size(), 0);

        course->setCurriculumRawValue(QStringLiteral("ap"));
        QCOMPARE(course->curriculum(), Curriculum::ib);
        course->setLevelRawValue(QStringLiteral("HL"));
        QVERIFY(!course->level());
        course->setLevel(std::nullopt);
        QVERIFY(!course->levelRawValue());
        QCOMPARE(CourseLevel(CourseLevel::sl).title(), u"SL");

        auto source = std::make_unique<TindrelCourse>(QUuid::createUuid(), QStringLiteral("Chemistry"),
                                                      QStringLiteral("CHEM"), std::nullopt, std::nullopt, Curriculum::ib,
                                                      QStringList(), std::nullopt, std::nullopt, std::nullopt, true,
                                                      false, std::nullopt);
        source->setTeacherNamesData(RecordJson::stringArray({"b", "a", "b"}));
        source->setCurriculumRawValue(QStringLiteral("ap"));
        const QUuid keptId = course->id();
        course->applyImportedValues(*source);
        QCOMPARE(course->id(), keptId);
        QCOMPARE(course->displayName(), u"Chemistry");
        QCOMPARE(course->originalName(), u"CHEM");
        QVERIFY(!course->externalSourceRawValue() && !course->externalIdentifier() && !course->lastSyncDate());
        QCOMPARE(course->curriculumRawValue(), u"ap");
        QCOMPARE(course->teacherNames(), QStringList({"a", "b"}));
        QVERIFY(course->isArchived() && !course->needsRemoteReview());
    }

    void parsedTeacher_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("email");
        QTest::newRow("no address") << " Ms Smith " << "Ms Smith" << QVariant();
        QTest::newRow("only an address") << "a.b@school.org" << "a.b@school.org" << QVariant("a.b@school.org");
        QTest::newRow("address in parentheses") << "Ms Smith (smith@school.org)" << "Ms Smith" << QVariant("smith@school.org");
        QTest::newRow("capital letters") << "Mr Lee LEE@SCHOOL.ORG" << "Mr Lee" << QVariant("LEE@SCHOOL.ORG");
        QTest::newRow("two addresses") << "a@x.org, b@y.org" << "b@y.org" << QVariant("a@x.org");
        QTest::newRow("angle brackets") << "Ms Smith <smith@school.org>" << "Ms Smith <>" << QVariant("smith@school.org");
    }
    void parsedTeacher()
    {
        QFETCH(QString, raw);
        QFETCH(QString, name);
        QFETCH(QVariant, email);
        const ParsedTeacher teacher = ParsedTeacher::fromRawValue(raw);
        QCOMPARE(teacher.name, name);
        QCOMPARE(teacher.email, email.isValid() ? std::optional<QString>(email.toString()) : std::nullopt);
        QCOMPARE(teacher.id(), name + u'|' + email.toString());
        const ParsedTeacher withEmpty{QStringLiteral("x"), QString()};
        const ParsedTeacher withoutEmail{QStringLiteral("x"), std::nullopt};
        QVERIFY(withEmpty != withoutEmail);
    }

    void teacherIdentifierLists()
    {
        const QUuid a = QUuid::fromString(u"0A000000-0000-0000-0000-000000000000");
        const QUuid b = QUuid::fromString(u"B0000000-0000-0000-0000-000000000000");
        auto teacher = std::make_unique<TindrelTeacher>(TindrelTeacher::Init{
            .externalIdentifier = QStringLiteral("k"), .name = QStringLiteral("n"), .email = std::nullopt});
        QVERIFY(!teacher->id().isNull());
        QVERIFY(!teacher->courseIDsData() && !teacher->unitIDsData() && !teacher->lastSyncDate());
        teacher->setCourseIDs({b, a, b});
        QCOMPARE(teacher->courseIDsData(),
                 std::optional<QByteArray>(R"(["0A000000-0000-0000-0000-000000000000","B0000000-0000-0000-0000-000000000000"])"));
        QCOMPARE(teacher->courseIDs(), QList<QUuid>({a, b}));
        teacher->setCourseIDs({});
        QVERIFY(!teacher->courseIDsData());
        for (const char *unreadable : {"not json", "{\"a\":1}", "[]", "[\"not-an-id\"]", "[1]"}) {
            teacher->setUnitIDsData(QByteArray(unreadable));
            QCOMPARE(teacher->unitIDs(), QList<QUuid>());
        }
        teacher->setUnitIDsData(RecordJson::uuidArray({b, a, b}));
        QCOMPARE(teacher->unitIDs(), QList<QUuid>({b, a, b}));
    }

    // The stored form decodes without a JSON parse; every other form must still read as JSON reads it.
    void identifierListForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<QList<QUuid>>>("expected");
        const QUuid a = QUuid::fromString(u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
        const QUuid b = QUuid::fromString(u"FFFFFFFF-0000-0000-0000-00000000000A");
        using L = std::optional<QList<QUuid>>;
        const QByteArray upperA = "\"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9\"";
        const QByteArray lowerB = "\"ffffffff-0000-0000-0000-00000000000a\"";
        QTest::newRow("empty") << QByteArray("[]") << L(QList<QUuid>());
        QTest::newRow("one, upper case") << "[" + upperA + "]" << L({a});
        QTest::newRow("two, lower case, repeated") << "[" + lowerB + "," + upperA + "," + lowerB + "]" << L({b, a, b});
        QTest::newRow("spaces") << "[ " + upperA + " , " + lowerB + " ]" << L({a, b});
        QTest::newRow("escaped digit") << QByteArray(R"(["\u0030A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"])") << L({a});
        QTest::newRow("trailing comma") << "[" + upperA + ",]" << L();
        QTest::newRow("not hexadecimal") << QByteArray(R"(["0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG"])") << L();
        QTest::newRow("hyphen misplaced") << QByteArray(R"(["0A1B2C3D4-E5F-6071-8293-A4B5C6D7E8F9"])") << L();
        QTest::newRow("braces") << QByteArray(R"(["{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"])") << L();
        QTest::newRow("letter outside ASCII") << QByteArray("[\"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F\xc3\xa9\"]") << L();
        QTest::newRow("unclosed") << "[" + upperA << L();
        QTest::newRow("number") << QByteArray("[1]") << L();
    }
    void identifierListForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<QList<QUuid>>, expected);
        QCOMPARE(RecordJson::decodeUuidArray(bytes), expected);
        if (expected)
            QCOMPARE(RecordJson::decodeUuidArray(RecordJson::uuidArray(*expected)), expected);
    }

    void lessonTeacherNames()
    {
        auto lesson = std::make_unique<TindrelScheduleEvent>(TindrelScheduleEvent::Init{
            .externalIdentifier = QStringLiteral("e"), .title = QStringLiteral("Maths"), .startDate = Date(10),
            .endDate = Date(20)});
        QVERIFY(!lesson->courseExternalIdentifier() && !lesson->location() && !lesson->teacherNamesData()
                && !lesson->attendanceStatus() && !lesson->externalURLString());
        QVERIFY(std::abs(lesson->lastSyncDate().secondsSince(Date::now())) < 60);
        lesson->setTeacherNames({" Ms Smith ", "", "Ms Smith"});
        QCOMPARE(lesson->teacherNames(), QStringList({" Ms Smith ", "", "Ms Smith"}));
        lesson->setTeacherNames({});
        QVERIFY(!lesson->teacherNamesData());
        lesson->setTeacherNamesData(QByteArray("[\"a\",2]"));
        QCOMPARE(lesson->teacherNames(), QStringList());
    }

    void assessmentPercentage_data()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("earned");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("percentage");
        QTest::newRow("45 of 50") << 45.0 << 50.0 << 0.9;
        QTest::newRow("60 of 50") << 60.0 << 50.0 << 1.0;
        QTest::newRow("0 of 0.01") << 0.0 << 0.01 << 0.0;
        QTest::newRow("2 of 0") << 2.0 << 0.0 << 1.0;
        QTest::newRow("negative earned") << -3.0 << 10.0 << 0.0;
        QTest::newRow("infinite earned") << inf << 10.0 << 0.0;
        QTest::newRow("NaN maximum") << 3.0 << nan << 0.0;
    }
    void assessmentPercentage()
    {
        QFETCH(double, earned);
        QFETCH(double, maximum);
        QFETCH(double, percentage);
        TindrelAssessment result(QUuid::createUuid(), QStringLiteral("Quiz 1"), QStringLiteral("Maths"), 1, 1, Date(1),
                                 AssessmentType::quiz, QString(), std::nullopt, Date(2));
        result.setEarnedScore(earned);
        result.setMaximumScore(maximum);
        QCOMPARE(result.maximumScore(), maximum == maximum ? maximum : result.maximumScore());
        QCOMPARE(result.percentage(), percentage);
    }

    void assessmentInitialiser()
    {
        TindrelAssessment low(QUuid::createUuid(), QString(), QString(), -3, -5, Date(1), AssessmentType::other,
                              QString(), std::nullopt, Date(2));
        QCOMPARE(low.earnedScore(), 0.0);
        QCOMPARE(low.maximumScore(), 0.01);
        QCOMPARE(low.typeRawValue(), u"other");
        TindrelAssessment zero(QUuid::createUuid(), QString(), QString(), 0, 0, Date(1), AssessmentType::exam, QString(),
                               std::nullopt, Date(2));
        QCOMPARE(zero.maximumScore(), 0.01);
        const double nan = std::numeric_limits<double>::quiet_NaN();
        TindrelAssessment notNumbers(QUuid::createUuid(), QString(), QString(), nan, nan, Date(1), AssessmentType::exam,
                                     QString(), std::nullopt, Date(2));
        QVERIFY(std::isnan(notNumbers.earnedScore()) && std::isnan(notNumbers.maximumScore()));
        zero.setTypeRawValue(QStringLiteral("Quiz"));
        QCOMPARE(zero.type(), AssessmentType::quiz);
        zero.setTypeRawValue(QStringLiteral("essay"));
        QCOMPARE(zero.type(), AssessmentType::quiz);
        QCOMPARE(AssessmentType(AssessmentType::lab).title(), u"Lab Report");
    }

    void unitProgressAndImport()
    {
        auto make = [](std::optional<double> progress) {
            return std::make_unique<TindrelUnit>(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Unit"),
                                                 ExternalTaskSource::manageBac, QStringLiteral("u1"),
                                                 QStringLiteral("https://school.example/u1"), Date(1), Date(2), progress,
                                                 false, Date(3));
        };
        QCOMPARE(make(-0.2)->officialProgress(), std::optional<double>(0.0));
        QCOMPARE(make(1.5)->officialProgress(), std::optional<double>(1.0));
        QCOMPARE(make(0.37)->officialProgress(), std::optional<double>(0.37));
        QVERIFY(!make(std::nullopt)->officialProgress());
        QVERIFY(std::isnan(*make(std::numeric_limits<double>::quiet_NaN())->officialProgress()));

        auto unit = make(0.5);
        QCOMPARE(unit->externalSourceRawValue(), std::optional<QString>(QStringLiteral("manageBac")));
        unit->setExternalSourceRawValue(QStringLiteral("classroom"));
        QVERIFY(!unit->externalSource());
        QCOMPARE(unit->externalSourceRawValue(), std::optional<QString>(QStringLiteral("classroom")));

        TindrelUnit source(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("Other"), std::nullopt, std::nullopt,
                           std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt);
        source.setOfficialProgress(1.5);
        const QUuid keptId = unit->id();
        unit->applyImportedValues(source);
        QCOMPARE(unit->id(), keptId);
        QCOMPARE(unit->courseID(), source.courseID());
        QCOMPARE(unit->title(), u"Other");
        QVERIFY(!unit->externalURLString() && !unit->lastSyncDate() && !unit->startDate());
        QCOMPARE(unit->officialProgress(), std::optional<double>(1.5));
        QVERIFY(unit->isArchived());
    }

    void smallRecordInitialisers()
    {
        TindrelTopic high(TindrelTopic::Init{.title = QStringLiteral("Kinematics"), .mastery = 1.7});
        QCOMPARE(high.mastery(), 1.0);
        QVERIFY(!high.id().isNull());
        QVERIFY(std::abs(high.createdDate().secondsSince(Date::now())) < 60);
        QCOMPARE(TindrelTopic(TindrelTopic::Init{.mastery = -0.2}).mastery(), 0.0);
        QCOMPARE(TindrelTopic(TindrelTopic::Init{.mastery = 0.35}).mastery(), 0.35);
        high.setMastery(3);
        QCOMPARE(high.mastery(), 3.0);

        TindrelMessage message(QUuid::createUuid(), QStringLiteral("m1"), QStringLiteral(" Title "), QString(),
                               QStringLiteral("Office"), std::nullopt, false, std::nullopt, std::nullopt, Date(5));
        QVERIFY(!message.locallyReadAt() && !message.publishedDate() && !message.courseExternalIdentifier());
        QCOMPARE(message.title(), u" Title ");
        QCOMPARE(message.lastSyncDate(), Date(5));

        auto task = makeTask(QStringLiteral("t"));
        TindrelSubtask item(TindrelSubtask::Init{.title = QStringLiteral("read"), .sortOrder = 3, .task = task.get()});
        QVERIFY(!item.id().isNull() && !item.isCompleted() && !item.targetDate());
        QCOMPARE(item.estimatedMinutes(), 0);
        QVERIFY(std::abs(item.createdDate().secondsSince(Date::now())) < 60);
        QCOMPARE(item.task(), task.get());
        QCOMPARE(task->subtasks(), QList<TindrelSubtask *>({&item}));
        QCOMPARE(TindrelSubtask(TindrelSubtask::Init{.estimatedMinutes = -15}).estimatedMinutes(), 0);

        TindrelSubtask later(TindrelSubtask::Init{.title = QStringLiteral("later"), .sortOrder = 3, .createdDate = Date(9)});
        TindrelSubtask earlier(TindrelSubtask::Init{.title = QStringLiteral("earlier"), .sortOrder = 3, .createdDate = Date(8)});
        TindrelSubtask first(TindrelSubtask::Init{.title = QStringLiteral("first"), .sortOrder = 0, .createdDate = Date(10)});
        QCOMPARE(TindrelSubtask::inChecklistOrder({&later, &earlier, &first}),
                 QList<TindrelSubtask *>({&first, &earlier, &later}));

        TindrelResourceLink empty(TindrelResourceLink::Init{.title = QStringLiteral("x"), .urlString = QString()});
        QVERIFY(!empty.url());
        TindrelResourceLink spaced(TindrelResourceLink::Init{.urlString = QStringLiteral("  https://example.org  ")});
        QCOMPARE(spaced.urlString(), u"  https://example.org  ");
        TindrelResourceLink good(TindrelResourceLink::Init{.urlString = QStringLiteral("https://example.org/a?b=c")});
        QCOMPARE(good.url(), std::optional<QUrl>(QUrl(QStringLiteral("https://example.org/a?b=c"))));
    }
};

TINDREL_TEST_MAIN(tst_records)
#include "tst_records.moc"
