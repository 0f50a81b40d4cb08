#include "Platform/NotificationCenter.h"

#include "TestMain.h"

#include <QtCore/QThread>
#include <QtTest/QSignalSpy>

class tst_notificationcenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deliversByName();
    void emptyNameObservesEverything();
    void removeObserver();
    void removalDuringDeliveryIsHonoured();
    void additionDuringDeliveryWaitsForTheNextPost();
    void contextEndsTheObservation();
    void postFromAnotherThreadArrivesOnTheMainThread();
    void defaultCenter();
};

void tst_notificationcenter::deliversByName()
{
    NotificationCenter center;
    QStringList calls;
    QVariantMap received;
    center.addObserver(QStringLiteral("TindrelTaskPersistence.saveFailed"), nullptr,
                       [&](const QString &name, const QVariantMap &info) {
                           calls << QStringLiteral("first:") + name;
                           received = info;
                       });
    center.addObserver(QStringLiteral("TindrelTaskPersistence.saveFailed"), nullptr,
                       [&](const QString &, const QVariantMap &) { calls << QStringLiteral("second"); });
    center.addObserver(QStringLiteral("tindrel.create-task"), nullptr,
                       [&](const QString &, const QVariantMap &) { calls << QStringLiteral("other"); });

    const QVariantMap info{{QStringLiteral("message"), QStringLiteral("disk full")}, {QStringLiteral("backup"), true}};
    center.post(QStringLiteral("TindrelTaskPersistence.saveFailed"), info);
    // Synchronous on the main thread, in the order the observers were added.
    QCOMPARE(calls, (QStringList{QStringLiteral("first:TindrelTaskPersistence.saveFailed"), QStringLiteral("second")}));
    QCOMPARE(received, info);

    calls.clear();
    center.post(QStringLiteral("tindrel.create-Task"));
    QVERIFY(calls.isEmpty());
}

void tst_notificationcenter::emptyNameObservesEverything()
{
    NotificationCenter center;
    QStringList names;
    center.addObserver(QString(), nullptr, [&](const QString &name, const QVariantMap &) { names << name; });
    QSignalSpy posted(&center, &NotificationCenter::posted);
    center.post(QStringLiteral("tindrel.open-task"));
    center.post(QStringLiteral("tindrel.open-sync"));
    QCOMPARE(names, (QStringList{QStringLiteral("tindrel.open-task"), QStringLiteral("tindrel.open-sync")}));
    QCOMPARE(posted.size(), 2);
}

void tst_notificationcenter::removeObserver()
{
    NotificationCenter center;
    int calls = 0;
    const auto token = center.addObserver(QStringLiteral("n"), nullptr, [&](const QString &, const QVariantMap &) { ++calls; });
    QVERIFY(token != 0);
    center.post(QStringLiteral("n"));
    center.removeObserver(token);
    center.removeObserver(token);
    center.post(QStringLiteral("n"));
    QCOMPARE(calls, 1);
}

void tst_notificationcenter::removalDuringDeliveryIsHonoured()
{
    NotificationCenter center;
    QStringList calls;
    NotificationCenter::ObserverToken second = 0;
    center.addObserver(QStringLiteral("n"), nullptr, [&](const QString &, const QVariantMap &) {
        calls << QStringLiteral("first");
        center.removeObserver(second);
    });
    second = center.addObserver(QStringLiteral("n"), nullptr,
                                [&](const QString &, const QVariantMap &) { calls << QStringLiteral("second"); });
    QObject context;
    center.addObserver(QStringLiteral("n"), &context, [&](const QString &, const QVariantMap &) {
        calls << QStringLiteral("third");
        center.removeObservers(&context);
    });
    center.post(QStringLiteral("n"));
    center.post(QStringLiteral("n"));
    QCOMPARE(calls, (QStringList{QStringLiteral("first"), QStringLiteral("third"), QStringLiteral("first")}));
}

void tst_notificationcenter::additionDuringDeliveryWaitsForTheNextPost()
{
    NotificationCenter center;
    int late = 0;
    bool added = false;
    center.addObserver(QStringLiteral("n"), nullptr, [&](const QString &, const QVariantMap &) {
        if (!added) {
            added = true;
            center.addObserver(QStringLiteral("n"), nullptr, [&](const QString &, const QVariantMap &) { ++late; });
        }
    });
    center.post(QStringLiteral("n"));
    QCOMPARE(late, 0);
    center.post(QStringLiteral("n"));
    QCOMPARE(late, 1);
}

void tst_notificationcenter::contextEndsTheObservation()
{
    NotificationCenter center;
    int calls = 0;
    {
        QObject context;
        center.addObserver(QStringLiteral("n"), &context, [&](const QString &, const QVariantMap &) { ++calls; });
        center.post(QStringLiteral("n"));
    }
    center.post(QStringLiteral("n"));
    QCOMPARE(calls, 1);

    // An observer that deletes its own context mid-delivery stops the others with that context.
    auto *owner = new QObject;
    QStringList order;
    center.addObserver(QStringLiteral("m"), owner, [&](const QString &, const QVariantMap &) {
        order << QStringLiteral("a");
        delete owner;
    });
    center.addObserver(QStringLiteral("m"), owner, [&](const QString &, const QVariantMap &) { order << QStringLiteral("b"); });
    center.post(QStringLiteral("m"));
    QCOMPARE(order, QStringList{QStringLiteral("a")});
}

void tst_notificationcenter::postFromAnotherThreadArrivesOnTheMainThread()
{
    NotificationCenter center;
    QThread *deliveredOn = nullptr;
    QVariantMap received;
    center.addObserver(QStringLiteral("tindrel.managebac.connectionDidChange"), nullptr,
                       [&](const QString &, const QVariantMap &info) {
                           deliveredOn = QThread::currentThread();
                           received = info;
                       });
    QSignalSpy posted(&center, &NotificationCenter::posted);
    std::unique_ptr<QThread> worker(QThread::create([&center] {
        center.post(QStringLiteral("tindrel.managebac.connectionDidChange"), {{QStringLiteral("n"), 3}});
    }));
    worker->start();
    QVERIFY(worker->wait(10000));
    // Queued, not run on the worker.
    QVERIFY(!deliveredOn);
    QVERIFY(posted.wait());
    QCOMPARE(deliveredOn, QThread::currentThread());
    QCOMPARE(received.value(QStringLiteral("n")).toInt(), 3);
}

void tst_notificationcenter::defaultCenter()
{
    NotificationCenter *center = NotificationCenter::defaultCenter();
    QCOMPARE(NotificationCenter::defaultCenter(), center);
    QCOMPARE(center->thread(), QCoreApplication::instance()->thread());
    int calls = 0;
    QObject context;
    center->addObserver(QStringLiteral("tindrel.create-task"), &context, [&](const QString &, const QVariantMap &) { ++calls; });
    center->post(QStringLiteral("tindrel.create-task"));
    QCOMPARE(calls, 1);
}

TINDREL_TEST_MAIN(tst_notificationcenter)
#include "tst_notificationcenter.moc"
