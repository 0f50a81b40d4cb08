#include "Platform/FormatString.h"

#include "TestMain.h"

#include <limits>

class tst_formatstring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fill_data();
    void fill();
    void argumentsAreNotExpandedAgain();
    void numbersFollowTheLocale();
};

void tst_formatstring::fill_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("expected");

    QTest::newRow("object") << "Add %@" << QVariantList{QStringLiteral("Physics")} << "Add Physics";
    QTest::newRow("two 64-bit") << "%lld / %lld" << QVariantList{3, 12} << "3 / 12";
    QTest::newRow("long") << "%ld left" << QVariantList{qlonglong(-4)} << "-4 left";
    QTest::newRow("no grouping without flag") << "%d" << QVariantList{1234567} << "1234567";
    QTest::newRow("zero padded") << "%04d-%02d-%02d" << QVariantList{2026, 3, 8} << "2026-03-08";
    QTest::newRow("zero pad after sign") << "%05d" << QVariantList{-42} << "-0042";
    QTest::newRow("width right") << "[%4d]" << QVariantList{7} << "[   7]";
    QTest::newRow("width left") << "[%-4d]" << QVariantList{7} << "[7   ]";
    QTest::newRow("plus") << "%+d" << QVariantList{7} << "+7";
    QTest::newRow("64-bit min") << "%lld" << QVariantList{std::numeric_limits<qlonglong>::min()}
                                << "-9223372036854775808";
    QTest::newRow("padded 64-bit") << ".part-%03lld" << QVariantList{7} << ".part-007";
    QTest::newRow("hex byte") << "%02x" << QVariantList{10} << "0a";
    QTest::newRow("hex of negative int") << "%x" << QVariantList{-1} << "ffffffff";
    QTest::newRow("hex upper alt") << "%#X" << QVariantList{255} << "0XFF";
    QTest::newRow("one decimal") << "%.1f tok/s" << QVariantList{12.345} << "12.3 tok/s";
    QTest::newRow("two decimals") << "%.2f s" << QVariantList{0.5} << "0.50 s";
    QTest::newRow("default precision") << "%f" << QVariantList{1.5} << "1.500000";
    QTest::newRow("integer as double") << "%.1f" << QVariantList{3} << "3.0";
    QTest::newRow("double as integer truncates") << "%d" << QVariantList{3.9} << "3";
    QTest::newRow("negative zero") << "%.1f" << QVariantList{-0.0} << "-0.0";
    QTest::newRow("infinity") << "%.1f" << QVariantList{std::numeric_limits<double>::infinity()} << "inf";
    QTest::newRow("percent sign") << "100%% done, %d%%" << QVariantList{5} << "100% done, 5%";
    QTest::newRow("positional swap") << "%2$@ before %1$@" << QVariantList{QStringLiteral("A"), QStringLiteral("B")}
                                     << "B before A";
    QTest::newRow("positional repeat") << "%1$lld of %1$lld" << QVariantList{4} << "4 of 4";
    QTest::newRow("positional number") << "%2$lld tasks for %1$@" << QVariantList{QStringLiteral("Maths"), 3}
                                       << "3 tasks for Maths";
    QTest::newRow("missing argument kept") << "%@ and %@" << QVariantList{QStringLiteral("one")} << "one and %@";
    QTest::newRow("unknown conversion kept") << "50%z" << QVariantList{} << "50%z";
    QTest::newRow("trailing percent") << "50%" << QVariantList{} << "50%";
    QTest::newRow("number under object") << "Tindrel %@" << QVariantList{2} << "Tindrel 2";
    QTest::newRow("text precision") << "%.3s" << QVariantList{QStringLiteral("abcdef")} << "abc";
    QTest::newRow("character") << "%c" << QVariantList{0x4E2D} << "中";
    QTest::newRow("non-BMP text") << "%@!" << QVariantList{QStringLiteral("😀")} << "😀!";
}

void tst_formatstring::fill()
{
    QFETCH(QString, format);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(FormatString::fill(format, arguments, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
}

void tst_formatstring::argumentsAreNotExpandedAgain()
{
    const QLocale en(QLocale::English);
    // A text that itself holds placeholders is copied as it is, whatever follows it.
    QCOMPARE(FormatString::fill(QStringLiteral("%1$@ / %2$@"),
                                {QStringLiteral("%2$@"), QStringLiteral("%1$@ %@ %%")}, en),
             QStringLiteral("%2$@ / %1$@ %@ %%"));
    QCOMPARE(FormatString::fill(QStringLiteral("%@ then %@"), {QStringLiteral("%@"), QStringLiteral("x")}, en),
             QStringLiteral("%@ then x"));
    // Qt's arg() would turn "%1" inside the first argument into the second.
    QCOMPARE(FormatString::fill(QStringLiteral("%@: %@"), {QStringLiteral("50%1"), QStringLiteral("B")}, en),
             QStringLiteral("50%1: B"));
}

void tst_formatstring::numbersFollowTheLocale()
{
    const QLocale de(QLocale::German, QLocale::Germany);
    QCOMPARE(FormatString::fill(QStringLiteral("%.1f"), {2.5}, de), QStringLiteral("2,5"));
    QCOMPARE(FormatString::fill(QStringLiteral("%d"), {1234567}, de), QStringLiteral("1234567"));
    QCOMPARE(FormatString::fill(QStringLiteral("%'d"), {1234567}, de), QStringLiteral("1.234.567"));
    QCOMPARE(FormatString::fill(QStringLiteral("%'.2f"), {1234.5}, QLocale(QLocale::English)),
             QStringLiteral("1,234.50"));
    // Hex is a byte pattern, never localised.
    QCOMPARE(FormatString::fill(QStringLiteral("%02x"), {171}, QLocale(QLocale::Arabic, QLocale::Egypt)),
             QStringLiteral("ab"));
}

TINDREL_TEST_MAIN(tst_formatstring)
#include "tst_formatstring.moc"
