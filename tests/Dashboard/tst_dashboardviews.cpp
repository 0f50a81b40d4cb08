// The home dashboard and the planning pages over a real store of some forty tasks in six
// subjects: the upkeep's triggers, completion from a row, and every screen in light and dark.
#include "Dashboard/DashboardServices.h"
#include "Dashboard/HomeDashboardState.h"
#include "Dashboard/PlanningPageState.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "State/TindrelStore.h"
#include "Tasks/TindrelTaskPersistence.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtCore/QTranslator>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_DashboardPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)

namespace {
QStringList &warnings()
{
    static QStringList list;
    return list;
}
QtMessageHandler previous = nullptr;
void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("portal")))
        warnings().append(message);
    if (previous)
        previous(type, context, message);
}

/** A store of tasks a student in the last IB year has in mid-December, on a pinned clock. */
struct DashboardWorld
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    NotificationCenter center;
    ManualClock clock;
    Calendar calendar;
    TindrelTaskPersistence persistence{nullptr, &center};
    std::unique_ptr<RecurringTaskEngine> engine;
    std::unique_ptr<DashboardServices> services;
    QList<TindrelTask *> tasks;

    explicit DashboardWorld(const QLocale &locale)
        : clock(Date(0)), calendar(QTimeZone("Europe/Berlin"), locale)
    {
        DateComponents c;
        c.year = 2026; c.month = 12; c.day = 16; c.hour = 10; c.minute = 0; c.second = 0;
        clock.setNow(*calendar.date(c));
        container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")),
                                                   TindrelPersistence::models()).value());
        engine = std::make_unique<RecurringTaskEngine>(&clock, [this] { return calendar; }, &persistence);
        services = std::make_unique<DashboardServices>(
            DashboardServices::Parts{&clock, [this] { return calendar; }, &persistence, engine.get()});
        services->setContext(container->mainContext());
        DashboardServices::instance = services.get();

        const QStringList subjects{"Physics HL", "Mathematics AA HL", "English A Literature", "Chemistry SL",
                                   "History SL", "Spanish B"};
        const QStringList kinds{"Lab report", "Problem set", "Essay draft", "Revision notes", "Reading", "Oral practice",
                                "Past paper"};
        ModelContext &context = *container->mainContext();
        for (int i = 0; i < 40; ++i) {
            const QString subject = subjects.at(i % subjects.size());
            const int offset = (i * 5) % 17 - 5; // from five days ago to eleven ahead
            const Date deadline = calendar.adding(Calendar::Unit::Hour, 9 + i % 9,
                                                  calendar.adding(Calendar::Unit::Day, offset, calendar.startOfDay(clock.now())));
            const bool progress = i % 3 == 0;
            const TaskType type = std::array{TaskType::assignment, TaskType::practical, TaskType::revision, TaskType::ia,
                                             TaskType::exam, TaskType::tok}[i % 6];
            auto task = std::make_unique<TindrelTask>(
                QUuid::createUuid(), kinds.at(i % kinds.size()) + QStringLiteral(" · ") + subject.section(u' ', 0, 0),
                subject, type, deadline, i % 8 != 7, progress, ProgressState::percentage(0.1 * (i % 10)), QString(),
                clock.now().addingSeconds(-86400.0 * (40 - i)), i % 4 == 3, std::nullopt, i % 3, std::nullopt);
            if (i % 4 == 3)
                task->setCompletedDate(clock.now().addingSeconds(-3600.0 * i));
            if (i % 5 == 1)
                task->setPlannedDate(clock.now(), calendar);
            task->setEstimatedMinutes(30 + 15 * (i % 5));
            if (i == 4)
                task->setIsPinned(true);
            tasks.append(context.insert(std::move(task)));
        }
        if (!context.save())
            qFatal("the fixture store cannot be saved");
    }
    ~DashboardWorld() { DashboardServices::instance = nullptr; }
};
} // namespace

class tst_dashboardviews : public QObject
{
    Q_OBJECT

    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_renders.mkpath(QStringLiteral(".")));
        previous = qInstallMessageHandler(record);
    }

    // Appearing and becoming active in one turn run the upkeep once; appearing again runs nothing.
    void upkeepRunsOncePerTrigger()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        HomeDashboardState state;
        state.appeared();
        state.activated();
        QTRY_COMPARE(state.upkeepRuns(), 1);
        state.appeared();
        QCoreApplication::processEvents();
        QCOMPARE(state.upkeepRuns(), 1);
        state.activated();
        QTRY_COMPARE(state.upkeepRuns(), 2);
        QVERIFY(!world.container->mainContext()->hasChanges());
    }

    // A row applies the state its button names: a task completed elsewhere is never reopened.
    void completionKeepsTheStateItNames()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        HomeDashboardState home;
        PlanningPageState planning;
        TindrelTask *done = world.tasks[3];
        TindrelTask *open = world.tasks[0];
        QVERIFY(done->isCompleted());
        const QString doneID = done->id().toString(QUuid::WithoutBraces);
        const QString openID = open->id().toString(QUuid::WithoutBraces);
        QVERIFY(!home.complete(doneID));
        QVERIFY(!planning.setCompleted(doneID, true));
        QVERIFY(done->isCompleted());

        QVERIFY(home.complete(openID));
        QVERIFY(open->isCompleted());
        QVERIFY(open->completedDate());
        QVERIFY(!world.container->mainContext()->hasChanges());
        QVERIFY(!home.complete(openID));
        QTRY_VERIFY(home.focus().value(QStringLiteral("id")).toString() != openID);

        QCOMPARE(home.openableTask(QUuid::createUuid().toString(QUuid::WithoutBraces)), QString());
        QCOMPARE(home.openableTask(QStringLiteral("not an id")), QString());
        QCOMPARE(home.openableTask(openID), openID);
    }

    // Only another curriculum than the store's asks for confirmation.
    void curriculumSwitchNeedsAnotherCurriculum()
    {
        DashboardWorld world(QLocale(QLocale::English, QLocale::UnitedKingdom));
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(LearningProfile{QStringLiteral("Ana"), Curriculum::ib, {}, {}, 0, 0});
        };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        TindrelStore store(storage, true, std::make_shared<TypedDefaults>(world.dir.filePath(QStringLiteral("d.ini"))),
                           [](auto, QObject *, std::function<void()>) {});
        HomeDashboardState home;
        home.setStore(&store);
        QVERIFY(!home.needsCurriculumSwitch(QStringLiteral("ib")));
        QVERIFY(home.needsCurriculumSwitch(QStringLiteral("igcse")));
        QVERIFY(!home.needsCurriculumSwitch(QStringLiteral("nonsense")));
        QCOMPARE(home.curricula().size(), 2);
    }

    void screens_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        for (const char *language : {"en", "zh_CN"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("home-%1-%2").arg(QLatin1String(language), dark ? u"dark" : u"light")))
                    << QStringLiteral("home") << QString::fromLatin1(language) << dark;
        for (const char *page : {"today", "week"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1-en-%2").arg(QLatin1String(page), dark ? u"dark" : u"light")))
                    << QString::fromLatin1(page) << QStringLiteral("en") << dark;
    }
    void screens()
    {
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        warnings().clear();
        QTranslator translator;
        if (language != u"en") {
            QVERIFY(translator.load(QStringLiteral(":/i18n/tindrel_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const QLocale locale = language == u"en" ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                                  : QLocale(QLocale::Chinese, QLocale::China);
        QLocale::setDefault(locale);
        DashboardWorld world(locale);

        const QString folder = world.dir.filePath(QStringLiteral("profile"));
        auto defaults = std::make_shared<TypedDefaults>(folder + QStringLiteral("/defaults.ini"));
        TindrelStorage storage;
        storage.loadProfile = [] {
            return std::optional<LearningProfile>(LearningProfile{QStringLiteral("Ana Lima"), Curriculum::ib,
                                                                  {QStringLiteral("TOK")}, {}, 0, 0});
        };
        storage.saveProfile = [](const LearningProfile &) {};
        storage.clearProfile = [] {};
        TindrelStore store(storage, true, defaults, [](auto, QObject *, std::function<void()>) {});

        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.rootContext()->setContextProperty(QStringLiteral("testStore"), &store);
        const QString body = page == u"home" ? QStringLiteral("HomeDashboardView { anchors.fill: parent; store: testStore }")
                                             : QStringLiteral("PlanningPageView { anchors.fill: parent; mode: \"%1\" }").arg(page);
        const QByteArray source = QStringLiteral(R"(
import QtQuick
import Tindrel.Components
import Tindrel.Dashboard
import Tindrel.Theme
Item {
    width: 820
    height: %3
    Component.onCompleted: Theme.displayMode = "%1"
    TindrelBackground { anchors.fill: parent }
    %2
})").arg(dark ? u"dark" : u"light", body, page == u"home" ? u"1900" : u"1100").toUtf8();
        QQmlComponent component(view.engine());
        component.setData(source, QUrl(QStringLiteral("qrc:/tests/DashboardScene.qml")));
        QObject *root = component.create(view.rootContext());
        QVERIFY2(root, qPrintable(component.errorString()));
        view.setContent(QUrl(), &component, root);
        view.resize(820, page == u"home" ? 1900 : 1100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view.grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 10000);
        QVERIFY(image.save(m_renders.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"))));
        QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join(u'\n')));
        delete root;
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
};

TINDREL_TEST_MAIN(tst_dashboardviews)
#include "tst_dashboardviews.moc"
