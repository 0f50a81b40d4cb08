// The AI page in both modes, the notice sheet with proposals under review and the study-plan
// screen with a preview, over a real store and chat session, each drawn in light and dark, in
// English and Chinese, kept as a picture and checked for what it shows and for QML warnings.
#include "AppearanceRows.h"
#include "ChatSessionFixture.h"
#include "EventLoopWait.h"
#include "FakeAIBackends.h"
#include "LoopbackChatServer.h"
#include "Intelligence/Core/AIDownloadProxyChoice.h"
#include "Intelligence/Planning/AIPlanningStateStore.h"
#include "Intelligence/Workspace/IntelligenceCreateState.h"
#include "Intelligence/Workspace/IntelligencePlanningState.h"
#include "Intelligence/Workspace/TindrelAIWorkspaceState.h"
#include "Models/TindrelCourse.h"
#include "Platform/TypedDefaults.h"
#include "Profile/ProfileAvatarStorage.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"
#include "Theme/TindrelLocalization.h"
#include "Theme/TindrelQmlSingleton.h"
#include "WorkspaceFixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTranslator>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_WorkspacePlugin)

using namespace Qt::StringLiterals;

namespace {
AIValidatedTask reviewProposal(const QString &title, bool flagged)
{
    AIValidatedTask task;
    task.id = QUuid::createUuid();
    task.title = title;
    task.subject = QStringLiteral("Biology HL");
    task.type = QStringLiteral("practical");
    task.requirements = QStringLiteral("Write up the osmosis experiment with a results table.");
    task.deadlineText = QStringLiteral("Friday 18 December");
    task.deadline = local(2026, 12, 18, 23, 59);
    task.estimatedMinutes = 90;
    task.priority = 2;
    task.needsReview = flagged;
    if (flagged)
        task.warnings = {QStringLiteral("The notice gives no time of day.")};
    return task;
}
AIChatThread viewThread(const QString &title, Date updated)
{
    AIChatThread saved;
    saved.updatedAt = updated;
    saved.customTitle = title;
    return saved;
}
} // namespace

class TestWorkspaceViews : public QObject
{
    Q_OBJECT

    QDir m_renders{QStringLiteral(TINDREL_RENDER_DIR)};

    static QQuickItem *find(QQuickItem *item, const QString &name)
    {
        if (!item || item->objectName() == name)
            return item;
        for (QQuickItem *child : item->childItems())
            if (QQuickItem *found = find(child, name))
                return found;
        return nullptr;
    }
    static bool showsText(QQuickItem *item, const QString &text)
    {
        if (!item || !item->isVisible())
            return false;
        if (item->property("text").toString() == text && item->width() > 0)
            return true;
        const auto children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), [&](QQuickItem *child) { return showsText(child, text); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        QmlWarnings::install();
        QVERIFY(m_renders.mkpath(QStringLiteral(".")));
    }

    void screens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("chinese");
        for (const char *screen : {"page-assistant", "page-planning", "notice-review", "plan-preview", "session-widget"})
            for (const bool dark : {false, true})
                for (const bool chinese : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1-%2-%3").arg(QLatin1String(screen), dark ? u"dark"_s : u"light"_s,
                                                                           chinese ? u"zh"_s : u"en"_s)))
                        << QString::fromLatin1(screen) << dark << chinese;
    }
    void screens()
    {
        QFETCH(QString, screen);
        QFETCH(bool, dark);
        QFETCH(bool, chinese);
        QTranslator translator;
        bool translated = false;
        TindrelLocalization::setUiLanguagesOverride(QStringList{chinese ? u"zh-CN"_s : u"en-US"_s});
        if (chinese && translator.load(QStringLiteral(TINDREL_ZH_CATALOGUE)))
            translated = QCoreApplication::installTranslator(&translator);
        const auto restore = qScopeGuard([&] {
            if (translated)
                QCoreApplication::removeTranslator(&translator);
            TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
        });
        QVERIFY(!chinese || translated);
        QmlWarnings::messages().clear();

        WorkspaceFixture f;
        ChatSessionFixture chat;
        QVERIFY(chat.load());
        chat.session.setThreads({viewThread(QStringLiteral("Cell respiration questions"), f.clock.now()),
                                 viewThread(QStringLiteral("Essay outline"), local(2026, 12, 13, 10)),
                                 viewThread(QStringLiteral("Mock exam timetable"), local(2026, 11, 20, 10))});
        TindrelTask *lab = f.addTask(QStringLiteral("Osmosis lab report"), local(2026, 12, 18, 23, 59));
        TindrelTask *essay = f.addTask(QStringLiteral("English essay draft"), local(2026, 12, 21, 9));
        AIPlanProposal plan;
        AIStudySession first{QUuid::createUuid(), lab->id(), local(2026, 12, 16, 18), 30};
        AIStudySession second{QUuid::createUuid(), essay->id(), local(2026, 12, 17, 18, 30), 25};
        plan.sessions = {first, second};
        f.plan = plan;
        f.proposals = QList<AIValidatedTask>{reviewProposal(QStringLiteral("Osmosis lab report"), false),
                                             reviewProposal(QStringLiteral("Poster on enzymes"), true)};

        // The assistant's header shows the student's picture, as in the app.
        ProfileAvatarStorage avatars(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                     std::make_shared<TypedDefaults>());
        const bool page = screen.startsWith(u"page");
        // The week's sessions as stored: one that ended earlier today (it is 09:30) and one this evening.
        AIStudySession morning{QUuid::createUuid(), lab->id(), local(2026, 12, 16, 7), 11};
        AIStudySession evening{QUuid::createUuid(), essay->id(), local(2026, 12, 16, 18), 40};
        // GNOME's own interface font, whose "1" is narrower than its "4", as the desktop hands it to Qt.
        const QFont appFont = QGuiApplication::font();
        const auto restoreFont = qScopeGuard([&] { QGuiApplication::setFont(appFont); });
        if (screen == u"session-widget") {
            f.stored = QList<AIStudySession>{evening, morning};
            QFont desktop(u"Cantarell"_s);
            QVERIFY2(QFontInfo(desktop).family() == u"Cantarell"_s, "fonts-cantarell is not installed");
            QGuiApplication::setFont(desktop);
        }
        const QString body = page ? u"TindrelAIWorkspaceView { id: shown; anchors.fill: parent; store: scene.testStore }"_s
                           : screen == u"notice-review" ? u"IntelligenceCreateView { id: shown; anchors.fill: parent; showsCancel: true }"_s
                           : screen == u"session-widget" ? u"IntelligencePlanningControl { id: shown; x: 24; y: 24; width: 420 }"_s
                                                        : u"IntelligencePlanningView { id: shown; anchors.fill: parent }"_s;
        QQuickItem *root = nullptr;
        const QmlSceneWindow view = QmlScene{.imports = u"import Tindrel.Intelligence.Workspace"_s,
                                             .body = u"color: \"%1\"\n    property alias shown: shown\n    %2"_s
                                                         .arg(dark ? u"#1e1e1e"_s : u"#ececec"_s, body),
                                             .size = {1000, 700},
                                             .dark = dark,
                                             .rootType = u"Rectangle"_s,
                                             .objects = {{u"testStore"_s, QVariant::fromValue<QObject *>(f.store.get())}},
                                             .prepare =
                                                 [&](QQmlEngine &engine) {
                                                     TindrelQml::provide(engine, &f.services);
                                                     TindrelQml::provide(engine, f.workspace.get());
                                                     TindrelQml::provide(engine, &chat.session);
                                                     TindrelQml::provide(engine, &avatars);
                                                 }}
                                        .show(&root);
        QVERIFY(view);
        auto *shown = root->property("shown").value<QQuickItem *>();

        if (screen == u"page-assistant") {
            auto *state = shown->property("workspace").value<TindrelAIWorkspaceState *>();
            QVERIFY(state->onScreen());
            QTRY_VERIFY(showsText(root, chinese ? u"今天"_s : u"Today"_s));
            QVERIFY(showsText(root, chinese ? u"更早"_s : u"Earlier"_s));
            QVERIFY(showsText(root, u"Essay outline"_s));
            QVERIFY(find(root, u"modelButton"_s)->isVisible());
        } else if (screen == u"page-planning") {
            auto *state = shown->property("workspace").value<TindrelAIWorkspaceState *>();
            state->switchToPlanning();
            QTRY_VERIFY(find(root, u"availableTasks"_s));
            QCOMPARE(find(root, u"availableTasks"_s)->property("text").toString(), u"2"_s);
            QVERIFY(showsText(root, chinese ? u"学习助手"_s : u"Study Assistant"_s) == false);
            state->toggleDrawer();
            QTRY_VERIFY(showsText(root, chinese ? u"学习助手"_s : u"Study Assistant"_s));
        } else if (screen == u"notice-review") {
            // A course named by the school's site with markup in its name.
            f.context().insert(std::make_unique<TindrelCourse>(QUuid::createUuid(), u"<b>Art</b> HL"_s, std::nullopt,
                                                               std::nullopt, std::nullopt, Curriculum::ib, QStringList(),
                                                               std::nullopt, std::nullopt, std::nullopt, false, false,
                                                               std::nullopt));
            QVERIFY(f.context().save());
            // The import picker lists every kind the importer reads, a camera's and a scanner's
            // upper-case names too, for a desktop's chooser that matches case.
            QObject *noticePicker = shown->findChild<QObject *>(u"noticeFileDialog"_s);
            QVERIFY(noticePicker);
            const QStringList filters = noticePicker->property("nameFilters").toStringList();
            QCOMPARE(filters.size(), 1);
            for (const QString &file : {u"Scan.PDF"_s, u"IMG_0001.JPG"_s, u"scan.tif"_s, u"notes.TXT"_s, u"photo.heic"_s}) {
                bool listed = false;
                for (const QString &glob : filters.first().section(u'(', 1).chopped(1).split(u' '))
                    listed = listed || QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)).match(file).hasMatch();
                QVERIFY2(listed, qPrintable(file));
            }
            auto *intake = shown->property("intake").value<IntelligenceCreateState *>();
            intake->setSource(u"Biology: the osmosis lab report is due Friday 18 December. Also make a poster on enzymes."_s);
            intake->extract();
            QTRY_VERIFY(intake->hasPreview());
            QTRY_COMPARE(find(root, u"selectedCount"_s)->property("text").toString(), u"2 / 2"_s);
            QVERIFY(showsText(root, u"Poster on enzymes"_s));
            QVERIFY(find(root, u"createSelectedButton"_s)->property("isDisabled").toBool());
            // The subject list shows stored names as they stand.
            QQuickItem *subjects = find(root, u"subjectPicker"_s);
            QVERIFY(subjects);
            QVERIFY(QMetaObject::invokeMethod(subjects->property("popup").value<QObject *>(), "open"));
            QTRY_VERIFY(showsText(view->contentItem(), u"<b>Art</b> HL"_s));
            const auto listed = [&](QQuickItem *item, const auto &self) -> QQuickItem * {
                if (item->property("text").toString() == u"<b>Art</b> HL"_s && item->inherits("QQuickText"))
                    return item;
                for (QQuickItem *child : item->childItems())
                    if (QQuickItem *found = self(child, self))
                        return found;
                return nullptr;
            };
            QQuickItem *name = listed(view->contentItem(), listed);
            QVERIFY(name);
            QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
            QVERIFY(QMetaObject::invokeMethod(subjects->property("popup").value<QObject *>(), "close"));
            // "Has Deadline" switched off and on again brings back the notice's own date, and its
            // month opens inside the window.
            const QDateTime read = intake->proposals().first().deadline->toDateTime();
            f.clock.advance(3600);
            intake->setHasDeadline(0, false);
            intake->setHasDeadline(0, true);
            QCOMPARE(intake->proposals().first().deadline->toDateTime(), read);
            QQuickItem *picker = nullptr;
            QTRY_VERIFY((picker = find(root, u"deadlinePicker"_s)) && picker->isVisible());
            QCOMPARE(picker->property("date").toDateTime(), read.toLocalTime());
            QVERIFY(QMetaObject::invokeMethod(picker, "clicked"));
            QTRY_VERIFY(picker->property("popupOpen").toBool());
            QQuickItem *month = nullptr;
            const auto shownMonth = [&](QQuickItem *item, const auto &self) -> void {
                if (!item->isVisible())
                    return;
                if (item->objectName() == u"datePickerPopup"_s)
                    month = item;
                for (QQuickItem *child : item->childItems())
                    self(child, self);
            };
            QTRY_VERIFY((shownMonth(view->contentItem(), shownMonth), month != nullptr));
            QVERIFY(month && month->parentItem());
            QQuickItem *popup = month->parentItem(); // the whole popup, its padding and ground included
            QTRY_VERIFY(QRectF(0, 0, 1000, 700).contains(popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()))));
            const QRectF placed = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
            QVERIFY2(QRectF(0, 0, 1000, 700).contains(placed),
                     qPrintable(u"%1,%2 %3×%4"_s.arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
        } else if (screen == u"session-widget") {
            // Both of today's sessions, the one already over first, each with its start and length.
            QTRY_COMPARE(shown->property("hasSessions").toBool(), true);
            QVERIFY(showsText(root, chinese ? u"学习时段"_s : u"Study Sessions"_s));
            QVERIFY(showsText(root, u"Osmosis lab report"_s));
            QVERIFY(showsText(root, u"English essay draft"_s));
            QList<QQuickItem *> lengths;
            const auto collect = [&](QQuickItem *item, const auto &self) -> void {
                if (item->objectName() == u"sessionLength"_s && item->isVisible())
                    lengths.append(item);
                for (QQuickItem *child : item->childItems())
                    self(child, self);
            };
            collect(root, collect);
            QCOMPARE(lengths.size(), 2);
            const QRectF earlier = lengths.first()->mapRectToScene(lengths.first()->boundingRect());
            const QRectF later = lengths.last()->mapRectToScene(lengths.last()->boundingRect());
            QVERIFY(earlier.y() < later.y());
            QVERIFY(lengths.first()->property("text").toString().contains(u"11"_s));
            QVERIFY(lengths.last()->property("text").toString().contains(u"40"_s));
            // The figures are tabular: "11" takes the room of "40", so the lengths line up in a column.
            QVERIFY2(earlier.width() > 0 && earlier.left() == later.left() && earlier.right() == later.right(),
                     qPrintable(u"%1–%2 against %3–%4"_s.arg(earlier.left()).arg(earlier.right()).arg(later.left()).arg(later.right())));
        } else {
            auto *planning = shown->property("planning").value<IntelligencePlanningState *>();
            planning->generate();
            QTRY_VERIFY(planning->hasProposal());
            QTRY_VERIFY(find(root, u"previewTotal"_s) && find(root, u"previewTotal"_s)->isVisible());
            QVERIFY(showsText(root, u"Osmosis lab report"_s));
            QVERIFY(find(root, u"applyPlanButton"_s)->isVisible());
        }

        QImage image;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            const QImage next = view->grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }(), 10000);
        QVERIFY(image.save(m_renders.filePath(QString::fromLatin1(QTest::currentDataTag()) + u".png"_s)));
        const QColor corner = image.pixelColor(4, image.height() - 4);
        QVERIFY2(dark ? corner.lightness() < 100 : corner.lightness() > 180, qPrintable(corner.name()));
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    // The planner's footer says where its requests go, over the app's own wiring: the live
    // operations, the real back-end store and chat-completions client, the student's proxy. A
    // service on this computer counts as on-device; a remote one is named, and the student's
    // request goes there. The remote host is reached through the configured proxy, which is the
    // loopback service itself, so nothing leaves this computer.
    void privacyFooterNamesWhereRequestsGo_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::newRow("service on this computer") << false;
        QTest::newRow("remote service") << true;
    }
    void privacyFooterNamesWhereRequestsGo()
    {
        QFETCH(bool, remote);
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en-US"_s});
        QmlWarnings::messages().clear();
        WorkspaceFixture f;
        f.addTask(QStringLiteral("Osmosis lab report"), local(2026, 12, 18, 23, 59));
        f.addTask(QStringLiteral("English essay draft"), local(2026, 12, 21, 9));
        LoopbackChatServer service;
        service.enqueue(LoopbackChatServer::Reply::json("{\"error\":{\"message\":\"refused\"}}", 400));
        AITestBackends backends;
        backends.defaults->setText(u"tindrel.modelDownloads.proxyMode"_s, u"custom"_s);
        backends.defaults->setText(u"tindrel.modelDownloads.customProxyURL"_s, service.baseURL(QString()));
        const AIDownloadProxyChoice proxy(backends.defaults.get());
        OpenAICompatibleClient client(&backends.clock, &backends.telemetry, &proxy);
        TindrelIntelligence intelligence(backends.store.get(), &client, &backends.engine, &backends.localModels,
                                         &backends.runtime, &backends.clock);
        AIExternalAPIProfile profile
            = backends.useRemote(remote ? u"https://planner.tindrel-test.invalid/v1"_s : service.baseURL(), u"sk-school"_s);
        profile.name = u"School Planner"_s;
        profile.usesProxy = true;
        QVERIFY(QCoro::waitFor(backends.store->upsert(profile, u"sk-school"_s)));
        AIPlanningStateStore sessions(f.folder.filePath(u"Planning"_s), &f.clock);
        IntelligenceWorkspaceServices workspace(
            {IntelligenceWorkspaceServices::live(&intelligence, &sessions), nullptr, backends.store.get(), nullptr});

        QQuickItem *root = nullptr;
        const QmlSceneWindow view
            = QmlScene{.imports = u"import Tindrel.Intelligence.Workspace"_s,
                       .body = u"color: \"#ececec\"\n    property alias shown: shown\n"
                               "    IntelligencePlanningView { id: shown; anchors.fill: parent; isWorkspace: true }"_s,
                       .size = {1000, 700},
                       .rootType = u"Rectangle"_s,
                       .prepare =
                           [&](QQmlEngine &engine) {
                               TindrelQml::provide(engine, &f.services);
                               TindrelQml::provide(engine, &workspace);
                           }}
                  .show(&root);
        QVERIFY(view);
        QQuickItem *footer = find(root, u"privacyFooter"_s);
        QVERIFY(footer && footer->isVisible());
        const QString onDevice = u"On-device · 2 tasks available"_s;
        LOOP_TRY_COMPARE(footer->property("text").toString(),
                         remote ? u"Sent to School Planner (planner.tindrel-test.invalid) · 2 tasks available"_s : onDevice);

        // The student's request goes where the footer said (the sessions are placed on this computer).
        auto *planning = root->property("shown").value<QQuickItem *>()->property("planning").value<IntelligencePlanningState *>();
        planning->setRequest(u"No studying after 8 pm on Friday"_s);
        planning->generate();
        LOOP_TRY_VERIFY2(!service.received().isEmpty(), qPrintable(planning->errorMessage()));
        const LoopbackChatServer::Received &sent = service.received().first();
        if (remote) {
            // The tunnel to the named host (the stand-in refuses it, so nothing goes further).
            QCOMPARE(sent.method, QByteArray("CONNECT"));
            QCOMPARE(sent.path, QByteArray("planner.tindrel-test.invalid:443"));
        } else {
            QCOMPARE(sent.path, QByteArray("/v1/chat/completions"));
            QVERIFY(sent.body.contains("No studying after 8 pm on Friday"));
        }
        LOOP_TRY_VERIFY(!planning->isBusy());

        // Choosing the local model brings the footer back to this computer at once.
        backends.store->select(AIActiveBackend::localMLX());
        QCOMPARE(footer->property("text").toString(), onDevice);
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(TestWorkspaceViews)
#include "tst_workspaceviews.moc"
