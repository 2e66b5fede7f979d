/*
 * Reads a Plural-Forms value and picks the plural form for a count. parse() cuts out the two
 * fields, and Parser turns the expression into a flat vector of nodes that refer to one another by
 * index, operands before the node that uses them. formFor() then walks that tree from the root
 * with evaluate(). Errors while parsing travel as an index of -1 beside a stored message; errors
 * while evaluating travel as a flag.
 */
#include "core/PluralRule.h"

#include <algorithm>
#include <cctype>

namespace Brinmoor {

// Recursive descent in C's precedence, lowest first: ?: (right to left),
// ||, &&, == !=, < > <= >=, + -, * / %, then ! and the operands. Each level
// of nesting counts against deepestTree, and so does each node's height, so
// a long chain like n+n+...+n is refused as surely as deep parentheses.
class PluralRule::Parser {
public:
    Parser(const std::string& source, std::vector<Node>& into) : text(source), nodes(into) {}

    // The root's index, or -1 with `why`.
    int parseAll(std::string& why) {
        const int top = conditional();
        skipSpace();
        // A complete expression may still leave text behind: "n 1" stops after the n, and the 1 is
        // refused here.
        if (top >= 0 && at < text.size()) fail("unexpected '" + text.substr(at, 1) + "'");
        if (!problem.empty()) {
            why = problem;
            return -1;
        }
        return top;
    }

private:
    void skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    }
    // Moves past the token only on a match; otherwise at most spaces are skipped, so callers can
    // try one token after another.
    bool take(const char* token) {
        skipSpace();
        const std::string t(token);
        if (text.compare(at, t.size(), t) != 0) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=", nor "=" stand alone.
        const char next = at + t.size() < text.size() ? text[at + t.size()] : '\0';
        if (t.size() == 1 && (t == "<" || t == ">" || t == "!") && next == '=') return false;
        at += t.size();
        return true;
    }
    void fail(const std::string& why) {
        // The first problem is kept, since later ones tend to follow from it.
        if (problem.empty()) problem = why;
    }
    int height(int node) const { return node < 0 ? 0 : heights[static_cast<std::size_t>(node)]; }
    int make(Op op, int a = -1, int b = -1, int c = -1, unsigned long value = 0) {
        // After a failure nothing more is built and -1 passes up through the callers. In a
        // finished node, -1 therefore marks only an operand the operator does not have.
        if (!problem.empty()) return -1;
        // A leaf has height 1, n+n has 2 and n+n+n has 3. The limit on height also bounds how deep
        // evaluate() can recurse.
        const int tall = 1 + std::max({height(a), height(b), height(c)});
        if (tall > deepestTree) {
            fail("the plural rule is nested too deeply");
            return -1;
        }
        Node node;
        node.op = op;
        node.value = value;
        node.a = a;
        node.b = b;
        node.c = c;
        nodes.push_back(node);
        // Kept in step with `nodes`, so one index serves both.
        heights.push_back(tall);
        return static_cast<int>(nodes.size()) - 1;
    }

    // A guard for each nested call, so deep parentheses stop cleanly.
    struct Level {
        explicit Level(Parser& p) : parser(p) {
            // The constructor cannot refuse, so it only records the failure; functions that hold a
            // Level test `problem` straight afterwards. The depth is counted even then, because
            // the destructor takes it off in either case.
            if (++parser.depth > deepestTree) parser.fail("the plural rule is nested too deeply");
        }
        ~Level() { --parser.depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        Parser& parser;
    };

    int conditional() {
        const Level level(*this);
        if (!problem.empty()) return -1;
        // The condition is read one level down and the branches by this function again, which
        // groups from the right: "n==1 ? 0 : n==2 ? 1 : 2" becomes n==1 ? 0 : (n==2 ? 1 : 2).
        const int condition = logicalOr();
        if (condition < 0 || !take("?")) return condition;
        const int yes = conditional();
        if (yes >= 0 && !take(":")) fail("a '?' without its ':'");
        // After a problem the last branch is not read at all, and make() then returns -1.
        const int no = problem.empty() ? conditional() : -1;
        return make(Op::choose, condition, yes, no);
    }
    int logicalOr() {
        int left = logicalAnd();
        while (left >= 0 && take("||")) left = make(Op::logicalOr, left, logicalAnd());
        return left;
    }
    int logicalAnd() {
        int left = equality();
        while (left >= 0 && take("&&")) left = make(Op::logicalAnd, left, equality());
        return left;
    }
    int equality() {
        int left = relation();
        while (left >= 0) {
            if (take("=="))
                left = make(Op::equal, left, relation());
            else if (take("!="))
                left = make(Op::notEqual, left, relation());
            else
                break;
        }
        return left;
    }
    int relation() {
        int left = sum();
        // Chains are accepted and mean what they do in C: "1 < n < 5" is (1 < n) < 5, which
        // compares 0 or 1 with 5 and always holds.
        while (left >= 0) {
            if (take("<="))
                left = make(Op::lessEqual, left, sum());
            else if (take(">="))
                left = make(Op::greaterEqual, left, sum());
            else if (take("<"))
                left = make(Op::less, left, sum());
            else if (take(">"))
                left = make(Op::greater, left, sum());
            else
                break;
        }
        return left;
    }
    int sum() {
        int left = product();
        // Each turn makes what was read so far the left operand, so 10-4-3 is (10-4)-3 = 3. The
        // other binary levels loop the same way.
        while (left >= 0) {
            if (take("+"))
                left = make(Op::add, left, product());
            else if (take("-"))
                left = make(Op::subtract, left, product());
            else
                break;
        }
        return left;
    }
    int product() {
        int left = unary();
        while (left >= 0) {
            if (take("*"))
                left = make(Op::multiply, left, unary());
            else if (take("/"))
                left = make(Op::divide, left, unary());
            else if (take("%"))
                left = make(Op::remainder, left, unary());
            else
                break;
        }
        return left;
    }
    int unary() {
        // Counted here as well as in conditional(), so a long row of "!" is stopped just as deep
        // parentheses are.
        const Level level(*this);
        if (!problem.empty()) return -1;
        if (take("!")) return make(Op::negate, unary());
        return operand();
    }
    int operand() {
        skipSpace();
        if (at >= text.size()) {
            fail("the plural rule ends too soon");
            return -1;
        }
        const char c = text[at];
        // Takes one letter only: in "nn" the second n is left over and parseAll() refuses it.
        if (c == 'n') {
            ++at;
            return make(Op::count);
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
            unsigned long value = 0;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
                const auto digit = static_cast<unsigned long>(text[at] - '0');
                // Tested before the multiplication, which would wrap silently. With a 32-bit
                // unsigned long, 429496729 may still take the digit 5 (4294967295) but not 6.
                if (value > (static_cast<unsigned long>(-1) - digit) / 10) {
                    fail("a number in the plural rule is too large");
                    return -1;
                }
                value = value * 10 + digit;
                ++at;
            }
            return make(Op::number, -1, -1, -1, value);
        }
        // Parentheses make no node of their own; they only shape the tree inside them.
        if (take("(")) {
            const int inside = conditional();
            if (inside >= 0 && !take(")")) fail("a '(' without its ')'");
            return problem.empty() ? inside : -1;
        }
        fail("unexpected '" + text.substr(at, 1) + "'");
        return -1;
    }

    // References, not copies: the expression and the node vector must outlive the parser.
    const std::string& text;
    std::vector<Node>& nodes;
    std::vector<int> heights;
    std::size_t at = 0;
    int depth = 0;
    std::string problem;
};

// Starts with a two-form rule, so there is one to use before any catalogue is read: a count of 1
// gives form 0, while 0 and 5 give form 1.
PluralRule::PluralRule() {
    std::string unused;
    parse("nplurals=2; plural=n != 1;", unused);
}

namespace {
// The text after `name=` up to the next ';' (or the end), or false.
bool field(const std::string& value, const std::string& name, std::string& out) {
    std::size_t from = 0;
    while (true) {
        const std::size_t found = value.find(name, from);
        if (found == std::string::npos) return false;
        // A whole word: "plural" must not be found inside "nplurals".
        const bool wordStart = found == 0 || std::isalnum(static_cast<unsigned char>(value[found - 1])) == 0;
        std::size_t at = found + name.size();
        while (at < value.size() && std::isspace(static_cast<unsigned char>(value[at])) != 0) ++at;
        if (wordStart && at < value.size() && value[at] == '=') {
            // Only a ';' ends the field, so the "!=" or "==" inside an expression stays part of
            // it.
            const std::size_t end = value.find(';', at + 1);
            out = value.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
            return true;
        }
        // A rejected hit is passed by one character, so a search for "plural" goes on from within
        // "nplurals" to the real field.
        from = found + 1;
    }
}
}  // namespace

bool PluralRule::parse(const std::string& value, std::string& why) {
    if (value.size() > longestRule) {
        why = "the plural rule is too long";
        return false;
    }
    std::string count, expression;
    if (!field(value, "nplurals", count) || !field(value, "plural", expression)) {
        why = "the Plural-Forms line lacks nplurals= or plural=";
        return false;
    }
    const auto first = count.find_first_not_of(" \t");
    const auto last = count.find_last_not_of(" \t");
    const std::string digits = first == std::string::npos ? "" : count.substr(first, last - first + 1);
    // With one or two digits and nothing else, std::stoul() below can neither throw nor overflow.
    if (digits.empty() || digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        why = "nplurals is not a small number";
        return false;
    }
    const unsigned long forms = std::stoul(digits);
    if (forms < 1 || forms > mostForms) {
        why = "nplurals is not between 1 and " + std::to_string(mostForms);
        return false;
    }
    std::vector<Node> parsed;
    Parser parser(expression, parsed);
    const int top = parser.parseAll(why);
    if (top < 0) return false;
    // The members are untouched until here, so after a failure the previous rule still answers.
    // They change together because `root` is an index into `nodes`.
    nplurals = forms;
    nodes = std::move(parsed);
    root = top;
    return true;
}

unsigned long PluralRule::evaluate(int index, unsigned long n, bool& fault) const {
    const Node& node = nodes[static_cast<std::size_t>(index)];
    // These operators come first because they must not always evaluate every operand: "n != 0 &&
    // 10 % n == 0" never divides when n is 0, and so raises no fault.
    switch (node.op) {
        case Op::number:
            return node.value;
        case Op::count:
            return n;
        case Op::negate:
            return evaluate(node.a, n, fault) == 0 ? 1 : 0;
        case Op::choose:
            return evaluate(node.a, n, fault) != 0 ? evaluate(node.b, n, fault) : evaluate(node.c, n, fault);
        case Op::logicalAnd:
            return evaluate(node.a, n, fault) != 0 && evaluate(node.b, n, fault) != 0 ? 1 : 0;
        case Op::logicalOr:
            return evaluate(node.a, n, fault) != 0 || evaluate(node.b, n, fault) != 0 ? 1 : 0;
        default:
            break;
    }
    const unsigned long a = evaluate(node.a, n, fault);
    const unsigned long b = evaluate(node.b, n, fault);
    switch (node.op) {
        case Op::multiply:
            return a * b;
        case Op::divide:
        case Op::remainder:
            if (b == 0) {
                // Dividing by zero is undefined in C++. The 0 returned is only a filler; the flag
                // makes formFor() discard the whole result, whatever the rest of the rule does
                // with it.
                fault = true;
                return 0;
            }
            return node.op == Op::divide ? a / b : a % b;
        case Op::add:
            return a + b;
        case Op::subtract:
            // Unsigned, so it wraps below zero: for n = 0, n - 1 is the largest unsigned long and
            // "n - 1 < 2" is false.
            return a - b;
        case Op::less:
            return a < b ? 1 : 0;
        case Op::greater:
            return a > b ? 1 : 0;
        case Op::lessEqual:
            return a <= b ? 1 : 0;
        case Op::greaterEqual:
            return a >= b ? 1 : 0;
        case Op::equal:
            return a == b ? 1 : 0;
        case Op::notEqual:
            return a != b ? 1 : 0;
        default:
            return 0;
    }
}

// A rule that faults or names a form the catalogue does not have gives the
// first form, as the C library does.
unsigned long PluralRule::formFor(unsigned long n) const {
    // Without a root there is no node to start from, and -1 must not be used as an index.
    if (root < 0) return 0;
    bool fault = false;
    const unsigned long form = evaluate(root, n, fault);
    // With two forms and the rule "n", a count of 5 gives 5 >= 2 and falls back to form 0, so the
    // result is always below `nplurals` or 0.
    return fault || form >= nplurals ? 0 : form;
}

}  // namespace Brinmoor
