// The options of one kvir-cli command: "--name value", "--name=value" or a
// bare "--flag". Options are taken by name; whatever is left over when the
// command has taken all it knows is an error.
#pragma once

#include "model/printable_text.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kvir::cli {

// Bad command line: unknown option, missing value, bad number, value out
// of range. The message is printed as one line; the tool exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> arguments);

    // The value of --name, if given. Throws UsageError when it is given
    // twice.
    std::optional<std::string> take(const std::string& name);
    // The values of every option of `names` in the order they stand on
    // the line, each with its name: the options a command may repeat.
    std::vector<std::pair<std::string, std::string>> takeEach(const std::vector<std::string>& names);
    // Whether the flag --name is given. Throws UsageError when it is given
    // twice.
    bool takeFlag(const std::string& name);
    // Throws UsageError naming the first argument nobody took.
    void finish() const;

private:
    std::vector<std::string> m_arguments;
    std::vector<bool> m_taken;
};

// The whole number `text` given for --name, which must lie in
// [lowest, highest]. Throws UsageError naming the option otherwise.
long long wholeNumber(const std::string& name, const std::string& text, long long lowest, long long highest);

}  // namespace kvir::cli
