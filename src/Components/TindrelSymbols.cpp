#include "Components/TindrelSymbols.h"

#include <QtCore/QDir>
#include <QtCore/QFile>


namespace TindrelSymbols {
namespace {

const QString folder = QStringLiteral(":/Tindrel/Components/icons/");

QString resourcePath(const QString &name)
{
    return folder + name + QStringLiteral(".svg");
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.startsWith(u'.')
        && !name.startsWith(QStringLiteral("TindrelBrand"));
}

} // namespace

bool contains(const QString &name)
{
    return isPlainName(name) && QFile::exists(resourcePath(name));
}

QUrl url(const QString &name)
{
    const QString chosen = contains(name) ? name : QString::fromLatin1(fallbackName);
    return QUrl(QStringLiteral("qrc") + resourcePath(chosen));
}

QStringList names()
{
    QStringList result;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        if (!file.startsWith(QStringLiteral("TindrelBrand")))
            result.append(file.chopped(4));
    }
    return result;
}

} // namespace TindrelSymbols

#include "moc_TindrelSymbols.cpp"
