#pragma once

#include "LanguageModel/ChatTemplate.h"
#include "LanguageModel/Decoder.h"
#include "LanguageModel/Error.h"
#include "LanguageModel/Sampler.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lm {

class Model;
class Tokenizer;

/** One message of a chat, as plain text. */
struct ChatMessage
{
    std::string role; // "system", "user" or "assistant"
    std::string content;
};

/** Figures of one generation. */
struct GenerationStats
{
    int promptTokens = 0;
    int generatedTokens = 0;
    double firstTokenSeconds = 0; // from the start to the first generated token
    double promptTokensPerSecond = 0;
    double tokensPerSecond = 0; // generated tokens after the first, per second
    std::size_t activeMemoryBytes = 0; // the runtime's memory at the end
    std::size_t peakMemoryBytes = 0; // its most during the generation
};

/** What a generation produced; `text` is valid UTF-8, special tokens spelt out, the end-of-sequence token left off. */
struct GenerationResult
{
    Status status;
    bool cancelled = false;
    std::string text;
    std::vector<int> tokens;
    GenerationStats stats;
};

/** A streamed step: the token, the text it completed (may be empty mid-character) and the count so far. */
struct TokenEvent
{
    int token = 0;
    std::string text;
    int generatedTokens = 0;
};

struct GenerationRequest
{
    /** Rendered with the folder's chat_template.jinja (generation prompt on, enable_thinking false). */
    std::vector<ChatMessage> messages;
    /** Used as it stands when `messages` is empty; spellings of special tokens become those tokens. */
    std::string prompt;
    SamplingOptions sampling;
    int maximumTokens = 256;
    int maximumPromptTokens = 4096;
    /** Called on the worker thread after every token; return false to stop. */
    std::function<bool(const TokenEvent &)> onToken;
    /** Called on the worker thread when the generation ended, however it ended. */
    std::function<void(const GenerationResult &)> onFinished;
};

/**
 * The CPU language-model runtime: loads one model folder (config.json, safetensors weights,
 * tokenizer.json, chat_template.jinja), runs one generation at a time on a worker thread,
 * streams its tokens, cancels, reports its figures and gives all memory back on unload.
 * It takes plain text and returns plain text.
 */
class LanguageModelRuntime
{
public:
    struct Options
    {
        int threads = 0; // 0: the machine's physical cores
        std::size_t maximumBytes = 0; // weights larger than this are refused; 0: half the physical memory
        Decoder::Options decoder;
        TemplateLimits templateLimits;
    };

    LanguageModelRuntime();
    explicit LanguageModelRuntime(Options options);
    ~LanguageModelRuntime();
    LanguageModelRuntime(const LanguageModelRuntime &) = delete;
    LanguageModelRuntime &operator=(const LanguageModelRuntime &) = delete;

    /** Loads `folder`, replacing the loaded model; refused while a generation runs. */
    Status load(const std::string &folder);
    /** Cancels a running generation, waits for it and releases the model (from a callback: only cancels). */
    void unload();
    [[nodiscard]] bool isLoaded() const;

    /** Starts a generation; refused while another runs or when no model is loaded. */
    Status generate(GenerationRequest request);
    void cancel();
    [[nodiscard]] bool isGenerating() const;
    /** Waits for the running generation, if any, and returns the last result. */
    GenerationResult wait();

    /** The prompt text `messages` render to with the loaded model's chat template. */
    [[nodiscard]] std::string renderChat(const std::vector<ChatMessage> &messages) const;
    /** Token ids of `text`, special-token spellings included. */
    [[nodiscard]] std::vector<int> tokenize(const std::string &text) const;

    /** Mapped weights and buffers the runtime holds now; 0 after unload. */
    [[nodiscard]] std::size_t activeMemoryBytes() const;
    [[nodiscard]] double loadSeconds() const { return m_loadSeconds; }
    [[nodiscard]] int threadCount() const;

    static std::size_t physicalMemoryBytes();

private:
    void run(GenerationRequest request, std::vector<int> prompt);
    void finish(GenerationResult result, const GenerationRequest &request);

    Options m_options;
    std::unique_ptr<ThreadPool> m_pool;
    std::unique_ptr<Model> m_model;
    std::unique_ptr<Tokenizer> m_tokenizer;
    std::unique_ptr<ChatTemplate> m_template;
    std::string m_bosText, m_eosText;
    std::vector<int> m_eos;
    double m_loadSeconds = 0;

    mutable std::mutex m_mutex;
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<std::size_t> m_generationBytes{0};
    GenerationResult m_last;
};

} // namespace lm
