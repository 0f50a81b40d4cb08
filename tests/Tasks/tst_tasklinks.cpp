#include "StoredTaskFixture.h"
#include "TestMain.h"

#include "Models/TindrelResourceLink.h"
#include "Models/TindrelTask.h"
#include "Tasks/Detail/TaskLinkPolicy.h"
#include "Tasks/Detail/TaskResourceLinks.h"
#include "Theme/TindrelLocalization.h"

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

/** A store file holding one task, and the link operations over the task persistence. */
struct LinksFixture : StoredTaskFixture
{
    TaskResourceLinks links{&clock, &persistence};

    LinksFixture() : StoredTaskFixture(QStringLiteral("Essay"), QStringLiteral("English"), 0) {}

    QStringList titles() const
    {
        QStringList result;
        for (const TindrelResourceLink *link : TaskResourceLinks::displayOrder(*task))
            result.append(link->title());
        return result;
    }
};

} // namespace

class tst_tasklinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnlyWebAddresses_data();
    void opensOnlyWebAddresses();
    void opensSchoolPagesOnlyOnTheSchoolHost_data();
    void opensSchoolPagesOnlyOnTheSchoolHost();
    void addsAndDeletesLinks();
    void refusedDraftStaysAsTyped();
    void untitledLinksNameTheirHostWithoutLookalikes_data();
    void untitledLinksNameTheirHostWithoutLookalikes();
    void failedSaveTakesTheLinkBack();
};

void tst_tasklinks::opensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");

    QTest::newRow("https") << "https://example.org/notes?page=2" << true;
    QTest::newRow("upper-case scheme, spaces around") << "  HTTPS://Example.org/a \n" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("ftp") << "ftp://example.org/file" << false;
    QTest::newRow("file") << "file:///home/student/.ssh/id_rsa" << false;
    QTest::newRow("file with host") << "file://example.org/share" << false;
    QTest::newRow("custom scheme") << "tindrel-admin://reset" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("mailto") << "mailto:teacher@example.org" << false;
    QTest::newRow("bare host") << "example.org" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("scheme only") << "https:" << false;
    QTest::newRow("does not parse") << "http://exa mple.org" << false;
    QTest::newRow("empty") << "   " << false;
    QTest::newRow("user info") << "https://school@evil.example/" << false;
    QTest::newRow("user and password") << "https://harbour.managebac.com:pw@evil.example/" << false;
    QTest::newRow("empty user info") << "https://@evil.example/" << false;
    QTest::newRow("at sign in the path and query") << "https://example.org/people/@ana?by=@b" << true;
}

void tst_tasklinks::opensOnlyWebAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, opens);
    QCOMPARE(TaskLinkPolicy::webAddress(text).has_value(), opens);
}

void tst_tasklinks::opensSchoolPagesOnlyOnTheSchoolHost_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("schoolHost");
    QTest::addColumn<bool>("opens");

    QTest::newRow("school page") << "https://harbour.managebac.com/student/tasks/7" << "harbour.managebac.com" << true;
    QTest::newRow("host case") << "https://Harbour.ManageBac.com/x" << "harbour.managebac.com" << true;
    QTest::newRow("other host") << "https://evil.example/x" << "harbour.managebac.com" << false;
    QTest::newRow("lookalike subdomain") << "https://harbour.managebac.com.evil.example/x" << "harbour.managebac.com"
                                         << false;
    QTest::newRow("user info trick") << "https://harbour.managebac.com@evil.example/x" << "harbour.managebac.com"
                                     << false;
    QTest::newRow("file on the host") << "file://harbour.managebac.com/x" << "harbour.managebac.com" << false;
    QTest::newRow("no school stored") << "https://harbour.managebac.com/x" << "" << false;
}

void tst_tasklinks::opensSchoolPagesOnlyOnTheSchoolHost()
{
    QFETCH(QString, text);
    QFETCH(QString, schoolHost);
    QFETCH(bool, opens);
    QCOMPARE(TaskLinkPolicy::schoolAddress(text, schoolHost).has_value(), opens);
}

void tst_tasklinks::addsAndDeletesLinks()
{
    LinksFixture f;
    TaskLinkDraft draft{QString(), QStringLiteral("  HTTPS://docs.example.org/a  "), QStringLiteral("old refusal")};
    QVERIFY(f.links.addLink(f.task, draft, f.context()));
    QCOMPARE(draft.title, QString());
    QCOMPARE(draft.urlText, QString());
    QCOMPARE(draft.validationMessage, std::nullopt);

    // Same moment as the first: relationship order. A later one sorts last.
    draft = {QStringLiteral(" Mark scheme "), QStringLiteral("https://docs.example.org/a"), std::nullopt};
    QVERIFY(f.links.addLink(f.task, draft, f.context()));
    f.clock.advance(60);
    draft = {QStringLiteral("Rubric"), QStringLiteral("https://docs.example.org/a"), std::nullopt};
    QVERIFY(f.links.addLink(f.task, draft, f.context()));
    QCOMPARE(f.titles(), QStringList({"docs.example.org", "Mark scheme", "Rubric"}));
    QCOMPARE(TaskResourceLinks::displayOrder(*f.task).first()->urlString(), QStringLiteral("HTTPS://docs.example.org/a"));

    QVERIFY(f.links.deleteLink(f.task, TaskResourceLinks::displayOrder(*f.task).at(1), f.context()));
    QCOMPARE(f.titles(), QStringList({"docs.example.org", "Rubric"}));
    auto reopened = std::move(*TindrelPersistence::makeContainer(f.folder.path()));
    QCOMPARE(reopened->mainContext()->fetch<TindrelResourceLink>()->size(), 2);
}

void tst_tasklinks::refusedDraftStaysAsTyped()
{
    LinksFixture f;
    TaskLinkDraft draft{QStringLiteral("Notes"), QStringLiteral("file:///etc/passwd"), std::nullopt};
    QVERIFY(!f.links.addLink(f.task, draft, f.context()));
    QCOMPARE(draft.validationMessage, QStringLiteral("Enter a valid web address."));
    QCOMPARE(draft.title, QStringLiteral("Notes"));
    QCOMPARE(draft.urlText, QStringLiteral("file:///etc/passwd"));
    QVERIFY(f.task->resourceLinks().isEmpty());
    QCOMPARE(f.failures, 0);

    draft.reset();
    QCOMPARE(draft.validationMessage, QStringLiteral("Enter a valid web address."));
}

void tst_tasklinks::failedSaveTakesTheLinkBack()
{
    LinksFixture f;
    TaskLinkDraft draft{QStringLiteral("Kept"), QStringLiteral("https://example.org/kept"), std::nullopt};
    QVERIFY(f.links.addLink(f.task, draft, f.context()));

    sqlite3 *db = nullptr;
    sqlite3_open(f.context().storePath().toUtf8().constData(), &db);
    const int made = sqlite3_exec(db,
                                  "CREATE TRIGGER refuseInsert BEFORE INSERT ON ZTINDRELRESOURCELINK BEGIN SELECT "
                                  "RAISE(ABORT, 'locked'); END;"
                                  "CREATE TRIGGER refuseDelete BEFORE DELETE ON ZTINDRELRESOURCELINK BEGIN SELECT "
                                  "RAISE(ABORT, 'locked'); END;",
                                  nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QCOMPARE(made, SQLITE_OK);

    draft = {QStringLiteral("Lost"), QStringLiteral("https://example.org/lost"), std::nullopt};
    QVERIFY(!f.links.addLink(f.task, draft, f.context()));
    QVERIFY(!f.links.deleteLink(f.task, f.task->resourceLinks().first(), f.context()));
    QCOMPARE(f.failures, 2);
    QCOMPARE(f.titles(), QStringList({"Kept"}));
}

TINDREL_TEST_MAIN(tst_tasklinks)

#include "tst_tasklinks.moc"

void tst_tasklinks::untitledLinksNameTheirHostWithoutLookalikes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "en" << "https://Docs.Example.org/a" << "docs.example.org";
    QTest::newRow("Cyrillic a among Latin, as ACE") << "en" << "https://xn--pple-43d.com/" << "xn--pple-43d.com";
    QTest::newRow("Cyrillic a among Latin, typed") << "en" << u"https://\u0430pple.com/"_s << "xn--pple-43d.com";
    // All Cyrillic, looking like "apple": a reader of Latin letters is shown what it is.
    QTest::newRow("whole-script look-alike") << "en" << u"https://\u0430\u0440\u0440\u04CF\u0435.com/"_s
                                             << "xn--80ak6aa92e.com";
    QTest::newRow("Cyrillic for an English reader") << "en" << "https://xn--e1afmkfd.xn--p1ai/" << "xn--e1afmkfd.xn--p1ai";
    QTest::newRow("accented Latin for anyone") << "zh-CN" << u"https://m\u00FCller.de/"_s << u"m\u00FCller.de"_s;
    QTest::newRow("Japanese kana and kanji") << "ja" << u"https://\u65E5\u672C\u3054.jp/"_s << u"\u65E5\u672C\u3054.jp"_s;
    QTest::newRow("Han for a Chinese reader") << "zh-CN" << u"https://\u4E2D\u6587.cn/"_s << u"\u4E2D\u6587.cn"_s;
    QTest::newRow("Han for an English reader") << "en" << u"https://\u4E2D\u6587.cn/"_s << "xn--fiq228c.cn";
    // A character beyond the first plane is two UTF-16 units: its script is the pair's.
    QTest::newRow("Han beyond the first plane for a Chinese reader") << "zh-CN" << u"https://\U00020000\u6587.cn/"_s
                                                                     << u"\U00020000\u6587.cn"_s;
}

void tst_tasklinks::untitledLinksNameTheirHostWithoutLookalikes()
{
    QFETCH(QString, language);
    QFETCH(QString, address);
    QFETCH(QString, title);
    TindrelLocalization::setUiLanguagesOverride(QStringList{language});
    LinksFixture f;
    TaskLinkDraft draft{QString(), address, std::nullopt};
    QVERIFY(f.links.addLink(f.task, draft, f.context()));
    TindrelLocalization::setUiLanguagesOverride(std::nullopt);
    QCOMPARE(f.titles(), QStringList{title});
}
