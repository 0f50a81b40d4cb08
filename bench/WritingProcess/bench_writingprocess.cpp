// The recorder's two costs: a time-lapse export of 200 1920 × 1080 frames, beside the ffmpeg
// command line with libx265 at the same preset and bit rate on the same frames (goal: at least
// its speed); and one screenshot of a 1920 × 1080 display encoded to HEIC, whose CPU time per
// frame at the default 60-second interval must stay a few percent of one core.
// Run under a display: scripts/test-session scripts/private-display build/bench/WritingProcess/bench_writingprocess

#include "WritingProcess/WritingFrameImage.h"
#include "WritingProcess/WritingProcessExporter.h"
#include "WritingProcess/X11ScreenCapture.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

constexpr int frameCount = 200;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

WritingProcessStorage storage() { return WritingProcessStorage(folder().filePath(QStringLiteral("wp"))); }

/** 200 JPEG frames of a page of text that changes a little each frame, as a writing session does. */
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
            for (int line = 0; line < 1 + i / 4 && line < 48; ++line)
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

void BM_TimelapseExport(benchmark::State &state)
{
    const WritingProject &p = project();
    WritingVideoExportOptions options;
    options.showTimestampWatermark = true;
    for (auto _ : state) {
        auto result = WritingProcessExporter::exportHEVCVideo(p, p.frames, storage(), options,
                                                              folder().filePath(QStringLiteral("ours.mp4")));
        if (!result)
            state.SkipWithError(result.error().errorDescription().toUtf8().constData());
    }
    state.counters["frames/s"] = benchmark::Counter(double(frameCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FfmpegCommandLine(benchmark::State &state)
{
    project();
    const QString frames = storage().framesDirectory(project().id) + QStringLiteral("/*.jpg");
    for (auto _ : state) {
        const int rc = QProcess::execute(
            QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-framerate"),
             QStringLiteral("1"), QStringLiteral("-pattern_type"), QStringLiteral("glob"), QStringLiteral("-i"), frames,
             QStringLiteral("-c:v"), QStringLiteral("libx265"), QStringLiteral("-preset"), QStringLiteral("fast"),
             QStringLiteral("-b:v"), QStringLiteral("1600k"), QStringLiteral("-x265-params"),
             QStringLiteral("keyint=30:log-level=error"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
             QStringLiteral("-tag:v"), QStringLiteral("hvc1"), folder().filePath(QStringLiteral("ffmpeg.mp4"))});
        if (rc != 0)
            state.SkipWithError("ffmpeg failed");
    }
    state.counters["frames/s"] = benchmark::Counter(double(frameCount), benchmark::Counter::kIsIterationInvariantRate);
}

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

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

BENCHMARK(BM_TimelapseExport)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FfmpegCommandLine)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CaptureFrameToHeic)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
