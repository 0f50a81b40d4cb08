#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QTest>

#include "Onboarding/OnboardingBrand.h"
#include "Onboarding/OnboardingCopy.h"
#include "TestMain.h"

namespace {

struct CatalogueEntry
{
    QString translation;
    bool finished = false;
};

// Messages of one context of a Linguist catalogue, by source text.
QHash<QString, CatalogueEntry> catalogueContext(const QString &file, const QString &context)
{
    QHash<QString, CatalogueEntry> messages;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&f);
    QString currentContext, source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"name") {
            currentContext = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation" && currentContext == context) {
            const bool unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
            messages.insert(source, {xml.readElementText(), !unfinished});
        }
    }
    return messages;
}

} // namespace

class tst_onboardingcopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void language_data();
    void language();
    void catalogueCarriesTheCopy_data();
    void catalogueCarriesTheCopy();
    void brandColours();
};

void tst_onboardingcopy::language_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("English") << "en_GB" << "Your learning, brought together.";
    QTest::newRow("Simplified Chinese") << "zh_CN" << "把学习，清晰地放在一起。";
    QTest::newRow("Traditional Chinese gets Simplified") << "zh_Hant_TW" << "把学习，清晰地放在一起。";
    QTest::newRow("Japanese") << "ja_JP" << "学びを、ひとつの場所に。";
    QTest::newRow("French") << "fr_FR" << "Your learning, brought together.";
    QTest::newRow("no language") << "C" << "Your learning, brought together.";
}

void tst_onboardingcopy::language()
{
    QFETCH(QString, locale);
    QFETCH(QString, subtitle);
    OnboardingCopy copy;
    copy.setLocaleName(locale);
    QCOMPARE(copy.subtitle(), subtitle);
}

void tst_onboardingcopy::catalogueCarriesTheCopy_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<int>("language");
    QTest::newRow("Japanese") << "tindrel_ja.ts" << 2;
    QTest::newRow("Simplified Chinese") << "tindrel_zh_CN.ts" << 1;
}

// Every text the pages carry in Japanese (and Chinese) is in the catalogue, finished and the same.
void tst_onboardingcopy::catalogueCarriesTheCopy()
{
    QFETCH(QString, catalogue);
    QFETCH(int, language);
    const auto messages = catalogueContext(QStringLiteral(TINDREL_I18N_DIR "/") + catalogue, QStringLiteral("OnboardingCopy"));
    QVERIFY2(!messages.isEmpty(), "the catalogue has no OnboardingCopy context");
    for (const OnboardingCopy::Entry &entry : OnboardingCopy::entries()) {
        const QString english = QString::fromUtf8(entry.english);
        const QString expected = QString::fromUtf8(language == 2 ? entry.japanese : entry.chinese);
        QVERIFY2(messages.contains(english), qPrintable(QStringLiteral("missing: ") + english));
        const CatalogueEntry found = messages.value(english);
        QVERIFY2(found.finished, qPrintable(QStringLiteral("unfinished: ") + english));
        QCOMPARE(found.translation, expected);
    }
}

void tst_onboardingcopy::brandColours()
{
    QCOMPARE(OnboardingBrand::background(true), QColor::fromRgbF(0.075f, 0.085f, 0.095f));
    QCOMPARE(OnboardingBrand::background(false), QColor::fromRgbF(0.955f, 0.968f, 0.975f));
    QCOMPARE(OnboardingBrand::accent(true), QColor::fromRgbF(0.49f, 0.77f, 0.80f));
    QCOMPARE(OnboardingBrand::accent(false), QColor::fromRgbF(0.20f, 0.48f, 0.55f));
}

TINDREL_TEST_MAIN(tst_onboardingcopy)
#include "tst_onboardingcopy.moc"
