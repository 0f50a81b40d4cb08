<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>MacTaskWorkspaceView</name>
    <message numerus="yes">
        <location filename="../src/Desktop/Workspaces/qml/MacTaskWorkspaceView.qml" line="+117"/>
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+136"/>
        <source>Apply to %n selected task(s)?</source>
        <translation>
            <numerusform>Apply to %n selected task?</numerusform>
            <numerusform>Apply to %n selected tasks?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Tindrel</name>
    <message numerus="yes">
        <location filename="../src/Dashboard/DashboardCalendarState.cpp" line="+173"/>
        <source>calendar_item_count_format</source>
        <translation>
            <numerusform>%lld item</numerusform>
            <numerusform>%lld items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <location filename="../src/Dashboard/HomeDashboardSnapshot.cpp" line="+282"/>
        <location filename="../src/Dashboard/PlanningDestinationSummary.cpp" line="+26"/>
        <source>task_count_short_format</source>
        <translation>
            <numerusform>%lld task</numerusform>
            <numerusform>%lld tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/DashboardFocusAdvice.cpp" line="+15"/>
        <source>focus_days_left_progress_format</source>
        <translation>
            <numerusform>%lld day left.</numerusform>
            <numerusform>%lld days left.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>focus_days_left_saved_format</source>
        <translation>
            <numerusform>%lld day left for this %@.</numerusform>
            <numerusform>%lld days left for this %@.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="+78"/>
        <source>unscheduled_tasks_format</source>
        <translation>
            <numerusform>%lld unscheduled task</numerusform>
            <numerusform>%lld unscheduled tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/WeekPlanningSnapshot.cpp" line="+56"/>
        <source>busiest_day_format</source>
        <translation>
            <numerusform>Busiest day: %@, %lld task</numerusform>
            <numerusform>Busiest day: %@, %lld tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Models/TaskReminder.cpp" line="+86"/>
        <source>days_before_deadline_format</source>
        <translation>
            <numerusform>%lld Day Before</numerusform>
            <numerusform>%lld Days Before</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>days_after_deadline_format</source>
        <translation>
            <numerusform>%lld Day After</numerusform>
            <numerusform>%lld Days After</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Models/TaskRecurrenceSummary.cpp" line="+22"/>
        <source>repeat_end_count_format</source>
        <translation>
            <numerusform>%lld Time</numerusform>
            <numerusform>%lld Times</numerusform>
        </translation>
    </message>
</context>
</TS>
