#include "Profile/ProfileAvatarInitials.h"

#include <QtCore/QStringList>
#include <QtCore/QTextBoundaryFinder>

namespace ProfileAvatarInitials {

namespace {
// A user-perceived character, so an accent written as a combining mark stays with its letter.
QString firstCharacter(const QString &word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return word.left(end > 0 ? end : 1);
}
} // namespace

QString of(const QString &name)
{
    QString joined;
    int taken = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= name.size() && taken < 2; ++i) {
        const bool space = i == name.size() || name.at(i).isSpace();
        if (!space && start < 0)
            start = i;
        if (space && start >= 0) {
            joined += firstCharacter(name.mid(start, i - start));
            ++taken;
            start = -1;
        }
    }
    // QString::toUpper follows the Unicode default mapping, so "ß" becomes "SS".
    return joined.isEmpty() ? QStringLiteral("P") : joined.toUpper();
}

} // namespace ProfileAvatarInitials
