// The local priority rules, the grounding of a model's verdict in the task's own words, and the assessment.
#include "Intelligence/Priority/AIPriorityAssessment.h"
#include "TestMain.h"

namespace {
const Date now(800000000.0);
Date inHours(double hours)
{
    return now.addingSeconds(hours * 3600);
}
using Signal = AIPriorityEvidence::Signal;
} // namespace

Q_DECLARE_METATYPE(std::optional<Date>)
Q_DECLARE_METATYPE(std::optional<AIPriorityEvidence>)

class tst_aipriorityrules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void localRules_data()
    {
        QTest::addColumn<std::optional<Date>>("deadline");
        QTest::addColumn<QString>("type");
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<double>("progress");
        QTest::addColumn<qint64>("priority");
        QTest::addColumn<QStringList>("reasons");
        const QString two = QStringLiteral("Due within two days.");
        const QString week = QStringLiteral("Due this week.");
        const QString kind = QStringLiteral("Assessment or extended work.");
        const QString work = QStringLiteral("Substantial work remains.");
        QTest::newRow("48 hours") << std::optional(inHours(48)) << "assignment" << qint64(0) << 0.0 << qint64(2) << QStringList{two};
        QTest::newRow("a second later") << std::optional(inHours(48).addingSeconds(1)) << "assignment" << qint64(0) << 0.0
                                        << qint64(1) << QStringList{week};
        QTest::newRow("168 hours") << std::optional(inHours(168)) << "assignment" << qint64(0) << 0.0 << qint64(1) << QStringList{week};
        QTest::newRow("later") << std::optional(inHours(169)) << "assignment" << qint64(0) << 0.0 << qint64(0) << QStringList{};
        QTest::newRow("yesterday") << std::optional(inHours(-24)) << "assignment" << qint64(0) << 0.0 << qint64(2) << QStringList{two};
        QTest::newRow("Exam is no type") << std::optional<Date>() << "Exam" << qint64(0) << 0.0 << qint64(0) << QStringList{};
        QTest::newRow("ee") << std::optional<Date>() << "ee" << qint64(0) << 0.0 << qint64(1) << QStringList{kind};
        QTest::newRow("half done") << std::optional<Date>() << "assignment" << qint64(600) << 0.5 << qint64(0) << QStringList{};
        QTest::newRow("120 minutes") << std::optional<Date>() << "assignment" << qint64(120) << 0.49 << qint64(1) << QStringList{work};
        QTest::newRow("119 minutes") << std::optional<Date>() << "assignment" << qint64(119) << 0.49 << qint64(0) << QStringList{};
        QTest::newRow("progress NaN") << std::optional<Date>() << "assignment" << qint64(600) << std::nan("") << qint64(0) << QStringList{};
        QTest::newRow("five days and an exam") << std::optional(inHours(120)) << "exam" << qint64(0) << 0.0 << qint64(1)
                                               << QStringList{week, kind};
    }

    void localRules()
    {
        QFETCH(std::optional<Date>, deadline);
        QFETCH(QString, type);
        QFETCH(qint64, minutes);
        QFETCH(double, progress);
        QFETCH(qint64, priority);
        QFETCH(QStringList, reasons);
        const auto s = AIPriorityEngine::suggest(deadline, type, minutes, progress, now, std::nullopt, QStringLiteral("normal"));
        QCOMPARE(s.priority, priority);
        QCOMPARE(s.reasons, reasons);
    }

    void grounding_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("source");
        QTest::addColumn<std::optional<AIPriorityEvidence>>("expected");
        QTest::newRow("normal") << int(Signal::normal) << "Essay" << std::optional(AIPriorityEvidence{Signal::normal, {}});
        QTest::newRow("the only sentence with the cue") << int(Signal::mandatory) << "Due Friday. The final exam counts."
                                                        << std::optional(AIPriorityEvidence{Signal::mandatory, QStringLiteral("The final exam counts")});
        QTest::newRow("contradicted by a negation") << int(Signal::mandatory) << "Due Friday. This is not required."
                                                    << std::optional<AIPriorityEvidence>();
        QTest::newRow("contradicted by the opposite verdict") << int(Signal::mandatory) << "Final exam revision. Optional extras."
                                                              << std::optional<AIPriorityEvidence>();
        QTest::newRow("a word of the regular expression") << int(Signal::mandatory) << "Attendance is required"
                                                          << std::optional(AIPriorityEvidence{Signal::mandatory, QStringLiteral("Attendance is required")});
        QTest::newRow("必做") << int(Signal::mandatory) << QString::fromUtf8("本题必做")
                            << std::optional(AIPriorityEvidence{Signal::mandatory, QString::fromUtf8("本题必做")});
        QTest::newRow("非必做") << int(Signal::mandatory) << QString::fromUtf8("本题非必做") << std::optional<AIPriorityEvidence>();
        QTest::newRow("250 characters never serve") << int(Signal::mandatory) << QStringLiteral("Important ") + QString(240, QLatin1Char('x'))
                                                   << std::optional<AIPriorityEvidence>();
        QTest::newRow("optional with a cue") << int(Signal::optional) << QString::fromUtf8("选做：拓展阅读")
                                             << std::optional(AIPriorityEvidence{Signal::optional, QString::fromUtf8("选做：拓展阅读")});
        QTest::newRow("not optional") << int(Signal::optional) << "This is not optional" << std::optional<AIPriorityEvidence>();
    }

    void grounding()
    {
        QFETCH(int, signal);
        QFETCH(QString, source);
        QFETCH(std::optional<AIPriorityEvidence>, expected);
        QCOMPARE(AIPriorityEvidence::ground(Signal(signal), source), expected);
    }

    void verificationAndImportance()
    {
        QVERIFY(!(AIPriorityEvidence{Signal::normal, QStringLiteral("x")}.verified(QStringLiteral("x"))));
        QVERIFY(!(AIPriorityEvidence{Signal::mandatory, QStringLiteral("final exam")}.verified(QStringLiteral("Final Exam"))));
        QCOMPARE(AIPriorityEngine::groundedImportance(QStringLiteral("mandatory"), QStringLiteral("Read chapter 2")), QStringLiteral("normal"));
        QCOMPARE(AIPriorityEngine::groundedImportance(QStringLiteral("Mandatory"), QStringLiteral("Must submit")), QStringLiteral("normal"));
        QCOMPARE(AIPriorityEngine::groundedImportance(QStringLiteral("mandatory"), QStringLiteral("You MUST SUBMIT it")),
                 QStringLiteral("mandatory"));
        QCOMPARE(AIPriorityEngine::groundedImportance(QStringLiteral("optional"), QStringLiteral("If possible, read on")),
                 QStringLiteral("optional"));
        QCOMPARE(AIPriorityEngine::groundedImportance(std::nullopt, QStringLiteral("optional")), QStringLiteral("normal"));
    }

    void assessment()
    {
        AIPriorityInput input;
        input.title = QStringLiteral("Mock exam");
        input.requirements = QStringLiteral("The final exam is important.");
        input.type = QStringLiteral("exam");
        input.deadline = inHours(120);
        const AIPriorityEvidence mandatory{Signal::mandatory, QStringLiteral("The final exam is important")};
        QCOMPARE(AIPriorityAssessment(input, std::nullopt, now).recommendedPriority, 1);
        QCOMPARE(AIPriorityAssessment(input, mandatory, now).recommendedPriority, 2);
        // Evidence that is not in the source is dropped.
        const AIPriorityAssessment forged(input, AIPriorityEvidence{Signal::mandatory, QStringLiteral("important work")}, now);
        QVERIFY(!forged.model);
        QCOMPARE(forged.recommendedPriority, 1);

        AIPriorityInput optionalWork = input;
        optionalWork.requirements = QStringLiteral("Optional practice paper.");
        optionalWork.type = QStringLiteral("assignment");
        optionalWork.deadline = inHours(30);
        const AIPriorityEvidence optional{Signal::optional, QStringLiteral("Optional practice paper")};
        const AIPriorityAssessment near(optionalWork, optional, now);
        QCOMPARE(near.local.priority, 2);
        QCOMPARE(near.recommendedPriority, 2);
        QCOMPARE(near.local.reasons, QStringList{QStringLiteral("Due within two days.")});
        optionalWork.deadline = inHours(96);
        const AIPriorityAssessment lowered(optionalWork, optional, now);
        QCOMPARE(lowered.local.priority, 1);
        QCOMPARE(lowered.recommendedPriority, 0);

        AIPriorityInput longTitle;
        longTitle.title = QString(250, QLatin1Char('t'));
        longTitle.requirements = QString(2000, QLatin1Char('r'));
        QCOMPARE(longTitle.evidenceSource(), QString(200, QLatin1Char('t')) + QLatin1Char('\n') + QString(1400, QLatin1Char('r')));
    }
};

TINDREL_TEST_MAIN(tst_aipriorityrules)
#include "tst_aipriorityrules.moc"
