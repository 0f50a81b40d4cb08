// Attachments become text on the machine: generated text files, PDFs written here with a text
// layer (and one without), and PNG pictures of a rendered line of English and of Chinese.
#include "TestMain.h"

#include "Imaging/HeifImage.h"
#include "Intelligence/Chat/AIInputImporter.h"
#include "Intelligence/Core/AIError.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QBuffer>
#include <QtCore/QEventLoop>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <sys/resource.h>
#include <sys/stat.h>

#include <zlib.h>

using ImportKind = AIInputImportError::Kind;
using Imported = Result<QString, AIInputImportError>;

namespace {

Imported wait(QCoro::Task<Imported> task)
{
    std::optional<Imported> out;
    QEventLoop loop;
    auto waiter = [](QCoro::Task<Imported> t, std::optional<Imported> *o, QEventLoop *l) -> QCoro::Task<void> {
        o->emplace(co_await std::move(t));
        l->quit();
    }(std::move(task), &out, &loop);
    if (!out)
        loop.exec();
    return std::move(*out);
}

QImage textPicture(const QString &text, const QString &family)
{
    QImage image(900, 110, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect().adjusted(30, 0, -30, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}


/** A one-page PDF whose content stream inflates from about a hundred kilobytes to `inflated` bytes of text operators. */
QByteArray pdfBomb(qint64 inflated)
{
    const QByteArray line = "BT /F1 12 Tf 72 720 Td (aaaaaaaaaaaaaaaa) Tj ET\n";
    const QByteArray content = line.repeated(int(inflated / line.size()));
    const QByteArray deflated = qCompress(content, 9).mid(4); // zlib's own stream, as FlateDecode reads it
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
           "/Resources << /Font << /F1 5 0 R >> >> >>");
    object("<< /Length " + QByteArray::number(deflated.size()) + " /Filter /FlateDecode >>\nstream\n" + deflated + "\nendstream");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

/**
 * A one-page PDF whose catalogue, in a compressed object stream, holds one string of `inflated`
 * bytes. Deflated piece by piece, so the test itself never holds the inflated string.
 */
QByteArray catalogueBomb(qint64 inflated)
{
    QByteArray deflated;
    z_stream z{};
    deflateInit(&z, 9);
    const auto feed = [&](const QByteArray &in, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(in.size());
        char out[1 << 16];
        do {
            z.next_out = reinterpret_cast<Bytef *>(out);
            z.avail_out = sizeof out;
            deflate(&z, flush);
            deflated.append(out, qsizetype(sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    };
    const QByteArray offsets = "1 0 ";
    feed(offsets + "<< /Type /Catalog /Pages 3 0 R /Padding (", Z_NO_FLUSH);
    const QByteArray run(1 << 20, 'a');
    for (qint64 i = 0; i < inflated / run.size(); ++i)
        feed(run, Z_NO_FLUSH);
    feed(") >>", Z_FINISH);
    deflateEnd(&z);

    QByteArray pdf = "%PDF-1.5\n";
    QList<qsizetype> at(6, 0);
    const auto object = [&](int number, const QByteArray &body) {
        at[number] = pdf.size();
        pdf += QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
    };
    object(2, "<< /Type /ObjStm /N 1 /First " + QByteArray::number(offsets.size()) + " /Filter /FlateDecode /Length "
                  + QByteArray::number(deflated.size()) + " >>\nstream\n" + deflated + "\nendstream");
    object(3, "<< /Type /Pages /Kids [4 0 R] /Count 1 >>");
    object(4, "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] >>");
    at[5] = pdf.size();
    // The cross-reference stream: type, offset (or object stream), generation (or index).
    const auto entry = [](int type, qint64 field, int index) {
        QByteArray row(7, 0);
        row[0] = char(type);
        for (int b = 0; b < 4; ++b)
            row[1 + b] = char((field >> (8 * (3 - b))) & 0xff);
        row[5] = char((index >> 8) & 0xff);
        row[6] = char(index & 0xff);
        return row;
    };
    const QByteArray table = entry(0, 0, 65535) + entry(2, 2, 0) + entry(1, at[2], 0) + entry(1, at[3], 0)
                             + entry(1, at[4], 0) + entry(1, at[5], 0);
    pdf += "5 0 obj\n<< /Type /XRef /Size 6 /W [1 4 2] /Root 1 0 R /Length " + QByteArray::number(table.size())
        + " >>\nstream\n" + table + "\nendstream\nendobj\nstartxref\n" + QByteArray::number(at[5]) + "\n%%EOF\n";
    return pdf;
}
} // namespace

class tst_aiinputimporter : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString file(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    QString pdf(const char *name, int pages, bool withText, const QString &title = {})
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QPdfWriter writer(path);
        writer.setTitle(title);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            if (withText)
                painter.drawText(QPointF(200, 400), QStringLiteral("Page %1 about enzymes").arg(i + 1));
            else
                painter.fillRect(QRectF(200, 200, 800, 800), Qt::darkGray);
        }
        painter.end();
        return path;
    }

private slots:
    void initTestCase() { TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("en")}); }

    void textFilesAreReadAsUtf8()
    {
        QCOMPARE(*wait(AIInputImporter::read(file("notes.TXT", "\n  细胞 cells\n"))), QStringLiteral("\n  细胞 cells\n"));
        QCOMPARE(wait(AIInputImporter::read(file("notes.md", "# hi"))).error().kind, ImportKind::invalidRequest);
        QCOMPARE(wait(AIInputImporter::read(file("latin1.txt", "caf\xe9"))).error().kind, ImportKind::platform);
        QCOMPARE(wait(AIInputImporter::read(file("blank.txt", " \n\t"))).error().kind, ImportKind::invalidRequest);
        QCOMPARE(wait(AIInputImporter::read(file("limit.txt", QByteArray(12000, 'a'))))->size(), 12000);
        const Imported tooLong = wait(AIInputImporter::read(file("long.txt", QByteArray(12001, 'a'))));
        QCOMPARE(tooLong.error().kind, ImportKind::contextTooLong);
        QCOMPARE(tooLong.error().description, QStringLiteral("This input is too long. Please select a smaller excerpt."));
        QCOMPARE(wait(AIInputImporter::read(file("huge.txt", QByteArray(20'000'001, 'a')))).error().kind, ImportKind::invalidRequest);
        QDir().mkpath(m_dir.filePath("folder.pdf"));
        QCOMPARE(wait(AIInputImporter::read(m_dir.filePath("folder.pdf"))).error().kind, ImportKind::invalidRequest);
    }

    void pdfsGiveTheirTextLayer()
    {
        const Imported two = wait(AIInputImporter::read(pdf("two.pdf", 2, true)));
        QVERIFY2(two, qPrintable(two ? QString() : two.error().description));
        QVERIFY(two->contains(QStringLiteral("Page 1 about enzymes")));
        QVERIFY(two->indexOf(QStringLiteral("Page 2")) > two->indexOf(QStringLiteral("Page 1")));
        QVERIFY(wait(AIInputImporter::read(pdf("thirty.pdf", 30, true))));
        QCOMPARE(wait(AIInputImporter::read(pdf("thirtyone.pdf", 31, true))).error().kind, ImportKind::invalidRequest);
        // A title that brings a count line of its own: pdfinfo's own count decides, both ways.
        const Imported titled = wait(AIInputImporter::read(pdf("titled.pdf", 31, true, QStringLiteral("Notes\nPages: 1"))));
        QVERIFY(!titled);
        QCOMPARE(titled.error().description, QStringLiteral("The PDF has more than 30 pages."));
        QVERIFY(wait(AIInputImporter::read(pdf("titled-two.pdf", 2, true, QStringLiteral("Notes\nPages: 99")))));
        QCOMPARE(wait(AIInputImporter::read(pdf("scan.pdf", 1, false))).error().kind, ImportKind::invalidRequest);
        QCOMPARE(wait(AIInputImporter::read(file("broken.pdf", "%PDF-1.4 not really"))).error().kind, ImportKind::invalidRequest);
    }

    // Each refusal says what is wrong with the file, not one text for all.
    void refusalsSayWhatIsWrong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("FIFO") << "pipe.txt" << "This is not a regular file, so it cannot be attached.";
        QTest::newRow("folder") << "folder.pdf" << "This is not a regular file, so it cannot be attached.";
        QTest::newRow("21 MB text") << "huge.txt" << "The file is larger than 20 MB.";
        QTest::newRow("unknown kind") << "notes.md" << "This kind of file cannot be read. Attach a PDF, a text file or a picture (PNG, JPEG, HEIC or TIFF).";
        QTest::newRow("fake JPEG") << "IMG_0001.JPG" << "The picture is damaged or is not in the format its name says.";
        QTest::newRow("damaged PDF") << "broken.pdf" << "The PDF is damaged and cannot be read.";
        QTest::newRow("PDF without text") << "scan.pdf" << "No text was found in the file.";
        QTest::newRow("picture without text") << "blank.TIF" << "No text was found in the file.";
        QTest::newRow("31 pages") << "thirtyone.pdf" << "The PDF has more than 30 pages.";
        // A student's own locked PDF (made once with qpdf; it opens only with its user password).
        QTest::newRow("password") << "protected.pdf" << "The PDF is protected by a password.";
    }
    void refusalsSayWhatIsWrong()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QString path = m_dir.filePath(name);
        if (name == u"pipe.txt")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (name == u"folder.pdf")
            QDir().mkpath(path);
        else if (name == u"huge.txt")
            path = file(name.toLatin1().constData(), QByteArray(21'000'000, 'a'));
        else if (name == u"notes.md")
            path = file("notes.md", "# hi");
        else if (name == u"IMG_0001.JPG")
            path = file("IMG_0001.JPG", "not a picture at all");
        else if (name == u"broken.pdf")
            path = file("broken.pdf", "%PDF-1.4 not really");
        else if (name == u"scan.pdf")
            path = pdf("scan.pdf", 1, false);
        else if (name == u"thirtyone.pdf")
            path = pdf("thirtyone.pdf", 31, true);
        else if (name == u"protected.pdf")
            path = QStringLiteral(TINDREL_CHAT_FIXTURES "/protected.pdf");
        else {
            QImage blank(400, 200, QImage::Format_RGB32);
            blank.fill(Qt::white);
            QByteArray tiff;
            QBuffer buffer(&tiff);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(blank.save(&buffer, "TIFF"));
            path = file("blank.TIF", tiff);
        }
        const Imported read = wait(AIInputImporter::read(path));
        QVERIFY(!read);
        QCOMPARE(read.error().kind, ImportKind::invalidRequest);
        QCOMPARE(read.error().description, expected);
    }

    // A small PDF that inflates to 64 MB of text operators: a cancel stops its
    // reading at once (the reader is a child process, killed), where it ran on for minutes.
    void aPdfBombStopsWhenCancelled()
    {
        const QString path = file("bomb.pdf", pdfBomb(64LL * 1024 * 1024));
        QVERIFY(QFileInfo(path).size() < 2'000'000);
        const AICancellationToken token = std::make_shared<AICancellation>();
        QTimer::singleShot(300, token.get(), [token] { token->cancel(); });
        const Imported read = wait(AIInputImporter::read(path, token));
        QVERIFY(!read);
        QCOMPARE(read.error().kind, ImportKind::cancelled);
    }

    // A catalogue string that inflates to 256 MiB: the document is read by the bounded children
    // alone, so this process never holds it, and a cancel stops them at once.
    void aCatalogueBombNeverReachesThisProcess()
    {
        const QString path = file("catalogue.pdf", catalogueBomb(qint64(256) << 20));
        QVERIFY(QFileInfo(path).size() < 2'000'000);
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        const AICancellationToken token = std::make_shared<AICancellation>();
        QTimer::singleShot(300, token.get(), [token] { token->cancel(); });
        const Imported read = wait(AIInputImporter::read(path, token));
        QVERIFY(!read);
        QCOMPARE(read.error().kind, ImportKind::cancelled);
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        // Peak resident memory in kilobytes: this process grew by far less than the string.
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < 128 * 1024, qPrintable(QString::number(after.ru_maxrss - before.ru_maxrss)));
    }

    void imagesAreRecognised_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English") << QStringLiteral("Photosynthesis needs light") << QStringLiteral("DejaVu Sans")
                                 << QStringLiteral("Photosynthesis");
        QTest::newRow("Chinese") << QString::fromUtf8("光合作用需要阳光") << QStringLiteral("Noto Sans CJK SC")
                                 << QString::fromUtf8("光合作用");
        QTest::newRow("HEIC photo") << QStringLiteral("Respiration releases energy") << QStringLiteral("DejaVu Sans")
                                    << QStringLiteral("Respiration");
    }
    void imagesAreRecognised()
    {
        QFETCH(QString, line);
        QFETCH(QString, family);
        QFETCH(QString, expected);
        // Recognition is the slow part: the English line goes through a file, the Chinese one as pasted data.
        const QLatin1String tag(QTest::currentDataTag());
        Imported read = Failure{AIInputImportError{}};
        if (tag == QLatin1String("HEIC photo")) {
            const Result<QByteArray> heic = HeifImage::encode(textPicture(line, family), 90);
            QVERIFY2(heic, qPrintable(heic ? QString() : heic.error()));
            read = wait(AIInputImporter::read(file("photo.heic", *heic)));
        } else {
            const QByteArray bytes = png(textPicture(line, family));
            read = tag == QLatin1String("English") ? wait(AIInputImporter::read(file("line.png", bytes)))
                                                   : wait(AIInputImporter::readImage(bytes));
        }
        QVERIFY2(read, qPrintable(read ? QString() : read.error().description));
        QVERIFY2(QString(*read).remove(QLatin1Char(' ')).contains(expected), qPrintable(*read));
    }

    void imagesWithoutTextOrDecodingAreRefused()
    {
        QImage blank(400, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QCOMPARE(wait(AIInputImporter::read(file("blank.png", png(blank)))).error().kind, ImportKind::invalidRequest);
        QCOMPARE(wait(AIInputImporter::readImage(QByteArray("not an image"))).error().kind, ImportKind::invalidRequest);
        QCOMPARE(wait(AIInputImporter::readImage(QByteArray(20'000'001, 'x'))).error().kind, ImportKind::invalidRequest);
        // A header that claims 30,000 pixels is refused before a pixel is decoded.
        QImage wide(30000, 1, QImage::Format_Mono);
        wide.fill(1);
        QCOMPARE(wait(AIInputImporter::readImage(png(wide))).error().kind, ImportKind::invalidRequest);
    }
};

TINDREL_TEST_MAIN(tst_aiinputimporter)
#include "tst_aiinputimporter.moc"
