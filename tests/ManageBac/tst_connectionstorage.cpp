#include "TestMain.h"

#include "ManageBac/ManageBacConnectionStorage.h"
#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

class tst_connectionstorage : public QObject
{
    Q_OBJECT

    int m_changes = 0;
    NotificationCenter m_center;
    QTemporaryDir m_data;
    AppPaths m_paths{m_data.filePath(QStringLiteral("data")), AppPaths::defaultIdentifier};
    std::shared_ptr<TypedDefaults> m_defaults = std::make_shared<TypedDefaults>(m_data.filePath(QStringLiteral("Tindrel.ini")));
    ManageBacConnectionStorage m_storage{m_paths, m_defaults, &m_center};

    [[nodiscard]] QString filePath() const { return m_storage.filePath(); }
    static ManageBacConnectionSnapshot full()
    {
        ManageBacConnectionSnapshot s;
        s.schoolHost = u"school.managebac.com"_s;
        s.lastSyncDate = Date(789000000.25);
        s.courseCount = 6;
        s.taskCount = 40;
        s.detectedCurriculumRawValue = u"ib"_s;
        s.detectionConfidenceRawValue = u"high"_s;
        s.skippedItems = QStringList{u"Read messages"_s};
        s.attendanceOverview = ManageBacAttendanceOverview{10, 1, 0, 2, u"2026-03-02"_s, std::nullopt};
        s.connectionID = QUuid::createUuid();
        s.lastFullSyncDate = Date(789000000.5);
        s.lastSyncMode = ManageBacSyncMode::quick;
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(filePath(), m_paths.dataHome() + QStringLiteral("/Tindrel/ManageBacConnection.json"));
        m_center.addObserver(NotificationNames::manageBacConnectionDidChange, this,
                             [this](const QString &, const QVariantMap &) { ++m_changes; });
    }
    void cleanup()
    {
        QDir(m_paths.dataHome()).removeRecursively();
        m_defaults->remove(ManageBacConnectionStorage::legacyDefaultsKey());
        (void)m_defaults->sync();
        m_changes = 0;
    }

    void saveThenLoadGivesTheSameRecord()
    {
        QVERIFY(!m_storage.load());
        const auto record = full();
        m_storage.save(record);
        QCOMPARE(m_changes, 1);
        QVERIFY(QFileInfo::exists(filePath()));
        QVERIFY(m_defaults->kind(ManageBacConnectionStorage::legacyDefaultsKey()) == DefaultsKind::Absent);
        const auto loaded = m_storage.load();
        QVERIFY(loaded);
        QVERIFY(*loaded == record);
        QVERIFY(loaded->detectedCurriculum());
        QVERIFY(!QFile(filePath()).open(QIODevice::ReadOnly) || !QFile(filePath()).readAll().contains('\n'));
    }

    void onlyRequiredFields()
    {
        QVERIFY(AppPaths::writeFileAtomically(filePath(), R"({"schoolHost":"h","lastSyncDate":1.5,"courseCount":1,"taskCount":2})"));
        const auto loaded = m_storage.load();
        QVERIFY(loaded);
        QVERIFY(!loaded->connectionID && !loaded->lastSyncMode && !loaded->attendanceOverview);
        QVERIFY(AppPaths::writeFileAtomically(filePath(), R"({"schoolHost":"h","courseCount":1,"taskCount":2})"));
        QVERIFY(!m_storage.load());
    }

    void failedFileWriteKeepsTheDefaultsCopy()
    {
        // A file where the application's folder should be: the write fails even for root.
        QDir().mkpath(m_paths.dataHome());
        QFile blocker(m_paths.applicationFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        m_storage.save(full());
        QCOMPARE(m_changes, 1);
        QVERIFY(m_defaults->bytes(ManageBacConnectionStorage::legacyDefaultsKey()).value);
        QCOMPARE(m_storage.load()->schoolHost, u"school.managebac.com"_s);
    }

    void defaultsValueHidesTheFile()
    {
        m_storage.save(full());
        m_defaults->setBytes(ManageBacConnectionStorage::legacyDefaultsKey(), "garbage");
        (void)m_defaults->sync();
        QVERIFY(!m_storage.load());
        m_storage.clear();
        QVERIFY(!m_storage.load());
        QVERIFY(!QFileInfo::exists(filePath()));
        QCOMPARE(m_changes, 2);
        QVERIFY(AppPaths::writeFileAtomically(filePath(), "null"));
        QVERIFY(!m_storage.load());
    }

    void sameConnection()
    {
        ManageBacConnectionSnapshot a = full();
        ManageBacConnectionSnapshot b = a;
        QVERIFY(!a.belongsToSameConnection(std::nullopt));
        QVERIFY(a.belongsToSameConnection(b));
        b.connectionID.reset();
        QVERIFY(!a.belongsToSameConnection(b));
        a.connectionID.reset();
        QVERIFY(a.belongsToSameConnection(b));
        b.schoolHost = a.schoolHost.toUpper();
        QVERIFY(!a.belongsToSameConnection(b));
    }
};

TINDREL_TEST_MAIN(tst_connectionstorage)
#include "tst_connectionstorage.moc"
