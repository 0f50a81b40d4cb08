#pragma once

#include "ManageBac/Pages/ManageBacPageState.h"

#include <QtCore/QVariantList>

/** The weekly timetable: the latest-synced school week, Monday to Friday. */
class ManageBacTimetableState : public ManageBacPageState
{
    Q_OBJECT
    QML_ELEMENT
    /** No stored lesson: only the placeholder is shown. */
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    /** {weekday, name, lessons: [{id, start, end, title, location, teachers}]} for Monday to Friday. */
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)

public:
    explicit ManageBacTimetableState(QObject *parent = nullptr);

    [[nodiscard]] bool isEmpty() const { return storedEvents().isEmpty(); }
    [[nodiscard]] QVariantList days() const;
};
