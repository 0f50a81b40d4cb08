#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "Onboarding/Entrance/EntranceFilmPlayer.h"
#include "TestMain.h"

class tst_entranceplayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void playsToTheEndOnce();
    void skipCompletesOnce();
    void pausesWhileInactive();
    void reducedMotionFromTheStart();
    void reducedMotionSwitchedOnEndsAtOnce();
    void removedBeforeTheEnd();
};

void tst_entranceplayer::playsToTheEndOnce()
{
    EntranceFilmPlayer player;
    QSignalSpy completed(&player, &EntranceFilmPlayer::completed);
    player.tick(50);
    player.tick(60);
    QCOMPARE(player.time(), 10.0);
    QVERIFY(completed.isEmpty());
    player.tick(70);
    QCOMPARE(player.time(), 15.3);
    QCOMPARE(completed.size(), 1);
    QVERIFY(player.hasCompleted());
    QVERIFY(!player.isRunning());
    player.tick(80);
    player.finish();
    QCOMPARE(completed.size(), 1);
}

void tst_entranceplayer::skipCompletesOnce()
{
    EntranceFilmPlayer player;
    QSignalSpy completed(&player, &EntranceFilmPlayer::completed);
    player.tick(1);
    player.tick(3);
    player.finish();
    player.finish();
    QCOMPARE(completed.size(), 1);
    // The clock stands at its end, so the frame draws fully faded out until the host removes it.
    QCOMPARE(player.time(), 15.3);
}

void tst_entranceplayer::pausesWhileInactive()
{
    EntranceFilmPlayer player;
    QSignalSpy running(&player, &EntranceFilmPlayer::runningChanged);
    player.tick(0);
    player.tick(5);
    player.setActive(false);
    QVERIFY(!player.isRunning());
    player.tick(605);
    player.setActive(true);
    QCOMPARE(running.size(), 2);
    player.tick(605.5);
    QCOMPARE(player.time(), 5.0);
    player.tick(606);
    QCOMPARE(player.time(), 5.5);
}

void tst_entranceplayer::reducedMotionFromTheStart()
{
    EntranceFilmPlayer player;
    player.setReduceMotion(true);
    QSignalSpy completed(&player, &EntranceFilmPlayer::completed);
    QVERIFY(!player.hasCompleted());
    player.tick(10);
    player.tick(10.3);
    QVERIFY(completed.isEmpty());
    player.tick(10.4);
    QCOMPARE(completed.size(), 1);
}

void tst_entranceplayer::reducedMotionSwitchedOnEndsAtOnce()
{
    EntranceFilmPlayer player;
    QSignalSpy completed(&player, &EntranceFilmPlayer::completed);
    player.tick(0);
    player.tick(4);
    player.setReduceMotion(true);
    QCOMPARE(completed.size(), 1);
    player.setReduceMotion(false);
    player.setReduceMotion(true);
    QCOMPARE(completed.size(), 1);

    // During the first frame no time has passed yet; the switch still ends the film.
    EntranceFilmPlayer first;
    QSignalSpy firstCompleted(&first, &EntranceFilmPlayer::completed);
    first.tick(7);
    QCOMPARE(first.time(), 0.0);
    first.setReduceMotion(true);
    QCOMPARE(firstCompleted.size(), 1);
}

void tst_entranceplayer::removedBeforeTheEnd()
{
    EntranceFilmPlayer player;
    QSignalSpy completed(&player, &EntranceFilmPlayer::completed);
    player.tick(0);
    player.tick(2);
    player.stop();
    QCOMPARE(player.time(), 15.3);
    QVERIFY(completed.isEmpty());
    QVERIFY(!player.hasCompleted());
}

TINDREL_TEST_MAIN(tst_entranceplayer)
#include "tst_entranceplayer.moc"
