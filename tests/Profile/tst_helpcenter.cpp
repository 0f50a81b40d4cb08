#include "Profile/HelpCenterState.h"
#include "Profile/TindrelHelpContent.h"

#include "TestMain.h"

#include <QtCore/QSet>

namespace {

QStringList articleIds(const QList<HelpCategory> &categories)
{
    QStringList ids;
    for (const HelpCategory &category : categories)
        for (const HelpArticle &article : category.articles)
            ids.append(article.id);
    return ids;
}

QStringList categoryIds(const QList<HelpCategory> &categories)
{
    QStringList ids;
    for (const HelpCategory &category : categories)
        ids.append(category.id);
    return ids;
}

} // namespace

class tst_helpcenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void languagePick_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zh-CN") << QStringLiteral("zh-CN") << QStringLiteral("中");
        QTest::newRow("zh-Hant-HK") << QStringLiteral("zh-Hant-HK") << QStringLiteral("中");
        QTest::newRow("zh_TW") << QStringLiteral("zh_TW") << QStringLiteral("中");
        QTest::newRow("ja_JP") << QStringLiteral("ja_JP") << QStringLiteral("日");
        QTest::newRow("fr_FR") << QStringLiteral("fr_FR") << QStringLiteral("en");
        QTest::newRow("no language") << QString() << QStringLiteral("en");
    }
    void languagePick()
    {
        QFETCH(QString, locale);
        const HelpCopy copy{QStringLiteral("中"), QStringLiteral("en"), QStringLiteral("日")};
        QTEST(copy.value(locale), "expected");
        // Without a Japanese text, Japanese falls back to English.
        QCOMPARE((HelpCopy{QStringLiteral("中"), QStringLiteral("en"), std::nullopt}).value(QStringLiteral("ja")),
                 QStringLiteral("en"));
        QCOMPARE(copy.value(QLocale::c()), QStringLiteral("en"));
    }

    void contentIsCompleteInThreeLanguages()
    {
        const auto &categories = TindrelHelpContent::categories();
        QCOMPARE(categoryIds(categories),
                 (QStringList{QStringLiteral("start"), QStringLiteral("managebac"), QStringLiteral("tasks"),
                              QStringLiteral("learning"), QStringLiteral("results"), QStringLiteral("data"),
                              QStringLiteral("trouble")}));
        const QStringList ids = articleIds(categories);
        QCOMPARE(ids.size(), 26);
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 26);
        for (const HelpCategory &category : categories) {
            QVERIFY2(category.title.ja && !category.title.ja->isEmpty(), qPrintable(category.id));
            for (const HelpArticle &article : category.articles)
                for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("ja")}) {
                    QVERIFY2(!article.title.value(language).isEmpty(), qPrintable(article.id + u' ' + language));
                    QVERIFY2(article.body.value(language).size() > 30, qPrintable(article.id + u' ' + language));
                }
        }
        QCOMPARE(categories[6].title.value(QStringLiteral("ja")), QStringLiteral("トラブルシューティング"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("articles");
        const QStringList trouble{QStringLiteral("sync-failed"), QStringLiteral("wrong-data"), QStringLiteral("feedback")};
        QTest::newRow("opened on trouble") << QString() << QStringLiteral("en") << QStringLiteral("trouble") << trouble;
        QTest::newRow("unknown category") << QString() << QStringLiteral("en") << QStringLiteral("nope") << QStringList();
        QTest::newRow("category title keeps its articles")
            << QStringLiteral("troubleshooting") << QStringLiteral("en") << QString() << trouble;
        QTest::newRow("case and accents folded")
            << QStringLiteral("TRÖUBLESHOOTÏNG") << QStringLiteral("en") << QString() << trouble;
        QTest::newRow("nothing matches") << QStringLiteral("xylophone") << QStringLiteral("en") << QString()
                                         << QStringList();
        QTest::newRow("english word in a chinese locale")
            << QStringLiteral("attendance") << QStringLiteral("zh-CN") << QString() << QStringList();
        QTest::newRow("chinese body") << QStringLiteral("出勤率") << QStringLiteral("zh-CN") << QString()
                                      << QStringList{QStringLiteral("attendance")};
        QTest::newRow("japanese title") << QStringLiteral("時間割が空") << QStringLiteral("ja-JP") << QString()
                                        << QStringList{QStringLiteral("missing-timetable")};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QString, locale);
        QFETCH(QString, category);
        const auto result = TindrelHelpContent::search(query, QLocale(locale),
                                                       category.isEmpty() ? std::nullopt : std::optional(category));
        QTEST(articleIds(result), "articles");
    }

    void searchIgnoresTheCategoryAndKeepsTableOrder()
    {
        const auto result =
            TindrelHelpContent::search(QStringLiteral("  sync "), QLocale(QStringLiteral("en")), QStringLiteral("trouble"));
        const QStringList categories = categoryIds(result);
        QVERIFY(categories.size() > 2);
        QCOMPARE(categories.first(), QStringLiteral("managebac"));
        QVERIFY(categories.contains(QStringLiteral("trouble")));
        // Spaces alone filter nothing.
        QCOMPARE(articleIds(TindrelHelpContent::search(QStringLiteral("   "), QLocale(QStringLiteral("en")))).size(), 26);
    }

    void centreState()
    {
        HelpCenterState help;
        help.setLocaleName(QStringLiteral("en"));
        help.setInitialCategory(QStringLiteral("trouble"));
        QVERIFY(help.showsIntroduction());
        QCOMPARE(help.sections().size(), 1);
        help.setQuery(QStringLiteral("  "));
        QVERIFY(!help.showsIntroduction());
        QCOMPARE(help.sections().size(), 1);
        help.setQuery(QStringLiteral("xylophone"));
        QVERIFY(help.showsNoResults());
        QCOMPARE(help.noResultsTitle(), QStringLiteral("No Results for “xylophone”"));
        help.setLocaleName(QStringLiteral("ja"));
        QCOMPARE(help.centreTitle(), QStringLiteral("ヘルプセンター"));
        QCOMPARE(help.issueUrl().scheme(), QStringLiteral("https"));
    }
};

TINDREL_TEST_MAIN(tst_helpcenter)
#include "tst_helpcenter.moc"
