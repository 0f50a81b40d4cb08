#include "State/ShellAlertQueue.h"

#include "State/ShellText.h"
#include "State/TindrelStorage.h"

namespace ShellAlerts {

ShellAlert saveFailure(const QVariantMap &userInfo)
{
    const auto isTrue = [&](const QString &key) {
        const QVariant value = userInfo.value(key);
        return value.typeId() == QMetaType::Bool && value.toBool();
    };
    ShellAlert alert{ShellText::text("Unable to Save Changes"),
                     ShellText::text("Your changes could not be saved and were reverted. Check available storage and try again.")};
    if (isTrue(QStringLiteral("backup"))) {
        alert = {ShellText::text("Backup Failed"),
                 ShellText::text("The previous backup was kept. Check available storage before making further changes.")};
    } else if (isTrue(TindrelStorage::profileFailureInfoKey())) {
        // The profile stays in the settings until the next successful save, so nothing was reverted.
        alert = {ShellText::text("Unable to Save Profile"),
                 ShellText::text("Your profile changes are kept, but the profile file could not be written. Check available storage; Tindrel will write it again with your next change.")};
    }
    const QVariant detail = userInfo.value(QStringLiteral("message"));
    if (detail.typeId() == QMetaType::QString)
        alert.message += QStringLiteral("\n\n") + detail.toString();
    return alert;
}

ShellAlert importComplete(qint64 imported, qint64 skipped)
{
    return {ShellText::text("Import Complete"),
            ShellText::format("backup_import_result_format", {QVariant(qlonglong(imported)), QVariant(qlonglong(skipped))})};
}

ShellAlert damagedProfile(const QString &keptAs)
{
    const QString message =
        keptAs.isEmpty()
            ? ShellText::text("Tindrel could not read your learning profile, so your name, curriculum and subjects could not be restored. You can set up your profile again now.")
            : ShellText::format("damaged_profile_format", {keptAs});
    return {ShellText::text("Profile Could Not Be Read"), message};
}

ShellAlert importFailure(const QString &title, const QString &errorDescription)
{
    return {title, ShellText::format("backup_failure_format", {errorDescription})};
}

} // namespace ShellAlerts

void ShellAlertQueue::present(const ShellAlert &alert)
{
    m_alerts.append(alert);
    if (m_alerts.size() == 1)
        Q_EMIT currentChanged();
}

void ShellAlertQueue::dismiss()
{
    if (m_alerts.isEmpty())
        return;
    m_alerts.removeFirst();
    Q_EMIT currentChanged();
}

#include "moc_ShellAlertQueue.cpp"
