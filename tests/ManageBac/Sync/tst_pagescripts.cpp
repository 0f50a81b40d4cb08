#include "EventLoopWait.h"
#include "FixtureSite.h"
#include "TestMain.h"

#include "ManageBac/Sync/ManageBacWebProfile.h"
#include "ManageBac/Sync/PageScript.h"
#include "ManageBac/Sync/PageScriptRunner.h"
#include "ManageBac/Sync/WebEnginePageScriptHost.h"
#include "Platform/Clock.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTimeZone>
#include <QtGui/QGuiApplication>
#include <QtTest/QSignalSpy>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(PageScriptAnswerKind)
Q_DECLARE_METATYPE(PageScriptFailure)

namespace {

Date localTime(int year, int month, int day, int hour = 12)
{
    return Date::fromDateTime(QDateTime(QDate(year, month, day), QTime(hour, 0)));
}

QJsonObject object(std::initializer_list<std::pair<QString, QJsonValue>> entries)
{
    QJsonObject result;
    for (const auto &[key, value] : entries)
        result.insert(key, value);
    return result;
}

const QJsonArray courseRecords{
    QJsonObject{{u"remoteIdentifier"_s, u"101"_s}, {u"name"_s, u"HS Biology (Grade 11)"_s}, {u"teacherNames"_s, QJsonArray{u"Ms Lee"_s}}},
    QJsonObject{{u"remoteIdentifier"_s, u"102"_s}, {u"name"_s, u"Mathematics AA HL"_s}, {u"teacherNames"_s, QJsonArray{u"Dr Wu"_s}}},
    QJsonObject{{u"remoteIdentifier"_s, u"103"_s}, {u"name"_s, u"Chemistry"_s}, {u"teacherNames"_s, QJsonArray{u"Mr Chen"_s, u"Ms Park"_s}}},
    QJsonObject{{u"remoteIdentifier"_s, u"105"_s}, {u"name"_s, u"HS Marine Biology"_s}, {u"teacherNames"_s, QJsonArray{}}},
};

} // namespace

class tst_pagescripts : public QObject
{
    Q_OBJECT

    FixtureSite m_site;
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>(localTime(2026, 3, 10));
    QWebEngineProfile m_profile;
    QWebEnginePage m_page{&m_profile};
    WebEnginePageScriptHost m_host{&m_page};
    PageScriptRunner m_runner{&m_host, m_clock};

    bool load(const QString &pathAndQuery)
    {
        QSignalSpy finished(&m_page, &QWebEnginePage::loadFinished);
        m_page.load(m_site.url(pathAndQuery));
        return finished.wait(30000) && finished.first().first().toBool();
    }

    PageScriptAnswer await(const std::function<void(PageScriptRunner::Completion)> &start)
    {
        std::optional<PageScriptAnswer> answer;
        start([&answer](PageScriptAnswer given) { answer = std::move(given); });
        if (!EventLoopWait::until([&] { return answer.has_value(); }, 90000))
            return Failure{PageScriptError{PageScriptFailure::ScriptFailed, u"the test gave up waiting"_s}};
        return *answer;
    }

    PageScriptAnswer run(PageScript script, const QJsonObject &arguments = {})
    {
        return await([&](PageScriptRunner::Completion done) { m_runner.run(script, arguments, std::move(done)); });
    }

    PageScriptAnswer runBody(const QString &body, PageScriptAnswerKind kind = PageScriptAnswerKind::JsonText,
                             const QJsonObject &arguments = {}, const QStringList &parameters = {},
                             std::chrono::milliseconds watchdog = 20s)
    {
        return await([&](PageScriptRunner::Completion done) {
            m_runner.runBody(u"test"_s, body, parameters, kind, arguments, watchdog, std::move(done));
        });
    }

    /** Compares with expected/<name>.json, the site's origin written as http://school.test. */
    void compareGolden(const PageScriptAnswer &answer, const QString &name)
    {
        QVERIFY2(answer.hasValue(), qPrintable(answer.hasValue() ? QString() : answer.error().message));
        const QJsonDocument document = answer->isArray() ? QJsonDocument(answer->toArray()) : QJsonDocument(answer->toObject());
        QString actual = QString::fromUtf8(document.toJson(QJsonDocument::Indented));
        actual.replace(m_site.origin(), u"http://school.test"_s);
        const QString path = QStringLiteral(TINDREL_FIXTURES "/../expected/") + name + u".json"_s;
        QFile file(path);
        const QString expected = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        QFile failed(path + u".fail"_s);
        if (actual != expected) {
            if (failed.open(QIODevice::WriteOnly))
                failed.write(actual.toUtf8());
            qWarning().noquote() << "wrote" << failed.fileName() << "\n" << actual;
        } else {
            failed.remove();
        }
        QCOMPARE(actual, expected);
    }

    static void verifyThrows(const PageScriptAnswer &answer, const QString &message)
    {
        QVERIFY(!answer.hasValue());
        QCOMPARE(answer.error().failure, PageScriptFailure::ScriptFailed);
        QCOMPARE(answer.error().message, message);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_runner.setPatience(fixturePatience);
        const QDir site(QStringLiteral(TINDREL_FIXTURES));
        const std::initializer_list<std::pair<QString, QString>> pages{
            {u"/student/home"_s, u"home.html"_s},
            {u"/student/sign_in"_s, u"signin.html"_s},
            {u"/student/bare"_s, u"bare.html"_s},
            {u"/login"_s, u"signin.html"_s},
            {u"/outside/home"_s, u"home.html"_s},
            {u"/student/classes/my"_s, u"classes.html"_s},
            {u"/student/classes/my?page=2"_s, u"classes-page2.html"_s},
            {u"/student/classes/my?view=empty"_s, u"classes-empty.html"_s},
            {u"/student/classes/my?view=unknown"_s, u"classes-unknown.html"_s},
            {u"/student/classes/my?view=eleven"_s, u"classes-eleven.html"_s},
            {u"/student/classes/my?view=expired"_s, u"classes-expired.html"_s},
            {u"/student/classes/my?page=3"_s, u"signin.html"_s},
            {u"/student/classes/my?view=hostile"_s, u"hostile-classes.html"_s},
            {u"/student/classes/101"_s, u"course-101.html"_s},
            {u"/student/classes/101/units"_s, u"course-101-units.html"_s},
            {u"/student/classes/101/tasks_and_units"_s, u"course-101-tasks-units.html"_s},
            {u"/student/classes/102/units"_s, u"course-102-units.html"_s},
            {u"/student/tasks_and_deadlines?view=upcoming"_s, u"tasks-upcoming.html"_s},
            {u"/student/tasks_and_deadlines?view=past"_s, u"tasks-past.html"_s},
            {u"/student/tasks_and_deadlines?view=empty"_s, u"tasks-empty.html"_s},
            {u"/student/tasks_and_deadlines?view=unknown"_s, u"tasks-unknown.html"_s},
            {u"/student/classes/101/core_tasks"_s, u"tasks-class.html"_s},
            {u"/student/notifications"_s, u"notifications.html"_s},
            {u"/student/notifications?history=grow"_s, u"history.html"_s},
            {u"/student/notifications?history=spinner"_s, u"history.html"_s},
            {u"/student/notifications?history=none"_s, u"history-empty.html"_s},
            {u"/student/timetables"_s, u"timetable-newyear.html"_s},
            {u"/student/timetables?week=partial"_s, u"timetable-partial.html"_s},
            {u"/student/timetables?week=none"_s, u"bare.html"_s},
            {u"/student/classes/101/core_tasks/5001"_s, u"task-5001.html"_s},
            {u"/student/tasks/5002"_s, u"task-5002.html"_s},
            {u"/student/tasks/5003"_s, u"task-5003.html"_s},
            {u"/student/tasks/5004"_s, u"task-5004.html"_s},
            {u"/student/tasks/5005"_s, u"task-5005.html"_s},
            {u"/student/tasks/5006/"_s, u"task-5006.html"_s},
            {u"/student/tasks/5008"_s, u"signin.html"_s},
        };
        for (const auto &[path, file] : pages)
            m_site.page(path, file);
        m_site.redirect(u"/student/tasks_and_deadlines?view=moved"_s, u"/login"_s);
        m_site.redirect(u"/student/tasks/5006"_s, u"/student/tasks/5006/"_s);
        m_site.redirect(u"/student/tasks/5007"_s, u"/student/tasks/5007/"_s);
        m_site.redirect(u"/student/tasks/5007/"_s, u"/student/tasks/5007//"_s);
        for (int task = 5009; task < 5018; ++task) {
            m_site.page(u"/student/tasks/%1"_s.arg(task), u"task-5002.html"_s);
            m_site.hold(u"/student/tasks/%1"_s.arg(task));
        }
        QVERIFY(load(u"/student/home"_s));
    }

    // --- the runner -----------------------------------------------------------------------

    void runnerAnswers_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<PageScriptAnswerKind>("kind");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<PageScriptFailure>("failure");
        QTest::addColumn<QString>("expected"); // the value as compact JSON inside an array
        const auto json = PageScriptAnswerKind::JsonText;
        const auto plain = PageScriptAnswerKind::PlainValue;
        const auto none = PageScriptFailure::ScriptFailed;
        QTest::newRow("JSON null is an absent value") << u"return JSON.stringify(null);"_s << json << true << none << u"[null]"_s;
        QTest::newRow("JSON true") << u"return 'true';"_s << json << true << none << u"[true]"_s;
        QTest::newRow("awaited object") << u"await new Promise((r) => setTimeout(r, 50)); return JSON.stringify({ a: [1, 'x'] });"_s
                                        << json << true << none << uR"([{"a":[1,"x"]}])"_s;
        QTest::newRow("number") << u"return 42;"_s << json << false << PageScriptFailure::InvalidResponse << QString();
        QTest::newRow("plain object") << u"return { a: 1 };"_s << json << false << PageScriptFailure::InvalidResponse << QString();
        QTest::newRow("null") << u"return null;"_s << json << false << PageScriptFailure::InvalidResponse << QString();
        QTest::newRow("undefined") << u"return;"_s << json << false << PageScriptFailure::InvalidResponse << QString();
        QTest::newRow("text not JSON") << u"return 'not json';"_s << json << false << PageScriptFailure::MalformedJson << QString();
        QTest::newRow("two values") << u"return '1, 2';"_s << json << false << PageScriptFailure::MalformedJson << QString();
        QTest::newRow("thrown") << u"throw new Error('Unrecognized course page');"_s << json << false << none << QString();
        QTest::newRow("rejected later") << u"await new Promise((r, j) => setTimeout(() => j(new Error('late')), 30));"_s
                                        << json << false << none << QString();
        QTest::newRow("syntax error") << u"return );"_s << json << false << none << QString();
        QTest::newRow("plain true") << u"return true;"_s << plain << true << none << u"[true]"_s;
        QTest::newRow("plain false") << u"return false;"_s << plain << true << none << u"[false]"_s;
        QTest::newRow("plain null") << u"return null;"_s << plain << true << none << u"[null]"_s;
        QTest::newRow("plain text") << u"return 'Read chapter 4';"_s << plain << true << none << uR"(["Read chapter 4"])"_s;
        QTest::newRow("plain number") << u"return 3;"_s << plain << false << PageScriptFailure::InvalidResponse << QString();
    }

    void runnerAnswers()
    {
        QFETCH(QString, body);
        QFETCH(PageScriptAnswerKind, kind);
        QFETCH(bool, answered);
        QFETCH(PageScriptFailure, failure);
        QFETCH(QString, expected);
        const PageScriptAnswer answer = runBody(body, kind);
        QCOMPARE(answer.hasValue(), answered);
        if (answered)
            QCOMPARE(QString::fromUtf8(QJsonDocument(QJsonArray{*answer}).toJson(QJsonDocument::Compact)), expected);
        else
            QCOMPARE(answer.error().failure, failure);
    }

    void argumentsArriveAsOneJsonLiteral()
    {
        // Text that would break out of spliced source, and the separators old engines refuse.
        const QJsonObject arguments = object({
            {u"text"_s, u"'); throw 1; //\u2028\u2029</script>${x}%1 \"\\"_s},
            {u"list"_s, QJsonArray{QJsonObject{{u"index"_s, 3}, {u"path"_s, u"/a?b=c"_s}}, u"x"_s}},
            {u"ignored"_s, u"not a parameter"_s},
        });
        const PageScriptAnswer answer = runBody(
            u"return JSON.stringify({ text, list, ignored: typeof ignored, now: nowMilliseconds });"_s,
            PageScriptAnswerKind::JsonText, arguments, {u"text"_s, u"list"_s});
        QVERIFY(answer.hasValue());
        QCOMPARE(answer->toObject().value(u"text"_s), arguments.value(u"text"_s));
        QCOMPARE(answer->toObject().value(u"list"_s), arguments.value(u"list"_s));
        QCOMPARE(answer->toObject().value(u"ignored"_s).toString(), u"undefined"_s);
        QCOMPARE(answer->toObject().value(u"now"_s).toDouble(), m_clock->now().unixTime() * 1000);
    }

    void watchdogEndsTheCall()
    {
        const PageScriptAnswer answer = runBody(u"await new Promise((r) => setTimeout(r, 20000)); return 'null';"_s,
                                                PageScriptAnswerKind::JsonText, {}, {}, 300ms);
        QVERIFY(!answer.hasValue());
        QCOMPARE(answer.error().failure, PageScriptFailure::TimedOut);

        // The instruction batch's watchdog follows its budget: whole seconds plus two.
        QCOMPARE(pageScriptWatchdog(PageScript::BatchInstructions, object({{u"budgetMilliseconds"_s, 5000}})), 7s);
        QCOMPARE(pageScriptWatchdog(PageScript::BatchInstructions, object({{u"budgetMilliseconds"_s, 10999}})), 12s);
        QCOMPARE(pageScriptWatchdog(PageScript::NotificationHistory, {}), 55s);
        QCOMPARE(pageScriptWatchdog(PageScript::BatchTaskPages, {}), 18s);
        QCOMPARE(pageScriptWatchdog(PageScript::Workspace, {}), 30s);
        // The sign-in check is asked outside any step's own limit, so it carries one of its own.
        QCOMPARE(pageScriptWatchdog(PageScript::SignInProbe, {}), 10s);
    }

    void lateAnswersAreDropped()
    {
        QList<PageScriptAnswer> answers;
        const auto slow = [&] {
            m_runner.runBody(u"slow"_s, u"await new Promise((r) => setTimeout(r, 400)); return '\"late\"';"_s, {},
                             PageScriptAnswerKind::JsonText, {}, 20s, [&](PageScriptAnswer a) { answers.append(a); });
        };
        // The owner moves on (a pause, a cancel): the running call ends at once, abandoned.
        const qint64 before = m_runner.pageLoadGeneration();
        slow();
        m_runner.advanceGeneration();
        QCOMPARE(m_runner.pageLoadGeneration(), before + 1);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().error().failure, PageScriptFailure::Abandoned);

        // A page load that starts while a script runs abandons it too.
        slow();
        QVERIFY(load(u"/student/home"_s));
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.last().error().failure, PageScriptFailure::Abandoned);

        // Long after both would have answered, neither answered again.
        const PageScriptAnswer later = runBody(u"await new Promise((r) => setTimeout(r, 800)); return 'true';"_s);
        QVERIFY(later.hasValue());
        QCOMPARE(answers.size(), 2);
    }

    void hostilePageCannotChangeTheAnswer()
    {
        QVERIFY(load(u"/student/classes/my?view=hostile"_s));
        // The page's own world is forged indeed…
        std::optional<QVariant> forged;
        m_page.runJavaScript(u"JSON.stringify({}) + typeof Promise.resolve"_s, [&](const QVariant &v) { forged = v; });
        QVERIFY(EventLoopWait::until([&] { return forged.has_value(); }, 10000));
        QCOMPARE(forged->toString(), uR"({"programmeText":"forged","courses":[]}undefined)"_s);
        // …and the reader, fetching the second page too, sees none of it.
        compareGolden(run(PageScript::CourseList), u"course-list-hostile"_s);
    }

    // --- sign-in probe -------------------------------------------------------------------------

    void signInProbe_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("student page with task links") << u"/student/home"_s << true;
        QTest::newRow("student class list with main") << u"/student/classes/my"_s << true;
        QTest::newRow("sign-in form under /student") << u"/student/sign_in"_s << false;
        QTest::newRow("student page without landmarks") << u"/student/bare"_s << false;
        QTest::newRow("outside the student pages") << u"/outside/home"_s << false;
    }

    void signInProbe()
    {
        QFETCH(QString, page);
        QFETCH(bool, signedIn);
        QVERIFY(load(page));
        const PageScriptAnswer answer = run(PageScript::SignInProbe);
        QVERIFY(answer.hasValue());
        QCOMPARE(*answer, QJsonValue(signedIn));
    }

    // --- courses ------------------------------------------------------------------------------

    void courseList()
    {
        m_site.requests.clear();
        QVERIFY(load(u"/student/classes/my"_s));
        compareGolden(run(PageScript::CourseList), u"course-list"_s);
        QCOMPARE(m_site.requests.count(u"/student/classes/my?page=2"_s), 1);
    }

    void courseListReadsUpToItsLimitAndCountsTheRest()
    {
        QVERIFY(load(u"/student/classes/my"_s));
        const PageScriptAnswer answer = run(PageScript::CourseList, object({{u"courseLimit"_s, 2}}));
        QVERIFY2(answer.hasValue(), qPrintable(answer.hasValue() ? QString() : answer.error().message));
        const QJsonObject result = answer->toObject();
        QStringList identifiers;
        for (const QJsonValue &course : result.value(u"courses"_s).toArray())
            identifiers.append(course.toObject().value(u"remoteIdentifier"_s).toString());
        QCOMPARE(identifiers, (QStringList{u"101"_s, u"102"_s}));
        // The third on this page and the fourth on the next are counted, not read.
        QCOMPARE(result.value(u"listedCourseCount"_s).toInt(), 4);
    }

    void courseListFailures()
    {
        QVERIFY(load(u"/student/classes/my?view=empty"_s));
        PageScriptAnswer answer = run(PageScript::CourseList);
        QVERIFY(answer.hasValue());
        QCOMPARE(*answer, QJsonValue(QJsonObject{{u"programmeText"_s, QJsonValue::Null}, {u"courses"_s, QJsonArray{}},
                                                 {u"listedCourseCount"_s, 0}}));

        QVERIFY(load(u"/student/classes/my?view=unknown"_s));
        verifyThrows(run(PageScript::CourseList), u"Unrecognized course page"_s);

        m_site.requests.clear();
        QVERIFY(load(u"/student/classes/my?view=eleven"_s));
        verifyThrows(run(PageScript::CourseList), u"Course pagination limit exceeded"_s);
        QCOMPARE(m_site.requests, QStringList{u"/student/classes/my?view=eleven"_s}); // nothing fetched

        QVERIFY(load(u"/student/classes/my?view=expired"_s));
        verifyThrows(run(PageScript::CourseList), u"Course session expired"_s);

        QVERIFY(load(u"/student/sign_in"_s));
        verifyThrows(run(PageScript::CourseList), u"Course session expired"_s);
    }

    void courseDetails()
    {
        QVERIFY(load(u"/student/classes/my"_s));
        const QJsonArray requests{
            QJsonObject{{u"courseIdentifier"_s, u" 101 "_s}, {u"detailURL"_s, m_site.url(u"/student/classes/101"_s).toString()}},
            QJsonObject{{u"courseIdentifier"_s, u"102"_s}, {u"detailURL"_s, m_site.url(u"/student/classes/102/units"_s).toString()}},
        };
        m_site.requests.clear();
        compareGolden(run(PageScript::CourseDetails, object({{u"courseRequests"_s, requests}})), u"course-details"_s);
        // Two collection pages at most, and a page that lists itself is not fetched again.
        QVERIFY(!m_site.requests.contains(u"/student/classes/101/unit_plans/"_s));
        QCOMPARE(m_site.requests.count(u"/student/classes/102/units"_s), 1);

        const PageScriptAnswer none = run(PageScript::CourseDetails, object({{u"courseRequests"_s, u"not a list"_s}}));
        QVERIFY(none.hasValue());
        QCOMPARE(*none, QJsonValue(QJsonArray{}));

        const QJsonArray missing{QJsonObject{{u"courseIdentifier"_s, u"109"_s}, {u"detailURL"_s, m_site.url(u"/student/classes/109"_s).toString()}}};
        verifyThrows(run(PageScript::CourseDetails, object({{u"courseRequests"_s, missing}})), u"HTTP 404"_s);
        const QJsonArray offSite{QJsonObject{{u"courseIdentifier"_s, u"101"_s}, {u"detailURL"_s, u"https://elsewhere.example/student/classes/101"_s}}};
        verifyThrows(run(PageScript::CourseDetails, object({{u"courseRequests"_s, offSite}})), u"Course address outside the school site"_s);
    }

    // --- tasks --------------------------------------------------------------------------------

    void taskLists_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("golden");
        QTest::newRow("upcoming in December") << u"/student/tasks_and_deadlines?view=upcoming"_s << u"Upcoming"_s << QDate(2026, 12, 20) << u"tasks-upcoming"_s;
        QTest::newRow("past in January") << u"/student/tasks_and_deadlines?view=past"_s << u"past"_s << QDate(2027, 1, 5) << u"tasks-past"_s;
        QTest::newRow("class page") << u"/student/classes/101/core_tasks"_s << u"course"_s << QDate(2026, 12, 20) << u"tasks-class"_s;
        QTest::newRow("class page read as a list") << u"/student/classes/101/core_tasks"_s << u"upcoming"_s << QDate(2026, 12, 20) << u"tasks-class-as-list"_s;
        QTest::newRow("empty list that says so") << u"/student/tasks_and_deadlines?view=empty"_s << u"upcoming"_s << QDate(2026, 12, 20) << u"tasks-empty"_s;
        QTest::newRow("unknown page") << u"/student/tasks_and_deadlines?view=unknown"_s << u"upcoming"_s << QDate(2026, 12, 20) << u"tasks-unknown"_s;
        QTest::newRow("sign-in page") << u"/student/sign_in"_s << u"upcoming"_s << QDate(2026, 12, 20) << u"tasks-unknown"_s;
    }

    void taskLists()
    {
        QFETCH(QString, page);
        QFETCH(QString, view);
        QFETCH(QDate, today);
        QFETCH(QString, golden);
        m_clock->jumpTo(Date::fromDateTime(QDateTime(today, QTime(12, 0))));
        QVERIFY(load(page));
        compareGolden(run(PageScript::TaskList, object({{u"sourceView"_s, view}})), golden);
    }

    void batchTaskPages()
    {
        m_clock->jumpTo(localTime(2026, 12, 20));
        QVERIFY(load(u"/student/home"_s));
        const auto request = [](int index, const QString &path, const QString &view) {
            return QJsonObject{{u"index"_s, index}, {u"path"_s, path}, {u"sourceView"_s, view}};
        };
        const QJsonArray requests{
            request(0, u"/student/tasks_and_deadlines?view=upcoming"_s, u"UPCOMING"_s),
            request(1, u"/student/tasks_and_deadlines?view=moved"_s, u"past"_s),
            request(2, u"https://elsewhere.example/student/tasks_and_deadlines?view=past"_s, u"past"_s),
            request(3, u"/student/tasks_and_deadlines?view=overdue"_s, u"overdue"_s),
            request(4, u"/student/classes/101/core_tasks"_s, u"course"_s),
            request(5, u"/student/tasks_and_deadlines?view=unknown"_s, u"upcoming"_s),
        };
        compareGolden(run(PageScript::BatchTaskPages, object({{u"taskRequests"_s, requests}})), u"tasks-batch"_s);
        const PageScriptAnswer none = run(PageScript::BatchTaskPages, object({{u"taskRequests"_s, QJsonArray{}}}));
        QVERIFY(none.hasValue());
        QCOMPARE(*none, QJsonValue(QJsonArray{}));
    }

    // --- workspace pages ----------------------------------------------------------------------

    void workspace_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("golden");
        QTest::newRow("notifications") << u"/student/notifications"_s << QDate(2026, 3, 10) << u"workspace-notifications"_s;
        QTest::newRow("timetable across New Year") << u"/student/timetables"_s << QDate(2025, 12, 30) << u"workspace-timetable"_s;
        QTest::newRow("timetable read in part") << u"/student/timetables?week=partial"_s << QDate(2026, 3, 2) << u"workspace-timetable-partial"_s;
        QTest::newRow("another page") << u"/student/home"_s << QDate(2026, 3, 10) << u"workspace-other"_s;
    }

    void workspace()
    {
        QFETCH(QString, page);
        QFETCH(QDate, today);
        QFETCH(QString, golden);
        m_clock->jumpTo(Date::fromDateTime(QDateTime(today, QTime(12, 0))));
        QVERIFY(load(page));
        compareGolden(run(PageScript::Workspace, object({{u"courseRecords"_s, courseRecords}})), golden);
    }

    void workspaceWithoutTimetable()
    {
        QVERIFY(load(u"/student/timetables?week=none"_s));
        verifyThrows(run(PageScript::Workspace, object({{u"courseRecords"_s, courseRecords}})), u"Timetable has not loaded"_s);
    }

    void notificationHistory()
    {
        const auto scrollTop = [this] {
            std::optional<QVariant> value;
            m_page.runJavaScript(u"document.getElementById('pane').scrollTop"_s, [&](const QVariant &v) { value = v; });
            if (!EventLoopWait::until([&] { return value.has_value(); }, 10000))
                return -1;
            return value.value_or(QVariant()).toInt();
        };
        QVERIFY(load(u"/student/notifications?history=grow"_s));
        PageScriptAnswer answer = run(PageScript::NotificationHistory);
        QVERIFY2(answer.hasValue(), qPrintable(answer ? QString() : answer.error().message));
        QCOMPARE(*answer, QJsonValue(true));
        QCOMPARE(scrollTop(), 40);
        std::optional<QVariant> rows;
        m_page.runJavaScript(u"document.querySelectorAll('.mn-item').length"_s, [&](const QVariant &v) { rows = v; });
        QVERIFY(EventLoopWait::until([&] { return rows.has_value(); }, 10000));
        QCOMPARE(rows->toInt(), 50);

        QVERIFY(load(u"/student/notifications?history=spinner"_s));
        verifyThrows(run(PageScript::NotificationHistory), u"Notification history did not finish loading"_s);
        QCOMPARE(scrollTop(), 40);

        QVERIFY(load(u"/student/notifications?history=none"_s));
        answer = run(PageScript::NotificationHistory);
        QVERIFY(answer.hasValue());
        QCOMPARE(*answer, QJsonValue(true));

        QVERIFY(load(u"/student/sign_in"_s));
        verifyThrows(run(PageScript::NotificationHistory), u"Login expired"_s);
    }

    // --- teachers' instructions ---------------------------------------------------------------

    void batchInstructions()
    {
        QVERIFY(load(u"/student/home"_s));
        QJsonArray urls;
        for (const QString &path : {u"/student/classes/101/core_tasks/5001"_s, u"/student/tasks/5002"_s, u"/student/tasks/5003"_s,
                                    u"/student/tasks/5004"_s, u"/student/tasks/5005"_s, u"/student/tasks/5006"_s,
                                    u"/student/tasks/5007"_s, u"/student/tasks/5008"_s, u"/student/tasks/5002?x=1"_s,
                                    u"/student/tasks/5002#part"_s, u"/student/tasks/5002/"_s, u"/student/classes/101/units/7"_s})
            urls.append(m_site.url(path).toString());
        urls.append(u"https://elsewhere.example/student/tasks/5002"_s);
        PageScriptAnswer answer = run(PageScript::BatchInstructions, object({{u"taskURLs"_s, urls}, {u"budgetMilliseconds"_s, 10000}}));
        QVERIFY2(answer.hasValue(), qPrintable(answer ? QString() : answer.error().message));
        // Entries come in the order reads finish: compare them by address.
        const QJsonArray read = answer->toArray();
        QList<QJsonValue> entries(read.begin(), read.end());
        std::sort(entries.begin(), entries.end(), [](const QJsonValue &a, const QJsonValue &b) {
            return a[u"url"_s].toString() < b[u"url"_s].toString();
        });
        QJsonArray sorted;
        for (const QJsonValue &entry : entries)
            sorted.append(entry);
        compareGolden(QJsonValue(sorted), u"instructions-batch"_s);

        // A page that never answers is aborted by its own timer and still gives an entry.
        answer = run(PageScript::BatchInstructions,
                     object({{u"taskURLs"_s, QJsonArray{m_site.url(u"/student/tasks/5009"_s).toString()}}, {u"budgetMilliseconds"_s, 10000}}));
        QVERIFY(answer.hasValue());
        QCOMPARE(answer->toArray().size(), 1);
        QCOMPARE(answer->toArray().first()[u"instructions"_s], QJsonValue(QJsonValue::Null));

        // The budget stops the batch: reads running then end without text, the rest are never started.
        QJsonArray slow;
        for (int task = 5010; task < 5018; ++task)
            slow.append(m_site.url(u"/student/tasks/%1"_s.arg(task)).toString());
        answer = run(PageScript::BatchInstructions, object({{u"taskURLs"_s, slow}, {u"budgetMilliseconds"_s, 500}}));
        QVERIFY(answer.hasValue());
        QCOMPARE(answer->toArray().size(), 6);
        for (const QJsonValue &entry : answer->toArray())
            QCOMPARE(entry[u"instructions"_s], QJsonValue(QJsonValue::Null));

        verifyThrows(run(PageScript::BatchInstructions, object({{u"taskURLs"_s, QJsonArray{u"/student/tasks/5002"_s}}, {u"budgetMilliseconds"_s, 5000}})),
                     u"Failed to construct 'URL': Invalid URL"_s);
    }

    void pageInstructions_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QJsonValue>("expected");
        QTest::newRow("labelled paragraphs") << u"/student/tasks/5003"_s << QJsonValue(u"First paragraph.\nSecond paragraph.\nThird paragraph."_s);
        QTest::newRow("rich-text field") << u"/student/classes/101/core_tasks/5001"_s
                                         << QJsonValue(u"Measure osmosis in potato cores.\nUse three concentrations."_s);
        QTest::newRow("sign-in page") << u"/student/sign_in"_s << QJsonValue(QJsonValue::Null);
        QTest::newRow("no instructions") << u"/student/home"_s << QJsonValue(QJsonValue::Null);
    }

    void pageInstructions()
    {
        QFETCH(QString, page);
        QFETCH(QJsonValue, expected);
        QVERIFY(load(page));
        const PageScriptAnswer answer = run(PageScript::PageInstructions);
        QVERIFY(answer.hasValue());
        QCOMPARE(*answer, expected);
    }
};

namespace {
void prepareWebEngine()
{
    // Chromium's sandbox cannot start as root (CI), and Xvfb has no GPU.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage");
    // What keeps the hidden pages running at full speed is the app's own switch, not the test's.
    ManageBacWebProfile::prepareEngineProcess();
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
} // namespace

TINDREL_TEST_MAIN_PREPARED(tst_pagescripts, prepareWebEngine)

#include "tst_pagescripts.moc"
