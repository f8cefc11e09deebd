/*
 * Turns rows of cells into the bytes of a delimited file: ExportRows picks the delimiter, passes
 * each cell through ExportCell and encodes the whole text at the end.
 */
#include "window/explorer/TableExport.h"

namespace telsom {

QString ExportCell(const QString& cell, QChar delimiter) {
    QString out = cell;
    if (!out.isEmpty()) {
        const QChar first = out.front();
        if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' ||
            first == u'\r')
            out.prepend(QLatin1Char('\''));
    }
    if (out.contains(delimiter) || out.contains(u'"') || out.contains(u'\r') ||
        out.contains(u'\n')) {
        // Inner quotes are doubled before the outer ones go on, which must stay single: =a"b
        // becomes '=a"b and then "'=a""b".
        out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        out = QLatin1Char('"') + out + QLatin1Char('"');
    }
    return out;
}

QByteArray ExportRows(const std::vector<QStringList>& rows, ExportForm form) {
    const QChar delimiter = form == ExportForm::CommaCsv       ? QChar(u',')
                            : form == ExportForm::SemicolonCsv ? QChar(u';')
                                                               : QChar(u'\t');
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0) text += delimiter;
            text += ExportCell(row[i], delimiter);
        }
        text += QStringLiteral("\r\n");
    }
    QByteArray bytes = text.toUtf8();
    // These three bytes are the mark already in UTF-8, so they go in after the conversion.
    if (form == ExportForm::SemicolonCsv) bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

} // namespace telsom
