// A picture of the main window after a default run, for the documentation.
#pragma once

#include <QString>

namespace kvir {

class Tww;

// Runs the calculator once with f = 100 and everything else at its
// defaults (force load, Variant A), then saves the window as a PNG file.
// Returns false when the file cannot be written.
bool saveScreenshot(Tww& window, const QString& path);

}  // namespace kvir
