// Tables of numbers a user writes down for kvir (load harmonics, a sampled
// load, a power spectral density): comma-separated text with a header
// line, numbers with a decimal point. Only the numbers are used.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kvir {

// Largest table file read [bytes]: a table of the most rows any reader
// takes, with room for comments.
inline constexpr std::size_t MaxTableFileBytes = std::size_t(16) << 20;

// One row as written: its line number in the text and its fields.
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvTable {
    std::size_t header = 0;  // which of the allowed headers the text has
    std::vector<CsvRow> rows;
};

// Reads text whose first line that is neither blank nor a '#' comment is
// one of the headers, and whose other such lines have as many fields as
// it; a byte order mark before the text and blanks and a carriage return
// around a line are dropped. Throws
// std::invalid_argument naming `source` and the line: no or another
// header, a row of another length, more than maxRows rows.
CsvTable readCsvTable(const std::string& text, const std::string& source, const std::vector<std::string>& headers,
                      std::size_t maxRows);

// Field `field` of the row as a finite number. Throws
// std::invalid_argument "source, line N: 'text' is not a number".
double csvNumber(const CsvRow& row, std::size_t field, const std::string& source);

// "source, line N: " for messages about a row.
std::string csvWhere(const CsvRow& row, const std::string& source);

}  // namespace kvir
