// The veil is drawn once per size and kept; what a resize of the tray panel costs is one render.
#include "Intelligence/UI/TindrelSiriGlassMetrics.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void renderAt(benchmark::State &state, QSizeF size, double scale)
{
    for (auto _ : state) {
        const QImage image = TindrelSiriGlassMetrics::renderVeil(size, scale, 28, false);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The panel as it usually is: two task rows, no recording.
void BM_PanelVeil(benchmark::State &state) { renderAt(state, QSizeF(342, 330), 1); }
void BM_PanelVeilHiDpi(benchmark::State &state) { renderAt(state, QSizeF(342, 330), 2); }
// The Ask-AI panel expanded over a full-HD screen.
void BM_ExpandedVeil(benchmark::State &state) { renderAt(state, QSizeF(1888, 1048), 1); }

} // namespace

BENCHMARK(BM_PanelVeil)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelVeilHiDpi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandedVeil)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
