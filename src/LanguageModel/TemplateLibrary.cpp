// The filters, tests and methods of the chat-template language.
#include "LanguageModel/TemplateLibrary.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace lm::tmpl {

using Value = TemplateValue;
using Args = TemplateValue::Arguments;

void fail(int line, const std::string &what)
{
    throw Error("template line " + std::to_string(line) + ": " + what);
}

namespace {

// Work in proportion to the size of what is read, so that a long text or list costs what it weighs.
void charge(std::size_t steps)
{
    if (TemplateMeter *meter = TemplateMeter::active())
        meter->charge(steps);
}

} // namespace

std::vector<std::string> characters(const std::string &s)
{
    charge(s.size());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        int length;
        utf8::next(s, i, length);
        const std::size_t n = std::size_t(length > 0 ? length : 1);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

TemplateValue characterAt(const std::string &s, int64_t index)
{
    if (index < 0) {
        const auto count = int64_t(characters(s).size());
        if (index < -count)
            return {};
        index += count;
    }
    std::size_t i = 0;
    for (int64_t n = 0; i < s.size(); ++n) {
        int length;
        utf8::next(s, i, length);
        const std::size_t bytes = std::size_t(length > 0 ? length : 1);
        if (n == index) {
            charge(i + bytes);
            return TemplateValue(s.substr(i, bytes));
        }
        i += bytes;
    }
    charge(s.size());
    return {};
}

namespace {

std::string asciiMap(std::string s, int (*f)(int))
{
    for (char &c : s)
        c = char(f(uint8_t(c)));
    return s;
}

/** Title case; `jinja` starts words only after spaces, "-" and opening brackets, as the filter does. */
std::string titleCase(const std::string &s, bool jinja = false)
{
    std::string out = s;
    bool start = true;
    for (char &c : out) {
        const bool alpha = std::isalpha(uint8_t(c));
        const bool boundary = jinja ? (std::isspace(uint8_t(c)) || std::string_view("-({[<").find(c) != std::string_view::npos)
                                    : !alpha;
        if (alpha || !jinja)
            c = char(alpha ? (start ? std::toupper(uint8_t(c)) : std::tolower(uint8_t(c))) : c);
        else if (!start)
            c = char(std::tolower(uint8_t(c)));
        start = boundary;
    }
    return out;
}

std::string strip(const std::string &s, const std::string &chars, bool left, bool right)
{
    const std::string set = chars.empty() ? std::string(" \t\n\r\f\v") : chars;
    std::size_t b = 0, e = s.size();
    while (left && b < e && set.find(s[b]) != std::string::npos)
        ++b;
    while (right && e > b && set.find(s[e - 1]) != std::string::npos)
        --e;
    return s.substr(b, e - b);
}

} // namespace

void TemplateLibrary::checkSize(std::size_t size, int line) const
{
    if (size > m_limits.maximumOutputBytes)
        fail(line, "a value exceeds " + std::to_string(m_limits.maximumOutputBytes) + " bytes");
}

std::vector<Value> TemplateLibrary::iterate(const Value &v, int line)
{
    if (v.isArray()) {
        charge(v.array().size());
        return v.array();
    }
    if (v.isObject()) {
        std::vector<Value> keys;
        for (const auto &[k, value] : v.object())
            keys.emplace_back(k);
        return keys;
    }
    if (v.isString()) {
        std::vector<Value> out;
        for (auto &c : characters(v.string()))
            out.emplace_back(std::move(c));
        return out;
    }
    if (v.isUndefined() || v.isNone())
        return {};
    fail(line, "the value is not iterable");
}

bool TemplateLibrary::less(const Value &a, const Value &b, int line)
{
    if (a.isString() && b.isString())
        return a.string() < b.string();
    if ((a.isNumber() || a.type() == Value::Type::Bool) && (b.isNumber() || b.type() == Value::Type::Bool))
        return a.number() < b.number();
    fail(line, "cannot compare these values");
}

bool TemplateLibrary::contains(const Value &container, const Value &item, int line)
{
    if (container.isString())
        return item.isString() && container.string().find(item.string()) != std::string::npos;
    if (container.isArray()) {
        charge(container.array().size());
        return std::find(container.array().begin(), container.array().end(), item) != container.array().end();
    }
    if (container.isObject())
        return item.isString() && !container.get(item.string()).isUndefined();
    if (container.isUndefined() || container.isNone())
        return false;
    fail(line, "'in' needs a text, list or mapping");
}

Value TemplateLibrary::argument(const Args &args, std::size_t position, const std::string &name, Value fallback)
{
    for (const auto &[k, v] : args.named) {
        if (k == name)
            return v;
    }
    return position < args.positional.size() ? args.positional[position] : fallback;
}

Value TemplateLibrary::method(const Value &object, const std::string &name, Args &args, int line)
{
    const auto text = [&](std::size_t i, const std::string &key = "") { return argument(args, i, key).text(); };
    if (object.isString()) {
        const std::string &s = object.string();
        if (name == "strip")
            return Value(strip(s, text(0, "chars"), true, true));
        if (name == "lstrip")
            return Value(strip(s, text(0, "chars"), true, false));
        if (name == "rstrip")
            return Value(strip(s, text(0, "chars"), false, true));
        if (name == "upper")
            return Value(asciiMap(s, ::toupper));
        if (name == "lower")
            return Value(asciiMap(s, ::tolower));
        if (name == "title")
            return Value(titleCase(s));
        if (name == "capitalize")
            return Value(s.empty() ? s : asciiMap(s.substr(0, 1), ::toupper) + asciiMap(s.substr(1), ::tolower));
        if (name == "startswith" || name == "endswith") {
            const Value what = argument(args, 0, "prefix");
            std::vector<Value> options = what.isArray() ? what.array() : std::vector<Value>{what};
            for (const Value &o : options) {
                const std::string &p = o.text();
                const bool hit = name == "startswith" ? s.compare(0, p.size(), p) == 0
                                                      : s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
                if (hit)
                    return Value(true);
            }
            return Value(false);
        }
        if (name == "split" || name == "rsplit") {
            const Value sepValue = argument(args, 0, "sep");
            const int64_t limit = argument(args, 1, "maxsplit", Value(int64_t(-1))).integer();
            TemplateArray parts;
            if (sepValue.isUndefined() || sepValue.isNone()) {
                std::string current;
                for (const char c : s) {
                    if (std::isspace(uint8_t(c))) {
                        if (!current.empty())
                            parts.emplace_back(std::move(current));
                        current.clear();
                    } else {
                        current += c;
                    }
                }
                if (!current.empty())
                    parts.emplace_back(std::move(current));
                return Value(std::move(parts));
            }
            const std::string sep = sepValue.text();
            if (sep.empty())
                fail(line, "empty separator");
            if (name == "split") {
                std::size_t at = 0;
                for (int64_t n = 0; limit < 0 || n < limit; ++n) {
                    const std::size_t hit = s.find(sep, at);
                    if (hit == std::string::npos)
                        break;
                    parts.emplace_back(s.substr(at, hit - at));
                    at = hit + sep.size();
                }
                parts.emplace_back(s.substr(at));
            } else {
                std::size_t end = s.size();
                std::vector<std::string> reversed;
                for (int64_t n = 0; limit < 0 || n < limit; ++n) {
                    if (end < sep.size())
                        break;
                    const std::size_t hit = s.rfind(sep, end - sep.size());
                    if (hit == std::string::npos)
                        break;
                    reversed.push_back(s.substr(hit + sep.size(), end - hit - sep.size()));
                    end = hit;
                }
                reversed.push_back(s.substr(0, end));
                for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
                    parts.emplace_back(*it);
            }
            return Value(std::move(parts));
        }
        if (name == "splitlines") {
            TemplateArray parts;
            std::size_t at = 0;
            while (at < s.size()) {
                const std::size_t hit = s.find('\n', at);
                if (hit == std::string::npos) {
                    parts.emplace_back(s.substr(at));
                    break;
                }
                parts.emplace_back(strip(s.substr(at, hit - at), "\r", false, true));
                at = hit + 1;
            }
            return Value(std::move(parts));
        }
        if (name == "replace")
            return replace(s, text(0, "old"), text(1, "new"), argument(args, 2, "count", Value(int64_t(-1))).integer(), line);
        if (name == "find" || name == "rfind") {
            const std::size_t hit = name == "find" ? s.find(text(0)) : s.rfind(text(0));
            return Value(hit == std::string::npos ? int64_t(-1) : int64_t(hit));
        }
        if (name == "count") {
            const std::string what = text(0);
            int64_t n = 0;
            for (std::size_t at = 0; !what.empty() && (at = s.find(what, at)) != std::string::npos; at += what.size())
                ++n;
            return Value(n);
        }
        if (name == "join") {
            std::string out;
            const std::vector<Value> items = iterate(argument(args, 0, "iterable"), line);
            for (std::size_t i = 0; i < items.size(); ++i) {
                out += (i ? s : "") + items[i].text();
                checkSize(out.size(), line);
            }
            return Value(std::move(out));
        }
        if (name == "isdigit" || name == "isspace" || name == "isalpha" || name == "isalnum") {
            int (*f)(int) = name == "isdigit" ? ::isdigit : name == "isspace" ? ::isspace : name == "isalpha" ? ::isalpha : ::isalnum;
            return Value(!s.empty() && std::all_of(s.begin(), s.end(), [&](char c) { return f(uint8_t(c)) != 0; }));
        }
    }
    if (object.isObject()) {
        if (name == "items") {
            TemplateArray out;
            for (const auto &[k, v] : object.object())
                out.emplace_back(TemplateArray{Value(k), v});
            return Value(std::move(out));
        }
        if (name == "keys" || name == "values") {
            TemplateArray out;
            for (const auto &[k, v] : object.object())
                out.push_back(name == "keys" ? Value(k) : v);
            return Value(std::move(out));
        }
        if (name == "get") {
            const Value v = object.get(text(0, "key"));
            return v.isUndefined() ? argument(args, 1, "default", Value::none()) : v;
        }
    }
    fail(line, "unknown method '" + name + "'");
}

Value TemplateLibrary::replace(const std::string &s, const std::string &from, const std::string &to, int64_t count, int line)
{
    if (from.empty())
        return Value(s);
    std::string out;
    std::size_t at = 0;
    int64_t done = 0;
    for (std::size_t hit; (count < 0 || done < count) && (hit = s.find(from, at)) != std::string::npos; at = hit + from.size(), ++done) {
        out.append(s, at, hit - at).append(to);
        checkSize(out.size(), line);
    }
    out.append(s, at, std::string::npos);
    return Value(std::move(out));
}

bool TemplateLibrary::test(const std::string &name, const Value &v, Args &args, int line)
{
    const Value other = argument(args, 0, "value");
    using T = Value::Type;
    if (name == "defined")
        return !v.isUndefined();
    if (name == "undefined")
        return v.isUndefined();
    if (name == "none")
        return v.isNone();
    if (name == "string")
        return v.isString();
    if (name == "number")
        return v.isNumber();
    if (name == "integer")
        return v.type() == T::Int;
    if (name == "float")
        return v.type() == T::Float;
    if (name == "boolean")
        return v.type() == T::Bool;
    if (name == "true")
        return v.type() == T::Bool && v.boolean();
    if (name == "false")
        return v.type() == T::Bool && !v.boolean();
    if (name == "mapping")
        return v.isObject();
    if (name == "iterable")
        return v.isArray() || v.isObject() || v.isString();
    if (name == "sequence")
        return v.isArray() || v.isString() || v.isObject();
    if (name == "callable")
        return v.isFunction();
    if (name == "odd" || name == "even")
        return v.isNumber() && (v.integer() % 2 != 0) == (name == "odd");
    if (name == "divisibleby")
        return other.integer() != 0 && v.integer() % other.integer() == 0;
    if (name == "equalto" || name == "eq" || name == "==" || name == "sameas")
        return v == other;
    if (name == "ne")
        return !(v == other);
    if (name == "lt" || name == "lessthan")
        return less(v, other, line);
    if (name == "gt" || name == "greaterthan")
        return less(other, v, line);
    if (name == "le")
        return !less(other, v, line);
    if (name == "ge")
        return !less(v, other, line);
    if (name == "in")
        return contains(other, v, line);
    if (name == "lower" || name == "upper") {
        if (!v.isString())
            return false;
        const std::string &s = v.string();
        return name == "lower" ? asciiMap(s, ::tolower) == s : asciiMap(s, ::toupper) == s;
    }
    fail(line, "unknown test '" + name + "'");
}

Value TemplateLibrary::filter(const std::string &name, const Value &v, Args &args, int line)
{
    charge(v.isString() ? v.string().size() : v.isArray() ? v.array().size() : v.isObject() ? v.object().size() : 1);
    if (name == "length" || name == "count") {
        if (v.isString())
            return Value(int64_t(characters(v.string()).size()));
        if (v.isArray())
            return Value(int64_t(v.array().size()));
        if (v.isObject())
            return Value(int64_t(v.object().size()));
        return Value(int64_t(0));
    }
    if (name == "trim")
        return Value(strip(v.text(), argument(args, 0, "chars").text(), true, true));
    if (name == "upper")
        return Value(asciiMap(v.text(), ::toupper));
    if (name == "lower")
        return Value(asciiMap(v.text(), ::tolower));
    if (name == "title")
        return Value(titleCase(v.text(), true));
    if (name == "capitalize") {
        const std::string s = v.text();
        return Value(s.empty() ? s : asciiMap(s.substr(0, 1), ::toupper) + asciiMap(s.substr(1), ::tolower));
    }
    if (name == "default" || name == "d") {
        const bool boolean = argument(args, 1, "boolean", Value(false)).truthy();
        if (v.isUndefined() || (boolean && !v.truthy()))
            return argument(args, 0, "default_value", Value(std::string()));
        return v;
    }
    if (name == "join") {
        const std::string sep = argument(args, 0, "d", Value(std::string())).text();
        const Value attribute = argument(args, 1, "attribute");
        std::string out;
        const std::vector<Value> items = iterate(v, line);
        for (std::size_t i = 0; i < items.size(); ++i) {
            out += (i ? sep : "") + (attribute.isUndefined() ? items[i] : items[i].get(attribute.text())).text();
            checkSize(out.size(), line);
        }
        return Value(std::move(out));
    }
    if (name == "tojson") {
        const Value indent = argument(args, 0, "indent");
        std::string out = v.json(indent.isNumber() ? int(std::clamp<int64_t>(indent.integer(), 0, 16)) : -1);
        checkSize(out.size(), line);
        return Value(std::move(out));
    }
    if (name == "string")
        return Value(v.text());
    if (name == "safe" || name == "e" || name == "escape") {
        if (name == "safe")
            return v;
        std::string out;
        for (const char c : v.text()) {
            switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&#34;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
            }
        }
        return Value(std::move(out));
    }
    if (name == "int") {
        if (v.isString()) {
            char *end = nullptr;
            const long long n = std::strtoll(v.string().c_str(), &end, 10);
            return Value(int64_t(end && *end == '\0' && !v.string().empty() ? n : 0));
        }
        return Value(v.integer());
    }
    if (name == "float")
        return Value(v.isString() ? std::strtod(v.string().c_str(), nullptr) : v.number());
    if (name == "abs")
        return v.type() == Value::Type::Int && v.integer() != INT64_MIN ? Value(v.integer() < 0 ? -v.integer() : v.integer())
                                                                         : Value(std::fabs(v.number()));
    if (name == "round") {
        const int64_t precision = argument(args, 0, "precision", Value(int64_t(0))).integer();
        const double scale = std::pow(10.0, double(std::clamp<int64_t>(precision, 0, 15)));
        return Value(std::round(v.number() * scale) / scale);
    }
    if (name == "list") {
        TemplateArray out;
        for (Value &item : iterate(v, line))
            out.push_back(std::move(item));
        return Value(std::move(out));
    }
    if (name == "first" || name == "last") {
        const std::vector<Value> items = iterate(v, line);
        if (items.empty())
            return {};
        return name == "first" ? items.front() : items.back();
    }
    if (name == "reverse") {
        if (v.isString()) {
            std::vector<std::string> chars = characters(v.string());
            std::string out;
            for (auto it = chars.rbegin(); it != chars.rend(); ++it)
                out += *it;
            return Value(std::move(out));
        }
        std::vector<Value> items = iterate(v, line);
        std::reverse(items.begin(), items.end());
        return Value(TemplateArray(std::move(items)));
    }
    if (name == "unique") {
        TemplateArray out;
        for (Value &item : iterate(v, line)) {
            charge(out.size());
            if (std::find(out.begin(), out.end(), item) == out.end())
                out.push_back(std::move(item));
        }
        return Value(std::move(out));
    }
    if (name == "sort") {
        std::vector<Value> items = iterate(v, line);
        const bool reverse = argument(args, 0, "reverse", Value(false)).truthy();
        const Value attribute = argument(args, 2, "attribute");
        const auto key = [&](const Value &item) { return attribute.isUndefined() ? item : item.get(attribute.text()); };
        charge(items.size() * std::size_t(std::log2(double(items.size()) + 1) + 1));
        std::stable_sort(items.begin(), items.end(), [&](const Value &a, const Value &b) {
            return reverse ? less(key(b), key(a), line) : less(key(a), key(b), line);
        });
        return Value(TemplateArray(std::move(items)));
    }
    if (name == "replace")
        return replace(v.text(), argument(args, 0, "old").text(), argument(args, 1, "new").text(),
                       argument(args, 2, "count", Value(int64_t(-1))).integer(), line);
    if (name == "items")
        return method(v.isObject() ? v : Value(TemplateObject{}), "items", args, line);
    if (name == "indent") {
        const Value widthValue = argument(args, 0, "width", Value(int64_t(4)));
        const std::string pad = widthValue.isString() ? widthValue.string()
                                                      : std::string(std::size_t(std::clamp<int64_t>(widthValue.integer(), 0, 64)), ' ');
        const bool first = argument(args, 1, "first", Value(false)).truthy();
        const bool blank = argument(args, 2, "blank", Value(false)).truthy();
        const std::string s = v.text();
        std::string out;
        std::size_t at = 0;
        bool isFirst = true;
        while (at <= s.size()) {
            std::size_t hit = s.find('\n', at);
            const std::string lineText = s.substr(at, hit == std::string::npos ? std::string::npos : hit - at);
            if ((isFirst ? first : true) && (blank || !lineText.empty()))
                out += pad;
            out += lineText;
            checkSize(out.size(), line);
            if (hit == std::string::npos)
                break;
            out += '\n';
            at = hit + 1;
            isFirst = false;
        }
        return Value(std::move(out));
    }
    if (name == "selectattr" || name == "rejectattr" || name == "select" || name == "reject") {
        const bool byAttribute = name == "selectattr" || name == "rejectattr";
        const bool keep = name == "selectattr" || name == "select";
        const std::size_t base = byAttribute ? 1 : 0;
        const std::string attribute = byAttribute ? argument(args, 0, "attribute").text() : "";
        const Value testName = args.positional.size() > base ? args.positional[base] : Value();
        Args testArgs;
        for (std::size_t i = base + 1; i < args.positional.size(); ++i)
            testArgs.positional.push_back(args.positional[i]);
        TemplateArray out;
        for (Value &item : iterate(v, line)) {
            const Value subject = byAttribute ? item.get(attribute) : item;
            const bool passed = testName.isUndefined() ? subject.truthy() : test(testName.text(), subject, testArgs, line);
            if (passed == keep)
                out.push_back(std::move(item));
        }
        return Value(std::move(out));
    }
    if (name == "map") {
        const Value attribute = argument(args, 99, "attribute");
        TemplateArray out;
        for (Value &item : iterate(v, line)) {
            if (!attribute.isUndefined()) {
                Value got = item.get(attribute.text());
                out.push_back(got.isUndefined() ? argument(args, 99, "default") : got);
            } else if (!args.positional.empty()) {
                Args rest;
                rest.positional.assign(args.positional.begin() + 1, args.positional.end());
                out.push_back(filter(args.positional[0].text(), item, rest, line));
            } else {
                out.push_back(std::move(item));
            }
        }
        return Value(std::move(out));
    }
    if (name == "dictsort") {
        if (!v.isObject())
            return Value(TemplateArray{});
        TemplateObject sorted = v.object();
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        TemplateArray out;
        for (auto &[k, value] : sorted)
            out.emplace_back(TemplateArray{Value(k), value});
        return Value(std::move(out));
    }
    if (name == "wordcount") {
        Args none;
        return Value(int64_t(method(Value(v.text()), "split", none, line).array().size()));
    }
    fail(line, "unknown filter '" + name + "'");
}

} // namespace lm::tmpl
