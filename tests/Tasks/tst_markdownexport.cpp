#include "BackupFixture.h"
#include "TestMain.h"

#include "Platform/Calendar.h"
#include "Tasks/Backup/TaskMarkdownExporter.h"

using namespace Qt::StringLiterals;

class tst_markdownexport : public QObject
{
    Q_OBJECT

    Calendar utc{QTimeZone::utc(), QLocale(QLocale::English)};

    static std::unique_ptr<TindrelTask> bareTask()
    {
        auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), QString(), QString(), TaskType::assignment,
                                                  std::nullopt, false, true, ProgressState::percentage(0.375),
                                                  QString(), at(0), false, std::nullopt, 1, std::nullopt);
        return task;
    }

private Q_SLOTS:
    void bareTaskHasOnlyTheThreeFixedLines()
    {
        auto task = bareTask();
        QCOMPARE(TaskMarkdownExporter::markdown(*task, QLocale(u"en_US"_s), utc),
                 u"# \n\n- **Type**: "_s + task->typeTitle() + u"\n- **Priority**: "_s + task->priority().title()
                     + u"\n- **Status**: Active (38%)"_s);
    }

    void fullTaskInEnglishAndChinese_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("en") << u"en_GB"_s << false;
        QTest::newRow("zh_Hant_TW") << u"zh_Hant_TW"_s << true;
        QTest::newRow("zh_CN") << u"zh_CN"_s << true;
        QTest::newRow("ja") << u"ja_JP"_s << false;
        QTest::newRow("C") << u"C"_s << false;
    }
    void fullTaskInEnglishAndChinese()
    {
        QFETCH(QString, locale);
        QFETCH(bool, chinese);
        FullTask full = makeFullTask();
        TindrelTask &t = *full.task;
        t.setIsCompleted(false);
        t.setNotes(u"\n\n  my notes  \n"_s);
        t.setDeadline(Date::fromUnixTime(1772955000), true, utc); // 2026-03-08 07:30 UTC, a Sunday
        const QString text = TaskMarkdownExporter::markdown(t, QLocale(locale), utc);
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.first(), u"# Lab / Report"_s);
        const auto label = [chinese](const char *en, const char *zh) { return chinese ? QString::fromUtf8(zh) : QString::fromUtf8(en); };
        QVERIFY(text.contains(u"- **"_s + label("Subject", "科目") + u"**: "_s));
        QVERIFY(text.contains(u"- **"_s + label("Deadline (DDL)", "截止时间 (DDL)") + u"**: 2026-03-08 07:30 ("_s));
        QVERIFY(text.contains(u"- **"_s + label("Planned Date", "计划日期") + u"**: "_s));
        QVERIFY(text.contains(u"- **"_s + label("Estimated Time", "预计用时") + u"**: 45 min"_s));
        QVERIFY(text.contains(u"- **"_s + label("ManageBac Result", "ManageBac 成绩") + u"**: "_s));
        QVERIFY(text.contains(u"\n\n## "_s + label("Teacher Instructions", "老师原文 / 任务要求") + u"\n\nRead chapter 3"_s));
        QVERIFY(text.contains(u"\n\n## "_s + label("Notes", "个人笔记") + u"\n\nmy notes"_s));
        QVERIFY(text.contains(u"## "_s + label("Exam Scope", "考试范围")));
        QVERIFY(text.contains(u"## "_s + label("Task Description", "任务详情")));
        QVERIFY(!text.endsWith(u'\n'));
        QVERIFY(!text.contains(u"https://example.org"_s)); // links are not exported

        t.setCompleted(true, false);
        t.setHasDeadline(false);
        t.setNotes(u"   \n  "_s);
        const QString done = TaskMarkdownExporter::markdown(t, QLocale(locale), utc);
        QVERIFY(done.contains(label("Completed", "已完成")));
        QVERIFY(!done.contains(label("Deadline (DDL)", "截止时间 (DDL)")));
        QVERIFY(!done.contains(u"## "_s + label("Notes", "个人笔记")));
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("colon") << u"Physics: Lab"_s << u"Physics Lab"_s;
        QTest::newRow("slash") << u"Essay/Draft"_s << u"Essay Draft"_s;
        QTest::newRow("questions") << u" ?? ? "_s << u"tindrel-task"_s;
        QTest::newRow("empty") << QString() << u"tindrel-task"_s;
        QTest::newRow("controls") << u"a\tb\r\nc|d<e>f\"g*h\\i"_s << u"a b c d e f g h i"_s;
        QTest::newRow("cut after 64") << QString(63, u'x') + u" yz"_s + QString(4, u'w') << QString(63, u'x') + u' ';
        QTest::newRow("whole characters") << QString(63, u'x') + u"😀😀"_s << QString(63, u'x') + u"😀"_s;
    }
    void fileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        auto task = bareTask();
        task->setTitle(title);
        QCOMPARE(TaskMarkdownExporter::suggestedFilename(*task), name);
    }

    void documentReadsUtf8Only()
    {
        QCOMPARE(TaskMarkdownDocument::fromBytes(QByteArray()).value().text, QString());
        auto bad = TaskMarkdownDocument::fromBytes(QByteArray("\xff\xfe"));
        QVERIFY(!bad);
        QCOMPARE(bad.error().code, StoreError::Code::fileReadCorruptFile);
        QCOMPARE(TaskMarkdownDocument::contentTypes(), (QStringList{u"text/markdown"_s, u"text/plain"_s}));
    }
};

TINDREL_TEST_MAIN(tst_markdownexport)
#include "tst_markdownexport.moc"
