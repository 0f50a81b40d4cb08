#pragma once

#include "Tasks/Detail/TaskResourceLinks.h"
#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QVariantList>

/** The links section: the task's links, the add-link draft and its refusal, and the research hand-off. */
class TaskResourcesPanelState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    /** {id, title, address, opens} oldest first; `opens` is false for anything but a web address. */
    Q_PROPERTY(QVariantList links READ links NOTIFY changed)
    Q_PROPERTY(QString draftTitle READ draftTitle WRITE setDraftTitle NOTIFY draftChanged)
    Q_PROPERTY(QString draftURL READ draftURL WRITE setDraftURL NOTIFY draftChanged)
    /** Why the last add was refused; empty when it was not. */
    Q_PROPERTY(QString validationMessage READ validationMessage NOTIFY draftChanged)
    /** Hidden for a task in Recently Deleted. */
    Q_PROPERTY(bool canResearch READ canResearch NOTIFY changed)
    Q_PROPERTY(QString researchTitle READ researchTitle CONSTANT)
    Q_PROPERTY(QString researchHelp READ researchHelp CONSTANT)

public:
    explicit TaskResourcesPanelState(QObject *parent = nullptr);

    [[nodiscard]] QVariantList links() const;
    [[nodiscard]] QString draftTitle() const { return m_draft.title; }
    void setDraftTitle(const QString &title);
    [[nodiscard]] QString draftURL() const { return m_draft.urlText; }
    void setDraftURL(const QString &url);
    [[nodiscard]] QString validationMessage() const { return m_draft.validationMessage.value_or(QString()); }
    [[nodiscard]] bool canResearch() const;
    [[nodiscard]] static QString researchTitle();
    [[nodiscard]] static QString researchHelp();

    /** False when the address was refused or the save failed. */
    Q_INVOKABLE bool addLink();
    Q_INVOKABLE void resetDraft();
    Q_INVOKABLE void deleteLink(const QString &linkID);
    /** Checks the stored address again before the browser sees it. */
    Q_INVOKABLE bool openLink(const QString &linkID);
    Q_INVOKABLE void research();

Q_SIGNALS:
    void draftChanged();

protected:
    void taskReplaced() override;

private:
    [[nodiscard]] std::optional<TaskResourceLinks> operations() const;
    [[nodiscard]] TindrelResourceLink *find(const QString &linkID) const;

    TaskLinkDraft m_draft;
};
