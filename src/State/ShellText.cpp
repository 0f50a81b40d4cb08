#include "State/ShellText.h"

#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {
const QHash<QString, QString> &englishFormats()
{
    static const QHash<QString, QString> formats{
        {QStringLiteral("backup_import_result_format"), QStringLiteral("Imported %'lld tasks. Skipped %'lld duplicates.")},
        {QStringLiteral("backup_failure_format"), QStringLiteral("%@")},
        {QStringLiteral("damaged_profile_format"),
         QStringLiteral("Tindrel could not read your learning profile, so your name, curriculum and subjects could not "
                        "be restored. The damaged file was kept as \u201C%@\u201D in Tindrel\u2019s data folder. You "
                        "can set up your profile again now.")},
    };
    return formats;
}
} // namespace

namespace ShellText {

QString text(const char *englishKey)
{
    return QCoreApplication::translate("Tindrel", englishKey);
}

QString format(const char *formatKey, const QVariantList &arguments)
{
    const QString key = QString::fromUtf8(formatKey);
    QString formatText = QCoreApplication::translate("Tindrel", formatKey);
    if (formatText == key)
        formatText = englishFormats().value(key, key);
    return TindrelLocalization::format(formatText, arguments);
}

} // namespace ShellText
