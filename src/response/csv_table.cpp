/*
 * Turns comma-separated text into rows of text fields and converts single fields to numbers on
 * request. readCsvTable trims each line, skips blanks and comments, matches the first line left
 * against the allowed headers and holds later rows to its field count. Fields stay text until
 * csvNumber is called, so a bad number is reported only then.
 */
#include "response/csv_table.h"

#include "model/errors.h"
#include "model/number_text.h"
#include "model/printable_text.h"

#include <sstream>
#include <string_view>
#include <stdexcept>

namespace kvir {

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // After the last comma the count overshoots and substr stops at the end of the line. Empty
        // fields are kept: "1,,2" gives three fields and "1," gives two.
        out.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

std::string joined(const std::vector<std::string>& headers)
{
    std::string text;
    for (std::size_t i = 0; i < headers.size(); ++i)
        text += (i == 0 ? "" : " or ") + headers[i];
    return text;
}

}  // namespace

std::string csvWhere(const CsvRow& row, const std::string& source)
{
    return printable(source) + ", line " + std::to_string(row.line) + ": ";
}

CsvTable readCsvTable(const std::string& text, const std::string& source, const std::vector<std::string>& headers,
                      std::size_t maxRows)
{
    CsvTable table;
    bool header = false;
    std::size_t width = 0;
    // A byte order mark, as some editors write before UTF-8 text, is no
    // part of the header.
    const std::string_view mark = "\xEF\xBB\xBF";
    // rfind from position 0 can match only at the very start, so this tests for a prefix without
    // searching the whole text.
    std::istringstream lines(text.rfind(mark, 0) == 0 ? text.substr(mark.size()) : text);
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line's place in the text.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line.front() == '#')
            continue;
        const CsvRow row{number, fieldsOf(line)};
        if (!header) {
            std::size_t which = 0;
            // The whole trimmed line must equal a header, so a blank after a comma makes it a
            // different one.
            while (which < headers.size() && headers[which] != line)
                ++which;
            if (which == headers.size())
                throw std::invalid_argument(csvWhere(row, source) + "the header must be " + joined(headers));
            table.header = which;
            width = row.fields.size();
            header = true;
            continue;
        }
        if (row.fields.size() != width)
            throw std::invalid_argument(csvWhere(row, source) + "expected " + headers[table.header] + ", found "
                                        + std::to_string(row.fields.size()) + " fields");
        // Checked before the row is added: exactly maxRows rows pass, and the next one throws.
        if (table.rows.size() == maxRows)
            throw std::invalid_argument(csvWhere(row, source) + "more than " + std::to_string(maxRows) + " rows");
        table.rows.push_back(row);
    }
    // Reached with no header when the text is empty or holds only blanks and comments.
    if (!header)
        throw std::invalid_argument(printable(source) + ": no header " + joined(headers));
    return table;
}

double csvNumber(const CsvRow& row, std::size_t field, const std::string& source)
{
    try {
        // Blanks around a comma are still in the field here. An index past the row's end throws
        // std::out_of_range, which the handler below does not catch.
        return NumberText(".").toDouble(row.fields.at(field));
    } catch (const ConversionError& e) {
        throw std::invalid_argument(csvWhere(row, source) + quoted(e.text()) + " is not a number");
    }
}

}  // namespace kvir
