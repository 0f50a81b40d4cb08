#include "LanguageModel/LanguageModelRuntime.h"

#include "LanguageModel/JsonDocument.h"
#include "LanguageModel/Model.h"
#include "LanguageModel/Tokenizer.h"
#include "LanguageModel/Utf8.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <cstdio>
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

/**
 * The folder's chat template: chat_template.jinja, else the "chat_template" of tokenizer_config.json
 * (a text, or a list of named templates of which "default" is taken), as published folders carry
 * it; empty when it has neither. The one line feed a file ends with is not part of it.
 */
std::string chatTemplateText(const std::filesystem::path &folder)
{
    std::error_code ec;
    const auto jinja = folder / "chat_template.jinja";
    if (std::filesystem::exists(jinja, ec)) {
        std::string text = readText(jinja, 4u << 20);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }
    const auto config = folder / "tokenizer_config.json";
    if (!std::filesystem::exists(config, ec))
        return {};
    const JsonDocument document = JsonDocument::fromFile(config.string(), 64u << 20);
    const auto value = document.root().find("chat_template");
    if (!value || value->isNull())
        return {};
    if (value->isString())
        return std::string(value->string());
    if (value->isArray()) {
        for (const JsonValue &item : value->items()) {
            if (item.isObject() && item.stringOr("name", "") == "default")
                return std::string(item.string("template"));
        }
    }
    throw Error("tokenizer_config.json.chat_template: is neither a text nor a list holding a \"default\" template");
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

// U+F8F0 … U+F8F1 around a number stand for the spelling of a special token in a message's text.
constexpr std::string_view markerOpen = "\xEF\xA3\xB0", markerClose = "\xEF\xA3\xB1";

/**
 * `text` with every spelling of a special token (and every marker character) replaced by a marker,
 * so that the template sees ordinary text and the encoder can put the spelling back as plain text.
 */
std::string neutralize(const std::string &text, const std::vector<std::string> &spellings)
{
    bool firstBytes[256] = {};
    for (const std::string &s : spellings)
        firstBytes[uint8_t(s[0])] = true;
    firstBytes[uint8_t(markerOpen[0])] = true;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t hit = spellings.size() + 1;
        if (firstBytes[uint8_t(text[i])]) {
            for (std::size_t k = 0; k < spellings.size() && hit > spellings.size(); ++k) {
                if (text.compare(i, spellings[k].size(), spellings[k]) == 0)
                    hit = k;
            }
            if (hit > spellings.size() && text.compare(i, markerOpen.size(), markerOpen) == 0)
                hit = spellings.size();
        }
        if (hit > spellings.size()) {
            out += text[i++];
            continue;
        }
        out.append(markerOpen).append(std::to_string(hit)).append(markerClose);
        i += hit < spellings.size() ? spellings[hit].size() : markerOpen.size();
    }
    return out;
}

/** The rendered prompt as parts: the template's own text (special tokens parsed) and the messages' spellings as text. */
std::vector<Tokenizer::TextPart> promptParts(const std::string &rendered, const std::vector<std::string> &spellings)
{
    std::vector<Tokenizer::TextPart> parts;
    const auto add = [&](std::string text, bool special) {
        if (!parts.empty() && parts.back().special == special)
            parts.back().text += text;
        else
            parts.push_back({std::move(text), special});
    };
    std::size_t begin = 0;
    for (std::size_t at = rendered.find(markerOpen); at != std::string::npos; at = rendered.find(markerOpen, at)) {
        const std::size_t digits = at + markerOpen.size();
        std::size_t end = digits;
        while (end < rendered.size() && std::isdigit(uint8_t(rendered[end])))
            ++end;
        const bool whole = end > digits && end - digits < 6 && rendered.compare(end, markerClose.size(), markerClose) == 0;
        const std::size_t index = whole ? std::stoul(rendered.substr(digits, end - digits)) : spellings.size() + 1;
        if (index > spellings.size()) {
            // A broken marker (a template cut it): what is left of it is text, never a token.
            add(rendered.substr(begin, at - begin), true);
            add(std::string(markerOpen), false);
            begin = at = digits;
            continue;
        }
        add(rendered.substr(begin, at - begin), true);
        add(index < spellings.size() ? spellings[index] : std::string(markerOpen), false);
        begin = at = end + markerClose.size();
    }
    add(rendered.substr(begin), true);
    return parts;
}

} // namespace

struct LanguageModelRuntime::Loaded
{
    // The decoder holds the pool: declared first, it is destroyed last.
    std::unique_ptr<ThreadPool> pool;
    std::unique_ptr<Model> model;
    std::unique_ptr<Tokenizer> tokenizer;
    std::unique_ptr<ChatTemplate> chatTemplate;
    std::vector<std::string> spellings;
    std::string bosText, eosText;
    std::vector<int> stops;

    std::string render(const std::vector<ChatMessage> &messages, const TemplateLimits &limits, bool neutral) const
    {
        if (!chatTemplate)
            throw Error("the model folder has no chat_template.jinja");
        TemplateArray list;
        for (const ChatMessage &m : messages) {
            list.emplace_back(TemplateObject{{"role", TemplateValue(m.role)},
                                             {"content", TemplateValue(neutral ? neutralize(m.content, spellings) : m.content)}});
        }
        const TemplateValue context(TemplateObject{
            {"messages", TemplateValue(std::move(list))},
            {"add_generation_prompt", TemplateValue(true)},
            {"enable_thinking", TemplateValue(false)},
            {"bos_token", TemplateValue(bosText)},
            {"eos_token", TemplateValue(eosText)},
        });
        return chatTemplate->render(context, limits);
    }

    /** The prompt's tokens, with the post-processor's leading tokens unless the template wrote them. */
    std::vector<int> encode(const GenerationRequest &request, const TemplateLimits &limits) const
    {
        std::vector<int> ids = request.messages.empty()
                                   ? tokenizer->encode(request.prompt)
                                   : tokenizer->encode(promptParts(render(request.messages, limits, true), spellings));
        const std::vector<int> &lead = tokenizer->leadingSpecialTokens();
        if (!ids.empty() && !lead.empty() && !std::equal(lead.begin(), lead.end(), ids.begin(), ids.begin() + long(std::min(lead.size(), ids.size()))))
            ids.insert(ids.begin(), lead.begin(), lead.end());
        return ids;
    }
};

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

std::size_t LanguageModelRuntime::residentMemoryBytes()
{
    long total = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &total, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    const long page = ::sysconf(_SC_PAGE_SIZE);
    return resident > 0 && page > 0 ? std::size_t(resident) * std::size_t(page) : 0;
}

int LanguageModelRuntime::threadCount() const
{
    return m_options.threads;
}

double LanguageModelRuntime::loadSeconds() const
{
    std::lock_guard lock(m_mutex);
    return m_loadSeconds;
}

std::shared_ptr<LanguageModelRuntime::Loaded> LanguageModelRuntime::loaded() const
{
    std::lock_guard lock(m_mutex);
    return m_loaded;
}

Status LanguageModelRuntime::load(const std::string &folder, std::size_t maximumBytes)
{
    std::lock_guard serial(m_loadMutex);
    if (m_running)
        return {"A generation is running; the model cannot be replaced now.", Status::Reason::Busy};
    m_cancelLoad = false;
    const auto start = Clock::now();
    const auto checkCancel = [&] {
        if (m_cancelLoad)
            throw Status{"The model load was cancelled.", Status::Reason::Cancelled};
    };
    try {
        namespace fs = std::filesystem;
        auto next = std::make_shared<Loaded>();
        next->pool = std::make_unique<ThreadPool>(m_options.threads);
        const std::size_t bound = maximumBytes == 0 ? m_options.maximumBytes : std::min(maximumBytes, m_options.maximumBytes);
        next->model = Model::load(folder, *next->pool, m_options.decoder, bound);
        checkCancel();
        next->tokenizer = std::make_unique<Tokenizer>(Tokenizer::fromFile((fs::path(folder) / "tokenizer.json").string()));
        next->spellings = next->tokenizer->specialSpellings();
        checkCancel();
        std::error_code ec;
        if (const std::string text = chatTemplateText(folder); !text.empty())
            next->chatTemplate = std::make_unique<ChatTemplate>(ChatTemplate::parse(text));
        const fs::path tokenizerConfig = fs::path(folder) / "tokenizer_config.json";
        if (fs::exists(tokenizerConfig, ec)) {
            const JsonDocument config = JsonDocument::fromFile(tokenizerConfig.string(), 64u << 20);
            next->bosText = tokenText(config.root(), "bos_token");
            next->eosText = tokenText(config.root(), "eos_token");
        }
        std::vector<int> stops = next->model->spec().eosTokens;
        const fs::path generationConfig = fs::path(folder) / "generation_config.json";
        if (fs::exists(generationConfig, ec)) {
            const JsonDocument config = JsonDocument::fromFile(generationConfig.string(), 1u << 20);
            if (auto ids = config.root().find("eos_token_id"); ids && !ids->isNull()) {
                for (const JsonValue &id : ids->isArray() ? ids->items() : std::vector<JsonValue>{*ids})
                    stops.push_back(int(id.integer()));
            }
        }
        if (!next->eosText.empty()) {
            if (auto id = next->tokenizer->tokenId(next->eosText))
                stops.push_back(*id);
        }
        next->stops = std::move(stops);
        if (next->tokenizer->vocabSize() > next->model->spec().vocabSize)
            throw Error("tokenizer.json holds " + std::to_string(next->tokenizer->vocabSize())
                        + " tokens, more than the model's vocabulary of " + std::to_string(next->model->spec().vocabSize));
        checkCancel();
        std::shared_ptr<Loaded> previous;
        {
            std::lock_guard lock(m_mutex);
            if (m_running)
                return {"A generation started; the model cannot be replaced now.", Status::Reason::Busy};
            previous = std::exchange(m_loaded, std::move(next));
            m_loadSeconds = seconds(start, Clock::now());
        }
        return {};
    } catch (const Status &cancelled) {
        return cancelled;
    } catch (const MemoryError &error) {
        return {error.what(), Status::Reason::Memory};
    } catch (const std::exception &error) {
        return {error.what(), Status::Reason::ModelFiles};
    }
}

ModelFolderSummary LanguageModelRuntime::inspect(const std::string &folder) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Error("the model folder " + folder + " cannot be read");
    ModelFolderSummary summary;
    if (!fs::exists(fs::path(folder) / "config.json", ec))
        throw Error("the folder has no config.json");
    summary.files.push_back("config.json");
    summary.plan = Model::plan(folder, m_options.threads, m_options.decoder);
    if (summary.plan.peakBytes > m_options.maximumBytes)
        throw MemoryError("the model's weights and working buffers (about " + std::to_string(summary.plan.peakBytes)
                    + " bytes) exceed the memory the runtime may use (" + std::to_string(m_options.maximumBytes) + " bytes)");
    summary.files.insert(summary.files.end(), summary.plan.weightFiles.begin(), summary.plan.weightFiles.end());
    {
        const JsonDocument config = JsonDocument::fromFile((fs::path(folder) / "config.json").string(), 16u << 20);
        const std::string path = config.root().stringOr("_name_or_path", "");
        summary.name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    }
    const fs::path tokenizerPath = fs::path(folder) / "tokenizer.json";
    if (!fs::exists(tokenizerPath, ec))
        throw Error("the folder has no tokenizer.json");
    const Tokenizer tokenizer = Tokenizer::fromFile(tokenizerPath.string());
    summary.files.push_back("tokenizer.json");
    const std::string text = chatTemplateText(folder);
    if (text.empty())
        throw Error("the folder has no chat template (chat_template.jinja, or \"chat_template\" in tokenizer_config.json)");
    (void)ChatTemplate::parse(text);
    for (const char *optional : {"chat_template.jinja", "tokenizer_config.json", "generation_config.json"}) {
        if (fs::exists(fs::path(folder) / optional, ec))
            summary.files.emplace_back(optional);
    }
    return summary;
}

void LanguageModelRuntime::unload()
{
    m_cancel = true;
    std::thread worker;
    std::shared_ptr<Loaded> dropped;
    {
        std::lock_guard lock(m_mutex);
        // From a callback on the worker itself, the generation is told to stop and keeps the model until it has.
        if (std::this_thread::get_id() != m_worker.get_id())
            worker = std::move(m_worker);
        dropped = std::move(m_loaded);
        m_generationBytes = 0;
    }
    if (worker.joinable())
        worker.join();
}

bool LanguageModelRuntime::isLoaded() const
{
    std::lock_guard lock(m_mutex);
    return m_loaded != nullptr;
}

std::size_t LanguageModelRuntime::activeMemoryBytes() const
{
    std::lock_guard lock(m_mutex);
    return (m_loaded ? m_loaded->model->memoryBytes() : 0) + m_generationBytes;
}

std::string LanguageModelRuntime::renderChat(const std::vector<ChatMessage> &messages) const
{
    const std::shared_ptr<Loaded> model = loaded();
    if (!model)
        throw Error("No model is loaded.");
    return model->render(messages, m_options.templateLimits, false);
}

std::vector<int> LanguageModelRuntime::promptTokens(const GenerationRequest &request) const
{
    const std::shared_ptr<Loaded> model = loaded();
    if (!model)
        throw Error("No model is loaded.");
    return model->encode(request, m_options.templateLimits);
}

std::vector<int> LanguageModelRuntime::tokenize(const std::string &text) const
{
    const std::shared_ptr<Loaded> model = loaded();
    if (!model)
        return {};
    return model->tokenizer->encode(text);
}

Status LanguageModelRuntime::generate(GenerationRequest request)
{
    using Reason = Status::Reason;
    std::lock_guard lock(m_mutex);
    if (m_running)
        return {"A generation is already running.", Reason::Busy};
    if (!m_loaded)
        return {"No model is loaded.", Reason::NotLoaded};
    if (request.maximumTokens < 1)
        return {"The output limit must be at least one token.", Reason::InvalidRequest};
    if (request.messages.empty() && request.prompt.empty())
        return {"The prompt is empty.", Reason::InvalidRequest};
    // The last worker has set m_running to false as its final step: this join is immediate.
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_cancel = false;
    m_worker = std::thread([this, model = m_loaded, request = std::move(request)]() mutable {
        run(std::move(model), std::move(request));
    });
    return {};
}

void LanguageModelRuntime::cancel()
{
    m_cancel = true;
    m_cancelLoad = true;
}

bool LanguageModelRuntime::isGenerating() const
{
    return m_running;
}

GenerationResult LanguageModelRuntime::wait()
{
    std::thread worker;
    {
        std::lock_guard lock(m_mutex);
        if (std::this_thread::get_id() != m_worker.get_id())
            worker = std::move(m_worker);
    }
    if (worker.joinable())
        worker.join();
    std::lock_guard lock(m_mutex);
    return m_last;
}

void LanguageModelRuntime::run(std::shared_ptr<Loaded> loaded, GenerationRequest request)
{
    GenerationResult result;
    const auto start = Clock::now();
    using Reason = Status::Reason;
    try {
        std::vector<int> prompt;
        try {
            TemplateLimits limits = m_options.templateLimits;
            limits.cancel = &m_cancel;
            prompt = loaded->encode(request, limits);
        } catch (const std::exception &error) {
            throw Status{error.what(), Reason::Template};
        }
        if (prompt.empty())
            throw Status{"The prompt is empty.", Reason::InvalidRequest};
        if (int(prompt.size()) > request.maximumPromptTokens)
            throw Status{"The prompt has " + std::to_string(prompt.size()) + " tokens, more than "
                             + std::to_string(request.maximumPromptTokens) + ".",
                         Reason::ContextTooLong};
        if (int(prompt.size()) + request.maximumTokens > loaded->model->spec().maxPositions)
            throw Status{"The prompt and the output limit exceed the model's context.", Reason::ContextTooLong};

        if (request.onPrompt && !request.onPrompt(int(prompt.size())))
            m_cancel = true;
        if (m_cancel)
            throw Status{"The generation was cancelled.", Reason::Cancelled};

        Decoder &decoder = loaded->model->decoder();
        const Tokenizer &tokenizer = *loaded->tokenizer;
        const std::vector<int> &stops = loaded->stops;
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
        result.stats.promptTokens = int(prompt.size());
        std::size_t peak = residentMemoryBytes();

        decoder.forward(prompt.data(), int(prompt.size()), cache, logits.data(), false, &m_cancel);
        peak = std::max(peak, residentMemoryBytes());
        Clock::time_point firstToken{};
        std::string decoded;
        std::size_t emitted = 0;
        while (!m_cancel && int(result.tokens.size()) < request.maximumTokens) {
            const int token = sampler.sample(logits.data(), history.data(), int(history.size()));
            if (result.tokens.empty())
                firstToken = Clock::now();
            result.tokens.push_back(token);
            history.push_back(token);
            const bool stop = std::find(stops.begin(), stops.end(), token) != stops.end();
            if (!stop) {
                decoded = tokenizer.decode(result.tokens);
                const std::size_t complete = utf8::completePrefix(decoded);
                TokenEvent event{token, complete > emitted ? decoded.substr(emitted, complete - emitted) : std::string(),
                                 int(result.tokens.size()), complete < decoded.size()};
                emitted = std::max(emitted, complete);
                if (request.onToken && !request.onToken(event))
                    break;
            }
            if (stop || int(result.tokens.size()) == request.maximumTokens)
                break;
            if (!decoder.forward(&token, 1, cache, logits.data(), false, &m_cancel))
                break;
            peak = std::max(peak, residentMemoryBytes());
        }
        const auto end = Clock::now();
        std::vector<int> visible = result.tokens;
        if (!visible.empty() && std::find(stops.begin(), stops.end(), visible.back()) != stops.end())
            visible.pop_back();
        result.text = utf8::sanitize(tokenizer.decode(visible));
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
        stats.activeMemoryBytes = residentMemoryBytes();
        stats.peakMemoryBytes = std::max(peak, stats.activeMemoryBytes);
    } catch (const Status &refused) {
        result.status = refused;
        result.cancelled = m_cancel;
    } catch (const std::exception &error) {
        result.status = {error.what(), Reason::Failed};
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
