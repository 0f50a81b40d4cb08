#pragma once

#include "Models/TaskType.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class TindrelStore;

/** The chooser's cards: the task types the student's curriculum and subjects allow, following the store. */
class CreateTaskChooserState : public QObject
{
    Q_OBJECT
    /** One entry per offered type: {type, title, symbol, tintLight, tintDark}. */
    Q_PROPERTY(QVariantList taskTypes READ taskTypeEntries NOTIFY taskTypesChanged)
    Q_PROPERTY(QString intelligenceTitle READ intelligenceTitle CONSTANT)

public:
    explicit CreateTaskChooserState(TindrelStore &store, QObject *parent = nullptr);

    [[nodiscard]] QList<TaskType> taskTypes() const;
    [[nodiscard]] QVariantList taskTypeEntries() const;
    /** "Add with Intelligence", or "智能添加" in a Chinese interface. */
    [[nodiscard]] static QString intelligenceTitle();

Q_SIGNALS:
    void taskTypesChanged();

private:
    QPointer<TindrelStore> m_store;
};
