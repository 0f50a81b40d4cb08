#include "Create/CreateText.h"

#include "Models/ModelText.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("quick_create_defaults_format"), QStringLiteral("%@ · %@")},
    };
    return formats;
}

} // namespace

namespace CreateText {

QString text(const char *englishKey)
{
    return QCoreApplication::translate("Tindrel", englishKey);
}

QString format(const char *formatKey, std::initializer_list<QVariant> arguments)
{
    const QString key = QString::fromUtf8(formatKey);
    if (!englishFormats().contains(key))
        return ModelText::format(formatKey, arguments);
    QString formatText = QCoreApplication::translate("Tindrel", formatKey);
    if (formatText == key)
        formatText = englishFormats().value(key);
    return TindrelLocalization::format(formatText, QVariantList(arguments));
}

} // namespace CreateText
