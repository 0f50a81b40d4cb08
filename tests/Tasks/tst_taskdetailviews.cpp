#include "AppearanceRows.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TaskDetailFixture.h"
#include "Models/TindrelCourse.h"
#include "Theme/TindrelQmlSingleton.h"
#include "EventLoopWait.h"
#include "TestMain.h"

#include "Models/TindrelResourceLink.h"

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_DetailPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

QQuickItem *findVisible(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findVisible(child, name))
            return found;
    }
    return nullptr;
}

/** A school task with everything a task can show: stages, dates, notes, description, subtasks, links. */
void fillEverything(TaskDetailFixture &f)
{
    TindrelTask *t = f.task;
    t->setTitle(QStringLiteral("Internal assessment: reaction rates"));
    t->setType(TaskType::ia);
    t->setProgressState(ProgressState::stage(QString()));
    t->setTimelineData(std::nullopt);
    t->setDeadline(f.clock.now().addingSeconds(21 * 86400), true, Calendar());
    t->setPlannedDate(f.clock.now().addingSeconds(3 * 86400), Calendar());
    t->setImportance(2);
    t->setEstimatedMinutes(90);
    t->setNotes(QStringLiteral("Ask about the <b>uncertainty</b> table."));
    t->setDetail(QStringLiteral("Investigate how temperature changes the rate.\nWrite 12 pages at most."));
    t->setExternalSourceRawValue(QStringLiteral("manageBac"));
    t->setExternalURLString(QStringLiteral("https://school.example/student/tasks/12"));
    t->setRemoteInstructions(QStringLiteral("Submit the draft through the portal."));
    t->setRemoteGradeText(QStringLiteral("6"));
    t->ensureTimeline();
    f.addSubtask(QStringLiteral("Collect data"), true);
    f.addSubtask(QStringLiteral("Draw graphs"), false);
    for (const auto &[title, address] : {std::pair{"Rubric", "https://school.example/rubric"}, std::pair{"Old notes", "file:///etc/passwd"}}) {
        TindrelResourceLink::Init init;
        init.title = QString::fromUtf8(title);
        init.urlString = QString::fromUtf8(address);
        init.createdDate = f.clock.now();
        init.task = t;
        f.context().insert(std::make_unique<TindrelResourceLink>(init));
        f.clock.advance(1);
    }
    if (!f.persistence.save(f.context()))
        qFatal("fixture not saved");
}

} // namespace

class tst_taskdetailviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QmlWarnings::messages().clear(); }
    void cleanup();
    void renders_data();
    void renders();
    void listConfirmationFlipsCompletion();
    void permanentDeleteAsksFirst();
    void ownToolbarOnlyOutsideTheMainWindow_data();
    void ownToolbarOnlyOutsideTheMainWindow();
    void remindersRowOpensTheTaskReminderEditor();
    void courseRowOpensTheCourseSheet_data() { addAppearanceRows(); }
    void courseRowOpensTheCourseSheet();

private:
    QmlSceneWindow show(TaskDetailFixture &f, const QString &body, QSize size, bool dark, QQuickItem **root = nullptr);
};

void tst_taskdetailviews::initTestCase()
{
    qputenv("TZ", "Europe/London");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlWarnings::install({});
    QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
}

void tst_taskdetailviews::cleanup()
{
    const QStringList seen = QmlWarnings::take();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
}

QmlSceneWindow tst_taskdetailviews::show(TaskDetailFixture &f, const QString &body, QSize size, bool dark,
                                                      QQuickItem **rootOut)
{
    const QmlScene scene{.imports = u"import QtQuick.Controls\nimport Tindrel.Tasks.Detail"_qs,
                         .body = body.contains(u"%1"_qs) ? body.arg(f.taskID()) : body,
                         .size = size,
                         .dark = dark,
                         .prepare = [&f](QQmlEngine &engine) { TindrelQml::provide(engine, &f.services); }};
    return scene.show(rootOut);
}

void tst_taskdetailviews::renders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dark");
    const QString detail = u"TaskDetailView { anchors.fill: parent; taskID: \"%1\" }"_qs;
    const QString editor = u"TimelineEditorView { anchors.fill: parent; taskID: \"%1\" }"_qs;
    for (bool dark : {false, true}) {
        const QString suffix = dark ? u"-dark"_qs : u"-light"_qs;
        QTest::newRow(qPrintable(u"filled"_qs + suffix)) << u"detail-filled"_qs << true << detail << QSize(900, 2300) << dark;
        QTest::newRow(qPrintable(u"empty"_qs + suffix)) << u"detail-empty"_qs << false << detail << QSize(900, 1400) << dark;
        QTest::newRow(qPrintable(u"timeline"_qs + suffix)) << u"timeline-editor"_qs << true << editor << QSize(720, 1100) << dark;
    }
}

void tst_taskdetailviews::renders()
{
    QFETCH(QString, name);
    QFETCH(bool, filled);
    QFETCH(QString, body);
    QFETCH(QSize, size);
    QFETCH(bool, dark);
    TaskDetailFixture f(filled ? QStringLiteral("Lab report") : QString());
    if (filled)
        fillEverything(f);
    else
        f.task->setTracksProgress(false);
    QVERIFY(f.persistence.save(f.context()));
    auto view = show(f, body, size, dark);
    QVERIFY(view);
    const QImage image = view->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QStringLiteral(TINDREL_RENDER_DIR "/%1-%2.png").arg(name, dark ? u"dark"_qs : u"light"_qs)));
}

void tst_taskdetailviews::listConfirmationFlipsCompletion()
{
    TaskDetailFixture f;
    f.addSubtask(QStringLiteral("Graphs"), false);
    QQuickItem *root = nullptr;
    auto view = show(f, u"TaskCompletionConfirmation { objectName: \"question\" }"_qs, {600, 400},
                     false, &root);
    QVERIFY(view);
    auto *question = root->findChild<QQuickItem *>(u"question"_qs);
    QVERIFY(question);
    question->setProperty("taskID", f.taskID());
    QObject *alert = question->findChild<QObject *>(u"taskCompletionAlert"_qs);
    QVERIFY(alert);
    LOOP_TRY_VERIFY(alert->property("visible").toBool());
    QVERIFY(alert->property("message").toString().contains(u"every subtask"_qs));

    QMetaObject::invokeMethod(alert, "accept");
    LOOP_TRY_COMPARE(question->property("taskID").toString(), QString());
    QVERIFY(f.task->isCompleted());
    QVERIFY(!f.context().hasChanges());
}

void tst_taskdetailviews::permanentDeleteAsksFirst()
{
    TaskDetailFixture f;
    f.task->setDeletedDate(f.clock.now());
    QVERIFY(f.persistence.save(f.context()));
    QQuickItem *root = nullptr;
    auto view = show(f, u"TaskDetailView { objectName: \"detail\"; anchors.fill: parent; taskID: \"%1\" }"_qs,
                     {900, 1400}, false, &root);
    QVERIFY(view);
    auto *detail = root->findChild<QQuickItem *>(u"detail"_qs);
    QSignalSpy closed(detail, SIGNAL(closed()));
    // A task in Recently Deleted offers restore and permanent delete, never the task actions.
    QVERIFY(!findVisible(root, u"completionButton"_qs));
    QQuickItem *button = findVisible(root, u"deletePermanentlyButton"_qs);
    QVERIFY(button);
    QMetaObject::invokeMethod(button, "clicked");
    QObject *alert = root->findChild<QObject *>(u"permanentDeleteAlert"_qs);
    LOOP_TRY_VERIFY(alert->property("visible").toBool());
    QVERIFY(f.context().record<TindrelTask>(f.task->id()));

    QMetaObject::invokeMethod(alert, "accept");
    LOOP_TRY_COMPARE(closed.count(), 1);
    QVERIFY(!f.context().record<TindrelTask>(QUuid(f.taskID())));
}

void tst_taskdetailviews::ownToolbarOnlyOutsideTheMainWindow_data()
{
    QTest::addColumn<bool>("unified");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("shown");
    QTest::newRow("own page") << false << false << true;
    QTest::newRow("main window") << true << false << false;
    QTest::newRow("recently deleted") << false << true << false;
}

void tst_taskdetailviews::ownToolbarOnlyOutsideTheMainWindow()
{
    QFETCH(bool, unified);
    QFETCH(bool, deleted);
    QFETCH(bool, shown);
    TaskDetailFixture f;
    if (deleted)
        f.task->setDeletedDate(f.clock.now());
    QVERIFY(f.persistence.save(f.context()));
    QQuickItem *root = nullptr;
    const QString body = u"TaskDetailView { anchors.fill: parent; taskID: \"%1\"; unifiedToolbar: "_qs
                       + (unified ? u"true }"_qs : u"false }"_qs);
    auto view = show(f, body, {900, 700}, false, &root);
    QVERIFY(view);
    QCOMPARE(findVisible(root, u"pinButton"_qs) != nullptr, shown);
}

void tst_taskdetailviews::remindersRowOpensTheTaskReminderEditor()
{
    TaskDetailFixture f;
    f.task->setHasDeadline(false);
    QVERIFY(f.persistence.save(f.context()));
    QQuickItem *root = nullptr;
    auto view = show(f, u"TaskDetailView { objectName: \"detail\"; anchors.fill: parent; taskID: \"%1\" }"_qs, {900, 1400}, false, &root);
    QVERIFY(view);
    QQuickItem *row = findVisible(root, u"overviewRow_reminders"_qs);
    QVERIFY(row);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    QQuickItem *page = nullptr;
    LOOP_TRY_VERIFY((page = findVisible(root, u"reminderEditorPage"_qs)));
    auto *editor = page->property("editor").value<QObject *>();
    QVERIFY(editor && editor->property("savesTask").toBool());
    QVERIFY(!editor->property("hasDeadline").toBool());
    QVERIFY(view->grabWindow().save(QStringLiteral(TINDREL_RENDER_DIR "/task-detail-reminders-light.png")));

    // "Save" stores the page's list in the task and closes the page.
    QVERIFY(QMetaObject::invokeMethod(editor, "addCustomReminder"));
    QQuickItem *save = findVisible(root, u"saveRemindersButton"_qs);
    QVERIFY(save);
    QVERIFY(QMetaObject::invokeMethod(save, "clicked"));
    LOOP_TRY_VERIFY(!findVisible(root, u"reminderEditorPage"_qs));
    QCOMPARE(f.task->reminders().size(), 1);
    QCOMPARE(f.task->reminders().first().timing.kind(), TaskReminderTiming::custom);
    QVERIFY(!f.context().hasChanges());
}

// The course row opens the imported course in a sheet over the task page, wherever the page
// shows, and "Done" returns to the page.
void tst_taskdetailviews::courseRowOpensTheCourseSheet()
{
    QFETCH(bool, dark);
    const QString appearance = dark ? u"dark"_qs : u"light"_qs;
    TaskDetailFixture f;
    TindrelCourse *course = f.context().insert(std::make_unique<TindrelCourse>(
        QUuid::createUuid(), QStringLiteral("Chemistry HL"), std::nullopt, std::nullopt, std::nullopt, Curriculum::ib,
        QStringList{}, std::nullopt, std::nullopt, std::nullopt, false, false, std::nullopt));
    course->setExternalSourceRawValue(QStringLiteral("manageBac"));
    f.task->setCourseID(course->id());
    // Another task of the course: the one the sheet's list opens, so it cannot be the page's own.
    f.clock.advance(60);
    TindrelTask *other = f.context().insert(std::make_unique<TindrelTask>(
        QUuid::createUuid(), QStringLiteral("Titration practical"), QStringLiteral("Chemistry"), TaskType::exam, std::nullopt,
        false, true, ProgressState::percentage(0), QString(), f.clock.now(), false, std::nullopt, 1, std::nullopt));
    other->setCourseID(course->id());
    QVERIFY(f.persistence.save(f.context()));
    QQuickItem *root = nullptr;
    auto view = show(f, u"TaskDetailView { anchors.fill: parent; taskID: \"%1\"; unifiedToolbar: true }"_qs, {900, 1200}, dark, &root);
    QVERIFY(view);
    QQuickItem *row = findVisible(root, u"overviewRow_course"_qs);
    QVERIFY(row);
    QVERIFY(row->property("showsChevron").toBool());
    const auto click = [&view](QQuickItem *item) {
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    };
    click(row);
    auto *sheet = root->findChild<QObject *>(u"courseSheet"_qs);
    QVERIFY(sheet);
    LOOP_TRY_VERIFY(sheet->property("opened").toBool());
    QQuickItem *title = nullptr;
    LOOP_TRY_VERIFY((title = findVisible(view->contentItem(), u"courseTitle"_qs)));
    QCOMPARE(title->property("text").toString(), QStringLiteral("Chemistry HL"));
    QVERIFY(!findVisible(view->contentItem(), u"courseBack"_qs)); // the sheet closes with Done, not "Courses"
    QVERIFY(view->grabWindow().save(QStringLiteral(TINDREL_RENDER_DIR "/task-detail-course-sheet-%1.png").arg(appearance)));

    // The course's task list opens a task's own page on the sheet's stack; "Back" returns to the list.
    QQuickItem *tile = findVisible(view->contentItem(), u"tasksTile"_qs);
    QVERIFY(tile);
    click(tile);
    QQuickItem *list = nullptr;
    LOOP_TRY_VERIFY((list = findVisible(view->contentItem(), u"courseTasksPage"_qs)));
    auto *courseStack = root->window()->contentItem()->findChild<QObject *>(u"courseSheetCourse"_qs)->property("item").value<QObject *>();
    LOOP_TRY_VERIFY(!courseStack->property("busy").toBool()); // rows slide in: click where they rest
    QQuickItem *taskRow = nullptr;
    LOOP_TRY_VERIFY((taskRow = findVisible(list, u"courseTaskRow_Titration practical"_qs)));
    click(taskRow);
    QQuickItem *pushed = nullptr;
    LOOP_TRY_VERIFY((pushed = findVisible(sheet->property("contentItem").value<QQuickItem *>(), u"taskDetailTitle"_qs)));
    LOOP_TRY_VERIFY(!courseStack->property("busy").toBool());
    QCOMPARE(pushed->property("text").toString(), QStringLiteral("Titration practical"));
    QVERIFY(!findVisible(view->contentItem(), u"courseTasksPage"_qs));
    // Its own page inside the sheet: pin and edit act on that task, not on the page below.
    QQuickItem *pin = findVisible(sheet->property("contentItem").value<QQuickItem *>(), u"pinButton"_qs);
    QVERIFY(pin);
    click(pin);
    LOOP_TRY_VERIFY(other->isPinned());
    QVERIFY(!f.task->isPinned());
    QVERIFY(view->grabWindow().save(QStringLiteral(TINDREL_RENDER_DIR "/task-detail-course-task-%1.png").arg(appearance)));
    QQuickItem *back = findVisible(sheet->property("contentItem").value<QQuickItem *>(), u"detailBack"_qs);
    QVERIFY(back);
    click(back);
    LOOP_TRY_VERIFY(findVisible(view->contentItem(), u"courseTasksPage"_qs));
    LOOP_TRY_VERIFY(!findVisible(sheet->property("contentItem").value<QQuickItem *>(), u"taskDetailTitle"_qs));

    QQuickItem *done = findVisible(view->contentItem(), u"courseSheetDone"_qs);
    QVERIFY(done);
    click(done);
    LOOP_TRY_VERIFY(!sheet->property("visible").toBool());
    QVERIFY(findVisible(root, u"overviewRow_course"_qs)); // the task page as it was
}

TINDREL_TEST_MAIN(tst_taskdetailviews)

#include "tst_taskdetailviews.moc"
