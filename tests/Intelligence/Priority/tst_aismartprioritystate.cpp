// The automatic/manual record per task over its file, and when an assessment may change a task.
#include "Intelligence/Priority/AIPriorityMode.h"
#include "PriorityFixture.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtTest/QSignalSpy>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {
QJsonObject readJson(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
}
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}
QString key(const TindrelTask *task)
{
    return task->id().toString(QUuid::WithoutBraces).toUpper();
}
} // namespace

class tst_aismartprioritystate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void manualAndAutomatic()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"), std::nullopt, 1);
        AISmartPriorityState state(f.root, &f.persistence);
        QVERIFY(state.followsAutomatic(*task, *f.defaults));
        state.markManual(task->id());
        QVERIFY(!state.followsAutomatic(*task, *f.defaults));
        QCOMPARE(readJson(f.file()).value(key(task)).toObject(), QJsonObject());
        QFile::remove(f.file());
        state.markManual(task->id()); // already manual: nothing is written
        QVERIFY(!QFile::exists(f.file()));

        state.enableAutomatic(*task);
        QCOMPARE(readJson(f.file()).value(key(task)).toObject().value(QStringLiteral("lastAppliedPriority")).toInt(), 1);
        QVERIFY(state.followsAutomatic(*task, *f.defaults));
        task->setImportance(2); // the student's own change, by any route
        QVERIFY(!state.followsAutomatic(*task, *f.defaults));

        // The record is read back, a null number as manual.
        TindrelTask *other = f.add(QStringLiteral("Lab"), std::nullopt);
        QJsonObject stored = readJson(f.file());
        stored.insert(key(other), QJsonObject{{QStringLiteral("lastAppliedPriority"), QJsonValue::Null}});
        writeFile(f.file(), QJsonDocument(stored).toJson());
        AISmartPriorityState reread(f.root, &f.persistence);
        QVERIFY(!reread.followsAutomatic(*other, *f.defaults));
        task->setImportance(1);
        QVERIFY(reread.followsAutomatic(*task, *f.defaults));
    }

    // A large learning space's record waits for the first question about it: the first page asks none.
    void theRecordIsReadAtTheFirstQuestion()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"), std::nullopt, 1);
        AISmartPriorityState state(f.root, &f.persistence);
        writeFile(f.file(), "{\"" + key(task).toLatin1() + "\":{}}");
        QVERIFY(!state.followsAutomatic(*task, *f.defaults));
    }

    void theMode()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"), std::nullopt);
        AISmartPriorityState state(f.root, &f.persistence);
        AIPriorityModeSetting mode(f.defaults);
        QSignalSpy changed(&mode, &AIPriorityModeSetting::changed);
        mode.setMode(AIPriorityMode::manual);
        QVERIFY(!state.followsAutomatic(*task, *f.defaults));
        mode.setMode(AIPriorityMode::manual);
        QCOMPARE(changed.size(), 1);
        f.defaults->setText(AIPriorityModeSetting::key, QStringLiteral("Manual"));
        QVERIFY(state.followsAutomatic(*task, *f.defaults));
        QCOMPARE(mode.mode(), AIPriorityMode::automatic);
    }

    void unreadableRecords_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("readable");
        constexpr qint64 limit = AISmartPriorityState::fileLimit;
        QTest::newRow("at the limit") << (QByteArray("{}") + QByteArray(limit - 2, ' ')) << true;
        QTest::newRow("a byte over") << (QByteArray("{}") + QByteArray(limit - 1, ' ')) << false;
        // What the writer leaves after 120,000 tasks were marked.
        QByteArray many = "{";
        for (int i = 0; i < 120000; ++i)
            many += '"' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toLatin1() + "\":{\"lastAppliedPriority\":1},";
        many.back() = '}';
        QTest::newRow("120,000 tasks") << many << true;
        QTest::newRow("not an object of entries") << QByteArray(R"({"X":5})") << false;
    }

    void unreadableRecords()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, readable);
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"), std::nullopt);
        writeFile(f.file(), content);
        AISmartPriorityState state(f.root, &f.persistence);
        QCOMPARE(state.followsAutomatic(*task, *f.defaults), readable);
        if (readable)
            return;
        QCOMPARE(state.errorMessage(), QStringLiteral("The task proposal contains invalid or unreviewed fields."));
        // A later mark never replaces the choices that could not be read.
        state.markManual(task->id());
        QFile file(f.file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
    }

    // The record is rewritten whole at each change: entries it does not know come through as they were.
    void aRewriteKeepsEveryEntry()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"), std::nullopt, 1);
        TindrelTask *other = f.add(QStringLiteral("Lab"), std::nullopt, 2);
        const QJsonObject before{
            {key(task), QJsonObject{{QStringLiteral("lastAppliedPriority"), 1}}},
            // Not this writer's spelling of a task's id: it names no task.
            {other->id().toString(QUuid::WithoutBraces), QJsonObject{{QStringLiteral("lastAppliedPriority"), 0}}},
            {QStringLiteral("a \"quoted\" key\\ with\ta tab and é"), QJsonObject()}};
        writeFile(f.file(), QJsonDocument(before).toJson());
        AISmartPriorityState state(f.root, &f.persistence);
        QVERIFY(state.followsAutomatic(*task, *f.defaults));
        QVERIFY(state.followsAutomatic(*other, *f.defaults));

        state.markManual(other->id());
        QFile file(f.file());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonObject after = QJsonDocument::fromJson(file.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QJsonObject expected = before;
        expected.insert(key(other), QJsonObject());
        QCOMPARE(after, expected);
        AISmartPriorityState reread(f.root, &f.persistence);
        QVERIFY(reread.followsAutomatic(*task, *f.defaults));
        QVERIFY(!reread.followsAutomatic(*other, *f.defaults));
    }

    void aLinkedFolderIsRefused()
    {
        PriorityFixture f;
        QDir().mkpath(f.dir.filePath(QStringLiteral("real")));
        QVERIFY(QFile::link(f.dir.filePath(QStringLiteral("real")), f.dir.filePath(QStringLiteral("linked"))));
        AISmartPriorityState state(f.dir.filePath(QStringLiteral("linked")), &f.persistence);
        QCOMPARE(state.errorMessage(), QStringLiteral("The AI storage location contains an unexpected symbolic link."));
    }

    void applyingAnAssessment()
    {
        PriorityFixture f;
        TindrelTask *task = f.add(QStringLiteral("Essay"), f.inHours(20), 0);
        AISmartPriorityState state(f.root, &f.persistence);
        const AIPriorityAssessment due(AIPriorityInput::fromTask(*task, true), std::nullopt, f.clock.now());
        QCOMPARE(due.recommendedPriority, 2);

        // Unsaved edits in the context, or a task changed since the assessment, leave it alone.
        TindrelTask *other = f.add(QStringLiteral("Other"), std::nullopt);
        other->setTitle(QStringLiteral("Other, renamed"));
        state.applyAutomatic(due, *task, f.context(), *f.defaults);
        QCOMPARE(task->importance(), 0);
        f.context().rollback();
        task->setTitle(QStringLiteral("Essay v2"));
        QVERIFY(f.context().save());
        state.applyAutomatic(due, *task, f.context(), *f.defaults);
        QCOMPARE(task->importance(), 0);

        const AIPriorityAssessment fresh(AIPriorityInput::fromTask(*task, true), std::nullopt, f.clock.now());
        state.applyAutomatic(fresh, *task, f.context(), *f.defaults);
        QCOMPARE(task->importance(), 2);
        QVERIFY(!f.context().hasChanges());
        QVERIFY(state.followsAutomatic(*task, *f.defaults));
        QCOMPARE(readJson(f.file()).value(key(task)).toObject().value(QStringLiteral("lastAppliedPriority")).toInt(), 2);
        // Applying what is already recorded and set writes nothing.
        QFile::remove(f.file());
        const AIPriorityAssessment again(AIPriorityInput::fromTask(*task, true), std::nullopt, f.clock.now());
        state.applyAutomatic(again, *task, f.context(), *f.defaults);
        QVERIFY(!QFile::exists(f.file()));
    }
};

TINDREL_TEST_MAIN(tst_aismartprioritystate)
#include "tst_aismartprioritystate.moc"
