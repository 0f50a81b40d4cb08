// The school pages over a store filled by importing the fixture snapshot: what each page shows,
// a message link opening its page and marking the row read, the attendance week picker and the
// course tiles pushing their lists, kept as pictures in light and dark, English and Chinese.
#include "AppearanceRows.h"
#include "ManageBac/ManageBacConnectionSnapshot.h"
#include "ManageBac/ManageBacTaskImporter.h"
#include "ManageBac/Pages/ManageBacMessageListState.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelMessage.h"
#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Tasks/Services/TaskServices.h"
#include "EventLoopWait.h"
#include "TestMain.h"

#include "Theme/TindrelQmlSingleton.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtGui/QDesktopServices>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ProfilePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ManageBac_PagesPlugin)

using namespace Qt::StringLiterals;

namespace {

Date shanghai(int year, int month, int day, int hour = 0, int minute = 0)
{
    return Date::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Asia/Shanghai")));
}

// Each page as the application's window shows it, named by `pageName`.
const char *pagesBody = R"(
    property string pageName
    property string courseIdentifier
    property alias page: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        anchors.margins: sceneRoot.pageName === "home" ? 24 : 0
        sourceComponent: ({ attendance: attendance, home: home, messages: messages, timetable: timetable, course: course })[sceneRoot.pageName]
    }
    Component { id: attendance; AttendanceView {} }
    Component { id: home; Item { readonly property var state: card.state; HomeAttendanceSection { id: card; width: parent.width } } }
    Component { id: messages; ManageBacMessageList {} }
    Component { id: timetable; Flickable { id: flick; readonly property var state: list.state; contentHeight: list.implicitHeight + 48
        ManageBacTimetableList { id: list; x: 24; y: 24; width: flick.width - 48 } } }
    Component { id: course; ManageBacCourseDetailView { courseID: sceneRoot.courseIdentifier } }
)";

} // namespace

class tst_managebacpagesviews : public QObject
{
    Q_OBJECT

    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>(shanghai(2026, 3, 11, 12));
    NotificationCenter m_center;
    TindrelTaskPersistence m_persistence{nullptr, &m_center};
    std::unique_ptr<ModelContainer> m_container;
    std::unique_ptr<TaskServices> m_services;
    std::optional<ManageBacConnectionSnapshot> m_connection;
    std::unique_ptr<QTranslator> m_translator;
    QString m_courseID;
    QList<QUrl> m_opened;

    ModelContext &context() const { return *m_container->mainContext(); }

    template <typename Check>
    static QQuickItem *find(QQuickItem *item, const Check &check)
    {
        if (!item || !item->isVisible())
            return nullptr;
        if (check(item))
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = find(child, check))
                return found;
        return nullptr;
    }
    static QQuickItem *named(QQuickItem *root, const QString &name)
    {
        return find(root, [&](QQuickItem *item) { return item->objectName() == name; });
    }
    static QQuickItem *showing(QQuickItem *root, const QString &text)
    {
        return find(root, [&](QQuickItem *item) { return item->property("text").toString() == text; });
    }
    static QPoint centerOf(QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    std::unique_ptr<QmlSceneWindow> show(const QString &pageName, bool dark, const QString &locale = u"en"_s)
    {
        QCoreApplication::removeTranslator(m_translator.get());
        QLocale::setDefault(QLocale(locale == u"en" ? u"en_GB"_s : locale));
        if (locale != u"en") {
            m_translator = std::make_unique<QTranslator>();
            if (!m_translator->load(u":/i18n/tindrel_%1.qm"_s.arg(locale)))
                qWarning() << "no catalogue for" << locale;
            QCoreApplication::installTranslator(m_translator.get());
        }
        const QmlScene scene{.imports = u"import Tindrel.ManageBac.Pages"_s,
                             .body = QString::fromUtf8(pagesBody),
                             .size = {900, 700},
                             .dark = dark,
                             .prepare = [this](QQmlEngine &engine) { TindrelQml::provide(engine, m_services.get()); },
                             .configure = [&](QQuickItem &root) {
                                 root.setProperty("pageName", pageName);
                                 root.setProperty("courseIdentifier", m_courseID);
                             }};
        auto shown = std::make_unique<QmlSceneWindow>(scene.show());
        if (!*shown)
            qFatal("the %s page's scene did not show", qPrintable(pageName));
        return shown;
    }
    QQuickItem *page(QmlSceneWindow &view) { return view.rootObject()->property("page").value<QQuickItem *>(); }
    QObject *state(QmlSceneWindow &view) { return page(view)->property("state").value<QObject *>(); }

    void keep(QmlSceneWindow &view, const QString &name, bool dark, const QString &locale = u"en"_s)
    {
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view->grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 20000);
        const QString suffix = (locale == u"en" ? QString() : u"-"_s + locale) + (dark ? u"-dark.png"_s : u"-light.png"_s);
        QVERIFY(image.save(m_renders.filePath(name + suffix)));
        // The bottom-left corner: the right edge carries the scroll bar.
        const QColor corner = image.pixelColor(4, image.height() - 4);
        QVERIFY2(dark ? corner.lightness() < 90 : corner.lightness() > 190, qPrintable(corner.name()));
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

public Q_SLOTS:
    void open(const QUrl &url) { m_opened.append(url); }

private Q_SLOTS:
    void init() { QmlWarnings::messages().clear(); }
    void initTestCase()
    {
        qputenv("TZ", "Asia/Shanghai");
        QVERIFY(m_renders.mkpath(u"."_s));
        QmlWarnings::install({u"portal"_s});
        QDesktopServices::setUrlHandler(u"https"_s, this, "open");

        QFile file(QStringLiteral(TINDREL_MANAGEBAC_FIXTURES "/snapshot.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        auto snapshot = ManageBacSyncSnapshot::fromJson(file.readAll());
        QVERIFY(snapshot);
        QDir().mkpath(AppPaths::standard().applicationFolder());
        m_container = std::move(ModelContainer::open(QDir(AppPaths::standard().applicationFolder()).filePath(u"Tindrel.store"_s),
                                                     TindrelPersistence::models(), m_clock).value());
        auto defaults = std::make_shared<TypedDefaults>();
        AutomaticTaskBackup backup{AppPaths::standard().dataHome(), &m_center, defaults, m_clock.get()};
        ImportRecovery recovery{AppPaths::standard().applicationFolder(), &m_center, m_clock,
                                [] { return Calendar(QTimeZone("Asia/Shanghai"), QLocale(QLocale::English, QLocale::UnitedKingdom)); },
                                &backup};
        ManageBacTaskImporter importer{recovery, [](const QList<TindrelTask *> &) {}};
        QVERIFY(importer.importSnapshot(*snapshot, Curriculum::ib, context().fetch<TindrelTask>().value(), context()));
        // A later message with its page on the school site, and one whose link is plain http.
        context().insert(std::make_unique<TindrelMessage>(QUuid::createUuid(), u"204"_s, u"Parent evening"_s,
                                                          u"Book a slot with each teacher."_s, u"Coordinator"_s,
                                                          shanghai(2026, 3, 10, 16, 5), true, std::nullopt,
                                                          u"https://school.managebac.com/student/notifications/204"_s,
                                                          shanghai(2026, 3, 11)));
        context().insert(std::make_unique<TindrelMessage>(QUuid::createUuid(), u"203"_s, u"Library hours"_s, QString(),
                                                          u"Library"_s, shanghai(2026, 3, 8, 9), true, std::nullopt,
                                                          u"http://school.managebac.com/student/notifications/203"_s,
                                                          shanghai(2026, 3, 11)));
        QVERIFY(context().save());
        for (const TindrelCourse *course : *context().fetch<TindrelCourse>())
            if (course->originalName() == u"Physics HL")
                m_courseID = course->id().toString(QUuid::WithoutBraces);
        QVERIFY(!m_courseID.isEmpty());

        ManageBacConnectionSnapshot connection;
        ManageBacAttendanceOverview overview = ManageBacAttendanceOverview::counted(10, 2, 1, 3);
        overview.periodStart = u"2026-03-09"_s;
        overview.periodEnd = u"2026-03-16"_s;
        connection.attendanceOverview = overview;
        m_connection = connection;
        m_services = std::make_unique<TaskServices>(TaskServices::Parts{
            m_clock.get(), nullptr, &m_persistence, nullptr, nullptr, &m_center, nullptr, nullptr,
            {}, nullptr, {}, {}, nullptr, [this] { return m_connection; }});
        m_services->setContext(&context());
    }
    void cleanupTestCase()
    {
        QCoreApplication::removeTranslator(m_translator.get());
        QDesktopServices::unsetUrlHandler(u"https"_s);
        m_services.reset();
        m_container.reset();
        QDir(AppPaths::standard().dataHome()).removeRecursively();
    }

    void pages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        for (const char *name : {"attendance", "home", "messages", "timetable", "course"})
            for (const char *locale : {"en", "zh_CN"})
                for (bool dark : {false, true})
                    QTest::addRow("%s-%s-%s", name, locale, dark ? "dark" : "light") << QString::fromLatin1(name) << dark
                                                                                     << QString::fromLatin1(locale);
    }
    void pages()
    {
        QFETCH(QString, name);
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        auto view = show(name, dark, locale);
        QVERIFY(QTest::qWaitForWindowExposed(view->get()));
        QQuickItem *root = view->rootObject();
        const bool english = locale == u"en";
        if (name == u"attendance") {
            // This week matches the site's overview, which records more than the two lessons.
            LOOP_TRY_VERIFY(named(root, u"attendanceRate"_s));
            QCOMPARE(named(root, u"attendanceRate"_s)->property("text").toString(), QLocale().toString(92) + u'%');
            QCOMPARE(named(root, u"attendanceCount-present"_s)->property("text").toString(), u"10"_s);
            // Each class by its course's name, as the Courses page names it.
            QVERIFY(showing(root, u"Physics HL"_s) && showing(root, u"Mathematics SL"_s));
            QVERIFY(showing(root, english ? u"Present"_s : u"出席"_s) || !english);
        } else if (name == u"home") {
            LOOP_TRY_VERIFY(named(root, u"attendanceRate"_s));
            // Only the two lessons of the last seven days count; the overview never reaches the card.
            QCOMPARE(named(root, u"attendanceRate"_s)->property("text").toString(), QLocale().toString(100) + u'%');
            QCOMPARE(named(root, u"attendanceCount-present"_s)->property("text").toString(), u"2"_s);
        } else if (name == u"messages") {
            LOOP_TRY_VERIFY(showing(root, u"Parent evening"_s));
            const QVariantList rows = state(*view)->property("rows").toList();
            QStringList titles;
            for (const QVariant &row : rows)
                titles.append(row.toMap().value(u"title"_s).toString());
            QCOMPARE(titles.first(), u"Parent evening"_s);
            QCOMPARE(titles.last(), u"Exam timetable"_s);
            // A message the site dated by its day alone shows no time; one with a time shows it.
            const QVariantMap trip = rows.at(titles.indexOf(u"Trip"_s)).toMap();
            QVERIFY(!trip.value(u"date"_s).toString().isEmpty());
            QVERIFY2(!trip.value(u"date"_s).toString().contains(u':'), qPrintable(trip.value(u"date"_s).toString()));
            QVERIFY(rows.first().toMap().value(u"date"_s).toString().contains(u':'));
        } else if (name == u"timetable") {
            LOOP_TRY_VERIFY(showing(root, u"Physics HL"_s));
            QStringList days;
            for (const QVariant &day : state(*view)->property("days").toList())
                days.append(day.toMap().value(u"name"_s).toString());
            QCOMPARE(days.size(), 5);
            QCOMPARE(days.first(), QLocale().standaloneDayName(1));
            QVERIFY(showing(root, u"Lab 2"_s));
        } else {
            LOOP_TRY_VERIFY(named(root, u"courseTitle"_s));
            QCOMPARE(named(root, u"courseBadge"_s)->property("text").toString(), u"IB"_s);
            QVERIFY(named(root, u"teachersSection"_s));
            QVERIFY(showing(root, u"Physics HL"_s));
        }
        keep(*view, name, dark, locale);
    }

    // A link row marks its message read and hands its https page to the browser (xdg-open, a
    // script of the test's own on PATH here); the http row opens nothing.
    void messageLinkOpensAndMarksRead()
    {
        QTemporaryDir bin;
        const QString received = bin.filePath(u"received.txt"_s);
        {
            QFile script(bin.filePath(u"xdg-open"_s));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + QFile::encodeName(received) + "'\n");
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(bin.path()));
        const auto opened = [&] {
            QFile file(received);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
        };

        auto view = show(u"messages"_s, false);
        QVERIFY(QTest::qWaitForWindowExposed(view->get()));
        QQuickItem *root = view->rootObject();
        LOOP_TRY_VERIFY(showing(root, u"Parent evening"_s));
        QVERIFY(state(*view)->property("hasUnread").toBool());
        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(showing(root, u"Parent evening"_s)));
        LOOP_TRY_COMPARE(opened().size(), 1);
        QCOMPARE(opened().first(), u"https://school.managebac.com/student/notifications/204"_s);
        LOOP_TRY_VERIFY(!state(*view)->property("rows").toList().first().toMap().value(u"isUnread"_s).toBool());
        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(showing(root, u"Library hours"_s)));
        QCOMPARE(opened().size(), 1);
        QVERIFY(!named(root, u"messageOpenError"_s));

        // An xdg-open that finds no browser (its answer then: status 3): the list says so and
        // gives the address to copy.
        const QTemporaryDir none;
        {
            QFile script(none.filePath(u"xdg-open"_s));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
            script.close();
            QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        qputenv("PATH", QFile::encodeName(none.path()));
        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(showing(root, u"Parent evening"_s)));
        LOOP_TRY_VERIFY(named(root, u"messageOpenError"_s));
        QCOMPARE(named(root, u"openFailureMessage"_s)->property("text").toString(),
                 u"Tindrel could not open this message's page: no web browser answered."_s);
        QQuickItem *address = named(root, u"openFailureTarget"_s);
        QVERIFY(address && address->isVisible());
        QCOMPARE(address->property("text").toString(), u"https://school.managebac.com/student/notifications/204"_s);
        QVERIFY(named(root, u"openFailureCopy"_s));
        keep(*view, u"messages-open-failed"_s, false);

        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(named(root, u"markAllRead"_s)));
        LOOP_TRY_VERIFY(!state(*view)->property("hasUnread").toBool());
        for (const TindrelMessage *message : *context().fetch<TindrelMessage>())
            QVERIFY(!message->isUnread() && message->locallyReadAt());
        keep(*view, u"messages-read"_s, false);
    }

    void attendanceWeekPickerAndNewOverview()
    {
        auto view = show(u"attendance"_s, false);
        QVERIFY(QTest::qWaitForWindowExposed(view->get()));
        QObject *attendance = state(*view);
        LOOP_TRY_VERIFY(named(view->rootObject(), u"attendanceRate"_s));
        const QStringList weeks = attendance->property("weekLabels").toStringList();
        QCOMPARE(weeks, QStringList{u"9 Mar 2026"_s});
        // The overview goes: the metrics fall back to the week's own two lessons at once.
        m_connection->attendanceOverview.reset();
        m_center.post(NotificationNames::manageBacConnectionDidChange);
        LOOP_TRY_COMPARE(named(view->rootObject(), u"attendanceCount-present"_s)->property("text").toString(), u"2"_s);
        // A week later the picker offers the new current week first, and it has no lessons.
        m_clock->advance(7 * 86400);
        m_center.post(NotificationNames::manageBacConnectionDidChange);
        LOOP_TRY_COMPARE(attendance->property("weekLabels").toStringList(), (QStringList{u"16 Mar 2026"_s, u"9 Mar 2026"_s}));
        QCOMPARE(attendance->property("selectedIndex").toInt(), 0);
        QCOMPARE(named(view->rootObject(), u"attendanceRate"_s)->property("text").toString(), u"\u2014"_s);
        QVERIFY(!named(view->rootObject(), u"attendanceLastSynced"_s));
        QMetaObject::invokeMethod(attendance, "selectWeek", Q_ARG(int, 1));
        LOOP_TRY_VERIFY(named(view->rootObject(), u"attendanceLastSynced"_s));
        keep(*view, u"attendance-earlier-week"_s, false);
        m_clock->advance(-7 * 86400);
        m_connection->attendanceOverview = ManageBacAttendanceOverview::counted(10, 2, 1, 3);
        m_connection->attendanceOverview->periodStart = u"2026-03-09"_s;
        m_connection->attendanceOverview->periodEnd = u"2026-03-16"_s;
    }

    void homeCardWithoutRecentLessonsSaysSo()
    {
        auto view = show(u"home"_s, false);
        QVERIFY(QTest::qWaitForWindowExposed(view->get()));
        // Eight days on, the school was read and simply had no lessons in the window.
        m_clock->advance(8 * 86400);
        LOOP_TRY_VERIFY(named(view->rootObject(), u"attendanceEmpty"_s));
        QCOMPARE(named(view->rootObject(), u"attendanceEmpty"_s)->property("text").toString(), u"No lessons in the last 7 days."_s);
        m_clock->advance(-8 * 86400);
    }

    void courseTilesOpenTheirLists()
    {
        auto view = show(u"course"_s, false);
        QVERIFY(QTest::qWaitForWindowExposed(view->get()));
        QQuickItem *root = view->rootObject();
        LOOP_TRY_VERIFY(named(root, u"unitsTile"_s));
        QCOMPARE(named(root, u"unitsTileValue"_s)->property("text").toString(), u"1"_s);
        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(named(root, u"unitsTile"_s)));
        LOOP_TRY_VERIFY(named(root, u"courseUnitsPage"_s));
        // Clicks land where the page rests, not where the push transition has it.
        LOOP_TRY_VERIFY(!page(*view)->property("busy").toBool());
        // The school gave Mechanics a progress above 1: it is stored clamped, and shown so.
        LOOP_TRY_VERIFY(named(root, u"unitPercent"_s));
        QCOMPARE(named(root, u"unitPercent"_s)->property("text").toString(), u"100%"_s);
        QVERIFY(view->get()->grabWindow().save(m_renders.filePath(u"course-units-light.png"_s)));
        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(named(named(root, u"courseUnitsPage"_s), u"courseBack"_s)));
        LOOP_TRY_VERIFY(!named(root, u"courseUnitsPage"_s));
        LOOP_TRY_VERIFY(!page(*view)->property("busy").toBool());
        QTest::mouseClick(view->get(), Qt::LeftButton, Qt::NoModifier, centerOf(named(root, u"tasksTile"_s)));
        LOOP_TRY_VERIFY(named(root, u"courseTasksPage"_s));
        QVERIFY(view->get()->grabWindow().save(m_renders.filePath(u"course-tasks-light.png"_s)));
    }
};

TINDREL_TEST_MAIN(tst_managebacpagesviews)
#include "tst_managebacpagesviews.moc"
