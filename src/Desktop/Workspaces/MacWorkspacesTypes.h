#pragma once

#include "Desktop/Workspaces/MacCourseDetail.h"
#include "Desktop/Workspaces/MacCoursesWorkspace.h"
#include "Desktop/Workspaces/MacPlanningState.h"
#include "Desktop/Workspaces/MacTaskActions.h"
#include "Desktop/Workspaces/MacTaskSelection.h"
#include "Desktop/Workspaces/MacTaskTableModel.h"
#include "Desktop/Workspaces/MacTaskWorkspace.h"
#include "Desktop/Workspaces/MacWorkspaceServices.h"

#include <QtQml/QQmlEngine>

struct MacTaskWorkspaceForeign
{
    Q_GADGET
    QML_FOREIGN(MacTaskWorkspace)
    QML_NAMED_ELEMENT(MacTaskWorkspace)
};

struct MacCoursesWorkspaceForeign
{
    Q_GADGET
    QML_FOREIGN(MacCoursesWorkspace)
    QML_NAMED_ELEMENT(MacCoursesWorkspace)
};

struct MacPlanningStateForeign
{
    Q_GADGET
    QML_FOREIGN(MacPlanningState)
    QML_NAMED_ELEMENT(MacPlanningState)
};

struct MacTaskTableModelForeign
{
    Q_GADGET
    QML_FOREIGN(MacTaskTableModel)
    QML_NAMED_ELEMENT(MacTaskTableModel)
    QML_UNCREATABLE("made by MacTaskWorkspace")
};

struct MacTaskSelectionForeign
{
    Q_GADGET
    QML_FOREIGN(MacTaskSelection)
    QML_NAMED_ELEMENT(MacTaskSelection)
    QML_UNCREATABLE("made by MacTaskWorkspace")
};

struct MacTaskActionsForeign
{
    Q_GADGET
    QML_FOREIGN(MacTaskActions)
    QML_NAMED_ELEMENT(MacTaskActions)
    QML_UNCREATABLE("made by MacTaskWorkspace")
};

struct MacCourseDetailForeign
{
    Q_GADGET
    QML_FOREIGN(MacCourseDetail)
    QML_NAMED_ELEMENT(MacCourseDetail)
    QML_UNCREATABLE("made by MacCoursesWorkspace")
};

/** QML's `MacWorkspaces` singleton: the data context, clock and task services of the pages. */
struct MacWorkspaceServicesForeign
{
    Q_GADGET
    QML_FOREIGN(MacWorkspaceServices)
    QML_NAMED_ELEMENT(MacWorkspaces)
    QML_SINGLETON

public:
    static MacWorkspaceServices *create(QQmlEngine *, QJSEngine *)
    {
        // Without a composition root (a view test) the pages show no data rather than fail.
        if (!MacWorkspaceServices::shared)
            return new MacWorkspaceServices(nullptr, nullptr, nullptr);
        QJSEngine::setObjectOwnership(MacWorkspaceServices::shared, QJSEngine::CppOwnership);
        return MacWorkspaceServices::shared;
    }
};
