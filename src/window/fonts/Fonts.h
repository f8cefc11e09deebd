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
// (the em height, internal leading not counted). A bold bitmap font gets one pixel
// more per character, as Windows widens it (see Overstruck).
QFont DesignFont(const QString& family, int charHeight, bool bold = false, bool italic = false);

// True when the font resolves to a face of bitmap strikes only, no outline.
bool BitmapFace(const QFont& font);

// True for a bold font that resolves to a bitmap strike. Qt does not embolden those;
// Windows draws them overstruck, the text a second time one pixel to the right, each
// character one pixel wider. Label and SpeedButton draw such a font that way.
bool Overstruck(const QFont& font);

// The face a design font is drawn in on a screen scaled above or below 100 %: a
// bitmap face's strikes would be stretched there, letters apart and half their height,
// so "MS Sans Serif" gives way to the outline "Tahoma" (bold: "Arial") at the same
// character height. An outline design font is returned as it is.
QFont OutlineFont(const QFont& design);

} // namespace telsom
