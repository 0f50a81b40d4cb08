#include "Platform/TypedDefaults.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <limits>

Q_DECLARE_METATYPE(DefaultsKind)

class tst_typeddefaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void typesStayApart();
    void textRoundTrip_data();
    void textRoundTrip();
    void valuesRoundTrip();
    void persistsAcrossInstances();
    void foreignEntriesAreOther_data();
    void foreignEntriesAreOther();
    void removeMakesAbsent();
    void defaultFileIsUnderTheConfigHome();
    void settingsArePrivate_data();
    void settingsArePrivate();

private:
    QString m_path;
    QTemporaryDir m_dir;
    int m_round = 0;
};

void tst_typeddefaults::init()
{
    m_path = m_dir.filePath(QStringLiteral("defaults-%1.conf").arg(++m_round));
}

void tst_typeddefaults::typesStayApart()
{
    TypedDefaults defaults(m_path);
    defaults.setBoolean(QStringLiteral("flag"), true);
    defaults.setInteger(QStringLiteral("one"), 1);
    defaults.setText(QStringLiteral("digit"), QStringLiteral("1"));
    defaults.setBytes(QStringLiteral("blob"), QByteArray("1"));

    QCOMPARE(defaults.kind(QStringLiteral("flag")), DefaultsKind::Boolean);
    QCOMPARE(defaults.kind(QStringLiteral("one")), DefaultsKind::Integer);
    QCOMPARE(defaults.kind(QStringLiteral("digit")), DefaultsKind::Text);
    QCOMPARE(defaults.kind(QStringLiteral("blob")), DefaultsKind::Bytes);
    QCOMPARE(defaults.kind(QStringLiteral("missing")), DefaultsKind::Absent);

    QCOMPARE(defaults.boolean(QStringLiteral("flag")).value, std::optional<bool>(true));
    QVERIFY(defaults.integer(QStringLiteral("flag")).isOtherType());
    QVERIFY(defaults.boolean(QStringLiteral("one")).isOtherType());
    QVERIFY(defaults.integer(QStringLiteral("digit")).isOtherType());
    QVERIFY(defaults.text(QStringLiteral("blob")).isOtherType());
    QVERIFY(defaults.bytes(QStringLiteral("digit")).isOtherType());

    const DefaultsValue<qint64> missing = defaults.integer(QStringLiteral("missing"));
    QVERIFY(missing.isAbsent());
    QVERIFY(!missing.isOtherType());
    QCOMPARE(missing.valueOr(42), 42);
}

void tst_typeddefaults::textRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("json") << R"({"displayMode":"dark","accent":"blue"})";
    QTest::newRow("looks like a tag") << "int:5";
    QTest::newRow("looks like Qt's byte form") << "@ByteArray(abc)";
    QTest::newRow("ini syntax") << "a=b; c # d [e]\\f";
    QTest::newRow("lines") << "first\nsecond\r\n";
    QTest::newRow("blanks around") << "  padded  ";
    QTest::newRow("chinese") << "通用 · 其他科目";
    QTest::newRow("comma list") << "a, b, c";
}

void tst_typeddefaults::textRoundTrip()
{
    QFETCH(QString, text);
    {
        TypedDefaults defaults(m_path);
        defaults.setText(QStringLiteral("tindrel.lastSeenWhatsNewVersion"), text);
        QVERIFY(defaults.sync());
    }
    TypedDefaults reread(m_path);
    QCOMPARE(reread.text(QStringLiteral("tindrel.lastSeenWhatsNewVersion")).value, std::optional<QString>(text));
}

void tst_typeddefaults::valuesRoundTrip()
{
    const QByteArray binary("\0\x01\xff\n=@", 6);
    {
        TypedDefaults defaults(m_path);
        defaults.setInteger(QStringLiteral("min"), std::numeric_limits<qint64>::min());
        defaults.setInteger(QStringLiteral("max"), std::numeric_limits<qint64>::max());
        defaults.setBoolean(QStringLiteral("off"), false);
        defaults.setNumber(QStringLiteral("tenth"), 0.1);
        defaults.setNumber(QStringLiteral("infinite"), std::numeric_limits<double>::infinity());
        defaults.setBytes(QStringLiteral("binary"), binary);
        defaults.setBytes(QStringLiteral("nothing"), QByteArray());
        QVERIFY(defaults.sync());
    }
    TypedDefaults reread(m_path);
    QCOMPARE(*reread.integer(QStringLiteral("min")).value, std::numeric_limits<qint64>::min());
    QCOMPARE(*reread.integer(QStringLiteral("max")).value, std::numeric_limits<qint64>::max());
    QCOMPARE(reread.boolean(QStringLiteral("off")).value, std::optional<bool>(false));
    QCOMPARE(*reread.number(QStringLiteral("tenth")).value, 0.1);
    QCOMPARE(*reread.number(QStringLiteral("infinite")).value, std::numeric_limits<double>::infinity());
    QCOMPARE(*reread.bytes(QStringLiteral("binary")).value, binary);
    QCOMPARE(reread.kind(QStringLiteral("nothing")), DefaultsKind::Bytes);
    QCOMPARE(*reread.bytes(QStringLiteral("nothing")).value, QByteArray());
}

void tst_typeddefaults::persistsAcrossInstances()
{
    TypedDefaults first(m_path);
    first.setInteger(QStringLiteral("tindrel.acceptedPrivacyRevision"), 2);
    // A second instance over the same file sees the write before any sync.
    TypedDefaults second(m_path);
    QCOMPARE(*second.integer(QStringLiteral("tindrel.acceptedPrivacyRevision")).value, 2);
    QVERIFY(first.sync());
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("tindrel.acceptedPrivacyRevision=int:2"));
}

void tst_typeddefaults::foreignEntriesAreOther_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("untagged number") << QByteArray("key=5");
    QTest::newRow("untagged Boolean") << QByteArray("key=true");
    QTest::newRow("Qt list") << QByteArray("key=a, b");
    QTest::newRow("Qt bytes") << QByteArray("key=@ByteArray(abc)");
    QTest::newRow("integer tag, not a number") << QByteArray("key=int:five");
    QTest::newRow("Boolean tag, not a Boolean") << QByteArray("key=bool:yes");
    QTest::newRow("bytes tag, not base64") << QByteArray("key=bytes:*?*");
    QTest::newRow("unknown tag") << QByteArray("key=date:2026");
}

void tst_typeddefaults::foreignEntriesAreOther()
{
    QFETCH(QByteArray, line);
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\n" + line + "\n");
    }
    TypedDefaults defaults(m_path);
    QCOMPARE(defaults.kind(QStringLiteral("key")), DefaultsKind::Other);
    QVERIFY(defaults.contains(QStringLiteral("key")));
    QVERIFY(defaults.integer(QStringLiteral("key")).isOtherType());
    QVERIFY(defaults.boolean(QStringLiteral("key")).isOtherType());
    QVERIFY(defaults.text(QStringLiteral("key")).isOtherType());
    QVERIFY(defaults.bytes(QStringLiteral("key")).isOtherType());
}

void tst_typeddefaults::removeMakesAbsent()
{
    TypedDefaults defaults(m_path);
    defaults.setText(QStringLiteral("tindrel.learningProfile.v1"), QStringLiteral("{}"));
    defaults.setText(QStringLiteral("tindrel.learningProfile.v2"), QStringLiteral("{}"));
    defaults.remove(QStringLiteral("tindrel.learningProfile.v1"));
    QVERIFY(defaults.text(QStringLiteral("tindrel.learningProfile.v1")).isAbsent());
    QVERIFY(defaults.sync());
    TypedDefaults reread(m_path);
    QVERIFY(reread.text(QStringLiteral("tindrel.learningProfile.v1")).isAbsent());
    QVERIFY(!reread.text(QStringLiteral("tindrel.learningProfile.v2")).isAbsent());
}

void tst_typeddefaults::defaultFileIsUnderTheConfigHome()
{
    TypedDefaults defaults;
    QCOMPARE(defaults.filePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindrel/Tindrel.ini"));
}

void tst_typeddefaults::settingsArePrivate_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("created") << false;
    // What this version left behind: folder 0755, file 0644, holding a value.
    QTest::newRow("left readable by everyone") << true;
}

void tst_typeddefaults::settingsArePrivate()
{
    QFETCH(bool, existing);
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tindrel");
    const QString file = folder + QStringLiteral("/Tindrel.ini");
    QVERIFY(QDir(folder).removeRecursively());
    constexpr auto everyoneReads = QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (existing) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | everyoneReads | QFileDevice::ExeGroup | QFileDevice::ExeOther));
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\ntindrel.kept=text:yes\n");
        ini.close();
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | everyoneReads));
    }
    const auto othersAccess = QFileDevice::Permissions(0x0077);
    {
        TypedDefaults defaults;
        QCOMPARE(QFileInfo(folder).permissions() & othersAccess, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(file).permissions() & othersAccess, QFileDevice::Permissions());
        if (existing)
            QCOMPARE(defaults.text(QStringLiteral("tindrel.kept")).value, std::optional(QStringLiteral("yes")));
        defaults.setText(QStringLiteral("tindrel.school.proxy"), QStringLiteral("proxy.school.example:3128"));
        QVERIFY(defaults.sync());
    }
    // QSettings replaces the file on writing; the replacement stays private.
    QCOMPARE(QFileInfo(file).permissions() & othersAccess, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(folder).permissions() & othersAccess, QFileDevice::Permissions());
    QCOMPARE(TypedDefaults().text(QStringLiteral("tindrel.school.proxy")).value,
             std::optional(QStringLiteral("proxy.school.example:3128")));
}

TINDREL_TEST_MAIN(tst_typeddefaults)
#include "tst_typeddefaults.moc"
