// The workspace pages over a real store: the task table driven with the mouse and keyboard, the
// courses, a course's detail, the timetable and the messages, each kept as a picture in light
// and dark with no QML warning on the way.
#include "Mac/Workspaces/MacWorkspaceServices.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelScheduleEvent.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Clock.h"
#include "QmlWarnings.h"
#include "TestMain.h"
#include "Tasks/Detail/TaskDetailServices.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Mac_WorkspacesPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_DetailPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Tasks_EditPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)

namespace {
const char *scene = R"(
import QtQuick
import Tindrel.Theme
import Tindrel.Mac.Workspaces

Item {
    id: root
    width: 1100
    height: 720
    Component.onCompleted: Theme.displayMode = displayMode
    property alias page: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: pageName === "tasks" ? tasks : pageName === "messages" ? messages : courses
    }
    Component { id: tasks; MacTaskWorkspaceView { searchText: "" } }
    Component { id: courses; MacCoursesWorkspaceView {} }
    Component { id: messages; MacMessagesWorkspaceView {} }
    function courseCount() { return page.workspace.courses.length }
    function rowCenter(row) {
        const table = page.children[0].children[2]
        const item = table.list.itemAtIndex(row)
        return item.mapToItem(root, item.width / 2, item.height / 2)
    }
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
    std::unique_ptr<MacWorkspaceServices> m_services;
    QString m_courseID;

    ModelContext &context() const { return *m_container->mainContext(); }

    std::unique_ptr<QQuickView> show(const QString &pageName, bool dark, QObject **root)
    {
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->rootContext()->setContextProperty(QStringLiteral("displayMode"), dark ? QStringLiteral("dark") : QStringLiteral("light"));
        view->rootContext()->setContextProperty(QStringLiteral("pageName"), pageName);
        auto *component = new QQmlComponent(view->engine(), view.get());
        component->setData(scene, QUrl(QStringLiteral("qrc:/tests/WorkspacesScene.qml")));
        *root = component->create(view->rootContext());
        if (!*root)
            qWarning() << component->errorString();
        view->setContent(QUrl(), component, *root);
        view->resize(1100, 720);
        view->show();
        return view;
    }
    void keep(QQuickView &view, const QString &name, bool dark)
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
        m_services = std::make_unique<MacWorkspaceServices>(&m_clock, nullptr, nullptr);
        m_services->setContext(&context());
        MacWorkspaceServices::shared = m_services.get();
    }

    void taskTable_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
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

    void taskOpensItsDetailPage()
    {
        TaskDetailServices detailServices({&m_clock, {}, nullptr, nullptr, nullptr, {}});
        detailServices.setContext(&context());
        TaskDetailServices::instance = &detailServices;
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
        view.reset();
        TaskDetailServices::instance = nullptr;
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
        keep(*view, name, dark);
    }
};

TINDREL_TEST_MAIN(TestMacWorkspacesViews)
#include "tst_macworkspacesviews.moc"
