// API keys in the real Secret Service of the test session, through QtKeychain.
#include "FakeAIBackends.h"
#include "Intelligence/Core/AIServices.h"
#include "TestMain.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {
/** The real keyring for reads and removals, refusing every write as a locked keyring would. */
class RefusingWrites final : public AISecretStore
{
public:
    explicit RefusingWrites(AISecretStore *real) : m_real(real) {}
    QCoro::Task<Result<std::optional<QString>>> read(QString account) override { return m_real->read(std::move(account)); }
    QCoro::Task<Result<void>> write(QString, QString) override { co_return Failure{QStringLiteral("the keyring is locked")}; }
    QCoro::Task<Result<void>> remove(QString account) override { return m_real->remove(std::move(account)); }

private:
    AISecretStore *m_real;
};

QString newAccount() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }
} // namespace

class tst_aikeychain : public QObject
{
    Q_OBJECT

    QtKeychainSecretStore secrets;

    /** What a fresh start of the application reads from the keyring. */
    std::optional<QString> readBack(const QString &account)
    {
        AIAPIKeychain fresh(&secrets);
        QCoro::waitFor(fresh.preload({account}));
        return fresh.load(account);
    }

private slots:
    void keysRoundTripThroughTheKeyring()
    {
        AIAPIKeychain keys(&secrets);
        const QString account = newAccount(), other = newAccount();
        QVERIFY(QCoro::waitFor(keys.save(QStringLiteral("  sk-first \n"), account)));
        QCOMPARE(*keys.load(account), QStringLiteral("sk-first"));
        QCOMPARE(*readBack(account), QStringLiteral("sk-first"));

        QVERIFY(QCoro::waitFor(keys.save(QStringLiteral("sk-second"), account)));
        QVERIFY(QCoro::waitFor(keys.save(QStringLiteral("sk-other"), other)));
        QCOMPARE(*readBack(account), QStringLiteral("sk-second"));

        QVERIFY(QCoro::waitFor(keys.save(QStringLiteral("   "), account))); // a blank key removes the stored one
        QVERIFY(!keys.load(account));
        QVERIFY(!readBack(account));
        QCOMPARE(*readBack(other), QStringLiteral("sk-other"));
        QVERIFY(QCoro::waitFor(keys.remove(other)));
        QVERIFY(!readBack(other));
        QVERIFY(QCoro::waitFor(keys.remove(other))); // removing what is not there reports nothing
    }

    void aFailedWriteKeepsTheOldKey()
    {
        const QString account = newAccount();
        AIAPIKeychain keys(&secrets);
        QVERIFY(QCoro::waitFor(keys.save(QStringLiteral("sk-old"), account)));

        RefusingWrites locked(&secrets);
        AIAPIKeychain refused(&locked);
        QCoro::waitFor(refused.preload({account}));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not store an API key: the keyring is locked")));
        const auto saved = QCoro::waitFor(refused.save(QStringLiteral("sk-new"), account));
        QVERIFY(!saved);
        QCOMPARE(saved.error(), QStringLiteral("the keyring is locked"));
        QCOMPARE(*refused.load(account), QStringLiteral("sk-old"));
        QCOMPARE(*readBack(account), QStringLiteral("sk-old"));
        QVERIFY(QCoro::waitFor(keys.remove(account)));
    }

    // Runs itself again in a session whose bus has no keyring: keys read as absent, saving says why,
    // and nothing is written anywhere else.
    void withoutAKeyringNothingIsStored()
    {
        if (qEnvironmentVariableIsSet("TINDREL_NO_KEYRING")) {
            AIAPIKeychain keys(&secrets);
            const QString account = newAccount();
            const auto saved = QCoro::waitFor(keys.save(QStringLiteral("sk-nowhere"), account));
            QVERIFY(!saved);
            QVERIFY(saved.error().contains(QLatin1String("keyring")));
            QVERIFY(!keys.load(account));
            QVERIFY(!readBack(account));
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/tindrel-bus"));
        env.insert(QStringLiteral("TINDREL_NO_KEYRING"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_aikeychain"), QStringLiteral("withoutAKeyringNothingIsStored")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitCode() == 0, child.readAll().constData());
    }

    // The production wiring: no on-device model on this system and no local runtime until model
    // delivery hands one in; a remote profile's key comes from the keyring after start.
    void theApplicationsWiringAnswersHonestly()
    {
        QTemporaryDir folder;
        TypedDefaults defaults(folder.filePath(QStringLiteral("Tindrel.ini")));
        ManualClock clock;
        AIServices services(&clock, &defaults);
        QCoro::waitFor(services.start());
        QCOMPARE(services.backendStore()->appleAvailability(), AppleFoundationAvailability::unsupportedOS);
        services.backendStore()->select(AIActiveBackend::appleSiriLocal());
        const auto onDevice = aiWait(services.intelligence()->summarize(QStringLiteral("notice")));
        QCOMPARE(onDevice.error().code, AIErrorCode::appleUnavailable);
        QVERIFY(onDevice.error().description().contains(QLatin1String("no on-device model")));
        services.backendStore()->select(AIActiveBackend::localMLX());
        QCOMPARE(aiWait(services.intelligence()->summarize(QStringLiteral("notice"))).error().code, AIErrorCode::runtimeUnavailable);
        QCOMPARE(services.backendStore()->activeTitleParts(std::nullopt).tag, QStringLiteral("Not Installed"));
    }

    void theStoreSavesProfileKeysInTheKeyring()
    {
        AITestBackends backends(&secrets);
        const AIExternalAPIProfile p = backends.useRemote(QStringLiteral("https://h.example/v1"), QStringLiteral("sk-profile"));
        QCOMPARE(*readBack(p.account()), QStringLiteral("sk-profile"));
        // A restart: the store fills its key cache from the keyring before the first request.
        AIAPIKeychain restarted(&secrets);
        AIBackendStore reloaded(backends.defaults.get(), &restarted, &backends.engine);
        QCoro::waitFor(reloaded.loadKeys());
        QCOMPARE(*reloaded.apiKey(p.id), QStringLiteral("sk-profile"));
        QCoro::waitFor(reloaded.remove(p.id));
        QVERIFY(!readBack(p.account()));
    }
};

TINDREL_TEST_MAIN(tst_aikeychain)
#include "tst_aikeychain.moc"
