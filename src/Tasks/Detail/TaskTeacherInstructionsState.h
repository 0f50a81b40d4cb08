#pragma once

#include "Tasks/Services/TaskSchoolConnection.h"
#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QUrl>

#include <memory>
#include <optional>

/**
 * The teacher-instructions section of a school task (the detail's description panel and the
 * calendar's task popover): the instructions last stored, and reading them again from the task's
 * page on the site on demand. Only the button starts a read; a read whose task, address,
 * connection or stored text changed meanwhile is dropped without a word.
 */
class TaskTeacherInstructionsState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    /** A school task: the section is shown. */
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    /** The previewed or stored text; empty when there is none. */
    Q_PROPERTY(QString instructions READ instructions NOTIFY changed)
    /** Why there is no text yet; empty while there is a text, a message or a read. */
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    /** The outcome of the last read that has something to say; empty otherwise. */
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool reading READ reading NOTIFY changed)
    /** A readable page and no read running: the button is offered. */
    Q_PROPERTY(bool canRead READ canRead NOTIFY changed)
    Q_PROPERTY(QString readTitle READ readTitle NOTIFY changed)
    Q_PROPERTY(QString readSymbol READ readSymbol NOTIFY changed)

public:
    explicit TaskTeacherInstructionsState(QObject *parent = nullptr);
    ~TaskTeacherInstructionsState() override;

    [[nodiscard]] bool shown() const;
    [[nodiscard]] QString instructions() const;
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool reading() const { return m_reader != nullptr; }
    [[nodiscard]] bool canRead() const { return !reading() && destination().has_value(); }
    [[nodiscard]] QString readTitle() const;
    [[nodiscard]] QString readSymbol() const;

    /** The task's page on the connected school; none for a deleted task or without a connection. */
    [[nodiscard]] std::optional<QUrl> destination() const;

    /** Reads the instructions from the site again (the button). */
    Q_INVOKABLE void read();

protected:
    void taskReplaced() override;

private:
    void observeConnection();
    void connectionChanged();
    void dropRead();
    void readEnded(quint64 request, const QUrl &page, const TaskSchoolConnection &connection,
                   const std::optional<QString> &previous, const Result<std::optional<QString>, QString> &outcome);

    std::optional<TaskSchoolConnection> m_connection;
    std::optional<QString> m_preview;
    QString m_message;
    std::unique_ptr<QObject> m_reader;
    quint64 m_request = 0;
    quint64 m_observer = 0;
    QPointer<QObject> m_observedCenter;
};
