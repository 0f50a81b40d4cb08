#include "TestMain.h"

#include "Theme/TindrelLocalization.h"
#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/WritingProcessExporter.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>

#include <array>

#include <unistd.h>

using namespace Qt::StringLiterals;
using Kind = WritingProcessExportError::Kind;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return u"<%1 failed: %2>"_s.arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

/** Both exports on real frame files, checked with ffprobe, pdfinfo and pdftotext. */
class tst_writingexport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    WritingProcessStorage m_storage{m_dir.filePath(u"wp"_s)};

    /** A project of `count` frames a minute apart, each a numbered card; frame 2 is portrait. */
    WritingProject makeProject(int count, bool heicFirst = false)
    {
        WritingProject p;
        p.id = QUuid::createUuid();
        p.title = u"Essay"_s;
        p.createdAt = *Date::fromIso8601(u"2026-03-01T09:00:00Z"_s);
        p.updatedAt = p.createdAt;
        p.intervalSeconds = 60;
        for (int i = 0; i < count; ++i) {
            const QSize size = i == 1 ? QSize(200, 320) : QSize(320, 200);
            QImage image(size, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((i * 40) % 360, 120, 230));
            QPainter painter(&image);
            painter.setFont(QFont(QString(), 48));
            painter.drawText(image.rect(), Qt::AlignCenter, QString::number(i + 1));
            painter.end();
            WritingFrame f;
            f.id = QUuid::createUuid();
            f.capturedAt = p.createdAt.addingSeconds(60.0 * (i + 1));
            auto written = WritingFrameImage::writeImage(image, p.id, f.id, f.capturedAt, m_storage, heicFirst && i == 0);
            if (!written)
                qFatal("frame not written");
            f.fileName = written->fileName;
            f.width = size.width();
            f.height = size.height();
            f.byteSize = written->byteSize;
            p.frames.append(f);
        }
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        TindrelLocalization::setUiLanguagesOverride(QStringList{u"en"_s});
    }

    void timing_data()
    {
        QTest::addColumn<double>("secondsPerFrame");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<qint64>("ticks");
        QTest::addColumn<qint64>("tail");
        QTest::newRow("one at 1 s") << 1.0 << 1ll << 600ll << 540ll;
        QTest::newRow("forty at 0.5 s") << 0.5 << 40ll << 300ll << 11940ll;
        QTest::newRow("0.05 s is raised") << 0.05 << 3ll << 60ll << 150ll;
    }
    void timing()
    {
        QFETCH(double, secondsPerFrame);
        QFETCH(qint64, frames);
        const qint64 ticks = WritingProcessExporter::frameTicks(secondsPerFrame);
        QTEST(ticks, "ticks");
        QTEST(WritingProcessExporter::tailTicks(frames, ticks), "tail");
    }

    void videoIsHevcInMp4()
    {
        const WritingProject p = makeProject(3, true);
        const QString out = m_dir.filePath(u"Essay-H265.mp4"_s);
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QList<double> progress;
        WritingVideoExportOptions options;
        options.resolution = WritingVideoResolution::hd720;
        // Given in reverse: the export puts them in capture order itself.
        const QList<WritingFrame> reversed{p.frames[2], p.frames[1], p.frames[0]};
        auto result = WritingProcessExporter::exportHEVCVideo(p, reversed, m_storage, options, out,
                                                              [&](double v) { progress << v; });
        QVERIFY2(result, qPrintable(result ? QString() : result.error().errorDescription()));
        QCOMPARE(result->frameCount, 3);
        QCOMPARE(result->durationSeconds, 3.0);
        QCOMPARE(result->codec, u"H.265 (HEVC)"_s);
        QCOMPARE(result->byteSize, QFileInfo(out).size());
        QCOMPARE(progress.size(), 3);
        QCOMPARE(progress.last(), 1.0);
        QVERIFY(QDir(m_dir.path()).entryList({u"*.partial"_s}, QDir::Files | QDir::Hidden).isEmpty());

        const QJsonObject stream = QJsonDocument::fromJson(run(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-select_streams"_s, u"v:0"_s,
                                                                           u"-count_frames"_s, u"-show_streams"_s, u"-of"_s, u"json"_s, out})
                                                               .toUtf8())
                                       .object()[u"streams"_s].toArray().first().toObject();
        QCOMPARE(stream[u"codec_name"_s].toString(), u"hevc"_s);
        QCOMPARE(stream[u"codec_tag_string"_s].toString(), u"hvc1"_s);
        QCOMPARE(stream[u"time_base"_s].toString(), u"1/600"_s);
        QCOMPARE(stream[u"width"_s].toInt(), 320);
        QCOMPARE(stream[u"height"_s].toInt(), 200);
        QCOMPARE(stream[u"nb_read_frames"_s].toString(), u"4"_s); // the last frame is held once more at the end
        QCOMPARE(stream[u"duration"_s].toString().toDouble(), 3.0);
        // Tagged as converted: BT.709 matrix, primaries and transfer, limited range.
        QCOMPARE(stream[u"color_space"_s].toString(), u"bt709"_s);
        QCOMPARE(stream[u"color_primaries"_s].toString(), u"bt709"_s);
        QCOMPARE(stream[u"color_transfer"_s].toString(), u"bt709"_s);
        QCOMPARE(stream[u"color_range"_s].toString(), u"tv"_s);

        // The portrait frame is letterboxed on the dark canvas: its left edge is the background.
        const QString still = m_dir.filePath(u"second.png"_s);
        run(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-y"_s, u"-ss"_s, u"1"_s, u"-i"_s, out, u"-frames:v"_s, u"1"_s, still});
        const QImage second(still);
        QCOMPARE(second.size(), QSize(320, 200));
        const QColor edge = second.pixelColor(10, 100);
        QVERIFY2(qAbs(edge.red() - 18) < 8 && qAbs(edge.blue() - 23) < 8, qPrintable(edge.name()));
    }

    void videoFailures()
    {
        WritingProject p = makeProject(2);
        const QString out = m_dir.filePath(u"kept.mp4"_s);
        QFile old(out);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        auto empty = WritingProcessExporter::exportHEVCVideo(p, {}, m_storage, {}, out);
        QCOMPARE(empty.error().kind, Kind::noSelectedFrames);
        // A file that starts as a JPEG and is not one fails in the decoder and again in Qt's reader.
        QFile broken(m_storage.frameURL(p.id, p.frames[1].fileName));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray("\xff\xd8\xff\xda\x00\x08", 6) + QByteArray(2000, '\x17'));
        broken.close();
        auto broke = WritingProcessExporter::exportHEVCVideo(p, p.frames, m_storage, {}, out);
        QCOMPARE(broke.error(), (WritingProcessExportError{Kind::unreadableFrame, p.frames[1].fileName}));
        QFile::remove(m_storage.frameURL(p.id, p.frames[1].fileName));
        auto later = WritingProcessExporter::exportHEVCVideo(p, p.frames, m_storage, {}, out);
        QCOMPARE(later.error(), (WritingProcessExportError{Kind::unreadableFrame, p.frames[1].fileName}));
        QFile::remove(m_storage.frameURL(p.id, p.frames[0].fileName));
        auto first = WritingProcessExporter::exportHEVCVideo(p, p.frames, m_storage, {}, out);
        QCOMPARE(first.error(), (WritingProcessExportError{Kind::unreadableFrame, p.frames[0].fileName}));
        // No failure leaves a partial video under the chosen name: the old file is still there.
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
        QVERIFY(QDir(m_dir.path()).entryList({u"*.partial"_s}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void outputTargetsAreCheckedFirst_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("payload");
        QTest::newRow("missing folder") << u"Videos/out"_s << int(Kind::outputFolderMissing) << u"Videos"_s;
        QTest::newRow("read-only folder") << u"locked/out"_s << int(Kind::outputFolderNotWritable) << u"locked"_s;
        QTest::newRow("FIFO") << u"fifo/out"_s << int(Kind::outputNotReplaceable) << u"out"_s;
        QTest::newRow("folder") << u"folder/out"_s << int(Kind::outputNotReplaceable) << u"out"_s;
    }
    void outputTargetsAreCheckedFirst()
    {
        QFETCH(QString, target);
        QFETCH(int, kind);
        QFETCH(QString, payload);
        if (Kind(kind) == Kind::outputFolderNotWritable && ::geteuid() == 0)
            QSKIP("root may write into any folder");
        QTemporaryDir root;
        QDir(root.path()).mkpath(u"locked"_s);
        QFile::setPermissions(root.filePath(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner);
        QDir(root.path()).mkpath(u"fifo"_s);
        QCOMPARE(QProcess::execute(u"mkfifo"_s, {root.filePath(u"fifo/out.mp4"_s), root.filePath(u"fifo/out.pdf"_s),
                                                 root.filePath(u"fifo/out.png"_s)}), 0);
        QDir(root.path()).mkpath(u"folder/out.mp4"_s);
        QDir(root.path()).mkpath(u"folder/out.pdf"_s);
        QDir(root.path()).mkpath(u"folder/out.png"_s);
        const WritingProject p = makeProject(1);
        const auto expected = [&](const QString &suffix) {
            const QString name = payload == u"out"_s ? payload + suffix : root.filePath(payload);
            return WritingProcessExportError{Kind(kind), name};
        };
        // Each export names the real cause, not its encoder or painter, and leaves the target alone.
        auto video = WritingProcessExporter::exportHEVCVideo(p, p.frames, m_storage, {}, root.filePath(target + u".mp4"_s));
        QCOMPARE(video.error(), expected(u".mp4"_s));
        WritingStoryboardExportOptions options;
        auto pdf = WritingProcessExporter::exportStoryboard(p, p.frames, m_storage, options, root.filePath(target + u".pdf"_s));
        QCOMPARE(pdf.error(), expected(u".pdf"_s));
        options.format = WritingStoryboardFormat::png;
        auto png = WritingProcessExporter::exportStoryboard(p, p.frames, m_storage, options, root.filePath(target + u".png"_s));
        QCOMPARE(png.error(), expected(u".png"_s));
        QVERIFY(!QFileInfo(root.filePath(target + u".mp4"_s)).isFile());
        QVERIFY(video.error().errorDescription(false).contains(expected(u".mp4"_s).payload));
        QFile::setPermissions(root.filePath(u"locked"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void cancelledExportsLeaveNothing()
    {
        const WritingProject p = makeProject(3);
        std::atomic_bool cancelled = false;
        const QString video = m_dir.filePath(u"cancelled.mp4"_s);
        auto stopped = WritingProcessExporter::exportHEVCVideo(p, p.frames, m_storage, {}, video,
                                                               [&](double) { cancelled = true; }, &cancelled);
        QCOMPARE(stopped.error().kind, Kind::cancelled);
        QVERIFY(!QFileInfo::exists(video));
        cancelled = false;
        WritingStoryboardExportOptions options;
        options.layout = WritingStoryboardLayout::grid2x2;
        const QString pdf = m_dir.filePath(u"cancelled.pdf"_s);
        const QList<WritingFrame> many = p.frames + p.frames; // 6 frames, 2 pages
        auto story = WritingProcessExporter::exportStoryboard(p, many, m_storage, options, pdf,
                                                              [&](double) { cancelled = true; }, &cancelled);
        QCOMPARE(story.error().kind, Kind::cancelled);
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(QDir(m_dir.path()).entryList({u"*cancelled*"_s}, QDir::Files | QDir::Hidden).isEmpty());
    }

    void watermark()
    {
        QCOMPARE(WritingProcessExporter::watermarkText(u"Essay"_s, *Date::fromIso8601(u"2025-03-01T14:05:09Z"_s), 2, 40),
                 u"Essay · 2025-03-01 14:05:09 · #3/40"_s);
        QImage white(640, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        const WritingProcessExporter::Watermark mark = WritingProcessExporter::renderWatermark(QString(300, u'W'), 640, 400);
        // The picture's chroma is shared by 2 × 2 pixels: the layer starts and ends on even pixels.
        QCOMPARE(mark.origin.x() % 2, 0);
        QCOMPARE(mark.origin.y() % 2, 0);
        QCOMPARE(mark.layer.width() % 2, 0);
        QCOMPARE(mark.layer.height() % 2, 0);
        QPainter painter(&white);
        painter.drawImage(mark.origin, mark.layer);
        painter.end();
        // The box sits 18 px (24 × 0.75) from the right and bottom edges and never runs past the left margin.
        QVERIFY(white.pixelColor(600, 370).lightness() < 120);
        QCOMPARE(white.pixelColor(10, 370), QColor(Qt::white));
        QCOMPARE(white.pixelColor(630, 390), QColor(Qt::white));
        QVERIFY(WritingProcessExporter::renderWatermark(QString(), 8, 8).layer.width() < 8);
    }

    /**
     * The video's own Y′CbCr values against BT.709 at limited range, the stream's tag, for each way
     * a frame reaches the encoder: drawn in RGB (the first frame, and one not of the canvas's size),
     * and straight from the decoder's planes (a JPEG and an HEIC of the canvas's size).
     */
    void pictureColours_data()
    {
        QTest::addColumn<bool>("watermarked");
        QTest::newRow("plain") << false;
        QTest::newRow("watermarked") << true;
    }
    void pictureColours()
    {
        QFETCH(bool, watermarked);
        const QColor colours[4] = {QColor(220, 30, 40), QColor(40, 200, 60), QColor(30, 50, 210), Qt::white};
        const QPoint centres[4] = {{80, 50}, {240, 50}, {80, 125}, {240, 125}};
        const auto card = [&](QSize size) {
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            for (int q = 0; q < 4; ++q)
                painter.fillRect(QRect((q % 2) * size.width() / 2, (q / 2) * size.height() / 2, size.width() / 2,
                                       size.height() / 2),
                                 colours[q]);
            painter.end();
            return image;
        };
        WritingProject p;
        p.id = QUuid::createUuid();
        p.title = u"Colours"_s;
        // The third frame is smaller than the canvas: drawn on it in RGB, its quadrants still cover the sampled points.
        const QList<std::pair<QSize, bool>> frames{{{320, 200}, false}, {{320, 200}, false}, {{320, 200}, true}, {{300, 190}, false}};
        for (int i = 0; i < frames.size(); ++i) {
            WritingFrame f;
            f.id = QUuid::createUuid();
            f.capturedAt = *Date::fromIso8601(u"2026-03-01T09:00:00Z"_s);
            f.capturedAt = f.capturedAt.addingSeconds(60.0 * i);
            auto written = WritingFrameImage::writeImage(card(frames[i].first), p.id, f.id, f.capturedAt, m_storage,
                                                         frames[i].second);
            QVERIFY(written);
            if (frames[i].second && WritingFrameImage::canEncodeHeic())
                QVERIFY(written->fileName.endsWith(u".heic"_s));
            f.fileName = written->fileName;
            p.frames.append(f);
        }
        WritingVideoExportOptions options;
        options.resolution = WritingVideoResolution::hd720;
        options.showTimestampWatermark = watermarked;
        const QString out = m_dir.filePath(u"colours.mp4"_s);
        auto result = WritingProcessExporter::exportHEVCVideo(p, p.frames, m_storage, options, out);
        QVERIFY2(result, qPrintable(result ? QString() : result.error().errorDescription()));
        const QString raw = m_dir.filePath(u"colours.yuv"_s);
        QCOMPARE(run(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-y"_s, u"-i"_s, out, u"-fps_mode"_s, u"passthrough"_s,
                                   u"-f"_s, u"rawvideo"_s, u"-pix_fmt"_s, u"yuv420p"_s, raw}),
                 QString());
        QFile file(raw);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const int W = 320, H = 200, frameSize = W * H * 3 / 2;
        QCOMPARE(bytes.size(), frameSize * (frames.size() + 1));
        for (int i = 0; i < frames.size(); ++i) {
            const auto *y = reinterpret_cast<const uint8_t *>(bytes.constData()) + i * frameSize;
            const uint8_t *cb = y + W * H;
            const uint8_t *cr = cb + W * H / 4;
            const auto sample = [&](QPoint at) {
                return std::array<int, 3>{y[at.y() * W + at.x()], cb[(at.y() / 2) * W / 2 + at.x() / 2],
                                          cr[(at.y() / 2) * W / 2 + at.x() / 2]};
            };
            for (int q = 0; q < 4; ++q) {
                const double r = colours[q].redF(), g = colours[q].greenF(), b = colours[q].blueF();
                const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
                const std::array<double, 3> expected{16 + 219 * luma, 128 + 224 * (b - luma) / 1.8556,
                                                     128 + 224 * (r - luma) / 1.5748};
                const auto got = sample(centres[q]);
                for (int c = 0; c < 3; ++c)
                    QVERIFY2(std::abs(got[c] - expected[c]) <= 5,
                             qPrintable(u"frame %1, quadrant %2, plane %3: %4, not %5"_s.arg(i).arg(q).arg(c).arg(got[c]).arg(expected[c])));
            }
            // Just above the box's bottom edge, below its text: 70 % black over white, or white.
            const int mark = sample({240, 179})[0];
            if (watermarked)
                QVERIFY2(std::abs(mark - 82) <= 8, qPrintable(u"frame %1: %2"_s.arg(i).arg(mark)));
            else
                QVERIFY2(mark >= 228, qPrintable(u"frame %1: %2"_s.arg(i).arg(mark)));
        }
    }

    void aspectFit()
    {
        using WritingProcessExporter::aspectFitRect;
        QCOMPARE(aspectFitRect(QSizeF(200, 320), QRectF(0, 0, 320, 200)), QRectF(97.5, 0, 125, 200));
        QCOMPARE(aspectFitRect(QSizeF(0, 10), QRectF(0, 0, 320, 200)), QRectF(0, 0, 320, 200));
    }

    // The storyboard's durations count whole hours and minutes, dropping what is left over (never
    // rounding up), and give seconds only under a minute.
    void durations_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("nothing") << qint64(0) << u"0s"_s << u"0 秒"_s;
        QTest::newRow("under a minute") << qint64(59) << u"59s"_s << u"59 秒"_s;
        QTest::newRow("one minute") << qint64(60) << u"1m"_s << u"1 分钟"_s;
        QTest::newRow("1 min 26 s") << qint64(86) << u"1m"_s << u"1 分钟"_s;
        QTest::newRow("1 min 59 s") << qint64(119) << u"1m"_s << u"1 分钟"_s;
        QTest::newRow("500 s") << qint64(500) << u"8m"_s << u"8 分钟"_s;
        QTest::newRow("a second short of an hour") << qint64(3599) << u"59m"_s << u"59 分钟"_s;
        QTest::newRow("an hour") << qint64(3600) << u"1h 0m"_s << u"1 小时 0 分钟"_s;
        QTest::newRow("2 h 5 min") << qint64(7500) << u"2h 5m"_s << u"2 小时 5 分钟"_s;
        QTest::newRow("2 h 5 min 59 s") << qint64(7559) << u"2h 5m"_s << u"2 小时 5 分钟"_s;
        QTest::newRow("a hundred hours") << qint64(360000) << u"100h 0m"_s << u"100 小时 0 分钟"_s;
    }
    void durations()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QCOMPARE(WritingProcessExporter::formatDuration(seconds, false), english);
        QCOMPARE(WritingProcessExporter::formatDuration(seconds, true), chinese);
    }

    void texts()
    {
        using WritingProcessExporter::pageFileName;
        QCOMPARE(pageFileName(u"/x/Essay-Storyboard.png"_s, 1), u"/x/Essay-Storyboard.png"_s);
        QCOMPARE(pageFileName(u"/x/Essay-Storyboard.png"_s, 2), u"/x/Essay-Storyboard-page2.png"_s);
        QCOMPARE(pageFileName(u"/x/Essay"_s, 3), u"/x/Essay-page3.png"_s);
    }

    void storyboardPdf_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("English") << false
                                 << QStringList{u"Linked task: History IA"_s, u"2026-03-01 09:01 – 09:08"_s,
                                                u"Total time: 7m"_s, u"Record speed: Every 1 min"_s,
                                                u"Breaks: 2 (10h 21m)"_s, u"Activity Stats (While Recording):"_s,
                                                u"Selection Audit: Selected 7 / 11 (1 unselected, 3 deleted)"_s,
                                                u"Unselected times: 09:02:00"_s,
                                                u"Deleted times: 02-28 23:00, 09:30:00, 09:31:00"_s,
                                                u"#1 · 2026-03-01 09:01:00"_s, u"1 / 2"_s, u"2 / 2"_s, u"opening"_s};
        QTest::newRow("Chinese") << true
                                 << QStringList{u"关联任务：History IA"_s, u"：7 分钟"_s, u"采集频率：每 1 分钟"_s,
                                                u"中途中断：2 次（共 10 小时 21 分钟）"_s, u"工作期间操作统计："_s,
                                                u"完整性说明：已选 7 / 11 张（未选 1 张，已删除 3 张）"_s,
                                                u"未选时间点：09:02:00"_s};
    }
    void storyboardPdf()
    {
        QFETCH(bool, chinese);
        WritingProject p = makeProject(8);
        p.linkedTaskTitle = u"  History IA "_s;
        p.totalActiveSeconds = 420;
        p.inputKeyPresses = 1200;
        p.inputTrackedSeconds = 420;
        p.inputMouseDistancePx = 12345;
        p.frames[1].isIncluded = false;
        p.frames[0].note = u"  opening  "_s;
        p.deletedTimestamps = {*Date::fromIso8601(u"2026-02-28T23:00:00Z"_s), *Date::fromIso8601(u"2026-03-01T09:30:00Z"_s),
                               *Date::fromIso8601(u"2026-03-01T09:31:00Z"_s)};
        WritingStoryboardExportOptions options;
        options.language = chinese ? WritingExportLanguage::chinese : WritingExportLanguage::english;
        const QString out = m_dir.filePath(chinese ? u"zh.pdf"_s : u"en.pdf"_s);
        QList<double> progress;
        auto result = WritingProcessExporter::exportStoryboard(p, p.selectedFrames(), m_storage, options, out,
                                                               [&](double v) { progress << v; });
        QVERIFY2(result, qPrintable(result ? QString() : result.error().errorDescription()));
        QCOMPARE(result->pageCount, 2);
        QCOMPARE(result->frameCount, 7);
        QCOMPARE(result->outputURLs, QStringList{out});
        QCOMPARE(progress, (QList<double>{0.5, 1.0}));
        const QString info = run(u"pdfinfo"_s, {out}).simplified();
        QVERIFY2(info.contains(u"Pages: 2"_s), qPrintable(info));
        QVERIFY2(info.contains(u"Page size: 595 x 842 pts"_s), qPrintable(info));
        // pdftotext maps some CJK glyphs to radicals (NFKC folds most back) and drops blanks around "/".
        const QString text = run(u"pdftotext"_s, {u"-layout"_s, out, u"-"_s})
                                 .normalized(QString::NormalizationForm_KC)
                                 .remove(u' ')
                                 .remove(u'\n');
        QFETCH(QStringList, lines);
        for (const QString &line : lines)
            QVERIFY2(text.contains(line.normalized(QString::NormalizationForm_KC).remove(u' ')), qPrintable(u"missing “%1” in: %2"_s.arg(line, text)));
        if (!chinese) {
            // For looking at: the first page as the student will see it.
            run(u"pdftoppm"_s, {u"-png"_s, u"-r"_s, u"60"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, out,
                                QDir::tempPath() + u"/tindrel-storyboard-pdf"_s});
        }
    }

    void storyboardPng()
    {
        WritingProject p = makeProject(17);
        WritingStoryboardExportOptions options;
        options.format = WritingStoryboardFormat::png;
        options.layout = WritingStoryboardLayout::grid2x2;
        options.language = WritingExportLanguage::english;

        const QString stacked = m_dir.filePath(u"Stacked-Storyboard.png"_s);
        auto four = WritingProcessExporter::exportStoryboard(p, p.frames.mid(0, 13), m_storage, options, stacked);
        QVERIFY(four);
        QCOMPARE(four->pageCount, 4);
        QCOMPARE(four->outputURLs, QStringList{stacked});
        const QImage tall(stacked);
        QCOMPARE(tall.size(), QSize(1190, 6736));
        QCOMPARE(tall.pixelColor(5, 5), QColor(Qt::white));
        tall.copy(0, 0, 1190, 1684).save(QDir::tempPath() + u"/tindrel-storyboard-png-page1.png"_s);

        const QString paged = m_dir.filePath(u"Essay-Storyboard.png"_s);
        auto five = WritingProcessExporter::exportStoryboard(p, p.frames, m_storage, options, paged);
        QVERIFY(five);
        QCOMPARE(five->pageCount, 5);
        QCOMPARE(five->outputURLs.size(), 5);
        QCOMPARE(five->outputURLs.first(), paged);
        QCOMPARE(five->outputURLs.last(), m_dir.filePath(u"Essay-Storyboard-page5.png"_s));
        qint64 total = 0;
        for (const QString &file : five->outputURLs) {
            QCOMPARE(QImage(file).size(), QSize(1190, 1684));
            total += QFileInfo(file).size();
        }
        QCOMPARE(five->byteSize, total);
        QImage(five->outputURLs[4]).save(QDir::tempPath() + u"/tindrel-storyboard-png-page5.png"_s);

        auto none = WritingProcessExporter::exportStoryboard(p, {}, m_storage, options, paged);
        QCOMPARE(none.error().kind, Kind::noSelectedFrames);
        auto nowhere = WritingProcessExporter::exportStoryboard(p, p.frames, m_storage, {},
                                                                m_dir.filePath(u"missing/folder/x.pdf"_s));
        QCOMPARE(nowhere.error().kind, Kind::outputFolderMissing);
        QCOMPARE(nowhere.error().errorDescription(false),
                 u"The folder “%1” does not exist. Choose another save location."_s.arg(m_dir.filePath(u"missing/folder"_s)));
    }
};

TINDREL_TEST_MAIN(tst_writingexport)
#include "tst_writingexport.moc"
