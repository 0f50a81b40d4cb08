#pragma once

#include "Platform/Clock.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

class ModelContext;
class TindrelResourceLink;
class TindrelTask;
class TindrelTaskPersistence;

/** The draft of the add-link question and the reason the last add was refused. */
struct TaskLinkDraft
{
    QString title;
    QString urlText;
    std::optional<QString> validationMessage;

    /** Empties the fields; a refusal shown earlier stays until a link is added. */
    void reset()
    {
        title.clear();
        urlText.clear();
    }
};

/** Adding and deleting a task's links, each saved at once through the task persistence. */
class TaskResourceLinks
{
public:
    TaskResourceLinks(Clock *clock, const TindrelTaskPersistence *persistence);

    /** Oldest first; links of the same moment keep their relationship order. */
    [[nodiscard]] static QList<TindrelResourceLink *> displayOrder(const TindrelTask &task);

    /**
     * Stores the draft as a link when its address is a web address with a host, titled by the
     * host when the title is blank. A refused draft stays as typed, with "Enter a valid web address.".
     * False when the draft was refused or the save failed (the persistence rolled back and announced it).
     */
    bool addLink(TindrelTask *task, TaskLinkDraft &draft, ModelContext &context) const;
    /** False when the save failed; the link is then back. */
    bool deleteLink(TindrelTask *task, TindrelResourceLink *link, ModelContext &context) const;

private:
    Clock *m_clock;
    const TindrelTaskPersistence *m_persistence;
};
