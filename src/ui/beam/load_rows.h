// The beam window's load table as texts: one row per load of the load set
// (model/load_set.h), its kind and five numbers, read into loads in the
// locale and written back from them. A row keeps the texts of its cells
// joined into one text, which the undo of the main window keeps with the
// window's other texts.
#pragma once

#include "model/load_set.h"
#include "model/number_text.h"

#include <array>
#include <string>
#include <vector>

namespace kvir {

// The cells of a row: the kind ("force", "moment", "distributed") and
// position x or start [m], end [m] (distributed), amplitude [N, N·m] or
// q1 [N/m], q2 [N/m] (distributed) and phase [degrees]. A distributed load
// with an empty q2 is uniform; an empty phase is 0.
inline constexpr int LoadRowCells = 6;
using LoadRowTexts = std::array<std::string, LoadRowCells>;

// The headers of the table's columns (the fourth: the amplitude A [N or
// N·m] of a point load, q1 [N/m] of a distributed one).
const std::array<const char*, LoadRowCells>& loadRowHeaders();

// The loads of the rows. Throws std::invalid_argument naming the row, from
// 1, and the column for a text that is no number ("load 2, to [m]: 'x' is
// not a number") or a kind that is none of the three.
std::vector<BeamLoad> loadsOfRows(const std::vector<LoadRowTexts>& rows, const NumberText& numbers);

// The rows of loads, every number in the shortest text that reads back,
// in the locale.
std::vector<LoadRowTexts> rowsOfLoads(const std::vector<BeamLoad>& loads);

// A row as one text and back (the cells joined by a tab, which no number
// holds).
std::string joinedRow(const LoadRowTexts& row);
LoadRowTexts splitRow(const std::string& text);

}  // namespace kvir
