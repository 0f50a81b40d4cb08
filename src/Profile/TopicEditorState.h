#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class TindrelTopic;

/** The editing copy of a study topic that the topic sheet works on; the stored topic is named by id. */
struct TopicEditorState
{
    /** One opening of the sheet: new every time, never the topic's own id. */
    QUuid id = QUuid::createUuid();
    /** The stored topic being edited, or none for a new one. */
    std::optional<QUuid> topic;
    QString subject;
    QString title;
    double mastery = 0;
    QString notes;
    std::optional<QUuid> courseID;

    [[nodiscard]] static TopicEditorState forNew(const QString &subject, std::optional<QUuid> courseID);
    /** A plain copy of the stored values: nothing is clamped or trimmed. */
    [[nodiscard]] static TopicEditorState forTopic(const TindrelTopic &topic);

    /** "Save" is offered once the trimmed title is not empty and the mastery is a number. */
    [[nodiscard]] bool canSave() const;
};
