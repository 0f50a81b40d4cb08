// The window's two loops on a manual clock: download retries every 45 s, priority scans 20 s apart.
#include "Desktop/Window/MacBackgroundWork.h"
#include "Desktop/Window/MacLocalModelManagerUpkeep.h"
#include "Intelligence/Models/LocalAIModelManager.h"
#include "Intelligence/Models/LocalAIStorage.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/TypedDefaults.h"

#include "ModelFixture.h"
#include "RangeTestServer.h"
#include "EventLoopWait.h"
#include "TestMain.h"

#include <QtCore/QTemporaryDir>

namespace {
struct FakeModels : MacLocalModelUpkeep
{
    int restores = 0;
    int retries = 0;
    std::optional<QString> version;
    void restoreDownloads(std::function<void()> done) override
    {
        ++restores;
        done();
    }
    void retryInterruptedDownloads() override { ++retries; }
    std::optional<QString> modelVersionForRequest() const override { return version; }
};

/** Holds each scan open until the test finishes it, as a slow model would. */
struct FakeScanner : MacPriorityScanner
{
    QList<qsizetype> scanned;
    std::function<void()> running;
    void scan(const QList<TindrelTask *> &tasks, ModelContext &, std::function<void()> done) override
    {
        scanned << tasks.size();
        running = std::move(done);
    }
    void finish() { std::exchange(running, {})(); }
};
} // namespace

class tst_macbackgroundwork : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int run = 0;

private Q_SLOTS:
    void loops()
    {
        auto container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")),
                                                        TindrelPersistence::models()).value());
        ModelContext &context = *container->mainContext();
        for (int i = 0; i < 3; ++i) {
            auto task = std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("T"), QStringLiteral("Physics"),
                                                      TaskType::exam, std::nullopt, false, true,
                                                      ProgressState::percentage(0), QString(), Date(i), false,
                                                      std::nullopt, 1, std::nullopt);
            if (i == 2)
                task->setDeletedDate(Date(9));
            context.insert(std::move(task));
        }
        QVERIFY(context.save());
        auto defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d%1.ini").arg(++run)));
        auto clock = std::make_shared<ManualClock>(Date(100));
        FakeModels models;
        FakeScanner scanner;
        MacBackgroundWork work(clock.get(), defaults, &context, &models, &scanner);

        work.start();
        QCOMPARE(models.restores, 1);
        QCOMPARE(scanner.scanned, QList<qsizetype>{2}); // Recently Deleted is left out
        clock->advance(44);
        QCOMPARE(models.retries, 0);
        clock->advance(1);
        QCOMPARE(models.retries, 1);
        // The pause runs from the end of a scan: a slow scan lengthens the cycle.
        clock->advance(30);
        QCOMPARE(scanner.scanned.size(), 1);
        scanner.finish();
        clock->advance(19.9);
        QCOMPARE(scanner.scanned.size(), 1);
        clock->advance(0.1);
        QCOMPARE(scanner.scanned.size(), 2);
        scanner.finish();

        // Manual mode ends the loop at once; automatic again scans at once.
        defaults->setText(MacBackgroundWork::priorityModeKey, QStringLiteral("manual"));
        work.priorityScanKeyMayHaveChanged();
        clock->advance(100);
        QCOMPARE(scanner.scanned.size(), 2);
        defaults->setText(MacBackgroundWork::priorityModeKey, QStringLiteral("automatic"));
        work.priorityScanKeyMayHaveChanged();
        QCOMPARE(scanner.scanned.size(), 3);
        // A new model version restarts the loop; the cancelled loop's late completion schedules nothing.
        models.version = QStringLiteral("2.0");
        const auto stale = std::exchange(scanner.running, {});
        work.priorityScanKeyMayHaveChanged();
        QCOMPARE(scanner.scanned.size(), 4);
        stale();
        scanner.finish();
        clock->advance(20);
        QCOMPARE(scanner.scanned.size(), 5);
        scanner.finish();

        // Closing the window's content ends both loops.
        const int retries = models.retries;
        work.stop();
        clock->advance(600);
        QCOMPARE(models.retries, retries);
        QCOMPARE(scanner.scanned.size(), 5);
    }

    void manualModeNeverScans()
    {
        auto container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("m.store")),
                                                        TindrelPersistence::models()).value());
        auto defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d%1.ini").arg(++run)));
        defaults->setText(MacBackgroundWork::priorityModeKey, QStringLiteral("manual"));
        auto clock = std::make_shared<ManualClock>(Date(100));
        FakeModels models;
        FakeScanner scanner;
        MacBackgroundWork work(clock.get(), defaults, container->mainContext(), &models, &scanner);
        work.start();
        clock->advance(120);
        QVERIFY(scanner.scanned.isEmpty());
        QCOMPARE(models.retries, 2);
    }

    void upkeepResumesTheManagersInterruptedDownloads()
    {
        // A download the last run left unfinished, and a release host that is down at first.
        RangeTestServer server(QStringLiteral(TINDREL_MODEL_FIXTURES));
        const ModelFixture model;
        model.publish(server);
        bool down = true;
        server.hook = [&down](const RangeTestServer::Request &, int) {
            return down ? RangeTestServer::Answer{RangeTestServer::Fault::status, 503} : RangeTestServer::Answer{};
        };
        const LocalAIModelManifest manifest = model.manifest(server.origin());
        auto defaults = std::make_shared<TypedDefaults>(dir.filePath(QStringLiteral("d%1.ini").arg(++run)));
        defaults->setText(MacBackgroundWork::priorityModeKey, QStringLiteral("manual"));
        defaults->setText(LocalAIModelManager::resumeKey, QStringLiteral("[\"test-model\"]"));
        auto clock = std::make_shared<ManualClock>(Date(100));
        auto storage = std::make_shared<LocalAIStorage>(dir.filePath(QStringLiteral("AI-%1").arg(run)),
                                                        ModelFixture::transport(QStringLiteral(TINDREL_MODEL_FIXTURES)), clock,
                                                        [] { return AIModelResult<qint64>(qint64(1) << 40); });
        LocalAIModelManager manager(storage, clock, nullptr, {{manifest}, {}, defaults, {}, {}});
        MacLocalModelManagerUpkeep upkeep(&manager);
        auto container = std::move(ModelContainer::open(dir.filePath(QStringLiteral("u%1.store").arg(run)),
                                                        TindrelPersistence::models()).value());
        FakeScanner scanner;
        MacBackgroundWork work(clock.get(), defaults, container->mainContext(), &upkeep, &scanner);
        QCOMPARE(work.currentKey().modelVersion, std::nullopt);

        // The loop's start refreshes, then continues the download; it fails while the host is down
        // and stays on the list to resume.
        work.start();
        QTRY_VERIFY(manager.isRunning(manifest.id));
        // The engine's back-off waits run on the clock: a second passes at each look.
        // One evaluation per look: a macro that evaluates again to report would advance the clock
        // once more and could catch the next attempt starting.
        const auto stopped = [&] {
            clock->advance(1);
            return !manager.isRunning(manifest.id);
        };
        QVERIFY(EventLoopWait::until(stopped, 60000));
        QCOMPARE(manager.state(manifest.id)->kind, LocalAIModelState::Kind::failed);
        QVERIFY(defaults->text(LocalAIModelManager::resumeKey).valueOr({}).contains(QStringLiteral("test-model")));

        // The host is back: the next upkeep tick continues the download, which installs the model
        // the window's priority scan then keys on.
        down = false;
        clock->advance(MacBackgroundWork::upkeepInterval);
        QTRY_VERIFY_WITH_TIMEOUT(manager.state(manifest.id)->kind == LocalAIModelState::Kind::installed, 20000);
        QCOMPARE(defaults->text(LocalAIModelManager::resumeKey).valueOr({}), QStringLiteral("[]"));
        QCOMPARE(work.currentKey().modelVersion, std::optional(manifest.version));
        work.stop();
    }
};

TINDREL_TEST_MAIN(tst_macbackgroundwork)
#include "tst_macbackgroundwork.moc"
