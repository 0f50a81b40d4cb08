#include "Platform/DisplayText.h"

#include <algorithm>

QString DisplayText::clean(const QString &text, qsizetype limit)
{
    QString shown;
    shown.reserve(std::min(text.size(), limit + 1));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool lineBreak = u == u'\n' || u == u'\r' || u == u'\t' || u == 0x2028 || u == 0x2029 || u == 0x85;
        const bool bidiControl = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
            || u == 0x061C;
        if (lineBreak) {
            if (!shown.isEmpty() && !shown.endsWith(u' '))
                shown += u' ';
        } else if (!bidiControl && c.category() != QChar::Other_Control) {
            shown += c;
        }
        if (shown.size() > limit)
            break;
    }
    if (shown.size() > limit) {
        qsizetype cut = limit - 1;
        if (cut > 0 && shown.at(cut - 1).isHighSurrogate())
            --cut;
        shown.truncate(cut);
        shown += QChar(0x2026);
    }
    return shown.trimmed();
}
