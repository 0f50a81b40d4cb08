#pragma once

// The syntax tree of a parsed chat template, shared by the parser and the renderer.

#include "LanguageModel/ChatTemplate.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lm {
namespace tmpl {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;
struct Expr
{
    enum Kind { Literal, Name, List, Dict, Attr, Index, Slice, Call, Filter, Test, Neg, Not, Binary, And, Or, Ternary };
    Kind kind;
    int line = 0;
    TemplateValue value;
    std::string name; // variable, attribute, operator, filter or test
    bool negated = false;
    std::vector<ExprPtr> args;
    std::vector<std::pair<std::string, ExprPtr>> named;
};

struct Node;
using NodePtr = std::unique_ptr<Node>;
using Body = std::vector<NodePtr>;
struct Node
{
    enum Kind { Text, Output, If, For, Set, SetBlock, Break, Continue, Macro, Block };
    Kind kind;
    int line = 0;
    std::string text; // text, set target, macro name
    std::string attribute; // `set ns.attribute`
    ExprPtr expr;
    std::vector<std::pair<ExprPtr, Body>> branches;
    Body body, elseBody;
    std::vector<std::string> targets;
    ExprPtr filter;
    std::vector<std::pair<std::string, ExprPtr>> params;
};

} // namespace tmpl

struct ChatTemplate::Program
{
    tmpl::Body body;
};

} // namespace lm
