#include "Tasks/Detail/TindrelDurationFormatter.h"

#include "TestMain.h"

class tst_durationformatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << u"Not Set"_qs;
        QTest::newRow("negative") << qint64(-5) << u"Not Set"_qs;
        QTest::newRow("one minute") << qint64(1) << u"1 min"_qs;
        QTest::newRow("59") << qint64(59) << u"59 min"_qs;
        QTest::newRow("an hour") << qint64(60) << u"1 h"_qs;
        QTest::newRow("61") << qint64(61) << u"1 h 1 min"_qs;
        QTest::newRow("90") << qint64(90) << u"1 h 30 min"_qs;
        QTest::newRow("four hours") << qint64(240) << u"4 h"_qs;
    }
    void text()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, text);
        QCOMPARE(TindrelDurationFormatter::text(minutes), text);
    }
};

TINDREL_TEST_MAIN(tst_durationformatter)
#include "tst_durationformatter.moc"
