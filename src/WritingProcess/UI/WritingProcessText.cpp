#include "WritingProcess/UI/WritingProcessText.h"

namespace WritingProcessText {

QString compactDuration(qint64 seconds)
{
    if (seconds >= 3600)
        return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds / 60) % 60);
    if (seconds >= 60)
        return QStringLiteral("%1m %2s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1s").arg(seconds);
}

QString sequenceBadge(qint64 number) { return QStringLiteral("#%1").arg(number, 2, 10, QLatin1Char('0')); }

QString fileStem(const QString &title)
{
    static const QString replaced = QStringLiteral("/\\:?*\"<>|");
    QString stem;
    stem.reserve(title.size());
    for (const QChar c : title) {
        if (replaced.contains(c) || c == QChar(0))
            stem.append(QLatin1Char('-'));
        else
            stem.append(c);
    }
    stem = stem.trimmed();
    // Hyphens from replaced characters stay; only a leading dash or dot is dropped, then the blanks it exposed.
    while (!stem.isEmpty() && (stem.front() == QLatin1Char('-') || stem.front() == QLatin1Char('.'))) {
        stem.remove(0, 1);
        stem = stem.trimmed();
    }
    return stem.isEmpty() ? QStringLiteral("Tindrel-Writing-Process") : stem;
}

} // namespace WritingProcessText
