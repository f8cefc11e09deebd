#pragma once

#include <QFont>
#include <QString>

namespace telsom {

// Makes the window's Windows font families resolve: registers the clones of
// "MS Sans Serif" and "Tahoma" that fonts-wine ships outside fontconfig's path, and
// maps any family still missing to a metric-compatible substitute ("Arial", "Times
// New Roman" and "Courier New" come as Liberation fonts through fontconfig's aliases).
// Runs once; later calls do nothing.
void RegisterWindowFonts();

// A font as the window's design gives it: a family and a character height in pixels
// (the em height, internal leading not counted).
QFont DesignFont(const QString& family, int charHeight, bool bold = false, bool italic = false);

} // namespace telsom
