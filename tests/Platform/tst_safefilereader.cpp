// The one reader of the application's own files, over every kind of thing that can stand in a
// file's place: each is refused at once, by name, and nothing waits.
#include "Platform/SafeFileReader.h"

#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Problem = SafeFileReader::Problem;

Q_DECLARE_METATYPE(SafeFileReader::Problem)

class tst_safefilereader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString make(const QString &kind)
    {
        const QString path = m_dir.filePath(kind + QStringLiteral(".json"));
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("fifo")) {
            if (::mkfifo(name.constData(), 0600) != 0)
                qFatal("no FIFO");
        } else if (kind == QLatin1String("link out")) {
            QFile target(m_dir.filePath(QStringLiteral("outside.txt")));
            if (!target.open(QIODevice::WriteOnly) || target.write("{}") != 2)
                qFatal("no target");
            target.close();
            QFile::link(target.fileName(), path);
        } else if (kind == QLatin1String("folder")) {
            QDir().mkpath(path);
        } else if (kind == QLatin1String("sparse 100 MB")) {
            // Sparse: it takes no room on the disk, but a read of it would take 100 MB of memory.
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || !file.resize(100'000'000))
                qFatal("no sparse file");
        } else if (kind == QLatin1String("hard link")) {
            QFile first(m_dir.filePath(QStringLiteral("first name.json")));
            if (!first.open(QIODevice::WriteOnly) || first.write("[1]") != 3)
                qFatal("no file");
            first.close();
            if (::link(QFile::encodeName(first.fileName()).constData(), name.constData()) != 0)
                qFatal("no hard link");
        } else if (kind != QLatin1String("missing")) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write("[1]") != 3)
                qFatal("no file");
        }
        return path;
    }

private Q_SLOTS:
    void everyKindOfFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<Problem>("writeProblem");
        QTest::newRow("regular") << QStringLiteral("regular") << true << Problem::missing << true << Problem::missing;
        QTest::newRow("missing") << QStringLiteral("missing") << false << Problem::missing << false << Problem::missing;
        QTest::newRow("fifo") << QStringLiteral("fifo") << false << Problem::notRegular << false << Problem::notRegular;
        QTest::newRow("link out") << QStringLiteral("link out") << false << Problem::symbolicLink << false << Problem::symbolicLink;
        QTest::newRow("folder") << QStringLiteral("folder") << false << Problem::notRegular << false << Problem::notRegular;
        QTest::newRow("sparse 100 MB") << QStringLiteral("sparse 100 MB") << false << Problem::tooLarge << true << Problem::missing;
        // Reading a second name of a file is harmless; writing through it changes the other file.
        QTest::newRow("hard link") << QStringLiteral("hard link") << true << Problem::missing << false << Problem::sharedFile;
    }

    void everyKindOfFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QFETCH(Problem, problem);
        QFETCH(bool, writable);
        QFETCH(Problem, writeProblem);
        const QString path = make(kind);

        const auto bytes = SafeFileReader::read(path, 8 << 20);
        QCOMPARE(bool(bytes), read);
        if (read) {
            QCOMPARE(*bytes, QByteArray("[1]"));
        } else {
            QCOMPARE(bytes.error().problem, problem);
            QCOMPARE(bytes.error().path, path);
            QVERIFY2(bytes.error().description.contains(QDir::toNativeSeparators(path)), qPrintable(bytes.error().description));
        }
        const auto present = SafeFileReader::readIfPresent(path, 8 << 20);
        QCOMPARE(bool(present), read || problem == Problem::missing);
        if (kind == QLatin1String("missing"))
            QCOMPARE(*present, std::nullopt);

        // As the download lanes open their output: for writing, in place, under its one name.
        const auto fd = SafeFileReader::open(path, O_WRONLY, true);
        QCOMPARE(bool(fd), writable);
        if (fd)
            ::close(*fd);
        else
            QCOMPARE(fd.error().problem, writeProblem);
        QCOMPARE(bool(SafeFileReader::checkSoleRegularFile(path)), writable);
    }

    // A file that holds exactly the bound is read; one byte more is refused.
    void theBoundIsInclusive()
    {
        const QString path = m_dir.filePath(QStringLiteral("bound.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(5000, 'x')), 5000);
        file.close();
        QCOMPARE(SafeFileReader::read(path, 5000)->size(), 5000);
        QCOMPARE(SafeFileReader::read(path, 4999).error().problem, Problem::tooLarge);
        QCOMPARE(SafeFileReader::read(path, 0).error().problem, Problem::tooLarge);
    }
};

TINDREL_TEST_MAIN(tst_safefilereader)
#include "tst_safefilereader.moc"
