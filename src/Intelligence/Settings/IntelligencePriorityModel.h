#pragma once

#include "Intelligence/Settings/IntelligenceSettingsServices.h"
#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QVariantMap>
#include <QtQml/QQmlParserStatus>
#include <QtGui/QColor>

/**
 * One task's priority control: the priority the student may pick, whether the advisor keeps it
 * (automatic) or the student does (manual), the advisor's reasoning while automatic, and the
 * message of a save or a smart-priority record that failed. A pick saves the task first and marks
 * it manual only once the save held.
 */
class IntelligencePriorityModel : public TaskViewModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(IntelligenceSettingsServices *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(int priority READ priority NOTIFY changed)
    Q_PROPERTY(QColor tintLight READ tintLight NOTIFY changed)
    Q_PROPERTY(QColor tintDark READ tintDark NOTIFY changed)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    /** "locked", "automatic", "manualInAutomatic" or "manual". */
    Q_PROPERTY(QString presentation READ presentation NOTIFY changed)
    Q_PROPERTY(bool assessing READ assessing NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    /** The expanded section: calculated, local, reasons, model, evidence. */
    Q_PROPERTY(QVariantMap assessment READ assessment NOTIFY changed)

public:
    explicit IntelligencePriorityModel(QObject *parent = nullptr);

    [[nodiscard]] IntelligenceSettingsServices *settings() const { return m_settings; }
    void setSettings(IntelligenceSettingsServices *settings);

    void classBegin() override {}
    /** Unless set, the settings are the ones the engine was handed; a host without them shows the plain picker. */
    void componentComplete() override;

    [[nodiscard]] int priority() const;
    [[nodiscard]] QColor tintLight() const;
    [[nodiscard]] QColor tintDark() const;
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool usesAutomatic() const;
    [[nodiscard]] QString presentation() const;
    [[nodiscard]] bool assessing() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QVariantMap assessment() const;

    Q_INVOKABLE void setManualPriority(int rawValue);
    Q_INVOKABLE void useAutomatic();
    Q_INVOKABLE void useManual();

    /** 0, 1, 2: the priority's name; anything else reads as medium. */
    [[nodiscard]] static QString priorityTitle(qint64 value);

Q_SIGNALS:
    void settingsChanged();

protected:
    void taskReplaced() override;

private:
    [[nodiscard]] bool modeIsAutomatic() const;

    QPointer<IntelligenceSettingsServices> m_settings;
    QList<QMetaObject::Connection> m_connections;
    std::optional<QString> m_error;
};
