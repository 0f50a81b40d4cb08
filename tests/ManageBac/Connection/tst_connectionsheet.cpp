#include "EventLoopWait.h"
#include "ConnectionFixture.h"
#include "X11ManagedWindows.h"
#include "QmlScene.h"
#include "TestMain.h"

#include "ManageBac/Connection/ManageBacConnectionFlowState.h"
#include "ManageBac/Connection/ManageBacConnectionTypes.h"
#include "ManageBac/Connection/ManageBacWebViewItem.h"
#include "ManageBac/ManageBacSyncPolicy.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelTask.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

QStringList states(const ManageBacConnectionFlowState &flow)
{
    QStringList out;
    for (const QVariant &row : flow.stepRows())
        out << row.toMap().value(u"state"_s).toString();
    return out;
}

QStringList summaryValues(const ManageBacConnectionFlowState &flow)
{
    QStringList out;
    for (const QVariant &row : flow.summaryRows()) {
        const QVariantMap map = row.toMap();
        out << map.value(u"label"_s).toString() + u'=' + map.value(u"value"_s).toString();
        if (!map.value(u"secondLabel"_s).toString().isEmpty())
            out << map.value(u"secondLabel"_s).toString() + u'=' + map.value(u"secondValue"_s).toString();
    }
    return out;
}

/** Items a Repeater made are no QObject children of their parent: walk the visual tree. */
QQuickItem *findItem(QQuickItem *root, QLatin1String name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

bool settles(const ManageBacConnectionFlowState &flow, const QString &phase)
{
    return EventLoopWait::until([&] { return flow.phaseName() == phase; }, 60000);
}

/** A class list of `count` course cards, every course's own and core-task page served. */
void serveHugeClassList(FixtureSite &site, int count)
{
    QByteArray page = "<!doctype html><html><body><main><h1>My Classes</h1>";
    const QByteArray bare = [] {
        QFile file(QStringLiteral(TINDREL_FIXTURES "/bare.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QByteArray noTasks = [] {
        QFile file(QStringLiteral(TINDREL_FIXTURES "/tasks-empty.html"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray::number(5000 + i);
        page += "<div class=\"class-card\"><a href=\"/student/classes/" + id + "\">Course " + id
                + " HL</a><span class=\"teacher\">Teacher " + id + "</span><p>1 Unit \xC2\xB7 1 Task</p></div>";
        site.answer(u"/student/classes/"_s + QString::fromLatin1(id), FixtureSite::Answer{200, "text/html; charset=utf-8", bare, {}, false});
        site.answer(u"/student/classes/"_s + QString::fromLatin1(id) + u"/core_tasks"_s,
                    FixtureSite::Answer{200, "text/html; charset=utf-8", noTasks, {}, false});
    }
    page += "</main></body></html>";
    site.answer(u"/student/classes/my"_s, FixtureSite::Answer{200, "text/html; charset=utf-8", page, {}, false});
}

qsizetype courseDetailRequests(const FixtureSite &site)
{
    static const QRegularExpression detail(u"^/student/classes/5\\d+$"_s);
    return std::count_if(site.requests.cbegin(), site.requests.cend(), [](const QString &path) { return detail.match(path).hasMatch(); });
}

/** What the page's script says, read in the page itself. */
QVariant pageValue(QWebEnginePage *page, const QString &script)
{
    QVariant value;
    bool answered = false;
    page->runJavaScript(script, [&](const QVariant &result) {
        value = result;
        answered = true;
    });
    EventLoopWait::until([&] { return answered; }, 10000);
    return value;
}

/** The real keyboard of the test's display, as the window system has it: what the focused window gets. */
bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(u"xdotool"_s, arguments) == 0;
}

/**
 * A sign-in form whose e-mail field asks for the focus, as schools' sign-in pages do; sent, it goes
 * on to the student's home at `home`.
 */
QByteArray focusingSignInPage(const QUrl &home)
{
    return QByteArray(R"(<!doctype html><html><head><meta charset="utf-8"><style>
:root { color-scheme: light dark; } body { font: 15px sans-serif; margin: 28px; }
label { display: block; margin: 12px 0 4px; } input { font: 15px sans-serif; padding: 6px; width: 300px; }
button { margin-top: 16px; font: 15px sans-serif; }
</style></head><body><main><h1>Sign in</h1>
<form id="signin"><label for="email">E-mail</label><input id="email" type="email" autofocus>
<label for="password">Password</label><input id="password" type="password">
<div><button type="submit">Sign in</button></div></form>
<script>
document.getElementById('signin').addEventListener('submit', event => {
    event.preventDefault();
    window.submitted = [document.getElementById('email').value, document.getElementById('password').value];
    location.href = '@HOME@';
});
</script></main></body></html>)").replace("@HOME@", home.toEncoded());
}

} // namespace

/**
 * The connection and sync sheet against the loopback school site: the first connection through
 * the sign-in page, silent syncs of the stored connection, a paused step with skip, an expired
 * sign-in, and a finish whose stored connection is gone; then the sheet itself on screen.
 */
class tst_connectionsheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectionFixture> m_fixture;
    std::unique_ptr<ManageBacConnectionFlowState> m_flow;
    QProcess m_windowManager;

    ManageBacConnectionFlowState &flow(const QString &kind, const QString &mode = u"quick"_s)
    {
        m_flow = std::make_unique<ManageBacConnectionFlowState>();
        m_flow->setServices(m_fixture->services.get());
        m_flow->setFlowKind(kind);
        m_flow->setSyncModeRaw(mode);
        return *m_flow;
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<ConnectionFixture>();
        m_fixture->storage.clear();
    }
    void cleanup()
    {
        m_flow.reset();
        m_fixture.reset();
    }
    void cleanupTestCase()
    {
        m_windowManager.terminate();
        m_windowManager.waitForFinished(5000);
    }

    void connectSignsInReadsEverythingAndHandsBackTheStoredConnection()
    {
        ManageBacConnectionFlowState &sheet = flow(u"connect"_s);
        QSignalSpy completed(&sheet, &ManageBacConnectionFlowState::completed);
        QCOMPARE(sheet.statusTitle(), u"Preparing Connection"_s);
        QCOMPARE(states(sheet).first(), u"active"_s);
        sheet.appear();
        sheet.appear();
        QVERIFY(sheet.showsOfficialLogin());
        QCOMPARE(sheet.navigationTitle(), u"Official Sign In"_s);
        QVERIFY(EventLoopWait::until([&] { return sheet.session()->page()->url().path() == u"/login"; }, 30000));
        m_fixture->signIn(sheet.session()->page());
        QVERIFY(settles(sheet, u"completed"_s));

        QCOMPARE(sheet.navigationTitle(), u"ManageBac Sync"_s);
        QCOMPARE(sheet.statusTitle(), u"Full Sync Complete"_s);
        QCOMPARE(sheet.counterText(), u"9 / 9"_s);
        QCOMPARE(states(sheet), QStringList(9, u"completed"_s));
        const QStringList values = summaryValues(sheet);
        QCOMPARE(values.first(), u"Sync Mode=Full Sync"_s);
        QVERIFY2(values.contains(u"Courses Read=%1"_s.arg(sheet.session()->courses().size())), qPrintable(values.join(u", ")));
        QVERIFY(values.contains(u"Units Read=%1"_s.arg(sheet.session()->units().size())));
        // The names every page shows, not the site's.
        QVERIFY2(sheet.courseNames().contains(u"Biology"_s), qPrintable(sheet.courseNames().join(u", ")));
        QVERIFY(!sheet.courseNames().contains(u"HS Biology (Grade 11)"_s));
        // The week read holds four marked lessons (one absent, two late): the attendance screen's
        // figure, not the site's weekly panel ("12 Present 1 Late"), which contradicts the lessons.
        QVERIFY2(values.contains(u"Synced Week Attendance=4 \u00B7 75%"_s), qPrintable(values.join(u", ")));
        QCOMPARE(sheet.attendanceText(), u"4 \u00B7 75%"_s);
        QCOMPARE(sheet.showsCancel(), false);
        QVERIFY(sheet.showsDone());
        // The import ran in the app's store: the school courses became subjects, reminders were rebuilt.
        QVERIFY(!m_fixture->store.selectedSubjects().isEmpty());
        QVERIFY(m_fixture->reconciled >= 1);
        QVERIFY(!m_fixture->container->mainContext()->fetch<TindrelTask>()->isEmpty());

        sheet.finish();
        QCOMPARE(completed.count(), 1);
        QCOMPARE(sheet.completedConnection(), m_fixture->storage.load());
        QVERIFY(sheet.completedConnection()->connectionID);
    }

    void syncUsesTheStoredRecordAndShowsQuickSteps()
    {
        ManageBacConnectionSnapshot known = m_fixture->storeConnection();
        known.courseCount = 3; // The host's copy differs in counts only: still the same connection.
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"quick"_s);
        sheet.setExpectedConnection(known);
        sheet.appear();
        QVERIFY(!sheet.showsOfficialLogin());
        QVERIFY(settles(sheet, u"completed"_s));
        QCOMPARE(sheet.statusTitle(), u"Quick Sync Complete"_s);
        QCOMPARE(sheet.stepRows().size(), 7);
        QCOMPARE(sheet.counterText(), u"7 / 7"_s);
        const QStringList values = summaryValues(sheet);
        QVERIFY(values.contains(u"Sync Mode=Quick Sync"_s));
        QVERIFY(values.contains(u"Units Read=Not Rescanned"_s));
        sheet.finish();
        QCOMPARE(sheet.completedConnection()->lastSyncMode, std::optional<ManageBacSyncMode>(ManageBacSyncMode::quick));
        QCOMPARE(sheet.completedConnection()->connectionID, known.connectionID);
        QCOMPARE(sheet.completedConnection()->lastSyncDate, m_fixture->clock->now());
    }

    void syncOfAClearedConnectionSignsInAfresh()
    {
        ManageBacConnectionSnapshot known = m_fixture->storeConnection();
        m_fixture->storage.clear();
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"quick"_s);
        sheet.setExpectedConnection(known);
        sheet.appear();
        QVERIFY(sheet.showsOfficialLogin());
        QCOMPARE(sheet.session()->syncMode(), ManageBacSyncMode(ManageBacSyncMode::full));
        QSignalSpy cancelled(&sheet, &ManageBacConnectionFlowState::cancelled);
        sheet.cancel();
        QCOMPARE(cancelled.count(), 1);
    }

    void failedTaskPageNamesItsItemAndSkipGoesOn()
    {
        m_fixture->storeConnection();
        m_fixture->site.page(u"/student/tasks_and_deadlines?view=past"_s, u"tasks-unknown.html"_s);
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"quick"_s);
        sheet.appear();
        QVERIFY(settles(sheet, u"failed"_s));
        QCOMPARE(sheet.statusTitle(), u"Sync Paused"_s);
        // Quick rows are steps 0, 1, 4, 5, 6, 7, 8: the task step failed, the ones after it wait.
        QCOMPARE(states(sheet), (QStringList{u"completed"_s, u"completed"_s, u"failed"_s, u"waiting"_s, u"waiting"_s,
                                             u"waiting"_s, u"waiting"_s}));
        QCOMPARE(sheet.counterText(), u"2 / 7"_s);
        QCOMPARE(sheet.recoveryKind(), u"failed"_s);
        QCOMPARE(sheet.failedItemTitle(), u"past"_s);
        QVERIFY(sheet.showsSkip());
        QVERIFY(sheet.showsTryAgain() && sheet.showsCancel() && !sheet.showsDone());
        QVERIFY(sheet.summaryRows().isEmpty());
        sheet.skip();
        QVERIFY(settles(sheet, u"completed"_s));
        QCOMPARE(sheet.skippedItems(), QStringList{u"past"_s});
        QCOMPARE(states(sheet), QStringList(7, u"completed"_s));
    }

    void tryAgainWithoutAStepStartsOverOnTheSameSession()
    {
        // A home page the sync could not read has no step to retry: Try Again starts the sync over.
        m_fixture->storeConnection();
        m_fixture->site.answer(u"/student/home"_s,
                               FixtureSite::Answer{500, "text/html", "<html><body>Server trouble</body></html>", {}, false});
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"quick"_s);
        sheet.appear();
        QVERIFY(settles(sheet, u"failed"_s));
        QVERIFY(sheet.showsTryAgain() && !sheet.showsSkip());
        ManageBacWebSession *session = sheet.session();
        sheet.retry();
        QVERIFY(settles(sheet, u"failed"_s));
        m_fixture->site.page(u"/student/home"_s, u"home.html"_s);
        sheet.retry();
        QVERIFY(settles(sheet, u"completed"_s));
        QCOMPARE(sheet.session(), session);
    }

    void fullSyncWithoutMessagesReadsThemAsNotRead()
    {
        m_fixture->storeConnection();
        m_fixture->defaults->setBoolean(u"tindrel.full-sync.messages"_s, false);
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"full"_s);
        sheet.appear();
        QCOMPARE(sheet.skippedItems(), QStringList{u"Messages"_s});
        QVERIFY(settles(sheet, u"completed"_s));
        const QStringList values = summaryValues(sheet);
        QVERIFY2(values.contains(u"Messages Read=Not Read"_s), qPrintable(values.join(u", ")));
        QVERIFY(!values.contains(u"Lessons Read=Not Read"_s));
        QVERIFY(!m_fixture->site.requests.contains(u"/student/notifications"_s));
        m_fixture->defaults->remove(u"tindrel.full-sync.messages"_s);
    }

    void expiredSignInWarnsAndCancelAlwaysCloses()
    {
        m_fixture->storeConnection();
        m_fixture->site.redirect(u"/student/home"_s, u"/login"_s);
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"quick"_s);
        QSignalSpy cancelled(&sheet, &ManageBacConnectionFlowState::cancelled);
        sheet.appear();
        QVERIFY(settles(sheet, u"needsLogin"_s));
        QCOMPARE(sheet.statusTitle(), u"Sign In Required"_s);
        QCOMPARE(sheet.statusMessage(), u"Your ManageBac session has expired. Please connect again."_s);
        QCOMPARE(states(sheet).first(), u"warning"_s);
        QCOMPARE(sheet.recoveryKind(), u"connectAgain"_s);
        QVERIFY(!sheet.showsSkip() && !sheet.showsTryAgain() && sheet.showsCancel());
        sheet.cancel();
        QCOMPARE(cancelled.count(), 1);
        QCOMPARE(sheet.statusMessage(), u"Connection cancelled."_s);
    }

    void finishWithoutAReadableConnectionReportsAndCloses()
    {
        m_fixture->storeConnection();
        ManageBacConnectionFlowState &sheet = flow(u"sync"_s, u"quick"_s);
        QSignalSpy completed(&sheet, &ManageBacConnectionFlowState::completed);
        QSignalSpy cancelled(&sheet, &ManageBacConnectionFlowState::cancelled);
        sheet.appear();
        QVERIFY(settles(sheet, u"completed"_s));
        // The record goes unreadable between the save and "Done".
        QFile file(m_fixture->storage.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{not json");
        file.close();
        m_fixture->defaults->remove(ManageBacConnectionStorage::legacyDefaultsKey());
        QVERIFY(!m_fixture->storage.load());
        sheet.finish();
        QCOMPARE(completed.count(), 0);
        QVERIFY(!sheet.finishError().isEmpty());
        QVERIFY(sheet.showsClose());
        QVERIFY(!sheet.showsDone());
        sheet.close();
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(EventLoopWait::until([&] { return sheet.session()->page()->url().host().isEmpty(); }, 10000));
    }

    void hugeClassListIsReadOnlyUpToTheCourseLimit()
    {
        // A class list gone wrong: thousands of cards. The scan takes the first ones only, reads
        // only their pages, and the result says so.
        serveHugeClassList(m_fixture->site, 3000);
        ManageBacConnectionFlowState &sheet = flow(u"connect"_s);
        sheet.appear();
        QVERIFY(EventLoopWait::until([&] { return sheet.session()->page()->url().path() == u"/login"; }, 30000));
        m_fixture->signIn(sheet.session()->page());
        QVERIFY(settles(sheet, u"completed"_s));
        QCOMPARE(sheet.session()->courses().size(), qsizetype(ManageBacSyncPolicy::scanCourseLimit));
        QCOMPARE(sheet.session()->listedCourseCount(), qsizetype(3000));
        QCOMPARE(sheet.session()->courses().constLast().remoteIdentifier, QString::number(5000 + ManageBacSyncPolicy::scanCourseLimit - 1));
        QVERIFY2(courseDetailRequests(m_fixture->site) <= ManageBacSyncPolicy::scanCourseLimit,
                 qPrintable(QString::number(courseDetailRequests(m_fixture->site))));
        QCOMPARE(sheet.scanLimitNotes(),
                 QStringList{u"The class list names 3000 courses, more than the 200 one sync reads: the first 200 were read."_s});
        QVERIFY(!sheet.session()->stoppedAtTimeLimit());
        QVERIFY(summaryValues(sheet).contains(u"Courses Read=200"_s));
    }

    void scanStopsAtItsTimeLimitAndImportsWhatItRead()
    {
        // Every six course pages take the school twenty seconds (on the test's clock): the scan's
        // time runs out among the course pages, before the last one.
        serveHugeClassList(m_fixture->site, 3000);
        connect(&m_fixture->site, &FixtureSite::requested, this, [this](const QString &path) {
            static const QRegularExpression detail(u"^/student/classes/(5\\d+)$"_s);
            if (const auto match = detail.match(path); match.hasMatch() && (match.captured(1).toInt() - 5000) % 6 == 0)
                QTimer::singleShot(0, this, [this] { m_fixture->clock->advance(20); });
        });
        ManageBacConnectionFlowState &sheet = flow(u"connect"_s);
        sheet.appear();
        QVERIFY(EventLoopWait::until([&] { return sheet.session()->page()->url().path() == u"/login"; }, 30000));
        m_fixture->signIn(sheet.session()->page());
        QVERIFY(settles(sheet, u"completed"_s));
        disconnect(&m_fixture->site, &FixtureSite::requested, this, nullptr);
        QVERIFY(sheet.session()->stoppedAtTimeLimit());
        const qsizetype read = courseDetailRequests(m_fixture->site);
        QVERIFY2(read < ManageBacSyncPolicy::scanCourseLimit, qPrintable(QString::number(read)));
        QVERIFY2(read >= 150, qPrintable(QString::number(read)));
        // What was read is in the store; the pages never reached are left as they were.
        QCOMPARE(m_fixture->container->mainContext()->fetch<TindrelCourse>()->size(), qsizetype(ManageBacSyncPolicy::scanCourseLimit));
        QCOMPARE(sheet.skippedItems(), (QStringList{u"Messages"_s, u"Timetable"_s}));
        QCOMPARE(sheet.scanLimitNotes().size(), 2);
        QCOMPARE(sheet.scanLimitNotes().constLast(),
                 u"The sync stopped after 10 minutes, the longest one sync may read: what it read by then was saved, and the pages left unread keep their earlier data."_s);
        QVERIFY(!m_fixture->site.requests.contains(u"/student/notifications"_s));
    }

    void signInPageTakesTheKeyboard_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void signInPageTakesTheKeyboard()
    {
        // The student types at once, with the window system's own keyboard: nothing clicks into
        // the page first. Tab moves to the password field and Enter sends the form.
        QFETCH(bool, dark);
        if (m_windowManager.state() != QProcess::Running)
            QVERIFY2(X11ManagedWindows::startWindowManager(m_windowManager), "openbox is missing: scripts/install-deps installs it");
        m_fixture->site.answer(u"/login"_s, FixtureSite::Answer{200, "text/html; charset=utf-8",
                                                            focusingSignInPage(m_fixture->site.url(u"/student/home"_s)), {}, false});
        QmlScene s;
        s.imports = u"import Tindrel.ManageBac.Connection"_s;
        s.body = u"ManageBacConnectionFlowView { objectName: \"sheet\"; anchors.fill: parent; flowKind: \"connect\" }"_s;
        s.size = QSize(760, 700);
        s.dark = dark;
        s.prepare = [this](QQmlEngine &engine) { TindrelQml::provide(engine, m_fixture->services.get()); };
        auto view = s.show();
        QVERIFY(view);
        QQuickItem *sheetItem = view->contentItem()->findChild<QQuickItem *>(u"sheet"_s);
        ManageBacConnectionFlowState *sheet = sheetItem->property("flow").value<ManageBacConnectionFlowState *>();
        QWebEnginePage *page = sheet->session()->page();
        QVERIFY(EventLoopWait::until([&] { return page->url().path() == u"/login"; }, 30000));
        QVERIFY(EventLoopWait::until([&] { return pageValue(page, u"document.activeElement.id"_s).toString() == u"email"; }, 20000));
        auto *web = qobject_cast<ManageBacWebViewItem *>(findItem(view->contentItem(), QLatin1String("webView")));
        QVERIFY(web && web->view());
        // The window manager has handed the sheet's window the keyboard.
        QVERIFY(EventLoopWait::until([&] { return view->isActive(); }, 10000));
        const QPoint over = web->view()->mapToGlobal(web->view()->rect().center());
        QVERIFY(xdotool({u"mousemove"_s, QString::number(over.x()), QString::number(over.y())}));

        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"student@school.example"_s}));
        LOOP_TRY_COMPARE_WITH_TIMEOUT(pageValue(page, u"document.getElementById('email').value"_s).toString(),
                                      u"student@school.example"_s, 10000);
        QCOMPARE(pageValue(page, u"document.getElementById('email').value"_s).toString(), u"student@school.example"_s);
        QVERIFY(xdotool({u"key"_s, u"Tab"_s}));
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"Secret-42"_s}));
        LOOP_TRY_COMPARE_WITH_TIMEOUT(pageValue(page, u"document.getElementById('password').value"_s).toString(), u"Secret-42"_s, 10000);
        QCOMPARE(pageValue(page, u"document.activeElement.id"_s).toString(), u"password"_s);
        // Tab stayed in the page: the sheet's own controls did not take the focus.
        QVERIFY(web->hasActiveFocus());

        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QSignalSpy swapped(view.get(), &QQuickWindow::frameSwapped);
        view->update();
        QVERIFY(swapped.wait(5000));
        const QImage image = view->screen()->grabWindow(view->winId()).toImage();
        QVERIFY(image.save(u"%1/ConnectionSheet-typed-%2-en.png"_s.arg(QStringLiteral(TINDREL_RENDER_DIR), dark ? u"dark"_s : u"light"_s)));

        // A click into the page keeps the keyboard there: the student corrects the e-mail.
        const QVariantList field = pageValue(page, u"(r => [r.left + r.width / 2, r.top + r.height / 2])"
                                                   u"(document.getElementById('email').getBoundingClientRect())"_s).toList();
        QCOMPARE(field.size(), 2);
        const QPoint onField = web->view()->mapToGlobal(QPoint(field[0].toInt(), field[1].toInt()));
        QVERIFY(xdotool({u"mousemove"_s, QString::number(onField.x()), QString::number(onField.y())}));
        QVERIFY(xdotool({u"click"_s, u"1"_s}));
        LOOP_TRY_COMPARE_WITH_TIMEOUT(pageValue(page, u"document.activeElement.id"_s).toString(), u"email"_s, 10000);
        QVERIFY(xdotool({u"key"_s, u"ctrl+a"_s}));
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"pupil@school.example"_s}));
        LOOP_TRY_COMPARE_WITH_TIMEOUT(pageValue(page, u"document.getElementById('email').value"_s).toString(),
                                      u"pupil@school.example"_s, 10000);
        QCOMPARE(pageValue(page, u"document.getElementById('email').value"_s).toString(), u"pupil@school.example"_s);
        QCOMPARE(QGuiApplication::focusWindow(), view.get());

        QVERIFY(xdotool({u"key"_s, u"Return"_s}));
        // The form went out with what was typed and the sign-in goes on to the scan.
        QVERIFY2(EventLoopWait::until([&] { return !sheet->showsOfficialLogin(); }, 30000),
                 qPrintable(pageValue(page, u"JSON.stringify(window.submitted)"_s).toString()));
        QVERIFY(m_fixture->site.requests.contains(u"/student/home"_s));
        // The keyboard is the sheet's again.
        QVERIFY(!web->hasActiveFocus());
        QVERIFY(sheetItem->hasActiveFocus());
        QVERIFY(settles(*sheet, u"completed"_s));
    }

    void sheetOnScreen_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("language");
        QTest::newRow("light-en") << false << u"en"_s;
        QTest::newRow("dark-en") << true << u"en"_s;
        QTest::newRow("light-zh") << false << u"zh_CN"_s;
        QTest::newRow("dark-zh") << true << u"zh_CN"_s;
    }
    void sheetOnScreen()
    {
        QFETCH(bool, dark);
        QFETCH(QString, language);
        QTranslator translator;
        if (language != u"en") {
            QVERIFY(translator.load(u":/i18n/tindrel_%1.qm"_s.arg(language)));
            QCoreApplication::installTranslator(&translator);
        }
        const auto untranslate = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        const bool zh = language != u"en";
        // Under a window manager, as the student has one: a native window that escapes the sheet
        // gets a frame of its own there. One manager serves every row.
        if (m_windowManager.state() != QProcess::Running)
            QVERIFY2(X11ManagedWindows::startWindowManager(m_windowManager), "openbox is missing: scripts/install-deps installs it");
        // The app's own windows are the only ones: the web view is drawn inside the sheet, never framed apart.
        const auto onlyOwnWindows = [](QQuickWindow &view) {
            QList<QWindow *> shown;
            for (QWindow *window : QGuiApplication::topLevelWindows())
                if (window->isVisible())
                    shown.append(window);
            QCOMPARE(shown, QList<QWindow *>{&view});
            QVERIFY(EventLoopWait::until([&] { return X11ManagedWindows::ofThisProcess().contains(quint32(view.winId())); }, 10000));
            QCOMPARE(X11ManagedWindows::ofThisProcess(), QList<quint32>{quint32(view.winId())});
        };
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        const auto shoot = [&](QQuickWindow &view, const QString &name) {
            // The screen's pixels: the sign-in page is a native child window the scene graph does not draw.
            // A frame drawn after the last change comes first.
            QSignalSpy swapped(&view, &QQuickWindow::frameSwapped);
            view.update();
            QVERIFY(swapped.wait(5000));
            const QImage image = view.screen()->grabWindow(view.winId()).toImage();
            QVERIFY(!image.isNull());
            QVERIFY(image.save(u"%1/ConnectionSheet-%2-%3-%4.png"_s.arg(QStringLiteral(TINDREL_RENDER_DIR), name,
                                                                         dark ? u"dark"_s : u"light"_s, language)));
        };
        const auto scene = [&](const QString &kind) {
            QmlScene s;
            s.imports = u"import Tindrel.ManageBac.Connection"_s;
            s.body = u"ManageBacConnectionFlowView { objectName: \"sheet\"; anchors.fill: parent; flowKind: \"%1\"; syncMode: \"quick\" }"_s.arg(kind);
            s.size = QSize(760, 700);
            s.dark = dark;
            s.prepare = [this](QQmlEngine &engine) { TindrelQml::provide(engine, m_fixture->services.get()); };
            return s.show();
        };
        const auto item = [](QQuickWindow &view, const char *name) { return findItem(view.contentItem(), QLatin1String(name)); };
        const auto click = [](QQuickWindow &view, QQuickItem *target) {
            QTest::mouseClick(&view, Qt::LeftButton, {}, target->mapToScene(target->boundingRect().center()).toPoint());
        };
        const auto flowOf = [&](QQuickWindow &view) {
            return view.contentItem()->findChild<QQuickItem *>(u"sheet"_s)->property("flow").value<ManageBacConnectionFlowState *>();
        };

        {   // Signing in: the school's page in front, no progress page.
            auto view = scene(u"connect"_s);
            QVERIFY(view);
            ManageBacConnectionFlowState *sheet = flowOf(*view);
            QVERIFY(EventLoopWait::until([&] { return sheet->session()->page()->url().path() == u"/login"; }, 30000));
            QVERIFY(!item(*view, "progressPage")->isVisible());
            auto *web = qobject_cast<ManageBacWebViewItem *>(item(*view, "webView"));
            QVERIFY(web && web->view() && web->view()->isVisible());
            QCOMPARE(web->view()->geometry().topLeft(), web->mapToScene(QPointF(0, 0)).toPoint());
            QCOMPARE(web->view()->windowHandle()->parent(), view.get());
            QCOMPARE(item(*view, "navigationTitle")->property("text").toString(), zh ? u"官方登录"_s : u"Official Sign In"_s);
            // The sign-in form has painted: its fields draw non-white pixels near the top left.
            QVERIFY(EventLoopWait::until([&] {
                const QImage page = web->view()->grab().toImage().copy(0, 0, 400, 80);
                for (int y = 0; y < page.height(); ++y)
                    for (int x = 0; x < page.width(); ++x)
                        if (page.pixelColor(x, y).lightness() < 200)
                            return true;
                return false;
            }, 20000));
            onlyOwnWindows(*view);
            if (QTest::currentTestFailed())
                return;
            shoot(*view, u"signing-in"_s);
        }
        {   // Syncing: the messages page is being read; the web view is out of sight.
            m_fixture->storeConnection();
            m_fixture->site.hold(u"/student/notifications"_s);
            auto view = scene(u"sync"_s);
            QVERIFY(view);
            ManageBacConnectionFlowState *sheet = flowOf(*view);
            QVERIFY(EventLoopWait::until([&] { return m_fixture->site.requests.contains(u"/student/notifications"_s); }, 60000));
            QCOMPARE(sheet->phaseName(), u"loadingWorkspace"_s);
            QVERIFY(item(*view, "progressPage")->isVisible());
            auto *web = qobject_cast<ManageBacWebViewItem *>(item(*view, "webView"));
            QVERIFY(web->view()->geometry().right() < 0);
            QCOMPARE(web->view()->windowHandle()->parent(), view.get());
            onlyOwnWindows(*view);
            if (QTest::currentTestFailed())
                return;
            LOOP_TRY_COMPARE(item(*view, "stepCounter")->property("text").toString(), u"3 / 7"_s);
            QCOMPARE(item(*view, "statusTitle")->property("text").toString(), sheet->statusTitle());
            QCOMPARE(item(*view, "step5")->property("stepState").toString(), u"active"_s);
            QVERIFY(!item(*view, "step2"));
            shoot(*view, u"syncing"_s);
            // The held page times out; "Try Again" reads it once more and the sync completes.
            m_fixture->site.release(u"/student/notifications"_s);
            m_fixture->clock->advance(21);
            QVERIFY(settles(*sheet, u"failed"_s));
            LOOP_TRY_VERIFY(item(*view, "tryAgainButton")->isVisible());
            click(*view, item(*view, "tryAgainButton"));
            QVERIFY(settles(*sheet, u"completed"_s));
            LOOP_TRY_VERIFY(item(*view, "syncResults")->isVisible());
            QVERIFY(item(*view, "courseSummary")->isVisible());
            QVERIFY(!item(*view, "stepList")->isVisible());
            QVERIFY(item(*view, "doneButton")->isVisible());
            QVERIFY(!item(*view, "cancelButton")->isVisible());
            shoot(*view, u"completed"_s);
        }
        {   // A full sync without messages lists them under "Skipped Items" when it is done.
            m_fixture->defaults->setBoolean(u"tindrel.full-sync.messages"_s, false);
            const auto restore = qScopeGuard([&] { m_fixture->defaults->remove(u"tindrel.full-sync.messages"_s); });
            QmlScene s;
            s.imports = u"import Tindrel.ManageBac.Connection"_s;
            s.body = u"ManageBacConnectionFlowView { objectName: \"sheet\"; anchors.fill: parent; flowKind: \"sync\"; syncMode: \"full\" }"_s;
            s.size = QSize(760, 700);
            s.dark = dark;
            s.prepare = [this](QQmlEngine &engine) { TindrelQml::provide(engine, m_fixture->services.get()); };
            auto view = s.show();
            QVERIFY(view);
            ManageBacConnectionFlowState *sheet = flowOf(*view);
            QVERIFY(settles(*sheet, u"completed"_s));
            LOOP_TRY_VERIFY(item(*view, "skippedItems") && item(*view, "skippedItems")->isVisible());
            // In sight without scrolling, under the results.
            QQuickItem *skipped = item(*view, "skippedItems");
            QVERIFY(skipped->mapToScene(QPointF(0, skipped->height())).y() < view->height());
            QCOMPARE(sheet->skippedItems(), QStringList{zh ? u"消息"_s : u"Messages"_s});
            shoot(*view, u"completed-skipped"_s);
        }
        {   // A class list past the course limit: the result says which bound stopped the scan.
            serveHugeClassList(m_fixture->site, 1000);
            auto view = scene(u"connect"_s);
            QVERIFY(view);
            ManageBacConnectionFlowState *sheet = flowOf(*view);
            QVERIFY(EventLoopWait::until([&] { return sheet->session()->page()->url().path() == u"/login"; }, 30000));
            m_fixture->signIn(sheet->session()->page());
            QVERIFY(settles(*sheet, u"completed"_s));
            LOOP_TRY_VERIFY(item(*view, "scanLimitNote") && item(*view, "scanLimitNote")->isVisible());
            QCOMPARE(item(*view, "scanLimitNote")->property("text").toString(), sheet->scanLimitNotes().constFirst());
            QVERIFY(sheet->scanLimitNotes().constFirst().contains(u"1000"_s));
            shoot(*view, u"completed-limited"_s);
            m_fixture->serveSchool();
        }
        {   // Failed: the paused step with its recovery.
            m_fixture->site.page(u"/student/tasks_and_deadlines?view=past"_s, u"tasks-unknown.html"_s);
            auto view = scene(u"sync"_s);
            QVERIFY(view);
            ManageBacConnectionFlowState *sheet = flowOf(*view);
            QVERIFY(settles(*sheet, u"failed"_s));
            LOOP_TRY_VERIFY(item(*view, "skipButton")->isVisible());
            QVERIFY(item(*view, "tryAgainButton")->isVisible());
            QCOMPARE(item(*view, "failedItemTitle")->property("text").toString(), u"past"_s);
            shoot(*view, u"failed"_s);
            m_fixture->serveSchool();
        }
    }
};

namespace {
void prepareSheetWebEngine()
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // What keeps the hidden pages running at full speed is the app's own switch, not the test's.
    ManageBacWebProfile::prepareEngineProcess();
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
} // namespace

TINDREL_TEST_MAIN_PREPARED(tst_connectionsheet, prepareSheetWebEngine)

#include "tst_connectionsheet.moc"
