#include "TestMain.h"

#include "ManageBac/ManageBacConnectionStorage.h"
#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

class tst_connectionstorage : public QObject
{
    Q_OBJECT

    int m_changes = 0;
    QObject m_observer;

    static QString filePath()
    {
        return QDir(AppPaths::standard().applicationFolder()).filePath(ManageBacConnectionStorage::fileName());
    }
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
        NotificationCenter::defaultCenter()->addObserver(ManageBacConnectionStorage::connectionDidChangeNotification(),
                                                         &m_observer, [this](const QString &, const QVariantMap &) { ++m_changes; });
    }
    void cleanup()
    {
        QDir(AppPaths::standard().dataHome()).removeRecursively();
        TypedDefaults defaults;
        defaults.remove(ManageBacConnectionStorage::legacyDefaultsKey());
        (void)defaults.sync();
        m_changes = 0;
    }

    void saveThenLoadGivesTheSameRecord()
    {
        QVERIFY(!ManageBacConnectionStorage::load());
        const auto record = full();
        ManageBacConnectionStorage::save(record);
        QCOMPARE(m_changes, 1);
        QVERIFY(QFileInfo::exists(filePath()));
        QVERIFY(TypedDefaults().kind(ManageBacConnectionStorage::legacyDefaultsKey()) == DefaultsKind::Absent);
        const auto loaded = ManageBacConnectionStorage::load();
        QVERIFY(loaded);
        QVERIFY(*loaded == record);
        QVERIFY(loaded->detectedCurriculum());
        QVERIFY(!QFile(filePath()).open(QIODevice::ReadOnly) || !QFile(filePath()).readAll().contains('\n'));
    }

    void onlyRequiredFields()
    {
        QVERIFY(AppPaths::writeFileAtomically(filePath(), R"({"schoolHost":"h","lastSyncDate":1.5,"courseCount":1,"taskCount":2})"));
        const auto loaded = ManageBacConnectionStorage::load();
        QVERIFY(loaded);
        QVERIFY(!loaded->connectionID && !loaded->lastSyncMode && !loaded->attendanceOverview);
        QVERIFY(AppPaths::writeFileAtomically(filePath(), R"({"schoolHost":"h","courseCount":1,"taskCount":2})"));
        QVERIFY(!ManageBacConnectionStorage::load());
    }

    void failedFileWriteKeepsTheDefaultsCopy()
    {
        // A file where the application's folder should be: the write fails even for root.
        QDir().mkpath(AppPaths::standard().dataHome());
        QFile blocker(AppPaths::standard().applicationFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ManageBacConnectionStorage::save(full());
        QCOMPARE(m_changes, 1);
        QVERIFY(TypedDefaults().bytes(ManageBacConnectionStorage::legacyDefaultsKey()).value);
        QCOMPARE(ManageBacConnectionStorage::load()->schoolHost, u"school.managebac.com"_s);
    }

    void defaultsValueHidesTheFile()
    {
        ManageBacConnectionStorage::save(full());
        TypedDefaults defaults;
        defaults.setBytes(ManageBacConnectionStorage::legacyDefaultsKey(), "garbage");
        (void)defaults.sync();
        QVERIFY(!ManageBacConnectionStorage::load());
        ManageBacConnectionStorage::clear();
        QVERIFY(!ManageBacConnectionStorage::load());
        QVERIFY(!QFileInfo::exists(filePath()));
        QCOMPARE(m_changes, 2);
        QVERIFY(AppPaths::writeFileAtomically(filePath(), "null"));
        QVERIFY(!ManageBacConnectionStorage::load());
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
