#include "Models/SubjectLibrary.h"

#include "TestMain.h"

using Titles = QSet<QString>;

class tst_subjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogues();
    void normalizedSubjects_data();
    void normalizedSubjects();
    void customAndCore_data();
    void customAndCore();
};

void tst_subjects::catalogues()
{
    const QList<SubjectOption> ib = SubjectLibrary::subjects(Curriculum::ib);
    const QList<SubjectOption> igcse = SubjectLibrary::subjects(Curriculum::igcse);
    QCOMPARE(ib.size(), 74);
    QCOMPARE(igcse.size(), 66);
    QCOMPARE(ib.first().title, QStringLiteral("Mathematics AA HL"));
    QCOMPARE(ib.last().title, QStringLiteral("CAS"));
    QCOMPARE(ib.at(23).title, QStringLiteral("English B SL"));
    QCOMPARE(ib.at(24).title, QStringLiteral("English B HL"));
    QCOMPARE(igcse.first().title, QStringLiteral("Mathematics"));
    QCOMPARE(igcse.last().title, QStringLiteral("Vietnamese First Language"));

    // No title is listed twice, nor in both catalogues; all but the IB core end in a level.
    QCOMPARE(SubjectLibrary::allKnownSubjects().size(), 140);
    for (qsizetype i = 0; i < ib.size() - 3; ++i)
        QVERIFY2(ib[i].title.endsWith(u" HL") || ib[i].title.endsWith(u" SL"), qPrintable(ib[i].title));

    QCOMPARE(SubjectLibrary::extraLearning(), QStringList({"补习", "竞赛", "语言学习", "其他"}));
    QCOMPARE(SubjectLibrary::defaultIBSubjects(),
             QStringList({"Physics HL", "Mathematics AA HL", "English B SL", "TOK", "EE", "CAS"}));
    QCOMPARE(SubjectLibrary::requiredSubjects(Curriculum::igcse), QStringList({"Mathematics", "English"}));
    QVERIFY(SubjectLibrary::isRequiredSubject(QStringLiteral("TOK"), Curriculum::ib));
    QVERIFY(!SubjectLibrary::isRequiredSubject(QStringLiteral("TOK"), Curriculum::igcse));
}

void tst_subjects::normalizedSubjects_data()
{
    QTest::addColumn<int>("curriculum");
    QTest::addColumn<Titles>("input");
    QTest::addColumn<Titles>("expected");

    const Titles ibDefaults{"Physics HL", "Mathematics AA HL", "English B SL", "TOK", "EE", "CAS"};
    const Titles igcseDefaults{"Mathematics", "English"};
    const int ib = Curriculum::ib;
    const int igcse = Curriculum::igcse;

    QTest::newRow("empty ib") << ib << Titles() << ibDefaults;
    QTest::newRow("empty igcse") << igcse << Titles() << igcseDefaults;
    QTest::newRow("other curriculum's title ib") << ib << Titles{"Physics"} << ibDefaults;
    QTest::newRow("other curriculum's title igcse") << igcse << Titles{"TOK"} << igcseDefaults;
    QTest::newRow("custom ib") << ib << Titles{"Robotics"} << Titles{"Robotics", "TOK", "EE", "CAS"};
    QTest::newRow("custom igcse") << igcse << Titles{"Robotics"} << Titles{"Robotics", "Mathematics", "English"};
    QTest::newRow("custom kept untrimmed") << ib << Titles{" Robotics "} << Titles{" Robotics ", "TOK", "EE", "CAS"};
    QTest::newRow("lower-case title is custom") << ib << Titles{"physics hl"}
                                                << Titles{"physics hl", "TOK", "EE", "CAS"};
    QTest::newRow("white space only") << ib << Titles{" \n"} << ibDefaults;
    QTest::newRow("other-subject label") << igcse << Titles{"其他科目"} << igcseDefaults;
    QTest::newRow("two catalogue titles") << ib << Titles{"Physics HL", "Music SL"}
                                          << Titles{"Physics HL", "Music SL", "TOK", "EE", "CAS"};
    QTest::newRow("padded catalogue title dropped") << ib << Titles{" Physics HL", "Music SL"}
                                                    << Titles{"Music SL", "TOK", "EE", "CAS"};
    QTest::newRow("extra-learning key counts as custom") << ib << Titles{"补习"} << Titles{"补习", "TOK", "EE", "CAS"};
}

void tst_subjects::normalizedSubjects()
{
    QFETCH(int, curriculum);
    QFETCH(Titles, input);
    QFETCH(Titles, expected);
    QCOMPARE(SubjectLibrary::normalizedSubjects(static_cast<Curriculum::Value>(curriculum), input), expected);
}

void tst_subjects::customAndCore_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("curriculum");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<bool>("core");

    QTest::newRow("igcse title with ib") << "Additional Mathematics" << int(Curriculum::ib) << false << false;
    QTest::newRow("igcse title with igcse") << "Additional Mathematics" << int(Curriculum::igcse) << false << false;
    QTest::newRow("empty") << "" << int(Curriculum::ib) << false << false;
    QTest::newRow("line break") << "\n" << int(Curriculum::ib) << false << false;
    QTest::newRow("user-made") << "Robotics" << int(Curriculum::igcse) << true << false;
    QTest::newRow("padded catalogue title") << "  EE " << int(Curriculum::ib) << false << false;
    QTest::newRow("EE ib") << "EE" << int(Curriculum::ib) << false << true;
    QTest::newRow("EE igcse") << "EE" << int(Curriculum::igcse) << false << false;
}

void tst_subjects::customAndCore()
{
    QFETCH(QString, title);
    QFETCH(int, curriculum);
    QFETCH(bool, custom);
    QFETCH(bool, core);
    const auto c = static_cast<Curriculum::Value>(curriculum);
    QCOMPARE(SubjectLibrary::isCustomSubject(title, c), custom);
    QCOMPARE(SubjectLibrary::isCoreSubject(title, c), core);
}

TINDREL_TEST_MAIN(tst_subjects)
#include "tst_subjects.moc"
