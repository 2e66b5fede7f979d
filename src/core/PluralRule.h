#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Brinmoor {

// A catalogue's rule for choosing a plural form: the C-like expression of its
// "Plural-Forms: nplurals=N; plural=EXPR;" header line, over the count n.
// A catalogue is outside input, so the rule is parsed, never trusted: only
// the operators gettext documents (?: || && == != < > <= >= + - * / % ! and
// parentheses) on n and whole numbers, with a bound on its length and on the
// depth of its tree, so neither parsing nor evaluation can run away.
// Arithmetic is unsigned long, as in the C library's own evaluator; a
// division by zero gives form 0 rather than a fault.
class PluralRule {
public:
    static constexpr std::size_t longestRule = 1024;
    static constexpr int deepestTree = 64;
    static constexpr unsigned long mostForms = 16;

    // English's rule (two forms, n != 1), which a catalogue without a
    // Plural-Forms line keeps.
    PluralRule();

    // Reads a Plural-Forms value ("nplurals=2; plural=(n != 1);"). On a
    // malformed value gives false with `why` and leaves the rule as it was.
    bool parse(const std::string& value, std::string& why);

    unsigned long forms() const { return nplurals; }
    // The index of the form for n, always below forms().
    unsigned long formFor(unsigned long n) const;

private:
    enum class Op {
        number,
        count,
        negate,
        multiply,
        divide,
        remainder,
        add,
        subtract,
        less,
        greater,
        lessEqual,
        greaterEqual,
        equal,
        notEqual,
        logicalAnd,
        logicalOr,
        choose
    };
    struct Node {
        Op op = Op::number;
        unsigned long value = 0;
        int a = -1, b = -1, c = -1;  // operands, by index in `nodes`
    };
    class Parser;

    unsigned long evaluate(int node, unsigned long n, bool& fault) const;

    unsigned long nplurals = 2;
    std::vector<Node> nodes;
    int root = -1;
};

}  // namespace Brinmoor
