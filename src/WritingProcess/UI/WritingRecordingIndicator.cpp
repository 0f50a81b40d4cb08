#include "WritingProcess/UI/WritingRecordingIndicator.h"

#include "WritingProcess/WritingProcessController.h"

#include "Theme/TindrelQmlSingleton.h"

WritingProcessController *WritingRecordingIndicator::recorder() const { return m_recorder; }

void WritingRecordingIndicator::setRecorder(WritingProcessController *recorder)
{
    if (m_recorder == recorder)
        return;
    if (m_recorder)
        disconnect(m_recorder, nullptr, this, nullptr);
    m_recorder = recorder;
    if (recorder)
        connect(recorder, &WritingProcessController::recordingStateChanged, this, &WritingRecordingIndicator::stateChanged);
    Q_EMIT recorderChanged();
    Q_EMIT stateChanged();
}

QString WritingRecordingIndicator::state() const
{
    if (!m_recorder)
        return {};
    switch (m_recorder->recordingState().kind) {
    case WritingRecordingState::Kind::recording: return QStringLiteral("recording");
    case WritingRecordingState::Kind::paused: return QStringLiteral("paused");
    case WritingRecordingState::Kind::idle: break;
    }
    return {};
}

void WritingRecordingIndicator::componentComplete()
{
    if (!m_recorder)
        setRecorder(TindrelQml::provided<WritingProcessController>(qmlEngine(this)));
}

#include "moc_WritingRecordingIndicator.cpp"
