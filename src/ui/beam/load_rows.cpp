/*
 * Converts the load table between row texts and loads in both directions, and between a row and
 * one tab-joined text. Reading goes row by row: the kind in cell 0 decides which of the number
 * cells are used, and the first bad cell ends the whole conversion with an exception, so a caller
 * gets either every load or none. The functions share no state apart from the constant column
 * headers, which also name the column in error messages.
 */
#include "ui/beam/load_rows.h"

#include "ui/common/locale_numbers.h"

#include "model/errors.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kvir {

const std::array<const char*, LoadRowCells>& loadRowHeaders()
{
    static const std::array<const char*, LoadRowCells> headers = {
        "kind", "x, from [m]", "to [m]", "A, q1", "q2 [N/m]", "phase [°]",
    };
    return headers;
}

std::vector<BeamLoad> loadsOfRows(const std::vector<LoadRowTexts>& rows, const NumberText& numbers)
{
    std::vector<BeamLoad> loads;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const LoadRowTexts& row = rows[r];
        const std::string name = loadName(r);
        BeamLoad load;
        if (row[0] == loadKindName(LoadKind::Force))
            load.kind = LoadKind::Force;
        else if (row[0] == loadKindName(LoadKind::Moment))
            load.kind = LoadKind::Moment;
        else if (row[0] == loadKindName(LoadKind::Distributed))
            load.kind = LoadKind::Distributed;
        else
            throw std::invalid_argument(name + ": the kind must be force, moment or distributed, not '" + row[0] + "'");
        const bool distributed = load.kind == LoadKind::Distributed;
        // A cell read as a number; an empty q2 is q1 and an empty phase 0.
        const auto number = [&](int column, std::optional<double> empty) {
            const std::string& text = row[std::size_t(column)];
            // Only a cell with a fallback may be empty; an empty cell without one goes on to the
            // conversion like any other text.
            if (text.empty() && empty)
                return *empty;
            try {
                return numbers.toDouble(text);
            } catch (const ConversionError&) {
                throw std::invalid_argument(name + ", " + loadRowHeaders()[std::size_t(column)] + ": '" + text + "' "
                                            + whyNoValue(text, numbers));
            }
        };
        const std::optional<double> none;
        if (distributed) {
            load.from = number(1, none);
            load.to = number(2, none);
            load.q1 = number(3, none);
            // Needs q1 read first: with "5" in q1 and nothing in q2, both ends get 5.
            load.q2 = number(4, load.q1);
        } else {
            // Cells 2 and 4 are not read for a point load, so text left there has no effect.
            load.position = number(1, none);
            load.amplitude = number(3, none);
        }
        load.phaseDeg = number(5, 0.0);
        loads.push_back(load);
    }
    return loads;
}

std::vector<LoadRowTexts> rowsOfLoads(const std::vector<BeamLoad>& loads)
{
    std::vector<LoadRowTexts> rows;
    for (const BeamLoad& load : loads) {
        const auto text = [](double value) { return roundTripText(value).toStdString(); };
        if (load.kind == LoadKind::Distributed)
            rows.push_back({loadKindName(load.kind), text(load.from), text(load.to), text(load.q1), text(load.q2),
                            text(load.phaseDeg)});
        else
            rows.push_back(
                {loadKindName(load.kind), text(load.position), "", text(load.amplitude), "", text(load.phaseDeg)});
    }
    return rows;
}

std::string joinedRow(const LoadRowTexts& row)
{
    std::string text;
    // Empty cells still get their tab, so a row always holds five and each cell keeps its place.
    for (std::size_t i = 0; i < row.size(); ++i)
        text += (i > 0 ? "\t" : "") + row[i];
    return text;
}

LoadRowTexts splitRow(const std::string& text)
{
    LoadRowTexts row;
    std::size_t cell = 0;
    for (const char c : text) {
        // The index stops at the last cell, so surplus tabs are dropped and the text after them is
        // appended there. A text with fewer tabs leaves the remaining cells empty.
        if (c == '\t')
            cell = std::min(cell + 1, row.size() - 1);
        else
            row[cell] += c;
    }
    return row;
}

}  // namespace kvir
