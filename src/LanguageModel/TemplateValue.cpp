#include "LanguageModel/TemplateValue.h"

#include "LanguageModel/Error.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace lm {

namespace {

thread_local TemplateMeter *activeMeter = nullptr;
// Even outside a rendering, a value that holds itself through a namespace must not recurse without end.
constexpr int hardDepthLimit = 256;

std::size_t saturatingAdd(std::size_t a, std::size_t b)
{
    std::size_t r;
    return __builtin_add_overflow(a, b, &r) ? SIZE_MAX : r;
}

void enter(int depth)
{
    const TemplateMeter *meter = TemplateMeter::active();
    if (depth > (meter ? meter->maximumDepth() : hardDepthLimit))
        throw Error("template: a value is nested too deeply (or holds itself)");
}

void charge(std::size_t steps)
{
    if (TemplateMeter *meter = TemplateMeter::active())
        meter->charge(steps);
}

void checkLength(std::size_t bytes)
{
    if (const TemplateMeter *meter = TemplateMeter::active(); meter && bytes > meter->maximumValueBytes())
        throw Error("template: a value exceeds " + std::to_string(meter->maximumValueBytes()) + " bytes");
}

} // namespace

TemplateMeter::TemplateMeter(std::size_t maximumSteps, std::size_t maximumValueBytes, int maximumDepth)
    : m_maximumSteps(maximumSteps), m_maximumValueBytes(maximumValueBytes), m_maximumDepth(maximumDepth),
      m_previous(activeMeter)
{
    activeMeter = this;
}

TemplateMeter::~TemplateMeter()
{
    activeMeter = m_previous;
}

TemplateMeter *TemplateMeter::active()
{
    return activeMeter;
}

void TemplateMeter::charge(std::size_t steps)
{
    m_steps = saturatingAdd(m_steps, steps);
    if (m_steps > m_maximumSteps)
        throw Error("template: the template exceeded its step limit");
}

void TemplateMeter::checkValue(std::size_t bytes, int depth) const
{
    if (bytes > m_maximumValueBytes)
        throw Error("template: a value exceeds " + std::to_string(m_maximumValueBytes) + " bytes");
    if (depth > m_maximumDepth)
        throw Error("template: a value is nested too deeply");
}

void TemplateValue::measure()
{
    std::size_t size = 0;
    int depth = 0;
    const auto add = [&](const TemplateValue &item) {
        size = saturatingAdd(size, saturatingAdd(sizeof(TemplateValue), item.m_size));
        depth = std::max(depth, item.m_depth + 1);
    };
    if (m_array) {
        for (const TemplateValue &item : *m_array)
            add(item);
        charge(m_array->size());
    } else if (m_object) {
        for (const auto &[key, item] : *m_object) {
            size = saturatingAdd(size, key.size());
            add(item);
        }
        charge(m_object->size());
    }
    m_size = size;
    m_depth = std::max(depth, 1);
    if (TemplateMeter *meter = TemplateMeter::active())
        meter->checkValue(m_size, m_depth);
}

TemplateValue TemplateValue::none()
{
    TemplateValue v;
    v.m_type = Type::None;
    return v;
}

TemplateValue::TemplateValue(bool b) : m_type(Type::Bool), m_bool(b) {}
TemplateValue::TemplateValue(int v) : m_type(Type::Int), m_int(v) {}
TemplateValue::TemplateValue(int64_t v) : m_type(Type::Int), m_int(v) {}
TemplateValue::TemplateValue(double v) : m_type(Type::Float), m_float(v) {}
TemplateValue::TemplateValue(std::string s)
    : m_type(Type::String), m_size(s.size()), m_string(std::make_shared<std::string>(std::move(s)))
{
}
TemplateValue::TemplateValue(const char *s) : TemplateValue(std::string(s)) {}
TemplateValue::TemplateValue(TemplateArray a) : m_type(Type::Array), m_array(std::make_shared<TemplateArray>(std::move(a)))
{
    measure();
}
TemplateValue::TemplateValue(TemplateObject o)
    : m_type(Type::Object), m_object(std::make_shared<TemplateObject>(std::move(o)))
{
    measure();
}

TemplateValue TemplateValue::function(Function f)
{
    TemplateValue v;
    v.m_type = Type::Function;
    v.m_function = std::make_shared<Function>(std::move(f));
    return v;
}

TemplateValue TemplateValue::makeNamespace(TemplateObject o)
{
    TemplateValue v(std::move(o));
    v.m_namespace = true;
    return v;
}

bool TemplateValue::truthy() const
{
    switch (m_type) {
    case Type::Undefined: case Type::None: return false;
    case Type::Bool: return m_bool;
    case Type::Int: return m_int != 0;
    case Type::Float: return m_float != 0;
    case Type::String: return !m_string->empty();
    case Type::Array: return !m_array->empty();
    case Type::Object: return !m_object->empty();
    case Type::Function: return true;
    }
    return false;
}

int64_t TemplateValue::integer() const
{
    if (m_type == Type::Float)
        return std::isfinite(m_float) && std::fabs(m_float) < 9e18 ? int64_t(m_float) : 0;
    if (m_type == Type::Bool)
        return m_bool;
    return m_int;
}

double TemplateValue::number() const
{
    if (m_type == Type::Int)
        return double(m_int);
    if (m_type == Type::Bool)
        return m_bool;
    return m_float;
}

TemplateValue TemplateValue::get(const std::string &key) const
{
    if (m_type != Type::Object)
        return {};
    for (const auto &[k, v] : *m_object) {
        if (k == key)
            return v;
    }
    return {};
}

void TemplateValue::set(const std::string &key, TemplateValue value) const
{
    // A namespace changes after it was measured: what it takes in must fit on its own.
    if (TemplateMeter *meter = TemplateMeter::active()) {
        meter->checkValue(value.m_size, value.m_depth + 1);
        meter->charge(m_object->size());
    }
    for (auto &[k, v] : *m_object) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    m_object->emplace_back(key, std::move(value));
}

namespace {

std::string formatFloat(double f)
{
    if (std::isnan(f))
        return "nan";
    if (std::isinf(f))
        return f > 0 ? "inf" : "-inf";
    char buffer[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, f);
        if (std::strtod(buffer, nullptr) == f)
            break;
    }
    std::string s = buffer;
    if (s.find_first_of(".en") == std::string::npos)
        s += ".0";
    return s;
}

std::string pythonQuoted(const std::string &s)
{
    const char quote = s.find('\'') != std::string::npos && s.find('"') == std::string::npos ? '"' : '\'';
    std::string out(1, quote);
    for (const char c : s) {
        if (c == quote || c == '\\')
            out += '\\';
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out + quote;
}

std::string jsonString(const std::string &s)
{
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (uint8_t(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(uint8_t(c)));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

} // namespace

std::string TemplateValue::text() const
{
    switch (m_type) {
    case Type::Undefined: return {};
    case Type::String: return *m_string;
    default: return repr();
    }
}

std::string TemplateValue::repr() const
{
    return repr(0);
}

std::string TemplateValue::repr(int depth) const
{
    enter(depth);
    switch (m_type) {
    case Type::Undefined: return "";
    case Type::None: return "None";
    case Type::Bool: return m_bool ? "True" : "False";
    case Type::Int: return std::to_string(m_int);
    case Type::Float: return formatFloat(m_float);
    case Type::String: return pythonQuoted(*m_string);
    case Type::Function: return "<function>";
    case Type::Array: {
        std::string out = "[";
        charge(m_array->size());
        for (std::size_t i = 0; i < m_array->size(); ++i) {
            out += (i ? ", " : "") + (*m_array)[i].repr(depth + 1);
            checkLength(out.size());
        }
        return out + "]";
    }
    case Type::Object: {
        std::string out = "{";
        charge(m_object->size());
        for (std::size_t i = 0; i < m_object->size(); ++i) {
            out += (i ? ", " : "") + pythonQuoted((*m_object)[i].first) + ": " + (*m_object)[i].second.repr(depth + 1);
            checkLength(out.size());
        }
        return out + "}";
    }
    }
    return {};
}

std::string TemplateValue::json(int indent, int depth) const
{
    if (depth > 64)
        throw Error("template: a value is nested too deeply for tojson");
    enter(depth);
    const std::string newline = indent >= 0 ? "\n" + std::string(std::size_t(indent * (depth + 1)), ' ') : "";
    const std::string close = indent >= 0 ? "\n" + std::string(std::size_t(indent * depth), ' ') : "";
    const std::string comma = indent >= 0 ? "," : ", ";
    switch (m_type) {
    case Type::Undefined: case Type::None: case Type::Function: return "null";
    case Type::Bool: return m_bool ? "true" : "false";
    case Type::Int: return std::to_string(m_int);
    case Type::Float: return std::isfinite(m_float) ? formatFloat(m_float) : "NaN";
    case Type::String: return jsonString(*m_string);
    case Type::Array: {
        if (m_array->empty())
            return "[]";
        std::string out = "[";
        charge(m_array->size());
        for (std::size_t i = 0; i < m_array->size(); ++i) {
            out += (i ? comma : "") + newline + (*m_array)[i].json(indent, depth + 1);
            checkLength(out.size());
        }
        return out + close + "]";
    }
    case Type::Object: {
        if (m_object->empty())
            return "{}";
        std::string out = "{";
        charge(m_object->size());
        for (std::size_t i = 0; i < m_object->size(); ++i) {
            out += (i ? comma : "") + newline + jsonString((*m_object)[i].first) + ": "
                   + (*m_object)[i].second.json(indent, depth + 1);
            checkLength(out.size());
        }
        return out + close + "}";
    }
    }
    return "null";
}

bool operator==(const TemplateValue &a, const TemplateValue &b)
{
    return TemplateValue::equal(a, b, 0);
}

bool TemplateValue::equal(const TemplateValue &a, const TemplateValue &b, int depth)
{
    enter(depth);
    using T = TemplateValue::Type;
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    if ((a.m_type == T::Bool && b.isNumber()) || (b.m_type == T::Bool && a.isNumber()))
        return a.number() == b.number();
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case T::Undefined: case T::None: return true;
    case T::Bool: return a.m_bool == b.m_bool;
    case T::String: return *a.m_string == *b.m_string;
    case T::Array: {
        if (a.m_array == b.m_array)
            return true;
        if (a.m_array->size() != b.m_array->size())
            return false;
        charge(a.m_array->size());
        for (std::size_t i = 0; i < a.m_array->size(); ++i) {
            if (!equal((*a.m_array)[i], (*b.m_array)[i], depth + 1))
                return false;
        }
        return true;
    }
    case T::Object: {
        if (a.m_object == b.m_object)
            return true;
        if (a.m_object->size() != b.m_object->size())
            return false;
        charge(a.m_object->size() * a.m_object->size());
        for (const auto &[k, v] : *a.m_object) {
            if (!equal(b.get(k), v, depth + 1))
                return false;
        }
        return true;
    }
    case T::Function: return a.m_function == b.m_function;
    default: return false;
    }
}

} // namespace lm
