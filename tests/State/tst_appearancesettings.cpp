#include "State/TindrelSettingsStorage.h"

#include "TestMain.h"

#include "Platform/TypedDefaults.h"
#include <QtCore/QTemporaryDir>

class tst_appearancesettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TypedDefaults> m_defaults;

private Q_SLOTS:
    void init()
    {
        static int n = 0;
        m_defaults = std::make_unique<TypedDefaults>(m_dir.filePath(QStringLiteral("d%1.ini").arg(++n)));
    }

    void defaultsWithoutSavedData()
    {
        const auto appearance = TindrelAppearanceStorage::load(*m_defaults);
        QCOMPARE(appearance.displayMode, TindrelDisplayMode::system);
        QCOMPARE(appearance.backgroundStyle, TindrelBackgroundStyle::aurora);
        QCOMPARE(appearance.accent, TindrelAccent::blue);
        const auto display = TindrelTaskDisplayStorage::load(*m_defaults);
        QCOMPARE(display.density, TindrelTaskDensity::comfortable);
        QCOMPARE(display.sortOrder, TindrelTaskSortOrder::smart);
        QVERIFY(display.showsCompletedTasks && display.showsProgressPercentage && display.showsNotes);
    }

    void appearanceDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");

        QTest::newRow("complete") << QByteArray(R"({"displayMode":"dark","backgroundStyle":"rose","accent":"pink"})") << true;
        QTest::newRow("extra members and other order")
            << QByteArray(R"({"accent":"pink","x":1,"backgroundStyle":"rose","displayMode":"dark"})") << true;
        QTest::newRow("unknown accent") << QByteArray(R"({"displayMode":"dark","backgroundStyle":"rose","accent":"teal"})") << false;
        QTest::newRow("missing background") << QByteArray(R"({"displayMode":"dark","accent":"pink"})") << false;
        QTest::newRow("wrong type") << QByteArray(R"({"displayMode":1,"backgroundStyle":"rose","accent":"pink"})") << false;
        QTest::newRow("case differs") << QByteArray(R"({"displayMode":"Dark","backgroundStyle":"rose","accent":"pink"})") << false;
        QTest::newRow("not an object") << QByteArray(R"(["dark","rose","pink"])") << false;
        QTest::newRow("not JSON") << QByteArray("dark") << false;
    }
    void appearanceDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        m_defaults->setBytes(QStringLiteral("tindrel.appearance"), json);
        const auto loaded = TindrelAppearanceStorage::load(*m_defaults);
        // All or nothing: one bad field gives the complete default record.
        const TindrelAppearanceSettings expected = decodes
            ? TindrelAppearanceSettings{TindrelDisplayMode::dark, TindrelBackgroundStyle::rose, TindrelAccent::pink}
            : TindrelAppearanceSettings::defaultValue();
        QVERIFY(loaded == expected);
        // Nothing is written back: the unreadable data stay until the next save.
        QCOMPARE(m_defaults->bytes(QStringLiteral("tindrel.appearance")).value, std::optional(json));
    }

    void taskDisplayDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        const QByteArray complete = R"({"density":"compact","sortOrder":"title","showsCompletedTasks":false,)"
                                    R"("showsProgressPercentage":false,"showsNotes":false})";
        QTest::newRow("complete") << complete << true;
        QTest::newRow("missing showsNotes")
            << QByteArray(R"({"density":"compact","sortOrder":"title","showsCompletedTasks":false,"showsProgressPercentage":false})")
            << false;
        QTest::newRow("switch as text")
            << QByteArray(complete).replace(R"("showsNotes":false)", R"("showsNotes":"false")") << false;
        QTest::newRow("switch as number") << QByteArray(complete).replace(R"("showsNotes":false)", R"("showsNotes":0)") << false;
        QTest::newRow("unknown sort order") << QByteArray(complete).replace("\"title\"", "\"course\"") << false;
        QTest::newRow("null density") << QByteArray(complete).replace("\"compact\"", "null") << false;
    }
    void taskDisplayDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        m_defaults->setBytes(QStringLiteral("tindrel.task-display.v1"), json);
        const auto loaded = TindrelTaskDisplayStorage::load(*m_defaults);
        const TindrelTaskDisplaySettings expected = decodes
            ? TindrelTaskDisplaySettings{TindrelTaskDensity::compact, TindrelTaskSortOrder::title, false, false, false}
            : TindrelTaskDisplaySettings::defaultValue();
        QVERIFY(loaded == expected);
    }

    void textInsteadOfDataLoadsTheDefaults()
    {
        m_defaults->setText(QStringLiteral("tindrel.appearance"),
                            QStringLiteral(R"({"displayMode":"dark","backgroundStyle":"rose","accent":"pink"})"));
        QVERIFY(TindrelAppearanceStorage::load(*m_defaults) == TindrelAppearanceSettings::defaultValue());
    }

    void everyCombinationRoundTrips()
    {
        for (auto mode : TindrelDisplayMode::allCases())
            for (auto style : TindrelBackgroundStyle::allCases())
                for (auto accent : TindrelAccent::allCases()) {
                    const TindrelAppearanceSettings saved{mode, style, accent};
                    TindrelAppearanceStorage::save(*m_defaults, saved);
                    QVERIFY(TindrelAppearanceStorage::load(*m_defaults) == saved);
                }
        for (auto density : TindrelTaskDensity::allCases())
            for (auto order : TindrelTaskSortOrder::allCases())
                for (int switches = 0; switches < 8; ++switches) {
                    const TindrelTaskDisplaySettings saved{density, order, bool(switches & 1), bool(switches & 2),
                                                           bool(switches & 4)};
                    TindrelTaskDisplayStorage::save(*m_defaults, saved);
                    QVERIFY(TindrelTaskDisplayStorage::load(*m_defaults) == saved);
                }
    }

    void storedFormIsCompactInFieldOrder()
    {
        QCOMPARE(TindrelAppearanceSettings::defaultValue().toJson(),
                 QByteArray(R"({"displayMode":"system","backgroundStyle":"aurora","accent":"blue"})"));
        QCOMPARE(TindrelTaskDisplaySettings::defaultValue().toJson(),
                 QByteArray(R"({"density":"comfortable","sortOrder":"smart","showsCompletedTasks":true,)"
                            R"("showsProgressPercentage":true,"showsNotes":true})"));
    }

    void displayModeForcesTheScheme()
    {
        QCOMPARE(TindrelDisplayMode(TindrelDisplayMode::system).prefersDark(), std::nullopt);
        QCOMPARE(TindrelDisplayMode(TindrelDisplayMode::light).prefersDark(), std::optional<bool>(false));
        QCOMPARE(TindrelDisplayMode(TindrelDisplayMode::dark).prefersDark(), std::optional<bool>(true));
    }
};

TINDREL_TEST_MAIN(tst_appearancesettings)
#include "tst_appearancesettings.moc"
