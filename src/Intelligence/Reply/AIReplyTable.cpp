#include "Intelligence/Reply/AIReplyTable.h"

#include <algorithm>

namespace {

QString escapedCell(QString cell)
{
    cell.replace(u'|', QStringLiteral("\\|"));
    cell.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    cell.replace(u'\n', QStringLiteral("<br>"));
    return cell;
}

QString markdownLine(const QStringList &cells)
{
    QStringList escaped;
    escaped.reserve(cells.size());
    for (const QString &cell : cells)
        escaped.append(escapedCell(cell));
    return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

bool isWideUnit(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x30FF)
        || (c >= 0xFF00 && c <= 0xFFEF);
}

} // namespace

QString AIReplyTable::markdown() const
{
    QStringList lines;
    lines.reserve(rows.size() + 2);
    lines.append(markdownLine(headers));
    QStringList separator;
    for (AITableAlignment alignment : alignments) {
        switch (alignment) {
        case AITableAlignment::leading: separator.append(QStringLiteral(":---")); break;
        case AITableAlignment::center: separator.append(QStringLiteral(":---:")); break;
        case AITableAlignment::trailing: separator.append(QStringLiteral("---:")); break;
        }
    }
    lines.append(markdownLine(separator));
    for (const QStringList &row : rows)
        lines.append(markdownLine(row));
    return lines.join(u'\n');
}

int AIReplyTable::visualUnits(const QString &text)
{
    int widest = 0;
    int line = 0;
    for (char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += isWideUnit(c) ? 2 : 1;
    }
    return std::max(widest, line);
}

QList<double> AIReplyTable::columnWidths() const
{
    QList<double> widths;
    widths.reserve(headers.size());
    for (qsizetype i = 0; i < headers.size(); ++i) {
        int units = visualUnits(headers[i]);
        for (const QStringList &row : rows)
            if (i < row.size())
                units = std::max(units, visualUnits(row[i]));
        widths.append(std::clamp(units * 7.2 + 28, 88.0, 240.0));
    }
    return widths;
}
