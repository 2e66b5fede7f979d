#pragma once

#include <string>
#include <vector>

namespace Brinmoor {

// A small parser for "--name" and "--name VALUE" options, shared by the game
// and the tools that run it. Each program declares its options with a line
// of help each, then parses; the usage text is built from the declarations.
// Options may also be written "--name=VALUE". Anything else is an error.
class CommandLine {
public:
    enum class Outcome { Run, Help, Error };

    explicit CommandLine(std::string program, std::string summary = {});

    // A switch: sets *target to true when given.
    void flag(const std::string& name, const std::string& help, bool* target);
    // An option with a value, stored in *target.
    void value(const std::string& name, const std::string& valueName, const std::string& help,
               std::string* target);
    // An option that may be given more than once: each value is added to
    // *target, in the order given.
    void list(const std::string& name, const std::string& valueName, const std::string& help,
              std::vector<std::string>* target);

    // "--help" (always known) gives Help; an unknown option, a missing value or
    // a value given to a switch gives Error, with `error` saying which.
    Outcome parse(int argc, const char* const* argv);

    std::string usage() const;
    // The same options as usage(), as the body of a manual page's OPTIONS
    // section (roff), so the page and --help cannot drift apart.
    std::string roffOptions() const;
    const std::string& error() const { return problem; }

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a switch
        std::string help;
        bool* flagTarget = nullptr;
        std::string* valueTarget = nullptr;
        std::vector<std::string>* listTarget = nullptr;
    };
    const Option* find(const std::string& name) const;

    std::string program;
    std::string summary;
    std::vector<Option> options;
    std::string problem;
};

}  // namespace Brinmoor
