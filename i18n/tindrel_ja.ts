<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AIChatDisk</name>
    <message>
        <location filename="../src/Intelligence/Chat/AIChatDisk.cpp" line="+115"/>
        <source>“%1” is not a regular file, so the saved conversations cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The saved conversations in “%1” are larger than 8 MB and were not opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The saved conversations in “%1” could not be read: the file is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+3"/>
        <source>“%1” could not be renamed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIChatSession</name>
    <message>
        <location filename="../src/Intelligence/Chat/AIChatSession.cpp" line="+162"/>
        <source>The unreadable conversations were kept as “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIChatWindowModel</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/AIChatWindowModel.cpp" line="+220"/>
        <source>[Extracted text from %1]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+212"/>
        <source>OCR · %1 chars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Could not recognize text from %1. Try a clearer image or shorter file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-50"/>
        <source>Images (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-76"/>
        <source>No model is set up yet, so nothing can answer. Add a model folder from this computer, or add a chat service with its address and key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot answer right now. Choose another model above, add a model folder from this computer, or add a chat service.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>PDF or plain text (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Drop one file at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>No image found on the clipboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Clipboard Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No readable text was detected in the clipboard image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Ask Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hi, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preparing reply…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching &quot;%1&quot;…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searching public study sources…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/Intelligence/ChatWindow/AIChatWindowPanels.cpp" line="+293"/>
        <source>New Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Study Assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+79"/>
        <source>The selected remote service is not configured; nothing is sent until you choose a model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All processing stays on this computer. Choose when saved tasks JSON is shared with the local model.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages and the task JSON you choose to share are sent to %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Intelligence/ChatWindow/AIChatWindowPanels.cpp" line="-190"/>
        <source>Pure Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Smart Context</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Always Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Chat only without task JSON. Use /tasks to include on demand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Automatically attaches saved tasks when you ask about tasks or subjects.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Always includes upcoming tasks and notes on every message.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Tindrel Mini (Local)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On-Device Local Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No key required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unavailable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>No conversations yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No matching chats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Generating…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Context Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Generation Speed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First Token Latency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Reply Tokens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 tokens</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Peak Local Model Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Tasks</source>
        <comment>the popover row: every open task, beside the context mode</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIExternalModelOptions</name>
    <message>
        <location filename="../src/Intelligence/UI/qml/AIExternalModelOptions.qml" line="+18"/>
        <source>Custom Model ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Model Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Thinking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Context Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Context Tokens</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIInputImporter</name>
    <message>
        <location filename="../src/Intelligence/Chat/AIInputImporter.cpp" line="+62"/>
        <source>This is not a regular file, so it cannot be attached.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The file is larger than 20 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This kind of file cannot be read. Attach a PDF, a text file or a picture (PNG, JPEG, HEIC or TIFF).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The picture is damaged or is not in the format its name says.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The PDF is damaged and cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No text was found in the file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+182"/>
        <source>The PDF is protected by a password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The PDF has more than 30 pages.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-72"/>
        <source>PDF text cannot be read on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The PDF takes too long to read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIModelError</name>
    <message>
        <location filename="../src/Intelligence/Models/AIModelError.cpp" line="+38"/>
        <source>The download was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The download address is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The request timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The download server cannot be reached. Check that this computer is connected to the Internet, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Could not connect to the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The network connection was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The download server cannot be reached: its name could not be looked up. Check the Internet connection, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server is busy or unavailable. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This computer is not connected to the Internet. Connect it, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server returned a bad response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A secure connection to the server could not be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The download failed because of a network error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The operation was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/LocalAIStorageFiles.h" line="+24"/>
        <source>Could not read “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not write “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not create “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not remove “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not copy “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not move “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not replace “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Could not read the free space of “%1”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/LocalAIStorageRanges.cpp" line="+33"/>
        <source>The download journal “%1” is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/LocalAIStorageUpdates.cpp" line="+55"/>
        <source>Could not create the update folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Could not remove the partial update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not remove the delivered update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/RangeDownloadSession.cpp" line="+87"/>
        <source>Could not save the downloaded data: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AIReplyMathCard</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/AIReplyMathCard.qml" line="+32"/>
        <source>Formula</source>
        <translation>数式</translation>
    </message>
</context>
<context>
    <name>AIReplyReasoning</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/AIReplyReasoning.qml" line="+31"/>
        <source>Thought Process</source>
        <translation>思考プロセス</translation>
    </message>
</context>
<context>
    <name>AIReplyTableCard</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/AIReplyTableCard.qml" line="+55"/>
        <source>Table</source>
        <translation>表</translation>
    </message>
</context>
<context>
    <name>AIWorkspaceDrawer</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/AIWorkspaceDrawer.qml" line="+27"/>
        <source>New Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Zador Evezadad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Extract Tasks…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Search chats…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Clear Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+2"/>
        <source>Model &amp; API Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+2"/>
        <source>Conversation Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Rename…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete Conversation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/app/qml/AboutDialog.qml" line="+16"/>
        <source>About Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A study planner for IB and IGCSE students. Your data stays on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AcademicPlanningSection</name>
    <message>
        <location filename="../src/Profile/qml/AcademicPlanningSection.qml" line="+32"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track syllabus mastery without predicting a final grade.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No topics yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Grades</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>No grades yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Unable to Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Profile/AcademicPlanningSection.cpp" line="+93"/>
        <source>Record results and follow the trend over time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current average: %@</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AcademicRecords</name>
    <message>
        <location filename="../src/Profile/AcademicRecords.cpp" line="+19"/>
        <source>Enter numbers for the scores and the mastery.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This topic was deleted while you were editing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This assessment was deleted while you were editing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unable to save changes: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AcademicSectionHeader</name>
    <message>
        <location filename="../src/Profile/qml/AcademicSectionHeader.qml" line="+43"/>
        <source>Add %@</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppPaths</name>
    <message>
        <location filename="../src/Platform/AppPaths.cpp" line="+72"/>
        <source>“%1” is not a regular file and cannot be replaced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>“%1” is a symbolic link and was not written over.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentEditorForm</name>
    <message>
        <location filename="../src/Profile/AssessmentEditorForm.cpp" line="+87"/>
        <source>Edit Assessment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add Assessment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssessmentEditorView</name>
    <message>
        <location filename="../src/Profile/qml/AssessmentEditorView.qml" line="+36"/>
        <location line="+1"/>
        <source>Assessment Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+9"/>
        <source>Assessment Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Earned Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+4"/>
        <source>Maximum Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+9"/>
        <location line="+1"/>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AttendanceMetrics</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/AttendanceMetrics.qml" line="+21"/>
        <source>Attendance Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Attendance includes late arrivals; unrecorded lessons are excluded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AttendanceStatus</name>
    <message>
        <location filename="../src/ManageBac/Pages/AttendanceStatus.cpp" line="+33"/>
        <source>Present</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Late</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Absent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Attendance Not Recorded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AttendanceView</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/AttendanceView.qml" line="+11"/>
        <source>Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No Attendance Records</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync ManageBac to read classroom attendance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Class Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Last Synced</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutomaticTaskBackup</name>
    <message>
        <location filename="../src/Tasks/Backup/AutomaticTaskBackup.cpp" line="+103"/>
        <source>The automatic backup could not be read as UTF-8 text.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupFiles</name>
    <message>
        <location filename="../src/Tasks/Backup/BackupFiles.cpp" line="+40"/>
        <source>The file “%1” could not be removed: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackupJson</name>
    <message>
        <location filename="../src/Tasks/Backup/BackupJson.cpp" line="+481"/>
        <location line="+11"/>
        <location filename="../src/Tasks/Backup/TaskBackupCodec.cpp" line="+140"/>
        <source>The value of “%1” is not a finite number and cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BulkTaskActionsView</name>
    <message>
        <location filename="../src/Tasks/Bulk/qml/BulkTaskActionsView.qml" line="+48"/>
        <location line="+154"/>
        <location line="+8"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="-156"/>
        <source>Bulk Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Selected Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Repeat Scope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This Occurrence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This and Future</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Entire Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+2"/>
        <location line="+3"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+12"/>
        <location line="+2"/>
        <source>Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+2"/>
        <source>Set Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+2"/>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="+45"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-1"/>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="+14"/>
        <source>Completing a task also completes its remaining subtasks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete Selected Tasks?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This action can be undone immediately after deletion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="-8"/>
        <location line="+26"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="-31"/>
        <source>Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Archived tasks remain available in task history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Deleted tasks remain in Recently Deleted until permanently removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarPreview</name>
    <message>
        <location filename="../src/Dashboard/qml/CalendarPreview.qml" line="+43"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Previous Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+99"/>
        <source>No deadlines on this day.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarPreviewSection</name>
    <message>
        <location filename="../src/Dashboard/qml/CalendarPreviewSection.qml" line="+29"/>
        <location line="+6"/>
        <source>Calendar Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Week</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CalendarTaskDetails</name>
    <message>
        <location filename="../src/Dashboard/qml/CalendarTaskDetails.qml" line="+91"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Task Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatComposer</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatComposer.qml" line="+72"/>
        <source>Recognizing text locally (Tesseract OCR)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Copied</source>
        <translation type="unfinished">コピーしました</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+1"/>
        <source>Remove Attachment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ask anything about your tasks or study…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>OCR Image or Extract File Text (text-only model)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OCR Image or Extract File Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OCR Text from Image…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OCR Image from Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extract Text from PDF / File…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Research a Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>New Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatFloatingSidebar</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatFloatingSidebar.qml" line="+50"/>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Close Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Search subjects or chats…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>New Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Rename…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Restore Window Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Expand Floating Window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatHeader</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatHeader.qml" line="+29"/>
        <source>Hide AI Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show AI Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Conversations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>New Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Delete Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Zador Evezadad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+7"/>
        <location line="+1"/>
        <source>Delete Conversation</source>
        <comment>a saved conversation in the list</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Conversation Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Rename…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+71"/>
        <source>New Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-54"/>
        <source>Account &amp; Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Models &amp; API Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Main Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatMessageBubble</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatMessageBubble.qml" line="+72"/>
        <source>Sources</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatModePopup</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatModePopup.qml" line="+23"/>
        <source>Task Context &amp; Local Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Web Search Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Web Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatModelPicker</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatModelPicker.qml" line="+21"/>
        <source>Switch AI Model or Import API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Models &amp; Thinking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Manage…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatSetupCard</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatSetupCard.qml" line="+32"/>
        <source>Add Model Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Add Service…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChatStatisticsPill</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatStatisticsPill.qml" line="+17"/>
        <source>Context and Generation Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Open Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Model Usage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloseCreateButton</name>
    <message>
        <location filename="../src/Create/qml/CloseCreateButton.qml" line="+14"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyBlockButton</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/CopyBlockButton.qml" line="+16"/>
        <source>Copied</source>
        <translation>コピーしました</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
</context>
<context>
    <name>CreateNavigationBar</name>
    <message>
        <location filename="../src/Create/qml/CreateNavigationBar.qml" line="+28"/>
        <location line="+17"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateTaskFormView</name>
    <message>
        <location filename="../src/Create/qml/CreateTaskFormView.qml" line="+71"/>
        <location line="+11"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>ManageBac Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+9"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>No Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plan For</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+113"/>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-103"/>
        <location line="+110"/>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-101"/>
        <location line="+3"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+10"/>
        <source>Estimated Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Track Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Progress Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+4"/>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save Task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateTaskView</name>
    <message>
        <location filename="../src/Create/qml/CreateTaskView.qml" line="+70"/>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+47"/>
        <source>Quick Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Just add a title, subject, and date.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CurriculumSelectionView</name>
    <message>
        <location filename="../src/Onboarding/qml/CurriculumSelectionView.qml" line="+36"/>
        <source>Choose Curriculum</source>
        <translation>カリキュラムを選択</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>You can change this later.</source>
        <translation>あとから変更できます。</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
</context>
<context>
    <name>CustomEntryDialog</name>
    <message>
        <location filename="../src/Components/CustomEntryDialog.qml" line="+106"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardCompletion</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardCompletion.qml" line="+17"/>
        <location line="+1"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>DashboardResultsSection</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardResultsSection.qml" line="+33"/>
        <source>ManageBac Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>No ManageBac results yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+85"/>
        <location line="+6"/>
        <source>Show Less</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+6"/>
        <source>View All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardStateCards</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardStateCards.qml" line="+16"/>
        <location line="+55"/>
        <source>All Caught Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-55"/>
        <source>Create first task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No Tasks Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start planning your learning journey.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Click here to create your first task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Every task is complete. Start your next plan whenever you are ready.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardTaskRow.qml" line="+19"/>
        <source>Open task details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+61"/>
        <location line="+2"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadActivityState</name>
    <message>
        <location filename="../src/Intelligence/Models/ui/DownloadActivityState.cpp" line="+83"/>
        <source>%1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>%1 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>MB/s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntranceFilmPainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceFilmPainter.cpp" line="+206"/>
        <location line="+6"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntranceHighwayPainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceHighwayPainter.cpp" line="+185"/>
        <source>· Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Global Perspectives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+11"/>
        <source>/ 45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Learning Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This Week     40 / 45 tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntranceScenePainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceDesktopScenes.cpp" line="+18"/>
        <source>Calendar Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sep 21 – 27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>MON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>TUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>WED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>THU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>FRI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SAT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SUN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+76"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+132"/>
        <location line="+53"/>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-73"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+2"/>
        <source>In Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+1"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Archived</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+51"/>
        <source>Task Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>COURSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ilse Varrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Learning Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sync ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Syncing your learning space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="-188"/>
        <source>Hello, Jorie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Your learning, in motion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>CURRENT FOCUS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Comparing Perspectives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Global Perspectives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your next milestone starts here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Upcoming Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+4"/>
        <location line="+25"/>
        <source>Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ManageBac Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+36"/>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-34"/>
        <source>PLAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EntranceSharedObjectsPainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceSharedObjectsPainter.cpp" line="+108"/>
        <location line="+18"/>
        <source>Ilse Varrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Global Perspectives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Compare two sources and decide
which perspective is more reliable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>24</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7:30 AM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>/ 9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExternalAPIProfileEditor</name>
    <message>
        <location filename="../src/Intelligence/Settings/ExternalAPIProfileEditor.cpp" line="+140"/>
        <source>The key holds a line break or another control character. Paste the key alone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A key would travel unencrypted over plain http. Use an https address, or this computer&apos;s own server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The key could not be stored, so nothing was saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The connection test of “%1” failed: %2
Use it for the assistant anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Connection succeeded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExternalAPIProfileEditorSheet</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/ExternalAPIProfileEditorSheet.qml" line="+48"/>
        <source>Import Model API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Model API</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Provider Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Provider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Display Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Base URL (OpenAI-compatible)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Model ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>API Key (Optional for Ollama)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>API Key (stored in the system keyring)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Auto-adapt proxy for international endpoints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Switch to this model after saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Keep Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save Without Switching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save and Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Test Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExtraLearningPicker</name>
    <message>
        <location filename="../src/Components/ExtraLearningPicker.qml" line="+46"/>
        <source>Custom Extra Learning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For example: Art Portfolio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter an item to add to your learning space.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeatureIntroView</name>
    <message>
        <location filename="../src/Onboarding/qml/FeatureIntroView.qml" line="+73"/>
        <source>Get Started</source>
        <translation>はじめる</translation>
    </message>
</context>
<context>
    <name>FormHeader</name>
    <message>
        <location filename="../src/Create/qml/FormHeader.qml" line="+35"/>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GradeDisplayMode</name>
    <message>
        <location filename="../src/Components/GradeEntry.cpp" line="+36"/>
        <source>Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bar Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Line Chart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GradeModePicker</name>
    <message>
        <location filename="../src/Components/GradeModePicker.qml" line="+8"/>
        <source>Grade Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GradeVisualization</name>
    <message>
        <location filename="../src/Components/GradeVisualization.qml" line="+31"/>
        <source>No comparable numeric scores yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Bar Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Grade Trend</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpArticleView</name>
    <message>
        <location filename="../src/Profile/qml/HelpArticleView.qml" line="+25"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpCenterState</name>
    <message>
        <location filename="../src/Profile/HelpCenterState.cpp" line="+126"/>
        <source>Tindrel %@</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeAttendanceSection</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/HomeAttendanceSection.qml" line="+23"/>
        <source>Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Attendance Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Last 7 Days</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeAttendanceState</name>
    <message>
        <location filename="../src/ManageBac/Pages/HomeAttendanceState.cpp" line="+33"/>
        <source>No lessons in the last 7 days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync ManageBac to read classroom attendance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeDashboardView</name>
    <message>
        <location filename="../src/Dashboard/qml/HomeDashboardView.qml" line="+69"/>
        <source>Personal tasks and events will stay. Previous ManageBac content will be archived, and subjects will reset to the new curriculum defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Switch Curriculum?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Upcoming Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Dates and Events</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeWeekCalendar</name>
    <message>
        <location filename="../src/Dashboard/qml/HomeWeekCalendar.qml" line="+25"/>
        <source>Previous Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>–</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Next Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>No tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportRecovery</name>
    <message>
        <location filename="../src/Tasks/Backup/ImportRecovery.cpp" line="+308"/>
        <source>The recovery snapshot holds a date that cannot be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The recovery snapshot could not be read because it is damaged or incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportRecoveryControls</name>
    <message>
        <location filename="../src/Tasks/Backup/qml/ImportRecoveryControls.qml" line="+29"/>
        <source>Undo Latest Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+30"/>
        <source>Clear All Learning Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Undo Latest Import?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore all learning data to before the latest import or sync. Later learning-data edits will be replaced. Your name and avatar stay unchanged. ManageBac sync will be disconnected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore Before Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Clear All Learning Data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete all tasks, courses, units, grades, teachers, messages, timetable and attendance, including personal tasks and local recovery backups. Your name, avatar and appearance stay unchanged. Sync will be disconnected. Export a backup first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Unable to Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Backup/ImportRecoveryControlsState.cpp" line="+91"/>
        <source>Import Undone</source>
        <translation>インポートを取り消しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your learning data is back as it was before the latest import or sync.</source>
        <translation>学習データは最新のインポートまたは同期の前の状態に戻りました。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Learning Data Cleared</source>
        <translation>学習データを消去しました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All tasks, courses and school data have been deleted from this computer.</source>
        <translation>すべてのタスク、コース、学校のデータをこのコンピュータから削除しました。</translation>
    </message>
</context>
<context>
    <name>IntelligenceActiveMark</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceActiveMark.qml" line="+9"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceActivityRow</name>
    <message>
        <location filename="../src/Intelligence/UI/qml/IntelligenceActivityRow.qml" line="+30"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>IntelligenceChatView</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/IntelligenceChatView.qml" line="+129"/>
        <source>Research study materials for your tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Search public study resources for this task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Local Model…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set Aside and Start Over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shorten this message before sending.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Drop a PDF, text file or picture to read its text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Rename Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>IntelligenceCreateState</name>
    <message>
        <location filename="../src/Intelligence/Workspace/IntelligenceCreateState.cpp" line="+71"/>
        <source>Reading notice…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extracting tasks…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Summarizing…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Task Draft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Choose Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Notices (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>The clipboard contains no text or image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+14"/>
        <source>Only files on this computer can be read.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceCreateView</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligenceCreateView.qml" line="+35"/>
        <source>Add with Intelligence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Notice Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Paste a notice or write a task…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+163"/>
        <source>Import…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-156"/>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+2"/>
        <source>Clear Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>This notice is too long. Shorten it before continuing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>No Tasks Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Review Before Creating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Selected Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Tasks awaiting review: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Local Model…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Edit Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Create Selected Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Summarize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Extract Tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceModelRow</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceModelRow.qml" line="+22"/>
        <source>Model Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Checking model…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Verifying model…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Not Installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+3"/>
        <source>More Model Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import Folder…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+2"/>
        <source>Delete Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Download Activity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show Download Speed Chart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceModelSheet</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceModelSheet.qml" line="+41"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Local Model</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligencePlanPreview</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligencePlanPreview.qml" line="+16"/>
        <source>Plan Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Total Study Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Additional Sessions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Insufficient Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligencePlanningControl</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligencePlanningControl.qml" line="+34"/>
        <source>Optimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Study Sessions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligencePlanningState</name>
    <message>
        <location filename="../src/Intelligence/Workspace/IntelligencePlanningState.cpp" line="+164"/>
        <source>Preparing plan…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Applying plan…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Unsupported constraints: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+62"/>
        <source>The tasks could not be read, so the plan was not applied. Your study sessions were not changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligencePlanningView</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligencePlanningView.qml" line="+38"/>
        <source>Zador Evezadad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Available Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plan For</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Next 7 Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+7"/>
        <source>Study Starts At</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+8"/>
        <source>Time Available Each Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Additional Constraints</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Example: keep Sunday free</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Planning Request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Shorten your request before previewing the plan.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Plan Applied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>On-device · %1 tasks available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sent to %1 · %2 tasks available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Extract Tasks…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Local Model…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Refresh Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Apply Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preview Plan</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligencePriorityControl</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligencePriorityControl.qml" line="+48"/>
        <location line="+4"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>AI &amp; Local Assessment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Assessing priority…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Calculated Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Local Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>AI Assessment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Use Manual Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Use Automatic Priority</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligencePriorityModel</name>
    <message>
        <location filename="../src/Intelligence/Settings/IntelligencePriorityModel.cpp" line="+129"/>
        <source>Not verified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mandatory or important</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No explicit signal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not save the priority.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceProposalSection</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligenceProposalSection.qml" line="+33"/>
        <source>Include Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Custom Type Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Estimated Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Has Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Original Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Requirements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>I Have Reviewed These Fields</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceSettingsModel</name>
    <message>
        <location filename="../src/Intelligence/Settings/IntelligenceSettingsModel.cpp" line="+181"/>
        <source>No local model is installed yet: download one below or import a folder holding it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>New version available (in use: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Older version (in use: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In use: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Update Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch to Older Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 · %2 · %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Connecting to the download server…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This build cannot download this model: it was built without the model files&apos; digests. Use “Import Folder…” in the ⋯ menu with your own copy instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+119"/>
        <source>Delete AI Model?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel the model download?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace the installed model?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Only model files will be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The downloaded files for this transfer will be removed. Any installed model will stay available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The current model stays available until the new one has been downloaded and verified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel Download</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download and Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Direct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sent to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On This Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>A newer model (v%1) is published. Update Tindrel to download it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceSettingsView</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceSettingsView.qml" line="+87"/>
        <source>Go Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Task Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Priority Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>On-Device System Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system model runs on this computer and needs no key. Its availability is up to the operating system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+61"/>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-53"/>
        <source>External &amp; Custom Model APIs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When an external model is selected, your messages and included task context are sent to that provider.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import DeepSeek, OpenAI (GPT), Qwen, Kimi, GLM, Ollama, or any OpenAI-compatible API. Keys are stored in the system keyring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <location line="+1"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+1"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Import Model API…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Installed on This Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tindrel Local Engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Use Local Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Privacy &amp; Network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>AI Processing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Download Route</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Web Search (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Built-in Search Sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bing · Baidu Baike · Google · Wikipedia · OpenAlex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Google Custom Search API Key (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Google Search Engine ID / CX (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tavily API Key (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Brave Search API Key (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bing China and Baidu Baike connect directly in mainland China; Google, Wikipedia, and global Bing automatically adapt to your system or Clash/Stash proxy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Model Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Clear Cache</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IntelligenceWorkspaceServices</name>
    <message>
        <location filename="../src/Intelligence/Workspace/IntelligenceWorkspaceServices.cpp" line="+99"/>
        <source>Not Set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LearningProgressCard</name>
    <message>
        <location filename="../src/Dashboard/qml/LearningProgressCard.qml" line="+14"/>
        <source>Learning Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Subject Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Task Completion</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacAccountMenu</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacAccountMenu.qml" line="+41"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+,</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacAccountSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacAccountSettingsTab.qml" line="+24"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+7"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+7"/>
        <source>Curriculum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacAppearanceSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacAppearanceSettingsTab.qml" line="+16"/>
        <location line="+4"/>
        <source>Display Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+2"/>
        <location line="+9"/>
        <source>Accent Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Reset Appearance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacBackupFileReader</name>
    <message>
        <location filename="../src/Desktop/Settings/MacBackupFileReader.cpp" line="+14"/>
        <source>The file no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The chosen item is not a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file is larger than %1, more than a Tindrel backup holds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file could not be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>The file could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacCourseDetailView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacCourseDetailView.qml" line="+24"/>
        <source>Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+65"/>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+33"/>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Teachers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>No tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacCoursesWorkspaceView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacCoursesWorkspaceView.qml" line="+29"/>
        <location line="+2"/>
        <source>Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Connect or sync ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No Imported Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect ManageBac and sync to read your student courses.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacDataSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacDataSettingsTab.qml" line="+18"/>
        <source>Task Storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Import Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Restore Automatic Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reading the backup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A backup holds your tasks with their checklists, links, reminders and grades, and your courses, units, topics and assessments. It leaves out school messages, teachers, the timetable, attendance, writing projects, AI chats and your settings.</source>
        <translation>バックアップには、タスク（チェックリスト、リンク、リマインダー、成績を含む）と、コース、単元、トピック、評価が含まれます。学校のメッセージ、教師、時間割、出欠、ライティングプロジェクト、AI チャット、設定は含まれません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Backups stay under your control and are saved only where you choose.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacDeletedTaskUndoBanner</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacDeletedTaskUndoBanner.qml" line="+39"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Window/MacMainWindowState.cpp" line="+301"/>
        <source>Deleted tasks: %@</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacDestination</name>
    <message>
        <location filename="../src/Desktop/Window/MacDestination.cpp" line="+62"/>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacGeneralSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacGeneralSettingsTab.qml" line="+24"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Import Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Writing Process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>Count key presses while recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tindrel counts how many keys you press in any window of this X11 desktop while a writing project records: the number only, never which keys or what you type. Turn it off at any time; counts already recorded stay in their projects.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacHomeAttendanceDestination</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacHomeAttendanceDestination.qml" line="+18"/>
        <source>Attendance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacHomePlanningDestination</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacHomePlanningDestination.qml" line="+22"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacImportOptionsDialog</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacImportOptionsDialog.qml" line="+16"/>
        <source>Import Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Skip Duplicates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overwrite Matching Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import All as New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>MacMainToolbar</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacMainToolbar.qml" line="+37"/>
        <source>Toggle Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Unpin Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Pin Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacManageBacSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacManageBacSettingsTab.qml" line="+24"/>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>School</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Use the Courses workspace to connect or sync ManageBac.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacMenuBarView</name>
    <message>
        <location filename="../src/Desktop/Tray/qml/MacMenuBarView.qml" line="+53"/>
        <source>Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+10"/>
        <source>Open Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Open Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No Upcoming Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Quick Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Full Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Last Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Quit Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacPinnedTaskRow</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacPinnedTaskRow.qml" line="+57"/>
        <source>Unpin Task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacPlanningView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacPlanningView.qml" line="+110"/>
        <location line="+39"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Workspaces/MacPlanningLayout.cpp" line="+11"/>
        <source>Overdue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Due Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Workspaces/MacPlanningState.cpp" line="+130"/>
        <source>Nothing Planned Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No tasks this week</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacProfileView</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacProfileView.qml" line="+41"/>
        <location line="+3"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/Desktop/Window/MacProfileState.cpp" line="+57"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+7"/>
        <location line="+1"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+8"/>
        <source>Curriculum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Your profile stays on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+35"/>
        <source>Change Profile Photo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Choose from Pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose Image File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+13"/>
        <source>Use Initials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Avatar Update Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Window/MacProfileState.cpp" line="+6"/>
        <source>Learning Space</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacQuitRequest</name>
    <message>
        <location filename="../src/Desktop/Window/MacQuitRequest.cpp" line="+7"/>
        <source>Stop the recording and quit?</source>
        <translation>録画を停止して終了しますか？</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>“%1” is being recorded. Quitting Tindrel stops the recording; the screenshots taken so far are kept.</source>
        <translation>「%1」を録画中です。Tindrel を終了すると録画は停止します。これまでのスクリーンショットは残ります。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Stop Recording and Quit</source>
        <translation>録画を停止して終了</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep Recording</source>
        <translation>録画を続ける</translation>
    </message>
</context>
<context>
    <name>MacSettingsView</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacSettingsView.qml" line="+167"/>
        <location line="+10"/>
        <source>JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Settings/MacBackupSettingsState.cpp" line="+55"/>
        <source>backup_failure_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+66"/>
        <source>The local data is not open yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>task_count_format</source>
        <translation>このコンピュータに %&apos;lld 件</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>backup_import_preview_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+29"/>
        <source>Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/Desktop/Workspaces/MacTaskActions.cpp" line="+180"/>
        <source>Backups are saved only to folders on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Backup Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your task backup has been saved to the location you chose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+7"/>
        <source>Restore Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Import Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backup_import_result_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Settings/MacSchoolConnectionSettingsState.cpp" line="+52"/>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Settings/MacSettingsState.cpp" line="+45"/>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel AI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacSidebar</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacSidebar.qml" line="+38"/>
        <source>Pinned Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+3"/>
        <source>Search Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+128"/>
        <source>Help and Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Desktop/Window/MacSidebarState.cpp" line="+119"/>
        <source>Planning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacSoftwareUpdateSettings</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacSoftwareUpdateSettings.qml" line="+32"/>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last Checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>This build has no update channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+8"/>
        <source>Automatically Check for Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+8"/>
        <source>Download Updates Automatically</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacTaskActions</name>
    <message>
        <location filename="../src/Desktop/Workspaces/MacTaskActions.cpp" line="-96"/>
        <source>Task Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restore Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unpin Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pin Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find Study Resources with AI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mark Incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Selected JSON</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacTaskDisplaySettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacTaskDisplaySettingsTab.qml" line="+16"/>
        <source>Task Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+7"/>
        <source>Density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+7"/>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Show Completed Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Show Progress Percentage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Show Task Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reset Task Display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacTaskTable</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacTaskTable.qml" line="+19"/>
        <source>Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ManageBac Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>—</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacTaskWorkspaceView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacTaskWorkspaceView.qml" line="+102"/>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>All Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Personal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n task(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All Subjects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Archived</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recently Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connect or sync ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export selected tasks as JSON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>No Results for “%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No Tasks Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check the spelling or try a new search.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+51"/>
        <source>Apply to %n selected task(s)?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The action changes every selected task that the filters show.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacUpdateTransferView</name>
    <message>
        <location filename="../src/Desktop/Update/ui/MacUpdateTransferView.qml" line="+92"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <location filename="../src/app/qml/Main.qml" line="+15"/>
        <source>Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>New Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Settings…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Quit Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>About Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check for Updates…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacAutomaticSyncHost</name>
    <message>
        <location filename="../src/ManageBac/Sync/ManageBacAutomaticSyncHost.cpp" line="+109"/>
        <location line="+2"/>
        <source>The ManageBac connection changed during the sync.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacConnectionError</name>
    <message>
        <location filename="../src/ManageBac/ManageBacConnectionError.cpp" line="+9"/>
        <source>Import failed. Existing data was preserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This page is not an official ManageBac page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your ManageBac session has expired. Please connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ManageBac changed this page, so syncing was paused without changing your tasks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tindrel could not read the ManageBac response.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connection cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ManageBac site could not be reached. Check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacConnectionFlowState</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacConnectionFlowState.cpp" line="+135"/>
        <source>The local data is not open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The sync finished, but the saved ManageBac connection could not be read. Your imported data is kept; connect again from the ManageBac settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+92"/>
        <location line="+7"/>
        <source>Official Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>ManageBac Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preparing Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checking Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Identifying Curriculum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Teachers and Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Tasks and Deadlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Teacher Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Messages and Timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepare Local Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Updating Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sign In Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quick Sync Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Full Sync Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Your ManageBac session has expired. Please connect again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Read %lld courses: %lld new tasks, %lld tasks refreshed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reading course tasks, teachers, units, messages and timetable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refreshing task lists, current messages and this week&apos;s timetable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%lld / %lld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Sync Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Courses Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Units Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not Rescanned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tasks Refreshed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Lessons Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Synced Week Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Needs Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The class list names %lld courses, more than the %lld one sync reads: the first %lld were read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The sync stopped after %lld minutes, the longest one sync may read: what it read by then was saved, and the pages left unread keep their earlier data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacConnectionFlowView</name>
    <message>
        <location filename="../src/ManageBac/Connection/qml/ManageBacConnectionFlowView.qml" line="+61"/>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+314"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+97"/>
        <source>Sync Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Courses Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+8"/>
        <source>Sync Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Synced Week Attendance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Connect Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Skipping keeps existing data for this item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Skip This Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-126"/>
        <source>Skipped Items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacCourseContent</name>
    <message>
        <location filename="../src/ManageBac/Pages/ManageBacCourseContent.cpp" line="+45"/>
        <source>ManageBac progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel task progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacCourseDetailView</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/ManageBacCourseDetailView.qml" line="+57"/>
        <source>Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+119"/>
        <source>Tasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-118"/>
        <location line="+151"/>
        <source>Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-145"/>
        <source>Teachers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+52"/>
        <source>ManageBac Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This course is read from ManageBac and stored only in Tindrel on this device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+122"/>
        <source>No Units Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync again after your school publishes units in ManageBac.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacMessageList</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/ManageBacMessageList.qml" line="+25"/>
        <source>No Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messages visible to your student account will appear after a sync.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+5"/>
        <source>Mark All as Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Mark as Read</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacMessageListState</name>
    <message>
        <location filename="../src/ManageBac/Pages/ManageBacMessageListState.cpp" line="+103"/>
        <source>Tindrel could not open this message&apos;s page: no web browser answered.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacSettingsState</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacSettingsState.cpp" line="+79"/>
        <source>Updated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Full Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stored Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skipped Items</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacSettingsView</name>
    <message>
        <location filename="../src/ManageBac/Connection/qml/ManageBacSettingsView.qml" line="+51"/>
        <source>ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Import Recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sync Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+5"/>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+43"/>
        <source>Disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Connect Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Import courses and tasks from the official ManageBac website.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Last Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Disconnect ManageBac?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your imported tasks will stay in Tindrel. The ManageBac login session will be removed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>ManageBacSyncMode</name>
    <message>
        <location filename="../src/ManageBac/ManageBacSyncMode.h" line="+30"/>
        <source>Quick Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Full Sync</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacSyncPresentation</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacConnectionFlowState.cpp" line="-43"/>
        <location filename="../src/ManageBac/ManageBacSyncPresentation.cpp" line="+44"/>
        <source>Not Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ManageBac/ManageBacSyncPresentation.cpp" line="-18"/>
        <source>Verify student account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Identify curriculum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read teachers and units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read tasks and deadlines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read messages and timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepare Local Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Attendance Not Recorded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacTaskResult</name>
    <message>
        <location filename="../src/Components/ManageBacTaskResult.cpp" line="+135"/>
        <source>ManageBac Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacTaskResultPanel</name>
    <message>
        <location filename="../src/Components/ManageBacTaskResultPanel.qml" line="+28"/>
        <source>ManageBac Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>ManageBac Grade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacTimetableList</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/ManageBacTimetableList.qml" line="+19"/>
        <source>No Timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A timetable appears only when your school enables it in ManageBac.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacWebSession</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacConnectionFlowState.cpp" line="-2"/>
        <location filename="../src/ManageBac/Sync/ManageBacWebSession.cpp" line="+40"/>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/ManageBac/Sync/ManageBacWebSession.cpp" line="+5"/>
        <source>Timetable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/ManageBac/Sync/ManageBacWebSession.cpp" line="+591"/>
        <source>Tindrel did not open %1: sign-in pages must use a secure (https) address.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ManageBacWebViewItem</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacWebViewItem.cpp" line="+98"/>
        <source>Official Sign In</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MilestoneEditorRow</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/MilestoneEditorRow.qml" line="+29"/>
        <source>Milestone Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Target Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewWritingProjectSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/NewWritingProjectSheet.qml" line="+14"/>
        <source>Every 30 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every 1 minute (Recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every 2 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every 5 minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>New Writing Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Project Title (e.g. IB Extended Essay — Physics)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Link to Task (Optional)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Capture Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnboardingCopy</name>
    <message>
        <location filename="../src/Onboarding/OnboardingCopy.cpp" line="+32"/>
        <source>Your learning, brought together.</source>
        <translation>学びを、ひとつの場所に。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tasks, courses and progress. One clear place to plan your next step.</source>
        <translation>タスク、コース、学習の進捗。次の一歩をわかりやすく。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Make room for what matters</source>
        <translation>大切なことを、目の前に</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deadlines, daily plans and task progress, together.</source>
        <translation>期限、日々の予定、タスクの進捗をまとめて確認。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>See your learning clearly</source>
        <translation>コースごとの学びを確認</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Courses, grades and your latest timetable.</source>
        <translation>コース、成績、最新の時間割をいつでも確認。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stay connected to your week</source>
        <translation>今週の状況を把握</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recent attendance and course messages in one place.</source>
        <translation>最近7日間の出席とコースのメッセージをひとつに。</translation>
    </message>
</context>
<context>
    <name>PercentageProgressEditor</name>
    <message>
        <location filename="../src/Create/qml/PercentageProgressEditor.qml" line="+20"/>
        <location line="+23"/>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanningDestinationStrip</name>
    <message>
        <location filename="../src/Dashboard/qml/PlanningDestinationStrip.qml" line="+16"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanningPageView</name>
    <message>
        <location filename="../src/Dashboard/qml/PlanningPageView.qml" line="+64"/>
        <source>Nothing Planned Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No tasks</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanningTaskRow</name>
    <message>
        <location filename="../src/Dashboard/qml/PlanningTaskRow.qml" line="+29"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileAvatarError</name>
    <message>
        <location filename="../src/Profile/ProfileAvatarError.cpp" line="+9"/>
        <source>The file couldn’t be opened because it isn’t in the correct format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file couldn’t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuickCreateTaskView</name>
    <message>
        <location filename="../src/Create/qml/QuickCreateTaskView.qml" line="+39"/>
        <source>Quick Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+6"/>
        <source>Task Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+4"/>
        <location line="+24"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+11"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Set Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecognitionPreview</name>
    <message>
        <location filename="../src/Create/qml/RecognitionPreview.qml" line="+34"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryConfirmation</name>
    <message>
        <location filename="../src/Tasks/Backup/qml/RecoveryConfirmation.qml" line="+29"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>RecurrenceDraftEditorState</name>
    <message>
        <location filename="../src/Recurrence/RecurrenceDraftEditorState.cpp" line="+187"/>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>After Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>repeat_every_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>repeat_count_format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecurrenceEditorPage</name>
    <message>
        <location filename="../src/Recurrence/qml/RecurrenceEditorPage.qml" line="+13"/>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+5"/>
        <source>Repeat Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+2"/>
        <location line="+5"/>
        <source>Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+5"/>
        <source>Interval Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+5"/>
        <source>End Option</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <source>End Date</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReminderConfigurationState</name>
    <message>
        <location filename="../src/Reminders/ReminderConfigurationState.cpp" line="+109"/>
        <source>This time has already passed. Choose a later one.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReminderCustomRow</name>
    <message>
        <location filename="../src/Reminders/qml/ReminderCustomRow.qml" line="+23"/>
        <location line="+3"/>
        <source>Custom Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Delete Reminder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReminderEditorPage</name>
    <message>
        <location filename="../src/Reminders/qml/ReminderEditorPage.qml" line="+14"/>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Notification Access</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Notifications Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Enable notifications so Tindrel can remind you at the times you choose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>Enable Notifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Notifications Are Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Allow Tindrel notifications in GNOME&apos;s notification settings to use reminders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow Tindrel notifications in KDE&apos;s notification settings to use reminders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No notification service is running. Start your desktop&apos;s notification service to use reminders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Notification access status is unavailable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Open GNOME Notification Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open KDE Notification Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Tasks without a deadline can only use custom reminders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Deadline Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overdue reminders are removed automatically when the task is completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Reminder Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Custom Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You can add multiple custom dates and times.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+5"/>
        <source>Add Custom Reminder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenameWritingProjectSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/RenameWritingProjectSheet.qml" line="+18"/>
        <source>Rename Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RootContentState</name>
    <message>
        <location filename="../src/State/RootContentState.cpp" line="+102"/>
        <source>Importing “%1”…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SafeFileReader</name>
    <message>
        <location filename="../src/Platform/SafeFileReader.cpp" line="+20"/>
        <source>“%1” does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” is a symbolic link and was not followed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” is not a regular file and was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” shares its data with another file (a hard link) and was not used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>“%1” is larger than %2 and was not read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>“%1” could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectableChip</name>
    <message>
        <location filename="../src/Components/SelectableChip.qml" line="+31"/>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Selected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <location filename="../src/app/qml/SettingsWindow.qml" line="+13"/>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellState</name>
    <message>
        <location filename="../src/State/ShellState.cpp" line="+131"/>
        <source>Unable to Open Local Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tindrel could not open its local data, so “%1” was not imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StageProgressEditor</name>
    <message>
        <location filename="../src/Create/qml/StageProgressEditor.qml" line="+21"/>
        <location line="+11"/>
        <source>Stage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+6"/>
        <source>Custom stage</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoredContentPanel</name>
    <message>
        <location filename="../src/app/qml/StoredContentPanel.qml" line="+45"/>
        <source>Unable to Open Local Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your existing data has not been deleted. Quit Tindrel and check your backup before trying again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubjectPicker</name>
    <message>
        <location filename="../src/Components/SubjectPicker.qml" line="+50"/>
        <source>Custom Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For example: Astronomy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter a subject name to add to your subject list.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubjectSelectionState</name>
    <message>
        <location filename="../src/Onboarding/SubjectSelectionState.cpp" line="+107"/>
        <source>Switch Curriculum</source>
        <translation>カリキュラムを切り替える</translation>
    </message>
</context>
<context>
    <name>SubjectSelectionView</name>
    <message>
        <location filename="../src/Onboarding/qml/SubjectSelectionView.qml" line="+36"/>
        <source>Choose Subjects</source>
        <translation>科目を選択</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select what you are studying now.</source>
        <translation>いま学んでいる科目を選んでください。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Import from ManageBac</source>
        <translation>ManageBac から読み込む</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read courses and tasks</source>
        <translation>コースとタスクを読み込みます</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Choose Manually</source>
        <translation>手動で選ぶ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select subjects below</source>
        <translation>下で科目を選びます</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Subjects</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Extra Learning</source>
        <translation>課外学習</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Finish</source>
        <translation>完了</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Update Curriculum?</source>
        <translation>カリキュラムを更新しますか？</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ManageBac suggests a different curriculum. Review the suggestion before changing your Tindrel learning space.</source>
        <translation>ManageBac は別のカリキュラムを提案しています。Tindrel の学習スペースを変更する前に提案を確認してください。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Keep Current Curriculum</source>
        <translation>現在のカリキュラムのままにする</translation>
    </message>
</context>
<context>
    <name>SubtaskEditorView</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/SubtaskEditorView.qml" line="+31"/>
        <source>Edit Subtask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Subtask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Subtask Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Target Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <source>Estimated Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskAcademicPlanningEditor</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskAcademicPlanningEditor.qml" line="+45"/>
        <source>Topics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Exam Planning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Exam Scope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+13"/>
        <source>Target Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Not Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Past Papers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskAcademicPlanningPanel</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskAcademicPlanningPanel.qml" line="+64"/>
        <source>Academic Planning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Exam Scope</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Target Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Past Papers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskBackupError</name>
    <message>
        <location filename="../src/Tasks/Backup/TaskBackupError.cpp" line="+8"/>
        <source>File Read Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wrong File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup Data Missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unsupported Backup Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file could not be read. Make sure it is still accessible in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This JSON file is not a Tindrel task backup. Choose a .json backup exported by Tindrel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This file is not valid JSON. Choose a .json backup exported by Tindrel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The JSON file is readable, but its Tindrel task data is missing or incomplete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This backup contains no Tindrel data, so nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tindrel currently imports version 9 backups only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This file is not a Tindrel backup. Choose a .json backup exported by Tindrel.</source>
        <translation>このファイルは Tindrel のバックアップではありません。Tindrel で書き出した .json バックアップを選んでください。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import Failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskCompletionConfirmation</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskCompletionConfirmation.qml" line="+32"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>TaskDescriptionPanel</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDescriptionPanel.qml" line="+65"/>
        <source>No task description.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Markdown files (*.md)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskDescriptionPanelState.cpp" line="+119"/>
        <source>Files are saved only to folders on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskDetailActions</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailActions.qml" line="+35"/>
        <source>Delete Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Restore Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+30"/>
        <source>Delete Permanently</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+18"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Delete Permanently?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1” will be deleted for good. This cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unable to Delete Task</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskDetailNavigationBar</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailNavigationBar.qml" line="+22"/>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskDetailSections</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailSections.qml" line="+129"/>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskDetailView</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailView.qml" line="+89"/>
        <source>Task Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskEditForm</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskEditForm.qml" line="+52"/>
        <source>Edit Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+8"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+8"/>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ManageBac Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+8"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>No Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+115"/>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-92"/>
        <source>Learning Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Track Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Progress Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Stage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Academic Planning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+5"/>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskEditScheduleSection</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskEditScheduleSection.qml" line="+15"/>
        <source>Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plan For</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+8"/>
        <source>Estimated Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskEditScopeDialog</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskEditScopeDialog.qml" line="+22"/>
        <source>Apply to Repeating Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This Occurrence Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This and Future Occurrences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Entire Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>TaskProgressCard</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskProgressCard.qml" line="+24"/>
        <source>Learning Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+2"/>
        <source>Edit Timeline</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskReminderScheduler</name>
    <message>
        <location filename="../src/Reminders/TaskReminderScheduler.cpp" line="+37"/>
        <source>Remind in 1 Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remind Tomorrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+232"/>
        <source>task_reminder_deadline_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>task_reminder_no_deadline_format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskResourcesPanel</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskResourcesPanel.qml" line="+25"/>
        <source>Links and Resources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+59"/>
        <source>Add Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Keep reference pages and document links with this task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Use a complete http or https address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Link Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskScopeDialog</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskScopeDialog.qml" line="+53"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>TaskSubtasksPanel</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskSubtasksPanel.qml" line="+27"/>
        <source>Subtasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+74"/>
        <source>Add Subtask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Calculate progress from subtasks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Break this task into smaller actions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Subtask Title</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskTeacherInstructions</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskTeacherInstructions.qml" line="+24"/>
        <source>Teacher Instructions</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TaskTextDialog</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskTextDialog.qml" line="+42"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimelineEditorView</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TimelineEditorView.qml" line="+24"/>
        <source>Edit Timeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Milestones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Add Milestone</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tindrel</name>
    <message>
        <location filename="../src/Models/AssessmentType.cpp" line="+36"/>
        <source>Quiz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/Models/TaskType.cpp" line="+111"/>
        <source>Assignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lab Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mock Exam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/Models/TaskType.cpp" line="+7"/>
        <source>Exam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/Curriculum.cpp" line="+33"/>
        <source>IGCSE International Curriculum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IB Diploma Programme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Core subjects and exam preparation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/ProgressKind.cpp" line="+21"/>
        <location filename="../src/Models/ProgressState.cpp" line="+22"/>
        <source>Stage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Percentage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/ProgressState.cpp" line="+0"/>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/StoreError.cpp" line="+23"/>
        <source>The file couldn’t be opened because it isn’t in the correct format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/State/TindrelStorage.cpp" line="+25"/>
        <source>The file couldn’t be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A file operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The local data store could not be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/TaskCompletionSnapshot.cpp" line="+16"/>
        <source>task_completion_count_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/LearningWorkloadLevel.cpp" line="+17"/>
        <location filename="../src/Models/TaskPriority.cpp" line="+8"/>
        <source>Low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moderate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/TaskPriority.cpp" line="+1"/>
        <source>Medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/LearningWorkloadLevel.cpp" line="+1"/>
        <location filename="../src/Models/TaskPriority.cpp" line="+1"/>
        <source>High</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/TaskRecurrenceRule.cpp" line="+68"/>
        <source>Daily</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weekly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+89"/>
        <source>Every Two Weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-88"/>
        <source>Monthly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Models/TaskType.cpp" line="+2"/>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>weeks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Every Day</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>every_days_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>every_weeks_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Every Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>every_months_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>custom_recurrence_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Models/TaskReminder.cpp" line="+86"/>
        <source>days_before_deadline_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On Due Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>days_after_deadline_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/Models/TaskType.cpp" line="-97"/>
        <source>Research Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Methodology</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data Collection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Analysis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evaluation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final Submission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Research</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Draft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reflection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supervisor Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final Reflection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prompt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Objects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Commentary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Submission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Experience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evidence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Submitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+62"/>
        <source>Revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Practice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepared</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brief</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preparation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+53"/>
        <source>Practical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Content Review</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past Papers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weak Areas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Physics Assignment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Physics Practical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Math Revision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+112"/>
        <source>TOK Exhibition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-111"/>
        <location line="+112"/>
        <source>CAS Reflection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Math Mock Exam</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>University Talk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read Chapter 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+102"/>
        <source>default_assignment_title_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>default_practical_title_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>default_revision_title_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>default_exam_title_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Create/CreateTaskFormState.cpp" line="+293"/>
        <location filename="../src/Models/TindrelTask.cpp" line="+210"/>
        <location filename="../src/Tasks/Detail/TindrelDurationFormatter.cpp" line="+10"/>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="+341"/>
        <source>Not Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Create/QuickCreatePreferences.cpp" line="+71"/>
        <source>No reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Create/CreateTaskFormState.cpp" line="+1"/>
        <location filename="../src/Create/QuickCreatePreferences.cpp" line="+1"/>
        <location filename="../src/Models/TindrelTask.cpp" line="+1"/>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="+1"/>
        <source>reminder_count_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../src/Models/TindrelTask.cpp" line="+6"/>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="+13"/>
        <source>Does Not Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Models/TindrelTaskSortOrder.cpp" line="+29"/>
        <source>Smart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+230"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+5"/>
        <source>Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+18"/>
        <source>Created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/State/RootContentState.cpp" line="-19"/>
        <source>File Read Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file could not be read. Make sure it is still accessible in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/State/ShellAlertQueue.cpp" line="+14"/>
        <source>Unable to Save Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your changes could not be saved and were reverted. Check available storage and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The previous backup was kept. Check available storage before making further changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unable to Save Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your profile changes are kept, but the profile file could not be written. Check available storage; Tindrel will write it again with your next change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Import Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backup_import_result_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>backup_failure_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Tindrel could not read your learning profile, so your name, curriculum and subjects could not be restored. You can set up your profile again now.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>damaged_profile_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Could Not Be Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/State/TindrelAppearanceSettings.cpp" line="+42"/>
        <source>Follow System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/State/TindrelTaskDisplaySettings.cpp" line="+23"/>
        <source>Compact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Comfortable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Create/QuickCreateTaskState.cpp" line="+149"/>
        <source>quick_create_defaults_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/app/main.cpp" line="+222"/>
        <source>Tindrel is already running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The running Tindrel did not answer. Quit it, then open Tindrel again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Create/TaskCreationScreens.cpp" line="+52"/>
        <location filename="../src/Tasks/Detail/TaskDescriptionPanelState.cpp" line="-94"/>
        <source>Task Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TindrelDurationFormatter.cpp" line="+2"/>
        <source>minutes_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>hours_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>hours_minutes_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskResourceLinks.cpp" line="+33"/>
        <source>Enter a valid web address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/HomeDashboardSnapshot.cpp" line="+203"/>
        <location line="+63"/>
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="+63"/>
        <source>This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-166"/>
        <source>None Yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/DashboardCalendarState.cpp" line="+173"/>
        <source>calendar_item_count_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <location filename="../src/Dashboard/HomeDashboardSnapshot.cpp" line="+182"/>
        <location filename="../src/Dashboard/PlanningDestinationSummary.cpp" line="+26"/>
        <source>task_count_short_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/WeekPlanningSnapshot.cpp" line="+56"/>
        <source>busiest_day_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No tasks this week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No scheduled tasks this week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/DashboardFocusAdvice.cpp" line="+11"/>
        <source>No deadline. Complete your next milestone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>focus_no_deadline_saved_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>focus_days_left_progress_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>focus_days_left_saved_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Due today. Complete your next milestone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>focus_today_remember_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overdue. Complete your next milestone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>focus_date_passed_review_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/DashboardTaskFeed.cpp" line="+143"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="-24"/>
        <source>No deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <location filename="../src/Tasks/Detail/TaskCompletionConfirmationState.cpp" line="+34"/>
        <source>Completing this task will also mark every subtask as complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/HomeDashboardState.cpp" line="+76"/>
        <source>home_hello_user_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Completed This Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Most Active Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-28"/>
        <source>Upcoming Workload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="+26"/>
        <source>Overdue</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="-11"/>
        <source>unscheduled_tasks_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Due Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Planned Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Dashboard/DashboardResultsState.cpp" line="+82"/>
        <source>All Subjects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskCompletionConfirmationState.cpp" line="-17"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+78"/>
        <source>Mark Incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+30"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+0"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="-89"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ManageBac Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Not Planned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Repeat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Estimated Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+15"/>
        <source>Completed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-13"/>
        <source>ManageBac Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+2"/>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Open in ManageBac</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reminders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>No Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Restore from Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Archive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Unpin Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Pin Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete Repeating Task</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete Task?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>delete_task_confirmation_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete This Occurrence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete This and Future</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete Entire Series</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskSubtasksPanelState.cpp" line="+44"/>
        <source>No target date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>subtask_progress_format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskTeacherInstructionsState.cpp" line="+93"/>
        <source>Connect ManageBac on this device to read teacher instructions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No readable ManageBac task link was synced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Teacher instructions have not been read yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reading Instructions…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read Teacher Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refresh Teacher Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Could not read the instructions. Check the ManageBac connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No readable instructions were found for this task.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Instructions are shown but not saved. Finish editing and refresh to save them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Instructions are shown but could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TimelineEditorState.cpp" line="+102"/>
        <source>Reorder milestones as needed. Completion stays synchronized with task progress.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Milestone dates must follow the timeline order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>New Milestone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>The timeline could not be saved. Your changes are kept here; try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="-230"/>
        <source>This task was deleted while you were editing it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+391"/>
        <source>Your changes were not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../src/Tasks/Edit/TaskAcademicPlanningEditorState.cpp" line="+110"/>
        <source>Past Papers: %lld / %lld</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Past Paper Goal: %lld</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Models/TaskRecurrenceSummary.cpp" line="+22"/>
        <source>repeat_end_count_format</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>repeat_end_date_format</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelAIWorkspaceState</name>
    <message>
        <location filename="../src/Intelligence/Workspace/TindrelAIWorkspaceState.cpp" line="+153"/>
        <source>New Chat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Today</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Previous 7 Days</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Earlier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No conversations yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No matching chats</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelAIWorkspaceView</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/TindrelAIWorkspaceView.qml" line="+92"/>
        <source>Hide AI Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show AI Sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zador Evezadad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Study Assistant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Rename Conversation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelAgreementDocument</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelAgreementDocument.qml" line="+8"/>
        <source>Tindrel Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tindrel User Agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>What stays on your computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your tasks, notes, courses, attendance, profile information, notices and settings are stored on this computer. None of it is uploaded to Tindrel&apos;s own servers, to analytics or to model-training services. The optional connections to outside services are described below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How Tindrel AI uses your data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The downloadable local model (Tindrel Mini), the on-device models of the system, text recognition in images and the automatic priority scans all run on this computer. When you choose an external model, the current request goes directly to that provider and can contain recent chat turns, relevant task details or text you submitted. API keys are kept in the system keyring and used only to sign in to the provider you chose.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Conversation history</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your conversations with the study assistant are saved on this computer. In a long conversation only the recent turns and short excerpts of earlier messages are given to the on-device model; the saved record stays complete. You can delete a single conversation from the history menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When Tindrel uses the network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checking for updates and downloading the application or the optional model contact the public download service, which receives ordinary request data such as your IP address but no learning content. Only when you turn on web search or ask the AI to find resources are cleaned-up search keywords (or a task&apos;s subject and title) sent to public reference services or to your own Tavily or Brave key, without notes or personal details. A ManageBac connection, if you set one up, signs in and syncs directly with your school&apos;s service, can be disconnected at any time, and never passes through Tindrel&apos;s servers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your choices and copies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Local reminders follow the notification settings of your system. You choose where an exported backup is saved or shared; a cloud folder or sharing service you pick follows its own rules. Deleting the local AI model or its downloads deletes no tasks. Your consent choice is stored on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Using Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel helps you organise your learning. Use it, and any school service you connect, according to the rules that apply to you. Keep backups of important tasks, and treat your school&apos;s official notices as the final word on deadlines and requirements.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Review AI suggestions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AI can misread a notice or make an incomplete suggestion. Review draft tasks, dates and study plans before you apply them. Automatic priority may adjust eligible tasks, and you can switch to manual priority at any time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Updates and your choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model and software downloads are optional and managed in Settings. Declining the agreement quits Tindrel and its tray panel without deleting any existing data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelAlertDialog</name>
    <message>
        <location filename="../src/Components/TindrelAlertDialog.qml" line="+12"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelDatePicker</name>
    <message>
        <location filename="../src/Components/TindrelDatePicker.qml" line="+128"/>
        <source>Previous Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelEntranceFilm</name>
    <message>
        <location filename="../src/Onboarding/Entrance/TindrelEntranceFilm.qml" line="+81"/>
        <source>Skip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelFileDialog</name>
    <message>
        <location filename="../src/Components/TindrelFileDialog.cpp" line="+333"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelFormat</name>
    <message>
        <location filename="../src/Theme/TindrelFormat.cpp" line="+239"/>
        <location line="+1"/>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tutoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Competitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Language Study</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other Subject</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelLogoMark</name>
    <message>
        <location filename="../src/Components/TindrelLogoMark.qml" line="+12"/>
        <source>Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelOpenFailure</name>
    <message>
        <location filename="../src/Components/TindrelOpenFailure.qml" line="+38"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
</context>
<context>
    <name>TindrelPrivacyAgreementView</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelPrivacyAgreementView.qml" line="+68"/>
        <source>Tindrel for Linux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelPrivacyWelcome</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelPrivacyWelcome.qml" line="+40"/>
        <source>Obsidian glass &amp; expandable floating AI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The Ask AI panel takes on black glass, the AI workspace turns glossy black with its own account menu, and the floating panel expands to full screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In-chat model &amp; thinking switcher, tables &amp; auto search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch the model and the thinking level inside the chat for one remote service, read Markdown tables, formulas and collapsible reasoning, and let the model decide when to search the web with the full task details.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Markdown sharing &amp; batch JSON export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy or export a task with its deadline, description and teacher instructions as Markdown, and export several selected tasks at once as JSON.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+44"/>
        <source>What&apos;s New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Learning content is stored on this computer. On-device AI does not send it to the cloud. If you choose an external model, Tindrel sends the request directly to that provider.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Choosing Agree and Continue confirms that you accept both documents.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>I agree to the User Agreement and Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Agree and Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Continue</source>
        <translation type="unfinished">続ける</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Decline and Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TindrelWelcomeWindow</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelWelcomeWindow.qml" line="+28"/>
        <source>Welcome to Tindrel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TodayFocusCard</name>
    <message>
        <location filename="../src/Dashboard/qml/TodayFocusCard.qml" line="+22"/>
        <source>Open task details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Current Focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Deadline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Mark Complete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TopicEditorForm</name>
    <message>
        <location filename="../src/Profile/TopicEditorForm.cpp" line="+38"/>
        <source>Edit Topic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add Topic</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TopicEditorView</name>
    <message>
        <location filename="../src/Profile/qml/TopicEditorView.qml" line="+34"/>
        <location line="+1"/>
        <source>Topic Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+8"/>
        <source>Mastery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+8"/>
        <location line="+1"/>
        <source>Notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateArchiveError</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateArchiveError.cpp" line="+8"/>
        <source>The update archive&apos;s address or size is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is not enough free disk space for the update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The server&apos;s answer does not match the update archive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update request could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update file lies outside the update folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update could not be downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update download was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update file could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateArchiveExtractor</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateArchiveExtractor.cpp" line="+21"/>
        <source>The update archive holds an unsafe entry: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>The update archive cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The update archive holds too many entries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+91"/>
        <source>The update archive is damaged: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFrameworkUpdater</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateFrameworkUpdater.cpp" line="+151"/>
        <location line="+8"/>
        <location line="+163"/>
        <source>The update feed could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-167"/>
        <source>The update feed is too large.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The update feed could not be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The update archive&apos;s address or size is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The update archive&apos;s address is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+80"/>
        <location line="+70"/>
        <source>The update could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-81"/>
        <source>The update could not be downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The update download timed out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The update archive is larger than announced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The update could not be downloaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+90"/>
        <source>The update is improperly signed and was not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+12"/>
        <source>The update could not be installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateInstaller</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateInstaller.cpp" line="+60"/>
        <location line="+9"/>
        <source>The update could not be moved into place.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The update could not be made the current version.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateStandardWindow</name>
    <message>
        <location filename="../src/Desktop/Update/ui/UpdateStandardWindow.qml" line="+16"/>
        <source>Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Checking for updates…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A new version of Tindrel is available!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You’re up to date!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installing update…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel %1 has been installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Tindrel %1 is now available. Would you like to install it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel %1 is currently the newest version available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relaunch Tindrel to start using it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It will be used the next time Tindrel starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Skip This Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remind Me Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Install Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Relaunch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserNameEntryView</name>
    <message>
        <location filename="../src/Onboarding/qml/UserNameEntryView.qml" line="+42"/>
        <source>What should we call you?</source>
        <translation>なんとお呼びしましょうか？</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This name will appear on your home page.</source>
        <translation>この名前はホームページに表示されます。</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Your name</source>
        <translation>あなたの名前</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Continue</source>
        <translation>続ける</translation>
    </message>
</context>
<context>
    <name>WritingExportResultBox</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingExportResultBox.qml" line="+48"/>
        <source>Show in Folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingExportSheetState</name>
    <message>
        <location filename="../src/WritingProcess/UI/WritingExportSheetState.cpp" line="+167"/>
        <source>No file manager on this desktop opened the folder. Copy its path to open it yourself:</source>
        <translation>このデスクトップではフォルダを開くファイルマネージャがありませんでした。パスをコピーしてご自身で開いてください：</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No application on this desktop opened the file. Copy its path to open it yourself:</source>
        <translation>このデスクトップではファイルを開くアプリケーションがありませんでした。パスをコピーしてご自身で開いてください：</translation>
    </message>
</context>
<context>
    <name>WritingFrameCard</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingFrameCard.qml" line="+93"/>
        <source>Excluded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+67"/>
        <source>Exclude from Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-67"/>
        <location line="+67"/>
        <source>Include in Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+1"/>
        <location line="+29"/>
        <source>Delete Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Inspect Full Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingFrameLightbox</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingFrameLightbox.qml" line="+43"/>
        <source>Previous Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Next Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Include in Video &amp; Storyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Optional milestone note (e.g. Outline, Draft Ch.2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+14"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Delete Screenshot?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The image file will be permanently removed, but its timestamp will remain recorded in the exported Storyboard audit trail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
</context>
<context>
    <name>WritingProcessPageState</name>
    <message>
        <location filename="../src/WritingProcess/UI/WritingProcessPageState.cpp" line="+57"/>
        <source>Screen capture needs an X11 session of this desktop; Wayland sessions do not allow Tindrel to take screenshots. Sign in with an X11 session and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+89"/>
        <source>%1 shots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Every %1 min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every %L1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Last shot: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Screen locked — waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next shot in %1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Active time: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk size: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+154"/>
        <source>No screenshots captured yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No screenshots match this filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Click &quot;Start Recording&quot; to automatically capture your entire display every %1 seconds while writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+200"/>
        <source>This will permanently delete &quot;%1&quot; and all %2 captured screenshots.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingProcessView</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingProcessView.qml" line="+47"/>
        <source>Delete Writing Project?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>EE Writing Process Recorder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Capture full-screen snapshots automatically every minute, select the clearest frames, and export an H.265 timelapse video or A4 Storyboard for school review.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Create First Writing Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+192"/>
        <location line="+15"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <location line="+14"/>
        <source>Cancel</source>
        <translation type="unfinished">キャンセル</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>Delete Screenshot?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The image file will be permanently removed, but its timestamp will remain recorded in the exported Storyboard audit trail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Delete All Excluded Screenshots?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excluded image files will be permanently removed, but their timestamps will remain recorded in the exported Storyboard audit trail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete Excluded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingProjectsSidebar</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingProjectsSidebar.qml" line="+33"/>
        <source>Writing Projects</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>EE &amp; Essay Process Proof</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>New Writing Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No projects yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingRecordingHeader</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingRecordingHeader.qml" line="+58"/>
        <source>Open Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Key Presses Are Not Counted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Screen Capture Is Not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel captures the whole desktop, whatever app you write in, through an X11 session. This session does not let it take screenshots.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>How to Turn It On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>While you record, Tindrel can count how many keys you press in any window of this X11 desktop: the number only, never which keys or what you type. Clicks, scrolling and pointer travel are always counted. Settings can turn this off again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Count key presses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Capture Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Resume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Switch &amp; Record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start Recording</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingSelectionBar</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingSelectionBar.qml" line="+34"/>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excluded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Selected %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Delete Excluded (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Generate Storyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Generate H.265 Video</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingStoryboardExportSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingStoryboardExportSheet.qml" line="+35"/>
        <source>Generate Writing Storyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Output Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Grid Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 selected screenshots across %2 portrait A4 page(s) with project header, input activity stats, timestamps, and notes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Note: Selected %1 of %2 captured frames. Unselected and deleted timestamps will be clearly listed in the Storyboard audit section.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Storyboard Ready</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open Storyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose Save Location &amp; Generate</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingStoryboardExportState</name>
    <message>
        <location filename="../src/WritingProcess/UI/WritingExportSheetState.cpp" line="+160"/>
        <source>PNG image (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF document (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WritingVideoExportSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingVideoExportSheet.qml" line="+22"/>
        <source>MPEG-4 video (*.mp4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export H.265 Writing Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Using HEVC (H.265) keeps file size compact while preserving crisp, readable text across %1 selected screenshots.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Duration per frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Show timestamp &amp; frame index watermark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Estimated duration: %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Encoding H.265 video… %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>H.265 Video Exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose Save Location &amp; Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
