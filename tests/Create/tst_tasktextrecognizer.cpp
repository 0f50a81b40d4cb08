#include "Create/TaskTextRecognizer.h"

#include "TestMain.h"

#include <QtCore/QTimeZone>

namespace {

Calendar newYork()
{
    return Calendar(QTimeZone("America/New_York"), QLocale(QLocale::English, QLocale::UnitedStates));
}

/** Noon in New York on an ISO day ("2026-03-04"). */
Date noonOn(const QString &isoDay)
{
    const QDate day = QDate::fromString(isoDay, Qt::ISODate);
    DateComponents c{day.year(), day.month(), day.day(), 12, 0, 0, 0};
    return *newYork().date(c);
}

QList<TaskType> allTypes()
{
    const auto cases = TaskType::allCases();
    return QList<TaskType>(cases.begin(), cases.end());
}

QList<TaskType> igcseTypes()
{
    return {TaskType::assignment, TaskType::practical, TaskType::revision, TaskType::exam, TaskType::event, TaskType::custom};
}

// subject | type | day | priority | title, with "-" for an absent part.
QString describe(const TaskRecognitionResult &r, const Calendar &calendar)
{
    QString day = QStringLiteral("-");
    if (r.deadline) {
        const DateComponents c = calendar.components(*r.deadline);
        day = QDate(c.year, c.month, c.day).toString(Qt::ISODate);
        if (c.hour || c.minute || c.second)
            day += QStringLiteral(" not at midnight");
    }
    return QStringList{r.subject.value_or(QStringLiteral("-")), r.type ? r.type->rawValue() : QStringLiteral("-"), day,
                       r.priority ? QString::number(r.priority->rawValue()) : QStringLiteral("-"), r.title}
        .join(QStringLiteral(" | "));
}

} // namespace

class tst_tasktextrecognizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognizes_data();
    void recognizes();
    void dayFollowsTheCalendarsTimeZone();
    void priorityWordsTriedLongestFirst();
    void aliasesOfASubject_data();
    void aliasesOfASubject();
    void resultIsIndependentOfTheCachedSubjectList();
};

void tst_tasktextrecognizer::recognizes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("subjects");
    QTest::addColumn<bool>("igcse");
    QTest::addColumn<QString>("today"); // a Wednesday unless the row says otherwise
    QTest::addColumn<QString>("expected");

    const QStringList maths{QStringLiteral("Mathematics AA")};
    const QStringList physics{QStringLiteral("Physics HL")};
    const QStringList chinese{QStringLiteral("Chinese A"), QStringLiteral("Chinese B")};
    const QStringList none;
    const QString wed = QStringLiteral("2026-03-04");
    const auto row = [](const char *name, const QString &line, const QStringList &subjects, const QString &today,
                        const char *expected, bool igcse = false) {
        QTest::newRow(name) << line << subjects << igcse << today << QString::fromUtf8(expected);
    };

    // Worked examples and the title.
    row("worked example", u"math homework: chapter 3 tomorrow"_qs, maths, wed, "Mathematics AA | assignment | 2026-03-05 | - | chapter 3");
    row("everything recognised keeps the line", u"physics lab report tomorrow urgent"_qs, physics, wed,
        "Physics HL | practical | 2026-03-05 | 2 | physics lab report tomorrow urgent");
    row("empty", QString(), maths, wed, "- | - | - | - | ");
    row("spaces only", u"   \t "_qs, maths, wed, "- | - | - | - | ");
    row("only a date word", u"  tomorrow "_qs, none, wed, "- | - | 2026-03-05 | - | tomorrow");
    row("cleaned without a match", u"  - read   chapter 4 "_qs, none, wed, "- | - | - | - | read chapter 4");
    row("punctuation trimmed, inner kept", u"#essay: draft, v2 ; tomorrow|"_qs, none, wed, "- | - | 2026-03-05 | - | essay: draft, v2");
    row("line breaks and ideographic space", u"read\n\u3000pages  明天"_qs, none, wed, "- | - | 2026-03-05 | - | read pages");

    // Relative days, word boundaries and stage order.
    row("upper case", u"TOMORROW read"_qs, none, wed, "- | - | 2026-03-05 | - | read");
    row("letter after the word", u"todays reading"_qs, none, wed, "- | - | - | - | todays reading");
    row("chinese inside a word", u"今天下午复习"_qs, none, wed, "- | revision | 2026-03-04 | - | 下午");
    row("day after tomorrow", u"essay day after tomorrow"_qs, none, wed, "- | - | 2026-03-06 | - | essay");
    row("japanese day after tomorrow", u"明後日 レポート"_qs, none, wed, "- | - | 2026-03-06 | - | レポート");
    row("relative before explicit", u"3/4 tomorrow"_qs, none, wed, "- | - | 2026-03-05 | - | 3/4");
    row("explicit before weekday", u"monday 3/6"_qs, none, wed, "- | - | 2026-03-06 | - | monday");

    // Weekdays across the week boundary: one to seven days ahead, table order wins.
    row("table order, not line order", u"friday or monday"_qs, none, wed, "- | - | 2026-03-09 | - | friday or");
    row("same weekday is a week on", u"wednesday"_qs, none, wed, "- | - | 2026-03-11 | - | wednesday");
    row("monday on a monday", u"monday essay"_qs, none, u"2026-03-09"_qs, "- | - | 2026-03-16 | - | essay");
    row("next monday on a monday", u"next monday essay"_qs, none, u"2026-03-09"_qs, "- | - | 2026-03-16 | - | essay");
    row("next monday on a sunday", u"next monday essay"_qs, none, u"2026-03-08"_qs, "- | - | 2026-03-09 | - | essay");
    row("sunday on a saturday", u"sun walk"_qs, none, u"2026-03-07"_qs, "- | - | 2026-03-08 | - | walk");
    row("saturday on a sunday", u"周六 春游"_qs, none, u"2026-03-08"_qs, "- | - | 2026-03-14 | - | 春游");
    row("sat on a saturday", u"sat prep"_qs, none, u"2026-03-07"_qs, "- | - | 2026-03-14 | - | prep");
    row("chinese next week", u"下周一 交报告"_qs, none, wed, "- | - | 2026-03-09 | - | 交报告");
    row("japanese next week", u"来週金曜日 提出"_qs, none, wed, "- | - | 2026-03-06 | - | 提出");
    row("weekday inside a word", u"lemon month"_qs, none, wed, "- | - | - | - | lemon month");
    row("abbreviation with a full stop", u"Mon. quiz"_qs, none, wed, "- | exam | 2026-03-09 | - | .");

    // Explicit dates and the year roll-over.
    row("month and day of today", u"3/4 essay"_qs, none, wed, "- | - | 2026-03-04 | - | essay");
    row("chinese month and day of today", u"3月4日 作文"_qs, none, wed, "- | - | 2026-03-04 | - | 作文");
    row("passed this year goes to next", u"3/4 essay"_qs, none, u"2026-03-05"_qs, "- | - | 2027-03-04 | - | essay");
    row("chinese passed goes to next", u"3月4号 作文"_qs, none, u"2026-03-05"_qs, "- | - | 2027-03-04 | - | 作文");
    row("dotted", u"12.5 essay"_qs, none, wed, "- | - | 2026-12-05 | - | essay");
    row("new year ahead", u"1/2 exam"_qs, none, u"2026-12-30"_qs, "- | exam | 2027-01-02 | - | 1/2 exam");
    row("full date in the past", u"2025-01-15 essay"_qs, none, wed, "- | - | 2025-01-15 | - | essay");
    row("full date with slashes", u"essay 2026/11/30"_qs, none, wed, "- | - | 2026-11-30 | - | essay");
    row("leap day of a leap year", u"2028-2-29 essay"_qs, none, wed, "- | - | 2028-02-29 | - | essay");
    row("leap day of a common year", u"2026-2-29 essay"_qs, none, wed, "- | - | - | - | 2026-2-29 essay");
    row("no 30 February", u"essay 2/30"_qs, none, wed, "- | - | - | - | essay 2/30");
    row("no month 13", u"essay 13/1"_qs, none, wed, "- | - | - | - | essay 13/1");
    row("no month 0", u"essay 0/5"_qs, none, wed, "- | - | - | - | essay 0/5");
    row("month and day taken from the end", u"essay 3/4/5"_qs, none, wed, "- | - | 2026-04-05 | - | essay 3/");
    row("full-width digits", u"１２/５ essay"_qs, none, wed, "- | - | - | - | １２/５ essay");
    row("rejected first match stops the pattern", u"13/1 and 3/6"_qs, none, wed, "- | - | - | - | 13/1 and 3/6");

    // Priorities.
    row("not urgent is low", u"important but not urgent"_qs, none, wed, "- | - | - | 0 | important but");
    row("urgent is high", u"urgent essay"_qs, none, wed, "- | - | - | 2 | essay");
    row("chinese high", u"高优先级 数学作业 第三章 明天"_qs, maths, wed, "Mathematics AA | assignment | 2026-03-05 | 2 | 第三章");
    row("japanese", u"至急 物理 テスト 範囲"_qs, physics, wed, "Physics HL | exam | - | 2 | 範囲");

    // Subjects.
    row("tie between two subjects", u"chinese essay"_qs, chinese, wed, "- | - | - | - | chinese essay");
    row("full name beats the shared alias", u"Chinese A essay"_qs, chinese, wed, "Chinese A | - | - | - | essay");
    row("maths, not math inside maths", u"maths homework ch 2"_qs, maths, wed, "Mathematics AA | assignment | - | - | ch 2");
    row("regex characters in a name", u"C++ project"_qs, {u"C++"_qs}, wed, "C++ | - | - | - | project");
    row("parentheses in a name", u"Math (HL) problem set"_qs, {u"Math (HL)"_qs, u"Mathematics AA"_qs}, wed,
        "Math (HL) | - | - | - | problem set");
    row("a dot in a name is literal", u"CXS notes"_qs, {u"C.S"_qs}, wed, "- | - | - | - | CXS notes");
    const QString broken = u"Bad"_qs + QChar(0xD800); // a lone surrogate: the name's expression does not compile
    QTest::newRow("invalid name is no match") << broken + u" notes"_qs << QStringList{broken} << false << wed
                                              << u"- | - | - | - | "_qs + broken + u" notes"_qs;
    row("name as offered, not the alias", u"物理 实验报告"_qs, physics, wed, "Physics HL | practical | - | - | 物理 实验报告");
    row("subject and type share a word", u"TOK essay"_qs, {u"TOK"_qs}, wed, "TOK | tok | - | - | essay");
    // The short forms and the name's own words a student types, over the subjects of an IB student.
    const QStringList ib{u"Physics HL"_qs, u"Mathematics AA HL"_qs, u"Biology SL"_qs, u"Chemistry SL"_qs,
                         u"English A: Literature HL"_qs, u"Spanish B SL"_qs, u"History HL"_qs, u"TOK"_qs};
    row("math of Mathematics AA HL", u"Math homework chapter 3 tomorrow high priority"_qs, ib, wed,
        "Mathematics AA HL | assignment | 2026-03-05 | 2 | chapter 3");
    row("bio", u"Bio lab report friday"_qs, ib, wed, "Biology SL | practical | 2026-03-06 | - | Bio lab report friday");
    row("chem", u"chem quiz"_qs, ib, wed, "Chemistry SL | exam | - | - | chem quiz");
    row("phys", u"phys problem set"_qs, ib, wed, "Physics HL | - | - | - | problem set");
    row("eng", u"Eng essay draft"_qs, ib, wed, "English A: Literature HL | - | - | - | essay draft");
    row("hist", u"hist source analysis"_qs, ib, wed, "History HL | - | - | - | source analysis");
    row("first word of the name", u"spanish oral practice"_qs, ib, wed, "Spanish B SL | - | - | - | oral practice");
    row("the name without its level", u"Mathematics AA revision"_qs, {u"Mathematics AA HL"_qs, u"Mathematics AI SL"_qs}, wed,
        "Mathematics AA HL | revision | - | - | Mathematics AA revision");
    row("a shared first word ties", u"mathematics revision"_qs, {u"Mathematics AA HL"_qs, u"Mathematics AI SL"_qs}, wed,
        "- | revision | - | - | mathematics");
    row("econ, geo, cs", u"econ geo cs"_qs, {u"Economics HL"_qs}, wed, "Economics HL | - | - | - | geo cs");
    row("a qualifier alone names nothing", u"global warming notes"_qs, {u"Global Politics HL"_qs}, wed,
        "- | - | - | - | global warming notes");

    // Types.
    row("row order decides", u"lab report exam"_qs, none, wed, "- | practical | - | - | exam");
    row("revision before exam", u"revision test"_qs, none, wed, "- | revision | - | - | test");
    row("whole phrase leaves the title", u"mock exam on monday"_qs, none, wed, "- | exam | 2026-03-09 | - | on");
    row("type not offered is ignored", u"EE draft"_qs, none, wed, "- | - | - | - | EE draft", true);
    row("offered type in lower case", u"ee draft"_qs, none, wed, "- | ee | - | - | draft");
    row("extended essay", u"extended essay outline"_qs, none, wed, "- | ee | - | - | outline");
}

void tst_tasktextrecognizer::recognizes()
{
    QFETCH(QString, line);
    QFETCH(QStringList, subjects);
    QFETCH(bool, igcse);
    QFETCH(QString, today);
    QFETCH(QString, expected);
    const Calendar calendar = newYork();
    const TaskRecognitionResult result = TaskTextRecognizer::recognize(line, subjects, igcse ? igcseTypes() : allTypes(),
                                                                       noonOn(today), calendar, QLocale(QLocale::English));
    QCOMPARE(describe(result, calendar), expected);
    QCOMPARE(result.hasRecognizedMetadata(), !expected.startsWith(QStringLiteral("- | - | - | - |")));
}

void tst_tasktextrecognizer::dayFollowsTheCalendarsTimeZone()
{
    // 22:00 on 4 March in New York is already 5 March in Tokyo.
    const Date now = noonOn(QStringLiteral("2026-03-04")).addingSeconds(10 * 3600);
    const Calendar tokyo(QTimeZone("Asia/Tokyo"), QLocale(QLocale::Japanese, QLocale::Japan));
    const auto inNewYork = TaskTextRecognizer::recognize(QStringLiteral("today"), {}, allTypes(), now, newYork(), QLocale());
    const auto inTokyo = TaskTextRecognizer::recognize(QStringLiteral("today"), {}, allTypes(), now, tokyo, QLocale());
    QCOMPARE(describe(inNewYork, newYork()), QStringLiteral("- | - | 2026-03-04 | - | today"));
    QCOMPARE(describe(inTokyo, tokyo), QStringLiteral("- | - | 2026-03-05 | - | today"));
}

void tst_tasktextrecognizer::priorityWordsTriedLongestFirst()
{
    QCOMPARE(TaskTextRecognizer::priorityWordOrder(),
             (QStringList{u"high priority"_qs, u"low priority"_qs, u"not urgent"_qs, u"important"_qs, u"urgent"_qs,
                          u"低优先级"_qs, u"低優先級"_qs, u"高优先级"_qs, u"高優先級"_qs, u"不急"_qs, u"紧急"_qs,
                          u"緊急"_qs, u"重要"_qs, u"至急"_qs}));
}

void tst_tasktextrecognizer::aliasesOfASubject_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("aliases");
    QTest::newRow("several rows") << u"Mathematics: Analysis and Approaches"_qs
                                  << QStringList{u"Mathematics: Analysis and Approaches"_qs, u"Mathematics"_qs, u"maths"_qs,
                                                 u"math"_qs, u"数学科"_qs, u"数学"_qs, u"數學"_qs};
    QTest::newRow("diacritics folded") << u"Écönomics HL"_qs
                                       << QStringList{u"Écönomics HL"_qs, u"Écönomics"_qs, u"economics"_qs, u"econs"_qs,
                                                      u"econ"_qs, u"经济"_qs, u"經濟"_qs, u"経済"_qs};
    QTest::newRow("name equals an alias") << u"physics"_qs << QStringList{u"physics"_qs, u"phys"_qs, u"物理"_qs};
    QTest::newRow("counted in characters") << u"Computer Science SL"_qs
                                           << QStringList{u"Computer Science SL"_qs, u"Computer Science"_qs,
                                                          u"computer science"_qs, u"コンピュータサイエンス"_qs, u"Computer"_qs,
                                                          u"comp sci"_qs, u"compsci"_qs, u"计算机"_qs, u"計算機"_qs, u"cs"_qs};
    QTest::newRow("two rows") << u"English and Visual Arts"_qs
                              << QStringList{u"English and Visual Arts"_qs, u"visual arts"_qs, u"English"_qs, u"english"_qs,
                                             u"eng"_qs, u"art"_qs, u"英语"_qs, u"英語"_qs, u"美术"_qs, u"美術"_qs};
    QTest::newRow("a qualifier is no alias") << u"Additional Mathematics"_qs
                                             << QStringList{u"Additional Mathematics"_qs, u"maths"_qs, u"math"_qs,
                                                            u"数学科"_qs, u"数学"_qs, u"數學"_qs};
    QTest::newRow("no row") << u"Astronomy"_qs << QStringList{u"Astronomy"_qs};
}

void tst_tasktextrecognizer::aliasesOfASubject()
{
    QFETCH(QString, subject);
    QFETCH(QStringList, aliases);
    QCOMPARE(TaskTextRecognizer::subjectAliases(subject, QLocale(QLocale::English)), aliases);
}

void tst_tasktextrecognizer::resultIsIndependentOfTheCachedSubjectList()
{
    // Alternating subject lists must not leak compiled candidates from one list into the other.
    const Date now = noonOn(QStringLiteral("2026-03-04"));
    for (int i = 0; i < 3; ++i) {
        const auto a = TaskTextRecognizer::recognize(QStringLiteral("physics notes"), {QStringLiteral("Physics HL")},
                                                     allTypes(), now, newYork(), QLocale());
        const auto b = TaskTextRecognizer::recognize(QStringLiteral("physics notes"), {QStringLiteral("Chemistry")},
                                                     allTypes(), now, newYork(), QLocale());
        QCOMPARE(a.subject, std::optional<QString>(QStringLiteral("Physics HL")));
        QCOMPARE(b.subject, std::nullopt);
    }
}

TINDREL_TEST_MAIN(tst_tasktextrecognizer)
#include "tst_tasktextrecognizer.moc"
