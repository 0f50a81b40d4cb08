// The recorder's two costs: a time-lapse export of 50, 100, 200 and 1,000 1920 × 1080 frames, beside
// the ffmpeg command line with libx265 at the same preset and bit rate on the same frames (goal: at
// least its speed at every size), with the export's own parts per frame; and one screenshot of a 1920 × 1080 display encoded to HEIC, whose CPU time per
// frame at the default 60-second interval must stay a few percent of one core.
// Run under a display: scripts/test-session scripts/private-display build/bench/WritingProcess/bench_writingprocess

#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/WritingLibAv.h"
#include "WritingProcess/WritingProcessExporter.h"
#include "WritingProcess/WritingVideoPictureMaker.h"
#include "WritingProcess/X11ScreenCapture.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int frameCount = 1000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

WritingProcessStorage storage() { return WritingProcessStorage(folder().filePath(QStringLiteral("wp"))); }

/** 1,000 JPEG frames of a page of text that changes a little each frame, as a writing session does. */
const WritingProject &project()
{
    static WritingProject p = [] {
        WritingProject p;
        p.id = QUuid::createUuid();
        p.title = QStringLiteral("Benchmark essay");
        for (int i = 0; i < frameCount; ++i) {
            QImage image(1920, 1080, QImage::Format_RGB32);
            image.fill(QColor(250, 250, 247));
            QPainter painter(&image);
            painter.setFont(QFont(QString(), 14));
            for (int line = 0; line < 1 + (i % 200) / 4 && line < 48; ++line)
                painter.drawText(80, 60 + line * 20, QStringLiteral("Line %1 of the essay, written at frame %2.").arg(line).arg(i));
            painter.end();
            WritingFrame f;
            f.id = QUuid::createUuid();
            f.capturedAt = Date(800000000.0 + 60.0 * i);
            auto written = WritingFrameImage::writeImage(image, p.id, f.id, f.capturedAt, storage(), false);
            f.fileName = written->fileName;
            p.frames.append(f);
        }
        return p;
    }();
    return p;
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

/** Wall and CPU seconds of one export. */
struct Run
{
    double seconds = -1;
    double cpu = 0;
};

Run exportOurs(qsizetype frames)
{
    const WritingProject &p = project();
    WritingVideoExportOptions options;
    options.showTimestampWatermark = true;
    const double cpu0 = processCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    auto result = WritingProcessExporter::exportHEVCVideo(p, p.frames.mid(0, frames), storage(), options,
                                                          folder().filePath(QStringLiteral("ours.mp4")));
    Run run{double(timer.nsecsElapsed()) / 1e9, processCpuSeconds() - cpu0};
    if (!result)
        run.seconds = -1;
    return run;
}

/** The command line on the same first `frames` JPEG files, at the export's preset, bit rate and key interval. */
Run exportFfmpeg(qsizetype frames)
{
    const QString pattern = storage().framesDirectory(project().id) + QStringLiteral("/*.jpg");
    const double cpu0 = childrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    const int rc = QProcess::execute(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-framerate"),
         QStringLiteral("1"), QStringLiteral("-pattern_type"), QStringLiteral("glob"), QStringLiteral("-i"), pattern,
         QStringLiteral("-frames:v"), QString::number(frames), QStringLiteral("-c:v"), QStringLiteral("libx265"),
         QStringLiteral("-preset"), QStringLiteral("fast"), QStringLiteral("-b:v"), QStringLiteral("1600k"),
         QStringLiteral("-x265-params"), QStringLiteral("keyint=30:log-level=error"), QStringLiteral("-pix_fmt"),
         QStringLiteral("yuv420p"), QStringLiteral("-tag:v"), QStringLiteral("hvc1"),
         folder().filePath(QStringLiteral("ffmpeg.mp4"))});
    return Run{rc == 0 ? double(timer.nsecsElapsed()) / 1e9 : -1, childrenCpuSeconds() - cpu0};
}

/**
 * The export of the first N frames (watermark included) and the ffmpeg command line on the same
 * frames, in turn within each iteration (who goes first alternates); the counters hold the medians,
 * the ratio (ours ÷ ffmpeg, goal ≤ 1) and the cores each kept busy (CPU time ÷ wall time).
 */
void BM_ExportAgainstFfmpeg(benchmark::State &state)
{
    const qsizetype frames = state.range(0);
    project();
    std::vector<double> ours, theirs, ratios, oursCores, theirsCores;
    bool oursFirst = true;
    for (auto _ : state) {
        Run a, b;
        if (oursFirst) {
            a = exportOurs(frames);
            b = exportFfmpeg(frames);
        } else {
            b = exportFfmpeg(frames);
            a = exportOurs(frames);
        }
        oursFirst = !oursFirst;
        if (a.seconds < 0 || b.seconds < 0) {
            state.SkipWithError(a.seconds < 0 ? "the export failed" : "ffmpeg failed (is it installed?)");
            return;
        }
        ours.push_back(a.seconds);
        theirs.push_back(b.seconds);
        ratios.push_back(a.seconds / b.seconds);
        oursCores.push_back(a.cpu / a.seconds);
        theirsCores.push_back(b.cpu / b.seconds);
    }
    state.counters["ours_s"] = median(ours);
    state.counters["ffmpeg_s"] = median(theirs);
    state.counters["ratio"] = median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["ours_cores"] = median(oursCores);
    state.counters["ffmpeg_cores"] = median(theirsCores);
}
BENCHMARK(BM_ExportAgainstFfmpeg)->Arg(50)->Arg(100)->Arg(200)->Arg(1000)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

/**
 * The export's own work per frame besides x265, on one thread, over the first 200 frames: the
 * picture the encoder takes (the JPEG decoded to its planes and re-matrixed to BT.709), the
 * watermark laid on it (of which drawing its layer), and for comparison the JPEG decoded into a QImage, the way every frame
 * went before; milliseconds per frame of each.
 */
void BM_ExportParts(benchmark::State &state)
{
    const WritingProject &p = project();
    if (!WritingLibAv::open().isEmpty()) {
        state.SkipWithError("the video libraries could not be opened");
        return;
    }
    WritingVideoPictureMaker maker(1920, 1080);
    double qimage = 0, picture = 0, marked = 0, drawn = 0;
    qsizetype count = 0;
    for (auto _ : state) {
        for (qsizetype i = 0; i < 200; ++i) {
            const QString path = storage().frameURL(p.id, p.frames[i].fileName);
            QElapsedTimer timer;
            timer.start();
            benchmark::DoNotOptimize(WritingFrameImage::load(path));
            qimage += double(timer.nsecsElapsed());
            timer.restart();
            const auto plain = maker.make(path, {});
            picture += double(timer.nsecsElapsed());
            timer.restart();
            const auto withText = maker.make(path, WritingProcessExporter::watermarkText(p.title, p.frames[i].capturedAt, i, 200));
            marked += double(timer.nsecsElapsed());
            timer.restart();
            benchmark::DoNotOptimize(WritingProcessExporter::renderWatermark(
                WritingProcessExporter::watermarkText(p.title, p.frames[i].capturedAt, i, 200), 1920, 1080));
            drawn += double(timer.nsecsElapsed());
            if (!plain.picture || !withText.picture) {
                state.SkipWithError("a frame could not be made");
                return;
            }
            ++count;
        }
    }
    state.counters["qimage_load_ms"] = qimage / 1e6 / double(count);
    state.counters["picture_ms"] = picture / 1e6 / double(count);
    state.counters["watermark_ms"] = (marked - picture) / 1e6 / double(count);
    state.counters["watermark_draw_ms"] = drawn / 1e6 / double(count);
}
BENCHMARK(BM_ExportParts)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_CaptureFrameToHeic(benchmark::State &state)
{
    X11ScreenCapture capture;
    if (!capture.isAvailable()) {
        state.SkipWithError("no X display");
        return;
    }
    auto displays = capture.displays();
    if (!displays || displays->isEmpty()) {
        state.SkipWithError("no display");
        return;
    }
    WritingCaptureDisplay display = displays->first();
    display.pixelRect.setSize(display.pixelRect.size().boundedTo(QSize(1920, 1080)));
    const auto size = WritingProcessStorage::evenDimensions(display.pixelRect.width(), display.pixelRect.height(), 1920);
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        auto image = capture.screenshot(display, QSize(int(size.width), int(size.height)));
        auto heic = WritingFrameImage::encodeHeic(*image, 78);
        benchmark::DoNotOptimize(heic);
        cpu += processCpuSeconds() - before;
    }
    const double perFrame = cpu / double(state.iterations());
    state.counters["cpu_s/frame"] = perFrame;
    state.counters["core%@60s"] = 100.0 * perFrame / 60.0;
    state.counters["shm"] = capture.usedSharedMemory() ? 1 : 0;
}

} // namespace

BENCHMARK(BM_CaptureFrameToHeic)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
