// A 20,000-character reply streamed in 2,000 chunks, read whole at every chunk and read on from
// the last blank line as the reply view does, with the inline runs of its last block; one parse
// of the finished reply; and inline text made of unclosed openers.

#include "Intelligence/Reply/AIReplyBlock.h"
#include "Intelligence/Reply/AIReplyInline.h"
#include "Intelligence/Reply/AIReplyStreamParser.h"

#include <benchmark/benchmark.h>

namespace {

QString sampleReply(qsizetype length)
{
    const QString section = QStringLiteral(
        "## Step %1\n"
        "The *velocity* is $v = u + at$ and the **distance** is \\(s = ut + \\tfrac{1}{2}at^2\\), see "
        "[the notes](https://example.org/notes) or `s(t)`.\n"
        "- first point with _emphasis_\n- second point costs $5 and $10\n"
        "1. measure\n2) record\n"
        "> A quote that spans\n> two lines.\n"
        "| Quantity | Symbol | Unit |\n|:--|:-:|--:|\n| speed | $v$ | m/s |\n| time | t | s |\n"
        "$$\n\\int_0^t a \\, dt\n$$\n"
        "```python\nfor i in range(3):\n    print(i)\n```\n---\n\n");
    QString reply;
    for (int i = 0; reply.size() < length; ++i)
        reply += section.arg(i);
    reply.truncate(length);
    return reply;
}

void streamedReply(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    const qsizetype chunks = state.range(1);
    const QString reply = sampleReply(length);
    for (auto _ : state) {
        qsizetype blocks = 0;
        for (qsizetype c = 1; c <= chunks; ++c) {
            const QList<AIReplyBlock> parsed = AIReplyBlock::parse(reply.left(length * c / chunks));
            blocks += parsed.size();
            if (!parsed.isEmpty())
                benchmark::DoNotOptimize(AIReplyInline::runs(parsed.back().text));
        }
        benchmark::DoNotOptimize(blocks);
    }
    state.counters["chars"] = double(length);
    state.counters["chunks"] = double(chunks);
}

// The view's own road: the stream parser reads each chunk on from the last blank line.
void streamedReplyResumed(benchmark::State &state)
{
    const qsizetype length = state.range(0);
    const qsizetype chunks = state.range(1);
    const QString reply = sampleReply(length);
    for (auto _ : state) {
        AIReplyStreamParser stream;
        qsizetype blocks = 0;
        for (qsizetype c = 1; c <= chunks; ++c) {
            const QList<AIReplyBlock> parsed = stream.parse(reply.left(length * c / chunks));
            blocks += parsed.size();
            if (!parsed.isEmpty())
                benchmark::DoNotOptimize(AIReplyInline::runs(parsed.back().text));
        }
        benchmark::DoNotOptimize(blocks);
    }
}

void wholeReply(benchmark::State &state)
{
    const QString reply = sampleReply(state.range(0));
    for (auto _ : state) {
        const QList<AIReplyBlock> parsed = AIReplyBlock::parse(reply);
        for (const AIReplyBlock &block : parsed)
            benchmark::DoNotOptimize(AIReplyInline::runs(block.text));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

// One paragraph without a line break, as a service that never stops leaves it once the reply
// ends: parsed whole, cut into bounded blocks. Its cost should grow with the length, no faster.
void wholeLine(benchmark::State &state)
{
    const QString chunk = QStringLiteral("and more words ");
    const QString reply = chunk.repeated(state.range(0) / chunk.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(AIReplyBlock::parse(reply));
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}

// A reply of unclosed openers: each must give up without re-reading the rest of the text.
void pathologicalInline(benchmark::State &state)
{
    QString text;
    for (qsizetype i = 0; i < state.range(0) / 4; ++i)
        text += QStringLiteral("*a [\\(");
    for (auto _ : state)
        benchmark::DoNotOptimize(AIReplyInline::runs(text));
}

} // namespace

BENCHMARK(streamedReply)->Args({20'000, 2'000})->Args({10'000, 1'000})->Unit(benchmark::kMillisecond);
BENCHMARK(streamedReplyResumed)->Args({20'000, 2'000})->Args({10'000, 1'000})->Args({40'000, 4'000})->Unit(benchmark::kMillisecond);
BENCHMARK(wholeReply)->Arg(20'000)->Arg(40'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(wholeLine)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(pathologicalInline)->Arg(5'000)->Arg(20'000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
