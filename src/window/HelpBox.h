#pragma once

#include <QString>

namespace telsom {

// Builds the help window around text (lines separated by CR, each shown as one line)
// in the given font, shows it modally and destroys it however it closes. Returns the
// modal result: QDialog::Accepted when closed by "OK", QDialog::Rejected by the close
// box or Escape.
int ShowHelpBox(const QString& text, const QString& fontName, int fontSize);

// Object names of the help window's parts, for tests.
inline constexpr const char* kHelpBoxName = "HelpBox";
inline constexpr const char* kHelpLabelName = "HelpLabel";
inline constexpr const char* kHelpOkName = "HelpOk";

} // namespace telsom
