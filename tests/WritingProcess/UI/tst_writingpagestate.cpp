#include "TestMain.h"

#include "StoredTaskFixture.h"
#include "WritingPageFixture.h"

#include "Tasks/Services/TaskServices.h"

#include "WritingProcess/UI/WritingExportSheetState.h"
#include "WritingProcess/UI/WritingProcessPageState.h"
#include "WritingProcess/UI/WritingProcessText.h"

#include <QtCore/QFileInfo>
#include <QtTest/QAbstractItemModelTester>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QDir>
#include <QtTest/QSignalSpy>

using namespace Qt::StringLiterals;

class tst_writingpagestate : public QObject
{
    Q_OBJECT

    static QList<qint64> numbers(const WritingFrameListModel &model)
    {
        QList<qint64> list;
        for (int row = 0; row < model.count(); ++row)
            list.append(model.data(model.index(row), WritingFrameListModel::SequenceNumberRole).toLongLong());
        return list;
    }
    static QString frameId(const WritingProject &project, int number)
    {
        return project.sortedFrames()[number - 1].id.toString(QUuid::WithoutBraces);
    }

private Q_SLOTS:
    void filterKeepsProjectNumbering();
    void equalCaptureTimesOrderByIdText();
    void filterNamesAreExact();
    void selectionCountsAndEmptyStates();
    void gridChangesRowsWithoutReset();
    void lightboxShowsNextFrameAfterDelete_data();
    void lightboxShowsNextFrameAfterDelete();
    void lightboxSteppingStopsAtEnds();
    void headerFollowsRecording();
    void projectRowsAndDeletionMessage();
    void compactDurationAndIntervalLabels_data();
    void compactDurationAndIntervalLabels();
    void fileStems_data();
    void fileStems();
    void storyboardPageCount_data();
    void storyboardPageCount();
    void videoEstimateAndNames();
    void saveDialogStartsInAFolderThatExists();
    void storyboardExportWritesFileAndReportsFailure();
    void linkableTasksAreLiveNewestFirst();
};

void tst_writingpagestate::linkableTasksAreLiveNewestFirst()
{
    StoredTaskFixture store(u"Essay"_s, QString(), 0);
    store.task->setCreatedDate(store.clock.now().addingSeconds(-3600));
    auto add = [&](const QString &title, const QString &subject, double ageSeconds) {
        return store.context().insert(std::make_unique<TindrelTask>(
            QUuid::createUuid(), title, subject, TaskType::assignment, std::nullopt, false, true,
            ProgressState::percentage(0), QString(), store.clock.now().addingSeconds(-ageSeconds), false, std::nullopt, 1,
            std::nullopt));
    };
    TindrelTask *lab = add(u"Lab report"_s, u"Physics"_s, 60);
    lab->setIsCompleted(true); // completed tasks are offered too
    add(u"Gone"_s, QString(), 10)->setDeletedDate(store.clock.now());
    add(u"Shelved"_s, QString(), 20)->setArchivedDate(store.clock.now());
    QVERIFY(store.persistence.save(store.context()));

    TaskServices services({&store.clock});
    services.setContext(&store.context());
    WritingPageFixture fx;
    WritingProcessPageState state;
    state.setRecorder(&fx.start());
    state.setServices(&services);

    QStringList labels;
    for (const QVariant &task : state.linkableTasks())
        labels.append(task.toMap().value(u"label"_s).toString());
    QCOMPARE(labels, (QStringList{u"[Physics] Lab report"_s, u"Essay"_s}));

    state.createProject(u"Report"_s, lab->id().toString(QUuid::WithoutBraces), 60);
    QCOMPARE(fx.recorder->activeProject()->linkedTaskID, std::optional<QUuid>(lab->id()));
    QCOMPARE(fx.recorder->activeProject()->linkedTaskTitle, std::optional<QString>(u"Lab report"_s));
    // A task that is no longer offered links nothing.
    state.createProject(u"Other"_s, QUuid::createUuid().toString(QUuid::WithoutBraces), 60);
    QVERIFY(!fx.recorder->activeProject()->linkedTaskID);
}

void tst_writingpagestate::filterKeepsProjectNumbering()
{
    WritingPageFixture fx;
    fx.addProject(u"Essay"_s, 5, {2, 4}, false);
    WritingProcessPageState state;
    state.setRecorder(&fx.start());

    QAbstractItemModelTester tester(state.frames(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(numbers(*state.frames()), (QList<qint64>{1, 2, 3, 4, 5}));
    state.setFilter(u"excluded"_s);
    QCOMPARE(numbers(*state.frames()), (QList<qint64>{2, 4}));
    QCOMPARE(state.frames()->data(state.frames()->index(0), WritingFrameListModel::SequenceTextRole).toString(), u"#02"_s);
    state.setFilter(u"selected"_s);
    QCOMPARE(numbers(*state.frames()), (QList<qint64>{1, 3, 5}));

    // Deleting a frame renumbers the ones after it, whatever the filter shows.
    const WritingProject project = *fx.recorder->activeProject();
    state.deleteFrame(frameId(project, 1));
    QCOMPARE(numbers(*state.frames()), (QList<qint64>{2, 4}));
    QCOMPARE(state.totalCount(), 4);
}

void tst_writingpagestate::equalCaptureTimesOrderByIdText()
{
    WritingPageFixture fx;
    WritingProject project = fx.addProject(u"Twins"_s, 3, {}, false);
    // Same capture time for all three: the order is the ids' text, the same for grid and lightbox.
    for (WritingFrame &frame : project.frames)
        frame.capturedAt = project.frames.first().capturedAt;
    project.frames[0].id = QUuid(u"CCCCCCCC-0000-0000-0000-000000000000"_s);
    project.frames[1].id = QUuid(u"AAAAAAAA-0000-0000-0000-000000000000"_s);
    project.frames[2].id = QUuid(u"BBBBBBBB-0000-0000-0000-000000000000"_s);
    QVERIFY(fx.storage().saveProject(project));
    WritingProcessPageState state;
    state.setRecorder(&fx.start());

    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown.append(state.frames()->data(state.frames()->index(row), WritingFrameListModel::FrameIdRole).toString().left(1));
    QCOMPARE(shown, (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    state.setPreviewFrameId(u"aaaaaaaa-0000-0000-0000-000000000000"_s);
    state.showNextFrame();
    QCOMPARE(state.previewFrameId().left(1), u"b"_s);
}

void tst_writingpagestate::filterNamesAreExact()
{
    for (const QString &raw : {u"all"_s, u"selected"_s, u"excluded"_s})
        QCOMPARE(WritingFrameListModel::rawValue(*WritingFrameListModel::filterFromRaw(raw)), raw);
    for (const QString &raw : {u"All"_s, u"Selected"_s, u""_s, u"included"_s})
        QVERIFY2(!WritingFrameListModel::filterFromRaw(raw), qPrintable(raw));

    WritingPageFixture fx;
    fx.addProject(u"Essay"_s, 2, {}, false);
    WritingProcessPageState state;
    state.setRecorder(&fx.start());
    state.setFilter(u"excluded"_s);
    state.setFilter(u"All"_s);
    QCOMPARE(state.filter(), u"excluded"_s);
}

void tst_writingpagestate::selectionCountsAndEmptyStates()
{
    WritingPageFixture fx;
    fx.addProject(u"Essay"_s, 6, {1, 5});
    WritingProcessPageState state;
    state.setRecorder(&fx.start());
    QCOMPARE(state.selectedCount(), 4);
    QCOMPARE(state.totalCount(), 6);
    QCOMPARE(state.excludedCount(), 2);

    // The counts are the project's, not the filter's.
    state.setFilter(u"excluded"_s);
    QCOMPARE(state.selectedCount(), 4);
    state.selectAll();
    QCOMPARE(state.selectedCount(), 6);
    QCOMPARE(state.frames()->count(), 0);
    QCOMPARE(state.emptyTitle(), u"No screenshots match this filter"_s);
    QVERIFY(state.emptyHint().isEmpty());

    state.invertSelection();
    QCOMPARE(state.selectedCount(), 0);
    QCOMPARE(state.frames()->count(), 6);
    state.selectAll();
    state.toggleFrame(frameId(*fx.recorder->activeProject(), 2));
    state.toggleFrame(frameId(*fx.recorder->activeProject(), 3));
    state.deleteExcluded();
    QCOMPARE(state.totalCount(), 4);
    QCOMPARE(fx.recorder->activeProject()->deletedTimestamps.size(), 2);

    // A new project without frames: the hint names its interval.
    state.createProject(u"Fresh"_s, QString(), 120);
    QCOMPARE(state.totalCount(), 0);
    QCOMPARE(state.emptyTitle(), u"No screenshots captured yet"_s);
    QVERIFY2(state.emptyHint().endsWith(u"every 120 seconds while writing."_s), qPrintable(state.emptyHint()));
    QVERIFY(!fx.recorder->activeProject()->linkedTaskID);
    QVERIFY(!fx.recorder->activeProject()->linkedTaskTitle);
}

void tst_writingpagestate::gridChangesRowsWithoutReset()
{
    WritingPageFixture fx;
    fx.addProject(u"Essay"_s, 4, {}, false);
    WritingProcessPageState state;
    state.setRecorder(&fx.start());
    WritingFrameListModel &grid = *state.frames();
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);

    const WritingProject project = *fx.recorder->activeProject();
    state.toggleFrame(frameId(project, 2));
    QCOMPARE(grid.data(grid.index(1), WritingFrameListModel::IncludedRole).toBool(), false);
    state.deleteFrame(frameId(project, 3));
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 2);
    QCOMPARE(grid.count(), 3);
    QTest::qWait(0);
    QVERIFY(QTest::qWaitFor([&] { return !fx.recorder->isCapturingFrame(); }));
    // A capture appends its card at the end.
    fx.clock->advance(3600);
    fx.recorder->captureNow(project.id);
    QVERIFY(QTest::qWaitFor([&] { return grid.count() == 4; }));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(grid.sequenceNumberAt(3), 4);
    QCOMPARE(resets.size(), 0);
}

void tst_writingpagestate::lightboxShowsNextFrameAfterDelete_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shownAfter"); // number before the deletion; 0: the lightbox closes
    QTest::newRow("first of three") << 3 << 1 << 2;
    QTest::newRow("middle") << 3 << 2 << 3;
    QTest::newRow("last of three") << 3 << 3 << 2;
    QTest::newRow("only frame") << 1 << 1 << 0;
}

void tst_writingpagestate::lightboxShowsNextFrameAfterDelete()
{
    QFETCH(int, frames);
    QFETCH(int, deleted);
    QFETCH(int, shownAfter);
    WritingPageFixture fx;
    const WritingProject project = fx.addProject(u"Essay"_s, frames, {}, false);
    WritingProcessPageState state;
    state.setRecorder(&fx.start());

    state.setPreviewFrameId(frameId(project, deleted));
    QVERIFY(state.preview().value(u"valid"_s).toBool());
    state.deletePreviewFrame();
    QCOMPARE(state.previewFrameId(), shownAfter ? frameId(project, shownAfter) : QString());
    QCOMPARE(state.totalCount(), frames - 1);
    if (shownAfter)
        QCOMPARE(state.preview().value(u"position"_s).toString(),
                 u"#%1 / %2"_s.arg(shownAfter > deleted ? shownAfter - 1 : shownAfter, 2, 10, QChar(u'0')).arg(frames - 1));
    else
        QVERIFY(!state.preview().value(u"valid"_s).toBool());
}

void tst_writingpagestate::lightboxSteppingStopsAtEnds()
{
    WritingPageFixture fx;
    const WritingProject project = fx.addProject(u"Essay"_s, 12, {}, false);
    WritingProcessPageState state;
    state.setRecorder(&fx.start());
    state.setPreviewFrameId(frameId(project, 4));
    QCOMPARE(state.preview().value(u"position"_s).toString(), u"#04 / 12"_s);
    QCOMPARE(state.preview().value(u"detail"_s).toString(), u"(2880×1800, 120.0 kB)"_s);

    state.setPreviewFrameId(frameId(project, 1));
    QVERIFY(!state.preview().value(u"hasPrevious"_s).toBool());
    state.showPreviousFrame();
    QCOMPARE(state.previewFrameId(), frameId(project, 1));
    state.setPreviewFrameId(frameId(project, 12));
    QVERIFY(!state.preview().value(u"hasNext"_s).toBool());
    state.showNextFrame();
    QCOMPARE(state.previewFrameId(), frameId(project, 12));
    state.showPreviousFrame();
    QCOMPARE(state.previewFrameId(), frameId(project, 11));

    // A note of spaces is stored as given; the card then shows no note line.
    state.saveNote(frameId(project, 11), u"   "_s);
    QCOMPARE(state.preview().value(u"note"_s).toString(), u"   "_s);
    QVERIFY(!state.frames()->data(state.frames()->index(10), WritingFrameListModel::HasNoteRole).toBool());
    // A selection naming no frame shows nothing.
    state.setPreviewFrameId(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QVERIFY(!state.preview().value(u"valid"_s).toBool());
}

void tst_writingpagestate::headerFollowsRecording()
{
    WritingPageFixture fx;
    const WritingProject other = fx.addProject(u"Other"_s, 1, {}, false);
    const WritingProject essay = fx.addProject(u"Essay"_s, 2, {}, false);
    WritingProcessPageState state;
    WritingProcessController &recorder = fx.start();
    state.setRecorder(&recorder);
    QCOMPARE(state.activeProjectId(), essay.id.toString(QUuid::WithoutBraces));
    QCOMPARE(state.header().value(u"state"_s).toString(), u"idle"_s);
    QVERIFY(state.header().value(u"badge"_s).toString().isEmpty());

    state.startRecording();
    QVERIFY(QTest::qWaitFor([&] { return recorder.recordingState().isRecording() && !recorder.isCapturingFrame(); }));
    // The one-second ticks redraw the header, not the project list.
    QSignalSpy rows(&state, &WritingProcessPageState::projectsChanged);
    QSignalSpy header(&state, &WritingProcessPageState::changed);
    fx.clock->advance(5);
    QCOMPARE(rows.size(), 0);
    QVERIFY(header.size() >= 5);
    QVariantMap shown = state.header();
    QCOMPARE(shown.value(u"state"_s).toString(), u"recording"_s);
    QCOMPARE(shown.value(u"badge"_s).toString(), u"Next shot in %1s"_s.arg(recorder.secondsUntilNextCapture()));
    QCOMPARE(shown.value(u"activeTime"_s).toString(), u"Active time: 5s"_s);
    QVERIFY(!shown.value(u"activity"_s).toString().isEmpty());
    QVERIFY(shown.value(u"lastShot"_s).toString().startsWith(u"Last shot: "_s));

    // Another project selected while this one records: no badge, "Switch & Record".
    state.setActiveProjectId(other.id.toString(QUuid::WithoutBraces));
    QCOMPARE(state.header().value(u"state"_s).toString(), u"other"_s);
    QVERIFY(state.header().value(u"lastShot"_s).toString().isEmpty());
    // A cleared selection keeps the active project.
    state.setActiveProjectId(QString());
    QCOMPARE(state.activeProjectId(), other.id.toString(QUuid::WithoutBraces));

    state.setActiveProjectId(essay.id.toString(QUuid::WithoutBraces));
    state.pauseRecording();
    QCOMPARE(state.header().value(u"badge"_s).toString(), u"Paused"_s);
    QCOMPARE(state.header().value(u"activeTime"_s).toString(), u"Active time: 5s"_s);
    auto dotOf = [&](const QString &title) {
        for (const QVariant &row : state.projects())
            if (row.toMap().value(u"title"_s) == title)
                return row.toMap().value(u"dot"_s).toString();
        return u"<none>"_s;
    };
    QCOMPARE(dotOf(u"Essay"_s), u"paused"_s);
    QCOMPARE(dotOf(u"Other"_s), QString());
    state.stopRecording();
    QCOMPARE(dotOf(u"Essay"_s), QString());

    recorder.setLastError(u"Saving failed"_s);
    QCOMPARE(state.header().value(u"lastError"_s).toString(), u"Saving failed"_s);
    state.dismissError();
    QVERIFY(!recorder.lastError());

    state.chooseInterval(300);
    QCOMPARE(recorder.activeProject()->intervalSeconds, 300);
    QCOMPARE(state.intervalIndex(), 3);
}

void tst_writingpagestate::projectRowsAndDeletionMessage()
{
    WritingPageFixture fx;
    WritingProject project = fx.addProject(u"Lab report"_s, 12, {}, false);
    project.totalActiveSeconds = 3725;
    project.linkedTaskTitle = QString();
    QVERIFY(fx.storage().saveProject(project));
    WritingProcessPageState state;
    state.setRecorder(&fx.start());

    const QVariantMap row = state.projects().first().toMap();
    QCOMPARE(row.value(u"counts"_s).toString(), u"12 shots · 60s · 1h 2m"_s);
    QVERIFY(row.value(u"linkedTaskTitle"_s).toString().isEmpty());
    const QString id = project.id.toString(QUuid::WithoutBraces);
    QCOMPARE(state.projectDeletionMessage(id), u"This will permanently delete \"Lab report\" and all 12 captured screenshots."_s);

    state.renameProject(id, u"  Lab report v2  "_s);
    QCOMPARE(state.projectTitle(id), u"Lab report v2"_s);
    state.deleteProject(id);
    QVERIFY(state.projects().isEmpty());
    QVERIFY(!state.hasActiveProject());
    QVERIFY(!QFileInfo::exists(fx.storage().projectDirectory(project.id)));
}

void tst_writingpagestate::compactDurationAndIntervalLabels_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("interval");
    QTest::newRow("59") << qint64(59) << u"59s"_s << u"Every 59s"_s;
    QTest::newRow("60") << qint64(60) << u"1m 0s"_s << u"Every 1 min"_s;
    QTest::newRow("119") << qint64(119) << u"1m 59s"_s << u"Every 1 min"_s;
    QTest::newRow("125") << qint64(125) << u"2m 5s"_s << u"Every 2 min"_s;
    QTest::newRow("3599") << qint64(3599) << u"59m 59s"_s << u"Every 59 min"_s;
    QTest::newRow("3600") << qint64(3600) << u"1h 0m"_s << u"Every 60 min"_s;
    QTest::newRow("3725") << qint64(3725) << u"1h 2m"_s << u"Every 62 min"_s;
}

void tst_writingpagestate::compactDurationAndIntervalLabels()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, duration);
    QFETCH(QString, interval);
    QCOMPARE(WritingProcessText::compactDuration(seconds), duration);
    QCOMPARE(WritingProcessPageState::intervalLabel(seconds), interval);
    QCOMPARE(WritingProcessText::sequenceBadge(7), u"#07"_s);
    QCOMPARE(WritingProcessText::sequenceBadge(123), u"#123"_s);
}

void tst_writingpagestate::fileStems_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("stem");
    QTest::newRow("separators") << u"Lab report: week 4/5"_s << u"Lab report- week 4-5"_s;
    QTest::newRow("blank") << u"   "_s << u"Tindrel-Writing-Process"_s;
    QTest::newRow("trailing slash then spaces") << u"Draft/  "_s << u"Draft-"_s;
    QTest::newRow("inner dots and script") << u"EE v1.2 物理 ✍️"_s << u"EE v1.2 物理 ✍️"_s;
    // Never an option or a hidden file, never a path or a NUL.
    QTest::newRow("leading dash") << u"-rf essay"_s << u"rf essay"_s;
    QTest::newRow("leading dots") << u"../../etc"_s << u"etc"_s;
    QTest::newRow("only replaced") << u"???"_s << u"Tindrel-Writing-Process"_s;
    QTest::newRow("nul") << u"a\0b"_s << u"a-b"_s;
}

void tst_writingpagestate::fileStems()
{
    QFETCH(QString, title);
    QFETCH(QString, stem);
    const QString result = WritingProcessText::fileStem(title);
    QCOMPARE(result, stem);
    QVERIFY(!result.contains(u'/') && !result.contains(QChar(0)));
    QVERIFY(!result.startsWith(u'-') && !result.startsWith(u'.'));
}

void tst_writingpagestate::storyboardPageCount_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("layout"); // 0: 2×2, 1: 2×3, 2: 3×3
    QTest::addColumn<int>("pages");
    QTest::newRow("7 in 2x3") << 7 << 1 << 2;
    QTest::newRow("7 in 3x3") << 7 << 2 << 1;
    QTest::newRow("7 in 2x2") << 7 << 0 << 2;
    QTest::newRow("12 in 2x2") << 12 << 0 << 3;
    QTest::newRow("none") << 0 << 1 << 1;
}

void tst_writingpagestate::storyboardPageCount()
{
    QFETCH(int, selected);
    QFETCH(int, layout);
    QFETCH(int, pages);
    WritingPageFixture fx;
    QList<int> excluded;
    for (int i = selected + 1; i <= 12; ++i)
        excluded.append(i);
    fx.addProject(u"Essay"_s, 12, excluded, false);
    WritingStoryboardExportState sheet;
    sheet.setRecorder(&fx.start());
    sheet.setLayoutIndex(layout);
    QCOMPARE(sheet.selectedCount(), selected);
    QCOMPARE(sheet.pageCount(), pages);
    QCOMPARE(sheet.totalCapturedCount(), 12);
}

// A fresh home has no Videos folder yet: the dialog starts in one made for it, or in the home
// folder when it cannot be made, never in a folder that is not there.
void tst_writingpagestate::saveDialogStartsInAFolderThatExists()
{
    QTemporaryDir home;
    const QString videos = home.filePath(u"Videos"_s);
    QFile dirs(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/user-dirs.dirs"_s);
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write(QByteArray("XDG_VIDEOS_DIR=\"") + videos.toUtf8() + "\"\nXDG_DOCUMENTS_DIR=\"" + home.filePath(u"file/Docs"_s).toUtf8()
               + "\"\n");
    dirs.close();
    QFile(home.filePath(u"file"_s)).open(QIODevice::WriteOnly); // a file where a parent folder should be
    WritingVideoExportState video;
    QVERIFY(!QFileInfo::exists(videos));
    QCOMPARE(video.defaultFolder(), QUrl::fromLocalFile(videos));
    QVERIFY(QFileInfo(videos).isDir());
    WritingStoryboardExportState board;
    QCOMPARE(board.defaultFolder(), QUrl::fromLocalFile(QDir::homePath()));
    QFile::remove(dirs.fileName());
}

void tst_writingpagestate::videoEstimateAndNames()
{
    WritingPageFixture fx;
    fx.addProject(u"Lab: 4/5"_s, 5, {4, 5}, false);
    WritingVideoExportState video;
    video.setRecorder(&fx.start());
    QCOMPARE(video.estimate(), u"3.0"_s);
    QSignalSpy estimate(&video, &WritingVideoExportState::estimateChanged);
    video.setSecondsPerFrame(1.5);
    QCOMPARE(video.estimate(), u"4.5"_s);
    QCOMPARE(estimate.size(), 1);
    video.setSecondsPerFrame(0.7); // not an offered value
    QCOMPARE(video.secondsPerFrame(), 1.5);
    QCOMPARE(video.proposedFileName(), u"Lab- 4-5-H265.mp4"_s);
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(video.estimate(), u"4,5"_s);
        QLocale::setDefault(before);
    }

    WritingStoryboardExportState board;
    board.setRecorder(fx.recorder.get());
    QCOMPARE(board.proposedFileName(), u"Lab- 4-5-Storyboard.pdf"_s);
    board.setFormatIndex(1);
    QCOMPARE(board.proposedFileName(), u"Lab- 4-5-Storyboard.png"_s);
    QCOMPARE(board.nameFilter(), u"PNG image (*.png)"_s);
}

void tst_writingpagestate::storyboardExportWritesFileAndReportsFailure()
{
    WritingPageFixture fx;
    fx.addProject(u"Essay"_s, 3);
    WritingStoryboardExportState board;
    board.setRecorder(&fx.start());
    QSignalSpy finished(&board, &WritingExportSheetState::finished);
    QSignalSpy progress(&board, &WritingExportSheetState::progressChanged);

    const QString output = fx.dir.filePath(u"Essay-Storyboard.pdf"_s);
    board.exportTo(QUrl::fromLocalFile(output).toString());
    QVERIFY(board.isExporting());
    QVERIFY(finished.wait(30000));
    QVERIFY2(board.errorMessage().isEmpty(), qPrintable(board.errorMessage()));
    QVERIFY(board.hasResult());
    QVERIFY(QFileInfo(output).size() > 0);
    QVERIFY(board.resultDetail().startsWith(u"Essay-Storyboard.pdf · 1p · "_s));
    QVERIFY(progress.size() >= 2);
    QVERIFY(!board.isExporting());

    // A folder that does not exist: the failure text shows and the earlier result is gone.
    board.exportTo(fx.dir.filePath(u"missing/Essay-Storyboard.pdf"_s));
    QVERIFY(!board.hasResult());
    QVERIFY(finished.wait(30000));
    QVERIFY(!board.errorMessage().isEmpty());
    QVERIFY(!board.hasResult());
}

TINDREL_TEST_MAIN(tst_writingpagestate)
#include "tst_writingpagestate.moc"
