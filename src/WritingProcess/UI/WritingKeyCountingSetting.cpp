#include "WritingProcess/UI/WritingKeyCountingSetting.h"

#include "WritingProcess/WritingProcessController.h"

#include "Theme/TindrelQmlSingleton.h"

WritingProcessController *WritingKeyCountingSetting::recorder() const { return m_recorder; }

void WritingKeyCountingSetting::setRecorder(WritingProcessController *recorder)
{
    if (m_recorder == recorder)
        return;
    if (m_recorder)
        disconnect(m_recorder, nullptr, this, nullptr);
    m_recorder = recorder;
    if (recorder) {
        connect(recorder, &WritingProcessController::hasInputPermissionChanged, this,
                &WritingKeyCountingSetting::consentChanged);
        connect(recorder, &WritingProcessController::inputMonitoringSettingsRequested, this,
                &WritingKeyCountingSetting::shownRequested);
    }
    Q_EMIT recorderChanged();
    Q_EMIT consentChanged();
}

bool WritingKeyCountingSetting::consent() const { return m_recorder && m_recorder->hasInputPermission(); }

void WritingKeyCountingSetting::setConsent(bool consent)
{
    if (m_recorder && consent != this->consent())
        m_recorder->setKeyCountingConsent(consent);
}

void WritingKeyCountingSetting::componentComplete()
{
    if (!m_recorder)
        setRecorder(TindrelQml::provided<WritingProcessController>(qmlEngine(this)));
}

#include "moc_WritingKeyCountingSetting.cpp"
