#include "Models/SubjectLibrary.h"
#include "State/TindrelSettingsStorage.h"
#include "State/TindrelStore.h"

#include "TestMain.h"

#include "Platform/TypedDefaults.h"
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

/** An in-memory profile storage that counts writes, and a hand-driven clock for the undo job. */
class tst_tindrelstore : public QObject
{
    Q_OBJECT

    struct Job
    {
        std::chrono::milliseconds delay;
        QPointer<QObject> context;
        std::function<void()> run;
    };

    QTemporaryDir m_dir;
    std::shared_ptr<TypedDefaults> m_defaults;
    std::optional<LearningProfile> m_saved;
    QList<LearningProfile> m_writes;
    QList<Job> m_jobs;
    std::chrono::milliseconds m_now{0};

    std::unique_ptr<TindrelStore> makeStore(std::optional<LearningProfile> saved = std::nullopt)
    {
        m_saved = std::move(saved);
        TindrelStorage storage;
        storage.loadProfile = [this] { return m_saved; };
        storage.saveProfile = [this](const LearningProfile &profile) { m_writes.append(profile); };
        storage.clearProfile = [] {};
        return std::make_unique<TindrelStore>(storage, true, m_defaults,
                                              [this](std::chrono::milliseconds delay, QObject *context, std::function<void()> job) {
                                                  m_jobs.append({m_now + delay, context, std::move(job)});
                                              });
    }
    // Runs every job whose time has come, as the event loop would.
    void advance(std::chrono::milliseconds by)
    {
        m_now += by;
        for (qsizetype i = 0; i < m_jobs.size();) {
            if (m_jobs[i].delay <= m_now) {
                const Job job = m_jobs.takeAt(i);
                if (job.context)
                    job.run();
            } else {
                ++i;
            }
        }
    }
    static QSet<QString> set(const QStringList &list) { return QSet<QString>(list.begin(), list.end()); }
    static LearningProfile profile(Curriculum curriculum, QStringList subjects, QStringList extra = {})
    {
        return LearningProfile{QStringLiteral(" Lin "), curriculum, std::move(subjects), std::move(extra), 3, 4};
    }

private Q_SLOTS:
    void init()
    {
        static int n = 0;
        m_defaults = std::make_shared<TypedDefaults>(m_dir.filePath(QStringLiteral("d%1.ini").arg(++n)));
        m_writes.clear();
        m_jobs.clear();
        m_now = {};
    }

    void freshStore()
    {
        auto store = makeStore();
        QCOMPARE(store->phase(), TindrelPhase::welcome);
        QCOMPARE(store->curriculum(), Curriculum::ib);
        QCOMPARE(store->selectedSubjects(), set(SubjectLibrary::defaultIBSubjects()));
        QCOMPARE(store->selectedExtraLearning(), QSet<QString>{QStringLiteral("语言学习")});
        QCOMPARE(store->selectedTab(), MainTab::home);
        QVERIFY(store->userName().isEmpty());
        QVERIFY(!store->pendingDeletionUndo());
        QVERIFY(!store->isEnteringLearningSpace());
    }

    void savedProfileIsApplied()
    {
        auto store = makeStore(profile(Curriculum::igcse, {QStringLiteral("Mathematics"), QStringLiteral("Robotics")},
                                       {QStringLiteral("其他"), QStringLiteral("Chess")}));
        QCOMPARE(store->phase(), TindrelPhase::dashboard);
        QCOMPARE(store->userName(), QStringLiteral(" Lin ")); // not trimmed
        QCOMPARE(store->selectedSubjectTitles(),
                 QStringList({QStringLiteral("Mathematics"), QStringLiteral("English"), QStringLiteral("Robotics")}));
        QCOMPARE(store->selectedExtraLearning(), set({QStringLiteral("其他"), QStringLiteral("Chess")}));
        // "其他" is selected but never listed or saved.
        QCOMPARE(store->selectedExtraLearningTitles(), QStringList{QStringLiteral("Chess")});
        const LearningProfile saved = store->profile();
        QCOMPARE(saved.completedTasks, 12);
        QCOMPARE(saved.totalTasks, 15);
        QVERIFY(m_writes.isEmpty());
    }

    void operationsAndProfileWrites_data()
    {
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("subjectsAfter");   // empty: unchanged
        QTest::addColumn<int>("writes");

        const QStringList ib = SubjectLibrary::defaultIBSubjects();
        QTest::newRow("required subject stays, dashboard writes") << true << "toggleSubject" << "TOK" << ib << 1;
        QTest::newRow("required subject stays, onboarding writes nothing") << false << "toggleSubject" << "TOK" << ib << 0;
        QTest::newRow("toggle off an optional subject") << true << "toggleSubject" << ib.at(0)
                                                        << QStringList(ib.mid(1)) << 1;
        QTest::newRow("other curriculum's title is dropped again") << true << "addCustomSubject" << "  Physics  "
                                                                   << ib << 1;
        QTest::newRow("custom subject trimmed and kept") << true << "addCustomSubject" << "  Robotics\n"
                                                         << QStringList(ib + QStringList{"Robotics"}) << 1;
        QTest::newRow("blank custom subject") << true << "addCustomSubject" << "  \t" << ib << 0;
        QTest::newRow("other-subject label") << true << "addCustomSubject" << QString::fromUtf16(SubjectLibrary::otherSubjectLabel)
                                             << ib << 0;
        QTest::newRow("same curriculum writes nothing") << true << "selectCurriculum" << "ib" << ib << 0;
        QTest::newRow("igcse resets the subjects") << true << "selectCurriculum" << "igcse"
                                                   << QStringList{"Mathematics", "English"} << 1;
        QTest::newRow("name is trimmed") << true << "updateUserName" << "  Ana \n" << ib << 1;
        QTest::newRow("name during onboarding") << false << "updateUserName" << "Ana" << ib << 0;
    }
    void operationsAndProfileWrites()
    {
        QFETCH(bool, dashboard);
        QFETCH(QString, operation);
        QFETCH(QString, argument);
        QFETCH(QStringList, subjectsAfter);
        QFETCH(int, writes);

        auto store = dashboard ? makeStore(profile(Curriculum::ib, SubjectLibrary::defaultIBSubjects())) : makeStore();
        if (operation == u"toggleSubject")
            store->toggleSubject(argument);
        else if (operation == u"addCustomSubject")
            store->addCustomSubject(argument);
        else if (operation == u"selectCurriculum")
            store->selectCurriculum(*Curriculum::fromRawValue(argument));
        else if (operation == u"updateUserName")
            store->updateUserName(argument);
        QCOMPARE(store->selectedSubjects(), set(subjectsAfter));
        QCOMPARE(m_writes.size(), writes);
        if (operation == u"updateUserName")
            QCOMPARE(store->userName(), argument.trimmed());
    }

    void extraLearning()
    {
        auto store = makeStore(profile(Curriculum::ib, SubjectLibrary::defaultIBSubjects(), {}));
        store->addCustomExtraLearning(QStringLiteral("  其他 "));
        store->toggleExtraLearning(QStringLiteral("其他"));
        QVERIFY(store->selectedExtraLearning().isEmpty());
        QCOMPARE(m_writes.size(), 0);
        store->toggleExtraLearning(QStringLiteral(" Debate"));
        store->toggleExtraLearning(QStringLiteral("竞赛"));
        store->addCustomExtraLearning(QStringLiteral(" Art "));
        QCOMPARE(store->selectedExtraLearningTitles(),
                 QStringList({QStringLiteral("竞赛"), QStringLiteral(" Debate"), QStringLiteral("Art")}));
        QCOMPARE(m_writes.size(), 3);
        store->toggleExtraLearning(QStringLiteral(" Debate"));
        QCOMPARE(store->customExtraLearningTitles(), QStringList{QStringLiteral("Art")});
    }

    void createLearningSpace()
    {
        auto store = makeStore();
        store->updateUserName(QStringLiteral("   "));
        store->createLearningSpace();
        QCOMPARE(store->phase(), TindrelPhase::name);
        QVERIFY(m_writes.isEmpty());

        store->updateUserName(QStringLiteral("Ana"));
        QSignalSpy phase(store.get(), &TindrelStore::phaseChanged);
        store->createLearningSpace();
        QCOMPARE(store->phase(), TindrelPhase::dashboard);
        QVERIFY(store->isEnteringLearningSpace());
        QCOMPARE(m_writes.size(), 1);
        QCOMPARE(m_writes.first().name, QStringLiteral("Ana"));
        QCOMPARE(m_writes.first().completedTasks, 12);
        QCOMPARE(m_writes.first().totalTasks, 15);
        store->createLearningSpace();
        QCOMPARE(m_writes.size(), 1);
        QCOMPARE(phase.count(), 1);
    }

    void appearanceUpdatesSaveTheWholeRecord()
    {
        auto store = makeStore();
        QSignalSpy changed(store.get(), &TindrelStore::appearanceSettingsChanged);
        store->updateAppearance([](TindrelAppearanceSettings &s) { s.accent = TindrelAccent::amber; });
        QCOMPARE(TindrelAppearanceStorage::load(*m_defaults).accent, TindrelAccent::amber);
        store->updateTaskDisplay([](TindrelTaskDisplaySettings &s) { s.showsNotes = false; });
        QVERIFY(!TindrelTaskDisplayStorage::load(*m_defaults).showsNotes);
        // A new store reads what the last one saved.
        QCOMPARE(makeStore()->appearanceSettings().accent, TindrelAccent::amber);
        store->resetAppearance();
        store->resetTaskDisplay();
        QVERIFY(TindrelAppearanceStorage::load(*m_defaults) == TindrelAppearanceSettings::defaultValue());
        QVERIFY(TindrelTaskDisplayStorage::load(*m_defaults) == TindrelTaskDisplaySettings::defaultValue());
        QCOMPARE(changed.count(), 2);
    }

    void deletionUndoExpiry_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("expires after 6 seconds") << "expired";
        QTest::newRow("replaced 4 seconds later") << "replaced";
        QTest::newRow("cleared before it expires") << "cleared";
        QTest::newRow("store gone before the job runs") << "destroyed";
    }
    void deletionUndoExpiry()
    {
        QFETCH(QString, scenario);
        auto store = makeStore();
        QSignalSpy changed(store.get(), &TindrelStore::pendingDeletionUndoChanged);
        store->stageDeletedTasks(QStringLiteral("{\"first\":1}"), 2);
        QCOMPARE(m_jobs.size(), 1);
        QCOMPARE(m_jobs.first().delay, std::chrono::milliseconds(6000));
        const QUuid first = store->pendingDeletionUndo()->id;
        QCOMPARE(store->pendingDeletionUndo()->count, 2);

        if (scenario == u"expired") {
            advance(std::chrono::milliseconds(5999));
            QVERIFY(store->pendingDeletionUndo());
            advance(std::chrono::milliseconds(1));
            QVERIFY(!store->pendingDeletionUndo());
            QCOMPARE(changed.count(), 2);
        } else if (scenario == u"replaced") {
            advance(std::chrono::seconds(4));
            store->stageDeletedTasks(QStringLiteral("{\"second\":1}"), 5);
            QVERIFY(store->pendingDeletionUndo()->id != first);
            advance(std::chrono::seconds(2)); // the first job finds another id
            QVERIFY(store->pendingDeletionUndo());
            QCOMPARE(store->pendingDeletionUndo()->count, 5);
            advance(std::chrono::seconds(4));
            QVERIFY(!store->pendingDeletionUndo());
        } else if (scenario == u"cleared") {
            store->clearDeletionUndo();
            QVERIFY(!store->pendingDeletionUndo());
            store->stageDeletedTasks(QStringLiteral("{}"), 1); // staged again after clearing
            advance(std::chrono::seconds(6));
            QVERIFY(!store->pendingDeletionUndo());
            QCOMPARE(changed.count(), 4);
        } else {
            store.reset();
            advance(std::chrono::seconds(6)); // must not touch the destroyed store
        }
    }
};

TINDREL_TEST_MAIN(tst_tindrelstore)
#include "tst_tindrelstore.moc"
