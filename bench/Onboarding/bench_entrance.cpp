// Frame time of the entrance film painted offscreen at 1200 × 800, at the busiest fixed times and
// over the whole film at 60 frames a second. A frame has 16.7 ms; the median must leave room for it.

#include "Onboarding/Entrance/EntranceFilmCanvas.h"
#include "Onboarding/Entrance/EntranceFilmPainter.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

namespace {

const EntranceLanding landing{{EntranceLandingID::today, QRectF(40, 60, 320, 90)},
                              {EntranceLandingID::focus, QRectF(200, 260, 500, 220)}};

void paintAt(benchmark::State &state, double t)
{
    const EntranceFilmPainter painter(EntranceFilmCanvas::symbolDrawer());
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paintFrame(p, QSizeF(1200, 800), t, landing, false);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The window chrome with the task table, the inspector and the course page: four scenes at once.
void BM_FourDesktopScenes(benchmark::State &state) { paintAt(state, 6.05); }
// Nine text cards on the highway with echo trails and shadows.
void BM_HighwayCards(benchmark::State &state) { paintAt(state, 11.6); }
// The phone task list under the folding sync sheet and the shared objects.
void BM_PhoneHandover(benchmark::State &state) { paintAt(state, 8.3); }

void BM_WholeFilm(benchmark::State &state)
{
    const EntranceFilmPainter painter(EntranceFilmCanvas::symbolDrawer());
    QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
    int frame = 0;
    for (auto _ : state) {
        const double t = (frame++ % 918) / 60.0;
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paintFrame(p, QSizeF(1200, 800), t, landing, false);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_FourDesktopScenes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_HighwayCards)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PhoneHandover)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WholeFilm)->Unit(benchmark::kMillisecond)->Iterations(918)->Repetitions(3)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
