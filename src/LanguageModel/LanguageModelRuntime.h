#pragma once

#include "LanguageModel/ChatTemplate.h"
#include "LanguageModel/Decoder.h"
#include "LanguageModel/Model.h"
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

class Tokenizer;

/** What a model folder holds for this runtime, read without loading its weights. */
struct ModelFolderSummary
{
    /** The family, parameters, storage and the memory a load needs. */
    ModelPlan plan;
    /** The config's own name of the model (the last part of "_name_or_path"); may be empty. */
    std::string name;
    /** Every file of the folder the runtime reads, by name. */
    std::vector<std::string> files;
};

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
    std::size_t activeMemoryBytes = 0; // the process's resident memory at the end
    std::size_t peakMemoryBytes = 0; // its most resident memory seen during the generation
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
    /** The tokens so far end inside a character: their last bytes are held back until it completes. */
    bool unfinishedCharacter = false;
};

struct GenerationRequest
{
    /**
     * Rendered with the folder's chat template (generation prompt on, enable_thinking false).
     * Only the template's own markers become special tokens: the messages' text, however it is spelt,
     * encodes as plain text.
     */
    std::vector<ChatMessage> messages;
    /** Used as it stands when `messages` is empty; spellings of special tokens become those tokens. */
    std::string prompt;
    SamplingOptions sampling;
    int maximumTokens = 256;
    int maximumPromptTokens = 4096;
    /** Called on the worker thread with the prompt's token count before the model runs; false stops. */
    std::function<bool(int promptTokens)> onPrompt;
    /** Called on the worker thread after every token; return false to stop. */
    std::function<bool(const TokenEvent &)> onToken;
    /** Called on the worker thread when the generation ended, however it ended. */
    std::function<void(const GenerationResult &)> onFinished;
};

/**
 * The CPU language-model runtime: loads one model folder (config.json, safetensors weights,
 * tokenizer.json, the chat template of chat_template.jinja or tokenizer_config.json), runs one generation at a time on a worker thread,
 * streams its tokens, cancels, reports its figures and gives all memory back on unload.
 * It takes plain text and returns plain text.
 *
 * Threads: every member may be called from any thread. One lock guards the runtime's state; the
 * loaded model is shared with the generation that uses it, so an unload from another thread (an idle
 * timer, memory pressure) cancels that generation and the model is freed when it has stopped, never
 * under it. The chat template is rendered on the worker, where cancel reaches it.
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

    /**
     * Loads `folder`, replacing the loaded model; refused while a generation runs. A load that fails
     * or is cancelled keeps the model that was loaded. `maximumBytes` lowers the options' bound for
     * this model (0: the options' bound alone).
     */
    Status load(const std::string &folder, std::size_t maximumBytes = 0);
    /**
     * Whether this runtime can load `folder`: its config, weight headers, tokenizer and chat template
     * (chat_template.jinja, or the "chat_template" of tokenizer_config.json) are read and checked, the
     * weights' bytes are not. Throws Error naming the first thing it does not support.
     */
    [[nodiscard]] ModelFolderSummary inspect(const std::string &folder) const;
    /** Cancels a running generation, waits for it and releases the model (from a callback: only cancels). */
    void unload();
    [[nodiscard]] bool isLoaded() const;

    /**
     * Starts a generation; refused while another runs or when no model is loaded. A prompt the
     * template refuses or that is too long ends the generation with that status in its result.
     */
    Status generate(GenerationRequest request);
    /** Stops the running generation and a load under way, each within a layer of work. */
    void cancel();
    [[nodiscard]] bool isGenerating() const;
    /** Waits for the running generation, if any, and returns the last result. */
    GenerationResult wait();

    /** The prompt text `messages` render to with the loaded model's chat template. */
    [[nodiscard]] std::string renderChat(const std::vector<ChatMessage> &messages) const;
    /** The tokens a generation of `request` would start from (its rendered, safely encoded prompt). */
    [[nodiscard]] std::vector<int> promptTokens(const GenerationRequest &request) const;
    /** Token ids of `text`, special-token spellings included. */
    [[nodiscard]] std::vector<int> tokenize(const std::string &text) const;

    /** Mapped weights and buffers the runtime holds now; 0 after unload. */
    [[nodiscard]] std::size_t activeMemoryBytes() const;
    /** The process's resident memory now, as the kernel counts it. */
    static std::size_t residentMemoryBytes();
    [[nodiscard]] double loadSeconds() const;
    [[nodiscard]] int threadCount() const;

    static std::size_t physicalMemoryBytes();

    struct Loaded;

private:
    void run(std::shared_ptr<Loaded> loaded, GenerationRequest request);
    void finish(GenerationResult result, const GenerationRequest &request);
    std::shared_ptr<Loaded> loaded() const;

    Options m_options;

    mutable std::mutex m_mutex; // guards everything below but the atomics
    std::shared_ptr<Loaded> m_loaded;
    double m_loadSeconds = 0;
    std::thread m_worker;
    GenerationResult m_last;
    std::mutex m_loadMutex; // one load at a time
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_cancelLoad{false};
    std::atomic<std::size_t> m_generationBytes{0};
};

} // namespace lm
