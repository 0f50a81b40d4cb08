// The profile picture: bounded decoding, the 512-pixel PNG, the revision counter and the initials.
#include "Platform/TypedDefaults.h"
#include "Profile/ProfileAvatarInitials.h"
#include "Profile/ProfileAvatarStorage.h"

#include "TestMain.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A photo whose left half is red and right half blue, so orientation and scaling can be seen.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small real PNG whose header claims `width` × `height`: a decompression bomb as a decoder sees it.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png = encoded(photo(8, 8), "PNG");
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32(png.mid(12, 17)), png.data() + 29);
    return png;
}

} // namespace

class tst_profileavatar : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::shared_ptr<TypedDefaults> m_defaults;
    int m_run = 0;

    QString folder() const { return m_dir.filePath(QStringLiteral("Tindrel")); }
    std::unique_ptr<ProfileAvatarStorage> storage() const
    {
        return std::make_unique<ProfileAvatarStorage>(folder(), m_defaults);
    }

private Q_SLOTS:
    void init()
    {
        QDir(folder()).removeRecursively();
        // A file of its own per test: instances over one file share Qt's cache of it.
        m_defaults = std::make_shared<TypedDefaults>(
            m_dir.filePath(QStringLiteral("defaults-%1.ini").arg(++m_run)));
    }

    void largePhotoIsStoredAsA512PixelPng()
    {
        auto avatars = storage();
        QVERIFY(!avatars->hasCustomAvatar());
        QVERIFY(avatars->saveData(encoded(photo(4000, 3000), "JPEG")));
        QVERIFY(avatars->hasCustomAvatar());
        QImageReader stored(avatars->filePath());
        QCOMPARE(stored.format(), QByteArray("png"));
        QCOMPARE(stored.size(), QSize(512, 384));
        // The cache is the thumbnail just made, not a re-read of the file.
        QFile::remove(avatars->filePath());
        QCOMPARE(avatars->image().size(), QSize(512, 384));
        QVERIFY(!avatars->hasCustomAvatar()); // the file decides, not the cache
        QCOMPARE(avatars->revision(), 1);
    }

    void orientationIsAppliedBeforeStoring()
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "JPEG");
        if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
            QSKIP("this JPEG writer cannot record an orientation");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(photo(1200, 800)));
        auto avatars = storage();
        QVERIFY(avatars->saveData(jpeg));
        const QImage stored(avatars->filePath());
        QCOMPARE(stored.size(), QSize(341, 512));
        // Rotated a quarter turn clockwise, the red half ends on top.
        QVERIFY(qRed(stored.pixel(170, 40)) > 200);
        QVERIFY(qBlue(stored.pixel(170, 470)) > 200);
    }

    void unreadableInputChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("just some notes, not a picture");
        QTest::newRow("truncated png") << encoded(photo(64, 64), "PNG").left(60);
        QTest::newRow("header claims 60000 x 60000") << pngClaiming(60000, 60000);
        QTest::newRow("header claims 1 x 4000000000") << pngClaiming(1, 4000000000u);
        // Drawn, it would copy a picture of the disk into the stored avatar.
        QTest::newRow("svg pulling in a local picture")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"64\" height=\"64\"><image width=\"64\" height=\"64\" "
                          "xlink:href=\"file:///usr/share/pixmaps/debian-logo.png\"/><rect width=\"8\" height=\"8\"/></svg>");
    }
    void unreadableInputChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        auto avatars = storage();
        QVERIFY(avatars->saveData(encoded(photo(100, 100), "PNG")));
        QFile file(avatars->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        file.close();

        auto result = avatars->saveData(bytes);
        QVERIFY(!result);
        QCOMPARE(result.error().kind, ProfileAvatarError::Kind::fileReadCorruptFile);
        QVERIFY(!result.error().description().isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), stored);
        QCOMPARE(avatars->revision(), 1);
        QCOMPARE(avatars->image().size(), QSize(100, 100));
    }

    void bombIsRefusedBeforeDecoding()
    {
        QBuffer bomb;
        bomb.setData(pngClaiming(30000, 30000));
        bomb.open(QIODevice::ReadOnly);
        // The header is read, the pixels never are: the refusal comes before any allocation.
        auto made = ProfileAvatarStorage::thumbnail(&bomb);
        QVERIFY(!made);
        QVERIFY(bomb.pos() < 100);
    }

    void failedWriteIsReportedAndKeepsThePicture()
    {
        auto avatars = storage();
        QVERIFY(avatars->saveData(encoded(photo(50, 50), "PNG")));
        // A folder where the file belongs: the atomic write cannot replace it.
        QVERIFY(QFile::remove(avatars->filePath()));
        QVERIFY(QDir().mkpath(avatars->filePath()));
        auto result = avatars->saveData(encoded(photo(80, 80), "PNG"));
        QVERIFY(!result);
        QCOMPARE(result.error().kind, ProfileAvatarError::Kind::fileSystem);
        QVERIFY(!result.error().description().isEmpty());
        QCOMPARE(avatars->image().size(), QSize(50, 50));
        QCOMPARE(avatars->revision(), 1);

        // No data folder at all: nothing can be stored, nothing is there.
        ProfileAvatarStorage nowhere(QString(), m_defaults);
        QVERIFY(!nowhere.hasCustomAvatar());
        QVERIFY(nowhere.image().isNull());
        auto refused = nowhere.saveData(encoded(photo(10, 10), "PNG"));
        QVERIFY(!refused);
        QCOMPARE(refused.error().kind, ProfileAvatarError::Kind::fileReadCorruptFile);
        QVERIFY(nowhere.remove());
    }

    void revisionCountsSavesAndRemovals()
    {
        auto avatars = storage();
        QVERIFY(avatars->remove()); // nothing to remove: no error, no change
        QCOMPARE(avatars->revision(), 0);
        const QByteArray png = encoded(photo(30, 30), "PNG");
        QVERIFY(avatars->saveData(png));
        QVERIFY(avatars->saveData(png));
        QCOMPARE(avatars->revision(), 2);
        QVERIFY(avatars->remove());
        QCOMPARE(avatars->revision(), 3);
        QVERIFY(!avatars->hasCustomAvatar());
        QVERIFY(avatars->image().isNull());

        // A later process reads the stored file once.
        QVERIFY(avatars->saveData(png));
        auto next = storage();
        QCOMPARE(next->image().size(), QSize(30, 30));
        QFile::remove(next->filePath());
        QCOMPARE(next->image().size(), QSize(30, 30));
    }

    void savingFromAFile()
    {
        const QString path = m_dir.filePath(QStringLiteral("picked.png"));
        QVERIFY(photo(600, 900).save(path));
        auto avatars = storage();
        QVERIFY(avatars->saveFromFile(path));
        QCOMPARE(QImageReader(avatars->filePath()).size(), QSize(341, 512));
        QVERIFY(!avatars->saveFromFile(m_dir.filePath(QStringLiteral("missing.png"))));
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << QStringLiteral("ana lima") << QStringLiteral("AL");
        QTest::newRow("three words") << QStringLiteral("maria da silva") << QStringLiteral("MD");
        QTest::newRow("chinese") << QStringLiteral("李 小龙") << QStringLiteral("李小");
        QTest::newRow("accents") << QStringLiteral("émile zola") << QStringLiteral("ÉZ");
        QTest::newRow("sharp s lengthens") << QStringLiteral("ßara") << QStringLiteral("SS");
        QTest::newRow("framed by spaces") << QStringLiteral("  lin \n") << QStringLiteral("L");
        QTest::newRow("no white space") << QStringLiteral("zoë") << QStringLiteral("Z");
        QTest::newRow("blank") << QStringLiteral(" \t\n ") << QStringLiteral("P");
        QTest::newRow("empty") << QString() << QStringLiteral("P");
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(ProfileAvatarInitials::of(name), initials);
    }
};

TINDREL_TEST_MAIN(tst_profileavatar)
#include "tst_profileavatar.moc"
