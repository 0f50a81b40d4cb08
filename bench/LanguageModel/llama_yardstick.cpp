// The yardstick's side of bench_languagemodel: llama.cpp's prebuilt CPU libraries (installed from
// npm into the build folder) run the GGUF of our synthetic model's shape with the method the bench
// uses on our runtime: a 16-token prompt, 4 warm-up steps, 32 timed greedy steps, then a 512-token
// prompt in one batch. The bench compiles this file against the shipped headers when it first
// needs it, since they only exist after the install; it is never part of the project's build.
//
//   llama_yardstick MODEL.gguf THREADS BACKEND.so|BACKEND_DIR
//   → "decode <tok/s>", "decode-cpu <tok per CPU-second>", "prompt <tok/s>", one a line

#include "llama.h"
#include "ggml-backend.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void quiet(ggml_log_level level, const char *text, void *)
{
    if (level == GGML_LOG_LEVEL_ERROR)
        std::fputs(text, stderr);
}

/** The bench's token stream (the same generator, so both sides see the same ids). */
struct Random
{
    uint64_t state;
    uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

/** Seconds of CPU the whole process has used, every thread counted (as the bench counts ours). */
double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

bool decode(llama_context *ctx, int *tokens, int n)
{
    return llama_decode(ctx, llama_batch_get_one(tokens, n)) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s MODEL.gguf THREADS BACKEND.so|BACKEND_DIR\n", argv[0]);
        return 2;
    }
    const int threads = std::atoi(argv[2]);
    llama_log_set(quiet, nullptr);
    // One CPU variant chosen by the bench (e.g. the AVX2 one on an AVX-512 machine), or the
    // library's own choice among all of them.
    const std::string backend = argv[3];
    if (backend.size() > 3 && backend.compare(backend.size() - 3, 3, ".so") == 0) {
        if (!ggml_backend_load(backend.c_str())) {
            std::fprintf(stderr, "cannot load %s\n", backend.c_str());
            return 1;
        }
    } else {
        ggml_backend_load_all_from_path(backend.c_str());
    }
    llama_backend_init();

    llama_model_params mp = llama_model_default_params();
    mp.n_gpu_layers = 0;
    llama_model *model = llama_model_load_from_file(argv[1], mp);
    if (!model) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    llama_context_params cp = llama_context_default_params();
    cp.n_ctx = 1024;
    cp.n_batch = 512;
    cp.n_ubatch = 512;
    cp.n_threads = threads;
    cp.n_threads_batch = threads;
    cp.no_perf = true;
    llama_context *ctx = llama_init_from_model(model, cp);
    if (!ctx) {
        std::fprintf(stderr, "cannot make a context\n");
        return 1;
    }
    const int vocab = llama_vocab_n_tokens(llama_model_get_vocab(model));
    Random random{3 * 0x9E3779B97F4A7C15ull + 1};
    std::vector<int> prompt(512);
    for (int &t : prompt)
        t = int(random.next() % uint64_t(vocab));

    const auto greedy = [&] {
        const float *logits = llama_get_logits_ith(ctx, -1);
        return int(std::max_element(logits, logits + vocab) - logits);
    };
    bool ok = decode(ctx, prompt.data(), 16);
    int token = 5;
    for (int i = 0; i < 4 && ok; ++i)
        ok = decode(ctx, &token, 1);
    const int steps = 32;
    const double cpuStart = processSeconds();
    auto start = Clock::now();
    for (int i = 0; i < steps && ok; ++i) {
        token = greedy();
        ok = decode(ctx, &token, 1);
    }
    const double decodeRate = steps / since(start);
    const double perCpuSecond = steps / std::max(processSeconds() - cpuStart, 1e-9);

    llama_memory_clear(llama_get_memory(ctx), true);
    start = Clock::now();
    ok = ok && decode(ctx, prompt.data(), 512);
    llama_synchronize(ctx);
    const double promptRate = 512 / since(start);
    if (!ok) {
        std::fprintf(stderr, "llama_decode failed\n");
        return 1;
    }
    std::printf("decode %.3f\ndecode-cpu %.3f\nprompt %.3f\n", decodeRate, perCpuSecond, promptRate);
    llama_free(ctx);
    llama_model_free(model);
    return 0;
}
