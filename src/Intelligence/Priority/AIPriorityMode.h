#pragma once

#include <QtCore/QObject>

#include <memory>

class TypedDefaults;

enum class AIPriorityMode { automatic, manual };

/**
 * The global priority mode under "tindrel.priorityMode": anything but "manual" reads as automatic.
 * Changing it through `setMode` announces the change, so the window's scan loop restarts or ends.
 */
class AIPriorityModeSetting : public QObject
{
    Q_OBJECT

public:
    static inline const QString key = QStringLiteral("tindrel.priorityMode");

    explicit AIPriorityModeSetting(std::shared_ptr<TypedDefaults> defaults, QObject *parent = nullptr);

    [[nodiscard]] static AIPriorityMode read(const TypedDefaults &defaults);
    [[nodiscard]] static QString rawValue(AIPriorityMode mode);
    [[nodiscard]] AIPriorityMode mode() const { return read(*m_defaults); }
    void setMode(AIPriorityMode mode);
    [[nodiscard]] const std::shared_ptr<TypedDefaults> &defaults() const { return m_defaults; }

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<TypedDefaults> m_defaults;
};
