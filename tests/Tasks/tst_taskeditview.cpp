#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TaskEditFixture.h"
#include "Theme/TindrelQmlSingleton.h"
#include "TestMain.h"

#include "Tasks/Edit/TaskEditFormState.h"

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

QQuickItem *find(QQuickItem *root, const QString &name)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == name && child->isVisible())
            return child;
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

void click(QQuickWindow &view, QQuickItem *item)
{
    QTest::mouseClick(&view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

class tst_taskeditview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void renders_data();
    void renders();
    void savesFromTheBarAndKeepsEditsAfterAFailure();
    void repeatingTaskAsksWhichOccurrences();
    void editorPagesWriteBackToTheForm();
    void formTakesTheWindowPaletteInItsTint();

private:
    QmlSceneWindow show(const QString &body, QSize size, bool dark, QQuickItem **root = nullptr);

    std::unique_ptr<TaskEditFixture> m_f;
    QHash<QString, QString> m_tasks;
};

void tst_taskeditview::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QmlWarnings::install({QStringLiteral("could not save changes")});
    QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
}

void tst_taskeditview::init()
{
    QmlWarnings::messages().clear();
    m_f = std::make_unique<TaskEditFixture>();
    TindrelCourse *physics = m_f->addCourse(QStringLiteral("Physics HL"));
    TindrelUnit *waves = m_f->addUnit(*physics, QStringLiteral("Waves and optics"));
    m_f->addUnit(*physics, QStringLiteral("Mechanics"));
    TindrelTopic *interference = m_f->addTopic(QStringLiteral("Interference"), QStringLiteral("Physics HL"), 0.62);
    TindrelTopic *diffraction = m_f->addTopic(QStringLiteral("Diffraction"), QStringLiteral("Physics HL"), 0.35);
    m_f->addTopic(QStringLiteral("Standing waves"), QStringLiteral("Physics HL"), 0.8, physics->id());

    TindrelTask *lab = m_f->addTask(QStringLiteral("Double-slit lab report"), QStringLiteral("Physics HL"),
                                    TaskType::assignment, ProgressState::stage(QStringLiteral("In progress")));
    lab->setCourseID(physics->id());
    lab->setUnitID(waves->id());
    lab->setDetail(QStringLiteral("Write up the fringe spacing measurements with uncertainties."));
    lab->setNotes(QStringLiteral("Borrow the laser from the prep room."));
    lab->setEstimatedMinutes(90);
    lab->setTopicIDs({interference->id()});
    TindrelTask *exam = m_f->addTask(QStringLiteral("Paper 2 mock"), QStringLiteral("Physics HL"), TaskType::exam,
                                     ProgressState::percentage(0.45));
    exam->setExamScope(QStringLiteral("Topics C and D, data booklet allowed"));
    exam->setTargetScore(6.5);
    exam->setPastPaperTarget(6);
    exam->setPastPapersCompleted(2);
    exam->setTopicIDs({interference->id(), diffraction->id()});
    TindrelTask *weekly = m_f->addTask(QStringLiteral("Weekly quiz"), QStringLiteral("Physics HL"), TaskType::assignment);
    weekly->setRecurrenceRule(TaskRecurrenceRule());
    weekly->setRecurrenceSeriesID(QUuid::createUuid());
    m_f->saveRecords();
    m_tasks = {{QStringLiteral("lab"), lab->id().toString(QUuid::WithoutBraces)},
               {QStringLiteral("exam"), exam->id().toString(QUuid::WithoutBraces)},
               {QStringLiteral("weekly"), weekly->id().toString(QUuid::WithoutBraces)}};
}

void tst_taskeditview::cleanup()
{
    const QStringList seen = QmlWarnings::take();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    m_f.reset();
}

QmlSceneWindow tst_taskeditview::show(const QString &body, QSize size, bool dark, QQuickItem **rootOut)
{
    QString filled = body;
    for (auto it = m_tasks.cbegin(); it != m_tasks.cend(); ++it)
        filled.replace(QLatin1Char('$') + it.key(), it.value());
    const QmlScene scene{.imports = u"import Tindrel.Tasks.Edit"_qs,
                         .body = filled,
                         .size = size,
                         .dark = dark,
                         .objects = {{u"appStore"_qs, QVariant::fromValue<QObject *>(m_f->store.get())}},
                         .prepare = [this](QQmlEngine &engine) { TindrelQml::provide(engine, &m_f->services); },
                         .activate = true};
    return scene.show(rootOut);
}

void tst_taskeditview::renders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dark");
    const QList<std::tuple<QString, QString, QSize>> scenes{
        {u"sheet-assignment"_qs, u"TaskEditSheet { anchors.fill: parent; store: appStore; taskID: \"$lab\" }"_qs, {640, 1600}},
        {u"sheet-exam"_qs, u"TaskEditSheet { anchors.fill: parent; store: appStore; taskID: \"$exam\" }"_qs, {640, 1700}},
        {u"planning-panel"_qs, u"TaskAcademicPlanningPanel { x: 20; y: 20; width: 520; task: \"$exam\" }"_qs, {560, 320}},
        {u"planning-editor"_qs,
         u"TaskAcademicPlanningEditor { x: 20; y: 20; width: 520; taskType: \"exam\"; subject: \"Physics HL\"; "
         "selectedTopicIDs: []; examScope: \"Topics C and D\"; targetScore: 7; pastPaperTarget: 6; pastPapersCompleted: 2 }"_qs,
         {560, 380}},
    };
    for (const auto &[name, body, size] : scenes) {
        for (bool dark : {false, true})
            QTest::newRow(qPrintable(name + (dark ? u"-dark"_qs : u"-light"_qs))) << name << body << size << dark;
    }
}

void tst_taskeditview::renders()
{
    QFETCH(QString, name);
    QFETCH(QString, body);
    QFETCH(QSize, size);
    QFETCH(bool, dark);
    auto view = show(body, size, dark);
    QVERIFY(view);
    const QImage image = view->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QStringLiteral(TINDREL_RENDER_DIR "/taskedit-%1-%2.png").arg(name, dark ? u"dark"_qs : u"light"_qs)));
}

void tst_taskeditview::savesFromTheBarAndKeepsEditsAfterAFailure()
{
    QQuickItem *root = nullptr;
    auto view = show(u"TaskEditSheet { objectName: \"sheet\"; anchors.fill: parent; focus: true; store: appStore; taskID: \"$lab\" }"_qs,
                     {640, 900}, false, &root);
    QVERIFY(view);
    auto *sheet = find(root, u"sheet"_qs);
    QSignalSpy saved(sheet, SIGNAL(saved()));
    QSignalSpy closed(sheet, SIGNAL(closeRequested()));

    QQuickItem *title = find(root, u"titleField"_qs);
    QVERIFY(title);
    // The sheet opens ready to type into the title.
    QTRY_VERIFY(title->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_End);
    for (const char c : QByteArrayLiteral(" v2"))
        QTest::keyClick(view.get(), c);
    QTRY_COMPARE(title->property("text").toString(), u"Double-slit lab report v2"_qs);

    m_f->refuseTaskWrites(true);
    QQuickItem *save = find(root, u"task.save"_qs);
    QVERIFY(save && save->isEnabled());
    click(*view, save);
    QTRY_VERIFY(find(root, u"saveError"_qs));
    QCOMPARE(saved.count(), 0);
    QCOMPARE(title->property("text").toString(), u"Double-slit lab report v2"_qs);
    const QImage failed = view->grabWindow();
    QVERIFY(failed.save(QStringLiteral(TINDREL_RENDER_DIR "/taskedit-save-failed-light.png")));

    m_f->refuseTaskWrites(false);
    click(*view, save);
    QTRY_COMPARE(saved.count(), 1);
    const QList<TindrelTask *> stored = m_f->context()->fetch<TindrelTask>(
        [&](const TindrelTask &t) { return t.id() == QUuid(m_tasks.value(u"lab"_qs)); }).value();
    QCOMPARE(stored.first()->title(), u"Double-slit lab report v2"_qs);

    click(*view, find(root, u"task.cancel"_qs));
    QCOMPARE(closed.count(), 1);
}

void tst_taskeditview::repeatingTaskAsksWhichOccurrences()
{
    QQuickItem *root = nullptr;
    auto view = show(u"TaskEditSheet { objectName: \"sheet\"; anchors.fill: parent; store: appStore; taskID: \"$weekly\" }"_qs,
                     {640, 900}, true, &root);
    QVERIFY(view);
    auto *sheet = find(root, u"sheet"_qs);
    QSignalSpy saved(sheet, SIGNAL(saved()));
    QVERIFY(!find(root, u"deadlineToggle"_qs)->isEnabled());
    QVERIFY(!find(root, u"repeatRow"_qs)->isEnabled());

    click(*view, find(root, u"task.save"_qs));
    auto *form = sheet->property("form").value<QQuickItem *>();
    auto *state = form->property("formState").value<TaskEditFormState *>();
    QTRY_VERIFY(state->isShowingSeriesScope());
    QQuickItem *overlay = view->contentItem();
    QTRY_VERIFY(find(overlay, u"scopeCancel"_qs));
    const QImage asking = view->grabWindow();
    QVERIFY(asking.save(QStringLiteral(TINDREL_RENDER_DIR "/taskedit-scope-dark.png")));
    click(*view, find(overlay, u"scopeCancel"_qs));
    QTRY_VERIFY(!state->isShowingSeriesScope());
    QCOMPARE(saved.count(), 0);

    click(*view, find(root, u"task.save"_qs));
    QTRY_VERIFY(find(overlay, u"scopeButton2"_qs));
    click(*view, find(overlay, u"scopeButton2"_qs));
    QTRY_COMPARE(saved.count(), 1);
}

void tst_taskeditview::editorPagesWriteBackToTheForm()
{
    QQuickItem *root = nullptr;
    auto view = show(u"TaskEditSheet { objectName: \"sheet\"; anchors.fill: parent; store: appStore; taskID: \"$exam\" }"_qs,
                     {640, 900}, false, &root);
    QVERIFY(view);
    auto *sheet = find(root, u"sheet"_qs);
    auto *stack = sheet->property("stack").value<QQuickItem *>();
    auto *state = sheet->property("form").value<QQuickItem *>()->property("formState").value<TaskEditFormState *>();
    state->setHasDeadline(false);

    click(*view, find(root, u"repeatRow"_qs));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QQuickItem *repeat = find(root, u"repeatSwitch"_qs);
    QVERIFY(repeat);
    click(*view, repeat);
    // A rule needs a deadline to lay the series out from.
    QTRY_VERIFY(state->hasRecurrenceRule());
    QVERIFY(state->hasDeadline());
    QVERIFY(!state->canToggleDeadline());
    QVERIFY(view->grabWindow().save(QStringLiteral(TINDREL_RENDER_DIR "/taskedit-repeat-light.png")));
    QVERIFY(QMetaObject::invokeMethod(find(root, u"editorBar"_qs), "backRequested"));
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QCOMPARE(find(root, u"repeatRow"_qs)->property("summary").toString(), state->recurrenceSummary());

    click(*view, find(root, u"remindersRow"_qs));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QVERIFY(view->grabWindow().save(QStringLiteral(TINDREL_RENDER_DIR "/taskedit-reminders-light.png")));
}

void tst_taskeditview::formTakesTheWindowPaletteInItsTint()
{
    QQuickItem *root = nullptr;
    auto view = show(u"function setDark(on) { Theme.displayMode = on ? \"dark\" : \"light\" }\n"
                     "TaskEditSheet { objectName: \"sheet\"; anchors.fill: parent; store: appStore; taskID: \"$exam\" }"_qs,
                     {640, 900}, false, &root);
    QVERIFY(view);
    QQuickItem *title = nullptr;
    QTRY_VERIFY((title = find(root, u"titleField"_qs)));
    QQuickItem *save = find(root, u"task.save"_qs);
    QVERIFY(save);
    auto *form = find(root, u"sheet"_qs)->property("form").value<QQuickItem *>();
    QVERIFY(form);
    const auto tint = [form] { return form->property("tint").value<QColor>(); };
    const auto same = [&](QObject *item, const char *role) { return scenePaletteColor(item, role) == scenePaletteColor(view.get(), role); };
    const QList<QObject *> controls{title, save};
    // The window's colours, with the exam's tint for what is selected or highlighted, in the
    // fields and the bar's save button alike, light and dark.
    QVERIFY(tint() != scenePaletteColor(view.get(), "highlight"));
    for (QObject *control : controls) {
        QVERIFY(same(control, "button") && same(control, "text") && same(control, "placeholderText"));
        QCOMPARE(scenePaletteColor(control, "highlight"), tint());
    }
    const QColor lightTint = tint();
    QVERIFY(QMetaObject::invokeMethod(view.rootObject(), "setDark", Q_ARG(QVariant, true)));
    QTRY_VERIFY(tint() != lightTint);
    for (QObject *control : controls) {
        QTRY_VERIFY(same(control, "button"));
        QVERIFY(same(control, "text") && same(control, "base"));
        QTRY_COMPARE(scenePaletteColor(control, "highlight"), tint());
    }
}

TINDREL_TEST_MAIN(tst_taskeditview)
#include "tst_taskeditview.moc"
