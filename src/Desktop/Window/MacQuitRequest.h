#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>

/**
 * The student's own "Quit Tindrel" (the menu and Ctrl+Q in any window, the tray panel's button):
 * it quits at once, unless a writing-process recording runs or is paused. Then it asks first, as
 * closing the window asks, and quitting stops the recording and keeps what it took.
 */
class MacQuitRequest : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAsking READ isAsking NOTIFY questionChanged)
    Q_PROPERTY(QString title READ title NOTIFY questionChanged)
    Q_PROPERTY(QString message READ message NOTIFY questionChanged)
    Q_PROPERTY(QString quitTitle READ quitTitle CONSTANT)
    Q_PROPERTY(QString keepTitle READ keepTitle CONSTANT)

public:
    struct Platform
    {
        /** The title of the project being recorded or paused; none while the recorder is idle. */
        std::function<std::optional<QString>()> recordingTitle;
        /** Stops the recording and saves what it counted. */
        std::function<void()> stopRecording;
        std::function<void()> terminate;
    };

    explicit MacQuitRequest(Platform platform, QObject *parent = nullptr);

    [[nodiscard]] bool isAsking() const { return m_asking.has_value(); }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString quitTitle() const;
    [[nodiscard]] QString keepTitle() const;

    /** Quits, or asks first while a recording runs. */
    Q_INVOKABLE void request();
    /** The question's quit button: the recording stops, then the application quits. */
    Q_INVOKABLE void confirm();
    /** The question's keep button, Escape and its close button: nothing stops. */
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void questionChanged();

private:
    Platform m_platform;
    /** The recorded project's title while the question is asked. */
    std::optional<QString> m_asking;
};
