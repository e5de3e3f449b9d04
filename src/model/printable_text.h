// Text from outside (a file's keys and values, a file name, an option
// typed on the command line) as it may be shown in a message: a control
// byte would colour a terminal or set its title, so every byte that is not
// a printable character is written as \xNN.
#pragma once

#include <string>

namespace kvir {

// text with control bytes and bytes that are not UTF-8 written as \xNN.
std::string printable(const std::string& text);

// printable(text) in single quotes.
std::string quoted(const std::string& text);

}  // namespace kvir
