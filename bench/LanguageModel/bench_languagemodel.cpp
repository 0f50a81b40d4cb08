// The runtime against its yardstick and the machine's limits, on a synthetic model of the
// catalogue's shape (about a billion parameters, 6-bit body and 4-bit tied embeddings in groups of
// 64), written once into the build folder together with a GGUF of the same shape (Q6_K body, Q4_K
// embedding) for llama.cpp's prebuilt CPU build, which the bench installs from npm into the build
// folder and runs through a driver of its own (LlamaYardstick). Each round runs both sides in turn
// at every thread count, pinned to the same cores; the ratios are ours ÷ llama.cpp's from the same
// round, and the summary gives their medians. Decode reads every weight once per token, so its
// bytes per second are also set against a streaming read by as many threads in the same round.
//
//   build/bench/LanguageModel/bench_languagemodel [THREADS…] [float] [bf16] [avx2] [rounds=N] [cpus=0,1,…]
//
// float: our float kernels (the reference) in place of the integer ones; bf16: the same shape stored
// in bfloat16 (2 GB), as a float folder is published, quantised to 6 bits at load unless `float`; avx2: both sides on their
// AVX2 kernels (ours by LM_KERNELS, llama.cpp's by its Haswell variant), for AVX-512 machines.

#include "GgufWriter.h"
#include "LlamaYardstick.h"
#include "ModelWriter.h"

#include "LanguageModel/Model.h"
#include "LanguageModel/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <immintrin.h>
#include <map>
#include <sched.h>
#include <sys/resource.h>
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

/** The synthetic model of the catalogue's shape; `floats` stores every matrix in bfloat16 instead, as a float folder is published. */
void writeSyntheticModel(const std::string &folder, const Shape &s, bool floats = false)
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
    const auto smallFloats = [&seed](uint8_t *bytes, std::size_t size) {
        lmtest::Random random(seed++);
        for (std::size_t i = 0; i + 2 <= size; i += 2) {
            const uint16_t v = lm::floatToBf16(0.02f * random.uniform());
            std::memcpy(bytes + i, &v, 2);
        }
    };
    const auto linear = [&](const std::string &path, int rows, int cols, int bits) {
        if (floats) {
            writer.add(path + ".weight", "BF16", {rows, cols}, smallFloats);
            return;
        }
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
 "bos_token_id": 1, "eos_token_id": [2]%s})",
                  s.hidden, s.intermediate, s.layers, s.heads, s.kvHeads, s.vocab,
                  floats ? "" : R"(,
 "quantization": {"group_size": 64, "bits": 6, "model.embed_tokens": {"group_size": 64, "bits": 4}})");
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


/**
 * The same shape for llama.cpp, as its Llama architecture (the decode's work is the same: MiniCPM
 * only adds scalings): Q6_K matrices, the Q4_K embedding tied as the output layer, a vocabulary of
 * placeholder pieces. Every weight lies in [-0.02, 0.02] as in ours. Returns the bytes decode reads.
 */
uint64_t writeSyntheticGguf(const std::string &path, const Shape &s, bool write)
{
    namespace fs = std::filesystem;
    lmbench::GgufWriter w;
    w.addString("general.architecture", "llama");
    w.addString("general.name", "synthetic-1b");
    w.addU32("llama.context_length", 32768);
    w.addU32("llama.embedding_length", uint32_t(s.hidden));
    w.addU32("llama.block_count", uint32_t(s.layers));
    w.addU32("llama.feed_forward_length", uint32_t(s.intermediate));
    w.addU32("llama.attention.head_count", uint32_t(s.heads));
    w.addU32("llama.attention.head_count_kv", uint32_t(s.kvHeads));
    w.addU32("llama.rope.dimension_count", uint32_t(s.hidden / s.heads));
    w.addF32("llama.rope.freq_base", 10000.0f);
    w.addF32("llama.attention.layer_norm_rms_epsilon", 1e-6f);
    // A SentencePiece-style vocabulary: unknown, begin, end, the 256 byte pieces, then placeholders.
    std::vector<std::string> pieces{"<unk>", "<s>", "</s>"};
    std::vector<int32_t> types{2, 3, 3};
    char piece[16];
    for (int b = 0; b < 256; ++b) {
        std::snprintf(piece, sizeof piece, "<0x%02X>", b);
        pieces.emplace_back(piece);
        types.push_back(6);
    }
    while (int(pieces.size()) < s.vocab) {
        std::snprintf(piece, sizeof piece, "t%zu", pieces.size());
        pieces.emplace_back(piece);
        types.push_back(1);
    }
    w.addString("tokenizer.ggml.model", "llama");
    w.addStrings("tokenizer.ggml.tokens", pieces);
    w.addF32s("tokenizer.ggml.scores", std::vector<float>(pieces.size(), 0.0f));
    w.addI32s("tokenizer.ggml.token_type", types);
    w.addU32("tokenizer.ggml.bos_token_id", 1);
    w.addU32("tokenizer.ggml.eos_token_id", 2);

    uint64_t seed = 1;
    const auto randomBytes = [&seed](uint8_t *bytes, std::size_t size) {
        lmtest::Random random(seed++);
        for (std::size_t i = 0; i + 8 <= size; i += 8) {
            const uint64_t v = random.next();
            std::memcpy(bytes + i, &v, 8);
        }
    };
    // Q6_K block (256 values, 210 bytes): 128 bytes low bits, 64 high bits, 16 signed scales, f16 d;
    // w = d·scale·(q − 32). Scales of 1 and d = 0.02/32 give [-0.02, 0.02).
    const auto q6k = [&](uint8_t *bytes, std::size_t size) {
        randomBytes(bytes, size);
        const uint16_t d = lm::floatToHalf(0.02f / 32);
        for (std::size_t b = 0; b + 210 <= size; b += 210) {
            std::memset(bytes + b + 192, 1, 16);
            std::memcpy(bytes + b + 208, &d, 2);
        }
    };
    // Q4_K block (256 values, 144 bytes): f16 d, f16 dmin, 12 bytes of 6-bit scales and mins for
    // eight sub-blocks, 128 bytes of codes; w = d·scale·q − dmin·min. All scales and mins 1.
    const auto q4k = [&](uint8_t *bytes, std::size_t size) {
        randomBytes(bytes, size);
        const uint16_t d = lm::floatToHalf(0.04f / 15), dmin = lm::floatToHalf(0.02f);
        for (std::size_t b = 0; b + 144 <= size; b += 144) {
            std::memcpy(bytes + b, &d, 2);
            std::memcpy(bytes + b + 2, &dmin, 2);
            std::memset(bytes + b + 4, 1, 8);
            std::memset(bytes + b + 12, 0x11, 4);
        }
    };
    const auto ones = [](uint8_t *bytes, std::size_t size) {
        const float one = 1.0f;
        for (std::size_t i = 0; i + 4 <= size; i += 4)
            std::memcpy(bytes + i, &one, 4);
    };
    using G = lmbench::GgufWriter;
    const auto h = uint64_t(s.hidden), f = uint64_t(s.intermediate), kv = h / uint64_t(s.heads) * uint64_t(s.kvHeads);
    w.addTensor("token_embd.weight", {h, uint64_t(s.vocab)}, G::TensorQ4K, q4k);
    w.addTensor("output_norm.weight", {h}, G::TensorF32, ones);
    uint64_t bytes = w.tensorBytes("token_embd.weight");
    for (int l = 0; l < s.layers; ++l) {
        const std::string base = "blk." + std::to_string(l) + ".";
        w.addTensor(base + "attn_norm.weight", {h}, G::TensorF32, ones);
        w.addTensor(base + "ffn_norm.weight", {h}, G::TensorF32, ones);
        const std::pair<const char *, std::pair<uint64_t, uint64_t>> matrices[] = {
            {"attn_q", {h, h}}, {"attn_k", {h, kv}}, {"attn_v", {h, kv}}, {"attn_output", {h, h}},
            {"ffn_gate", {h, f}}, {"ffn_up", {h, f}}, {"ffn_down", {f, h}}};
        for (const auto &[name, dims] : matrices) {
            w.addTensor(base + name + ".weight", {dims.first, dims.second}, G::TensorQ6K, q6k);
            bytes += w.tensorBytes(base + name + ".weight");
        }
    }
    if (write && !fs::exists(path)) {
        std::printf("writing the yardstick's model to %s ...\n", path.c_str());
        std::fflush(stdout);
        w.write(path + ".part");
        fs::rename(path + ".part", path);
    }
    return bytes;
}


/** Seconds of CPU the whole process has used, every thread counted. */
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct OurFigures
{
    double decode = 0, prompt = 0, perCpuSecond = 0, load = 0;
};

/** Our side with the method the yardstick's driver copies (llama_yardstick.cpp). */
OurFigures measureOurs(const std::string &folder, int threads, const lm::Decoder::Options &options)
{
    lm::ThreadPool pool(threads);
    const auto loadStart = Clock::now();
    auto model = lm::Model::load(folder, pool, options, std::size_t(16) << 30);
    const double loadSeconds = since(loadStart);
    lm::Decoder &decoder = model->decoder();
    const lm::DecoderLayout &spec = model->spec();
    lm::KVCache cache = decoder.makeCache(1024);
    std::vector<float> logits(static_cast<std::size_t>(spec.vocabSize));
    lmtest::Random random(3);
    std::vector<int> prompt(512);
    for (int &t : prompt)
        t = int(random.next() % uint64_t(spec.vocabSize));

    OurFigures f;
    f.load = loadSeconds;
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
    f.decode = steps / since(start);
    // On a shared machine a thread gets a part of its core: tokens per second of CPU the process
    // got shows what the kernels do when they run (the spinning of waiting pool threads counts too).
    f.perCpuSecond = steps / std::max(processSeconds() - cpuStart, 1e-9);

    cache.clear();
    start = Clock::now();
    decoder.forward(prompt.data(), 512, cache, logits.data());
    f.prompt = 512 / since(start);
    return f;
}

/** The CPUs this process may run on, in order. */
std::vector<int> allowedCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
        }
    }
    return cpus;
}

void pin(const std::vector<int> &cpus)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : cpus)
        CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Row
{
    std::vector<double> decode, prompt, perCpu, read, bandwidth, theirDecode, theirPrompt, theirRead;
    std::vector<double> decodeRatio, promptRatio, cpuRatio;
};

} // namespace

int main(int argc, char **argv)
{
    const Shape shape;
    const std::string build = TINDREL_BENCH_DIR;
    const bool floats = std::any_of(argv + 1, argv + argc, [](const char *a) { return std::string(a) == "bf16"; });
    // bf16: the same shape published in bfloat16, run quantised to 6 bits at load (or with `float`, on the float kernels).
    const std::string folder = build + (floats ? "/synthetic-1b-bf16" : "/synthetic-1b");
    writeSyntheticModel(folder, shape, floats);

    std::vector<int> counts;
    std::vector<int> cpus = allowedCpus();
    const std::vector<int> everyCpu = cpus;
    lm::Decoder::Options options;
    bool avx2Only = false;
    int rounds = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "float") {
            options.integerDot = false;
        } else if (arg == "bf16") {
        } else if (arg == "avx2") {
            avx2Only = true;
            setenv("LM_KERNELS", "avx2", 1); // read once, at the first choice of kernels below
        } else if (arg.rfind("rounds=", 0) == 0) {
            rounds = std::max(1, std::atoi(arg.c_str() + 7));
        } else if (arg.rfind("cpus=", 0) == 0) {
            cpus.clear();
            for (const char *p = arg.c_str() + 5; *p;) {
                char *end = nullptr;
                cpus.push_back(int(std::strtol(p, &end, 10)));
                p = *end == ',' ? end + 1 : end + std::strlen(end);
            }
        } else {
            counts.push_back(std::atoi(arg.c_str()));
        }
    }
    if (counts.empty())
        counts = {1, 2, 4};
    counts.erase(std::remove_if(counts.begin(), counts.end(), [&](int n) { return n > int(cpus.size()) || n < 1; }),
                 counts.end());

    std::string why;
    const auto yardstick = lmbench::LlamaYardstick::prepare(build + "/llama-cpp", why);
    if (!yardstick)
        std::printf("yardstick skipped: %s\n", why.c_str());
    std::fflush(stdout);
    const uint64_t theirBytes = writeSyntheticGguf(build + "/synthetic-1b.gguf", shape, yardstick.has_value());

    std::vector<uint64_t> buffer((std::size_t(1) << 30) / 8); // 1 GiB, far beyond the caches
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = i;
    std::size_t ourBytes = 0;
    {
        lm::ThreadPool pool(1);
        ourBytes = bytesPerToken(lm::Model::load(folder, pool, options, std::size_t(16) << 30)->spec());
    }

    std::printf("ours: %s kernels, %s products%s, %.0f MB per token; llama.cpp: %s, %s, %.0f MB per token\n",
                lm::bestKernels().name, options.integerDot && lm::bestKernels().matvecInt8 ? "integer" : "float",
                floats ? (options.integerDot ? " (bfloat16 folder quantised at load)" : " (bfloat16 folder)") : "",
                double(ourBytes) / 1e6, yardstick ? yardstick->version().c_str() : "skipped",
                avx2Only ? "AVX2 variant" : "its choice of variant", double(theirBytes) / 1e6);
    // t/CPU-s: decode tokens per second of CPU each process got, which on a shared machine shows
    // what the code does when it runs (waiting threads' spinning counts on both sides).
    std::printf("%-5s %-7s %-10s | %-8s %-8s %-6s | %-8s %-8s %-6s | %-7s %-6s %-6s | %-7s %-7s %-6s\n", "round",
                "threads", "cpus", "decode", "llama", "ratio", "prompt", "llama", "ratio", "read", "ours", "llama",
                "t/CPU-s", "llama", "ratio");
    std::map<int, Row> rows;
    for (int round = 1; round <= rounds; ++round) {
        for (const int threads : counts) {
            const std::vector<int> used(cpus.begin(), cpus.begin() + threads);
            std::string list;
            for (const int cpu : used) {
                if (!list.empty())
                    list += ',';
                list += std::to_string(cpu);
            }
            Row &row = rows[threads];
            // Each round changes who goes first, so neither side always meets the warmer machine.
            std::optional<lmbench::LlamaYardstick::Figures> theirs;
            const auto runTheirs = [&] {
                if (yardstick)
                    theirs = yardstick->run(build + "/synthetic-1b.gguf", threads, list, avx2Only);
            };
            if (round % 2 == 0)
                runTheirs();
            pin(used);
            const OurFigures ours = measureOurs(folder, threads, options);
            std::printf("      load %.2f s\n", ours.load);
            double bandwidth = 0;
            {
                lm::ThreadPool pool(threads);
                bandwidth = measureBandwidth(buffer, pool);
            }
            pin(everyCpu);
            if (round % 2 == 1)
                runTheirs();

            const double read = double(ourBytes) * ours.decode / 1e9;
            row.decode.push_back(ours.decode);
            row.prompt.push_back(ours.prompt);
            row.perCpu.push_back(ours.perCpuSecond);
            row.bandwidth.push_back(bandwidth);
            row.read.push_back(read / bandwidth);
            if (theirs) {
                row.theirDecode.push_back(theirs->decode);
                row.theirPrompt.push_back(theirs->prompt);
                row.theirRead.push_back(double(theirBytes) * theirs->decode / 1e9 / bandwidth);
                row.decodeRatio.push_back(ours.decode / theirs->decode);
                row.promptRatio.push_back(ours.prompt / theirs->prompt);
                row.cpuRatio.push_back(ours.perCpuSecond / theirs->decodePerCpuSecond);
                std::printf("%-5d %-7d %-10s | %-8.1f %-8.1f %-6.2f | %-8.1f %-8.1f %-6.2f | %-7.1f %-6.2f %-6.2f | %-7.1f "
                            "%-7.1f %-6.2f\n",
                            round, threads, list.c_str(), ours.decode, theirs->decode, ours.decode / theirs->decode,
                            ours.prompt, theirs->prompt, ours.prompt / theirs->prompt, bandwidth, read / bandwidth,
                            row.theirRead.back(), ours.perCpuSecond, theirs->decodePerCpuSecond,
                            row.cpuRatio.back());
            } else {
                std::printf("%-5d %-7d %-10s | %-8.1f %-8s %-6s | %-8.1f %-8s %-6s | %-7.1f %-6.2f %-6s | %-7.1f\n", round,
                            threads, list.c_str(), ours.decode, "-", "-", ours.prompt, "-", "-", bandwidth,
                            read / bandwidth, "-", ours.perCpuSecond);
            }
            std::fflush(stdout);
        }
    }
    std::printf("\nmedians of %d rounds (decode and prompt in tokens/s, ratio = ours / llama.cpp; read = decode bytes/s "
                "/ streaming read GB/s)\n",
                rounds);
    std::printf("%-7s | %-8s %-8s %-6s | %-8s %-8s %-6s | %-7s %-6s %-6s | %-7s\n", "threads", "decode", "llama",
                "ratio", "prompt", "llama", "ratio", "read", "ours", "llama", "t/CPU-s ratio");
    for (const int threads : counts) {
        const Row &r = rows[threads];
        std::printf("%-7d | %-8.1f %-8.1f %-6.2f | %-8.1f %-8.1f %-6.2f | %-7.1f %-6.2f %-6.2f | %-7.2f\n", threads,
                    median(r.decode), median(r.theirDecode), median(r.decodeRatio), median(r.prompt),
                    median(r.theirPrompt), median(r.promptRatio), median(r.bandwidth), median(r.read),
                    median(r.theirRead), median(r.cpuRatio));
    }
    return 0;
}
