#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace telsom {

// The forms "Opslaan als…" writes.
enum class ExportForm {
    CommaCsv,     // RFC 4180 with commas, UTF-8
    SemicolonCsv, // semicolons for spreadsheets in Dutch settings, UTF-8 with a BOM
    Tabs,         // tab-separated, UTF-8
};

// One cell as written: a cell that a spreadsheet would read as a formula (starting
// with = + - @, or a tab or CR that some strip before looking) gets a leading
// apostrophe, which spreadsheets show as text; then it is quoted, inner quotes
// doubled, when it holds the delimiter, a quote or a line end.
QString ExportCell(const QString& cell, QChar delimiter);

// The rows (the first the header), CR LF after each, in the form's encoding.
QByteArray ExportRows(const std::vector<QStringList>& rows, ExportForm form);

} // namespace telsom
