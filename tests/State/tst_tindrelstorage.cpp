#include "State/TindrelStorage.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include "Platform/TypedDefaults.h"
#include <QtCore/QTemporaryDir>

namespace {
// Spacing and key order no encoder of ours would produce: moving it must keep every byte.
const QByteArray legacyBytes = R"({ "totalTasks": 3, "name": "Mei",  "curriculum": "igcse", "subjects": ["Mathematics"],)"
                               R"( "extraLearning": ["竞赛"], "completedTasks": 1 })";
} // namespace

class tst_tindrelstorage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<TypedDefaults> m_defaults;
    QList<QVariantMap> m_failures;

    QString profilePath() const { return m_dir->filePath(QStringLiteral("data/Tindrel/LearningProfile.json")); }
    TindrelStorage storage(std::optional<QString> path)
    {
        return TindrelStorage::persistent(path, m_defaults, [this](const QVariantMap &info) { m_failures.append(info); });
    }
    QByteArray fileBytes() const
    {
        QFile file(profilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A plain file where the folder should be: nothing can be written below it.
    void blockDataFolder() const
    {
        QDir().mkpath(m_dir->filePath(QStringLiteral("data")));
        QFile blocker(m_dir->filePath(QStringLiteral("data/Tindrel")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_shared<TypedDefaults>(m_dir->filePath(QStringLiteral("defaults.ini")));
        m_failures.clear();
    }

    void legacyKeyMovesByteForByte()
    {
        m_defaults->setBytes(TindrelStorage::legacyDefaultsKey(), legacyBytes);
        const auto loaded = storage(profilePath()).loadProfile();
        QVERIFY(loaded);
        QCOMPARE(loaded->name, QStringLiteral("Mei"));
        QCOMPARE(loaded->curriculum, Curriculum::igcse);
        QCOMPARE(fileBytes(), legacyBytes);
        QVERIFY(!m_defaults->contains(TindrelStorage::legacyDefaultsKey()));
        QCOMPARE(QFile::permissions(profilePath()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        // The next load reads the file.
        const auto again = storage(profilePath()).loadProfile();
        QVERIFY(again);
        QVERIFY(*again == *loaded);
    }

    void legacyKeyStaysWhenTheFileCannotBeWritten_data()
    {
        QTest::addColumn<bool>("absentPath");
        QTest::newRow("folder not creatable") << false;
        QTest::newRow("no data folder") << true;
    }
    void legacyKeyStaysWhenTheFileCannotBeWritten()
    {
        QFETCH(bool, absentPath);
        blockDataFolder();
        m_defaults->setBytes(TindrelStorage::legacyDefaultsKey(), legacyBytes);
        const auto loaded = storage(absentPath ? std::nullopt : std::optional(profilePath())).loadProfile();
        QVERIFY(loaded);
        QCOMPARE(loaded->name, QStringLiteral("Mei"));
        QCOMPARE(m_defaults->bytes(TindrelStorage::legacyDefaultsKey()).value, std::optional(legacyBytes));
        QVERIFY(m_failures.isEmpty()); // a load never reports
    }

    void unreadableLegacyValueFallsBackToTheFile_data()
    {
        QTest::addColumn<QVariant>("legacy");
        QTest::newRow("bytes that are no profile") << QVariant(QByteArray("{\"name\":1}"));
        QTest::newRow("a value of another kind") << QVariant(42);
        QTest::newRow("a profile stored as text") << QVariant(QString::fromUtf8(legacyBytes));
    }
    void unreadableLegacyValueFallsBackToTheFile()
    {
        QFETCH(QVariant, legacy);
        const LearningProfile onFile{QStringLiteral("Ana"), Curriculum::ib, {QStringLiteral("TOK")}, {}, 12, 15};
        storage(profilePath()).saveProfile(onFile);
        if (legacy.typeId() == QMetaType::QByteArray)
            m_defaults->setBytes(TindrelStorage::legacyDefaultsKey(), legacy.toByteArray());
        else if (legacy.typeId() == QMetaType::Int)
            m_defaults->setInteger(TindrelStorage::legacyDefaultsKey(), legacy.toInt());
        else
            m_defaults->setText(TindrelStorage::legacyDefaultsKey(), legacy.toString());
        const auto loaded = storage(profilePath()).loadProfile();
        QVERIFY(loaded);
        QVERIFY(*loaded == onFile);
        QVERIFY(m_defaults->contains(TindrelStorage::legacyDefaultsKey()));
    }

    void startUpReadMakesTheProfilePrivate()
    {
        const QString folder = QFileInfo(profilePath()).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        storage(profilePath()).saveProfile(*LearningProfile::fromJson(legacyBytes));
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
            | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(profilePath(), readable));
        QVERIFY(QFile::setPermissions(folder, readable | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther));

        QVERIFY(storage(profilePath()).loadProfile());
        QCOMPARE(QFile::permissions(profilePath()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(QFile::permissions(folder), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                                 | QFile::WriteUser | QFile::ExeUser);
    }

    void missingOrBrokenFileLoadsNothing()
    {
        TindrelStorage missing = storage(profilePath());
        QVERIFY(!missing.loadProfile());
        QCOMPARE(missing.setAsideProfile(), std::nullopt);
        QVERIFY(!storage(std::nullopt).loadProfile());
        QDir().mkpath(QFileInfo(profilePath()).absolutePath());
        QFile file(profilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"name\": \"Mei\", \"curric");
        file.close();
        // A damaged profile is kept aside, whole, before anything can write over it.
        TindrelStorage damaged = storage(profilePath());
        QVERIFY(!damaged.loadProfile());
        const std::optional<QString> keptAs = damaged.setAsideProfile();
        QVERIFY(keptAs && keptAs->startsWith(QStringLiteral("LearningProfile-damaged-")));
        QVERIFY(!QFileInfo::exists(profilePath()));
        QFile kept(QFileInfo(profilePath()).dir().filePath(*keptAs));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("{\"name\": \"Mei\", \"curric"));
        damaged.saveProfile(LearningProfile{QStringLiteral("Mei"), Curriculum::ib, {}, {}, 0, 0});
        QVERIFY(kept.exists());
        QVERIFY(damaged.loadProfile());
        QCOMPARE(damaged.setAsideProfile(), std::nullopt);
    }

    void failedSaveKeepsTheProfileUnderTheLegacyKey()
    {
        blockDataFolder();
        const LearningProfile profile{QStringLiteral("Kai"), Curriculum::ib, {QStringLiteral("EE")}, {}, 12, 15};
        storage(profilePath()).saveProfile(profile);
        QCOMPARE(m_defaults->bytes(TindrelStorage::legacyDefaultsKey()).value, std::optional(profile.toJson()));
        QCOMPARE(m_failures.size(), 1);
        QVERIFY(m_failures.first().value(QStringLiteral("message")).typeId() == QMetaType::QString);
        QVERIFY(!m_failures.first().value(QStringLiteral("message")).toString().isEmpty());
        QCOMPARE(m_failures.first().value(TindrelStorage::profileFailureInfoKey()), QVariant(true));
        QVERIFY(!m_failures.first().contains(QStringLiteral("backup")));

        // Found again by the next load, through the key.
        const auto loaded = storage(profilePath()).loadProfile();
        QVERIFY(loaded);
        QVERIFY(*loaded == profile);
    }

    void successfulSaveRemovesTheLegacyKey()
    {
        m_defaults->setBytes(TindrelStorage::legacyDefaultsKey(), QByteArray("stale"));
        const LearningProfile profile{QStringLiteral("Kai"), Curriculum::igcse, {}, {}, 12, 15};
        storage(profilePath()).saveProfile(profile);
        QCOMPARE(fileBytes(), profile.toJson());
        QVERIFY(!m_defaults->contains(TindrelStorage::legacyDefaultsKey()));
        QVERIFY(m_failures.isEmpty());
    }

    void clearRemovesFileAndKey()
    {
        storage(profilePath()).saveProfile(LearningProfile{QStringLiteral("Kai"), Curriculum::ib, {}, {}, 12, 15});
        m_defaults->setBytes(TindrelStorage::legacyDefaultsKey(), QByteArray("x"));
        storage(profilePath()).clearProfile();
        QVERIFY(!QFile::exists(profilePath()));
        QVERIFY(!m_defaults->contains(TindrelStorage::legacyDefaultsKey()));
        // With no file present the key still goes.
        m_defaults->setBytes(TindrelStorage::legacyDefaultsKey(), QByteArray("x"));
        storage(profilePath()).clearProfile();
        QVERIFY(!m_defaults->contains(TindrelStorage::legacyDefaultsKey()));
    }

    void hasExistingProfile()
    {
        QVERIFY(!TindrelStorage::hasExistingProfile(*m_defaults, profilePath()));
        QVERIFY(!TindrelStorage::hasExistingProfile(*m_defaults, std::nullopt));
        m_defaults->setText(TindrelStorage::legacyDefaultsKey(), QStringLiteral("not a profile"));
        QVERIFY(TindrelStorage::hasExistingProfile(*m_defaults, std::nullopt));
        m_defaults->remove(TindrelStorage::legacyDefaultsKey());
        QDir().mkpath(QFileInfo(profilePath()).absolutePath());
        QFile empty(profilePath());
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QVERIFY(TindrelStorage::hasExistingProfile(*m_defaults, profilePath()));
    }

    void folderName_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("folder");
        QTest::newRow("standard") << QStringLiteral("com.quelmarsh.tindrel") << QStringLiteral("Tindrel");
        QTest::newRow("edition") << QStringLiteral("com.quelmarsh.zorv.tindrel") << QStringLiteral("Tindrel-Zorv");
        QTest::newRow("upper-case Z") << QStringLiteral("com.quelmarsh.Zorv") << QStringLiteral("Tindrel");
        QTest::newRow("none") << QString() << QStringLiteral("Tindrel");
    }
    void folderName()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, folder);
        QCOMPARE(TindrelStorage::profilePath(identifier, {QStringLiteral("/a"), QStringLiteral("/b")}),
                 std::optional(QStringLiteral("/a/") + folder + QStringLiteral("/LearningProfile.json")));
        QCOMPARE(TindrelStorage::profilePath(identifier, {}), std::nullopt);
    }
};

TINDREL_TEST_MAIN(tst_tindrelstorage)
#include "tst_tindrelstorage.moc"
