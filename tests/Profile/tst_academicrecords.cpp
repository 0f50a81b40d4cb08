#include "Models/ModelContainer.h"
#include "Models/TindrelAssessment.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelTopic.h"
#include "Platform/Clock.h"
#include "Profile/AcademicPlanningSection.h"
#include "Profile/AcademicRecords.h"
#include "Profile/AssessmentEditorForm.h"
#include "Profile/TopicEditorForm.h"

#include "TestMain.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {

const QString physics = QStringLiteral("Physics HL");
const QUuid courseA = QUuid::fromString(QStringLiteral("{6a1f6f43-7c1d-4b5e-9d7e-111111111111}"));
const QUuid courseB = QUuid::fromString(QStringLiteral("{6a1f6f43-7c1d-4b5e-9d7e-222222222222}"));

struct Store
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;

    Store()
    {
        auto opened = ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models());
        if (opened)
            container = std::move(opened.value());
    }
    ModelContext &context() const { return *container->mainContext(); }

    // Every write of the table is refused from now on, as a full disk would.
    void refuseWrites(const char *table) const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(context().storePath().toUtf8().constData(), &db);
        const QByteArray sql = QByteArray("CREATE TRIGGER refuse_insert BEFORE INSERT ON ") + table
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END; CREATE TRIGGER refuse_update BEFORE UPDATE ON " + table
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

TindrelTopic *addTopic(ModelContext &c, const QString &title, const QString &subject, std::optional<QUuid> course = {})
{
    TindrelTopic::Init init;
    init.title = title;
    init.subject = subject;
    init.courseID = course;
    init.createdDate = Date(0);
    return c.insert(std::make_unique<TindrelTopic>(init));
}

TindrelAssessment *addAssessment(ModelContext &c, const QString &title, double earned, double maximum, double date,
                                 const QString &subject = physics, std::optional<QUuid> course = {})
{
    return c.insert(std::make_unique<TindrelAssessment>(QUuid::createUuid(), title, subject, earned, maximum, Date(date),
                                                        AssessmentType::quiz, QString(), course, Date(0)));
}

TindrelTask *addSchoolResult(ModelContext &c, const QString &title, double deadline, std::optional<double> earned,
                             std::optional<double> possible, const QString &grade = {}, double created = 0)
{
    auto *task = c.insert(std::make_unique<TindrelTask>(QUuid::createUuid(), title, physics, TaskType::assignment,
                                                        Date(deadline), true, false, ProgressState::percentage(0),
                                                        QString(), Date(created), false, std::nullopt, 1, std::nullopt));
    task->setExternalSourceRawValue(QStringLiteral("manageBac"));
    task->setRemoteScoreEarned(earned);
    task->setRemoteScorePossible(possible);
    if (!grade.isEmpty())
        task->setRemoteGradeText(grade);
    return task;
}

template <typename T>
QList<T *> all(ModelContext &c)
{
    return c.fetch<T>().value();
}

} // namespace

class tst_academicrecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void membership_data()
    {
        QTest::addColumn<QString>("recordSubject");
        QTest::addColumn<QString>("recordCourse");
        QTest::addColumn<QString>("sectionCourse");
        QTest::addColumn<bool>("belongs");
        const QString a = courseA.toString(), b = courseB.toString();
        QTest::newRow("same subject, no course") << physics << QString() << QString() << true;
        QTest::newRow("letter case differs") << QStringLiteral("physics hl") << QString() << QString() << false;
        QTest::newRow("trailing space") << physics + u' ' << QString() << QString() << false;
        QTest::newRow("other subject, same course") << QStringLiteral("Chemistry") << a << a << true;
        QTest::newRow("other subject, other course") << QStringLiteral("Chemistry") << b << a << false;
        QTest::newRow("course on record only") << QStringLiteral("Chemistry") << a << QString() << false;
        QTest::newRow("same subject, other course") << physics << b << a << true;
    }
    void membership()
    {
        QFETCH(QString, recordSubject);
        QFETCH(QString, recordCourse);
        QFETCH(QString, sectionCourse);
        QFETCH(bool, belongs);
        const auto id = [](const QString &t) { return t.isEmpty() ? std::nullopt : std::optional(QUuid(t)); };
        QCOMPARE(AcademicRecords::belongs(recordSubject, id(recordCourse), physics, id(sectionCourse)), belongs);
    }

    void topicSaveBoundsAndTrims_data()
    {
        QTest::addColumn<double>("mastery");
        QTest::addColumn<double>("stored");
        QTest::newRow("above one") << 1.4 << 1.0;
        QTest::newRow("below zero") << -0.2 << 0.0;
        QTest::newRow("within") << 0.35 << 0.35;
    }
    void topicSaveBoundsAndTrims()
    {
        QFETCH(double, mastery);
        QFETCH(double, stored);
        Store store;
        auto state = TopicEditorState::forNew(physics, std::nullopt);
        state.title = QStringLiteral("  Kinematics \n");
        state.notes = QStringLiteral("  keep\n spaces ");
        state.mastery = mastery;
        QVERIFY(AcademicRecords::saveTopic(store.context(), state, Date(500)));
        const auto topics = all<TindrelTopic>(store.context());
        QCOMPARE(topics.size(), 1);
        QCOMPARE(topics[0]->title(), QStringLiteral("Kinematics"));
        QCOMPARE(topics[0]->notes(), state.notes);
        QCOMPARE(topics[0]->mastery(), stored);
        QCOMPARE(topics[0]->createdDate(), Date(500));
        QCOMPARE(topics[0]->courseID(), std::nullopt);
        QVERIFY(!store.context().hasChanges());
    }

    void editingATopicKeepsItsSubjectAndCourse()
    {
        Store store;
        TindrelTopic *topic = addTopic(store.context(), QStringLiteral("Waves"), physics, courseA);
        QVERIFY(store.context().save());
        auto state = TopicEditorState::forTopic(*topic);
        QVERIFY(state.id != topic->id());
        state.subject = QStringLiteral("Chemistry");
        state.courseID = courseB;
        state.title = QStringLiteral("Waves and optics");
        QVERIFY(AcademicRecords::saveTopic(store.context(), state, Date(0)));
        QCOMPARE(topic->subject(), physics);
        QCOMPARE(topic->courseID(), courseA);
        QCOMPARE(topic->title(), QStringLiteral("Waves and optics"));
    }

    void assessmentSaveBounds_data()
    {
        QTest::addColumn<double>("earned");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("storedEarned");
        QTest::addColumn<double>("storedMaximum");
        QTest::addColumn<double>("fraction");
        QTest::newRow("maximum zero") << 5.0 << 0.0 << 5.0 << 0.01 << 1.0;
        QTest::newRow("negative earned") << -3.0 << 10.0 << 0.0 << 10.0 << 0.0;
        QTest::newRow("above the maximum") << 12.0 << 10.0 << 12.0 << 10.0 << 1.0;
        QTest::newRow("plain") << 8.0 << 10.0 << 8.0 << 10.0 << 0.8;
    }
    void assessmentSaveBounds()
    {
        QFETCH(double, earned);
        QFETCH(double, maximum);
        Store store;
        auto state = AssessmentEditorState::forNew(physics, courseA, Date(1000));
        QCOMPARE(state.maximumScore, 100.0);
        QCOMPARE(state.type.rawValue(), QStringLiteral("quiz"));
        state.title = QStringLiteral(" Unit test ");
        state.earnedScore = earned;
        state.maximumScore = maximum;
        state.type = AssessmentType::lab;
        QVERIFY(AcademicRecords::saveAssessment(store.context(), state, Date(2000)));
        const auto stored = all<TindrelAssessment>(store.context());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0]->title(), QStringLiteral("Unit test"));
        QTEST(stored[0]->earnedScore(), "storedEarned");
        QTEST(stored[0]->maximumScore(), "storedMaximum");
        QTEST(stored[0]->percentage(), "fraction");
        QCOMPARE(stored[0]->typeRawValue(), QStringLiteral("lab"));
        QCOMPARE(stored[0]->courseID(), courseA);
        QCOMPARE(stored[0]->date(), Date(1000));
        QCOMPARE(stored[0]->createdDate(), Date(2000));
    }

    void nonFiniteInputIsRefused()
    {
        Store store;
        const double nan = std::numeric_limits<double>::quiet_NaN();
        auto topic = TopicEditorState::forNew(physics, std::nullopt);
        topic.title = QStringLiteral("Fields");
        topic.mastery = nan;
        QVERIFY(!topic.canSave());
        auto savedTopic = AcademicRecords::saveTopic(store.context(), topic, Date(0));
        QVERIFY(!savedTopic);
        QCOMPARE(savedTopic.error().kind, AcademicRecordError::Kind::invalidInput);

        auto assessment = AssessmentEditorState::forNew(physics, std::nullopt, Date(0));
        assessment.title = QStringLiteral("Mock");
        assessment.earnedScore = std::numeric_limits<double>::infinity();
        QVERIFY(!assessment.canSave());
        QVERIFY(!AcademicRecords::saveAssessment(store.context(), assessment, Date(0)));
        QVERIFY(all<TindrelTopic>(store.context()).isEmpty());
        QVERIFY(all<TindrelAssessment>(store.context()).isEmpty());
    }

    void savingIntoARecordDeletedMeanwhileIsReported()
    {
        Store store;
        TindrelTopic *topic = addTopic(store.context(), QStringLiteral("Waves"), physics);
        TindrelAssessment *assessment = addAssessment(store.context(), QStringLiteral("Quiz 1"), 5, 10, 100);
        QVERIFY(store.context().save());
        auto topicState = TopicEditorState::forTopic(*topic);
        auto assessmentState = AssessmentEditorState::forAssessment(*assessment);
        store.context().remove(topic);
        store.context().remove(assessment);
        QVERIFY(store.context().save());

        topicState.title = QStringLiteral("Revived");
        const auto savedTopic = AcademicRecords::saveTopic(store.context(), topicState, Date(0));
        QVERIFY(!savedTopic);
        QCOMPARE(savedTopic.error().kind, AcademicRecordError::Kind::topicDeleted);
        const auto savedAssessment = AcademicRecords::saveAssessment(store.context(), assessmentState, Date(0));
        QVERIFY(!savedAssessment);
        QCOMPARE(savedAssessment.error().kind, AcademicRecordError::Kind::assessmentDeleted);
        QVERIFY(all<TindrelTopic>(store.context()).isEmpty());
        QVERIFY(all<TindrelAssessment>(store.context()).isEmpty());
        QVERIFY(!store.context().hasChanges());
    }

    void failedSaveIsReportedAndLeavesNothingPending()
    {
        Store store;
        store.refuseWrites("ZTINDRELTOPIC");
        auto state = TopicEditorState::forNew(physics, std::nullopt);
        state.title = QStringLiteral("Optics");
        const auto saved = AcademicRecords::saveTopic(store.context(), state, Date(0));
        QVERIFY(!saved);
        QCOMPARE(saved.error().kind, AcademicRecordError::Kind::saveFailed);
        QVERIFY(saved.error().description().contains(QStringLiteral("disk full")));
        QVERIFY(!store.context().hasChanges());
        QVERIFY(all<TindrelTopic>(store.context()).isEmpty());
    }

    void gradeEntriesOrderAndAverage()
    {
        Store store;
        ModelContext &c = store.context();
        // Equal dates: the assessment first; later school results on the same day come first.
        addAssessment(c, QStringLiteral("Quiz"), 8, 10, 5000);
        addSchoolResult(c, QStringLiteral("Lab report"), 5000, 45, 50);
        addSchoolResult(c, QStringLiteral("Essay"), 9000, std::nullopt, std::nullopt, QStringLiteral("B+"));
        addSchoolResult(c, QStringLiteral("Ungraded"), 9500, std::nullopt, std::nullopt);
        TindrelTask *archived = addSchoolResult(c, QStringLiteral("Archived"), 9600, 1, 2);
        archived->setArchivedDate(Date(1));
        addAssessment(c, QStringLiteral("Other subject"), 1, 10, 7000, QStringLiteral("Chemistry"));
        QVERIFY(c.save());

        auto assessments = AcademicRecords::assessments(all<TindrelAssessment>(c), physics, std::nullopt);
        auto tasks = all<TindrelTask>(c);
        const auto entries = AcademicRecords::gradeEntries(assessments, tasks, physics, std::nullopt);
        QStringList titles;
        for (const GradeEntry &e : entries)
            titles.append(e.title);
        QCOMPARE(titles, (QStringList{QStringLiteral("Essay"), QStringLiteral("Quiz"), QStringLiteral("Lab report")}));
        QCOMPARE(entries[0].result, QStringLiteral("B+"));
        QVERIFY(!entries[0].fraction);
        const auto average = AcademicRecords::average(entries);
        QVERIFY(average);
        QVERIFY(std::abs(*average - 0.85) < 1e-12);
        QCOMPARE(AcademicRecords::average({entries[0]}), std::nullopt);
    }

    void sectionListsEightNewestAndEditsThroughItsSheets()
    {
        Store store;
        ModelContext &c = store.context();
        for (int i = 0; i < 10; ++i)
            addAssessment(c, QStringLiteral("Quiz %1").arg(i), i, 10, 1000 + i);
        addTopic(c, QStringLiteral("Waves"), physics);
        addTopic(c, QStringLiteral("Atoms"), physics);
        QVERIFY(c.save());

        ManualClock clock(Date(86400));
        AcademicPlanningSection section;
        section.setClock(&clock);
        section.setSubject(physics);
        section.setContext(&c);
        QCOMPARE(section.gradeRows().size(), 8);
        QCOMPARE(section.gradeEntries().size(), 10);
        QCOMPARE(section.gradeRows().first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Quiz 9"));
        QCOMPARE(section.gradeSubtitle(), QStringLiteral("Current average: 45%"));
        QCOMPARE(section.topics().first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Atoms"));

        section.addTopic();
        TopicEditorForm *editor = section.topicEditor();
        QVERIFY(editor);
        QCOMPARE(editor->navigationTitle(), QStringLiteral("Add Topic"));
        QCOMPARE(editor->masteryText(), QStringLiteral("0%"));
        editor->setTitle(QStringLiteral(" \n "));
        QVERIFY(!editor->canSave());
        editor->setTitle(QStringLiteral("Fields"));
        editor->setMastery(0.35);
        QCOMPARE(editor->masteryText(), QStringLiteral("35%"));
        section.saveTopic();
        QVERIFY(!section.topicEditor());
        QCOMPARE(section.topics().size(), 3);

        section.addAssessment();
        AssessmentEditorForm *sheet = section.assessmentEditor();
        QCOMPARE(sheet->date(), Date(86400).toDateTime());
        sheet->setTitle(QStringLiteral("Mock"));
        sheet->enterMaximumScore(QStringLiteral("0"));
        QVERIFY(!sheet->canSave());
        sheet->enterMaximumScore(QStringLiteral("not a number"));
        QCOMPARE(sheet->maximumScore(), 0.0); // the last number stays
        sheet->enterMaximumScore(QStringLiteral("1,000.5"));
        QCOMPARE(sheet->maximumScore(), 1000.5);
        QVERIFY(sheet->canSave());
        // The date field moves the day and keeps the time; text that is no date keeps the date.
        const QTime time = sheet->date().toLocalTime().time();
        sheet->enterDate(QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat));
        QCOMPARE(sheet->date().toLocalTime().date(), QDate(2026, 3, 9));
        QCOMPARE(sheet->date().toLocalTime().time(), time);
        sheet->enterDate(QStringLiteral("next week"));
        QCOMPARE(sheet->date().toLocalTime().date(), QDate(2026, 3, 9));
        QCOMPARE(sheet->dateText(), QLocale().toString(QDate(2026, 3, 9), QLocale::ShortFormat));
        section.closeAssessmentEditor();
        QCOMPARE(all<TindrelAssessment>(c).size(), 10);
    }
};

TINDREL_TEST_MAIN(tst_academicrecords)
#include "tst_academicrecords.moc"
