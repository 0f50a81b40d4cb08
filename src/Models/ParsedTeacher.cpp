#include "Models/ParsedTeacher.h"

#include <QtCore/QRegularExpression>

namespace {

bool isTrimmedAway(QChar c)
{
    return c.isSpace() || c.isPunct();
}

QString trimSpaceAndPunctuation(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedAway(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmedAway(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

ParsedTeacher ParsedTeacher::fromRawValue(const QString &rawValue)
{
    static const QRegularExpression address(QStringLiteral(R"([A-Z0-9._%+\-]+@[A-Z0-9.\-]+\.[A-Z]{2,})"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = rawValue.trimmed();
    const QRegularExpressionMatch match = address.match(trimmed);
    if (!match.hasMatch())
        return {trimmed, std::nullopt};
    QString rest = trimmed;
    rest.remove(match.capturedStart(), match.capturedLength());
    rest = trimSpaceAndPunctuation(rest);
    return {rest.isEmpty() ? trimmed : rest, match.captured()};
}
