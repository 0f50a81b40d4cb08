#include "Create/CreateText.h"

#include "Models/ModelText.h"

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
    return ModelText::format(englishFormats(), formatKey, arguments);
}

} // namespace CreateText
