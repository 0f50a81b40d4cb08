#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

/** A titled alert with one "OK" button. */
struct ShellAlert
{
    QString title;
    QString message;

    friend bool operator==(const ShellAlert &, const ShellAlert &) = default;
};

/** The alert texts of the shell. */
namespace ShellAlerts {

/**
 * The alert for one "TindrelTaskPersistence.saveFailed" notice: a failed save, a failed automatic
 * backup ("backup" true) or a profile write whose changes were kept ("profile" true); a text
 * under "message" follows after a blank line. Values of another type count as absent.
 */
[[nodiscard]] ShellAlert saveFailure(const QVariantMap &userInfo);
/** "Import Complete" with the imported and skipped counts. */
[[nodiscard]] ShellAlert importComplete(qint64 imported, qint64 skipped);
/** The saved profile did not read and was kept aside as `keptAs` (empty: it could not be moved). */
[[nodiscard]] ShellAlert damagedProfile(const QString &keptAs);
/** The import error's own title with the "backup_failure_format" message. */
[[nodiscard]] ShellAlert importFailure(const QString &title, const QString &errorDescription);

} // namespace ShellAlerts

/**
 * The one alert of the root view. Alerts raised while one is showing wait their turn, so a
 * "Backup Failed" posted during an import is never replaced by the import's result.
 */
class ShellAlertQueue : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isShowing READ isShowing NOTIFY currentChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentChanged)
    Q_PROPERTY(QString message READ message NOTIFY currentChanged)

public:
    using QObject::QObject;

    [[nodiscard]] bool isShowing() const { return !m_alerts.isEmpty(); }
    [[nodiscard]] QString title() const { return isShowing() ? m_alerts.first().title : QString(); }
    [[nodiscard]] QString message() const { return isShowing() ? m_alerts.first().message : QString(); }
    [[nodiscard]] const QList<ShellAlert> &pending() const { return m_alerts; }

    void present(const ShellAlert &alert);
    /** The "OK" button: the next waiting alert, if any, takes its place. */
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void currentChanged();

private:
    QList<ShellAlert> m_alerts;
};
