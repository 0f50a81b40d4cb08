#include "TestMain.h"

#include "WritingProcess/UI/WritingThumbnailCache.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtGui/QImage>

#include <QtCore/QMutex>

using namespace Qt::StringLiterals;

class tst_writingthumbnails : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeImage(const QString &name, QSize size = QSize(1200, 750))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(name);
        image.save(path, "JPG");
        return path;
    }

    /** The thumbnail and the thread its decode answered on. */
    static std::pair<QImage, QThread *> ask(WritingThumbnailCache &cache, const QString &path, int size)
    {
        QImage result;
        QThread *thread = nullptr;
        std::atomic_bool done = false;
        cache.thumbnail(path, size, [&](QImage image) {
            result = std::move(image);
            thread = QThread::currentThread();
            done = true;
        });
        cache.waitForIdle();
        return {result, done ? thread : nullptr};
    }

private Q_SLOTS:
    void decodesOffTheMainThreadAndKeepsBySize();
    void failuresAreNotCached();
    void memoryStaysBounded();
    void fullImagesAreNeverKept();
};

void tst_writingthumbnails::decodesOffTheMainThreadAndKeepsBySize()
{
    WritingThumbnailCache cache;
    const QString path = writeImage(u"frame.jpg"_s);
    const auto [thumb, thread] = ask(cache, path, 560);
    QVERIFY(!thumb.isNull());
    QCOMPARE(std::max(thumb.width(), thumb.height()), 560);
    QVERIFY(thread && thread != QThread::currentThread());
    QCOMPARE(cache.decodeCount(), 1);

    // A hit answers from memory without decoding again; another size is an entry of its own.
    QVERIFY(!ask(cache, path, 560).first.isNull());
    QCOMPARE(cache.decodeCount(), 1);
    const QImage small = ask(cache, path, 120).first;
    QCOMPARE(std::max(small.width(), small.height()), 120);
    QCOMPARE(cache.decodeCount(), 2);
    QVERIFY(cache.contains(path, 560) && cache.contains(path, 120));
    QCOMPARE(WritingThumbnailCache::key(path, 560), path + u"#560"_s);
}

void tst_writingthumbnails::failuresAreNotCached()
{
    WritingThumbnailCache cache;
    const QString path = m_dir.filePath(u"later.jpg"_s);
    QVERIFY(ask(cache, path, 560).first.isNull());
    QVERIFY(!cache.contains(path, 560));

    QFile broken(m_dir.filePath(u"broken.jpg"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    QVERIFY(ask(cache, broken.fileName(), 560).first.isNull());
    QCOMPARE(cache.cachedCount(), 0);

    // Once the file is there the next request decodes it.
    writeImage(u"later.jpg"_s);
    QVERIFY(!ask(cache, path, 560).first.isNull());
    QCOMPARE(cache.cachedCount(), 1);
}

void tst_writingthumbnails::memoryStaysBounded()
{
    WritingThumbnailCache cache;
    const QString path = writeImage(u"small.jpg"_s, QSize(64, 40));
    // Distinct keys by size: 450 entries asked for, at most 400 kept.
    for (int size = 1; size <= 450; ++size)
        cache.thumbnail(path, size, [](QImage) {});
    cache.waitForIdle();
    QCOMPARE(cache.cachedCount(), WritingThumbnailCache::countLimit);
    const int decodes = cache.decodeCount();
    // An evicted thumbnail is decoded again from its file.
    int evicted = 0;
    for (int size = 1; size <= 450 && !evicted; ++size)
        if (!cache.contains(path, size))
            evicted = size;
    QVERIFY(evicted > 0);
    QVERIFY(!ask(cache, path, evicted).first.isNull());
    QCOMPARE(cache.decodeCount(), decodes + 1);
}

void tst_writingthumbnails::fullImagesAreNeverKept()
{
    WritingThumbnailCache cache;
    const QString path = writeImage(u"full.jpg"_s);
    QSize size;
    cache.fullImage(path, [&](QImage image) { size = image.size(); });
    cache.waitForIdle();
    QCOMPARE(size, QSize(1200, 750));
    QCOMPARE(cache.cachedCount(), 0);
    bool missingAnswered = false;
    cache.fullImage(m_dir.filePath(u"gone.jpg"_s), [&](QImage image) { missingAnswered = image.isNull(); });
    cache.waitForIdle();
    QVERIFY(missingAnswered);
}

TINDREL_TEST_MAIN(tst_writingthumbnails)
#include "tst_writingthumbnails.moc"
