#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

/** What a curriculum switch does with the tasks, courses and units imported from the school site. */
enum class ImportedCurriculumContentAction { keep, archive, remove };

/** The choices of a curriculum switch; the defaults are the dashboard's. */
struct CurriculumSwitchOptions
{
    ImportedCurriculumContentAction importedContentAction = ImportedCurriculumContentAction::archive;
    /** The student's own tasks that are not events. */
    bool deletePersonalTasks = false;
    /** The student's own tasks of type event. */
    bool deletePersonalEvents = false;
};
