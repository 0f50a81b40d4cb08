#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelFormat.h"
#include "Theme/TindrelLocalization.h"

#include "TestMain.h"

#include <QtCore/QTranslator>

#include <limits>

namespace {

Date utc(int y, int mo, int d, int h = 12)
{
    return Date::fromDateTime(QDateTime(QDate(y, mo, d), QTime(h, 0), QTimeZone::utc()));
}

} // namespace

class tst_localization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void preferredLocalizations_data();
    void preferredLocalizations();
    void preferredLocaleIsReadAtEveryCall();
    void formatUsesPreferredLocale();
    void percent_data();
    void percent();
    void percentInOtherLocales();
    void weekdays_data();
    void weekdays();
    void monthDayAndYear_data();
    void monthDayAndYear();
    void sharedFormattersKeepTheirFirstLocale();
    void subjectDisplayName_data();
    void subjectDisplayName();
    void subjectDisplayNameIsTranslated();
    void bilingualPick_data();
    void bilingualPick();
    void catalogueForEveryChineseLocale_data();
    void catalogueForEveryChineseLocale();
    void cLocaleFormatsAsUnitedStatesEnglish_data();
    void cLocaleFormatsAsUnitedStatesEnglish();
};

void tst_localization::cLocaleFormatsAsUnitedStatesEnglish_data()
{
    QTest::addColumn<QLocale>("system");
    QTest::addColumn<QString>("midnight");
    QTest::newRow("C") << QLocale::c() << QStringLiteral("12:00 AM");
    QTest::newRow("POSIX") << QLocale(QStringLiteral("POSIX")) << QStringLiteral("12:00 AM");
    QTest::newRow("German stays") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral("00:00");
}

void tst_localization::cLocaleFormatsAsUnitedStatesEnglish()
{
    QFETCH(QLocale, system);
    QFETCH(QString, midnight);
    const QLocale before;
    QLocale::setDefault(system);
    TindrelLocalization::adoptEnglishFormatsForCLocale();
    // Qt's C locale writes "00:00:00"; a machine left at C.UTF-8 reads times as in en_US.
    QString shown = QLocale().toString(QTime(0, 0), QLocale::ShortFormat);
    shown.replace(QChar(0x202f), u' ');
    QCOMPARE(shown, midnight);
    QLocale::setDefault(before);
}

void tst_localization::catalogueForEveryChineseLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("catalogue");
    for (const char *name : {"zh-CN", "zh-TW", "zh-HK", "zh-SG", "zh-Hant"})
        QTest::newRow(name) << QString::fromLatin1(name) << QStringLiteral("tindrel_zh_CN");
    QTest::newRow("ja-JP") << QStringLiteral("ja-JP") << QStringLiteral("tindrel_ja");
    QTest::newRow("en-GB") << QStringLiteral("en-GB") << QString();
    QTest::newRow("fr-FR") << QStringLiteral("fr-FR") << QString();
}

void tst_localization::catalogueForEveryChineseLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, catalogue);
    QCOMPARE(TindrelLocalization::catalogueName(QLocale(locale)), catalogue);
}

void tst_localization::initTestCase()
{
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en-US")});
}

void tst_localization::cleanup()
{
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en-US")});
}

void tst_localization::preferredLocalizations_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("localeName");

    QTest::newRow("none") << QStringList{} << QStringList{} << "en_US";
    QTest::newRow("C locale") << QStringList{"C"} << QStringList{} << "en_US";
    QTest::newRow("not shipped") << QStringList{"de-DE", "fr"} << QStringList{} << "en_US";
    QTest::newRow("first shipped wins") << QStringList{"de-DE", "en-GB", "zh-CN"} << QStringList{"en-GB", "zh-CN"}
                                        << "en_GB";
    QTest::newRow("chinese") << QStringList{"zh-Hans-CN", "zh-CN", "zh"}
                             << QStringList{"zh-Hans-CN", "zh-CN", "zh"} << "zh_CN";
    QTest::newRow("japanese") << QStringList{"ja-JP"} << QStringList{"ja-JP"} << "ja_JP";
    QTest::newRow("duplicates once") << QStringList{"en", "en"} << QStringList{"en"} << "en_US";
}

void tst_localization::preferredLocalizations()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QStringList, preferred);
    QFETCH(QString, localeName);
    QCOMPARE(TindrelLocalization::preferredLocalizations(uiLanguages), preferred);
    QCOMPARE(TindrelLocalization::localeForPreferredLocalizations(preferred).name(), localeName);
}

void tst_localization::preferredLocaleIsReadAtEveryCall()
{
    // The application's language is kept apart from the current locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("ja-JP")});
    QCOMPARE(TindrelLocalization::preferredLocale().language(), QLocale::Japanese);
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("zh-TW")});
    QCOMPARE(TindrelLocalization::preferredLocale().language(), QLocale::Chinese);
    QLocale::setDefault(QLocale::c());
}

void tst_localization::formatUsesPreferredLocale()
{
    QCOMPARE(TindrelLocalization::format(QStringLiteral("Past Papers: %lld / %lld"), 3, 10),
             QStringLiteral("Past Papers: 3 / 10"));
    QCOMPARE(TindrelLocalization::format(QStringLiteral("%2$@ %1$.1f"), 2.25, "avg"), QStringLiteral("avg 2.2"));
    QCOMPARE(TindrelLocalization::format(QStringLiteral("Add %@"), QVariantList{QStringLiteral("%@")}),
             QStringLiteral("Add %@"));
}

void tst_localization::percent_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half") << 0.5 << "50%";
    QTest::newRow("below zero") << -0.2 << "0%";
    QTest::newRow("above one") << 1.7 << "100%";
    QTest::newRow("tie down to even") << 0.125 << "12%";
    QTest::newRow("tie up to even") << 0.375 << "38%";
    QTest::newRow("one") << 1.0 << "100%";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "—";
    QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << "—";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "—";
}

void tst_localization::percent()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(TindrelFormat::percent(value), expected);
    QCOMPARE(TindrelFormat::percent(value, QLocale(QStringLiteral("en"))), expected);
}

void tst_localization::percentInOtherLocales()
{
    // Turkish puts the sign first; the placement is the locale's, not ours.
    QCOMPARE(TindrelFormat::percent(0.5, QLocale(QLocale::Turkish, QLocale::Turkey)), QStringLiteral("%50"));
    QCOMPARE(TindrelFormat::percent(0.5, QLocale(QLocale::Chinese, QLocale::China)), QStringLiteral("50%"));
}

void tst_localization::weekdays_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("en") << "en" << QStringList{"M", "T", "W", "T", "F", "S", "S"};
    QTest::newRow("zh") << "zh_CN" << QStringList{"一", "二", "三", "四", "五", "六", "日"};
    QTest::newRow("ja") << "ja_JP" << QStringList{"月", "火", "水", "木", "金", "土", "日"};
}

void tst_localization::weekdays()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, expected);
    QCOMPARE(TindrelFormat::weekdays(QLocale(locale)), expected);
}

void tst_localization::monthDayAndYear_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<Date>("date");
    QTest::addColumn<QString>("monthDay");
    QTest::addColumn<QString>("monthYear");

    QTest::newRow("en") << "en" << QByteArray("UTC") << utc(2026, 3, 8) << "Mar 8" << "March 2026";
    QTest::newRow("en-GB") << "en_GB" << QByteArray("UTC") << utc(2026, 3, 8) << "8 Mar" << "March 2026";
    QTest::newRow("zh") << "zh_CN" << QByteArray("UTC") << utc(2026, 3, 8) << "3月8日" << "2026年3月";
    QTest::newRow("ja") << "ja_JP" << QByteArray("UTC") << utc(2026, 3, 8) << "3月8日" << "2026年3月";
    // The day is the zone's: 1 January 02:00 UTC is still 31 December in Los Angeles.
    QTest::newRow("zone decides the day") << "en" << QByteArray("America/Los_Angeles") << utc(2026, 1, 1, 2)
                                          << "Dec 31" << "December 2025";
}

void tst_localization::monthDayAndYear()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, zone);
    QFETCH(Date, date);
    QFETCH(QString, monthDay);
    QFETCH(QString, monthYear);
    const QTimeZone tz(zone);
    QCOMPARE(TindrelFormat::monthDay(date, QLocale(locale), tz), monthDay);
    QCOMPARE(TindrelFormat::monthYear(date, QLocale(locale), tz), monthYear);
}

void tst_localization::sharedFormattersKeepTheirFirstLocale()
{
    const Date date = utc(2026, 3, 8);
    const QString monthYear = TindrelFormat::monthYear(date);
    const QStringList weekdays = TindrelFormat::weekdays();
    QCOMPARE(weekdays.size(), 7);
    QCOMPARE(weekdays.first(), QStringLiteral("M"));
    TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("zh-CN")});
    QCOMPARE(TindrelFormat::monthYear(date), monthYear);
    QCOMPARE(TindrelFormat::weekdays(), weekdays);
    QCOMPARE(TindrelFormat::percent(0.5), QStringLiteral("50%"));
}

void tst_localization::subjectDisplayName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("general key") << "通用" << "General";
    QTest::newRow("general english") << "General" << "General";
    QTest::newRow("tutoring") << "补习" << "Tutoring";
    QTest::newRow("competitions") << "竞赛" << "Competitions";
    QTest::newRow("language study") << "语言学习" << "Language Study";
    QTest::newRow("other") << "其他" << "Other";
    QTest::newRow("other subject") << "其他科目" << "Other Subject";
    QTest::newRow("case differs") << "general" << "general";
    QTest::newRow("blanks around") << " 通用 " << " 通用 ";
    QTest::newRow("catalogue title") << "Physics" << "Physics";
    QTest::newRow("empty") << "" << "";
}

void tst_localization::subjectDisplayName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(TindrelFormat::subjectDisplayName(name), expected);
}

namespace {
/** A string table with one entry, standing in for the compiled catalogue. */
class OneEntryTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "TindrelFormat") == 0 && qstrcmp(source, "General") == 0)
            return QStringLiteral("通用科目");
        return {};
    }
    bool isEmpty() const override { return false; }
};
} // namespace

void tst_localization::subjectDisplayNameIsTranslated()
{
    OneEntryTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(TindrelFormat::subjectDisplayName(QStringLiteral("通用")), QStringLiteral("通用科目"));
    QCOMPARE(TindrelFormat::subjectDisplayName(QStringLiteral("General")), QStringLiteral("通用科目"));
    QCOMPARE(TindrelFormat::subjectDisplayName(QStringLiteral("补习")), QStringLiteral("Tutoring"));
    QCoreApplication::removeTranslator(&translator);
}

void tst_localization::bilingualPick_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zh-Hans") << QStringList{"zh-Hans"} << "中文" << "中文";
    QTest::newRow("zh-Hant") << QStringList{"zh-Hant"} << "中文" << "中文";
    QTest::newRow("zh-HK") << QStringList{"zh-HK"} << "中文" << "中文";
    QTest::newRow("en") << QStringList{"en"} << "中文" << "English";
    QTest::newRow("en-GB") << QStringList{"en-GB"} << "中文" << "English";
    QTest::newRow("ja") << QStringList{"ja"} << "中文" << "English";
    QTest::newRow("nothing preferred") << QStringList{} << "中文" << "English";
    QTest::newRow("empty chinese kept") << QStringList{"zh-CN"} << "" << "";
}

void tst_localization::bilingualPick()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, chinese);
    QFETCH(QString, expected);
    TindrelLocalization::setUiLanguagesOverride(uiLanguages);
    QCOMPARE(TindrelBilingualText::pick(QStringLiteral("English"), chinese), expected);
    // A locale with no language code is not Chinese.
    QCOMPARE(TindrelBilingualText::pick(QStringLiteral("English"), chinese, QLocale::c()), QStringLiteral("English"));
}

TINDREL_TEST_MAIN(tst_localization)
#include "tst_localization.moc"
