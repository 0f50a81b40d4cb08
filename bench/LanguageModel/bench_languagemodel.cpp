// The runtime against the machine's limits, on a synthetic model of the catalogue's shape
// (about a billion parameters, 6-bit body and 4-bit tied embeddings in groups of 64), written once
// into the build folder. Decode reads every weight once per token, so its speed is compared with
// the memory bandwidth measured in the same run; the prompt's floating-point rate is compared with
// OpenBLAS's sgemm on the same machine. Run by hand: build/bench/LanguageModel/bench_languagemodel

#include "ModelWriter.h"

#include "LanguageModel/Model.h"
#include "LanguageModel/ThreadPool.h"

#include <cblas.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <filesystem>
#include <immintrin.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Shape
{
    int vocab = 73440, hidden = 1536, intermediate = 3840, layers = 36, heads = 24, kvHeads = 8;
};

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void writeSyntheticModel(const std::string &folder, const Shape &s)
{
    namespace fs = std::filesystem;
    if (fs::exists(folder + "/complete"))
        return;
    fs::create_directories(folder);
    std::printf("writing the synthetic model to %s ...\n", folder.c_str());
    lmtest::SafeTensorsWriter writer;
    uint64_t seed = 1;
    const auto randomWords = [&seed](uint8_t *bytes, std::size_t size) {
        lmtest::Random random(seed++);
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            const uint64_t v = random.next();
            std::memcpy(bytes + i, &v, 8);
        }
    };
    const auto constant = [](float value) {
        return [value](uint8_t *bytes, std::size_t size) {
            const uint16_t v = lm::floatToBf16(value);
            for (std::size_t i = 0; i + 2 <= size; i += 2)
                std::memcpy(bytes + i, &v, 2);
        };
    };
    const auto linear = [&](const std::string &path, int rows, int cols, int bits) {
        const int groups = cols / 64;
        writer.add(path + ".weight", "U32", {rows, int64_t(cols) * bits / 32}, randomWords);
        const float scale = 0.04f / float((1 << bits) - 1);
        writer.add(path + ".scales", "BF16", {rows, groups}, constant(scale));
        writer.add(path + ".biases", "BF16", {rows, groups}, constant(-0.02f));
    };
    const int hd = s.hidden / s.heads;
    linear("model.embed_tokens", s.vocab, s.hidden, 4);
    writer.add("model.norm.weight", "BF16", {s.hidden}, constant(1.0f));
    for (int l = 0; l < s.layers; ++l) {
        const std::string base = "model.layers." + std::to_string(l) + ".";
        writer.add(base + "input_layernorm.weight", "BF16", {s.hidden}, constant(1.0f));
        writer.add(base + "post_attention_layernorm.weight", "BF16", {s.hidden}, constant(1.0f));
        linear(base + "self_attn.q_proj", s.heads * hd, s.hidden, 6);
        linear(base + "self_attn.k_proj", s.kvHeads * hd, s.hidden, 6);
        linear(base + "self_attn.v_proj", s.kvHeads * hd, s.hidden, 6);
        linear(base + "self_attn.o_proj", s.hidden, s.heads * hd, 6);
        linear(base + "mlp.gate_proj", s.intermediate, s.hidden, 6);
        linear(base + "mlp.up_proj", s.intermediate, s.hidden, 6);
        linear(base + "mlp.down_proj", s.hidden, s.intermediate, 6);
    }
    writer.write(folder + "/model.safetensors");
    char config[2048];
    std::snprintf(config, sizeof config,
                  R"({"architectures": ["MiniCPMForCausalLM"], "model_type": "minicpm", "hidden_size": %d,
 "intermediate_size": %d, "num_hidden_layers": %d, "num_attention_heads": %d, "num_key_value_heads": %d,
 "vocab_size": %d, "max_position_embeddings": 32768, "rms_norm_eps": 1e-06, "rope_theta": 10000.0,
 "tie_word_embeddings": true, "scale_emb": 12, "scale_depth": 1.4, "dim_model_base": 256,
 "bos_token_id": 1, "eos_token_id": [2],
 "quantization": {"group_size": 64, "bits": 6, "model.embed_tokens": {"group_size": 64, "bits": 4}}})",
                  s.hidden, s.intermediate, s.layers, s.heads, s.kvHeads, s.vocab);
    lmtest::writeText(folder + "/config.json", config);
    lmtest::writeText(folder + "/complete", "");
}

/** Bytes one decode step reads: every matrix once (the tied embedding as the output layer). */
std::size_t bytesPerToken(const lm::DecoderLayout &spec)
{
    std::size_t bytes = spec.output.storageBytes();
    for (const auto &layer : spec.layers) {
        for (const lm::WeightMatrix *m : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            bytes += m->storageBytes();
    }
    return bytes;
}

double linearParameters(const lm::DecoderLayout &spec)
{
    double n = 0;
    for (const auto &layer : spec.layers) {
        for (const lm::WeightMatrix *m : {&layer.q, &layer.k, &layer.v, &layer.o, &layer.gate, &layer.up, &layer.down})
            n += double(m->rows) * m->cols;
    }
    return n;
}

/** GB/s of a streaming read of `buffer` by `threads` threads, best of three. */
double measureBandwidth(const std::vector<uint64_t> &buffer, lm::ThreadPool &pool)
{
    double best = 0;
    std::vector<uint64_t> sink(64 * 8);
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        const int blocks = 4096;
        const std::size_t per = buffer.size() / blocks;
        pool.parallelFor(blocks, [&](int begin, int end, int member) {
            __m256i acc = _mm256_setzero_si256();
            for (int b = begin; b < end; ++b) {
                const auto *p = reinterpret_cast<const __m256i *>(buffer.data() + std::size_t(b) * per);
                for (std::size_t i = 0; i < per / 4; i += 2)
                    acc = _mm256_add_epi64(acc, _mm256_xor_si256(_mm256_loadu_si256(p + i), _mm256_loadu_si256(p + i + 1)));
            }
            sink[std::size_t(member) * 8] += uint64_t(_mm256_extract_epi64(acc, 0));
        });
        best = std::max(best, double(buffer.size() * 8) / since(start) / 1e9);
    }
    return best;
}

/** GFLOP/s of OpenBLAS sgemm on the prompt's MLP shape with `threads` threads, best of three. */
double measureSgemm(int threads, int m, int n, int k)
{
    std::vector<float> a(std::size_t(m) * k, 0.01f), b(std::size_t(n) * k, 0.02f), c(std::size_t(m) * n);
    openblas_set_num_threads(threads);
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, m, n, k, 1.0f, a.data(), k, b.data(), k, 0.0f, c.data(), n);
    double best = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, m, n, k, 1.0f, a.data(), k, b.data(), k, 0.0f, c.data(), n);
        best = std::max(best, 2.0 * m * n * k / since(start) / 1e9);
    }
    openblas_set_num_threads(1);
    return best;
}

/** Seconds of CPU the whole process has used, every thread counted. */
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

} // namespace

int main(int argc, char **argv)
{
    const Shape shape;
    const std::string folder = std::string(TINDREL_BENCH_DIR) + "/synthetic-1b";
    writeSyntheticModel(folder, shape);
    const int cores = lm::ThreadPool::physicalCores();
    std::vector<int> counts{1, 2, 4, cores};
    // "float" runs every product through the float kernels: the reference the integer path replaced.
    lm::Decoder::Options decoderOptions;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "float") == 0)
            decoderOptions.integerDot = false;
        else
            counts = {std::atoi(argv[i])};
    }
    counts.erase(std::remove_if(counts.begin(), counts.end(), [&](int n) { return n > cores || n < 1; }), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());

    std::vector<uint64_t> buffer((std::size_t(1) << 30) / 8); // 1 GiB, far beyond the caches
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = i;

    std::printf("%-7s | %-10s | %-10s | %-9s | %-9s | %-7s | %-12s | %-12s | %-6s | %-10s\n", "threads", "decode t/s",
                "prompt t/s", "read GB/s", "peak GB/s", "ratio", "prompt GFLOP", "sgemm GFLOP", "ratio", "t/s per CPU-s");
    for (const int threads : counts) {
        lm::ThreadPool pool(threads);
        auto model = lm::Model::load(folder, pool, decoderOptions, std::size_t(16) << 30);
        lm::Decoder &decoder = model->decoder();
        const lm::DecoderLayout &spec = model->spec();
        lm::KVCache cache = decoder.makeCache(1024);
        std::vector<float> logits(static_cast<std::size_t>(spec.vocabSize));
        lmtest::Random random(3);
        std::vector<int> prompt(512);
        for (int &t : prompt)
            t = int(random.next() % uint64_t(spec.vocabSize));

        // Decode: after a short prompt, 32 steps (the first pass also pages the weights in).
        decoder.forward(prompt.data(), 16, cache, logits.data());
        int token = 5;
        for (int i = 0; i < 4; ++i)
            decoder.forward(&token, 1, cache, logits.data());
        const int steps = 32;
        const double cpuStart = processSeconds();
        auto start = Clock::now();
        for (int i = 0; i < steps; ++i) {
            token = int(std::max_element(logits.begin(), logits.end()) - logits.begin());
            decoder.forward(&token, 1, cache, logits.data());
        }
        const double decode = steps / since(start);
        // On a shared machine a thread gets a part of its core: tokens per second of CPU the process
        // got shows what the kernels do when they run (the spinning of waiting pool threads counts too).
        const double perCpuSecond = steps / std::max(processSeconds() - cpuStart, 1e-9);

        cache.clear();
        start = Clock::now();
        decoder.forward(prompt.data(), 512, cache, logits.data());
        const double promptSeconds = since(start);
        const double promptRate = 512 / promptSeconds;
        const int hd = spec.headDim;
        const double attention = 4.0 * spec.layerCount * spec.headCount * hd * (512.0 * 513.0 / 2);
        const double flops = (2.0 * linearParameters(spec) * 512 + attention) / promptSeconds / 1e9;

        const double achieved = double(bytesPerToken(spec)) * decode / 1e9;
        const double bandwidth = measureBandwidth(buffer, pool);
        const double sgemm = measureSgemm(threads, 512, spec.intermediateSize, spec.hiddenSize);
        std::printf("%-7d | %-10.1f | %-10.1f | %-9.1f | %-9.1f | %-7.2f | %-12.1f | %-12.1f | %-6.2f | %-10.1f\n", threads,
                    decode, promptRate, achieved, bandwidth, achieved / bandwidth, flops, sgemm, flops / sgemm,
                    perCpuSecond);
        std::fflush(stdout);
    }
    std::printf("kernels: %s, %s products\n", lm::bestKernels().name,
                decoderOptions.integerDot && lm::bestKernels().matvecInt8 ? "integer" : "float");
    return 0;
}
