#include "Desktop/Update/UpdateVersion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QList>

namespace {

struct Parsed
{
    QList<qulonglong> numbers;
    QString suffix;
};

Parsed parse(const QString &text)
{
    QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('v')) || trimmed.startsWith(QLatin1Char('V')))
        trimmed.remove(0, 1);
    Parsed parsed;
    const qsizetype dash = trimmed.indexOf(QLatin1Char('-'));
    parsed.suffix = dash < 0 ? QString() : trimmed.mid(dash + 1);
    for (const QString &part : (dash < 0 ? trimmed : trimmed.left(dash)).split(QLatin1Char('.')))
        parsed.numbers.append(part.toULongLong());
    while (parsed.numbers.size() > 1 && parsed.numbers.last() == 0)
        parsed.numbers.removeLast();
    return parsed;
}

} // namespace

int UpdateVersion::compare(const QString &a, const QString &b)
{
    const Parsed left = parse(a);
    const Parsed right = parse(b);
    for (qsizetype i = 0; i < std::max(left.numbers.size(), right.numbers.size()); ++i) {
        const qulonglong l = left.numbers.value(i), r = right.numbers.value(i);
        if (l != r)
            return l < r ? -1 : 1;
    }
    if (left.suffix.isEmpty() != right.suffix.isEmpty())
        return left.suffix.isEmpty() ? 1 : -1;
    // Suffixes compare run by run, digits as numbers: "beta10" after "beta9".
    static const QRegularExpression runs(QStringLiteral("\\d+|\\D+"));
    auto l = runs.globalMatch(left.suffix), r = runs.globalMatch(right.suffix);
    int order = 0;
    while (order == 0 && (l.hasNext() || r.hasNext())) {
        if (!l.hasNext() || !r.hasNext())
            return l.hasNext() ? 1 : -1;
        const QString a = l.next().captured(), b = r.next().captured();
        const bool numeric = a.front().isDigit() && b.front().isDigit();
        order = numeric ? (a.toULongLong() < b.toULongLong() ? -1 : a.toULongLong() > b.toULongLong()) : a.compare(b);
    }
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QString UpdateVersion::runningText()
{
    const QCoreApplication *app = QCoreApplication::instance();
    const QString version = QCoreApplication::applicationVersion();
    const QString build = app ? app->property("tindrelBuildNumber").toString() : QString();
    const QString shown = version.isEmpty() ? QStringLiteral("-") : version;
    return build.isEmpty() ? shown : shown + QStringLiteral(" (") + build + QLatin1Char(')');
}
