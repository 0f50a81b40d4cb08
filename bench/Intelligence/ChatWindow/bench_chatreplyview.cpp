// One partial update of a streaming reply as the student sees it: the session takes the longer
// text, and the chat window (its model, the streaming bubble, the reply's blocks, the message
// list) draws a whole frame of it, polish, layout, sync and render included. The reply is already
// this many characters long, one paragraph without a line break (what a service sending without
// end gives). Run it under a display, for example
//   scripts/test-session build/bench/Intelligence/ChatWindow/bench_chatreplyview
// Its cost should not grow with the reply's length.

#include "ChatWindowWorld.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ReplyPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ModelsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

void BM_ShownPartialUpdate(benchmark::State &state)
{
    ChatWindowWorld world;
    if (!world.chat.load() || !world.show()) {
        state.SkipWithError("the chat window did not load");
        return;
    }
    world.chat.answering.decision = {};
    world.chat.session.send(QStringLiteral("Explain osmosis"), {}, AIWebSearchMode::off);
    for (int i = 0; i < 1000 && !world.chat.answering.onPartial; ++i)
        QCoreApplication::processEvents();
    if (!world.chat.answering.onPartial) {
        state.SkipWithError("no reply started");
        return;
    }
    const QString chunk = QStringLiteral("and more words ");
    QString text = chunk.repeated(qsizetype(state.range(0)) / chunk.size());
    // A frame drawn now, whatever the render loop would have done: grabbing the window polishes,
    // lays out, syncs and renders it. The read-back is the window's size, not the reply's.
    const auto deliver = [&] {
        world.chat.answering.onPartial(text);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(world.view->grabWindow());
    };
    deliver();
    deliver();
    for (auto _ : state) {
        text += chunk;
        deliver();
    }
    world.chat.answering.release(QStringLiteral("done"));
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ShownPartialUpdate)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(100)->Unit(benchmark::kMicrosecond);

// The frame alone with nothing new in it: the yardstick the partial update is read against.
void BM_UnchangedFrame(benchmark::State &state)
{
    ChatWindowWorld world;
    if (!world.chat.load() || !world.show()) {
        state.SkipWithError("the chat window did not load");
        return;
    }
    for (auto _ : state) {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(world.view->grabWindow());
    }
}
BENCHMARK(BM_UnchangedFrame)->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
