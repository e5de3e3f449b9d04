// Pictures of the main window, of the vibration shape window and of the
// axial-force window after a default run, for the documentation.
#pragma once

#include <QString>

namespace kvir {

class Tww;

// Each returns what went wrong, or an empty text when the picture is saved.

// Runs the calculator once with f = 100 and everything else at its
// defaults (force load, Variant A), then saves the window as a PNG file.
QString saveScreenshot(Tww& window, const QString& path);

// The same run, then the vibration shape window opened and stopped at the
// phase angle 60°, saved as a PNG file.
QString saveShapeScreenshot(Tww& window, const QString& path);

// A run at f = 40, then the vibration shape window under the periodic
// load of 999, 300 and 100 N at 1×, 2× and 3× of ω = 40 rad/s, stopped at
// the phase angle 60°, saved as a PNG file.
QString savePeriodicScreenshot(Tww& window, const QString& path);

// The same run, then the frequency response window in its random-load
// mode under a force density of 2 N²/Hz from 5 to 60 Hz, once computed,
// saved as a PNG file.
QString saveRandomScreenshot(Tww& window, const QString& path);

// The same run, then the axial-force window opened on a logarithmic f axis
// and saved, once its map is computed, as a PNG file. When the map cannot
// be computed, nothing is saved and the reason is returned.
QString saveAxialForceScreenshot(Tww& window, const QString& path);

}  // namespace kvir
