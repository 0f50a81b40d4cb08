#include "Desktop/Window/MacQuitRequest.h"

MacQuitRequest::MacQuitRequest(Platform platform, QObject *parent) : QObject(parent), m_platform(std::move(platform)) {}

QString MacQuitRequest::title() const
{
    return tr("Stop the recording and quit?");
}

QString MacQuitRequest::message() const
{
    return tr("“%1” is being recorded. Quitting Tindrel stops the recording; the screenshots taken so far are kept.")
        .arg(m_asking.value_or(QString()));
}

QString MacQuitRequest::quitTitle() const
{
    return tr("Stop Recording and Quit");
}

QString MacQuitRequest::keepTitle() const
{
    return tr("Keep Recording");
}

void MacQuitRequest::request()
{
    if (m_asking)
        return;
    const std::optional<QString> recording = m_platform.recordingTitle ? m_platform.recordingTitle() : std::nullopt;
    if (!recording) {
        if (m_platform.terminate)
            m_platform.terminate();
        return;
    }
    m_asking = *recording;
    Q_EMIT questionChanged();
}

void MacQuitRequest::confirm()
{
    if (!m_asking)
        return;
    m_asking.reset();
    Q_EMIT questionChanged();
    if (m_platform.stopRecording)
        m_platform.stopRecording();
    if (m_platform.terminate)
        m_platform.terminate();
}

void MacQuitRequest::cancel()
{
    if (!m_asking)
        return;
    m_asking.reset();
    Q_EMIT questionChanged();
}

#include "moc_MacQuitRequest.cpp"
