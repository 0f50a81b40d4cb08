// Evaluation of a parsed chat template, inside the bounds of TemplateLimits.
#include "LanguageModel/Error.h"
#include "LanguageModel/TemplateLibrary.h"
#include "LanguageModel/TemplateSyntax.h"
#include "LanguageModel/Utf8.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>
#include <unordered_map>

namespace lm {

using namespace tmpl;

namespace {

using Value = TemplateValue;
using Args = TemplateValue::Arguments;
// Wide enough that no sum or product of two 64-bit operands overflows it.
__extension__ typedef __int128 Wide;


enum class Flow { Normal, Break, Continue };

class Renderer : public TemplateLibrary
{
public:
    Renderer(const TemplateLimits &limits, const Value &context)
        : TemplateLibrary(limits), m_meter(limits.maximumSteps, limits.maximumValueBytes, limits.maximumDepth)
    {
        m_scopes.emplace_back();
        if (context.isObject()) {
            for (const auto &[k, v] : context.object())
                m_scopes.back()[k] = v;
        }
        installGlobals();
    }

    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    ~Renderer()
    {
        // A namespace may hold itself or a long chain of others: emptying each one here breaks the
        // cycles, and the chains then fall one link at a time instead of recursing.
        m_scopes.clear();
        for (Value &ns : m_namespaces) {
            TemplateObject fields;
            fields.swap(ns.object());
        }
    }

    std::string render(const Body &body)
    {
        run(body);
        return std::move(m_out);
    }

private:
    void step(int line)
    {
        try {
            m_meter.charge(1);
        } catch (const Error &) {
            fail(line, "the template exceeded its step limit");
        }
        if (m_limits.cancel && (++m_sinceCancelCheck & 255) == 0 && m_limits.cancel->load(std::memory_order_relaxed))
            fail(line, "the rendering was cancelled");
    }

    void emit(const std::string &s, int line)
    {
        if (m_out.size() + s.size() > m_limits.maximumOutputBytes)
            fail(line, "the template's output exceeds " + std::to_string(m_limits.maximumOutputBytes) + " bytes");
        m_out += s;
    }

    void countIteration(int line)
    {
        if (++m_iterations > m_limits.maximumLoopIterations)
            fail(line, "the template exceeded its limit of " + std::to_string(m_limits.maximumLoopIterations)
                           + " loop iterations");
    }

    Value lookup(const std::string &name) const
    {
        for (auto it = m_scopes.rbegin(); it != m_scopes.rend(); ++it) {
            if (auto found = it->find(name); found != it->end())
                return found->second;
        }
        if (auto found = m_globals.find(name); found != m_globals.end())
            return found->second;
        return {};
    }

    Flow run(const Body &body)
    {
        for (const NodePtr &node : body) {
            const Flow flow = run(*node);
            if (flow != Flow::Normal)
                return flow;
        }
        return Flow::Normal;
    }

    Flow run(const Node &node)
    {
        step(node.line);
        switch (node.kind) {
        case Node::Text:
            emit(node.text, node.line);
            return Flow::Normal;
        case Node::Output:
            emit(eval(*node.expr).text(), node.line);
            return Flow::Normal;
        case Node::If:
            for (const auto &[condition, body] : node.branches) {
                if (eval(*condition).truthy())
                    return run(body);
            }
            return run(node.elseBody);
        case Node::For:
            return runFor(node);
        case Node::Set: {
            Value value = eval(*node.expr);
            assign(node, std::move(value));
            return Flow::Normal;
        }
        case Node::SetBlock: {
            std::string saved = std::move(m_out);
            m_out.clear();
            run(node.body);
            Value value(std::move(m_out));
            m_out = std::move(saved);
            assign(node, std::move(value));
            return Flow::Normal;
        }
        case Node::Break:
            return Flow::Break;
        case Node::Continue:
            return Flow::Continue;
        case Node::Macro:
            defineMacro(node);
            return Flow::Normal;
        case Node::Block:
            return run(node.body);
        }
        return Flow::Normal;
    }

    void assign(const Node &node, Value value)
    {
        if (node.attribute.empty()) {
            m_scopes.back()[node.text] = std::move(value);
            return;
        }
        const Value target = lookup(node.text);
        if (!target.isNamespace())
            fail(node.line, "cannot assign an attribute of '" + node.text + "', which is not a namespace");
        target.set(node.attribute, std::move(value));
    }

    Flow runFor(const Node &node)
    {
        std::vector<Value> items = iterate(eval(*node.expr), node.line);
        const auto bind = [&](std::unordered_map<std::string, Value> &scope, const Value &item) {
            if (node.targets.size() == 1) {
                scope[node.targets[0]] = item;
                return;
            }
            if (!item.isArray() || item.array().size() != node.targets.size())
                fail(node.line, "cannot unpack the loop item");
            for (std::size_t i = 0; i < node.targets.size(); ++i)
                scope[node.targets[i]] = item.array()[i];
        };
        if (node.filter) {
            std::vector<Value> kept;
            for (const Value &item : items) {
                countIteration(node.line);
                m_scopes.emplace_back();
                bind(m_scopes.back(), item);
                const bool keep = eval(*node.filter).truthy();
                m_scopes.pop_back();
                if (keep)
                    kept.push_back(item);
            }
            items = std::move(kept);
        }
        if (items.empty())
            return run(node.elseBody);
        const int64_t n = int64_t(items.size());
        for (int64_t i = 0; i < n; ++i) {
            countIteration(node.line);
            m_scopes.emplace_back();
            auto &scope = m_scopes.back();
            bind(scope, items[std::size_t(i)]);
            scope["loop"] = Value(TemplateObject{
                {"index", Value(i + 1)}, {"index0", Value(i)}, {"revindex", Value(n - i)}, {"revindex0", Value(n - i - 1)},
                {"first", Value(i == 0)}, {"last", Value(i == n - 1)}, {"length", Value(n)},
                {"previtem", i > 0 ? items[std::size_t(i - 1)] : Value()},
                {"nextitem", i + 1 < n ? items[std::size_t(i + 1)] : Value()}});
            const Flow flow = run(node.body);
            m_scopes.pop_back();
            if (flow == Flow::Break)
                break;
        }
        return Flow::Normal;
    }

    void defineMacro(const Node &node)
    {
        const Node *macro = &node;
        m_scopes.back()[node.text] = Value::function([this, macro](Args &args) {
            if (++m_depth > m_limits.maximumDepth)
                fail(macro->line, "the template nests macro calls too deeply");
            std::unordered_map<std::string, Value> frame;
            for (std::size_t i = 0; i < macro->params.size(); ++i) {
                const auto &[name, fallback] = macro->params[i];
                Value value;
                if (i < args.positional.size())
                    value = args.positional[i];
                else if (fallback)
                    value = eval(*fallback);
                for (const auto &[key, v] : args.named) {
                    if (key == name)
                        value = v;
                }
                frame[name] = value;
            }
            m_scopes.push_back(std::move(frame));
            std::string saved = std::move(m_out);
            m_out.clear();
            run(macro->body);
            Value result(std::move(m_out));
            m_out = std::move(saved);
            m_scopes.pop_back();
            --m_depth;
            return result;
        });
    }

    void installGlobals()
    {
        m_globals["raise_exception"] = Value::function([](Args &args) -> Value {
            throw Error("template raised an error: "
                        + (args.positional.empty() ? std::string() : args.positional[0].text()));
        });
        m_globals["namespace"] = Value::function([this](Args &args) {
            TemplateObject fields;
            for (const Value &v : args.positional) {
                if (v.isObject())
                    fields.insert(fields.end(), v.object().begin(), v.object().end());
            }
            for (auto &[k, v] : args.named)
                fields.emplace_back(k, v);
            Value ns = Value::makeNamespace(std::move(fields));
            m_namespaces.push_back(ns);
            return ns;
        });
        m_globals["range"] = Value::function([this](Args &args) {
            int64_t start = 0, stop = 0, stride = 1;
            const auto &p = args.positional;
            if (p.size() == 1)
                stop = p[0].integer();
            else if (p.size() >= 2)
                start = p[0].integer(), stop = p[1].integer();
            if (p.size() >= 3)
                stride = p[2].integer();
            if (stride == 0)
                throw Error("template: range() with a step of 0");
            // In 128 bits neither the span nor the count can overflow.
            const Wide span = Wide(stop) - start;
            const Wide count = span == 0 || (span > 0) != (stride > 0) ? 0 : (span + stride + (stride > 0 ? -1 : 1)) / stride;
            if (count > Wide(m_limits.maximumLoopIterations))
                throw Error("template: range() exceeds the limit of " + std::to_string(m_limits.maximumLoopIterations)
                            + " loop iterations");
            TemplateArray out;
            out.reserve(std::size_t(count));
            for (Wide i = 0; i < count; ++i)
                out.emplace_back(int64_t(start + i * stride));
            return Value(std::move(out));
        });
        m_globals["strftime_now"] = Value::function([](Args &args) {
            const std::time_t now = std::time(nullptr);
            std::tm parts{};
            localtime_r(&now, &parts);
            char buffer[128];
            const std::string format = args.positional.empty() ? "%Y-%m-%d" : args.positional[0].text();
            const std::size_t n = std::strftime(buffer, sizeof buffer, format.c_str(), &parts);
            return Value(std::string(buffer, n));
        });
    }

    Value arithmetic(const std::string &op, const Value &a, const Value &b, int line)
    {
        if (op == "~") {
            std::string s = a.text() + b.text();
            checkSize(s.size(), line);
            return Value(std::move(s));
        }
        if (op == "+" && a.isString() && b.isString()) {
            checkSize(a.string().size() + b.string().size(), line);
            return Value(a.string() + b.string());
        }
        if (op == "+" && a.isArray() && b.isArray()) {
            m_meter.checkValue(a.size() + b.size(), std::max(a.depth(), b.depth()));
            TemplateArray out = a.array();
            out.insert(out.end(), b.array().begin(), b.array().end());
            return Value(std::move(out));
        }
        if (op == "*" && (a.isString() || b.isString()) && (a.isNumber() || b.isNumber())) {
            const std::string &s = a.isString() ? a.string() : b.string();
            const int64_t times = std::max<int64_t>(0, a.isString() ? b.integer() : a.integer());
            if (!s.empty() && double(s.size()) * double(times) > double(m_limits.maximumOutputBytes))
                fail(line, "a value exceeds " + std::to_string(m_limits.maximumOutputBytes) + " bytes");
            // Doubling: a long repeat of a short text costs a few copies, not one append per repeat.
            const std::size_t total = s.size() * std::size_t(times);
            std::string out;
            out.reserve(total);
            out = s.substr(0, std::min(s.size(), total));
            while (!out.empty() && out.size() < total)
                out.append(out.data(), std::min(out.size(), total - out.size()));
            return Value(std::move(out));
        }
        const bool numbers = (a.isNumber() || a.type() == Value::Type::Bool) && (b.isNumber() || b.type() == Value::Type::Bool);
        if (!numbers)
            fail(line, "unsupported operands for '" + op + "'");
        const bool ints = a.type() != Value::Type::Float && b.type() != Value::Type::Float;
        if (ints && (op == "+" || op == "-" || op == "*")) {
            int64_t r;
            const int64_t x = a.integer(), y = b.integer();
            const bool overflow = op == "+" ? __builtin_add_overflow(x, y, &r)
                                  : op == "-" ? __builtin_sub_overflow(x, y, &r)
                                              : __builtin_mul_overflow(x, y, &r);
            if (!overflow)
                return Value(r);
        }
        const double x = a.number(), y = b.number();
        if (op == "+")
            return Value(x + y);
        if (op == "-")
            return Value(x - y);
        if (op == "*")
            return Value(x * y);
        if (op == "**")
            return ints && y >= 0 && std::pow(x, y) < 9e18 ? Value(int64_t(std::llround(std::pow(x, y)))) : Value(std::pow(x, y));
        if (y == 0)
            fail(line, "division by zero");
        if (op == "/")
            return Value(x / y);
        if (ints && (op == "//" || op == "%")) {
            const int64_t p = a.integer(), q = b.integer();
            if (q == -1) {
                // The one quotient that overflows: INT64_MIN // -1.
                if (op == "%")
                    return Value(int64_t(0));
                if (p == INT64_MIN)
                    fail(line, "integer overflow");
                return Value(-p);
            }
            const int64_t quotient = p / q, m = p % q;
            const bool adjust = m != 0 && ((m < 0) != (q < 0));
            return op == "//" ? Value(adjust ? quotient - 1 : quotient) : Value(adjust ? m + q : m);
        }
        if (op == "//")
            return Value(std::floor(x / y));
        if (op == "%") {
            return Value(x - y * std::floor(x / y));
        }
        fail(line, "unknown operator '" + op + "'");
    }

    Value index(const Value &v, const Value &key, int line)
    {
        if (v.isObject())
            return key.isString() ? v.get(key.string()) : v.get(key.text());
        if (v.isArray() || v.isString()) {
            if (!key.isNumber())
                return {};
            if (v.isArray()) {
                const int64_t size = int64_t(v.array().size());
                int64_t i = key.integer();
                if (i < 0)
                    i += size;
                if (i < 0 || i >= size)
                    return {};
                return v.array()[std::size_t(i)];
            }
            return characterAt(v.string(), key.integer());
        }
        (void)line;
        return {};
    }

    Value slice(const Value &v, const Expr &e)
    {
        const auto bound = [&](const ExprPtr &p) -> std::optional<int64_t> {
            if (!p)
                return std::nullopt;
            const Value b = eval(*p);
            if (b.isNone())
                return std::nullopt;
            return b.integer();
        };
        const std::optional<int64_t> first = bound(e.args[1]), last = bound(e.args[2]), stride = bound(e.args[3]);
        const int64_t s = stride.value_or(1);
        if (s == 0)
            fail(e.line, "slice step of 0");
        const std::vector<std::string> chars = v.isString() ? characters(v.string()) : std::vector<std::string>{};
        if (!v.isString() && !v.isArray())
            return {};
        const int64_t n = v.isArray() ? int64_t(v.array().size()) : int64_t(chars.size());
        const auto clampIndex = [&](std::optional<int64_t> i, int64_t fallback) {
            if (!i)
                return fallback;
            int64_t x = *i < 0 ? *i + n : *i;
            return s > 0 ? std::clamp<int64_t>(x, 0, n) : std::clamp<int64_t>(x, -1, n - 1);
        };
        const int64_t b = clampIndex(first, s > 0 ? 0 : n - 1), end = clampIndex(last, s > 0 ? n : -1);
        TemplateArray items;
        std::string text;
        // Counted in 128 bits, so that a huge step can neither overflow nor step past the end.
        for (Wide i = b; s > 0 ? i < end : i > end; i += s) {
            if (v.isArray())
                items.push_back(v.array()[std::size_t(i)]);
            else
                text += chars[std::size_t(i)];
        }
        return v.isArray() ? Value(std::move(items)) : Value(std::move(text));
    }

    Args arguments(const Expr &e, std::size_t skip)
    {
        Args args;
        for (std::size_t i = skip; i < e.args.size(); ++i)
            args.positional.push_back(eval(*e.args[i]));
        for (const auto &[key, value] : e.named)
            args.named.emplace_back(key, eval(*value));
        return args;
    }

    Value eval(const Expr &e)
    {
        step(e.line);
        if (++m_depth > m_limits.maximumDepth + 200)
            fail(e.line, "the expression nests too deeply");
        struct Leave
        {
            int &depth;
            ~Leave() { --depth; }
        } leave{m_depth};
        switch (e.kind) {
        case Expr::Literal:
            return e.value;
        case Expr::Name:
            return lookup(e.name);
        case Expr::List: {
            TemplateArray items;
            for (const ExprPtr &item : e.args)
                items.push_back(eval(*item));
            return Value(std::move(items));
        }
        case Expr::Dict: {
            Value dict{TemplateObject{}};
            for (std::size_t i = 0; i + 1 < e.args.size(); i += 2)
                dict.set(eval(*e.args[i]).text(), eval(*e.args[i + 1]));
            return dict;
        }
        case Expr::Attr: {
            const Value object = eval(*e.args[0]);
            if (object.isArray() && !e.name.empty() && std::isdigit(uint8_t(e.name[0])))
                return index(object, Value(int64_t(std::strtoll(e.name.c_str(), nullptr, 10))), e.line);
            return object.get(e.name);
        }
        case Expr::Index:
            return index(eval(*e.args[0]), eval(*e.args[1]), e.line);
        case Expr::Slice:
            return slice(eval(*e.args[0]), e);
        case Expr::Call:
            return call(e);
        case Expr::Filter: {
            const Value value = eval(*e.args[0]);
            Args args = arguments(e, 1);
            return filter(e.name, value, args, e.line);
        }
        case Expr::Test: {
            const Value value = eval(*e.args[0]);
            Args args = arguments(e, 1);
            return Value(test(e.name, value, args, e.line) != e.negated);
        }
        case Expr::Neg: {
            const Value v = eval(*e.args[0]);
            if (v.type() == Value::Type::Int && v.integer() != INT64_MIN)
                return Value(-v.integer());
            if (v.isNumber())
                return Value(-v.number());
            fail(e.line, "cannot negate this value");
        }
        case Expr::Not:
            return Value(!eval(*e.args[0]).truthy());
        case Expr::And: {
            Value a = eval(*e.args[0]);
            return a.truthy() ? eval(*e.args[1]) : a;
        }
        case Expr::Or: {
            Value a = eval(*e.args[0]);
            return a.truthy() ? a : eval(*e.args[1]);
        }
        case Expr::Ternary:
            if (eval(*e.args[0]).truthy())
                return eval(*e.args[1]);
            return e.args.size() > 2 ? eval(*e.args[2]) : Value();
        case Expr::Binary: {
            const Value a = eval(*e.args[0]);
            const Value b = eval(*e.args[1]);
            const std::string &op = e.name;
            if (op == "==")
                return Value(a == b);
            if (op == "!=")
                return Value(!(a == b));
            if (op == "<")
                return Value(less(a, b, e.line));
            if (op == ">")
                return Value(less(b, a, e.line));
            if (op == "<=")
                return Value(!less(b, a, e.line));
            if (op == ">=")
                return Value(!less(a, b, e.line));
            if (op == "in")
                return Value(contains(b, a, e.line));
            if (op == "not in")
                return Value(!contains(b, a, e.line));
            return arithmetic(op, a, b, e.line);
        }
        }
        return {};
    }

    Value call(const Expr &e)
    {
        const Expr &callee = *e.args[0];
        Args args = arguments(e, 1);
        if (callee.kind == Expr::Attr) {
            const Value object = eval(*callee.args[0]);
            const Value attribute = object.isObject() ? object.get(callee.name) : Value();
            if (attribute.isFunction())
                return attribute.callable()(args);
            return method(object, callee.name, args, e.line);
        }
        const Value function = eval(callee);
        if (!function.isFunction())
            fail(e.line, callee.kind == Expr::Name ? "'" + callee.name + "' is not a function" : "the value is not a function");
        return function.callable()(args);
    }

    TemplateMeter m_meter;
    std::vector<std::unordered_map<std::string, Value>> m_scopes;
    std::unordered_map<std::string, Value> m_globals;
    std::vector<Value> m_namespaces;
    std::string m_out;
    unsigned m_sinceCancelCheck = 0;
    std::size_t m_iterations = 0;
    int m_depth = 0;
};

} // namespace

std::string ChatTemplate::render(const TemplateValue &context, const TemplateLimits &limits) const
{
    if (!m_program)
        throw Error("template: nothing parsed");
    return Renderer(limits, context).render(m_program->body);
}

} // namespace lm
