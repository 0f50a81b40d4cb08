#include "Platform/AppPaths.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

namespace {

int mode(const QString &path)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_apppaths : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void folderNames_data();
    void folderNames();
    void standardUsesTheXdgDataHome();
    void ensureFolderIsPrivate();
    void ensureFolderRefusesAFileInTheWay();
    void writeFileAtomically();
    void writeReplacesAndTightens();
    void failedWriteKeepsWhatWasThere();
    void result();

private:
    QTemporaryDir m_dir;
};

void tst_apppaths::initTestCase()
{
    // Modes must come from the code, not from a friendly umask.
    ::umask(0);
    QVERIFY(m_dir.isValid());
}

void tst_apppaths::folderNames_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("folder");
    QTest::newRow("default") << "com.quelmarsh.tindrel" << "Tindrel";
    QTest::newRow("zorv edition") << "com.quelmarsh.tindrel.zorv" << "Tindrel-Zorv";
    QTest::newRow("zorv in the middle") << "com.quelmarsh.zorv.tindrel" << "Tindrel-Zorv";
    QTest::newRow("zorv without dot") << "com.quelmarsh.tindrelzorv" << "Tindrel";
    QTest::newRow("case matters") << "com.quelmarsh.tindrel.Zorv" << "Tindrel";
    QTest::newRow("empty") << "" << "Tindrel";
}

void tst_apppaths::folderNames()
{
    QFETCH(QString, identifier);
    QFETCH(QString, folder);
    QCOMPARE(AppPaths::applicationFolderName(identifier), folder);
    const AppPaths paths(QStringLiteral("/data/home/"), identifier);
    QCOMPARE(paths.applicationFolder(), QStringLiteral("/data/home/") + folder);
    QCOMPARE(paths.storeFolder(), QStringLiteral("/data/home/Tindrel"));
}

void tst_apppaths::standardUsesTheXdgDataHome()
{
    const AppPaths paths = AppPaths::standard();
    QCOMPARE(paths.dataHome(), QDir::cleanPath(qEnvironmentVariable("XDG_DATA_HOME")));
    // A core application has no desktop file name.
    QCOMPARE(paths.identifier(), QStringLiteral("com.quelmarsh.tindrel"));
    QCOMPARE(paths.applicationFolder(), paths.dataHome() + QStringLiteral("/Tindrel"));
}

void tst_apppaths::ensureFolderIsPrivate()
{
    const QString existing = m_dir.filePath(QStringLiteral("existing"));
    QVERIFY(QDir().mkdir(existing));
    QFile::setPermissions(existing, QFileDevice::Permissions(0x7755));
    const QString nested = existing + QStringLiteral("/a/b/c");
    const Result<void> made = AppPaths::ensureFolder(nested);
    QVERIFY2(made, qPrintable(made.error()));
    QCOMPARE(mode(existing + QStringLiteral("/a")), 0700);
    QCOMPARE(mode(existing + QStringLiteral("/a/b")), 0700);
    QCOMPARE(mode(nested), 0700);
    QCOMPARE(mode(existing), 0755);
    // Again: nothing to do, still fine.
    QVERIFY(AppPaths::ensureFolder(nested));
}

void tst_apppaths::ensureFolderRefusesAFileInTheWay()
{
    const QString file = m_dir.filePath(QStringLiteral("plain"));
    QVERIFY(AppPaths::writeFileAtomically(file, "x"));
    const Result<void> made = AppPaths::ensureFolder(file + QStringLiteral("/sub"));
    QVERIFY(!made);
    QVERIFY2(made.error().contains(file), qPrintable(made.error()));
}

void tst_apppaths::writeFileAtomically()
{
    const QString folder = m_dir.filePath(QStringLiteral("data/Tindrel"));
    const QString path = folder + QStringLiteral("/LearningProfile.json");
    const QByteArray bytes("{\"name\":\"Ada\"}\0tail", 19);
    const Result<void> written = AppPaths::writeFileAtomically(path, bytes);
    QVERIFY2(written, qPrintable(written.error()));
    QCOMPARE(contents(path), bytes);
    QCOMPARE(mode(path), 0600);
    QCOMPARE(mode(folder), 0700);
    QCOMPARE(mode(m_dir.filePath(QStringLiteral("data"))), 0700);
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LearningProfile.json")});
}

void tst_apppaths::writeReplacesAndTightens()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.json"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old and longer contents");
        file.setPermissions(QFileDevice::Permissions(0x6644));
    }
    QCOMPARE(mode(path), 0644);
    QVERIFY(AppPaths::writeFileAtomically(path, "new"));
    QCOMPARE(contents(path), QByteArray("new"));
    QCOMPARE(mode(path), 0600);
    QVERIFY(AppPaths::writeFileAtomically(path, QByteArray()));
    QCOMPARE(QFileInfo(path).size(), 0);
}

void tst_apppaths::failedWriteKeepsWhatWasThere()
{
    // A folder where the file should go: the write fails and the folder and its contents stay.
    const QString path = m_dir.filePath(QStringLiteral("taken"));
    QVERIFY(AppPaths::writeFileAtomically(path + QStringLiteral("/inner"), "keep"));
    const Result<void> written = AppPaths::writeFileAtomically(path, "replace");
    QVERIFY(!written);
    QVERIFY2(written.error().contains(QFileInfo(path).fileName()), qPrintable(written.error()));
    QCOMPARE(contents(path + QStringLiteral("/inner")), QByteArray("keep"));

    QVERIFY(!AppPaths::writeFileAtomically(m_dir.path() + QStringLiteral("/"), "x"));

    // A link put in a file's place: neither it nor the file it points to is written.
    const QString outside = m_dir.filePath(QStringLiteral("outside.txt"));
    QVERIFY(AppPaths::writeFileAtomically(outside, "the student's own"));
    const QString linked = m_dir.filePath(QStringLiteral("linked.json"));
    QVERIFY(QFile::link(outside, linked));
    const Result<void> through = AppPaths::writeFileAtomically(linked, "ours");
    QVERIFY(!through);
    QVERIFY2(through.error().contains(linked), qPrintable(through.error()));
    QCOMPARE(contents(outside), QByteArray("the student's own"));
    QVERIFY(QFileInfo(linked).isSymLink());
}

void tst_apppaths::result()
{
    const Result<int> ok = 4;
    QVERIFY(ok);
    QCOMPARE(*ok, 4);
    const Result<int> failed = Failure{QStringLiteral("broken")};
    QVERIFY(!failed);
    QCOMPARE(failed.error(), QStringLiteral("broken"));
    QCOMPARE(failed.valueOr(7), 7);
    // A text value and a text error stay apart.
    const Result<QString> text = QStringLiteral("value");
    QVERIFY(text);
    const Result<QString> textError = Failure{"error"};
    QVERIFY(!textError);
    QCOMPARE(textError.error(), QStringLiteral("error"));
    enum class Reason { Missing, Denied };
    const Result<void, Reason> denied = Failure{Reason::Denied};
    QVERIFY(!denied);
    QCOMPARE(denied.error(), Reason::Denied);
}

TINDREL_TEST_MAIN(tst_apppaths)
#include "tst_apppaths.moc"
