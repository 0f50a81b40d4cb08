#pragma once

#include "LanguageModel/TemplateValue.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace lm {

/** Bounds on one rendering, so that a downloaded template can neither run nor grow without end. */
struct TemplateLimits
{
    std::size_t maximumOutputBytes = 1u << 20;
    std::size_t maximumLoopIterations = 100000;
    std::size_t maximumSteps = 5000000;
    /** What one value may hold, counting each list item and every byte of text in it. */
    std::size_t maximumValueBytes = 32u << 20;
    int maximumDepth = 64;
    /** Read every few hundred steps: once set, the rendering stops with an error. */
    const std::atomic<bool> *cancel = nullptr;
};

/**
 * A chat template in the subset of Jinja that chat templates use: output, conditions, loops
 * (with loop controls), assignments, namespaces, macros, filters, tests and string methods,
 * rendered with trimmed and left-stripped blocks. It has no I/O: no includes, imports or file access.
 */
class ChatTemplate
{
public:
    /** Throws Error with the line of the first syntax fault. */
    static ChatTemplate parse(std::string_view source);

    ChatTemplate();
    ~ChatTemplate();
    ChatTemplate(ChatTemplate &&) noexcept;
    ChatTemplate &operator=(ChatTemplate &&) noexcept;

    /** Renders with the variables of `context` (a mapping); throws Error when a limit is hit. */
    [[nodiscard]] std::string render(const TemplateValue &context, const TemplateLimits &limits = {}) const;

    struct Program;

private:
    std::shared_ptr<const Program> m_program;
};

} // namespace lm
