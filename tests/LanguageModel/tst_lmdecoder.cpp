// The decoder against a double-precision reference on a tiny model written in the catalogue's
// folder format, the kernels against plain loops, and folders that must be refused.

#include "TestMain.h"
#include "TinyModel.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/Kernels.h"
#include "LanguageModel/Model.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <new>
#include <set>

using namespace lmtest;

// Counts the allocations of the whole process, to show that a decode step makes none.
static std::atomic<long> allocations{0};
void *operator new(std::size_t size)
{
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

const lm::KernelTable *table(const QByteArray &name)
{
    if (name == "avx-vnni")
        return lm::avxVnniKernels();
    if (name == "avx512-vnni")
        return lm::avx512VnniKernels();
    if (name == "avx512-vbmi")
        return lm::avx512VbmiKernels();
    return name == "avx2" ? lm::avx2Kernels() : &lm::portableKernels();
}

/** Bytes of this process's mappings of `path` that are resident, as /proc/self/smaps counts them. */
std::size_t residentBytesOf(const QString &path)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    std::size_t kib = 0;
    bool inside = false;
    const QByteArray name = QFileInfo(path).canonicalFilePath().toUtf8();
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        // A mapping's first line begins with its address range ("start-end"); its fields do not.
        const int space = line.indexOf(' ');
        if (space > 0 && line.left(space).contains('-')) {
            inside = line.endsWith(" " + name);
            continue;
        }
        if (inside && line.startsWith("Rss:"))
            kib += line.mid(4).trimmed().split(' ').value(0).toULongLong();
    }
    return kib * 1024;
}

/** Every table with integer dot products this processor runs. */
const std::initializer_list<const char *> integerTables{"avx2", "avx-vnni", "avx512-vnni", "avx512-vbmi"};

double maxAbs(const std::vector<double> &v)
{
    double m = 0;
    for (const double x : v)
        m = std::max(m, std::fabs(x));
    return m;
}

} // namespace

class tst_lmdecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void greedyMatchesReference_data();
    void greedyMatchesReference();
    void integerPathStaysNearTheReference_data();
    void integerPathStaysNearTheReference();
    void kernelsMatchPlainLoops_data();
    void kernelsMatchPlainLoops();
    void loadingKeepsOneCopyOfTheWeights();
    void quantisingMatchesThePortableLoop();
    void sixBitCodesAtLoad_data();
    void sixBitCodesAtLoad();
    void floatFolders_data();
    void floatFolders();
    void refusesFolder_data();
    void refusesFolder();
};

void tst_lmdecoder::greedyMatchesReference_data()
{
    QTest::addColumn<QByteArray>("kernels");
    QTest::addColumn<bool>("blas");
    QTest::addColumn<bool>("sharded");
    QTest::addColumn<bool>("tied");
    QTest::addColumn<int>("threads");
    for (const QByteArray kernels : {"avx2", "portable"}) {
        QTest::addRow("%s, one file, tied, sgemm prompt", kernels.data()) << kernels << true << false << true << 3;
        QTest::addRow("%s, shards, untied, own prompt kernel", kernels.data()) << kernels << false << true << false << 2;
        QTest::addRow("%s, one thread", kernels.data()) << kernels << true << false << true << 1;
    }
}

void tst_lmdecoder::greedyMatchesReference()
{
    QFETCH(QByteArray, kernels);
    QFETCH(bool, blas);
    QFETCH(bool, sharded);
    QFETCH(bool, tied);
    QFETCH(int, threads);
    if (!table(kernels))
        QSKIP("this processor has no AVX2");
    TinyModelOptions options;
    options.sharded = sharded;
    options.tied = tied;
    const TinyModel tiny(11, options);
    QTemporaryDir dir;
    tiny.write(dir.path().toStdString());

    lm::ThreadPool pool(threads);
    lm::Decoder::Options decoderOptions;
    decoderOptions.kernels = table(kernels);
    decoderOptions.blasMinTokens = blas ? 4 : 0; // the prompt's chunks of 36 and 4 go through sgemm
    decoderOptions.maxChunk = 36; // the 40-token prompt runs in two chunks, the first's attention in two blocks of queries
    decoderOptions.integerDot = false; // the float kernels: the integer path has its own test below
    auto model = lm::Model::load(dir.path().toStdString(), pool, decoderOptions, std::size_t(1) << 30);
    QCOMPARE(model->spec().layerCount, 2);

    // Every prompt position's logits, across the short-to-long rope switch at 8 positions.
    const std::vector<int> prompt{1,  17,  42,  99, 3,  250, 7,   64, 128, 5,   33, 201, 9,   77,  150, 12, 260, 31, 8,  190,
                                  44, 210, 6,   71, 19, 133, 240, 2,  58,  177, 90, 14,  222, 101, 37,  66, 180, 25, 160, 4};
    const int vocab = options.vocab;
    std::vector<float> logits(prompt.size() * vocab);
    lm::KVCache cache = model->decoder().makeCache(64);
    model->decoder().forward(prompt.data(), int(prompt.size()), cache, logits.data(), true);
    TinyModel::Reference reference(tiny);
    const std::vector<double> last = reference.run(prompt);
    const double scale = std::max(1.0, maxAbs(last));
    for (int i = 0; i < vocab; ++i) {
        const double got = logits[(prompt.size() - 1) * vocab + i];
        if (std::fabs(got - last[std::size_t(i)]) > 2e-3 * scale)
            QFAIL(qPrintable(QStringLiteral("logit %1: %2, reference %3").arg(i).arg(got).arg(last[std::size_t(i)])));
    }

    // Greedy continuation, one token at a time through the cache.
    cache.clear();
    std::vector<float> step(std::size_t(vocab), 0.0f);
    model->decoder().forward(prompt.data(), int(prompt.size()), cache, step.data());
    std::vector<int> generated;
    generated.reserve(16);
    long allocated = 0;
    for (int i = 0; i < 16; ++i) {
        const int next = int(std::max_element(step.begin(), step.end()) - step.begin());
        generated.push_back(next);
        const long before = allocations.load();
        model->decoder().forward(&next, 1, cache, step.data());
        allocated += allocations.load() - before;
    }
    QCOMPARE(allocated, 0L);
    QCOMPARE(generated, tiny.referenceGreedy(prompt, 16));
    QVERIFY(std::set<int>(generated.begin(), generated.end()).size() >= 4);
}

void tst_lmdecoder::kernelsMatchPlainLoops_data()
{
    QTest::addColumn<QByteArray>("kernels");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    for (const QByteArray kernels : {"avx2", "avx-vnni", "avx512-vnni", "avx512-vbmi", "portable"}) {
        const auto row = [&](const char *name, const char *type, int bits, int group, int rows, int cols) {
            QTest::addRow("%s: %s", kernels.data(), name) << kernels << QString::fromLatin1(type) << bits << group
                                                        << rows << cols;
        };
        row("4-bit, group 32, last group of 8", "BF16", 4, 32, 37, 72);
        row("4-bit, group 128, one short group", "F16", 4, 128, 5, 40);
        row("6-bit, group 64, last group of 48", "BF16", 6, 64, 29, 176);
        row("6-bit, group 32", "F16", 6, 32, 3, 96);
        row("6-bit, exactly 32 wide", "F16", 6, 32, 1, 32);
        row("6-bit, group 128, 1536 wide", "BF16", 6, 128, 9, 1536);
        row("8-bit, group 128, last group of 4", "F32", 8, 128, 11, 132);
        row("3-bit, group 64", "BF16", 3, 64, 7, 96);
        row("float32, 37 wide", "F32", 0, 0, 13, 37);
        row("float16, 37 wide", "F16", 0, 0, 13, 37);
        row("bfloat16, 40 wide", "BF16", 0, 0, 6, 40);
        row("4-bit, group 64, 33 rows of 192", "BF16", 4, 64, 33, 192);
        row("4-bit, group 32, exactly 32 wide", "F16", 4, 32, 17, 32);
        row("6-bit, group 64, one row of 64", "BF16", 6, 64, 1, 64);
        row("6-bit, group 128, 384 wide", "F32", 6, 128, 21, 384);
        // More groups a row than the integer kernel's buffer of group sums holds.
        row("6-bit, group 32, 544 groups", "BF16", 6, 32, 6, 17408);
    }
}

void tst_lmdecoder::kernelsMatchPlainLoops()
{
    QFETCH(QByteArray, kernels);
    QFETCH(QString, type);
    QFETCH(int, bits);
    QFETCH(int, groupSize);
    QFETCH(int, rows);
    QFETCH(int, cols);
    const lm::KernelTable *k = table(kernels);
    if (!k)
        QSKIP("this processor lacks these instructions");
    Random random(uint64_t(rows * 131 + cols));
    std::vector<float> w(std::size_t(rows) * cols), x(static_cast<std::size_t>(cols));
    for (float &v : w)
        v = random.uniform();
    for (float &v : x)
        v = random.uniform();

    lm::WeightMatrix m;
    m.rows = rows;
    m.cols = cols;
    QVERIFY(lm::parseDType(type.toStdString(), m.dtype));
    std::vector<float> reference;
    QuantizedTensor q;
    std::vector<uint8_t> floatData;
    if (bits) {
        q = QuantizedTensor::quantize(w, rows, cols, bits, groupSize, type == "F32" ? "BF16" : type.toStdString());
        QVERIFY(lm::parseDType(q.scaleType, m.dtype));
        if (type == "F32") {
            // Scales and biases in float32: widen the stored bfloat16 values.
            std::vector<float> s, b;
            for (std::size_t i = 0; i < q.scales.size() / 2; ++i) {
                uint16_t v;
                std::memcpy(&v, &q.scales[2 * i], 2);
                s.push_back(lm::bf16ToFloat(v));
                std::memcpy(&v, &q.biases[2 * i], 2);
                b.push_back(lm::bf16ToFloat(v));
            }
            q.scales = floatBytes(s, "F32");
            q.biases = floatBytes(b, "F32");
            m.dtype = lm::DType::F32;
        }
        m.quantized = true;
        m.bits = bits;
        m.groupSize = groupSize;
        m.groupsPerRow = q.groups();
        m.rowBytes = std::size_t(cols) * bits / 8;
        m.data = q.packed.data();
        m.scales = q.scales.data();
        m.biases = q.biases.data();
        reference = q.dequantized;
    } else {
        floatData = floatBytes(w, type.toStdString());
        m.data = floatData.data();
        m.rowBytes = floatData.size() / rows;
        for (std::size_t i = 0; i < w.size(); ++i)
            reference.push_back(lm::loadFloat(floatData.data(), m.dtype, i));
    }

    std::vector<float> dequantized(std::size_t(rows) * cols);
    k->dequantRows(m, 0, rows, dequantized.data());
    for (std::size_t i = 0; i < reference.size(); ++i)
        QVERIFY2(std::fabs(dequantized[i] - reference[i]) <= 1e-6f * (1 + std::fabs(reference[i])),
                 qPrintable(QStringLiteral("element %1").arg(i)));

    std::vector<float> sums(static_cast<std::size_t>(cols));
    lm::groupSums(m, x.data(), sums.data());
    std::vector<float> y(std::size_t(rows), 0.0f);
    // Two ranges, so that a kernel writing outside its rows would show.
    k->matvec(m, x.data(), sums.data(), y.data(), 0, rows / 2);
    k->matvec(m, x.data(), sums.data(), y.data(), rows / 2, rows);
    for (int r = 0; r < rows; ++r) {
        double expected = 0, magnitude = 0;
        for (int j = 0; j < cols; ++j) {
            expected += double(reference[std::size_t(r) * cols + j]) * x[std::size_t(j)];
            magnitude += std::fabs(double(reference[std::size_t(r) * cols + j]) * x[std::size_t(j)]);
        }
        QVERIFY2(std::fabs(y[std::size_t(r)] - expected) <= 1e-5 * (1 + magnitude),
                 qPrintable(QStringLiteral("row %1: %2, expected %3").arg(r).arg(y[std::size_t(r)]).arg(expected)));
    }

    // The integer path on x quantised to 8 bits. Its only error besides rounding is that of x's
    // quantisation, at most half a step per value: |Σ w·(x − d·q)| ≤ Σ |w|·d/2 over each block.
    if (!k->matvecInt8 || !lm::integerDotApplies(m))
        return;
    std::vector<int8_t> xq(static_cast<std::size_t>(cols));
    std::vector<float> xd(std::size_t(cols / lm::activationBlock)), xs(xd.size());
    lm::quantizeActivation(x.data(), cols, xq.data(), xd.data(), xs.data());
    std::fill(y.begin(), y.end(), 0.0f);
    k->matvecInt8(m, xq.data(), xd.data(), xs.data(), y.data(), 0, rows / 2);
    k->matvecInt8(m, xq.data(), xd.data(), xs.data(), y.data(), rows / 2, rows);
    for (int r = 0; r < rows; ++r) {
        double expected = 0, magnitude = 0, bound = 0;
        for (int j = 0; j < cols; ++j) {
            const double wj = reference[std::size_t(r) * cols + j];
            expected += wj * x[std::size_t(j)];
            magnitude += std::fabs(wj * x[std::size_t(j)]);
            bound += std::fabs(wj) * xd[std::size_t(j / lm::activationBlock)] / 2;
        }
        QVERIFY2(std::fabs(y[std::size_t(r)] - expected) <= bound + 1e-5 * (1 + magnitude),
                 qPrintable(QStringLiteral("integer row %1: %2, expected %3 within %4").arg(r).arg(y[std::size_t(r)])
                                .arg(expected).arg(bound)));
    }

    // Many tokens at once (four to a tile and one left over, pieces of rows that end inside a
    // panel): each token's products are the one-token kernel's, up to the order of the float sums.
    if (!k->gemmInt8)
        return;
    const int tokens = 5, blocks = cols / lm::activationBlock;
    std::vector<float> xs5(std::size_t(tokens) * cols);
    for (float &v : xs5)
        v = random.uniform();
    std::vector<int8_t> xq5(xs5.size());
    std::vector<float> xd5(std::size_t(tokens) * blocks), xsum5(xd5.size());
    for (int t = 0; t < tokens; ++t)
        lm::quantizeActivation(xs5.data() + std::size_t(t) * cols, cols, xq5.data() + std::size_t(t) * cols,
                               xd5.data() + std::size_t(t) * blocks, xsum5.data() + std::size_t(t) * blocks);
    const int ldy = rows + 3; // a wider output row, so that a write past row `rows` would show
    std::vector<float> y5(std::size_t(tokens) * ldy, 1e30f);
    std::vector<uint8_t> scratch(lm::gemmScratchBytes(m));
    for (int r0 = 0; r0 < rows; r0 += lm::gemmRows - 7)
        k->gemmInt8(m, xq5.data(), xd5.data(), xsum5.data(), tokens, y5.data(), ldy, r0,
                    std::min(rows, r0 + lm::gemmRows - 7), scratch.data());
    for (int t = 0; t < tokens; ++t) {
        std::vector<float> one(static_cast<std::size_t>(rows));
        k->matvecInt8(m, xq5.data() + std::size_t(t) * cols, xd5.data() + std::size_t(t) * blocks,
                      xsum5.data() + std::size_t(t) * blocks, one.data(), 0, rows);
        for (int r = 0; r < rows; ++r) {
            double magnitude = 0;
            for (int j = 0; j < cols; ++j)
                magnitude += std::fabs(double(reference[std::size_t(r) * cols + j]) * xs5[std::size_t(t) * cols + j]);
            const float got = y5[std::size_t(t) * ldy + r];
            QVERIFY2(std::fabs(got - one[std::size_t(r)]) <= 1e-5 * (1 + magnitude),
                     qPrintable(QStringLiteral("token %1, row %2: %3, one token's %4").arg(t).arg(r).arg(got)
                                    .arg(one[std::size_t(r)])));
        }
        for (int r = rows; r < ldy; ++r)
            QCOMPARE(y5[std::size_t(t) * ldy + r], 1e30f);
    }

    // The same matrix in tiles (as a loaded model's) of either layout, cut into ranges that start
    // and end inside a tile: the same terms as from the rows (a kernel may add them in another
    // order), the last tile's padding rows never showing.
    lm::ThreadPool pool(3);
    for (const lm::SplitCodes split : {lm::SplitCodes(nullptr), lm::avx2Kernels()->splitCodes}) {
        lm::WeightMatrix tiled = m;
        const lm::WeightTiles tiles = lm::WeightTiles::build({&tiled}, pool, split);
        QVERIFY(tiled.tiles);
        QCOMPARE(tiled.data, m.data);
        QCOMPARE(tiled.tileCodes, split ? lm::TileCodes::Split : lm::TileCodes::Packed);
        std::vector<float> fromTiles(std::size_t(rows) + 1, 1e30f);
        for (int r0 = 0; r0 < rows; r0 += 3)
            k->matvecInt8(tiled, xq.data(), xd.data(), xs.data(), fromTiles.data(), r0, std::min(rows, r0 + 3));
        QCOMPARE(fromTiles[std::size_t(rows)], 1e30f);
        std::vector<float> y5Tiles(y5.size(), 1e30f);
        for (int r0 = 0; r0 < rows; r0 += lm::gemmRows - 7)
            k->gemmInt8(tiled, xq5.data(), xd5.data(), xsum5.data(), tokens, y5Tiles.data(), ldy, r0,
                        std::min(rows, r0 + lm::gemmRows - 7), scratch.data());
        QCOMPARE(y5Tiles, y5);
        for (int r = 0; r < rows; ++r) {
            double magnitude = 0;
            for (int j = 0; j < cols; ++j)
                magnitude += std::fabs(double(reference[std::size_t(r) * cols + j]) * x[std::size_t(j)]);
            QVERIFY2(std::fabs(fromTiles[std::size_t(r)] - y[std::size_t(r)]) <= 1e-5 * (1 + magnitude),
                     qPrintable(QStringLiteral("tiled row %1: %2, from the rows %3").arg(r).arg(fromTiles[std::size_t(r)])
                                    .arg(y[std::size_t(r)])));
        }
    }
}

void tst_lmdecoder::integerPathStaysNearTheReference_data()
{
    QTest::addColumn<QByteArray>("kernels");
    QTest::addColumn<bool>("tied");
    QTest::addColumn<int>("threads");
    QTest::addColumn<bool>("promptAtOnce");
    for (const QByteArray kernels : integerTables) {
        // The untied model: its own output layer gives wide margins between the best two tokens.
        QTest::addRow("%s, 3 threads", kernels.data()) << kernels << false << 3 << false;
        QTest::addRow("%s, one thread", kernels.data()) << kernels << false << 1 << false;
        // The prompt in one chunk goes through the many-token products.
        QTest::addRow("%s, prompt at once, 3 threads", kernels.data()) << kernels << false << 3 << true;
        // Tied: the output layer's tiles and the embedding's rows are one tensor, whose mapped pages
        // the load gave back; every token's embedding reads them from the file again.
        QTest::addRow("%s, tied, 2 threads", kernels.data()) << kernels << true << 2 << false;
    }
}

void tst_lmdecoder::integerPathStaysNearTheReference()
{
    QFETCH(QByteArray, kernels);
    QFETCH(bool, tied);
    QFETCH(int, threads);
    QFETCH(bool, promptAtOnce);
    if (!table(kernels))
        QSKIP("this processor lacks these instructions");
    TinyModelOptions options;
    options.tied = tied;
    const TinyModel tiny(11, options);
    QTemporaryDir dir;
    tiny.write(dir.path().toStdString());
    lm::ThreadPool pool(threads);
    lm::Decoder::Options decoderOptions;
    decoderOptions.kernels = table(kernels);
    // The one bfloat16 matrix stays so: this bound is the integer kernels', floatsQuantisedAtLoad has its own.
    decoderOptions.quantizeFloatWeights = false;
    auto model = lm::Model::load(dir.path().toStdString(), pool, decoderOptions, std::size_t(1) << 30);

    // Token by token, each step fed the reference's own choice: every step's logits stay within 12 %
    // of the largest (this random model of 64-wide layers is the hard case: real models' layers are
    // wider and smoother), and wherever the reference's best two logits lie further apart than twice
    // that, the choice is the reference's. Each product's own bound is checked in kernelsMatchPlainLoops.
    // At once, the prompt stays within the 8 positions of the short rope, as token by token.
    const std::vector<int> prompt{1, 17, 42, 99, 3, 250, 7, 64};
    const int vocab = options.vocab;
    lm::KVCache cache = model->decoder().makeCache(64);
    TinyModel::Reference reference(tiny);
    std::vector<float> logits(static_cast<std::size_t>(vocab));
    std::vector<double> expected;
    double worst = 0;
    int compared = 0;
    std::vector<float> promptLogits(prompt.size() * std::size_t(vocab));
    if (promptAtOnce)
        model->decoder().forward(prompt.data(), int(prompt.size()), cache, promptLogits.data(), true);
    for (std::size_t i = 0; i < prompt.size() + 40; ++i) {
        int token = 0;
        if (i < prompt.size()) {
            token = prompt[i];
        } else {
            token = int(std::max_element(expected.begin(), expected.end()) - expected.begin());
        }
        if (promptAtOnce && i < prompt.size())
            std::copy_n(promptLogits.begin() + std::ptrdiff_t(i) * vocab, vocab, logits.begin());
        else
            model->decoder().forward(&token, 1, cache, logits.data());
        expected = reference.run({token});
        const double scale = std::max(1.0, maxAbs(expected));
        const double tolerance = 0.1 * scale;
        std::vector<double> sorted = expected;
        std::partial_sort(sorted.begin(), sorted.begin() + 2, sorted.end(), std::greater<>());
        for (int v = 0; v < vocab; ++v)
            worst = std::max(worst, std::fabs(logits[std::size_t(v)] - expected[std::size_t(v)]) / scale);
        if (sorted[0] - sorted[1] > 2 * tolerance) {
            ++compared;
            QCOMPARE(int(std::max_element(logits.begin(), logits.end()) - logits.begin()),
                     int(std::max_element(expected.begin(), expected.end()) - expected.begin()));
        }
    }
    qInfo("largest logit error %.5f of the largest logit; %d choices compared", worst, compared);
    // Layer 0's queries and keys multiply in integers beside its bfloat16 values (a matrix in tiles
    // keeps no rows for the float kernels), which took this shape's worst from 0.08 to 0.11.
    QVERIFY(worst <= 0.12);
    // The tied model's best two logits lie too close together for its choices to say anything.
    if (!tied)
        QVERIFY(compared >= 4);
}

void tst_lmdecoder::quantisingMatchesThePortableLoop()
{
    // Random values, values halfway between two codes (ties round to even), a block of zeros, one
    // of a single non-zero value and one with negative zero.
    Random random(9);
    const int n = 32 * 8;
    std::vector<float> x(static_cast<std::size_t>(n));
    for (float &v : x)
        v = 3 * random.uniform();
    for (int j = 32; j < 64; ++j)
        x[std::size_t(j)] = j == 32 ? 127.0f : float(j - 48) + 0.5f;
    std::fill(x.begin() + 64, x.begin() + 96, 0.0f);
    std::fill(x.begin() + 96, x.begin() + 128, 0.0f);
    x[100] = -1e-3f;
    x[140] = -0.0f;
    std::vector<int8_t> q(x.size()), qPortable(x.size());
    std::vector<float> d(std::size_t(n / 32)), s(d.size()), dPortable(d.size()), sPortable(d.size());
    lm::quantizeActivation(x.data(), n, q.data(), d.data(), s.data());
    lm::quantizeActivationPortable(x.data(), n, qPortable.data(), dPortable.data(), sPortable.data());
    QCOMPARE(q, qPortable);
    QCOMPARE(d, dPortable);
    QCOMPARE(s, sPortable);
    QCOMPARE(int(q[32 + 17]), 2); // 1.5 of a step of 1.0 rounds to 2
    QCOMPARE(int(q[32 + 18]), 2); // 2.5 rounds to 2 as well
}

void tst_lmdecoder::loadingKeepsOneCopyOfTheWeights()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's shadow memory counts as resident");
#endif
    if (!lm::bestKernels().matvecInt8)
        QSKIP("this processor multiplies in floats: nothing is tiled");
    TinyModelOptions options;
    options.vocab = 8192;
    options.hidden = 256;
    options.intermediate = 2048;
    options.layers = 8;
    const TinyModel tiny(5, options);
    QTemporaryDir dir;
    tiny.write(dir.path().toStdString());
    lm::ThreadPool pool(2);
    auto model = lm::Model::load(dir.path().toStdString(), pool, {}, std::size_t(1) << 30);
    lm::KVCache cache = model->decoder().makeCache(8);
    std::vector<float> logits(static_cast<std::size_t>(options.vocab));
    const std::vector<int> tokens{1, 17, 4000, 8000};
    for (const int token : tokens)
        model->decoder().forward(&token, 1, cache, logits.data());

    // Every matrix the integer kernels take runs from its tiles (the others from their rows), and the
    // mapped rows the tiles were copied from are gone from the process, so that it holds the codes
    // once (11 MB here), not twice.
    std::size_t codes = 0;
    const auto check = [&](const lm::WeightMatrix &m) {
        QCOMPARE(bool(m.tiles), lm::integerDotApplies(m));
        if (m.tiles)
            codes += std::size_t(m.rows) * m.rowBytes;
    };
    for (const auto &layer : model->spec().layers) {
        for (const lm::WeightMatrix *m : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            check(*m);
    }
    check(model->spec().output);
    const std::size_t mapped = std::size_t(QFileInfo(dir.filePath(QStringLiteral("model.safetensors"))).size());
    const std::size_t resident = residentBytesOf(dir.filePath(QStringLiteral("model.safetensors")));
    qInfo("%zu of the file's %zu bytes resident, %zu of them codes in tiles, %zu bytes of weights held", resident,
          mapped, codes, model->loadPlan().weightBytes);
    QVERIFY(codes > mapped / 2);
    // The file is not mapped at all once loaded; what the model holds is about one copy of it.
    QCOMPARE(resident, std::size_t(0));
    QVERIFY(model->loadPlan().weightBytes < mapped + mapped / 4 + (std::size_t(4) << 20));
}

void tst_lmdecoder::sixBitCodesAtLoad_data()
{
    QTest::addColumn<QString>("dtype");
    QTest::addColumn<int>("cols");
    QTest::addColumn<int>("group");
    for (const char *dtype : {"F32", "F16", "BF16"}) {
        QTest::addRow("%s, groups of 64", dtype) << dtype << 192 << 64;
        QTest::addRow("%s, groups of 32", dtype) << dtype << 96 << 32;
    }
}

// Float rows quantised at load read back through the kernels' own dequantisation within half a
// step of each value (and the bfloat16 rounding of the group's least value), a constant group exactly.
void tst_lmdecoder::sixBitCodesAtLoad()
{
    QFETCH(QString, dtype);
    QFETCH(int, cols);
    QFETCH(int, group);
    const int rows = 5;
    Random random(3);
    std::vector<float> values(std::size_t(rows) * cols);
    for (float &v : values)
        v = 3.0f * random.uniform();
    std::fill_n(values.begin() + 2 * cols, group, 0.75f); // row 2's first group is constant
    const std::vector<uint8_t> bytes = floatBytes(values, dtype.toStdString());
    lm::DType type = lm::DType::F32;
    QVERIFY(lm::parseDType(dtype.toStdString(), type));
    lm::WeightMatrix m;
    m.rows = rows;
    m.cols = cols;
    m.quantized = true;
    m.bits = 6;
    m.groupSize = group;
    m.groupsPerRow = cols / group;
    m.dtype = lm::DType::BF16;
    m.rowBytes = std::size_t(cols) * 6 / 8;
    std::vector<uint8_t> codes(std::size_t(rows) * m.rowBytes);
    std::vector<uint16_t> scales(std::size_t(rows) * m.groupsPerRow), biases(scales.size());
    lm::ThreadPool pool(2);
    lm::quantizeRowsSixBit(bytes.data(), type, rows, cols, group, codes.data(), scales.data(), biases.data(), pool);
    m.data = codes.data();
    m.scales = scales.data();
    m.biases = biases.data();
    std::vector<float> back(values.size());
    lm::portableKernels().dequantRows(m, 0, rows, back.data());
    for (int r = 0; r < rows; ++r) {
        for (int j = 0; j < cols; ++j) {
            const float stored = lm::loadFloat(bytes.data(), type, std::size_t(r) * cols + j);
            const float step = m.scale(r, j / group);
            const float tolerance = step / 2 + std::fabs(m.bias(r, j / group)) / 128 + 1e-6f;
            if (std::fabs(back[std::size_t(r) * cols + j] - stored) > tolerance)
                QFAIL(qPrintable(QStringLiteral("row %1 value %2: %3 for %4").arg(r).arg(j).arg(back[std::size_t(r) * cols + j]).arg(stored)));
        }
    }
    for (int j = 0; j < group; ++j)
        QCOMPARE(back[std::size_t(2) * cols + j], 0.75f);
}

void tst_lmdecoder::floatFolders_data()
{
    QTest::addColumn<QString>("dtype");
    QTest::addColumn<bool>("tied");
    QTest::addColumn<bool>("atLoad");
    for (const char *dtype : {"F32", "F16", "BF16"}) {
        QTest::addRow("%s, untied, quantised at load", dtype) << dtype << false << true;
        QTest::addRow("%s, tied, quantised at load", dtype) << dtype << true << true;
        QTest::addRow("%s, untied, float kernels", dtype) << dtype << false << false;
    }
}

// A float folder as published runs either way: on the float kernels, as the reference does, or
// quantised to 6 bits at load on the integer kernels (its embedding looked up in the output's tiles
// when tied). Quantised, every matrix of this narrow random model carries its codes' error on top of
// the activations': its logits stay within 0.6 of the largest (0.07–0.08 tied, 0.36–0.53 untied,
// whose layers, drawn after its own output layer, amplify more) and most choices are the reference's.
// The codes themselves are held to half a step in sixBitCodesAtLoad.
void tst_lmdecoder::floatFolders()
{
    QFETCH(QString, dtype);
    QFETCH(bool, tied);
    QFETCH(bool, atLoad);
    if (atLoad && !lm::bestKernels().matvecInt8)
        QSKIP("this processor multiplies in floats");
    TinyModelOptions options;
    options.floatType = dtype.toStdString();
    options.tied = tied;
    const TinyModel tiny(11, options);
    QTemporaryDir dir;
    tiny.write(dir.path().toStdString());
    lm::ThreadPool pool(2);
    lm::Decoder::Options decoderOptions;
    decoderOptions.quantizeFloatWeights = atLoad;
    decoderOptions.blasMinTokens = 0;
    auto model = lm::Model::load(dir.path().toStdString(), pool, decoderOptions, std::size_t(1) << 30);
    QCOMPARE(model->loadPlan().quantizesAtLoad, atLoad);
    QCOMPARE(QString::fromStdString(model->loadPlan().storedAs), dtype);
    const lm::WeightMatrix &q = model->spec().layers[0].q;
    QCOMPARE(q.quantized, atLoad);
    QCOMPARE(bool(q.tiles), atLoad);
    QCOMPARE(bool(model->spec().embedding.tiles), atLoad && tied);
    // Nothing of the file is held or mapped once loaded; quantised, the weights take less than the file.
    QCOMPARE(residentBytesOf(dir.filePath(QStringLiteral("model.safetensors"))), std::size_t(0));

    const std::vector<int> prompt{1, 17, 42, 99, 3, 250, 7, 64};
    lm::KVCache cache = model->decoder().makeCache(64);
    TinyModel::Reference reference(tiny);
    std::vector<float> logits(static_cast<std::size_t>(options.vocab));
    std::vector<double> expected;
    double worst = 0;
    int agree = 0;
    for (std::size_t i = 0; i < prompt.size() + 24; ++i) {
        const int token = i < prompt.size() ? prompt[i] : int(std::max_element(expected.begin(), expected.end()) - expected.begin());
        model->decoder().forward(&token, 1, cache, logits.data());
        expected = reference.run({token});
        agree += std::max_element(expected.begin(), expected.end()) - expected.begin() == std::max_element(logits.begin(), logits.end()) - logits.begin();
        const double scale = std::max(1.0, maxAbs(expected));
        for (int v = 0; v < options.vocab; ++v)
            worst = std::max(worst, std::fabs(logits[std::size_t(v)] - expected[std::size_t(v)]) / scale);
    }
    qInfo("largest logit error %.5f of the largest logit, %d of 32 choices the reference's", worst, agree);
    QVERIFY(worst <= (atLoad ? 0.6 : 2e-3));
    QVERIFY(agree >= (atLoad ? 22 : 32));
}

void tst_lmdecoder::refusesFolder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("a tensor's header shape differs from its bytes") << "shape" << "tensor model.layers.1.mlp.up_proj.scales";
    QTest::newRow("a tensor is missing") << "missing" << "tensor model.layers.1.self_attn.k_proj.weight is missing";
    QTest::newRow("the file is cut short") << "truncated" << "lie outside the file";
    QTest::newRow("the configuration's width differs from the weights") << "width" << "tensor model.layers.0.mlp.gate_proj.weight has shape [96, 12] of U32 where the configuration needs [128, 12]";
    QTest::newRow("an unknown architecture") << "architecture" << "unsupported model architecture \"LlamaForCausalLM\"";
    QTest::newRow("no config.json") << "noconfig" << "cannot read config.json";
    QTest::newRow("header length past the end") << "header" << "header length";
    QTest::newRow("a shard named with a path") << "index" << "unsafe file";
    QTest::newRow("weights larger than allowed") << "oversized" << "exceed the memory";
}

void tst_lmdecoder::refusesFolder()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    const TinyModel tiny;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    tiny.write(folder);
    std::size_t limit = std::size_t(1) << 30;
    if (fault == "shape") {
        SafeTensorsWriter writer = tiny.weights();
        writer.overrideShape("model.layers.1.mlp.up_proj.scales", {96, 4});
        writer.write(folder + "/model.safetensors");
    } else if (fault == "missing") {
        QFile file(dir.filePath("model.safetensors"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        bytes.replace("model.layers.1.self_attn.k_proj.weight", "model.layers.1.self_attn.k_proj.weighX");
        file.seek(0);
        file.write(bytes);
    } else if (fault == "truncated") {
        std::filesystem::resize_file(folder + "/model.safetensors", std::filesystem::file_size(folder + "/model.safetensors") - 100);
    } else if (fault == "width") {
        std::string config = tiny.configJson();
        config.replace(config.find("\"intermediate_size\": 96"), 23, "\"intermediate_size\": 128");
        writeText(folder + "/config.json", config);
    } else if (fault == "architecture") {
        std::string config = tiny.configJson();
        config.replace(config.find("MiniCPMForCausalLM"), 18, "LlamaForCausalLM");
        writeText(folder + "/config.json", config);
    } else if (fault == "noconfig") {
        std::filesystem::remove(folder + "/config.json");
    } else if (fault == "header") {
        std::fstream file(folder + "/model.safetensors", std::ios::in | std::ios::out | std::ios::binary);
        const char length[8] = {char(0xff), char(0xff), char(0xff), 0, 0, 0, 0, 0};
        file.write(length, 8);
    } else if (fault == "index") {
        writeText(folder + "/model.safetensors.index.json",
                  "{\"weight_map\": {\"model.norm.weight\": \"../model.safetensors\"}}");
    } else if (fault == "oversized") {
        limit = 1000;
    }
    lm::ThreadPool pool(1);
    try {
        (void)lm::Model::load(folder, pool, {}, limit);
        QFAIL("the folder was accepted");
    } catch (const lm::Error &error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(message), error.what());
    }
}

TINDREL_TEST_MAIN(tst_lmdecoder)
#include "tst_lmdecoder.moc"
