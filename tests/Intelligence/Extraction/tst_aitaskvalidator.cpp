// Extracted drafts become reviewed proposals: the hard limits, the warnings in order, subjects and saving.
#include "Intelligence/Extraction/AIProposalPersistence.h"
#include "Intelligence/Extraction/AISubjectMapping.h"
#include "Intelligence/Extraction/AITaskValidator.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "ShanghaiCalendar.h"
#include "TestMain.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>

namespace {
// Wednesday 6 May 2026, 09:30 in Shanghai.
const Date now = *shanghai().date({2026, 5, 6, 9, 30, 0, 0});
const std::optional<QLocale> english = QLocale(QLocale::English);

AITaskDraft draft(const QString &title, const QString &deadlineText = {}, std::optional<QString> iso = std::nullopt)
{
    AITaskDraft d;
    d.title = title;
    d.subject = QStringLiteral("Physics");
    d.type = QStringLiteral("assignment");
    d.requirements = QStringLiteral("Write it up");
    d.deadlineText = deadlineText;
    d.deadlineISO = std::move(iso);
    d.estimatedMinutes = 60;
    d.confidence = 0.9;
    return d;
}

Result<QList<AIValidatedTask>, AIFailure> validate(const QList<AITaskDraft> &drafts, const QString &notice,
                                                   const QStringList &subjects = {QStringLiteral("Physics SL")},
                                                   const QSet<QString> &existing = {})
{
    return AITaskValidator::validate({drafts}, notice, now, shanghai(), existing, subjects, english);
}
} // namespace

class tst_aitaskvalidator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decoding()
    {
        auto parse = [](const char *json) { return AITaskExtraction::fromJson(QJsonDocument::fromJson(json).object()); };
        QCOMPARE(parse(R"({"tasks":[]})")->tasks.size(), 0);
        const char *full = R"({"tasks":[{"title":"Lab","subject":"Chem","type":"practical","requirements":"r","deadlineText":"",
            "deadlineISO":null,"estimatedMinutes":45,"confidence":0.9,"notes":"dropped"}]})";
        const auto first = parse(full);
        QVERIFY(first && !first->tasks[0].deadlineISO && !first->tasks[0].importanceSignal);
        QVERIFY(!first->toJson().value(QStringLiteral("tasks")).toArray()[0].toObject().contains(QStringLiteral("notes")));
        QVERIFY(parse(full)->tasks[0].id != first->tasks[0].id);
        QVERIFY(!parse(R"({"tasks":[{"title":"Lab","subject":"","type":"exam","requirements":"","deadlineText":"","estimatedMinutes":45.5,"confidence":1}]})"));
        QVERIFY(!parse(R"({"tasks":[{"title":"Lab","subject":"","type":"exam","requirements":"","deadlineText":"","estimatedMinutes":null,"confidence":1}]})"));
        QVERIFY(!parse(R"({"tasks":[{"title":"Lab","subject":"","type":"exam","requirements":"","estimatedMinutes":5,"confidence":1}]})"));
    }

    void hardLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("blank title") << "title" << "   " << false;
        QTest::newRow("200 characters") << "title" << QString(200, QLatin1Char('t')) << true;
        QTest::newRow("201 characters") << "title" << QString(201, QLatin1Char('t')) << false;
        QTest::newRow("Exam") << "type" << "Exam" << false;
        QTest::newRow("exam") << "type" << "exam" << true;
        QTest::newRow("confidence 1.0") << "confidence" << "1.0" << true;
        QTest::newRow("confidence 1.01") << "confidence" << "1.01" << false;
        QTest::newRow("confidence -0.1") << "confidence" << "-0.1" << false;
        QTest::newRow("0 minutes") << "minutes" << "0" << true;
        QTest::newRow("1440 minutes") << "minutes" << "1440" << true;
        QTest::newRow("-5 minutes") << "minutes" << "-5" << false;
        QTest::newRow("1441 minutes") << "minutes" << "1441" << false;
    }

    void hardLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        AITaskDraft d = draft(QStringLiteral("Lab"));
        if (field == QLatin1String("title"))
            d.title = value;
        else if (field == QLatin1String("type"))
            d.type = value;
        else if (field == QLatin1String("confidence"))
            d.confidence = value.toDouble();
        else
            d.estimatedMinutes = value.toLongLong();
        const auto result = validate({draft(QStringLiteral("First")), d}, QStringLiteral("notice"));
        QCOMPARE(bool(result), accepted);
        if (!accepted)
            QCOMPARE(result.error(), AIFailure::of(AIOutputError::invalidDraft));
    }

    void counts()
    {
        QList<AITaskDraft> twelve;
        for (int i = 0; i < 12; ++i)
            twelve.append(draft(QStringLiteral("T%1").arg(i)));
        QCOMPARE(validate(twelve, QStringLiteral("n"))->size(), 12);
        QVERIFY(!validate(twelve + QList{draft(QStringLiteral("T13"))}, QStringLiteral("n")));
        QVERIFY(validate({}, QStringLiteral("n"))->isEmpty());
    }

    void warningsInOrder()
    {
        const QString notice = QStringLiteral("Lab report due tomorrow. Bring it next lesson.");
        AITaskDraft all = draft(QStringLiteral(" Lab report "), QStringLiteral("tomorrow"), QStringLiteral("2026-05-08"));
        all.type = QStringLiteral("custom");
        all.customTypeName = QStringLiteral("  Lab Write-up ");
        all.subject = QStringLiteral("Art");
        const auto result = validate({all, draft(QStringLiteral("lab report "), QStringLiteral("next lesson"))}, notice);
        QVERIFY(result);
        const AIValidatedTask &first = (*result)[0];
        QCOMPARE(first.title, QStringLiteral("Lab report"));
        QCOMPARE(first.deadline, shanghai().date({2026, 5, 7, 23, 59, 0, 0}));
        QCOMPARE(first.warnings, (QStringList{QStringLiteral("The model's date disagreed with the source; the source date was used."),
                                              QStringLiteral("Review or choose the task type."),
                                              QStringLiteral("Choose a subject: Art")}));
        QCOMPARE(first.customTypeName, std::optional<QString>(QStringLiteral("Lab Write-up")));
        QCOMPARE(first.subject, QString());
        QVERIFY(first.needsReview && first.isIncluded && !first.isReviewed && !first.priorityWasSelected);
        const AIValidatedTask &second = (*result)[1];
        QCOMPARE(second.warnings, (QStringList{QStringLiteral("A task with this title already exists."),
                                               QStringLiteral("The deadline needs confirmation.")}));
        QCOMPARE(second.subject, QStringLiteral("Physics SL"));
        QVERIFY(!second.deadline);

        const auto chinese = AITaskValidator::validate({{all}}, notice, now, shanghai(), {}, {}, QLocale(QLocale::Chinese));
        QVERIFY(chinese->first().warnings.contains(QString::fromUtf8("请核对或选择任务类型。")));
        QCOMPARE(chinese->first().subject, QStringLiteral("Art")); // no list: the model's subject stands
        const auto known = validate({draft(QStringLiteral("Essay"))}, notice, {}, {QStringLiteral("essay")});
        QCOMPARE(known->first().warnings, QStringList{QStringLiteral("A task with this title already exists.")});
    }

    void datesOnlyFromTheSource()
    {
        const QString notice = QString::fromUtf8("明天交实验报告。Yesterday's quiz 2026-05-05 was missed.");
        const auto result = validate({draft(QStringLiteral("A"), QString::fromUtf8("明天")),
                                      draft(QStringLiteral("B"), QString(), QStringLiteral("2026-05-09")),
                                      draft(QStringLiteral("C"), QStringLiteral("2026-05-05")),
                                      draft(QStringLiteral("D"), QStringLiteral("2026-05-05"), QStringLiteral("2026-05-05T23:59:00+08:00"))},
                                     notice);
        QVERIFY(result);
        QCOMPARE((*result)[0].deadline, shanghai().date({2026, 5, 7, 23, 59, 0, 0}));
        QVERIFY((*result)[0].warnings.isEmpty());
        QCOMPARE((*result)[0].priority, 2); // due within two days
        QVERIFY(!(*result)[1].deadline);
        QCOMPARE((*result)[1].warnings, QStringList{QStringLiteral("A date was suggested without source wording.")});
        QCOMPARE((*result)[2].warnings, QStringList{QStringLiteral("The suggested deadline is in the past.")});
        QCOMPARE((*result)[3].warnings, QStringList{QStringLiteral("The suggested deadline is in the past.")});
        QVERIFY(!AITaskValidator::parseDate(QStringLiteral("2026-02-30"), shanghai()));
        QVERIFY(!AITaskValidator::parseDate(QStringLiteral("2026-05-05 10:00:00+08:00"), shanghai()));
        QCOMPARE(AITaskValidator::parseDate(QStringLiteral("2026-05-05T10:00:00+08:00"), shanghai()),
                 shanghai().date({2026, 5, 5, 10, 0, 0, 0}));
    }

    // An IB notice's dates in words: read from the notice, with the weekday it names checked.
    void englishNoticeDates()
    {
        const QString notice = QStringLiteral("Biology lab report due Tuesday 22 December. Mock exam on Saturday 19 December. "
                                              "Essay due Wednesday 23 December... no, Friday 23 December.");
        const auto result = validate({draft(QStringLiteral("Lab report"), QStringLiteral("22 December"), QStringLiteral("2026-12-22")),
                                      draft(QStringLiteral("Mock exam"), QStringLiteral("Saturday 19 December"), QStringLiteral("2026-12-19")),
                                      draft(QStringLiteral("Essay"), QStringLiteral("Friday 23 December"), QStringLiteral("2026-12-23"))},
                                     notice);
        QVERIFY(result);
        QCOMPARE((*result)[0].deadline, shanghai().date({2026, 12, 22, 23, 59, 0, 0}));
        QCOMPARE((*result)[0].deadlineText, QStringLiteral("Tuesday 22 December"));
        QVERIFY((*result)[0].warnings.isEmpty());
        QCOMPARE((*result)[1].deadline, shanghai().date({2026, 12, 19, 23, 59, 0, 0}));
        QVERIFY((*result)[1].warnings.isEmpty());
        // 23 December 2026 is a Wednesday: the notice contradicts itself, so the model's date is not taken.
        QVERIFY(!(*result)[2].deadline);
        QCOMPARE((*result)[2].warnings, QStringList{QStringLiteral("The deadline needs confirmation.")});
    }

    void importanceMustBeBacked()
    {
        AITaskDraft claimed = draft(QStringLiteral("Essay"));
        claimed.importanceSignal = QStringLiteral("mandatory");
        claimed.type = QStringLiteral("exam");
        claimed.estimatedMinutes = 600;
        QCOMPARE(validate({claimed}, QStringLiteral("Essay on WWI"))->first().priority, 1);
        QCOMPARE(validate({claimed}, QStringLiteral("Essay on WWI, important"))->first().priority, 2);
    }

    void subjects_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("resolved");
        auto u = [](const char *t) { return QString::fromUtf8(t); };
        const QStringList maths{u("Mathematics AA HL"), u("Mathematics AI SL")};
        QTest::newRow("qualified") << u("Maths AA HL") << maths << u("Mathematics AA HL");
        QTest::newRow("two matches") << u("Maths") << maths << QString();
        QTest::newRow("one match") << u("Maths") << QStringList{u("Mathematics AA HL")} << u("Mathematics AA HL");
        QTest::newRow("数学") << u("数学") << QStringList{u("Mathematics AA HL")} << u("Mathematics AA HL");
        QTest::newRow("數學") << u("數學") << QStringList{u("Mathematics AA HL")} << u("Mathematics AA HL");
        const QStringList english{u("English A: Language and Literature HL"), u("English B HL")};
        QTest::newRow("exact key") << u("English B HL") << english << u("English B HL");
        QTest::newRow("English alone") << u("English") << english << QString();
        QTest::newRow("two exact") << u("Physics HL") << QStringList{u("Physics HL"), u("PHYSICS HL")} << QString();
        QTest::newRow("full-width") << u("Physics ＨＬ") << QStringList{u("Physics HL"), u("Physics SL")} << u("Physics HL");
        QTest::newRow("punctuation only") << u("—!") << QStringList{u("Physics HL")} << QString();
    }

    void subjects()
    {
        QFETCH(QString, subject);
        QFETCH(QStringList, options);
        QFETCH(QString, resolved);
        QCOMPARE(AISubjectMapping::resolve(subject, options).value_or(QString()), resolved);
    }

    void subjectMatches()
    {
        using AISubjectMapping::matches;
        QVERIFY(!matches(QStringLiteral("Economics SL"), QStringLiteral("Economics HL")));
        QVERIFY(matches(QStringLiteral("History"), QStringLiteral("History HL")));
        QVERIFY(!matches(QStringLiteral("Business Management"), QStringLiteral("Business Management HL")));
        QVERIFY(!matches(QStringLiteral("Art"), QStringLiteral("Visual Arts HL")));
        QVERIFY(matches(QStringLiteral("Computer Science"), QStringLiteral("Computer Science HL")));
        QVERIFY(!matches(QStringLiteral("Maths AA HL"), QStringLiteral("Mathematics: Analysis and Approaches HL")));
        QCOMPARE(AISubjectMapping::key(QStringLiteral("Mathematics: Analysis & Approaches HL")),
                 QStringLiteral("mathematicsanalysisapproacheshl"));
        QCOMPARE(AISubjectMapping::key(QStringLiteral("Économie")), QStringLiteral("economie"));
    }

    void savingAcceptedProposals()
    {
        QTemporaryDir dir;
        ManualClock clock(now);
        NotificationCenter center;
        TindrelTaskPersistence persistence(nullptr, &center);
        auto container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        AISmartPriorityState priority(dir.filePath(QStringLiteral("State")), &persistence);
        auto course = [&context](const QString &name, bool archived, const QString &original = {}) {
            return context.insert(std::make_unique<TindrelCourse>(QUuid::createUuid(), name,
                                                                  original.isEmpty() ? std::nullopt : std::optional(original),
                                                                  std::nullopt, std::nullopt, Curriculum::ib, QStringList{},
                                                                  std::nullopt, std::nullopt, std::nullopt, archived, false,
                                                                  std::nullopt));
        };
        TindrelCourse *physics = course(QStringLiteral("Physics HL"), false);
        course(QStringLiteral("Physics SL"), true);
        TindrelCourse *chemistry = course(QStringLiteral("Mr B's class"), false, QStringLiteral("Chemistry SL"));
        QVERIFY(context.save());
        const QList<TindrelCourse *> courses = context.fetch<TindrelCourse>().value();
        const AIProposalPersistence::Services services{&context, &persistence, &priority, &clock, &shanghai()};

        auto proposal = [](const QString &title, const QString &subject) {
            AIValidatedTask p;
            p.id = QUuid::createUuid();
            p.title = title;
            p.subject = subject;
            p.type = QStringLiteral("assignment");
            return p;
        };
        AIValidatedTask unconfirmed = proposal(QStringLiteral("Third"), QString());
        unconfirmed.needsReview = true;
        const QList<AIValidatedTask> batch{proposal(QStringLiteral("First"), QStringLiteral("Physics")),
                                           proposal(QStringLiteral("Second"), QStringLiteral("Chemistry")), unconfirmed};
        QCOMPARE(AIProposalPersistence::create(batch, courses, services).error(), AIFailure::of(AIOutputError::invalidDraft));
        QCOMPARE(context.fetchCount<TindrelTask>().value(), qsizetype(0));
        QVERIFY(!AIProposalPersistence::create({}, courses, services));
        AIValidatedTask capital = proposal(QStringLiteral("C"), QString());
        capital.type = QStringLiteral("Custom");
        QVERIFY(!AIProposalPersistence::create({capital}, courses, services));

        QList<AIValidatedTask> accepted = batch;
        accepted[2].isReviewed = true;
        accepted[2].type = QStringLiteral("custom");
        accepted[2].customTypeName = QString(60, QLatin1Char('c'));
        accepted[2].priority = 2;
        accepted[2].priorityWasSelected = true;
        accepted[0].deadline = now.addingSeconds(86400);
        accepted[0].requirements = QString();
        QVERIFY(AIProposalPersistence::create(accepted, courses, services));
        QList<TindrelTask *> saved = context.fetch<TindrelTask>().value();
        std::sort(saved.begin(), saved.end(), [](auto *a, auto *b) { return a->title() < b->title(); });
        QCOMPARE(saved.size(), 3);
        TindrelTask *first = saved[0];
        QCOMPARE(first->courseID(), std::optional(physics->id()));
        QVERIFY(first->hasDeadline());
        QCOMPARE(first->detail(), std::optional(QString()));
        QVERIFY(first->id() != accepted[0].id);
        QCOMPARE(saved[1]->courseID(), std::optional(chemistry->id()));
        TindrelTask *third = saved[2];
        QVERIFY(!third->hasDeadline());
        QVERIFY(!third->customTypeName());
        QVERIFY(!third->courseID());
        const auto defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d.ini")));
        QVERIFY(!priority.followsAutomatic(*third, *defaults));
        QVERIFY(priority.followsAutomatic(*first, *defaults));

        // Another screen's unsaved change in the main context is saved on its own first: a refused
        // save of the new tasks never takes it back with them.
        first->setTitle(QStringLiteral("First, renamed elsewhere"));
        QVERIFY(context.hasChanges());
        QVERIFY(AIProposalPersistence::create({proposal(QStringLiteral("Fourth"), QString())}, courses, services));
        QVERIFY(!context.hasChanges());
        QCOMPARE(context.fetchCount<TindrelTask>().value(), qsizetype(4));
        QCOMPARE(first->title(), QStringLiteral("First, renamed elsewhere"));
    }
};

TINDREL_TEST_MAIN(tst_aitaskvalidator)
#include "tst_aitaskvalidator.moc"
