/*
 * Keeps a table of declared options and uses it for three things: parsing the arguments, the
 * --help text and the manual page's option list. Programs declare their options first, giving
 * pointers that parse() writes through as it goes, so those targets must still exist when it runs.
 * It stops at the first fault or at --help, and whatever earlier arguments set stays set.
 */
#include "core/CommandLine.h"

#include <algorithm>
#include <utility>

namespace Brinmoor {

CommandLine::CommandLine(std::string programName, std::string programSummary)
    : program(std::move(programName)), summary(std::move(programSummary)) {
    // Declared like the others so that find() knows it and it heads both listings. It needs no
    // target because parse() returns before one would be used.
    flag("--help", "show this help and exit", nullptr);
}

void CommandLine::flag(const std::string& name, const std::string& help, bool* target) {
    options.push_back({name, "", help, target, nullptr});
}

// `valueName` must not be empty: parse() tells a switch from an option with a value by that alone.
void CommandLine::value(const std::string& name, const std::string& valueName, const std::string& help,
                        std::string* target) {
    options.push_back({name, valueName, help, nullptr, target});
}

void CommandLine::list(const std::string& name, const std::string& valueName, const std::string& help,
                       std::vector<std::string>* target) {
    options.push_back({name, valueName, help, nullptr, nullptr, target});
}

const CommandLine::Option* CommandLine::find(const std::string& name) const {
    // The first declaration of a name wins; a later one with the same name is listed but not
    // reached.
    for (const Option& option : options)
        if (option.name == name) return &option;
    return nullptr;
}

CommandLine::Outcome CommandLine::parse(int argc, const char* const* argv) {
    problem.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i] != nullptr ? argv[i] : "";
        const std::size_t equals = word.find('=');
        // Only words starting with "--" are split, at their first '=', so "--data=a=b" gives the
        // value "a=b".
        const bool inlineValue = word.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = inlineValue ? word.substr(0, equals) : word;
        const Option* option = find(name);
        if (option == nullptr) {
            problem = "unknown option: " + word;
            return Outcome::Error;
        }
        if (name == "--help") return Outcome::Help;
        if (option->valueName.empty()) {
            if (inlineValue) {
                problem = name + " takes no value";
                return Outcome::Error;
            }
            if (option->flagTarget != nullptr) *option->flagTarget = true;
            continue;
        }
        std::string given;
        if (inlineValue) {
            // The inline form takes anything after '=', so "--data=--mute" does pass "--mute" as a
            // value.
            given = word.substr(equals + 1);
        } else if (i + 1 < argc && argv[i + 1] != nullptr && std::string(argv[i + 1]).rfind("--", 0) != 0) {
            // The next option is not taken for a value: "--data --mute" is a
            // missing folder, not a folder named "--mute".
            given = argv[++i];
        } else {
            problem = name;
            problem += " needs a value (" + name;
            problem += " " + option->valueName + ")";
            return Outcome::Error;
        }
        // Catches both "--data=" and an empty argument after "--data".
        if (given.empty()) {
            problem = name + " needs a value that is not empty";
            return Outcome::Error;
        }
        // A repeated single value overwrites the one before; a list grows.
        if (option->valueTarget != nullptr) *option->valueTarget = given;
        if (option->listTarget != nullptr) option->listTarget->push_back(given);
    }
    return Outcome::Run;
}

std::string CommandLine::usage() const {
    std::string text = "Usage: " + program + " [options]\n";
    if (!summary.empty()) text += summary + "\n";
    text += "\nOptions:\n";
    // The first pass finds the widest left column, the second pads to it plus two spaces. With
    // "--data DIR" (10) as the widest, "--mute" (6) gets 10 - 6 + 2 = 6 spaces.
    std::size_t widest = 0;
    auto left = [](const Option& o) { return o.valueName.empty() ? o.name : o.name + " " + o.valueName; };
    for (const Option& option : options) widest = std::max(widest, left(option).size());
    for (const Option& option : options) {
        const std::string l = left(option);
        text += "  " + l + std::string(widest - l.size() + 2, ' ') + option.help + "\n";
    }
    return text;
}

namespace {

// Text as roff prints it: a backslash is roff's escape, "-" would be a
// hyphen that man may break or turn into a dash, and a line starting with
// "." or "'" would be read as a request.
std::string roffText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // "\&" prints nothing, but it moves the '.' or quote off the start of the line.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

}  // namespace

std::string CommandLine::roffOptions() const {
    std::string text;
    for (const Option& option : options) {
        text += ".TP\n";
        // .BI sets its arguments in bold and italic by turns and joins them without a space, so
        // the space before the value name sits inside the quotes.
        if (option.valueName.empty())
            text += ".B " + roffText(option.name) + "\n";
        else
            text += ".BI " + roffText(option.name) + " \" " + roffText(option.valueName) + "\"\n";
        text += roffText(option.help) + "\n";
    }
    return text;
}

}  // namespace Brinmoor
