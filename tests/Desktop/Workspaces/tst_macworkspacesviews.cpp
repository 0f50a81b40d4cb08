// The workspace pages over a real store: the task table driven with the mouse and keyboard, its
// bulk sheet, the courses, a course's detail, the timetable, the messages, the Today and This
// Week lists and the home page, each kept as a picture in light and dark with no QML warning.
#include "ManageBac/Connection/ManageBacConnectionServices.h"
#include "AppearanceRows.h"
#include "FixedProfileStorage.h"
#include "QmlScene.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "QmlWarnings.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "TestMain.h"
#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <functional>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_BulkPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_DetailPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Desktop_WorkspacesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ManageBac_PagesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_WorkspacePlugin)

namespace {
// The body of the scene: one workspace page (`%1`) over the test's store, and what the tests ask it.
const char *sceneBody = R"(
    property alias page: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: ({ tasks: tasks, messages: messages, courses: courses, today: today, week: week, home: home })["%1"]
    }
    Component { id: tasks; MacTaskWorkspaceView { searchText: ""; store: scene.testStore } }
    Component { id: today; MacPlanningView { mode: "today" } }
    Component { id: week; MacPlanningView { mode: "week" } }
    Component { id: home; MacHomeView { store: scene.testStore } }
    Component { id: courses; MacCoursesWorkspaceView {} }
    Component { id: messages; MacMessagesWorkspaceView {} }
    function courseCount() { return page.workspace.courses.length }
    function rowCenter(row) {
        const table = page.children[0].children[2]
        const item = table.list.itemAtIndex(row)
        return item.mapToItem(sceneRoot, item.width / 2, item.height / 2)
    }
    // The centre of the first row of the planning page's first section.
    function planningRowCenter() {
        const section = page.children[1].itemAtIndex(0)
        const row = section.children[1].children[0].children[0]
        return row.mapToItem(sceneRoot, row.width / 2, row.height / 2)
    }
)";

Date day(int offset) { return Date::fromDateTime(QDateTime(QDate(2026, 12, 16).addDays(offset), QTime(9, 0))); }
} // namespace

class TestMacWorkspacesViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};
    std::unique_ptr<ModelContainer> m_container;
    ManualClock m_clock{day(0)};
    NotificationCenter m_center;
    TindrelTaskPersistence m_persistence{nullptr, &m_center};
    RecurringTaskEngine m_engine{&m_clock, [] { return Calendar(); }, &m_persistence};
    QTemporaryDir m_backupFolder;
    AutomaticTaskBackup m_backup{m_backupFolder.path(), &m_center,
                                 std::make_shared<TypedDefaults>(m_backupFolder.filePath(QStringLiteral("d.ini"))), &m_clock};
    TindrelTaskOperations m_operations{&m_clock, &m_persistence, &m_engine, &m_backup};
    std::unique_ptr<TaskServices> m_taskServices;
    // The planning pages' study-session block reads no sessions here.
    IntelligenceWorkspaceServices m_aiWorkspace{IntelligenceWorkspaceServices::Parts{}};
    // The school sheet without a stored connection: the panel says it is not connected.
    ManageBacConnectionServices m_connection{ManageBacConnectionServices::Parts{}};
    std::unique_ptr<TindrelStore> m_store;
    QString m_courseID;

    ModelContext &context() const { return *m_container->mainContext(); }

    static QQuickItem *findItem(QQuickItem *item, const QString &name)
    {
        if (!item || item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findItem(child, name))
                return found;
        return nullptr;
    }
    /** A shown button with the given text, outside the row menus. */
    static QQuickItem *findVisibleButton(QQuickItem *item, const QString &text)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text
            && item->objectName() != QLatin1String("planningMarkComplete") && item->height() > 0)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findVisibleButton(child, text))
                return found;
        return nullptr;
    }
    static QQuickItem *findVisibleText(QQuickItem *item, const QString &text)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (item->property("text").toString() == text)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = findVisibleText(child, text))
                return found;
        return nullptr;
    }
    static QPoint centerOf(QQuickItem *item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    QmlSceneWindow show(const QString &pageName, bool dark, QObject **root)
    {
        QQuickItem *shown = nullptr;
        auto view = QmlScene{.imports = QStringLiteral("import Tindrel.Desktop.Workspaces"),
                             .body = QString::fromLatin1(sceneBody).arg(pageName),
                             .size = {1100, 720},
                             .dark = dark,
                             .objects = {{QStringLiteral("testStore"), QVariant::fromValue<QObject *>(m_store.get())}},
                             .prepare =
                                 [this](QQmlEngine &engine) {
                                     TindrelQml::provide(engine, m_taskServices.get());
                                     TindrelQml::provide(engine, &m_aiWorkspace);
                                     TindrelQml::provide(engine, &m_connection);
                                 }}
                        .show(&shown);
        *root = shown;
        return view;
    }
    /** Waits for the picture to settle, keeps it and checks it; a sheet's dimmed corner is not checked. */
    void keep(QQuickWindow &view, const QString &name, bool dark, bool checkCorner = true)
    {
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view.grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 10000);
        QVERIFY(image.save(m_renders.filePath(name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")))));
        const QColor corner = image.pixelColor(image.width() - 8, image.height() - 8);
        if (checkCorner)
            QVERIFY2(dark ? corner.lightness() < 90 : corner.lightness() > 190, qPrintable(corner.name()));
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

private Q_SLOTS:
    void init() { QmlWarnings::messages().clear(); }
    void initTestCase()
    {
        QVERIFY(m_renders.mkpath(QStringLiteral(".")));
        QmlWarnings::install({QStringLiteral("portal")});
        m_container = std::move(
            ModelContainer::open(m_dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        auto *course = context().insert(std::make_unique<TindrelCourse>(
            QUuid::createUuid(), QStringLiteral("Biology HL"), QStringLiteral("IB DP Biology HL 2025-27"),
            QStringLiteral("Biology"), CourseLevel::hl, Curriculum::ib,
            QStringList{QStringLiteral("Ms Ode ode@school.org"), QStringLiteral("Mr Li")}, std::nullopt, std::nullopt,
            std::nullopt, false, false, std::nullopt));
        m_courseID = course->id().toString(QUuid::WithoutBraces);
        context().insert(std::make_unique<TindrelCourse>(QUuid::createUuid(), QStringLiteral("Mathematics AA SL"),
                                                         QStringLiteral("Maths Analysis SL"), QStringLiteral("Mathematics"),
                                                         CourseLevel::sl, Curriculum::ib, QStringList{}, std::nullopt,
                                                         std::nullopt, std::nullopt, false, false, std::nullopt));
        auto *cells = context().insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), course->id(), QStringLiteral("Cell Biology"),
                                                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                                     std::nullopt, std::nullopt, false, std::nullopt));
        context().insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), course->id(), QStringLiteral("Genetics"),
                                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                       std::nullopt, std::nullopt, false, std::nullopt));
        const QStringList titles{"Lab report: osmosis", "Essay draft", "Past paper 2", "Vocabulary list", "IA research question", "Reading log"};
        for (int i = 0; i < titles.size(); ++i) {
            auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), titles[i], i % 2 ? QStringLiteral("English") : QStringLiteral("Biology"),
                                                      TaskType::assignment, day(i - 1), true, false, ProgressState::percentage(0),
                                                      QString(), day(-10 + i), false, std::nullopt, i % 3,
                                                      i == 2 ? std::optional<Date>(day(1)) : std::nullopt);
            if (i % 2 == 0) {
                task->setCourseID(course->id());
                task->setUnitID(cells->id());
            }
            context().insert(std::move(task));
        }
        for (int i = 0; i < 3; ++i) {
            TindrelScheduleEvent::Init lesson;
            lesson.title = i == 1 ? QStringLiteral("Mathematics AA SL") : QStringLiteral("Biology HL");
            lesson.startDate = day(i / 2).addingSeconds(3600 * i);
            lesson.endDate = lesson.startDate.addingSeconds(2700);
            lesson.location = QStringLiteral("Room %1").arg(101 + i);
            context().insert(std::make_unique<TindrelScheduleEvent>(lesson));
        }
        context().insert(std::make_unique<TindrelMessage>(QUuid::createUuid(), QStringLiteral("m1"), QStringLiteral("Field trip forms"),
                                                          QStringLiteral("Please return the signed forms by Friday."),
                                                          QStringLiteral("Ms Ode"), day(-1), true, std::nullopt, std::nullopt, day(0)));
        context().insert(std::make_unique<TindrelMessage>(QUuid::createUuid(), QStringLiteral("m2"), QStringLiteral("Exam timetable"),
                                                          QStringLiteral("The mock exam timetable is attached."),
                                                          QStringLiteral("Coordinator"), day(-3), false, std::nullopt, std::nullopt, day(0)));
        QVERIFY(context().save());
        m_taskServices = std::make_unique<TaskServices>(
            TaskServices::Parts{&m_clock, nullptr, &m_persistence, &m_operations, &m_engine, &m_center});
        m_taskServices->setContext(&context());
        m_store = std::make_unique<TindrelStore>(fixedProfileStorage({QStringLiteral("Biology HL")}), true,
                                                 std::make_shared<TypedDefaults>(m_dir.filePath(QStringLiteral("defaults.ini"))),
                                                 [](auto, QObject *, std::function<void()>) {});
    }

    void taskTable_data()
    {
        addAppearanceRows();
    }
    void taskTable()
    {
        QFETCH(bool, dark);
        QObject *root = nullptr;
        auto view = show(QStringLiteral("tasks"), dark, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        QObject *selection = page->property("selection").value<QObject *>();
        const auto center = [&](int row) {
            QVariant point;
            QMetaObject::invokeMethod(root, "rowCenter", Q_RETURN_ARG(QVariant, point), Q_ARG(QVariant, row));
            return point.toPointF().toPoint();
        };
        QTRY_COMPARE(page->property("table").value<QObject *>()->property("count").toInt(), 6);

        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, center(1));
        QTRY_VERIFY(!page->property("activeTaskID").toString().isEmpty());
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, center(3));
        QCOMPARE(selection->property("count").toInt(), 3);
        QCOMPARE(page->property("activeTaskID").toString(), QString());
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ControlModifier, center(2));
        QCOMPARE(selection->property("count").toInt(), 2);
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selection->property("count").toInt(), 6);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, center(4));
        QTest::keyClick(view.get(), Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(selection->property("count").toInt(), 2);
        keep(*view, QStringLiteral("tasks"), dark);

        // A search without results shows its own placeholder.
        page->setProperty("searchText", QStringLiteral("zzz"));
        QTRY_COMPARE(page->property("table").value<QObject *>()->property("count").toInt(), 0);
        keep(*view, QStringLiteral("tasks-no-results"), dark);
    }

    // Narrower than the columns want, they share the width: every column shows and the dates
    // read whole; below their floors the table scrolls sideways instead of cutting.
    void tableColumnsFitTheirWidth()
    {
        QObject *root = nullptr;
        auto view = show(QStringLiteral("tasks"), false, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        QTRY_COMPARE(page->property("table").value<QObject *>()->property("count").toInt(), 6);
        // The window's default width less the sidebar.
        view->resize(960, 720);
        QQuickItem *rootItem = qobject_cast<QQuickItem *>(root);
        const auto check = [&](const QString &name, bool inView) {
            QQuickItem *text = findItem(rootItem, name);
            QVERIFY2(text, qPrintable(name));
            QVERIFY2(!text->property("truncated").toBool(), qPrintable(name + u' ' + text->property("text").toString()));
            Q_UNUSED(inView);
        };
        rootItem->setWidth(960);
        QTRY_VERIFY(findItem(rootItem, QStringLiteral("horizontalScrollBar")));
        check(QStringLiteral("deadlineText"), true);
        check(QStringLiteral("plannedDateText"), true);
        check(QStringLiteral("priorityText"), true);
        // Every column is inside the table's own width: nothing to scroll to.
        QTRY_COMPARE(findItem(rootItem, QStringLiteral("horizontalScrollBar"))->property("size").toDouble(), 1.0);
        QVERIFY(view->grabWindow().save(m_renders.filePath(QStringLiteral("tasks-narrow-light.png"))));

        rootItem->setWidth(600);
        QQuickItem *bar = findItem(rootItem, QStringLiteral("horizontalScrollBar"));
        QTRY_VERIFY(bar->property("size").toDouble() < 1.0);
        check(QStringLiteral("deadlineText"), false);
    }

    void taskOpensItsDetailPage()
    {
        QObject *root = nullptr;
        auto view = show(QStringLiteral("tasks"), false, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        const QList<TindrelTask *> tasks = *context().fetch<TindrelTask>();
        page->setProperty("detailTaskID", tasks.first()->id().toString(QUuid::WithoutBraces));
        auto *detail = root->findChild<QQuickItem *>(QStringLiteral("taskDetail"));
        QTRY_VERIFY(detail && detail->isVisible() && detail->property("item").value<QObject *>());
        QObject *title = detail->findChild<QObject *>(QStringLiteral("taskDetailTitle"));
        QTRY_VERIFY(title);
        QCOMPARE(title->property("text").toString(), tasks.first()->title());
        keep(*view, QStringLiteral("tasks-detail"), false);

        // "Back" returns to the table.
        QMetaObject::invokeMethod(detail->property("item").value<QObject *>(), "closed");
        QTRY_COMPARE(page->property("detailTaskID").toString(), QString());
        QVERIFY(!detail->isVisible());
    }

    void schoolPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        for (const char *name : {"courses", "course-detail", "timetable", "messages"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(name) + (dark ? QLatin1String("-dark") : QLatin1String("-light"))))
                    << QString::fromLatin1(name) << dark;
    }
    void schoolPages()
    {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QObject *root = nullptr;
        auto view = show(name == QLatin1String("messages") ? name : QStringLiteral("courses"), dark, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        if (name == QLatin1String("course-detail"))
            page->setProperty("openCourseID", m_courseID);
        if (name == QLatin1String("timetable"))
            page->setProperty("section", QStringLiteral("timetable"));
        if (name == QLatin1String("courses"))
        {
            QVariant count;
            QVERIFY(QMetaObject::invokeMethod(root, "courseCount", Q_RETURN_ARG(QVariant, count)));
            QCOMPARE(count.toInt(), 2);
        }
        if (name == QLatin1String("timetable")) {
            // The school week Monday to Friday, the lessons' day among them.
            QTRY_VERIFY(findItem(view->contentItem(), QStringLiteral("timetableDay")));
            QVERIFY(findVisibleText(view->contentItem(), QLocale().standaloneDayName(1)));
            QVERIFY(findVisibleText(view->contentItem(), QStringLiteral("Room 101")));
        }
        if (name == QLatin1String("messages"))
            QTRY_VERIFY(findVisibleText(view->contentItem(), QStringLiteral("Field trip forms")));
        keep(*view, name, dark);

        // The ManageBac button opens the school-connection sheet, and its Done closes it.
        if (name == QLatin1String("courses")) {
            QQuickItem *button = findItem(view->contentItem(), QStringLiteral("manageBacButton"));
            QVERIFY(button);
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(button));
            QQuickItem *done = nullptr;
            QTRY_VERIFY((done = findItem(view->contentItem(), QStringLiteral("panelDone"))) && done->height() > 0);
            keep(*view, QStringLiteral("school-sheet"), dark, false);
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(done));
            QTRY_VERIFY(!findItem(view->contentItem(), QStringLiteral("panelDone")));
        }
    }

    // A segment's tip names it until it is clicked; after the click it stays away while the pointer
    // rests, and comes back only once the pointer has left and returned.
    void segmentTipLeavesOnClick()
    {
        QObject *root = nullptr;
        auto view = show(QStringLiteral("courses"), false, &root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        QQuickItem *picker = findItem(view->contentItem(), QStringLiteral("sectionPicker"));
        QVERIFY(picker);
        QQmlExpression tipShown(qmlContext(picker), picker, QStringLiteral("ToolTip.visible"));
        QQmlExpression tipText(qmlContext(picker), picker, QStringLiteral("ToolTip.text"));
        const QPoint timetable = picker->mapToScene(QPointF(picker->width() * 3 / 4, picker->height() / 2)).toPoint();
        QTest::mouseMove(view.get(), timetable);
        QTRY_VERIFY(tipShown.evaluate().toBool());
        QCOMPARE(tipText.evaluate().toString(), QStringLiteral("Timetable"));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, timetable);
        QTRY_COMPARE(page->property("section").toString(), QStringLiteral("timetable"));
        QVERIFY(!tipShown.evaluate().toBool());
        QTest::mouseMove(view.get(), timetable + QPoint(-3, 1));
        QVERIFY(!tipShown.evaluate().toBool());
        QTest::mouseMove(view.get(), picker->mapToScene(QPointF(picker->width() / 2, picker->height() + 60)).toPoint());
        QTRY_VERIFY(!tipShown.evaluate().toBool());
        QTest::mouseMove(view.get(), timetable);
        QTRY_VERIFY(tipShown.evaluate().toBool());
    }

    // A course the school sync imported opens its own read-only page, whose Back returns to the list.
    void importedCoursePage()
    {
        TindrelCourse *course = nullptr;
        for (TindrelCourse *candidate : *context().fetch<TindrelCourse>())
            if (candidate->id().toString(QUuid::WithoutBraces) == m_courseID)
                course = candidate;
        QVERIFY(course);
        course->setExternalSourceRawValue(QStringLiteral("manageBac"));
        QVERIFY(context().save());
        QObject *root = nullptr;
        auto view = show(QStringLiteral("courses"), false, &root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        page->setProperty("openCourseID", m_courseID);
        QQuickItem *title = nullptr;
        QTRY_VERIFY((title = findItem(view->contentItem(), QStringLiteral("courseTitle"))) && title->isVisible());
        QCOMPARE(title->property("text").toString(), QStringLiteral("Biology HL"));
        // Three of the six tasks are the course's, both units are.
        QCOMPARE(findItem(view->contentItem(), QStringLiteral("tasksTileValue"))->property("text").toString(), QStringLiteral("3"));
        QCOMPARE(findItem(view->contentItem(), QStringLiteral("unitsTileValue"))->property("text").toString(), QStringLiteral("2"));
        keep(*view, QStringLiteral("imported-course"), false);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(findItem(view->contentItem(), QStringLiteral("courseBack"))));
        QTRY_COMPARE(page->property("openCourseID").toString(), QString());
        course->setExternalSourceRawValue(std::nullopt);
        QVERIFY(context().save());
    }

    void planningPages_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("dark");
        for (const char *mode : {"today", "week"})
            for (bool dark : {false, true})
                QTest::addRow("%s-%s", mode, dark ? "dark" : "light") << QString::fromLatin1(mode) << dark;
    }
    void planningPages()
    {
        QFETCH(QString, mode);
        QFETCH(bool, dark);
        QObject *root = nullptr;
        auto view = show(mode, dark, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        QObject *planning = page->property("planning").value<QObject *>();
        // The fixture's deadlines run from yesterday to four days ahead, one a day.
        QTRY_VERIFY(planning->property("visibleTaskCount").toInt() > 0);
        const QVariantList sections = planning->property("sections").toList();
        QStringList titles;
        for (const QVariant &section : sections)
            titles.append(section.toMap().value(QStringLiteral("title")).toString());
        if (mode == QLatin1String("today"))
            QCOMPARE(titles, (QStringList{"Overdue", "Due Today"}));
        keep(*view, QStringLiteral("planning-") + mode, dark);

        // The row's context menu asks for the completion of that row's task, and a click opens nothing.
        QQuickItem *row = findItem(view.rootObject(),
                                   QStringLiteral("planningRow"));
        QVERIFY(row);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(row));
        QCOMPARE(page->property("taskPendingCompletion").toString(), QString());
        QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, centerOf(row));
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = findItem(view->contentItem(), QStringLiteral("planningMarkComplete"))) && entry->isVisible());
        QTRY_VERIFY(entry->height() > 0);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(entry));
        const QString first = sections.first().toMap().value(QStringLiteral("tasks")).toList().first().toMap()
                                  .value(QStringLiteral("id")).toString();
        QTRY_COMPARE(page->property("taskPendingCompletion").toString(), first);

        // Confirming completes the task, and it leaves every section by itself.
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = findVisibleButton(view->contentItem(), QStringLiteral("Mark Complete"))));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(confirm));
        QTRY_COMPARE(page->property("taskPendingCompletion").toString(), QString());
        TindrelTask *done = nullptr;
        for (TindrelTask *task : context().fetch<TindrelTask>().value())
            if (task->id() == QUuid(first))
                done = task;
        QVERIFY(done && done->isCompleted());
        const auto listed = [&] {
            for (const QVariant &section : planning->property("sections").toList())
                for (const QVariant &row : section.toMap().value(QStringLiteral("tasks")).toList())
                    if (row.toMap().value(QStringLiteral("id")).toString() == first)
                        return true;
            return false;
        };
        QTRY_VERIFY(!listed());
        done->setCompleted(false, false);
        QVERIFY(context().save());
        QTRY_VERIFY(listed());
        QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    void homePage_data()
    {
        addAppearanceRows();
    }
    void homePage()
    {
        QFETCH(bool, dark);
        QObject *root = nullptr;
        auto view = show(QStringLiteral("home"), dark, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        auto *page = root->property("page").value<QQuickItem *>();
        QVERIFY(page);
        QTRY_VERIFY(page->property("dashboard").value<QQuickItem *>());
        auto *dashboard = page->property("dashboard").value<QQuickItem *>();
        // The dashboard fills the page at any size.
        QCOMPARE(dashboard->size(), page->size());
        keep(*view, QStringLiteral("home"), dark);

        // Each planning card pushes its page onto the Home page's own stack; "Back" returns.
        for (const QString mode : {QStringLiteral("today"), QStringLiteral("week")}) {
            QQuickItem *card = findItem(dashboard, QStringLiteral("planningLink_") + mode);
            QVERIFY(card);
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(card));
            QTRY_COMPARE(page->property("depth").toInt(), 2);
            QTRY_VERIFY(!page->property("busy").toBool());
            auto *destination = page->property("currentItem").value<QQuickItem *>();
            QCOMPARE(destination->objectName(), QStringLiteral("planningDestination"));
            QCOMPARE(destination->property("mode").toString(), mode);
            QObject *planning = destination->property("planning").value<QObject *>();
            QObject *pageState = planning->property("planning").value<QObject *>();
            QCOMPARE(pageState->property("mode").toString(), mode);
            QTRY_VERIFY(!pageState->property("isEmpty").toBool());
            QVERIFY(!pageState->property("sections").toList().isEmpty());
            keep(*view, QStringLiteral("home-") + mode, dark);
            QQuickItem *back = findVisibleButton(destination, QStringLiteral("Back"));
            QVERIFY(back);
            QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(back));
            QTRY_COMPARE(page->property("depth").toInt(), 1);
            QTRY_VERIFY(!page->property("busy").toBool());
        }

        // The attendance card, made below the first screen after the first frame, pushes the
        // attendance page; Escape returns.
        QQuickItem *details = nullptr;
        QTRY_VERIFY((details = findItem(dashboard, QStringLiteral("attendanceDetails"))));
        auto *scroller = details->parentItem();
        while (scroller && !scroller->inherits("QQuickFlickable"))
            scroller = scroller->parentItem();
        QVERIFY(scroller);
        const qreal top = details->mapToItem(scroller->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        scroller->setProperty("contentY", std::max(0.0, top - 100));
        QTRY_VERIFY(details->mapToScene(QPointF(0, 0)).y() < view->height() - details->height());
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(details));
        QTRY_COMPARE(page->property("depth").toInt(), 2);
        QTRY_VERIFY(!page->property("busy").toBool());
        QCOMPARE(page->property("currentItem").value<QQuickItem *>()->objectName(), QStringLiteral("attendanceDestination"));
        page->property("currentItem").value<QQuickItem *>()->forceActiveFocus();
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QTRY_COMPARE(page->property("depth").toInt(), 1);
        QTRY_VERIFY(!page->property("busy").toBool());

        // A row of a pushed planning page opens its task through the Home page.
        QSignalSpy opened(page, SIGNAL(openTask(QString)));
        scroller->setProperty("contentY", 0.0);
        QTRY_VERIFY(findItem(dashboard, QStringLiteral("planningLink_today"))->mapToScene(QPointF(0, 0)).y() >= 0);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(findItem(dashboard, QStringLiteral("planningLink_today"))));
        QTRY_COMPARE(page->property("depth").toInt(), 2);
        QTRY_VERIFY(!page->property("busy").toBool());
        QQuickItem *row = nullptr;
        const std::function<QQuickItem *(QQuickItem *)> firstRow = [&firstRow](QQuickItem *item) -> QQuickItem * {
            if (QByteArray(item->metaObject()->className()).startsWith("PlanningTaskRow") && item->isVisible())
                return item;
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *found = firstRow(child))
                    return found;
            return nullptr;
        };
        QTRY_VERIFY((row = firstRow(page->property("currentItem").value<QQuickItem *>())));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(row));
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(!opened.first().first().toString().isEmpty());

        QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    // The bulk sheet over the rows the filters show: its picture, then one change applied to all
    // of them, leaving no selected row.
    void bulkSheet_data()
    {
        addAppearanceRows();
    }
    void bulkSheet()
    {
        QFETCH(bool, dark);
        QObject *root = nullptr;
        auto view = show(QStringLiteral("tasks"), dark, &root);
        QVERIFY(root);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QObject *page = root->property("page").value<QObject *>();
        QObject *selection = page->property("selection").value<QObject *>();
        QTRY_COMPARE(page->property("table").value<QObject *>()->property("count").toInt(), 6);
        QVariant point;
        QMetaObject::invokeMethod(root, "rowCenter", Q_RETURN_ARG(QVariant, point), Q_ARG(QVariant, 0));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, point.toPointF().toPoint());
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(selection->property("count").toInt(), 6);
        QVERIFY(QMetaObject::invokeMethod(page, "openBulkActions"));
        QQuickItem *confirm = nullptr;
        QTRY_VERIFY((confirm = findItem(view->contentItem(), QStringLiteral("bulkConfirm"))));
        QQuickItem *count = findItem(view->contentItem(), QStringLiteral("bulkSelectedCount"));
        QCOMPARE(count->property("text").toString(), QStringLiteral("6"));
        QObject *state = nullptr;
        for (QObject *candidate = confirm; candidate && !state; candidate = candidate->parent())
            state = candidate->property("sheetState").value<QObject *>();
        QVERIFY(state);
        keep(*view, QStringLiteral("bulk-sheet"), dark, false);
        // The planned-date options, and the subject list of the selection.
        state->setProperty("action", QStringLiteral("plannedDate"));
        keep(*view, QStringLiteral("bulk-sheet-planned-date"), dark, false);
        state->setProperty("action", QStringLiteral("subject"));
        keep(*view, QStringLiteral("bulk-sheet-subject"), dark, false);
        state->setProperty("action", QStringLiteral("priority"));
        state->setProperty("priority", dark ? 0 : 2);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centerOf(confirm));
        QTRY_COMPARE(selection->property("count").toInt(), 0);
        QTRY_VERIFY(!findItem(view->contentItem(), QStringLiteral("bulkConfirm")));
        for (TindrelTask *task : context().fetch<TindrelTask>().value())
            QCOMPARE(task->importance(), dark ? 0 : 2);
        QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(TestMacWorkspacesViews)
#include "tst_macworkspacesviews.moc"
