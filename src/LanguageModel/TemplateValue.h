#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lm {

class TemplateValue;

/**
 * What one rendering may still spend. While one is alive, values built on its thread charge it:
 * a list or mapping costs its items, printing and comparing cost what they visit, and none may nest
 * deeper or grow larger than its bounds, so a downloaded template meets a clear error, never a crash.
 */
class TemplateMeter
{
public:
    TemplateMeter(std::size_t maximumSteps, std::size_t maximumValueBytes, int maximumDepth);
    ~TemplateMeter();
    TemplateMeter(const TemplateMeter &) = delete;
    TemplateMeter &operator=(const TemplateMeter &) = delete;

    /** The meter of this thread's rendering, or null outside one. */
    static TemplateMeter *active();
    /** Throws Error when the rendering's work passes its bound. */
    void charge(std::size_t steps);
    void checkValue(std::size_t bytes, int depth) const;
    [[nodiscard]] int maximumDepth() const { return m_maximumDepth; }
    [[nodiscard]] std::size_t maximumValueBytes() const { return m_maximumValueBytes; }

private:
    std::size_t m_steps = 0;
    std::size_t m_maximumSteps;
    std::size_t m_maximumValueBytes;
    int m_maximumDepth;
    TemplateMeter *m_previous;
};

using TemplateArray = std::vector<TemplateValue>;
/** A mapping that keeps its keys in insertion order, as the template language shows them. */
using TemplateObject = std::vector<std::pair<std::string, TemplateValue>>;

/** A value of the template language: undefined, none, Boolean, number, text, list, mapping or function. */
class TemplateValue
{
public:
    enum class Type { Undefined, None, Bool, Int, Float, String, Array, Object, Function };
    struct Arguments
    {
        std::vector<TemplateValue> positional;
        std::vector<std::pair<std::string, TemplateValue>> named;
    };
    using Function = std::function<TemplateValue(Arguments &)>;

    TemplateValue() = default;
    static TemplateValue none();
    TemplateValue(bool b);
    TemplateValue(int v);
    TemplateValue(int64_t v);
    TemplateValue(double v);
    TemplateValue(std::string s);
    TemplateValue(const char *s);
    TemplateValue(TemplateArray a);
    TemplateValue(TemplateObject o);
    static TemplateValue function(Function f);
    /** A mapping whose attributes a template may assign (`namespace`). */
    static TemplateValue makeNamespace(TemplateObject o);

    [[nodiscard]] Type type() const { return m_type; }
    [[nodiscard]] bool isUndefined() const { return m_type == Type::Undefined; }
    [[nodiscard]] bool isNone() const { return m_type == Type::None; }
    [[nodiscard]] bool isNumber() const { return m_type == Type::Int || m_type == Type::Float; }
    [[nodiscard]] bool isString() const { return m_type == Type::String; }
    [[nodiscard]] bool isArray() const { return m_type == Type::Array; }
    [[nodiscard]] bool isObject() const { return m_type == Type::Object; }
    [[nodiscard]] bool isNamespace() const { return m_type == Type::Object && m_namespace; }
    [[nodiscard]] bool isFunction() const { return m_type == Type::Function; }

    [[nodiscard]] bool truthy() const;
    [[nodiscard]] bool boolean() const { return m_bool; }
    [[nodiscard]] int64_t integer() const;
    [[nodiscard]] double number() const;
    [[nodiscard]] const std::string &string() const { return *m_string; }
    [[nodiscard]] TemplateArray &array() const { return *m_array; }
    [[nodiscard]] TemplateObject &object() const { return *m_object; }
    [[nodiscard]] const Function &callable() const { return *m_function; }

    /** The value under `key` of a mapping, or undefined. */
    [[nodiscard]] TemplateValue get(const std::string &key) const;
    void set(const std::string &key, TemplateValue value) const;

    /** As `{{ value }}` prints it (Python's str). */
    [[nodiscard]] std::string text() const;
    /** Python's repr, as lists and mappings print their items. */
    [[nodiscard]] std::string repr() const;
    /** JSON as the `tojson` filter writes it (non-ASCII kept, ", " and ": " separators). */
    [[nodiscard]] std::string json(int indent = -1, int depth = 0) const;

    friend bool operator==(const TemplateValue &a, const TemplateValue &b);

    /** The bytes this value holds and prints as, counting shared items each time they appear (saturating). */
    [[nodiscard]] std::size_t size() const { return m_size; }
    /** How deeply lists and mappings nest in it when it was built (a namespace may have grown since). */
    [[nodiscard]] int depth() const { return m_depth; }

private:
    void measure();
    std::string repr(int depth) const;
    static bool equal(const TemplateValue &a, const TemplateValue &b, int depth);

    Type m_type = Type::Undefined;
    bool m_bool = false;
    bool m_namespace = false;
    int m_depth = 0;
    std::size_t m_size = 0;
    int64_t m_int = 0;
    double m_float = 0;
    std::shared_ptr<std::string> m_string;
    std::shared_ptr<TemplateArray> m_array;
    std::shared_ptr<TemplateObject> m_object;
    std::shared_ptr<Function> m_function;
};

} // namespace lm
