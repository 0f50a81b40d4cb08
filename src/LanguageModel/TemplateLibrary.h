#pragma once

// The filters, tests and methods of the chat-template language, and the value helpers the
// renderer shares with them.

#include "LanguageModel/ChatTemplate.h"

#include <string>
#include <vector>

namespace lm::tmpl {

[[noreturn]] void fail(int line, const std::string &what);
/** The characters of `s` (an invalid byte counts as one). */
std::vector<std::string> characters(const std::string &s);
/** The character at `index` (negative counts from the end), or undefined past either end. */
TemplateValue characterAt(const std::string &s, int64_t index);

class TemplateLibrary
{
public:
    using Value = TemplateValue;
    using Args = TemplateValue::Arguments;

    explicit TemplateLibrary(const TemplateLimits &limits) : m_limits(limits) {}

protected:
    void checkSize(std::size_t size, int line) const;
    std::vector<Value> iterate(const Value &v, int line);
    static bool less(const Value &a, const Value &b, int line);
    static bool contains(const Value &container, const Value &item, int line);
    static Value argument(const Args &args, std::size_t position, const std::string &name, Value fallback = {});
    Value method(const Value &object, const std::string &name, Args &args, int line);
    Value replace(const std::string &s, const std::string &from, const std::string &to, int64_t count, int line);
    bool test(const std::string &name, const Value &v, Args &args, int line);
    Value filter(const std::string &name, const Value &v, Args &args, int line);

    const TemplateLimits &m_limits;
};

} // namespace lm::tmpl
