#include "BackupFixture.h"
#include "TestMain.h"

#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Tasks/Backup/ImportRecovery.h"

/** An edition whose application folder is "Tindrel-Zorv" keeps its store in "Tindrel". */
class tst_importrecoveryedition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recoveryOverTheStoreFolderRecognisesTheLiveStore()
    {
        QCoreApplication::instance()->setProperty("desktopFileName", QStringLiteral("com.quelmarsh.tindrel.zorv"));
        const AppPaths paths = AppPaths::standard();
        QCOMPARE(QFileInfo(paths.applicationFolder()).fileName(), QStringLiteral("Tindrel-Zorv"));
        auto container = TindrelPersistence::makeContainer(AppPaths::standard().dataHome());
        QVERIFY(container);
        ModelContext &context = *(*container)->mainContext();
        NotificationCenter center;
        auto clock = std::make_shared<ManualClock>(Date(800000000));
        // Over the edition's own folder the live store is not recognised: the composition root
        // hands recovery the store's folder.
        AutomaticTaskBackup backup(paths.dataHome(), &center, backupDefaults(), clock.get());
        const auto calendar = [] { return Calendar(); };
        QVERIFY(!ImportRecovery(paths.applicationFolder(), &center, clock, calendar, &backup).isLiveStore(context));
        ImportRecovery recovery(paths.storeFolder(), &center, clock, calendar, &backup);
        QVERIFY(recovery.isLiveStore(context));

        int reconciled = 0;
        int forgotten = 0;
        recovery.setServices({{}, [&] { ++forgotten; }, [&](const QList<TindrelTask *> &) { ++reconciled; }});
        auto ticket = recovery.begin(context);
        QVERIFY(ticket && *ticket);
        QCOMPARE((*ticket)->destination, recovery.url());
        QVERIFY(recovery.restore(context));
        QCOMPARE(reconciled, 1);
        QCOMPARE(forgotten, 1);
        QVERIFY(!QFileInfo::exists(recovery.url())); // the snapshot is used up
    }
};

TINDREL_TEST_MAIN(tst_importrecoveryedition)
#include "tst_importrecoveryedition.moc"
