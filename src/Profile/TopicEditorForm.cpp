#include "Profile/TopicEditorForm.h"

#include "Theme/TindrelFormat.h"

TopicEditorForm::TopicEditorForm(TopicEditorState state, QObject *parent) : QObject(parent), m_state(std::move(state)) {}

void TopicEditorForm::setTitle(const QString &title)
{
    if (m_state.title == title)
        return;
    m_state.title = title;
    Q_EMIT changed();
}

void TopicEditorForm::setMastery(double mastery)
{
    if (m_state.mastery == mastery)
        return;
    m_state.mastery = mastery;
    Q_EMIT changed();
}

void TopicEditorForm::setNotes(const QString &notes)
{
    if (m_state.notes == notes)
        return;
    m_state.notes = notes;
    Q_EMIT changed();
}

QString TopicEditorForm::masteryText() const
{
    return TindrelFormat::percent(m_state.mastery);
}

QString TopicEditorForm::navigationTitle() const
{
    return m_state.topic ? tr("Edit Topic") : tr("Add Topic");
}

void TopicEditorForm::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

#include "moc_TopicEditorForm.cpp"
