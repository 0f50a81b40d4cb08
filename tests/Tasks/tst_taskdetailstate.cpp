#include "TaskDetailFixture.h"
#include "TestMain.h"

#include "Models/TindrelResourceLink.h"
#include "Tasks/Detail/TaskDescriptionPanelState.h"
#include "Tasks/Detail/TaskDetailState.h"
#include "Tasks/Detail/TaskResourcesPanelState.h"
#include "Tasks/Detail/TaskSubtasksPanelState.h"
#include "Tasks/Detail/TaskTeacherInstructionsState.h"
#include "ManageBac/ManageBacTaskInstructions.h"
#include "ChatSessionFixture.h"
#include "Intelligence/Chat/AIResearchHandOver.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "ResearchRoute/TindrelAIResearchRoute.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <sys/stat.h>

namespace {

/** "Title=Value" of every overview row, in order. */
QStringList overview(const TaskDetailState &detail)
{
    QStringList rows;
    for (const QVariant &row : detail.overviewRows()) {
        const QVariantMap map = row.toMap();
        rows.append(map.value(u"title"_qs).toString() + u'=' + map.value(u"value"_qs).toString());
    }
    return rows;
}

QStringList rowTitles(const QStringList &rows)
{
    QStringList result;
    for (const QString &row : rows)
        result.append(row.section(u'=', 0, 0));
    return result;
}

} // namespace

class tst_taskdetailstate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void overviewShowsOnlyWhatTheTaskHas();
    void stageTrackMarksTheCurrentStepAndSavesTaps();
    void timelineIsGivenOnceOnAppearance();
    void percentageOutsideTheRangeFillsOrEmptiesTheBar_data();
    void percentageOutsideTheRangeFillsOrEmptiesTheBar();
    void actionsChangeTheTaskInPlace();
    void deletingMovesToRecentlyDeletedAndBack();
    void linksOpenOnlyAsWebAddresses();
    void markdownFileNameFollowsTheTitle_data();
    void markdownFileNameFollowsTheTitle();
    void copyLabelResetsAfterItsOwnDelay();
    void exportWritesTheFileOrSaysWhyNot();
    void teacherInstructionsFollowTheConnection();
    void teacherInstructionsReadOnDemand();
    void teacherInstructionsDropStaleReads();
    void subtaskEditsAreSavedAtOnce();
    void researchHandsOverTitleSubjectAndTypeOnly();
    void researchReachesTheChatSession();
};

void tst_taskdetailstate::initTestCase()
{
    qputenv("TZ", "UTC");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_taskdetailstate::overviewShowsOnlyWhatTheTaskHas()
{
    TaskDetailFixture f;
    TaskDetailState detail;
    detail.setServices(&f.services);
    detail.setTaskID(f.taskID());

    // A stored deadline without the switch is no deadline; no course, unit or school rows.
    f.task->setDeadline(f.clock.now(), false, Calendar());
    f.task->setDeadline(f.clock.now().addingSeconds(86400), true, Calendar());
    f.task->setHasDeadline(false);
    QCOMPARE(rowTitles(overview(detail)),
             QStringList({"Type", "Deadline", "Planned Date", "Repeat", "Priority", "Estimated Time", "Reminders", "Created"}));
    QVERIFY(overview(detail).contains(u"Deadline=No deadline"_qs));

    // A school task without a readable address: the plain source row; a result adds its row.
    f.task->setExternalSourceRawValue(u"manageBac"_qs);
    f.task->setRemoteGradeText(u"7"_qs);
    QVERIFY(overview(detail).contains(u"ManageBac Result=7"_qs));
    QVERIFY(overview(detail).contains(u"Source=ManageBac"_qs));

    // The address opens only on the stored school host.
    f.task->setExternalURLString(u"https://school.example/student/tasks/1"_qs);
    QVERIFY(overview(detail).contains(u"Source=ManageBac"_qs));
    f.connection = TaskSchoolConnection{};
    f.connection->schoolHost = u"school.example"_qs;
    QVERIFY(overview(detail).contains(u"Source=Open in ManageBac"_qs));
    f.task->setExternalURLString(u"https://school.example.evil.test/student/tasks/1"_qs);
    QVERIFY(overview(detail).contains(u"Source=ManageBac"_qs));

    f.task->setDeletedDate(f.clock.now());
    QCOMPARE(rowTitles(overview(detail)).last(), u"Deleted"_qs);
}

void tst_taskdetailstate::stageTrackMarksTheCurrentStepAndSavesTaps()
{
    TaskDetailFixture f;
    f.task->setType(TaskType::ia);
    f.task->setProgressState(ProgressState::stage(QString()));
    f.task->setTimelineData(std::nullopt);
    TaskDetailState detail;
    detail.setServices(&f.services);
    detail.setTaskID(f.taskID());
    detail.appeared();

    const auto flags = [&detail](const char *key) {
        QList<bool> result;
        for (const QVariant &m : detail.milestones())
            result.append(m.toMap().value(QString::fromLatin1(key)).toBool());
        return result;
    };
    QVERIFY(flags("completed").size() >= 5);
    QCOMPARE(flags("current").indexOf(true), 0);
    QCOMPARE(flags("current").count(true), 1);
    QCOMPARE(flags("last").indexOf(true), flags("last").size() - 1);

    const QString third = detail.milestones().at(2).toMap().value(u"id"_qs).toString();
    detail.toggleMilestone(third);
    QCOMPARE(flags("completed").mid(0, 4), QList<bool>({true, true, true, false}));
    QCOMPARE(flags("current").indexOf(true), 3);
    QVERIFY(!f.context().hasChanges());
    detail.toggleMilestone(detail.milestones().at(1).toMap().value(u"id"_qs).toString());
    QCOMPARE(flags("completed").mid(0, 3), QList<bool>({true, false, false}));

    for (const QVariant &m : detail.milestones()) {
        if (!m.toMap().value(u"completed"_qs).toBool())
            detail.toggleMilestone(m.toMap().value(u"id"_qs).toString());
    }
    QCOMPARE(flags("current").count(true), 0);
    QVERIFY(f.task->isCompleted());
}

void tst_taskdetailstate::timelineIsGivenOnceOnAppearance()
{
    TaskDetailFixture f;
    f.task->setProgressState(ProgressState::stage(QString()));
    f.task->setTimelineData(std::nullopt);
    QVERIFY(f.persistence.save(f.context()));
    TaskDetailState detail;
    detail.setServices(&f.services);
    detail.setTaskID(f.taskID());
    QSignalSpy saves(&f.context(), &ModelContext::didSave);
    detail.appeared();
    QCOMPARE(saves.count(), 1);
    QVERIFY(f.task->timelineData().has_value());
    detail.appeared();
    QCOMPARE(saves.count(), 1);
}

void tst_taskdetailstate::percentageOutsideTheRangeFillsOrEmptiesTheBar_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("bar");
    QTest::addColumn<QString>("text");
    QTest::newRow("above") << 1.7 << 1.0 << "100%";
    QTest::newRow("below") << -0.4 << 0.0 << "0%";
    QTest::newRow("inside") << 0.25 << 0.25 << "25%";
}

void tst_taskdetailstate::percentageOutsideTheRangeFillsOrEmptiesTheBar()
{
    QFETCH(double, stored);
    QFETCH(double, bar);
    QFETCH(QString, text);
    TaskDetailFixture f;
    f.task->setPercentageProgress(stored);
    TaskDetailState detail;
    detail.setServices(&f.services);
    detail.setTaskID(f.taskID());
    QCOMPARE(detail.progressBarValue(), bar);
    QCOMPARE(detail.progressValueText(), text);
}

void tst_taskdetailstate::actionsChangeTheTaskInPlace()
{
    TaskDetailFixture f;
    f.addSubtask(u"Graphs"_qs, false);
    TaskDetailState detail;
    detail.setServices(&f.services);
    detail.setTaskID(f.taskID());
    QSignalSpy changed(&detail, &TaskViewModel::changed);

    QCOMPARE(detail.pinTitle(), u"Pin Task"_qs);
    detail.togglePin();
    QCOMPARE(detail.pinTitle(), u"Unpin Task"_qs);
    QVERIFY(changed.count() > 0);

    detail.toggleArchive();
    QCOMPARE(f.task->archivedDate(), f.clock.now());
    QCOMPARE(detail.archiveTitle(), u"Restore from Archive"_qs);
    detail.toggleArchive();
    QCOMPARE(f.task->archivedDate(), std::nullopt);

    QVERIFY(detail.completionMessage().endsWith(u"every subtask as complete."_qs));
    detail.toggleCompletion();
    QVERIFY(f.task->isCompleted());
    QCOMPARE(detail.completionTitle(), u"Mark Incomplete"_qs);
    QCOMPARE(detail.completionMessage(), f.task->title());
    QVERIFY(!f.context().hasChanges());

    f.refuseTaskWrites();
    detail.togglePin();
    QCOMPARE(f.failures, 1);
    QCOMPARE(detail.pinTitle(), u"Unpin Task"_qs);
}

void tst_taskdetailstate::deletingMovesToRecentlyDeletedAndBack()
{
    TaskDetailFixture f;
    TaskDetailState detail;
    detail.setServices(&f.services);
    detail.setTaskID(f.taskID());
    QCOMPARE(detail.deleteTitle(), u"Delete Task?"_qs);
    QCOMPARE(detail.deleteOptions().size(), 1);
    QCOMPARE(detail.deleteMessage(), u"\u201cLab report\u201d will be moved to Recently Deleted."_qs);

    QVERIFY(detail.deleteTask(0));
    QVERIFY(detail.isDeleted());
    QVERIFY(detail.restore());
    QVERIFY(!detail.isDeleted());
    QVERIFY(detail.deleteTask(0));
    QVERIFY(detail.deletePermanently());
    QVERIFY(!detail.hasTask());
    QCOMPARE(detail.title(), QString());
    QCOMPARE(detail.operationError(), QString());
}

void tst_taskdetailstate::linksOpenOnlyAsWebAddresses()
{
    TaskDetailFixture f;
    // Imported backups can carry any scheme: only the web address counts as openable.
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "tindrel-x://run", "https://example.org/a"}) {
        TindrelResourceLink::Init init;
        init.title = QString::fromLatin1(address);
        init.urlString = QString::fromLatin1(address);
        init.createdDate = f.clock.now();
        init.task = f.task;
        f.context().insert(std::make_unique<TindrelResourceLink>(init));
        f.clock.advance(1);
    }
    QVERIFY(f.persistence.save(f.context()));
    TaskResourcesPanelState links;
    links.setServices(&f.services);
    links.setTaskID(f.taskID());
    QList<bool> opens;
    for (const QVariant &link : links.links())
        opens.append(link.toMap().value(u"opens"_qs).toBool());
    QCOMPARE(opens, QList<bool>({false, false, false, true}));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!links.openLink(links.links().at(i).toMap().value(u"id"_qs).toString()));

    links.setDraftURL(u"ftp://example.org"_qs);
    QVERIFY(!links.addLink());
    QCOMPARE(links.validationMessage(), u"Enter a valid web address."_qs);
    QCOMPARE(links.draftURL(), u"ftp://example.org"_qs);
}

void tst_taskdetailstate::markdownFileNameFollowsTheTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "Lab report" << "Lab report.md";
    QTest::newRow("path characters") << "Bio/Chem: \"IA\" <draft>|v2?" << "Bio Chem IA draft v2.md";
    QTest::newRow("blank") << " \t\n " << "tindrel-task.md";
    QTest::newRow("long") << QString(80, u'a') << QString(64, u'a') + u".md"_qs;
}

void tst_taskdetailstate::markdownFileNameFollowsTheTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    TaskDetailFixture f(title);
    TaskDescriptionPanelState panel;
    panel.setServices(&f.services);
    panel.setTaskID(f.taskID());
    QCOMPARE(panel.suggestedFileName(), fileName);
}

void tst_taskdetailstate::copyLabelResetsAfterItsOwnDelay()
{
    TaskDetailFixture f;
    TaskDescriptionPanelState panel;
    panel.setServices(&f.services);
    panel.setTaskID(f.taskID());
    panel.copyMarkdown();
    QCOMPARE(panel.copyTitle(), u"Copied MD"_qs);
    f.clock.advance(1.0);
    panel.copyMarkdown();
    f.clock.advance(0.6);
    // The first copy's reset is not put off by the second.
    QCOMPARE(panel.copyTitle(), u"Copy MD"_qs);
}

void tst_taskdetailstate::exportWritesTheFileOrSaysWhyNot()
{
    TaskDetailFixture f;
    f.task->setDetail(u"Measure the rate."_qs);
    TaskDescriptionPanelState panel;
    panel.setServices(&f.services);
    panel.setTaskID(f.taskID());
    QTemporaryDir out;
    const QString path = out.filePath(panel.suggestedFileName());
    QVERIFY(panel.exportMarkdown(QUrl::fromLocalFile(path)));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), panel.markdown());
    QVERIFY(panel.markdown().contains(u"Measure the rate."_qs));

    QVERIFY(!panel.exportMarkdown(QUrl::fromLocalFile(out.filePath(u"missing/folder/x.md"_qs))));
    QVERIFY(!panel.exportMarkdown(QUrl(u"https://example.com/x.md"_qs)));
    QVERIFY(!QFile::exists(u"x.md"_qs));
    QVERIFY(!panel.exportError().isEmpty());
    panel.clearExportError();
    QCOMPARE(panel.exportError(), QString());

    // A FIFO is not replaced by a plain file.
    const QString fifo = out.filePath(u"pipe.md"_qs);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!panel.exportMarkdown(QUrl::fromLocalFile(fifo)));
    QCOMPARE(panel.exportError(), u"“pipe.md” is not a regular file and cannot be replaced."_qs);
    QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
}

namespace {

/** One read of the instruction reader, answered when the test says so. */
struct PendingRead : QObject
{
    QUrl page;
    std::function<void(Result<std::optional<QString>, QString>)> done;
};

/** The detail's services with an instruction reader whose reads the test answers. */
struct InstructionServices
{
    QList<QPointer<PendingRead>> reads;
    TaskServices services;

    explicit InstructionServices(TaskDetailFixture &f)
        : services({&f.clock, nullptr, &f.persistence, &f.operations, &f.engine, &f.posts, nullptr, nullptr,
                    [&f] { return f.connection; }, nullptr,
                    [](const std::optional<QString> &address, const QString &host) {
                        return ManageBacTaskInstructions::destination(address, host);
                    },
                    [this](const QUrl &page, const QString &, auto done) -> QObject * {
                        auto *read = new PendingRead;
                        read->page = page;
                        read->done = std::move(done);
                        reads.append(read);
                        return read;
                    }})
    {
        services.setContext(&f.context());
    }
    void answer(Result<std::optional<QString>, QString> outcome)
    {
        QPointer<PendingRead> read = reads.takeFirst();
        QVERIFY(read);
        read->done(std::move(outcome));
    }
};

TaskSchoolConnection demoConnection(const QString &id)
{
    TaskSchoolConnection connection;
    connection.schoolHost = u"demo.managebac.com"_qs;
    connection.connectionID = QUuid::fromString(id);
    return connection;
}

} // namespace

void tst_taskdetailstate::teacherInstructionsFollowTheConnection()
{
    TaskDetailFixture f;
    InstructionServices s(f);
    TaskDescriptionPanelState panel;
    panel.setServices(&s.services);
    panel.setTaskID(f.taskID());
    TaskTeacherInstructionsState section;
    section.setServices(&s.services);
    section.setTaskID(f.taskID());
    QVERIFY(panel.showsPlaceholder());
    QVERIFY(!panel.showsInstructions());
    QVERIFY(!section.shown());

    f.task->setExternalSourceRawValue(u"manageBac"_qs);
    QVERIFY(!panel.showsPlaceholder());
    QVERIFY(panel.showsInstructions());
    QVERIFY(section.shown());
    QCOMPARE(section.statusText(), u"Connect ManageBac on this device to read teacher instructions."_qs);
    QVERIFY(!section.canRead());
    QSignalSpy changed(&section, &TaskViewModel::changed);
    f.connection = demoConnection(u"{00000000-0000-0000-0000-000000000001}"_qs);
    f.posts.post(NotificationNames::manageBacConnectionDidChange);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(section.statusText(), u"No readable ManageBac task link was synced."_qs);
    f.task->setExternalURLString(u"https://demo.managebac.com/student/tasks/345?from=list"_qs);
    QCOMPARE(section.statusText(), u"Teacher instructions have not been read yet."_qs);
    QVERIFY(section.canRead());
    QCOMPARE(section.readTitle(), u"Read Teacher Instructions"_qs);
    f.task->setRemoteInstructions(u"Bring goggles."_qs);
    QCOMPARE(section.instructions(), u"Bring goggles."_qs);
    QCOMPARE(section.statusText(), QString());
    QCOMPARE(section.readTitle(), u"Refresh Teacher Instructions"_qs);
    // A deleted task keeps its text but offers no read.
    f.task->setDeletedDate(f.clock.now());
    QVERIFY(!section.canRead());
}

void tst_taskdetailstate::teacherInstructionsReadOnDemand()
{
    TaskDetailFixture f;
    InstructionServices s(f);
    f.task->setExternalSourceRawValue(u"manageBac"_qs);
    f.task->setExternalURLString(u"https://demo.managebac.com/student/tasks/345/"_qs);
    QVERIFY(f.persistence.save(f.context()));
    f.connection = demoConnection(u"{00000000-0000-0000-0000-000000000001}"_qs);
    TaskTeacherInstructionsState section;
    section.setServices(&s.services);
    section.setTaskID(f.taskID());

    // The reader fails: the connection may be at fault.
    section.read();
    QVERIFY(section.reading());
    QVERIFY(!section.canRead());
    QCOMPARE(s.reads.constFirst()->page, QUrl(u"https://demo.managebac.com/student/tasks/345"_qs));
    section.read(); // the running read stays the only one
    QCOMPARE(s.reads.size(), 1);
    s.answer(Failure{u"timed out"_qs});
    QVERIFY(!section.reading());
    QCOMPARE(section.message(), u"Could not read the instructions. Check the ManageBac connection and try again."_qs);

    // The page has none.
    section.read();
    QCOMPARE(section.message(), QString());
    s.answer(std::optional<QString>());
    QCOMPARE(section.message(), u"No readable instructions were found for this task."_qs);
    QVERIFY(!f.task->remoteInstructions());

    // Another edit is unsaved: shown, not stored.
    section.read();
    f.task->setNotes(u"half-typed"_qs);
    s.answer(std::optional(u"Measure osmosis."_qs));
    QCOMPARE(section.instructions(), u"Measure osmosis."_qs);
    QCOMPARE(section.message(), u"Instructions are shown but not saved. Finish editing and refresh to save them."_qs);
    QVERIFY(!f.task->remoteInstructions());
    f.context().rollback();

    // The save fails: shown, rolled back.
    f.refuseTaskWrites();
    section.read();
    s.answer(std::optional(u"Measure osmosis."_qs));
    QCOMPARE(section.instructions(), u"Measure osmosis."_qs);
    QCOMPARE(section.message(), u"Instructions are shown but could not be saved."_qs);
}

void tst_taskdetailstate::teacherInstructionsDropStaleReads()
{
    TaskDetailFixture f;
    InstructionServices s(f);
    f.task->setExternalSourceRawValue(u"manageBac"_qs);
    f.task->setExternalURLString(u"https://demo.managebac.com/student/tasks/345"_qs);
    QVERIFY(f.persistence.save(f.context()));
    f.connection = demoConnection(u"{00000000-0000-0000-0000-000000000001}"_qs);
    TaskTeacherInstructionsState section;
    section.setServices(&s.services);
    section.setTaskID(f.taskID());

    // A read that succeeds is stored with its time, and the stored text is shown.
    section.read();
    s.answer(std::optional(u"  Bring goggles.  "_qs.trimmed()));
    QCOMPARE(f.task->remoteInstructions(), std::optional(u"Bring goggles."_qs));
    QCOMPARE(f.task->remoteInstructionsCheckedAt(), std::optional(f.clock.now()));
    QCOMPARE(section.message(), QString());

    // A sync that stored other instructions meanwhile wins, silently.
    section.read();
    f.task->setRemoteInstructions(u"From the sync."_qs);
    QVERIFY(f.persistence.save(f.context()));
    s.answer(std::optional(u"From the reader."_qs));
    QCOMPARE(section.instructions(), u"From the sync."_qs);
    QCOMPARE(section.message(), QString());

    // Another account connecting cancels the read in flight.
    section.read();
    QPointer<PendingRead> read = s.reads.constFirst();
    f.connection = demoConnection(u"{00000000-0000-0000-0000-000000000002}"_qs);
    f.posts.post(NotificationNames::manageBacConnectionDidChange);
    QVERIFY(!section.reading());
    QVERIFY(read.isNull());
    QCOMPARE(section.message(), QString());
}

void tst_taskdetailstate::subtaskEditsAreSavedAtOnce()
{
    TaskDetailFixture f;
    TaskSubtasksPanelState panel;
    panel.setServices(&f.services);
    panel.setTaskID(f.taskID());
    QCOMPARE(panel.countText(), QString());
    QVERIFY(!panel.hasSubtasks());
    QVERIFY(panel.addSubtask(u" Graphs "_qs));
    const QString id = panel.rows().first().toMap().value(u"id"_qs).toString();
    QCOMPARE(panel.countText(), u"0/1 done"_qs);
    QCOMPARE(panel.rows().first().toMap().value(u"caption"_qs).toString(), u"No target date"_qs);

    panel.setEstimatedMinutes(id, 90);
    panel.setHasTargetDate(id, true);
    QVERIFY(!f.context().hasChanges());
    QCOMPARE(panel.rows().first().toMap().value(u"caption"_qs).toString(), u"Mar 1 \u00b7 1 h 30 min"_qs);
    panel.setCompleted(id, true);
    QVERIFY(!f.context().hasChanges());
    QCOMPARE(panel.countText(), u"1/1 done"_qs);
    // Ticked in the editor: the task's own fraction stays as it was.
    QCOMPARE(f.task->percentageProgress(), 0.25);

    panel.setTitle(id, u"  Plot graphs\n"_qs);
    panel.finishEditing(id);
    QVERIFY(!f.context().hasChanges());
    QCOMPARE(panel.subtask(id).value(u"title"_qs).toString(), u"Plot graphs"_qs);

    f.refuseWrites("ZTINDRELSUBTASK");
    panel.setEstimatedMinutes(id, 30);
    QCOMPARE(f.failures, 1);
    QCOMPARE(panel.subtask(id).value(u"estimatedMinutes"_qs).toLongLong(), 90);
}

void tst_taskdetailstate::researchHandsOverTitleSubjectAndTypeOnly()
{
    TaskDetailFixture f;
    f.task->setNotes(u"private"_qs);
    int opened = 0;
    f.posts.addObserver(NotificationNames::openAiResearch, nullptr, [&opened](const QString &, const QVariantMap &) { ++opened; });
    TaskResourcesPanelState links;
    links.setServices(&f.services);
    links.setTaskID(f.taskID());
    QVERIFY(links.canResearch());
    links.research();
    links.research();
    QCOMPARE(opened, 2);
    const std::optional<AIResearchRequest> request = TindrelAIResearchRoute::takePending();
    QVERIFY(request);
    QCOMPARE(request->title, u"Lab report"_qs);
    QCOMPARE(request->subject, u"Chemistry"_qs);
    QCOMPARE(request->type, u"assignment"_qs);
    QCOMPARE(request->taskContext, QString());
    QVERIFY(!TindrelAIResearchRoute::takePending());

    f.task->setDeletedDate(f.clock.now());
    QVERIFY(!links.canResearch());
    links.research();
    QCOMPARE(opened, 2);
}

// "AI Find Resources" on a task opens a research conversation in the chat while the AI page is on screen.
void tst_taskdetailstate::researchReachesTheChatSession()
{
    TaskDetailFixture f;
    ChatSessionFixture chat;
    AIResearchHandOver handOver(&chat.session, &f.posts);
    QSignalSpy loaded(&chat.session, &AIChatSession::loadFinished);
    QSignalSpy handed(&handOver, &AIResearchHandOver::handedOver);
    handOver.setOnScreen(true);
    QVERIFY(loaded.wait());
    TaskResourcesPanelState links;
    links.setServices(&f.services);
    links.setTaskID(f.taskID());
    links.research();
    QVERIFY(handed.count() == 1 || handed.wait());
    QVERIFY(!TindrelAIResearchRoute::takePending());
    QCOMPARE(chat.session.threads().size(), 1);
    QCOMPARE(chat.front().messages.first().text,
             AIWebSearchQueryBuilder::promptForTaskResearch(u"Lab report"_qs, u"Chemistry"_qs, {}));
    ChatSessionFixture::settle();
    QCOMPARE(chat.web.queries, QStringList{u"Chemistry Lab report"_qs});
}

TINDREL_TEST_MAIN(tst_taskdetailstate)

#include "tst_taskdetailstate.moc"

