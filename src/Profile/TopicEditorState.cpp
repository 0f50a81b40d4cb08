#include "Profile/TopicEditorState.h"

#include "Models/TindrelTopic.h"

#include <cmath>

TopicEditorState TopicEditorState::forNew(const QString &subject, std::optional<QUuid> courseID)
{
    TopicEditorState state;
    state.subject = subject;
    state.courseID = courseID;
    return state;
}

TopicEditorState TopicEditorState::forTopic(const TindrelTopic &topic)
{
    TopicEditorState state;
    state.topic = topic.id();
    state.subject = topic.subject();
    state.title = topic.title();
    state.mastery = topic.mastery();
    state.notes = topic.notes();
    state.courseID = topic.courseID();
    return state;
}

bool TopicEditorState::canSave() const
{
    return !title.trimmed().isEmpty() && std::isfinite(mastery);
}
