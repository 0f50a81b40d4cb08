#include "Intelligence/Settings/IntelligencePriorityModel.h"

#include "Intelligence/Priority/AIPriorityMode.h"
#include "Intelligence/Priority/AISmartPriorityScanner.h"
#include "Intelligence/Priority/AISmartPriorityState.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "Theme/TindrelQmlProvided.h"

IntelligencePriorityModel::IntelligencePriorityModel(QObject *parent) : TaskViewModel(parent) {}

void IntelligencePriorityModel::componentComplete()
{
    if (!m_settings)
        TindrelQml::whenProvided<IntelligenceSettingsServices>(this, [this](auto *settings) { setSettings(settings); });
}

void IntelligencePriorityModel::setSettings(IntelligenceSettingsServices *settings)
{
    if (m_settings == settings)
        return;
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_settings = settings;
    if (settings) {
        const auto &parts = settings->parts();
        if (parts.smartPriority)
            m_connections.append(connect(parts.smartPriority, &AISmartPriorityState::errorMessageChanged, this,
                                         &TaskViewModel::changed));
        if (parts.scanner)
            m_connections.append(connect(parts.scanner, &AISmartPriorityScanner::activeTaskIDChanged, this,
                                         &TaskViewModel::changed));
        if (parts.priorityMode)
            m_connections.append(connect(parts.priorityMode, &AIPriorityModeSetting::changed, this, &TaskViewModel::changed));
    }
    Q_EMIT settingsChanged();
    Q_EMIT changed();
}

void IntelligencePriorityModel::taskReplaced()
{
    m_error.reset();
}

int IntelligencePriorityModel::priority() const
{
    const TindrelTask *t = task();
    return t ? int(t->priority().rawValue()) : 1;
}

QColor IntelligencePriorityModel::tintLight() const
{
    return TaskPriority::fromRawValue(priority()).value_or(TaskPriority::medium).tint().light;
}

QColor IntelligencePriorityModel::tintDark() const
{
    return TaskPriority::fromRawValue(priority()).value_or(TaskPriority::medium).tint().dark;
}

bool IntelligencePriorityModel::canEdit() const
{
    const TindrelTask *t = task();
    return t && !t->isDeleted() && !t->isArchived() && !t->isCompleted();
}

bool IntelligencePriorityModel::modeIsAutomatic() const
{
    const AIPriorityModeSetting *mode = m_settings ? m_settings->parts().priorityMode : nullptr;
    return !mode || mode->mode() == AIPriorityMode::automatic;
}

bool IntelligencePriorityModel::usesAutomatic() const
{
    if (!modeIsAutomatic() || !canEdit() || !m_settings)
        return false;
    const auto &parts = m_settings->parts();
    if (!parts.smartPriority || !parts.defaults)
        return false;
    return parts.smartPriority->followsAutomatic(*task(), *parts.defaults);
}

QString IntelligencePriorityModel::presentation() const
{
    if (!canEdit())
        return QStringLiteral("locked");
    if (usesAutomatic())
        return QStringLiteral("automatic");
    return modeIsAutomatic() ? QStringLiteral("manualInAutomatic") : QStringLiteral("manual");
}

bool IntelligencePriorityModel::assessing() const
{
    const TindrelTask *t = task();
    const AISmartPriorityScanner *scanner = m_settings ? m_settings->parts().scanner : nullptr;
    return t && scanner && !scanner->activeTaskID().isNull() && scanner->activeTaskID() == t->id();
}

QString IntelligencePriorityModel::message() const
{
    if (m_error)
        return *m_error;
    const AISmartPriorityState *state = m_settings ? m_settings->parts().smartPriority : nullptr;
    return state ? state->errorMessage() : QString();
}

QString IntelligencePriorityModel::priorityTitle(qint64 value)
{
    return TaskPriority::fromRawValue(value).value_or(TaskPriority::medium).title();
}

QVariantMap IntelligencePriorityModel::assessment() const
{
    const TindrelTask *t = task();
    if (!t || presentation() != u"automatic")
        return {};
    const AISmartPriorityScanner *scanner = m_settings ? m_settings->parts().scanner : nullptr;
    std::optional<AIPriorityAssessment> found = scanner ? scanner->assessment(*t) : std::nullopt;
    const Clock *clock = services() ? services()->clock() : nullptr;
    const AIPriorityAssessment shown = found ? *found
                                             : AIPriorityAssessment(AIPriorityInput::fromTask(*t, true), std::nullopt,
                                                                    clock ? clock->now() : Date::now());
    QStringList reasons;
    for (const QString &reason : shown.local.reasons)
        reasons.append(AIPriorityEngine::reasonText(reason));
    QString model = tr("Not verified");
    if (shown.model) {
        switch (shown.model->signal) {
        case AIPriorityEvidence::Signal::mandatory: model = tr("Mandatory or important"); break;
        case AIPriorityEvidence::Signal::normal: model = tr("No explicit signal"); break;
        case AIPriorityEvidence::Signal::optional: model = tr("Optional"); break;
        }
    }
    return QVariantMap{{QStringLiteral("calculated"), priorityTitle(shown.recommendedPriority)},
                       {QStringLiteral("local"), priorityTitle(shown.local.priority)},
                       {QStringLiteral("reasons"), reasons.join(u' ')},
                       {QStringLiteral("model"), model},
                       {QStringLiteral("evidence"), shown.model ? shown.model->evidence : QString()}};
}

void IntelligencePriorityModel::setManualPriority(int rawValue)
{
    TindrelTask *t = task();
    TaskServices *s = services();
    const std::optional<TaskPriority> picked = TaskPriority::fromRawValue(rawValue);
    if (!t || !s || !picked || !canEdit())
        return;
    if (*picked != t->priority()) {
        t->setPriority(*picked);
        // The failed save was rolled back and announced; the entry stays as it was.
        if (!s->persistence() || !s->persistence()->save(*context())) {
            m_error = tr("Could not save the priority.");
            Q_EMIT changed();
            return;
        }
    }
    if (AISmartPriorityState *state = m_settings ? m_settings->parts().smartPriority : nullptr)
        state->markManual(t->id());
    m_error.reset();
    Q_EMIT changed();
}

void IntelligencePriorityModel::useAutomatic()
{
    TindrelTask *t = task();
    AISmartPriorityState *state = m_settings ? m_settings->parts().smartPriority : nullptr;
    if (!t || !state || !canEdit())
        return;
    state->enableAutomatic(*t);
    Q_EMIT changed();
}

void IntelligencePriorityModel::useManual()
{
    TindrelTask *t = task();
    AISmartPriorityState *state = m_settings ? m_settings->parts().smartPriority : nullptr;
    if (!t || !state || !canEdit())
        return;
    state->markManual(t->id());
    Q_EMIT changed();
}

#include "moc_IntelligencePriorityModel.cpp"
