#include "Models/TaskPriority.h"
#include "Models/TaskType.h"

#include "TestMain.h"

class tst_tasktypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rawValues();
    void typeDefaults_data();
    void typeDefaults();
    void defaultTitle_data();
    void defaultTitle();
    void subjectOptions_data();
    void subjectOptions();
    void availableTypes_data();
    void availableTypes();
    void normalizedCustomName_data();
    void normalizedCustomName();
    void localizedStageName_data();
    void localizedStageName();
    void progressState();
};

void tst_tasktypes::rawValues()
{
    QStringList raws;
    for (TaskType type : TaskType::allCases()) {
        raws << type.rawValue();
        QCOMPARE(TaskType::fromRawValue(type.rawValue()), std::optional<TaskType>(type));
    }
    QCOMPARE(raws, QStringList({"assignment", "practical", "revision", "ia", "ee", "tok", "cas", "exam", "event",
                                "custom"}));
    QVERIFY(!TaskType::fromRawValue(u"IA"));
    QVERIFY(!TaskType::fromRawValue(u"homework"));
    QVERIFY(!TaskType::fromRawValue(u""));

    QVERIFY(!TaskPriority::fromRawValue(3));
    QVERIFY(!TaskPriority::fromRawValue(-1));
    QCOMPARE(TaskPriority::fromRawValue(2)->rawValue(), 2);
    QCOMPARE(TaskPriority(TaskPriority::medium).tint(), ModelColors::blue());
}

void tst_tasktypes::typeDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("firstStage");
    QTest::addColumn<int>("stageCount");
    QTest::addColumn<bool>("stageProgress");
    QTest::addColumn<bool>("usesDeadline");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("tracks");

    QTest::newRow("assignment") << int(TaskType::assignment) << "Not started" << 4 << false << true << 7 << true;
    QTest::newRow("practical") << int(TaskType::practical) << "Plan" << 5 << true << true << 14 << true;
    QTest::newRow("revision") << int(TaskType::revision) << "Plan" << 5 << true << false << 0 << true;
    QTest::newRow("ia") << int(TaskType::ia) << "Research Question" << 6 << true << true << 30 << true;
    QTest::newRow("ee") << int(TaskType::ee) << "Topic" << 6 << true << true << 90 << true;
    QTest::newRow("tok") << int(TaskType::tok) << "Prompt" << 4 << true << true << 30 << true;
    QTest::newRow("cas") << int(TaskType::cas) << "Plan" << 5 << true << false << 0 << true;
    QTest::newRow("exam") << int(TaskType::exam) << "Planning" << 4 << false << true << 21 << false;
    QTest::newRow("event") << int(TaskType::event) << "Planned" << 3 << false << true << 14 << false;
    QTest::newRow("custom") << int(TaskType::custom) << "Not started" << 4 << false << false << 0 << false;
}

void tst_tasktypes::typeDefaults()
{
    QFETCH(int, type);
    QFETCH(QString, firstStage);
    const TaskType t(static_cast<TaskType::Value>(type));
    QCOMPARE(t.defaultStage(), firstStage);
    QFETCH(int, stageCount);
    QCOMPARE(t.stageOptions().size(), stageCount);
    QFETCH(bool, stageProgress);
    const ProgressState state = t.defaultProgressState();
    QCOMPARE(state.isStage(), stageProgress);
    if (stageProgress)
        QCOMPARE(state.stageValue(), std::optional<QString>(firstStage));
    else
        QCOMPARE(state.percentageValue(), std::optional<double>(0.0));
    QFETCH(bool, usesDeadline);
    QCOMPARE(t.usesDeadlineByDefault(), usesDeadline);
    QFETCH(int, offset);
    QCOMPARE(t.recommendedDeadlineOffset(), offset);
    QFETCH(bool, tracks);
    QCOMPARE(t.tracksProgressByDefault(), tracks);
    // Every stage a type offers is known to the display table.
    for (const QString &stage : t.stageOptions())
        QCOMPARE(TaskType::localizedStageName(stage), stage);
}

void tst_tasktypes::defaultTitle_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expected");

    for (TaskType type : TaskType::allCases()) {
        const QByteArray raw = type.rawValue().toLatin1();
        QTest::newRow(raw + " General") << int(type) << "General" << type.titlePlaceholder();
        QTest::newRow(raw + " general key") << int(type) << "通用" << type.titlePlaceholder();
        QTest::newRow(raw + " empty") << int(type) << "" << type.titlePlaceholder();
    }
    QTest::newRow("assignment lower-case general") << int(TaskType::assignment) << "general" << "general Assignment";
    QTest::newRow("exam") << int(TaskType::exam) << "Physics HL" << "Physics HL Exam";
    QTest::newRow("ia") << int(TaskType::ia) << "Chemistry HL" << "Chemistry HL IA";
    QTest::newRow("ee any subject") << int(TaskType::ee) << "History HL" << "EE";
    QTest::newRow("tok") << int(TaskType::tok) << "TOK" << "TOK Exhibition";
    QTest::newRow("event") << int(TaskType::event) << "Physics HL" << "University Talk";
    QTest::newRow("padded General is a subject") << int(TaskType::ia) << " General" << " General IA";
}

void tst_tasktypes::defaultTitle()
{
    QFETCH(int, type);
    QFETCH(QString, subject);
    QFETCH(QString, expected);
    QCOMPARE(TaskType(static_cast<TaskType::Value>(type)).defaultTitle(subject), expected);
}

void tst_tasktypes::subjectOptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("curriculum");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("expected");

    const QStringList mixed{"Physics HL", "TOK", "EE"};
    QTest::newRow("ia ib drops core") << int(TaskType::ia) << int(Curriculum::ib) << mixed << QStringList()
                                      << QStringList{"Physics HL"};
    QTest::newRow("ia igcse keeps all") << int(TaskType::ia) << int(Curriculum::igcse) << mixed << QStringList()
                                        << mixed;
    QTest::newRow("repeats stay") << int(TaskType::exam) << int(Curriculum::ib)
                                  << QStringList{"Physics HL", "Physics HL"} << QStringList()
                                  << QStringList{"Physics HL", "Physics HL"};
    QTest::newRow("ee selected") << int(TaskType::ee) << int(Curriculum::ib) << mixed << QStringList()
                                 << QStringList{"EE"};
    QTest::newRow("cas not selected") << int(TaskType::cas) << int(Curriculum::ib) << mixed << QStringList()
                                      << QStringList();
    QTest::newRow("custom unique") << int(TaskType::custom) << int(Curriculum::ib)
                                   << QStringList{"Physics HL", "通用"} << QStringList{"Physics HL"}
                                   << QStringList{"通用", "Physics HL"};
    QTest::newRow("event with extra") << int(TaskType::event) << int(Curriculum::igcse)
                                      << QStringList{"Mathematics"} << QStringList{"补习", "其他"}
                                      << QStringList{"通用", "Mathematics", "补习", "其他"};
}

void tst_tasktypes::subjectOptions()
{
    QFETCH(int, type);
    QFETCH(int, curriculum);
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, expected);
    QCOMPARE(TaskType(static_cast<TaskType::Value>(type))
                 .subjectOptions(static_cast<Curriculum::Value>(curriculum), subjects, extra),
             expected);
}

void tst_tasktypes::availableTypes_data()
{
    QTest::addColumn<int>("curriculum");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("ib core only") << int(Curriculum::ib) << QStringList{"TOK", "EE", "CAS"}
                                  << QStringList{"ee", "tok", "cas", "event", "custom"};
    QTest::newRow("ib full") << int(Curriculum::ib) << QStringList{"CAS", "Physics HL", "TOK"}
                             << QStringList{"assignment", "ia", "exam", "tok", "cas", "event", "custom"};
    QTest::newRow("ib nothing") << int(Curriculum::ib) << QStringList() << QStringList{"event", "custom"};
    QTest::newRow("igcse") << int(Curriculum::igcse) << QStringList{"Mathematics"}
                           << QStringList{"assignment", "practical", "revision", "exam", "event", "custom"};
    QTest::newRow("igcse ignores core") << int(Curriculum::igcse) << QStringList{"EE"}
                                        << QStringList{"assignment", "practical", "revision", "exam", "event",
                                                       "custom"};
    QTest::newRow("igcse nothing") << int(Curriculum::igcse) << QStringList() << QStringList{"event", "custom"};
}

void tst_tasktypes::availableTypes()
{
    QFETCH(int, curriculum);
    QFETCH(QStringList, subjects);
    QFETCH(QStringList, expected);
    QStringList raws;
    for (TaskType type : TaskType::availableTypes(static_cast<Curriculum::Value>(curriculum), subjects))
        raws << type.rawValue();
    QCOMPARE(raws, expected);
}

void tst_tasktypes::normalizedCustomName_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("expected");

    using Name = std::optional<QString>;
    QTest::newRow("none") << Name() << Name();
    QTest::newRow("padded") << Name("  Lab week \n") << Name("Lab week");
    QTest::newRow("blanks") << Name("   ") << Name();
    QTest::newRow("48 characters") << Name(QString(48, u'a')) << Name(QString(48, u'a'));
    QTest::newRow("49 characters") << Name(QString(49, u'a')) << Name();
    QTest::newRow("line break inside") << Name("Lab\nweek") << Name();
    QTest::newRow("line separator inside") << Name(QStringLiteral("Lab\u2028week")) << Name();
    QTest::newRow("control character") << Name(QStringLiteral("Lab\u0007week")) << Name();
    // 40 emoji of five code units of UTF-8 each: few characters, too many bytes.
    QString wide;
    for (int i = 0; i < 40; ++i)
        wide += QStringLiteral("\u2764\uFE0F");
    QTest::newRow("40 characters, 240 bytes") << Name(wide) << Name();
    QString flags;
    for (int i = 0; i < 24; ++i)
        flags += QStringLiteral("🇨🇳");
    QTest::newRow("24 flags are 24 characters, 192 bytes") << Name(flags) << Name(flags);
}

void tst_tasktypes::normalizedCustomName()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(TaskType::normalizedCustomName(name), expected);
}

void tst_tasktypes::localizedStageName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("alias") << "研究问题" << "Research Question";
    QTest::newRow("english") << "Planning" << "Planning";
    QTest::newRow("name no type offers") << "反馈" << "Feedback";
    QTest::newRow("self-typed") << "Lab week" << "Lab week";
    QTest::newRow("case-sensitive") << "planning" << "planning";
}

void tst_tasktypes::localizedStageName()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(TaskType::localizedStageName(stored), shown);
}

void tst_tasktypes::progressState()
{
    const ProgressState stage = ProgressState::stage(QStringLiteral("最终提交"));
    QCOMPARE(stage.kind(), ProgressKind(ProgressKind::stage));
    QCOMPARE(stage.label(), QStringLiteral("Stage"));
    QCOMPARE(stage.valueText(), QStringLiteral("Final Submission"));
    QVERIFY(!stage.percentageValue());

    const ProgressState half = ProgressState::percentage(0.5);
    QCOMPARE(half.label(), QStringLiteral("Progress"));
    QVERIFY(half.valueText().contains(QStringLiteral("50")));
    QVERIFY(!half.stageValue());
    QCOMPARE(ProgressKind::fromRawValue(u"Stage"), std::nullopt);
}

TINDREL_TEST_MAIN(tst_tasktypes)
#include "tst_tasktypes.moc"
