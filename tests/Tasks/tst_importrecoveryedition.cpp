#include "BackupFixture.h"
#include "TestMain.h"

#include "Models/TindrelPersistence.h"
#include "Platform/AppPaths.h"
#include "Tasks/ImportRecovery.h"

/** An edition whose application folder is "Tindrel-Zorv" keeps its store in "Tindrel". */
class tst_importrecoveryedition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editionRecognisesItsOwnStore()
    {
        QCoreApplication::instance()->setProperty("desktopFileName", QStringLiteral("com.quelmarsh.tindrel.zorv"));
        QCOMPARE(QFileInfo(AppPaths::standard().applicationFolder()).fileName(), QStringLiteral("Tindrel-Zorv"));
        auto container = TindrelPersistence::makeContainer();
        QVERIFY(container);
        ModelContext &context = *(*container)->mainContext();
        QVERIFY(ImportRecovery::isLiveStore(context));

        int reconciled = 0;
        int forgotten = 0;
        ImportRecovery::setServices({{}, [&] { ++forgotten; }, [&](const QList<TindrelTask *> &) { ++reconciled; }});
        auto ticket = ImportRecovery::begin(context);
        QVERIFY(ticket && *ticket);
        QCOMPARE((*ticket)->destination, ImportRecovery::url());
        QVERIFY(ImportRecovery::restore(context));
        QCOMPARE(reconciled, 1);
        QCOMPARE(forgotten, 1);
        QVERIFY(!QFileInfo::exists(ImportRecovery::url())); // the snapshot is used up
        ImportRecovery::setServices({});
    }
};

TINDREL_TEST_MAIN(tst_importrecoveryedition)
#include "tst_importrecoveryedition.moc"
