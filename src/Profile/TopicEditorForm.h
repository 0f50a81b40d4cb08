#pragma once

#include "Profile/TopicEditorState.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

/** The topic sheet's own copy of the record being edited, and what the sheet shows of it. */
class TopicEditorForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the academic records section")
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(double mastery READ mastery WRITE setMastery NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QString masteryText READ masteryText NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    Q_PROPERTY(QString navigationTitle READ navigationTitle CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    explicit TopicEditorForm(TopicEditorState state, QObject *parent = nullptr);

    [[nodiscard]] const TopicEditorState &state() const { return m_state; }
    [[nodiscard]] QString title() const { return m_state.title; }
    void setTitle(const QString &title);
    [[nodiscard]] double mastery() const { return m_state.mastery; }
    void setMastery(double mastery);
    [[nodiscard]] QString notes() const { return m_state.notes; }
    void setNotes(const QString &notes);
    /** The mastery as a whole percentage, clamped for display only. */
    [[nodiscard]] QString masteryText() const;
    [[nodiscard]] bool canSave() const { return m_state.canSave(); }
    /** "Add Topic" while no stored topic is referenced, else "Edit Topic". */
    [[nodiscard]] QString navigationTitle() const;
    [[nodiscard]] QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &message);

Q_SIGNALS:
    void changed();
    void errorMessageChanged();

private:
    TopicEditorState m_state;
    QString m_errorMessage;
};
