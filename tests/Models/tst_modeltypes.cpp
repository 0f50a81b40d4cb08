#include "Models/Curriculum.h"
#include "Models/LearningProfile.h"
#include "Models/ManageBacAssessment.h"
#include "Models/SubjectOption.h"
#include "Models/TaskCompletionSnapshot.h"

#include "ModelTestSupport.h"
#include "TestMain.h"

#include <cmath>

using namespace ModelTestSupport;

class tst_modeltypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void curriculum();
    void learningProfile_data();
    void learningProfile();
    void completionSnapshot_data();
    void completionSnapshot();
    void hasResult_data();
    void hasResult();
};

void tst_modeltypes::curriculum()
{
    QCOMPARE(Curriculum::fromJson(QJsonValue(QStringLiteral("igcse"))), std::optional<Curriculum>(Curriculum::igcse));
    QVERIFY(!Curriculum::fromJson(QJsonValue(QStringLiteral("IB"))));
    QVERIFY(!Curriculum::fromJson(QJsonValue(QString())));
    QVERIFY(!Curriculum::fromJson(QJsonValue(1)));
    QCOMPARE(Curriculum(Curriculum::ib).subtitle(), QStringLiteral("HL / SL / TOK / EE / CAS"));
    QCOMPARE(Curriculum(Curriculum::ib).tint().dark, QColor::fromRgbF(0.42f, 0.65f, 1.0f));
    QCOMPARE(Curriculum(Curriculum::igcse).tint().light, QColor::fromRgbF(0.10f, 0.64f, 0.52f));
    QCOMPARE(qHash(SubjectOption{QStringLiteral("Physics HL")}), qHash(SubjectOption{QStringLiteral("Physics HL")}));
}

void tst_modeltypes::learningProfile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("decodes");

    QTest::newRow("complete") << J("{'name':'Mei','curriculum':'ib','subjects':['Physics HL','TOK'],"
                                   "'extraLearning':['补习'],'completedTasks':12,'totalTasks':15}")
                              << true;
    QTest::newRow("extra key") << J("{'name':'','curriculum':'igcse','subjects':[],'extraLearning':[],"
                                    "'completedTasks':0,'totalTasks':0,'theme':'dark'}")
                               << true;
    QTest::newRow("missing totalTasks") << J("{'name':'Mei','curriculum':'ib','subjects':[],'extraLearning':[],"
                                             "'completedTasks':12}")
                                        << false;
    QTest::newRow("null name") << J("{'name':null,'curriculum':'ib','subjects':[],'extraLearning':[],"
                                    "'completedTasks':12,'totalTasks':15}")
                               << false;
    QTest::newRow("unknown curriculum") << J("{'name':'Mei','curriculum':'ap','subjects':[],'extraLearning':[],"
                                             "'completedTasks':12,'totalTasks':15}")
                                        << false;
    QTest::newRow("number in subjects") << J("{'name':'Mei','curriculum':'ib','subjects':[1],'extraLearning':[],"
                                             "'completedTasks':12,'totalTasks':15}")
                                        << false;
    QTest::newRow("fractional count") << J("{'name':'Mei','curriculum':'ib','subjects':[],'extraLearning':[],"
                                           "'completedTasks':1.5,'totalTasks':15}")
                                      << false;
}

void tst_modeltypes::learningProfile()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, decodes);
    const auto profile = LearningProfile::fromJson(json);
    QCOMPARE(profile.has_value(), decodes);
    if (profile)
        QCOMPARE(LearningProfile::fromJson(profile->toJson()), profile);
}

void tst_modeltypes::completionSnapshot_data()
{
    QTest::addColumn<qint64>("completed");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("value");

    QTest::newRow("no total") << qint64(3) << qint64(0) << 0.0;
    QTest::newRow("half") << qint64(2) << qint64(4) << 0.5;
    QTest::newRow("over") << qint64(7) << qint64(5) << 1.0;
    QTest::newRow("negative") << qint64(-1) << qint64(4) << 0.0;
}

void tst_modeltypes::completionSnapshot()
{
    QFETCH(qint64, completed);
    QFETCH(qint64, total);
    QFETCH(double, value);
    const TaskCompletionSnapshot row{QStringLiteral("Week"), completed, total, ModelColors::blue()};
    QCOMPARE(row.value(), value);
    QCOMPARE(row.valueText(), QString::number(completed) + u'/' + QString::number(total));
}

void tst_modeltypes::hasResult_data()
{
    QTest::addColumn<std::optional<QString>>("grade");
    QTest::addColumn<std::optional<double>>("earned");
    QTest::addColumn<std::optional<double>>("possible");
    QTest::addColumn<bool>("result");

    using G = std::optional<QString>;
    using N = std::optional<double>;
    QTest::newRow("grade") << G(" A \n") << N() << N() << true;
    QTest::newRow("no-result word, any case") << G("Not Assessed Yet") << N() << N() << false;
    QTest::newRow("em dash") << G(QStringLiteral("—")) << N() << N() << false;
    QTest::newRow("word inside a grade") << G("pending review") << N() << N() << true;
    QTest::newRow("blank grade, usable score") << G("  ") << N(0) << N(10) << true;
    QTest::newRow("pending with score") << G("pending") << N(0) << N(10) << true;
    QTest::newRow("possible 0") << G("pending") << N(5) << N(0) << false;
    QTest::newRow("negative earned") << G() << N(-1) << N(10) << false;
    QTest::newRow("infinite") << G() << N(qInf()) << N(10) << false;
    QTest::newRow("not a number") << G() << N(1) << N(qQNaN()) << false;
    QTest::newRow("earned only") << G() << N(5) << N() << false;
}

void tst_modeltypes::hasResult()
{
    QFETCH(std::optional<QString>, grade);
    QFETCH(std::optional<double>, earned);
    QFETCH(std::optional<double>, possible);
    QFETCH(bool, result);
    QCOMPARE(ManageBacAssessment::hasResult(grade, earned, possible), result);
}

TINDREL_TEST_MAIN(tst_modeltypes)
#include "tst_modeltypes.moc"
