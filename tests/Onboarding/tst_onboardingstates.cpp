#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "Models/SubjectLibrary.h"
#include "Onboarding/CurriculumSelectionState.h"
#include "Onboarding/OnboardingImportDecision.h"
#include "Onboarding/SubjectSelectionState.h"
#include "Onboarding/UserNameEntryState.h"
#include "OnboardingStoreFixture.h"
#include "TestMain.h"

namespace {

QSet<QString> set(const QStringList &list)
{
    return QSet<QString>(list.begin(), list.end());
}

const QSet<QString> igcseDefaults{QStringLiteral("Mathematics"), QStringLiteral("English")};

} // namespace

class tst_onboardingstates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameIsTrimmed_data();
    void nameIsTrimmed();
    void nameDraftStartsWithTheStoresName();
    void curriculumCards();
    void curriculumDefaults();
    void customSubjectsAndRequiredOnes();
    void finishNeedsASubject();
    void finishWithoutANameGoesBack();
    void importDecision_data();
    void importDecision();
    void importThroughThePage();
    void switchKeepsImportedCourses();
    void cancelledImportChangesNothing();
};

void tst_onboardingstates::nameIsTrimmed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("canContinue");
    QTest::addColumn<QString>("stored");

    QTest::newRow("two words with outer spaces") << "  Mei Chen  " << true << "Mei Chen";
    QTest::newRow("newlines and tabs") << "\n\tKai\n" << true << "Kai";
    QTest::newRow("three spaces") << "   " << false << "";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("long name kept whole") << QString(300, u'a') << true << QString(300, u'a');
}

void tst_onboardingstates::nameIsTrimmed()
{
    QFETCH(QString, typed);
    QFETCH(bool, canContinue);
    QFETCH(QString, stored);
    OnboardingStoreFixture fixture;
    fixture.store->showFeatureIntro();
    fixture.store->showNameEntry();
    UserNameEntryState state;
    state.setStore(fixture.store.get());
    state.setNameDraft(typed);
    QCOMPARE(state.canContinue(), canContinue);
    state.continueToCurriculum();
    QCOMPARE(fixture.store->userName(), stored);
    QCOMPARE(fixture.store->phase(), canContinue ? TindrelPhase::curriculum : TindrelPhase::name);
    QVERIFY(fixture.saves.isEmpty()); // nothing reaches the disk before the learning space exists
}

void tst_onboardingstates::nameDraftStartsWithTheStoresName()
{
    OnboardingStoreFixture fixture;
    fixture.store->updateUserName(QStringLiteral("Ana"));
    UserNameEntryState state;
    state.setStore(fixture.store.get());
    QCOMPARE(state.nameDraft(), QStringLiteral("Ana"));
}

void tst_onboardingstates::curriculumCards()
{
    OnboardingStoreFixture fixture;
    CurriculumSelectionState state;
    state.setStore(fixture.store.get());
    QVariantList cards = state.cards();
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards[0].toMap()[QStringLiteral("curriculum")].toString(), QStringLiteral("ib"));
    QCOMPARE(cards[0].toMap()[QStringLiteral("subtitle")].toString(), QStringLiteral("HL / SL / TOK / EE / CAS"));
    QVERIFY(cards[0].toMap()[QStringLiteral("isSelected")].toBool());
    QVERIFY(!cards[1].toMap()[QStringLiteral("isSelected")].toBool());

    QSignalSpy changed(&state, &CurriculumSelectionState::cardsChanged);
    state.select(QStringLiteral("igcse"));
    QCOMPARE(changed.size(), 1);
    cards = state.cards();
    QVERIFY(cards[1].toMap()[QStringLiteral("isSelected")].toBool());
    state.select(QStringLiteral("IGCSE")); // not a raw value
    QCOMPARE(fixture.store->curriculum(), Curriculum::igcse);
    state.continueToSubjects();
    QCOMPARE(fixture.store->phase(), TindrelPhase::subjects);
}

void tst_onboardingstates::curriculumDefaults()
{
    OnboardingStoreFixture fixture;
    CurriculumSelectionState curricula;
    curricula.setStore(fixture.store.get());
    SubjectSelectionState subjects;
    subjects.setStore(fixture.store.get());
    const QSet<QString> ibDefaults = set(SubjectLibrary::defaultIBSubjects());
    QCOMPARE(fixture.store->selectedSubjects(), ibDefaults);

    subjects.addCustomSubject(QStringLiteral("Astronomy"));
    curricula.select(QStringLiteral("igcse"));
    QCOMPARE(fixture.store->selectedSubjects(), igcseDefaults);
    curricula.select(QStringLiteral("ib"));
    QCOMPARE(fixture.store->selectedSubjects(), ibDefaults); // no custom subject survives

    // Selecting the curriculum already chosen keeps the choice as it is.
    subjects.addCustomSubject(QStringLiteral("Astronomy"));
    curricula.select(QStringLiteral("ib"));
    QVERIFY(fixture.store->selectedSubjects().contains(QStringLiteral("Astronomy")));
}

void tst_onboardingstates::customSubjectsAndRequiredOnes()
{
    OnboardingStoreFixture fixture;
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    state.addCustomSubject(QStringLiteral("  Astronomy "));
    state.addCustomSubject(QStringLiteral("其他科目"));
    state.addCustomSubject(QStringLiteral("   "));
    QCOMPARE(state.customSubjects(), QStringList{QStringLiteral("Astronomy")});
    QVERIFY(!state.selectedSubjects().contains(QStringLiteral("其他科目")));

    // A required subject cannot be switched off.
    state.toggleSubject(QStringLiteral("TOK"));
    QVERIFY(state.selectedSubjects().contains(QStringLiteral("TOK")));
    state.toggleSubject(QStringLiteral("Physics HL"));
    QVERIFY(!state.selectedSubjects().contains(QStringLiteral("Physics HL")));

    state.addCustomExtraLearning(QStringLiteral("Chess"));
    QCOMPARE(state.customExtraLearning(), QStringList{QStringLiteral("Chess")});
}

void tst_onboardingstates::finishNeedsASubject()
{
    OnboardingStoreFixture fixture;
    fixture.store->updateUserName(QStringLiteral("Ana"));
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    fixture.store->setSelectedSubjects({});
    QVERIFY(!state.canFinish());
    state.finish();
    QVERIFY(fixture.store->phase() != TindrelPhase::dashboard);

    state.toggleSubject(QStringLiteral("Physics HL"));
    QVERIFY(state.canFinish());
    state.finish();
    QCOMPARE(fixture.store->phase(), TindrelPhase::dashboard);
    QVERIFY(fixture.store->isEnteringLearningSpace());
    QCOMPARE(fixture.saves.size(), 1);
    QCOMPARE(fixture.saves.constFirst().name, QStringLiteral("Ana"));
}

void tst_onboardingstates::finishWithoutANameGoesBack()
{
    OnboardingStoreFixture fixture;
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    state.finish();
    QCOMPARE(fixture.store->phase(), TindrelPhase::name);
    QVERIFY(fixture.saves.isEmpty());
}

void tst_onboardingstates::importDecision_data()
{
    QTest::addColumn<QString>("detected");
    QTest::addColumn<QString>("confidence");
    QTest::addColumn<bool>("asks");

    // The current curriculum is IB throughout.
    for (const char *confidence : {"high", "medium", "low", "conflicting", "", "unsure"}) {
        QTest::addRow("same curriculum, %s", confidence) << "ib" << confidence << false;
        QTest::addRow("nothing detected, %s", confidence) << "" << confidence << false;
        QTest::addRow("unknown curriculum, %s", confidence) << "a-level" << confidence << false;
    }
    QTest::newRow("other curriculum, high") << "igcse" << "high" << true;
    QTest::newRow("other curriculum, medium") << "igcse" << "medium" << true;
    QTest::newRow("other curriculum, conflicting") << "igcse" << "conflicting" << true;
    QTest::newRow("other curriculum, low") << "igcse" << "low" << false;
    QTest::newRow("other curriculum, none recorded") << "igcse" << "" << true;
    QTest::newRow("other curriculum, unrecognised") << "igcse" << "unsure" << true;
}

void tst_onboardingstates::importDecision()
{
    QFETCH(QString, detected);
    QFETCH(QString, confidence);
    QFETCH(bool, asks);
    const auto outcome = OnboardingImportDecision::decide(Curriculum::fromRawValue(detected),
                                                          ManageBacDetectionConfidence::fromRawValue(confidence),
                                                          Curriculum::ib);
    QCOMPARE(outcome == OnboardingImportDecision::Outcome::suggest, asks);

    // Through the page: asking shows the suggestion; not asking enters the learning space.
    OnboardingStoreFixture fixture;
    fixture.store->updateUserName(QStringLiteral("Ana"));
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    state.importFromManageBac();
    state.completeImport(detected, confidence);
    QVERIFY(!state.isShowingConnectionSheet());
    QCOMPARE(state.isShowingCurriculumSuggestion(), asks);
    QCOMPARE(fixture.store->phase() == TindrelPhase::dashboard, !asks);
    QCOMPARE(fixture.store->curriculum(), Curriculum::ib);
}

void tst_onboardingstates::importThroughThePage()
{
    OnboardingStoreFixture fixture;
    fixture.store->updateUserName(QStringLiteral("Ana"));
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    state.importFromManageBac();
    QVERIFY(state.isShowingConnectionSheet());
    state.chooseManually(); // only clears the pending sheet
    QVERIFY(!state.isShowingConnectionSheet());
    QCOMPARE(fixture.store->phase(), TindrelPhase::welcome);

    state.importFromManageBac();
    state.completeImport(QStringLiteral("igcse"), QStringLiteral("high"));
    QCOMPARE(state.switchCurriculumLabel(), QStringLiteral("Switch Curriculum · IGCSE"));
    const QSet<QString> before = fixture.store->selectedSubjects();
    state.keepCurriculum();
    QVERIFY(!state.isShowingCurriculumSuggestion());
    QCOMPARE(fixture.store->curriculum(), Curriculum::ib);
    QCOMPARE(fixture.store->selectedSubjects(), SubjectLibrary::normalizedSubjects(Curriculum::ib, before));
    QCOMPARE(fixture.store->phase(), TindrelPhase::dashboard);
}

void tst_onboardingstates::switchKeepsImportedCourses()
{
    OnboardingStoreFixture fixture;
    fixture.store->updateUserName(QStringLiteral("Ana"));
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    state.setCoursesProvider([] {
        return QList<OnboardingImportedCourse>{
            {QStringLiteral("Biology"), QStringLiteral("manageBac"), false},
            {QStringLiteral("Drama (old)"), QStringLiteral("manageBac"), true},
            {QStringLiteral("My Own Course"), QString(), false},
            {QStringLiteral("Geography"), QStringLiteral("manageBac"), false},
        };
    });
    state.addCustomSubject(QStringLiteral("Astronomy")); // chosen by hand, dropped by the switch
    state.completeImport(QStringLiteral("igcse"), QString());
    QVERIFY(state.isShowingCurriculumSuggestion());
    state.switchCurriculum();
    QCOMPARE(fixture.store->curriculum(), Curriculum::igcse);
    const QSet<QString> imported{QStringLiteral("Biology"), QStringLiteral("Geography")};
    QCOMPARE(fixture.store->selectedSubjects(), igcseDefaults + imported);
    QCOMPARE(fixture.store->phase(), TindrelPhase::dashboard);
}

void tst_onboardingstates::cancelledImportChangesNothing()
{
    OnboardingStoreFixture fixture;
    SubjectSelectionState state;
    state.setStore(fixture.store.get());
    const QSet<QString> before = fixture.store->selectedSubjects();
    state.importFromManageBac();
    state.cancelImport();
    QVERIFY(!state.isShowingConnectionSheet());
    QCOMPARE(fixture.store->selectedSubjects(), before);
    QCOMPARE(fixture.store->phase(), TindrelPhase::welcome);
}

TINDREL_TEST_MAIN(tst_onboardingstates)
#include "tst_onboardingstates.moc"
