#include "LanguageModel/ChatTemplate.h"

#include "LanguageModel/Error.h"
#include "LanguageModel/TemplateSyntax.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <unordered_map>

namespace lm {

using namespace tmpl;

namespace {

[[noreturn]] void fail(int line, const std::string &what)
{
    throw Error("template line " + std::to_string(line) + ": " + what);
}

// ---- expression tokens --------------------------------------------------------------------------

struct Token
{
    enum Kind { Name, Number, String, Op, End } kind = End;
    std::string text;
    TemplateValue value;
};

std::vector<Token> lexExpression(std::string_view s, int line)
{
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (std::isalpha(uint8_t(c)) || c == '_') {
            std::size_t e = i;
            while (e < s.size() && (std::isalnum(uint8_t(s[e])) || s[e] == '_'))
                ++e;
            out.push_back({Token::Name, std::string(s.substr(i, e - i)), {}});
            i = e;
        } else if (std::isdigit(uint8_t(c))) {
            std::size_t e = i;
            bool isFloat = false;
            while (e < s.size() && (std::isdigit(uint8_t(s[e])) || s[e] == '_' || (s[e] == '.' && !isFloat && e + 1 < s.size() && std::isdigit(uint8_t(s[e + 1]))))) {
                isFloat = isFloat || s[e] == '.';
                ++e;
            }
            std::string digits;
            for (std::size_t k = i; k < e; ++k) {
                if (s[k] != '_')
                    digits += s[k];
            }
            Token t{Token::Number, digits, {}};
            if (isFloat) {
                t.value = TemplateValue(std::strtod(digits.c_str(), nullptr));
            } else {
                errno = 0;
                const long long v = std::strtoll(digits.c_str(), nullptr, 10);
                if (errno == ERANGE)
                    fail(line, "number out of range");
                t.value = TemplateValue(int64_t(v));
            }
            out.push_back(std::move(t));
            i = e;
        } else if (c == '\'' || c == '"') {
            std::string text;
            std::size_t e = i + 1;
            for (; e < s.size() && s[e] != c; ++e) {
                if (s[e] == '\\' && e + 1 < s.size()) {
                    const char n = s[++e];
                    switch (n) {
                    case 'n': text += '\n'; break;
                    case 't': text += '\t'; break;
                    case 'r': text += '\r'; break;
                    case '\\': text += '\\'; break;
                    case '\'': text += '\''; break;
                    case '"': text += '"'; break;
                    default: text += '\\'; text += n; break;
                    }
                } else {
                    text += s[e];
                }
            }
            if (e >= s.size())
                fail(line, "unterminated string");
            out.push_back({Token::String, text, TemplateValue(text)});
            i = e + 1;
        } else {
            static const char *const two[] = {"==", "!=", "<=", ">=", "//", "**"};
            std::string op(1, c);
            for (const char *t : two) {
                if (s.substr(i, 2) == t)
                    op = t;
            }
            if (std::string_view("+-*/%~<>=()[]{},.:|!").find(c) == std::string_view::npos)
                fail(line, std::string("unexpected character '") + c + "'");
            out.push_back({Token::Op, op, {}});
            i += op.size();
        }
    }
    out.push_back({Token::End, {}, {}});
    return out;
}

struct Piece
{
    enum Kind { Text, Output, Statement } kind;
    std::string text;
    int line;
};

std::vector<Piece> splitTemplate(std::string_view src)
{
    std::vector<Piece> pieces;
    std::size_t i = 0;
    int line = 1;
    const auto lineAt = [&](std::size_t from, std::size_t to) {
        line += int(std::count(src.begin() + long(from), src.begin() + long(to), '\n'));
    };
    while (i < src.size()) {
        std::size_t j = i;
        while (true) {
            j = src.find('{', j);
            if (j == std::string_view::npos || j + 1 >= src.size())
                break;
            const char n = src[j + 1];
            if (n == '{' || n == '%' || n == '#')
                break;
            ++j;
        }
        if (j == std::string_view::npos || j + 1 >= src.size()) {
            pieces.push_back({Piece::Text, std::string(src.substr(i)), line});
            break;
        }
        std::string text(src.substr(i, j - i));
        const int textLine = line;
        lineAt(i, j);
        const char kind = src[j + 1];
        std::size_t k = j + 2;
        const bool leftTrim = k < src.size() && src[k] == '-';
        const bool plus = k < src.size() && src[k] == '+';
        if (leftTrim || plus)
            ++k;
        std::size_t end;
        if (kind == '#') {
            end = src.find("#}", k);
        } else {
            const std::string_view closer = kind == '{' ? "}}" : "%}";
            end = k;
            char quote = 0;
            for (; end + 1 < src.size(); ++end) {
                if (quote) {
                    if (src[end] == '\\')
                        ++end;
                    else if (src[end] == quote)
                        quote = 0;
                } else if (src[end] == '\'' || src[end] == '"') {
                    quote = src[end];
                } else if (src.substr(end, 2) == closer) {
                    break;
                }
            }
            if (end + 1 >= src.size())
                end = std::string_view::npos;
        }
        if (end == std::string_view::npos)
            fail(line, "unclosed tag");
        const bool rightTrim = end > k && src[end - 1] == '-';
        const std::string content(src.substr(k, end - k - (rightTrim ? 1 : 0)));
        const bool block = kind != '{';
        if (leftTrim) {
            while (!text.empty() && std::isspace(uint8_t(text.back())))
                text.pop_back();
        } else if (block && !plus) {
            // lstrip_blocks: whitespace between the start of the line and a block tag goes.
            const std::size_t lineStart = text.rfind('\n');
            const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
            const bool atLineStart = lineStart != std::string::npos || i == 0 || src[i - 1] == '\n';
            if (atLineStart && text.find_first_not_of(" \t", from) == std::string::npos)
                text.erase(from);
        }
        if (!text.empty())
            pieces.push_back({Piece::Text, std::move(text), textLine});
        if (kind != '#')
            pieces.push_back({kind == '{' ? Piece::Output : Piece::Statement, content, line});
        lineAt(j, end + 2);
        i = end + 2;
        if (rightTrim) {
            while (i < src.size() && std::isspace(uint8_t(src[i]))) {
                lineAt(i, i + 1);
                ++i;
            }
        } else if (block) {
            // trim_blocks: the first line feed after a block tag goes.
            if (src.substr(i, 2) == "\r\n")
                i += 2, ++line;
            else if (i < src.size() && src[i] == '\n')
                ++i, ++line;
        }
    }
    return pieces;
}

class ExpressionParser
{
public:
    ExpressionParser(std::vector<Token> tokens, int line) : m_tokens(std::move(tokens)), m_line(line) {}

    /** An expression; a loop's iterable takes no `if … else` (its `if` filters the loop). */
    ExprPtr expression(int depth = 0, bool conditional = true)
    {
        if (depth > 100)
            fail(m_line, "expression nested too deeply");
        m_depth = depth;
        ExprPtr value = orExpr();
        if (conditional && isName("if")) {
            ++m_pos;
            auto e = make(Expr::Ternary);
            ExprPtr condition = orExpr();
            e->args.push_back(std::move(condition));
            e->args.push_back(std::move(value));
            if (isName("else")) {
                ++m_pos;
                e->args.push_back(expression(depth + 1));
            }
            return e;
        }
        return value;
    }

    bool isName(std::string_view n) const { return peek().kind == Token::Name && peek().text == n; }
    bool isOp(std::string_view o) const { return peek().kind == Token::Op && peek().text == o; }
    const Token &peek(int ahead = 0) const { return m_tokens[std::min(m_tokens.size() - 1, m_pos + std::size_t(ahead))]; }
    bool atEnd() const { return peek().kind == Token::End; }
    void expectOp(std::string_view o)
    {
        if (!isOp(o))
            fail(m_line, "expected '" + std::string(o) + "'");
        ++m_pos;
    }
    std::string name()
    {
        if (peek().kind != Token::Name)
            fail(m_line, "expected a name");
        return m_tokens[m_pos++].text;
    }
    void expectEnd()
    {
        if (!atEnd())
            fail(m_line, "unexpected '" + peek().text + "'");
    }
    /** `name` or `a, b` (for loop targets). */
    std::vector<std::string> targets()
    {
        std::vector<std::string> names{name()};
        while (isOp(",")) {
            ++m_pos;
            names.push_back(name());
        }
        return names;
    }
    /** Arguments after '(' up to ')', positional then named. */
    void arguments(Expr &call)
    {
        expectOp("(");
        while (!isOp(")")) {
            if (peek().kind == Token::Name && peek(1).kind == Token::Op && peek(1).text == "=") {
                std::string key = name();
                ++m_pos;
                call.named.emplace_back(std::move(key), expression(m_depth + 1));
            } else {
                call.args.push_back(expression(m_depth + 1));
            }
            if (!isOp(","))
                break;
            ++m_pos;
        }
        expectOp(")");
    }

private:
    ExprPtr make(Expr::Kind kind) const
    {
        auto e = std::make_unique<Expr>();
        e->kind = kind;
        e->line = m_line;
        return e;
    }
    ExprPtr binary(std::string op, ExprPtr a, ExprPtr b, Expr::Kind kind = Expr::Binary) const
    {
        auto e = make(kind);
        e->name = std::move(op);
        e->args.push_back(std::move(a));
        e->args.push_back(std::move(b));
        return e;
    }
    ExprPtr orExpr()
    {
        ExprPtr left = andExpr();
        while (isName("or")) {
            ++m_pos;
            left = binary("or", std::move(left), andExpr(), Expr::Or);
        }
        return left;
    }
    ExprPtr andExpr()
    {
        ExprPtr left = notExpr();
        while (isName("and")) {
            ++m_pos;
            left = binary("and", std::move(left), notExpr(), Expr::And);
        }
        return left;
    }
    // Prefix operators are counted, not recursed into: a long run of them must not exhaust the stack.
    ExprPtr notExpr()
    {
        std::size_t nots = 0;
        while (isName("not") && !(peek(1).kind == Token::Name && peek(1).text == "in")) {
            ++m_pos;
            ++nots;
        }
        ExprPtr value = compare();
        if (nots % 2) {
            auto e = make(Expr::Not);
            e->args.push_back(std::move(value));
            value = std::move(e);
        } else if (nots > 0) {
            // An even run still turns the operand into a Boolean.
            auto e = make(Expr::Not);
            auto inner = make(Expr::Not);
            inner->args.push_back(std::move(value));
            e->args.push_back(std::move(inner));
            value = std::move(e);
        }
        return value;
    }
    ExprPtr compare()
    {
        ExprPtr left = add();
        for (;;) {
            if (peek().kind == Token::Op && (peek().text == "==" || peek().text == "!=" || peek().text == "<"
                                             || peek().text == ">" || peek().text == "<=" || peek().text == ">=")) {
                std::string op = m_tokens[m_pos++].text;
                left = binary(op, std::move(left), add());
            } else if (isName("in")) {
                ++m_pos;
                left = binary("in", std::move(left), add());
            } else if (isName("not") && peek(1).kind == Token::Name && peek(1).text == "in") {
                m_pos += 2;
                left = binary("not in", std::move(left), add());
            } else {
                return left;
            }
        }
    }
    ExprPtr add()
    {
        ExprPtr left = concat();
        while (isOp("+") || isOp("-")) {
            std::string op = m_tokens[m_pos++].text;
            left = binary(op, std::move(left), concat());
        }
        return left;
    }
    ExprPtr concat()
    {
        ExprPtr left = multiply();
        while (isOp("~")) {
            ++m_pos;
            left = binary("~", std::move(left), multiply());
        }
        return left;
    }
    ExprPtr multiply()
    {
        ExprPtr left = power();
        while (isOp("*") || isOp("/") || isOp("//") || isOp("%")) {
            std::string op = m_tokens[m_pos++].text;
            left = binary(op, std::move(left), power());
        }
        return left;
    }
    ExprPtr power()
    {
        ExprPtr left = unary();
        while (isOp("**")) {
            ++m_pos;
            left = binary("**", std::move(left), unary());
        }
        return left;
    }
    ExprPtr unary()
    {
        std::size_t negations = 0;
        while (isOp("-") || isOp("+")) {
            negations += isOp("-");
            ++m_pos;
        }
        ExprPtr value = filters(postfix(primary()));
        // An even run of minus signs still requires a number, as each `-` would.
        for (std::size_t i = 0; negations > 0 && i < (negations % 2 ? 1u : 2u); ++i) {
            auto e = make(Expr::Neg);
            e->args.push_back(std::move(value));
            value = std::move(e);
        }
        return value;
    }
    ExprPtr filters(ExprPtr value)
    {
        for (;;) {
            if (isOp("|")) {
                ++m_pos;
                auto e = make(Expr::Filter);
                e->name = name();
                e->args.push_back(std::move(value));
                if (isOp("("))
                    arguments(*e);
                value = std::move(e);
            } else if (isName("is")) {
                ++m_pos;
                auto e = make(Expr::Test);
                if (isName("not")) {
                    ++m_pos;
                    e->negated = true;
                }
                e->name = name();
                e->args.push_back(std::move(value));
                if (isOp("("))
                    arguments(*e);
                else if (peek().kind == Token::Number || peek().kind == Token::String)
                    e->args.push_back(primary());
                value = std::move(e);
            } else {
                return value;
            }
        }
    }
    ExprPtr postfix(ExprPtr value)
    {
        for (;;) {
            if (isOp(".")) {
                ++m_pos;
                auto e = make(Expr::Attr);
                e->name = peek().kind == Token::Number ? m_tokens[m_pos++].text : name();
                e->args.push_back(std::move(value));
                value = std::move(e);
            } else if (isOp("[")) {
                ++m_pos;
                ExprPtr parts[3];
                bool slice = false;
                for (int part = 0; part < 3; ++part) {
                    if (!isOp(":") && !isOp("]"))
                        parts[part] = expression(m_depth + 1);
                    if (!isOp(":"))
                        break;
                    ++m_pos;
                    slice = true;
                }
                expectOp("]");
                auto e = make(slice ? Expr::Slice : Expr::Index);
                e->args.push_back(std::move(value));
                for (auto &p : parts)
                    e->args.push_back(std::move(p));
                if (!slice && !e->args[1])
                    fail(m_line, "empty subscript");
                value = std::move(e);
            } else if (isOp("(")) {
                auto e = make(Expr::Call);
                e->args.push_back(std::move(value));
                arguments(*e);
                value = std::move(e);
            } else {
                return value;
            }
        }
    }
    ExprPtr primary()
    {
        const Token &t = peek();
        if (t.kind == Token::Number || t.kind == Token::String) {
            auto e = make(Expr::Literal);
            e->value = t.value;
            ++m_pos;
            // Adjacent strings join, as in Python.
            while (t.kind == Token::String && peek().kind == Token::String)
                e->value = TemplateValue(e->value.string() + m_tokens[m_pos++].text);
            return e;
        }
        if (t.kind == Token::Name) {
            ++m_pos;
            auto e = make(Expr::Literal);
            if (t.text == "true" || t.text == "True")
                e->value = TemplateValue(true);
            else if (t.text == "false" || t.text == "False")
                e->value = TemplateValue(false);
            else if (t.text == "none" || t.text == "None")
                e->value = TemplateValue::none();
            else {
                e->kind = Expr::Name;
                e->name = t.text;
            }
            return e;
        }
        if (isOp("(")) {
            ++m_pos;
            ExprPtr first = expression(m_depth + 1);
            if (isOp(",")) {
                auto list = make(Expr::List);
                list->args.push_back(std::move(first));
                while (isOp(",")) {
                    ++m_pos;
                    if (isOp(")"))
                        break;
                    list->args.push_back(expression(m_depth + 1));
                }
                first = std::move(list);
            }
            expectOp(")");
            return first;
        }
        if (isOp("[")) {
            ++m_pos;
            auto list = make(Expr::List);
            while (!isOp("]")) {
                list->args.push_back(expression(m_depth + 1));
                if (!isOp(","))
                    break;
                ++m_pos;
            }
            expectOp("]");
            return list;
        }
        if (isOp("{")) {
            ++m_pos;
            auto dict = make(Expr::Dict);
            while (!isOp("}")) {
                dict->args.push_back(expression(m_depth + 1));
                expectOp(":");
                dict->args.push_back(expression(m_depth + 1));
                if (!isOp(","))
                    break;
                ++m_pos;
            }
            expectOp("}");
            return dict;
        }
        fail(m_line, t.kind == Token::End ? "unexpected end of expression" : "unexpected '" + t.text + "'");
    }

    std::vector<Token> m_tokens;
    std::size_t m_pos = 0;
    int m_line;
    int m_depth = 0;
};

class Parser
{
public:
    explicit Parser(std::vector<Piece> pieces) : m_pieces(std::move(pieces)) {}

    Body parseAll()
    {
        std::string stop;
        Body body = parseBody({}, stop);
        return body;
    }

private:
    Body parseBody(const std::vector<std::string> &ends, std::string &stoppedBy)
    {
        if (++m_depth > 64)
            fail(m_pieces.empty() ? 0 : m_pieces[std::min(m_pos, m_pieces.size() - 1)].line, "blocks nested too deeply");
        Body body;
        while (m_pos < m_pieces.size()) {
            const Piece &piece = m_pieces[m_pos];
            if (piece.kind == Piece::Text) {
                auto node = std::make_unique<Node>();
                node->kind = Node::Text;
                node->text = piece.text;
                body.push_back(std::move(node));
                ++m_pos;
                continue;
            }
            ExpressionParser p(lexExpression(piece.text, piece.line), piece.line);
            if (piece.kind == Piece::Output) {
                auto node = std::make_unique<Node>();
                node->kind = Node::Output;
                node->line = piece.line;
                node->expr = p.expression();
                p.expectEnd();
                body.push_back(std::move(node));
                ++m_pos;
                continue;
            }
            const std::string keyword = p.peek().kind == Token::Name ? p.peek().text : "";
            if (std::find(ends.begin(), ends.end(), keyword) != ends.end()) {
                stoppedBy = keyword;
                --m_depth;
                return body;
            }
            ++m_pos;
            p.name();
            body.push_back(statement(keyword, p, piece.line));
        }
        if (!ends.empty())
            fail(m_pieces.empty() ? 0 : m_pieces.back().line, "missing {% " + ends.back() + " %}");
        --m_depth;
        return body;
    }

    /** The piece that ended a body, parsed after its keyword. */
    ExpressionParser closing()
    {
        const Piece &piece = m_pieces[m_pos++];
        ExpressionParser p(lexExpression(piece.text, piece.line), piece.line);
        p.name();
        return p;
    }

    NodePtr statement(const std::string &keyword, ExpressionParser &p, int line)
    {
        auto node = std::make_unique<Node>();
        node->line = line;
        std::string stop;
        if (keyword == "if") {
            node->kind = Node::If;
            ExprPtr condition = p.expression();
            p.expectEnd();
            for (;;) {
                Body body = parseBody({"elif", "else", "endif"}, stop);
                node->branches.emplace_back(std::move(condition), std::move(body));
                ExpressionParser c = closing();
                if (stop == "elif") {
                    condition = c.expression();
                    c.expectEnd();
                    continue;
                }
                c.expectEnd();
                if (stop == "else") {
                    node->elseBody = parseBody({"endif"}, stop);
                    closing().expectEnd();
                }
                break;
            }
        } else if (keyword == "for") {
            node->kind = Node::For;
            node->targets = p.targets();
            if (!p.isName("in"))
                fail(line, "expected 'in'");
            p.name();
            node->expr = p.expression(0, false);
            if (p.isName("if")) {
                p.name();
                node->filter = p.expression();
            }
            if (p.isName("recursive"))
                fail(line, "recursive loops are not supported");
            p.expectEnd();
            node->body = parseBody({"else", "endfor"}, stop);
            closing().expectEnd();
            if (stop == "else") {
                node->elseBody = parseBody({"endfor"}, stop);
                closing().expectEnd();
            }
        } else if (keyword == "set") {
            node->text = p.name();
            if (p.isOp(".")) {
                p.expectOp(".");
                node->attribute = p.name();
            }
            if (p.isOp("=")) {
                p.expectOp("=");
                node->kind = Node::Set;
                node->expr = p.expression();
                p.expectEnd();
            } else {
                p.expectEnd();
                node->kind = Node::SetBlock;
                node->body = parseBody({"endset"}, stop);
                closing().expectEnd();
            }
        } else if (keyword == "break" || keyword == "continue") {
            node->kind = keyword == "break" ? Node::Break : Node::Continue;
            p.expectEnd();
        } else if (keyword == "macro") {
            node->kind = Node::Macro;
            node->text = p.name();
            p.expectOp("(");
            while (!p.isOp(")")) {
                std::string param = p.name();
                ExprPtr fallback;
                if (p.isOp("=")) {
                    p.expectOp("=");
                    fallback = p.expression();
                }
                node->params.emplace_back(std::move(param), std::move(fallback));
                if (!p.isOp(","))
                    break;
                p.expectOp(",");
            }
            p.expectOp(")");
            p.expectEnd();
            node->body = parseBody({"endmacro"}, stop);
            closing();
        } else if (keyword == "generation" || keyword == "filter" ) {
            if (keyword == "filter")
                fail(line, "filter blocks are not supported");
            node->kind = Node::Block;
            node->body = parseBody({"endgeneration"}, stop);
            closing().expectEnd();
        } else {
            // include, import, extends and the rest would reach outside the template.
            fail(line, "unsupported statement '" + keyword + "'");
        }
        return node;
    }

    std::vector<Piece> m_pieces;
    std::size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace

ChatTemplate::ChatTemplate() = default;
ChatTemplate::~ChatTemplate() = default;
ChatTemplate::ChatTemplate(ChatTemplate &&) noexcept = default;
ChatTemplate &ChatTemplate::operator=(ChatTemplate &&) noexcept = default;

ChatTemplate ChatTemplate::parse(std::string_view source)
{
    if (source.size() > (4u << 20))
        throw Error("template is larger than 4 MiB");
    auto program = std::make_shared<Program>();
    program->body = Parser(splitTemplate(source)).parseAll();
    ChatTemplate t;
    t.m_program = std::move(program);
    return t;
}

} // namespace lm
