#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include "Onboarding/SubjectSelectionState.h"
#include "Platform/TypedDefaults.h"
#include "State/TindrelStorage.h"
#include "State/TindrelStore.h"
#include "TestMain.h"

// Finishing onboarding when the learning profile cannot be written.
class tst_learningprofilesave : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedSaveIsLoggedShownAndRetried();
};

void tst_learningprofilesave::failedSaveIsLoggedShownAndRetried()
{
    QTemporaryDir folder;
    // A plain file where the profile's folder should be: every write into it fails.
    const QString blocked = folder.filePath(QStringLiteral("Tindrel"));
    {
        QFile block(blocked);
        QVERIFY(block.open(QIODevice::WriteOnly));
    }
    const QString profilePath = blocked + QStringLiteral("/LearningProfile.json");
    auto defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    QList<QVariantMap> shown;
    const auto storage = TindrelStorage::persistent(profilePath, defaults, [&](const QVariantMap &info) { shown.append(info); });
    const auto noDelay = [](std::chrono::milliseconds, QObject *, std::function<void()>) {};

    TindrelStore store(storage, true, defaults, noDelay);
    store.updateUserName(QStringLiteral("Mei"));
    SubjectSelectionState page;
    page.setStore(&store);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tindrel could not save the learning profile: .+")));
    page.finish();
    QCOMPARE(store.phase(), TindrelPhase::dashboard);
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.constFirst().value(TindrelStorage::profileFailureInfoKey()).toBool());
    QVERIFY(!QFile::exists(profilePath));

    // The next launch opens the learning space, not onboarding.
    {
        TindrelStore relaunched(storage, true, defaults, noDelay);
        QCOMPARE(relaunched.phase(), TindrelPhase::dashboard);
        QCOMPARE(relaunched.userName(), QStringLiteral("Mei"));
    }

    // Once the folder can be written, the next save writes the file.
    QVERIFY(QFile::remove(blocked));
    store.updateUserName(QStringLiteral("Mei Chen"));
    QVERIFY(QFile::exists(profilePath));
    QCOMPARE(shown.size(), 1);
    TindrelStore fromFile(storage, true, defaults, noDelay);
    QCOMPARE(fromFile.userName(), QStringLiteral("Mei Chen"));
}

TINDREL_TEST_MAIN(tst_learningprofilesave)
#include "tst_learningprofilesave.moc"
