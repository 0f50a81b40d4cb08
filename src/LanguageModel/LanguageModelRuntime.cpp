#include "LanguageModel/LanguageModelRuntime.h"

#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/Model.h"
#include "LanguageModel/Tokenizer.h"
#include "LanguageModel/Utf8.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace lm {

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

std::string readText(const std::filesystem::path &path, std::size_t maximum)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        throw Error("cannot read " + path.filename().string() + ": " + ec.message());
    if (size > maximum)
        throw Error(path.filename().string() + " is larger than " + std::to_string(maximum) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    if (!in.read(text.data(), std::streamsize(size)))
        throw Error("cannot read " + path.filename().string());
    return text;
}

/** A token's text in tokenizer_config.json: a string or {"content": …}. */
std::string tokenText(const JsonValue &config, const char *key)
{
    auto value = config.find(key);
    if (!value || value->isNull())
        return {};
    if (value->isString())
        return std::string(value->string());
    if (value->isObject())
        return value->stringOr("content", "");
    return {};
}

} // namespace

LanguageModelRuntime::LanguageModelRuntime() : LanguageModelRuntime(Options{}) {}

LanguageModelRuntime::LanguageModelRuntime(Options options) : m_options(options)
{
    if (m_options.threads <= 0)
        m_options.threads = ThreadPool::physicalCores();
    if (m_options.maximumBytes == 0)
        m_options.maximumBytes = physicalMemoryBytes() / 2;
}

LanguageModelRuntime::~LanguageModelRuntime()
{
    unload();
}

std::size_t LanguageModelRuntime::physicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? std::size_t(pages) * std::size_t(size) : 0;
}

int LanguageModelRuntime::threadCount() const
{
    return m_options.threads;
}

Status LanguageModelRuntime::load(const std::string &folder)
{
    if (m_running)
        return {"A generation is running; the model cannot be replaced now.", Status::Reason::Busy};
    unload();
    const auto start = Clock::now();
    try {
        namespace fs = std::filesystem;
        auto pool = std::make_unique<ThreadPool>(m_options.threads);
        auto model = Model::load(folder, *pool, m_options.decoder, m_options.maximumBytes);
        auto tokenizer = std::make_unique<Tokenizer>(Tokenizer::fromFile((fs::path(folder) / "tokenizer.json").string()));
        std::unique_ptr<ChatTemplate> chatTemplate;
        const fs::path templatePath = fs::path(folder) / "chat_template.jinja";
        std::error_code ec;
        if (fs::exists(templatePath, ec)) {
            std::string text = readText(templatePath, 4u << 20);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            chatTemplate = std::make_unique<ChatTemplate>(ChatTemplate::parse(text));
        }
        std::string bos, eos;
        const fs::path tokenizerConfig = fs::path(folder) / "tokenizer_config.json";
        if (fs::exists(tokenizerConfig, ec)) {
            const JsonDocument config = JsonDocument::fromFile(tokenizerConfig.string(), 64u << 20);
            bos = tokenText(config.root(), "bos_token");
            eos = tokenText(config.root(), "eos_token");
        }
        std::vector<int> stops = model->spec().eosTokens;
        const fs::path generationConfig = fs::path(folder) / "generation_config.json";
        if (fs::exists(generationConfig, ec)) {
            const JsonDocument config = JsonDocument::fromFile(generationConfig.string(), 1u << 20);
            if (auto ids = config.root().find("eos_token_id"); ids && !ids->isNull()) {
                for (const JsonValue &id : ids->isArray() ? ids->items() : std::vector<JsonValue>{*ids})
                    stops.push_back(int(id.integer()));
            }
        }
        if (!eos.empty()) {
            if (auto id = tokenizer->tokenId(eos))
                stops.push_back(*id);
        }
        if (tokenizer->vocabSize() > model->spec().vocabSize)
            throw Error("tokenizer.json holds " + std::to_string(tokenizer->vocabSize())
                        + " tokens, more than the model's vocabulary of " + std::to_string(model->spec().vocabSize));
        std::lock_guard lock(m_mutex);
        m_pool = std::move(pool);
        m_model = std::move(model);
        m_tokenizer = std::move(tokenizer);
        m_template = std::move(chatTemplate);
        m_bosText = std::move(bos);
        m_eosText = std::move(eos);
        m_eos = std::move(stops);
        m_loadSeconds = seconds(start, Clock::now());
        return {};
    } catch (const std::exception &error) {
        return {error.what(), Status::Reason::ModelFiles};
    }
}

void LanguageModelRuntime::unload()
{
    cancel();
    // From a callback on the worker itself, the generation is only told to stop.
    if (std::this_thread::get_id() == m_worker.get_id())
        return;
    if (m_worker.joinable())
        m_worker.join();
    std::lock_guard lock(m_mutex);
    m_template.reset();
    m_tokenizer.reset();
    m_model.reset();
    m_pool.reset();
    m_eos.clear();
    m_generationBytes = 0;
}

bool LanguageModelRuntime::isLoaded() const
{
    std::lock_guard lock(m_mutex);
    return m_model != nullptr;
}

std::size_t LanguageModelRuntime::activeMemoryBytes() const
{
    std::lock_guard lock(m_mutex);
    return (m_model ? m_model->memoryBytes() : 0) + m_generationBytes;
}

std::string LanguageModelRuntime::renderChat(const std::vector<ChatMessage> &messages) const
{
    if (!m_template)
        throw Error("the model folder has no chat_template.jinja");
    TemplateArray list;
    for (const ChatMessage &m : messages)
        list.emplace_back(TemplateObject{{"role", TemplateValue(m.role)}, {"content", TemplateValue(m.content)}});
    const TemplateValue context(TemplateObject{
        {"messages", TemplateValue(std::move(list))},
        {"add_generation_prompt", TemplateValue(true)},
        {"enable_thinking", TemplateValue(false)},
        {"bos_token", TemplateValue(m_bosText)},
        {"eos_token", TemplateValue(m_eosText)},
    });
    return m_template->render(context, m_options.templateLimits);
}

std::vector<int> LanguageModelRuntime::tokenize(const std::string &text) const
{
    if (!m_tokenizer)
        return {};
    return m_tokenizer->encode(text);
}

Status LanguageModelRuntime::generate(GenerationRequest request)
{
    bool expected = false;
    if (!m_running.compare_exchange_strong(expected, true))
        return {"A generation is already running.", Status::Reason::Busy};
    if (m_worker.joinable())
        m_worker.join();
    using Reason = Status::Reason;
    const auto refuse = [&](std::string why, Reason reason) {
        m_running = false;
        return Status{std::move(why), reason};
    };
    if (!m_model)
        return refuse("No model is loaded.", Reason::NotLoaded);
    if (request.maximumTokens < 1)
        return refuse("The output limit must be at least one token.", Reason::InvalidRequest);
    std::vector<int> prompt;
    try {
        const std::string text = request.messages.empty() ? request.prompt : renderChat(request.messages);
        prompt = m_tokenizer->encode(text);
    } catch (const std::exception &error) {
        return refuse(error.what(), Reason::Template);
    }
    if (prompt.empty())
        return refuse("The prompt is empty.", Reason::InvalidRequest);
    if (int(prompt.size()) > request.maximumPromptTokens)
        return refuse("The prompt has " + std::to_string(prompt.size()) + " tokens, more than "
                          + std::to_string(request.maximumPromptTokens) + ".",
                      Reason::ContextTooLong);
    if (int(prompt.size()) + request.maximumTokens > m_model->spec().maxPositions)
        return refuse("The prompt and the output limit exceed the model's context.", Reason::ContextTooLong);
    m_cancel = false;
    m_worker = std::thread([this, request = std::move(request), prompt = std::move(prompt)]() mutable {
        run(std::move(request), std::move(prompt));
    });
    return {};
}

void LanguageModelRuntime::cancel()
{
    m_cancel = true;
}

bool LanguageModelRuntime::isGenerating() const
{
    return m_running;
}

GenerationResult LanguageModelRuntime::wait()
{
    if (m_worker.joinable() && std::this_thread::get_id() != m_worker.get_id())
        m_worker.join();
    std::lock_guard lock(m_mutex);
    return m_last;
}

void LanguageModelRuntime::run(GenerationRequest request, std::vector<int> prompt)
{
    GenerationResult result;
    const auto start = Clock::now();
    try {
        Decoder &decoder = m_model->decoder();
        const DecoderLayout &spec = decoder.spec();
        const int capacity = int(prompt.size()) + request.maximumTokens;
        // Everything a token needs is allocated here, once per generation.
        KVCache cache = decoder.makeCache(capacity);
        std::vector<float> logits(static_cast<std::size_t>(spec.vocabSize));
        Sampler sampler(request.sampling, spec.vocabSize);
        std::vector<int> history = prompt;
        history.reserve(std::size_t(capacity));
        result.tokens.reserve(std::size_t(request.maximumTokens));
        m_generationBytes = cache.bytes() + logits.size() * sizeof(float) + std::size_t(capacity) * sizeof(int);
        const std::size_t base = m_model->memoryBytes();
        result.stats.peakMemoryBytes = base + m_generationBytes;
        result.stats.promptTokens = int(prompt.size());

        const int chunk = 512;
        for (std::size_t done = 0; done < prompt.size() && !m_cancel; done += chunk) {
            const int n = int(std::min<std::size_t>(chunk, prompt.size() - done));
            decoder.forward(prompt.data() + done, n, cache, logits.data());
        }
        Clock::time_point firstToken{};
        std::string decoded;
        std::size_t emitted = 0;
        while (!m_cancel && int(result.tokens.size()) < request.maximumTokens) {
            const int token = sampler.sample(logits.data(), history.data(), int(history.size()));
            if (result.tokens.empty())
                firstToken = Clock::now();
            result.tokens.push_back(token);
            history.push_back(token);
            const bool stop = std::find(m_eos.begin(), m_eos.end(), token) != m_eos.end();
            if (!stop) {
                decoded = m_tokenizer->decode(result.tokens);
                const std::size_t complete = utf8::completePrefix(decoded);
                TokenEvent event{token, complete > emitted ? decoded.substr(emitted, complete - emitted) : std::string(),
                                 int(result.tokens.size())};
                emitted = std::max(emitted, complete);
                if (request.onToken && !request.onToken(event))
                    break;
            }
            if (stop || int(result.tokens.size()) == request.maximumTokens)
                break;
            decoder.forward(&token, 1, cache, logits.data());
        }
        const auto end = Clock::now();
        std::vector<int> visible = result.tokens;
        if (!visible.empty() && std::find(m_eos.begin(), m_eos.end(), visible.back()) != m_eos.end())
            visible.pop_back();
        result.text = utf8::sanitize(m_tokenizer->decode(visible));
        result.cancelled = m_cancel;
        GenerationStats &stats = result.stats;
        stats.generatedTokens = int(result.tokens.size());
        if (!result.tokens.empty()) {
            stats.firstTokenSeconds = seconds(start, firstToken);
            stats.promptTokensPerSecond = stats.promptTokens / std::max(stats.firstTokenSeconds, 1e-9);
            stats.tokensPerSecond = stats.generatedTokens >= 2
                                        ? (stats.generatedTokens - 1) / std::max(seconds(firstToken, end), 1e-9)
                                        : 0;
        }
        stats.activeMemoryBytes = base + m_generationBytes;
    } catch (const std::exception &error) {
        result.status = {error.what(), Status::Reason::Failed};
    }
    m_generationBytes = 0;
    finish(std::move(result), request);
}

void LanguageModelRuntime::finish(GenerationResult result, const GenerationRequest &request)
{
    {
        std::lock_guard lock(m_mutex);
        m_last = result;
    }
    if (request.onFinished)
        request.onFinished(result);
    m_running = false;
}

} // namespace lm
