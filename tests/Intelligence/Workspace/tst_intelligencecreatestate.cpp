// The notice-to-tasks sheet over a real store and scripted AI calls: one operation at a time, a
// cancelled result dropped, the notice limits, paste, the review's edits and what they allow,
// and creating the selected proposals as tasks.
#include "Intelligence/Workspace/IntelligenceCreateState.h"
#include "Intelligence/Planning/AIFailure.h"
#include "Models/TindrelTask.h"
#include "TestMain.h"
#include "WorkspaceFixture.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <sqlite3.h>

namespace {
AIValidatedTask draftProposal(const QString &title)
{
    AIValidatedTask task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.subject = QStringLiteral("Biology HL");
    task.type = QStringLiteral("assignment");
    task.estimatedMinutes = 45;
    task.priority = 1;
    return task;
}
} // namespace

class TestIntelligenceCreateState : public QObject
{
    Q_OBJECT

    std::unique_ptr<WorkspaceFixture> f;
    std::unique_ptr<IntelligenceCreateState> state;

    void reviewing(QList<AIValidatedTask> proposals)
    {
        f->proposals = proposals;
        state->setSource(QStringLiteral("Lab report due Friday."));
        state->extract();
        QTRY_VERIFY(state->hasPreview());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<WorkspaceFixture>();
        state = std::make_unique<IntelligenceCreateState>();
        state->setServices(&f->services);
        state->setWorkspace(f->workspace.get());
    }
    void cleanup()
    {
        state.reset();
        f.reset();
    }

    void oneOperationRunsAtATime()
    {
        f->gate.isOpen = false;
        f->proposals = QList<AIValidatedTask>{draftProposal(QStringLiteral("Lab report"))};
        state->setSource(QStringLiteral("Lab report due Friday."));
        state->extract();
        QVERIFY(state->isBusy());
        QCOMPARE(state->activityTitle(), QStringLiteral("Extracting tasks…"));
        // Nothing else starts while the extraction runs, and the notice cannot be replaced.
        state->summarize();
        state->extract();
        state->importFile(QUrl::fromLocalFile(f->folder.filePath(QStringLiteral("notice.txt"))));
        state->pasteContent(QStringLiteral("more"), {});
        QVERIFY(!state->drop({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))}));
        QCOMPARE(f->calls, 1);
        QCOMPARE(state->source(), QStringLiteral("Lab report due Friday."));
        f->gate.open();
        QTRY_VERIFY(!state->isBusy());
        QVERIFY(state->hasPreview());
        QCOMPARE(state->proposals().size(), 1);
    }

    void cancelledResultIsDroppedSilently()
    {
        reviewing({draftProposal(QStringLiteral("Earlier"))});
        state->editNotice();
        f->gate.isOpen = false;
        f->proposals = QList<AIValidatedTask>{draftProposal(QStringLiteral("Late")), draftProposal(QStringLiteral("Later"))};
        state->extract();
        state->cancel();
        f->gate.open();
        QTRY_VERIFY(!state->isBusy());
        QVERIFY(!state->hasPreview());
        QCOMPARE(state->proposals().size(), 1);
        QCOMPARE(state->proposals().first().title, QStringLiteral("Earlier"));
        QCOMPARE(state->errorMessage(), QString());
        // A state destroyed mid-call (the sheet closed) neither crashes nor stores anything.
        f->gate.isOpen = false;
        state->summarize();
        state.reset();
        f->gate.open();
        WorkspaceFixture::settle();
    }

    void failureShowsItsTextAndKeepsTheNotice()
    {
        state->setSource(QStringLiteral("Essay due."));
        f->text = Result<QString, QString>(Failure{QStringLiteral("The model is not ready.")});
        state->summarize();
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(state->errorMessage(), QStringLiteral("The model is not ready."));
        QCOMPARE(state->source(), QStringLiteral("Essay due."));
        // Editing the notice clears the error; a new summary is cleared the same way.
        f->text = QStringLiteral("An essay.");
        state->setSource(QStringLiteral("Essay due soon."));
        QCOMPARE(state->errorMessage(), QString());
        state->summarize();
        QTRY_COMPARE(state->summary(), QStringLiteral("An essay."));
        state->setSource(QStringLiteral("Essay due later."));
        QCOMPARE(state->summary(), QString());
    }

    void noticeLimits_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("12,000 bytes") << QString(12000, u'a') << true << false;
        QTest::newRow("12,001 bytes") << QString(12001, u'a') << false << true;
        QTest::newRow("4,000 Chinese characters") << QString(4000, QChar(0x4E2D)) << true << false;
        QTest::newRow("4,001 Chinese characters") << QString(4001, QChar(0x4E2D)) << false << true;
        QTest::newRow("white space only") << QStringLiteral("  \n\t ") << false << false;
    }
    void noticeLimits()
    {
        QFETCH(QString, source);
        QFETCH(bool, readable);
        QFETCH(bool, tooLong);
        state->setSource(source);
        QCOMPARE(state->canReadSource(), readable);
        QCOMPARE(state->isTooLong(), tooLong);
        state->extract();
        state->summarize();
        QCOMPARE(f->calls, readable ? 2 : 0);
    }

    void pasteAppendsTextOrReadsAnImage()
    {
        state->pasteContent(QStringLiteral("First"), {});
        QCOMPARE(state->source(), QStringLiteral("First"));
        state->pasteContent(QStringLiteral("Second"), {});
        QCOMPARE(state->source(), QStringLiteral("First\n\nSecond"));
        // An image's recognised text replaces the notice.
        f->text = QStringLiteral("Recognised");
        f->gate.isOpen = false;
        state->pasteContent(QString(), QByteArrayLiteral("\x89PNG"));
        QCOMPARE(state->activityTitle(), QStringLiteral("Reading notice…"));
        f->gate.open();
        QTRY_VERIFY(!state->isBusy());
        QCOMPARE(state->source(), QStringLiteral("Recognised"));
        state->pasteContent(QString(), {});
        QCOMPARE(state->errorMessage(), QStringLiteral("The clipboard contains no text or image."));
        // Only files of this computer are read.
        const int before = f->calls;
        state->importFile(QUrl(QStringLiteral("https://example.invalid/notice.txt")));
        QCOMPARE(f->calls, before);
        QVERIFY(!state->errorMessage().isEmpty());
        // A drop whose first address is refused is not reported as taken.
        QVERIFY(!state->drop({QUrl(QStringLiteral("https://example.invalid/notice.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/one.txt"))}));
        QCOMPARE(f->calls, before);
        QVERIFY(state->drop({QUrl::fromLocalFile(QStringLiteral("/tmp/one.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/two.txt"))}));
        QCOMPARE(f->calls, before + 1);
    }

    void reviewBlocksUntilEveryIncludedProposalIsSound_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("canApply");
        QTest::newRow("title of 200") << "title" << QString(200, u'x') << true;
        QTest::newRow("title of 201") << "title" << QString(201, u'x') << false;
        QTest::newRow("title of spaces") << "title" << QStringLiteral("   ") << false;
        QTest::newRow("200 and spaces") << "title" << (QStringLiteral(" ") + QString(200, u'x') + QStringLiteral(" ")) << false;
        QTest::newRow("200 emoji") << "title" << QString(QStringLiteral("👍🏽")).repeated(200) << true;
        QTest::newRow("subject of 121") << "subject" << QString(121, u's') << false;
        QTest::newRow("empty subject") << "subject" << QString() << true;
        QTest::newRow("requirements of 2,001") << "requirements" << QString(2001, u'r') << false;
    }
    void reviewBlocksUntilEveryIncludedProposalIsSound()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, canApply);
        reviewing({draftProposal(QStringLiteral("Lab report")), draftProposal(QStringLiteral("Quiz"))});
        if (field == QLatin1String("title"))
            state->setTitle(1, value);
        else if (field == QLatin1String("subject"))
            state->setSubject(1, value);
        else
            state->setRequirements(1, value);
        QCOMPARE(state->canApply(), canApply);
        // The broken proposal left out no longer blocks.
        state->setIncluded(1, false);
        QVERIFY(state->canApply());
        QCOMPARE(state->includedCount(), 1);
    }

    void typeEditsClearTheConfirmation()
    {
        AIValidatedTask flagged = draftProposal(QStringLiteral("Poster"));
        flagged.needsReview = true;
        reviewing({flagged});
        QCOMPARE(state->awaitingReview(), 1);
        QVERIFY(!state->canApply());
        state->setReviewed(0, true);
        QVERIFY(state->canApply());
        state->setTitle(0, QStringLiteral("Poster draft"));
        QVERIFY(state->proposals().first().isReviewed);
        state->setType(0, QStringLiteral("custom"));
        QVERIFY(!state->proposals().first().isReviewed);
        state->setCustomTypeName(0, QString(60, u'c'));
        QCOMPARE(state->proposals().first().customTypeName, QString(48, u'c'));
        QVERIFY(state->proposals().first().needsReview);
        state->setReviewed(0, true);
        state->setType(0, QStringLiteral("exam"));
        QCOMPARE(state->proposals().first().customTypeName, std::nullopt);
        QVERIFY(!state->proposals().first().isReviewed);
        state->setType(0, QStringLiteral("no such type"));
        QCOMPARE(state->proposals().first().type, QStringLiteral("exam"));
    }

    // "Has Deadline" turned on fills in the proposal's own date, never the moment of the click.
    void aDeadlineTurnedOnIsTheProposalsOwn()
    {
        AIValidatedTask read = draftProposal(QStringLiteral("Lab report"));
        read.deadlineText = QStringLiteral("Tuesday 22 December");
        read.deadline = f->calendarSource.calendar().date({2026, 12, 22, 23, 59, 0, 0});
        AIValidatedTask unread = draftProposal(QStringLiteral("Poster"));
        unread.deadlineText = QStringLiteral("after the holidays");
        reviewing({read, unread});
        const Date extractedAt = f->clock.now();
        f->clock.advance(3600 * 5);

        state->setHasDeadline(0, false);
        QVERIFY(!state->proposals().at(0).deadline);
        state->setHasDeadline(0, true);
        QCOMPARE(state->proposals().at(0).deadline, read.deadline);
        // A date the student picked and switched off comes back as picked.
        const Date picked = f->calendarSource.calendar().date({2026, 12, 23, 15, 0, 0, 0}).value();
        state->setDeadline(0, picked.toDateTime());
        state->setHasDeadline(0, false);
        state->setHasDeadline(0, true);
        QCOMPARE(state->proposals().at(0).deadline, picked);
        // Wording that reads as no date: the end of the day the notice was read, for the student to set.
        state->setHasDeadline(1, true);
        QCOMPARE(state->proposals().at(1).deadline, f->calendarSource.calendar().dateBySetting(extractedAt, 23, 59, 0));
    }

    void createsTheIncludedProposalsAndGoesHome()
    {
        f->store->setSelectedTab(MainTab::tasks);
        reviewing({draftProposal(QStringLiteral("Lab report")), draftProposal(QStringLiteral("Left out"))});
        state->setIncluded(1, false);
        state->setPriority(0, 2);
        QSignalSpy completed(state.get(), &IntelligenceCreateState::completed);
        QVERIFY(state->apply());
        QCOMPARE(completed.size(), 1);
        QCOMPARE(f->store->selectedTab(), MainTab::home);
        const auto tasks = f->context().fetch<TindrelTask>();
        QVERIFY(tasks);
        QCOMPARE(tasks->size(), 1);
        QCOMPARE(tasks->first()->title(), QStringLiteral("Lab report"));
        QCOMPARE(tasks->first()->importance(), 2);
    }

    void failedCreationKeepsTheReview()
    {
        // More proposals than one notice may create are refused by the save, not the review.
        QList<AIValidatedTask> many;
        for (int i = 0; i < 13; ++i)
            many.append(draftProposal(QStringLiteral("Task %1").arg(i)));
        reviewing(many);
        QVERIFY(state->canApply());
        QSignalSpy completed(state.get(), &IntelligenceCreateState::completed);
        QVERIFY(!state->apply());
        QVERIFY(completed.isEmpty());
        QVERIFY(!state->errorMessage().isEmpty());
        QVERIFY(state->hasPreview());
        QCOMPARE(state->proposals().size(), 13);
        QCOMPARE(f->context().fetch<TindrelTask>()->size(), 0);
    }

    void aRefusedSaveKeepsTheReviewAndSaysSo()
    {
        // Another screen left an edit unsaved in the main context; the store file itself then
        // refuses new tasks, as a full disk or a locked file would.
        TindrelTask *elsewhere = f->addTask(QStringLiteral("Essay plan"));
        elsewhere->setTitle(QStringLiteral("Essay plan, renamed elsewhere"));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(f->context().storePath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "CREATE TRIGGER refuse BEFORE INSERT ON ZTINDRELTASK BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const auto storedTitles = [db] {
            QStringList titles;
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT ZTITLE FROM ZTINDRELTASK ORDER BY ZTITLE", -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                titles.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
            sqlite3_finalize(statement);
            return titles;
        };
        const auto close = qScopeGuard([db] { sqlite3_close(db); });

        f->store->setSelectedTab(MainTab::tasks);
        reviewing({draftProposal(QStringLiteral("Lab report")), draftProposal(QStringLiteral("Poster"))});
        QSignalSpy completed(state.get(), &IntelligenceCreateState::completed);
        QSignalSpy refusals(&f->center, &NotificationCenter::posted);
        QVERIFY(state->canApply());
        QVERIFY(!state->apply());

        // Nothing is reported as saved: the sheet stays, on its page, with the failure said.
        QVERIFY(completed.isEmpty());
        QCOMPARE(f->store->selectedTab(), MainTab::tasks);
        QCOMPARE(state->errorMessage(), AIFailure::of(AIOutputError::saveFailed).description());
        QCOMPARE(refusals.size(), 1); // the app's one alert for a refused save
        // The proposals stay under review as they were, and none of them is in the store or the context.
        QVERIFY(state->hasPreview());
        QCOMPARE(state->proposals().size(), 2);
        QCOMPARE(state->proposals().at(1).title, QStringLiteral("Poster"));
        QVERIFY(state->canApply());
        QCOMPARE(f->context().fetchCount<TindrelTask>().value(), qsizetype(1));
        QVERIFY(!f->context().hasChanges());
        // The other screen's edit was saved on its own before the refused one, not taken back with it.
        QCOMPARE(storedTitles(), QStringList{QStringLiteral("Essay plan, renamed elsewhere")});

        // Once the store takes tasks again, the same review creates them.
        QCOMPARE(sqlite3_exec(db, "DROP TRIGGER refuse;", nullptr, nullptr, nullptr), SQLITE_OK);
        QVERIFY(state->apply());
        QCOMPARE(completed.size(), 1);
        QCOMPARE(storedTitles(), (QStringList{QStringLiteral("Essay plan, renamed elsewhere"), QStringLiteral("Lab report"),
                                              QStringLiteral("Poster")}));
    }

    void subjectsAreCoursesAndSelectedSubjectsSorted()
    {
        const QStringList options = state->subjectOptions();
        QVERIFY(options.contains(QStringLiteral("Art SL")));
        QVERIFY(options.contains(QStringLiteral("Biology HL")));
        QStringList sorted = options;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(options, sorted);
        QCOMPARE(QStringList(options).removeDuplicates(), 0);
        QCOMPARE(state->subjectEntries().first().toMap().value(QStringLiteral("value")).toString(), QString());
    }
};

TINDREL_TEST_MAIN(TestIntelligenceCreateState)
#include "tst_intelligencecreatestate.moc"
