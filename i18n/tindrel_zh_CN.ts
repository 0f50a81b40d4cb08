<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AIChatDisk</name>
    <message>
        <location filename="../src/Intelligence/Chat/AIChatDisk.cpp" line="+115"/>
        <source>“%1” is not a regular file, so the saved conversations cannot be read.</source>
        <translation>“%1”不是普通文件，无法读取已保存的对话。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The saved conversations in “%1” are larger than 8 MB and were not opened.</source>
        <translation>“%1”中已保存的对话超过 8 MB，未打开。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The saved conversations in “%1” could not be read: the file is damaged.</source>
        <translation>无法读取“%1”中已保存的对话：文件已损坏。</translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+3"/>
        <source>“%1” could not be renamed: %2</source>
        <translation>无法重命名“%1”：%2</translation>
    </message>
</context>
<context>
    <name>AIChatSession</name>
    <message>
        <location filename="../src/Intelligence/Chat/AIChatSession.cpp" line="+162"/>
        <source>The unreadable conversations were kept as “%1”.</source>
        <translation>无法读取的对话已保留为“%1”。</translation>
    </message>
</context>
<context>
    <name>AIChatWindowModel</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/AIChatWindowModel.cpp" line="+220"/>
        <source>[Extracted text from %1]</source>
        <translation>【从 %1 识别的文字】</translation>
    </message>
    <message>
        <location line="+212"/>
        <source>OCR · %1 chars</source>
        <translation>已提取 %1 字（纯文字）</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Could not recognize text from %1. Try a clearer image or shorter file.</source>
        <translation>未能从 %1 提取文字，请尝试更清晰的图片或更短的文档。</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>Images (%1)</source>
        <translation>图片 (%1)</translation>
    </message>
    <message>
        <location line="-76"/>
        <source>No model is set up yet, so nothing can answer. Add a model folder from this computer, or add a chat service with its address and key.</source>
        <translation>尚未设置任何模型，因此无法回答。可以添加本机上的模型文件夹，或添加一个对话服务（填写其地址和密钥）。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 cannot answer right now. Choose another model above, add a model folder from this computer, or add a chat service.</source>
        <translation>%1 目前无法回答。可以在上方选择其他模型、添加本机上的模型文件夹，或添加一个对话服务。</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>PDF or plain text (%1)</source>
        <translation>PDF 或纯文本 (%1)</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Drop one file at a time.</source>
        <translation>一次只能拖入一个文件。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>No image found on the clipboard.</source>
        <translation>剪贴板中没有检测到图片。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Clipboard Image</source>
        <translation>剪贴板图片</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No readable text was detected in the clipboard image.</source>
        <translation>剪贴板图片中未识别到有效文字。</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Ask Tindrel</source>
        <translation>问问 Tindrel</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hi, %1</source>
        <translation>%1，你好</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preparing reply…</source>
        <translation>正在准备回复…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Searching &quot;%1&quot;…</source>
        <translation>正在联网搜索「%1」…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Searching public study sources…</source>
        <translation>正在联网检索公开资料…</translation>
    </message>
    <message>
        <location line="+8"/>
        <location filename="../src/Intelligence/ChatWindow/AIChatWindowPanels.cpp" line="+293"/>
        <source>New Chat</source>
        <translation>新聊天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Study Assistant</source>
        <translation>学习助手</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>The selected remote service is not configured; nothing is sent until you choose a model.</source>
        <translation>所选的远程服务尚未配置；在选择模型之前不会发送任何内容。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All processing stays on this computer. Choose when saved tasks JSON is shared with the local model.</source>
        <translation>所有推理仅在这台电脑本机运行。可自主决定何时向本地模型附带任务 JSON。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages and the task JSON you choose to share are sent to %1 (%2).</source>
        <translation>消息以及你选择附带的任务 JSON 会发送到 %1（%2）。</translation>
    </message>
    <message>
        <location filename="../src/Intelligence/ChatWindow/AIChatWindowPanels.cpp" line="-190"/>
        <source>Pure Chat</source>
        <translation>纯净对话</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Smart Context</source>
        <translation>智能按需</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Always Tasks</source>
        <translation>始终带任务</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Chat only without task JSON. Use /tasks to include on demand.</source>
        <translation>不附带任务清单，减少干扰；输入 /tasks 可临时携带。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Automatically attaches saved tasks when you ask about tasks or subjects.</source>
        <translation>提问涉及任务、作业、截止时间或科目时自动附带。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Always includes upcoming tasks and notes on every message.</source>
        <translation>每轮对话都附带近期任务与说明，适合连续规划。</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Tindrel Mini (Local)</source>
        <translation>Tindrel Mini（本机）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On-Device Local Model</source>
        <translation>本机模型推理</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Installed</source>
        <translation>未安装</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No key required</source>
        <translation>无需密钥</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unavailable</source>
        <translation>不可用</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Conversation</source>
        <translation>聊天</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>No conversations yet</source>
        <translation>暂无历史对话</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No matching chats</source>
        <translation>未找到相关对话</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>General</source>
        <translation>通用任务</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Generating…</source>
        <translation>生成中…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Context Window</source>
        <translation>上下文占用</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Generation Speed</source>
        <translation>实时生成速度</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>First Token Latency</source>
        <translation>首字响应延迟</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Reply Tokens</source>
        <translation>本轮输出</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 tokens</source>
        <translation>%1 tokens</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Peak Local Model Memory</source>
        <translation>本地模型峰值内存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Tasks</source>
        <comment>the popover row: every open task, beside the context mode</comment>
        <translation>全部未完成任务</translation>
    </message>
</context>
<context>
    <name>AIExternalModelOptions</name>
    <message>
        <location filename="../src/Intelligence/UI/qml/AIExternalModelOptions.qml" line="+18"/>
        <source>Custom Model ID</source>
        <translation>自定义模型 ID</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Model Preset</source>
        <translation>模型预设</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Thinking</source>
        <translation>思考</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Context Window</source>
        <translation>上下文占用</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Context Tokens</source>
        <translation>上下文 Token</translation>
    </message>
</context>
<context>
    <name>AIInputImporter</name>
    <message>
        <location filename="../src/Intelligence/Chat/AIInputImporter.cpp" line="+62"/>
        <source>This is not a regular file, so it cannot be attached.</source>
        <translation>这不是普通文件，无法作为附件。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The file is larger than 20 MB.</source>
        <translation>文件超过 20 MB。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>This kind of file cannot be read. Attach a PDF, a text file or a picture (PNG, JPEG, HEIC or TIFF).</source>
        <translation>无法读取这种文件。请附加 PDF、文本文件或图片（PNG、JPEG、HEIC 或 TIFF）。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The picture is damaged or is not in the format its name says.</source>
        <translation>图片已损坏，或与文件名所示的格式不符。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The PDF is damaged and cannot be read.</source>
        <translation>PDF 已损坏，无法读取。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No text was found in the file.</source>
        <translation>文件中未找到文字。</translation>
    </message>
    <message>
        <location line="+182"/>
        <source>The PDF is protected by a password.</source>
        <translation>该 PDF 受密码保护。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The PDF has more than 30 pages.</source>
        <translation>该 PDF 超过 30 页。</translation>
    </message>
    <message>
        <location line="-72"/>
        <source>PDF text cannot be read on this computer.</source>
        <translation>此电脑无法读取 PDF 文字。</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>The PDF takes too long to read.</source>
        <translation>读取该 PDF 用时过长。</translation>
    </message>
</context>
<context>
    <name>AIModelError</name>
    <message>
        <location filename="../src/Intelligence/Models/AIModelError.cpp" line="+38"/>
        <source>The download was cancelled.</source>
        <translation>下载已取消。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The download address is not valid.</source>
        <translation>下载地址无效。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The request timed out.</source>
        <translation>请求超时。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The download server cannot be reached. Check that this computer is connected to the Internet, then try again.</source>
        <translation>无法连接到下载服务器。请确认这台电脑已连接互联网，然后重试。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Could not connect to the server.</source>
        <translation>无法连接到服务器。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The network connection was lost.</source>
        <translation>网络连接已中断。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The download server cannot be reached: its name could not be looked up. Check the Internet connection, then try again.</source>
        <translation>无法连接到下载服务器：无法解析其域名。请检查网络连接，然后重试。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server is busy or unavailable. Please try again later.</source>
        <translation>服务器繁忙或不可用，请稍后再试。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This computer is not connected to the Internet. Connect it, then try again.</source>
        <translation>这台电脑未连接互联网。请连接后重试。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server returned a bad response.</source>
        <translation>服务器返回了错误的响应。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A secure connection to the server could not be made.</source>
        <translation>无法与服务器建立安全连接。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The download failed because of a network error.</source>
        <translation>由于网络错误，下载失败。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The operation was cancelled.</source>
        <translation>操作已取消。</translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/LocalAIStorageFiles.h" line="+24"/>
        <source>Could not read “%1”.</source>
        <translation>无法读取“%1”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not write “%1”.</source>
        <translation>无法写入“%1”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not create “%1”.</source>
        <translation>无法创建“%1”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not remove “%1”.</source>
        <translation>无法删除“%1”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not copy “%1”.</source>
        <translation>无法复制“%1”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not move “%1”.</source>
        <translation>无法移动“%1”。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not replace “%1”.</source>
        <translation>无法替换“%1”。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Could not read the free space of “%1”.</source>
        <translation>无法读取“%1”的可用空间。</translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/LocalAIStorageRanges.cpp" line="+33"/>
        <source>The download journal “%1” is damaged.</source>
        <translation>下载记录“%1”已损坏。</translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/LocalAIStorageUpdates.cpp" line="+55"/>
        <source>Could not create the update folder.</source>
        <translation>无法创建更新文件夹。</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Could not remove the partial update.</source>
        <translation>无法删除未完成的更新。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not remove the delivered update.</source>
        <translation>无法删除已下载的更新。</translation>
    </message>
    <message>
        <location filename="../src/Intelligence/Models/RangeDownloadSession.cpp" line="+87"/>
        <source>Could not save the downloaded data: %1</source>
        <translation>无法保存下载的数据：%1</translation>
    </message>
</context>
<context>
    <name>AIReplyMathCard</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/AIReplyMathCard.qml" line="+32"/>
        <source>Formula</source>
        <translation>公式</translation>
    </message>
</context>
<context>
    <name>AIReplyReasoning</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/AIReplyReasoning.qml" line="+31"/>
        <source>Thought Process</source>
        <translation>深度思考过程</translation>
    </message>
</context>
<context>
    <name>AIReplyTableCard</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/AIReplyTableCard.qml" line="+55"/>
        <source>Table</source>
        <translation>表格</translation>
    </message>
</context>
<context>
    <name>AIWorkspaceDrawer</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/AIWorkspaceDrawer.qml" line="+27"/>
        <source>New Chat</source>
        <translation>新聊天</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Zador Evezadad</source>
        <translation>智能规划</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Extract Tasks…</source>
        <translation>提取任务…</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Search chats…</source>
        <translation>搜索对话…</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Clear Search</source>
        <translation>清空搜索</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+2"/>
        <source>Model &amp; API Settings</source>
        <translation>本地模型与外部 API 设置</translation>
    </message>
    <message>
        <location line="+63"/>
        <location line="+2"/>
        <source>Conversation Actions</source>
        <translation>对话操作</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Rename…</source>
        <translation>重命名…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delete Conversation</source>
        <translation>删除对话</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <location filename="../src/app/qml/AboutDialog.qml" line="+16"/>
        <source>About Tindrel</source>
        <translation>关于 Tindrel</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>A study planner for IB and IGCSE students. Your data stays on this device.</source>
        <translation>面向 IB 和 IGCSE 学生的学习规划工具。你的数据只保存在这台设备上。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>AcademicPlanningSection</name>
    <message>
        <location filename="../src/Profile/qml/AcademicPlanningSection.qml" line="+32"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Topics</source>
        <translation>主题</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Track syllabus mastery without predicting a final grade.</source>
        <translation>记录大纲的掌握程度，不预测最终成绩。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>No topics yet</source>
        <translation>还没有主题</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Grades</source>
        <translation>成绩</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>No grades yet</source>
        <translation>还没有成绩</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Unable to Save Changes</source>
        <translation>无法保存更改</translation>
    </message>
    <message>
        <location filename="../src/Profile/AcademicPlanningSection.cpp" line="+93"/>
        <source>Record results and follow the trend over time.</source>
        <translation>记录成绩，跟踪一段时间内的变化趋势。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current average: %@</source>
        <translation>当前平均：%@</translation>
    </message>
</context>
<context>
    <name>AcademicRecords</name>
    <message>
        <location filename="../src/Profile/AcademicRecords.cpp" line="+19"/>
        <source>Enter numbers for the scores and the mastery.</source>
        <translation>请为分数和掌握程度输入数字。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This topic was deleted while you were editing it.</source>
        <translation>在你编辑期间，这个主题已被删除。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This assessment was deleted while you were editing it.</source>
        <translation>在你编辑期间，这项评估已被删除。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unable to save changes: %1</source>
        <translation>无法保存更改：%1</translation>
    </message>
</context>
<context>
    <name>AcademicSectionHeader</name>
    <message>
        <location filename="../src/Profile/qml/AcademicSectionHeader.qml" line="+43"/>
        <source>Add %@</source>
        <translation>添加%@</translation>
    </message>
</context>
<context>
    <name>AppPaths</name>
    <message>
        <location filename="../src/Platform/AppPaths.cpp" line="+72"/>
        <source>“%1” is not a regular file and cannot be replaced.</source>
        <translation>“%1”不是普通文件，无法替换。</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>“%1” is a symbolic link and was not written over.</source>
        <translation>“%1”是一个符号链接，未被覆盖。</translation>
    </message>
</context>
<context>
    <name>AssessmentEditorForm</name>
    <message>
        <location filename="../src/Profile/AssessmentEditorForm.cpp" line="+87"/>
        <source>Edit Assessment</source>
        <translation>编辑评估</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add Assessment</source>
        <translation>添加评估</translation>
    </message>
</context>
<context>
    <name>AssessmentEditorView</name>
    <message>
        <location filename="../src/Profile/qml/AssessmentEditorView.qml" line="+36"/>
        <location line="+1"/>
        <source>Assessment Name</source>
        <translation>评估名称</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+9"/>
        <source>Assessment Type</source>
        <translation>评估类型</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Score</source>
        <translation>分数</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+4"/>
        <source>Earned Score</source>
        <translation>得分</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+4"/>
        <source>Maximum Score</source>
        <translation>满分</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+9"/>
        <location line="+1"/>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>AttendanceMetrics</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/AttendanceMetrics.qml" line="+21"/>
        <source>Attendance Rate</source>
        <translation>出勤率</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Attendance includes late arrivals; unrecorded lessons are excluded.</source>
        <translation>出勤率包含迟到，未记录的课程不计入。</translation>
    </message>
</context>
<context>
    <name>AttendanceStatus</name>
    <message>
        <location filename="../src/ManageBac/Pages/AttendanceStatus.cpp" line="+33"/>
        <source>Present</source>
        <translation>出席</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Late</source>
        <translation>迟到</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Absent</source>
        <translation>缺席</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Attendance Not Recorded</source>
        <translation>未记录出勤</translation>
    </message>
</context>
<context>
    <name>AttendanceView</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/AttendanceView.qml" line="+11"/>
        <source>Attendance</source>
        <translation>出勤</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No Attendance Records</source>
        <translation>没有出勤记录</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync ManageBac to read classroom attendance.</source>
        <translation>同步 ManageBac 以读取课堂出勤。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Class Attendance</source>
        <translation>课堂出勤</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Week</source>
        <translation>周</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Last Synced</source>
        <translation>上次同步</translation>
    </message>
</context>
<context>
    <name>AutomaticTaskBackup</name>
    <message>
        <location filename="../src/Tasks/Backup/AutomaticTaskBackup.cpp" line="+103"/>
        <source>The automatic backup could not be read as UTF-8 text.</source>
        <translation>无法将自动备份读取为 UTF-8 文本。</translation>
    </message>
</context>
<context>
    <name>BackupFiles</name>
    <message>
        <location filename="../src/Tasks/Backup/BackupFiles.cpp" line="+40"/>
        <source>The file “%1” could not be removed: %2</source>
        <translation>无法删除文件“%1”：%2</translation>
    </message>
</context>
<context>
    <name>BackupJson</name>
    <message>
        <location filename="../src/Tasks/Backup/BackupJson.cpp" line="+481"/>
        <location line="+11"/>
        <location filename="../src/Tasks/Backup/TaskBackupCodec.cpp" line="+140"/>
        <source>The value of “%1” is not a finite number and cannot be written.</source>
        <translation>“%1”的值不是有限数值，无法写入。</translation>
    </message>
</context>
<context>
    <name>BulkTaskActionsView</name>
    <message>
        <location filename="../src/Tasks/Bulk/qml/BulkTaskActionsView.qml" line="+48"/>
        <location line="+154"/>
        <location line="+8"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="-156"/>
        <source>Bulk Actions</source>
        <translation>批量操作</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Selected Tasks</source>
        <translation>已选任务</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+3"/>
        <source>Action</source>
        <translation>操作</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Repeat Scope</source>
        <translation>重复范围</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This Occurrence</source>
        <translation>仅此一次</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This and Future</source>
        <translation>此次及以后</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Entire Series</source>
        <translation>整个系列</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+2"/>
        <location line="+3"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+4"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+12"/>
        <location line="+2"/>
        <source>Planned Date</source>
        <translation>计划日期</translation>
    </message>
    <message>
        <location line="-12"/>
        <location line="+2"/>
        <source>Set Planned Date</source>
        <translation>设置计划日期</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+2"/>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="+45"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <location line="-1"/>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="+14"/>
        <source>Completing a task also completes its remaining subtasks.</source>
        <translation>完成任务时，其剩余的子任务也会一并完成。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete Selected Tasks?</source>
        <translation>删除所选任务？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This action can be undone immediately after deletion.</source>
        <translation>删除后可立即撤销此操作。</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="-8"/>
        <location line="+26"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Bulk/BulkTaskAction.cpp" line="-31"/>
        <source>Archive</source>
        <translation>归档</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Subject</source>
        <translation>更改科目</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Priority</source>
        <translation>更改优先级</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Planned Date</source>
        <translation>更改计划日期</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Archived tasks remain available in task history.</source>
        <translation>归档的任务仍可在任务历史中找到。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Deleted tasks remain in Recently Deleted until permanently removed.</source>
        <translation>删除的任务会保留在“最近删除”中，直到被永久移除。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>CalendarPreview</name>
    <message>
        <location filename="../src/Dashboard/qml/CalendarPreview.qml" line="+43"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Previous Month</source>
        <translation>上个月</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Next Month</source>
        <translation>下个月</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>No deadlines on this day.</source>
        <translation>这一天没有截止任务。</translation>
    </message>
</context>
<context>
    <name>CalendarPreviewSection</name>
    <message>
        <location filename="../src/Dashboard/qml/CalendarPreviewSection.qml" line="+29"/>
        <location line="+6"/>
        <source>Calendar Preview</source>
        <translation>日历预览</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Week</source>
        <translation>周</translation>
    </message>
</context>
<context>
    <name>CalendarTaskDetails</name>
    <message>
        <location filename="../src/Dashboard/qml/CalendarTaskDetails.qml" line="+91"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Task Description</source>
        <translation>任务描述</translation>
    </message>
</context>
<context>
    <name>ChatComposer</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatComposer.qml" line="+72"/>
        <source>Recognizing text locally (Tesseract OCR)…</source>
        <translation>正在本机识别文字（Tesseract OCR）…</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy Text</source>
        <translation>复制文字</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+1"/>
        <source>Remove Attachment</source>
        <translation>移除提取文字</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Ask anything about your tasks or study…</source>
        <translation>问问 Tindrel，了解任务或学习问题…</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>OCR Image or Extract File Text (text-only model)</source>
        <translation>识别图片 OCR 或提取 PDF/文本文字（仅传文字给模型）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OCR Image or Extract File Text</source>
        <translation>识别图片 OCR 或提取文件文字</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OCR Text from Image…</source>
        <translation>识别图片文字（OCR）…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OCR Image from Clipboard</source>
        <translation>识别剪贴板图片文字（OCR）</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extract Text from PDF / File…</source>
        <translation>提取 PDF / 文本文件文字…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Research a Task</source>
        <translation>根据任务查找资料</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>New Conversation</source>
        <translation>新对话</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Send</source>
        <translation>发送</translation>
    </message>
</context>
<context>
    <name>ChatFloatingSidebar</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatFloatingSidebar.qml" line="+50"/>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Close Sidebar</source>
        <translation>关闭侧栏</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Search subjects or chats…</source>
        <translation>搜索学科或对话…</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>New Chat</source>
        <translation>新聊天</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Projects</source>
        <translation>项目</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Rename…</source>
        <translation>重命名…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete Conversation</source>
        <translation>删除对话</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Restore Window Size</source>
        <translation>恢复浮窗大小</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Expand Floating Window</source>
        <translation>全屏展开浮窗</translation>
    </message>
</context>
<context>
    <name>ChatHeader</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatHeader.qml" line="+29"/>
        <source>Hide AI Sidebar</source>
        <translation>隐藏 AI 侧栏</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show AI Sidebar</source>
        <translation>显示 AI 侧栏</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Conversations</source>
        <translation>聊天记录</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>New Conversation</source>
        <translation>新对话</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Delete Conversation</source>
        <translation>删除当前对话</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Zador Evezadad</source>
        <translation>智能规划</translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+7"/>
        <location line="+1"/>
        <source>Delete Conversation</source>
        <comment>a saved conversation in the list</comment>
        <translation>删除对话</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Conversation Actions</source>
        <translation>对话操作</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Rename…</source>
        <translation>重命名…</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+71"/>
        <source>New Chat</source>
        <translation>新聊天</translation>
    </message>
    <message>
        <location line="-54"/>
        <source>Account &amp; Settings</source>
        <translation>账号与设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Account</source>
        <translation>账号</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Models &amp; API Settings…</source>
        <translation>模型与 API 设置…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Main Window</source>
        <translation>打开 Tindrel 主窗口</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ChatMessageBubble</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatMessageBubble.qml" line="+72"/>
        <source>Sources</source>
        <translation>参考来源</translation>
    </message>
</context>
<context>
    <name>ChatModePopup</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatModePopup.qml" line="+23"/>
        <source>Task Context &amp; Local Mode</source>
        <translation>本机对话上下文模式</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Web Search Mode</source>
        <translation>联网搜索模式</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Web Search</source>
        <translation>联网搜索</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This Conversation</source>
        <translation>当前对话</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>ChatModelPicker</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatModelPicker.qml" line="+21"/>
        <source>Switch AI Model or Import API</source>
        <translation>切换 AI 模型或导入外部 API</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Models &amp; Thinking</source>
        <translation>模型与思考模式</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Manage…</source>
        <translation>管理…</translation>
    </message>
</context>
<context>
    <name>ChatSetupCard</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatSetupCard.qml" line="+32"/>
        <source>Add Model Folder…</source>
        <translation>添加模型文件夹…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Add Service…</source>
        <translation>添加服务…</translation>
    </message>
</context>
<context>
    <name>ChatStatisticsPill</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/ChatStatisticsPill.qml" line="+17"/>
        <source>Context and Generation Details</source>
        <translation>查看上下文与生成详情</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Open Tasks</source>
        <translation>未完成任务</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Model Usage</source>
        <translation>模型用量</translation>
    </message>
</context>
<context>
    <name>CloseCreateButton</name>
    <message>
        <location filename="../src/Create/qml/CloseCreateButton.qml" line="+14"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CopyBlockButton</name>
    <message>
        <location filename="../src/Intelligence/Reply/qml/CopyBlockButton.qml" line="+16"/>
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>CreateNavigationBar</name>
    <message>
        <location filename="../src/Create/qml/CreateNavigationBar.qml" line="+28"/>
        <location line="+17"/>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>CreateTaskFormView</name>
    <message>
        <location filename="../src/Create/qml/CreateTaskFormView.qml" line="+71"/>
        <location line="+11"/>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>ManageBac Course</source>
        <translation>ManageBac 课程</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+9"/>
        <source>Unit</source>
        <translation>单元</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>No Unit</source>
        <translation>无单元</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Planned Date</source>
        <translation>计划日期</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plan For</source>
        <translation>计划于</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+113"/>
        <source>Reminders</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location line="-103"/>
        <location line="+110"/>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <location line="-101"/>
        <location line="+3"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+10"/>
        <source>Estimated Time</source>
        <translation>预计用时</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Track Progress</source>
        <translation>跟踪进度</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Progress Type</source>
        <translation>进度类型</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+4"/>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save Task</source>
        <translation>保存任务</translation>
    </message>
</context>
<context>
    <name>CreateTaskView</name>
    <message>
        <location filename="../src/Create/qml/CreateTaskView.qml" line="+70"/>
        <source>New Task</source>
        <translation>新建任务</translation>
    </message>
    <message>
        <location line="+24"/>
        <location line="+47"/>
        <source>Quick Create</source>
        <translation>快速创建</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Just add a title, subject, and date.</source>
        <translation>只需填写标题、科目和日期。</translation>
    </message>
</context>
<context>
    <name>CurriculumSelectionView</name>
    <message>
        <location filename="../src/Onboarding/qml/CurriculumSelectionView.qml" line="+36"/>
        <source>Choose Curriculum</source>
        <translation>选择课程体系</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>You can change this later.</source>
        <translation>之后可以随时更改。</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>CustomEntryDialog</name>
    <message>
        <location filename="../src/Components/CustomEntryDialog.qml" line="+106"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>DashboardCompletion</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardCompletion.qml" line="+17"/>
        <location line="+1"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DashboardResultsSection</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardResultsSection.qml" line="+33"/>
        <source>ManageBac Result</source>
        <translation>ManageBac 成绩</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>No ManageBac results yet</source>
        <translation>暂无 ManageBac 成绩</translation>
    </message>
    <message>
        <location line="+85"/>
        <location line="+6"/>
        <source>Show Less</source>
        <translation>收起</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+6"/>
        <source>View All</source>
        <translation>查看全部</translation>
    </message>
</context>
<context>
    <name>DashboardStateCards</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardStateCards.qml" line="+16"/>
        <location line="+55"/>
        <source>All Caught Up</source>
        <translation>全部完成</translation>
    </message>
    <message>
        <location line="-55"/>
        <source>Create first task</source>
        <translation>创建第一项任务</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No Tasks Yet</source>
        <translation>还没有任务</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start planning your learning journey.</source>
        <translation>开始规划你的学习旅程。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Click here to create your first task.</source>
        <translation>点击这里创建你的第一项任务。</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Every task is complete. Start your next plan whenever you are ready.</source>
        <translation>所有任务都已完成。准备好后就开始下一个计划吧。</translation>
    </message>
</context>
<context>
    <name>DashboardTaskRow</name>
    <message>
        <location filename="../src/Dashboard/qml/DashboardTaskRow.qml" line="+19"/>
        <source>Open task details</source>
        <translation>打开任务详情</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+61"/>
        <location line="+2"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
</context>
<context>
    <name>DownloadActivityState</name>
    <message>
        <location filename="../src/Intelligence/Models/ui/DownloadActivityState.cpp" line="+83"/>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>MB/s</source>
        <translation>MB/s</translation>
    </message>
</context>
<context>
    <name>EntranceFilmPainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceFilmPainter.cpp" line="+206"/>
        <location line="+6"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
</context>
<context>
    <name>EntranceHighwayPainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceHighwayPainter.cpp" line="+185"/>
        <source>· Medium</source>
        <translation>· 中</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Global Perspectives</source>
        <translation>全球视野</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+11"/>
        <source>/ 45</source>
        <translation>/ 45</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Learning Progress</source>
        <translation>学习进度</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>This Week     40 / 45 tasks</source>
        <translation>本周     40 / 45 项任务</translation>
    </message>
</context>
<context>
    <name>EntranceScenePainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceDesktopScenes.cpp" line="+18"/>
        <source>Calendar Preview</source>
        <translation>日历预览</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sep 21 – 27</source>
        <translation>9月21日 – 27日</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>MON</source>
        <translation>周一</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>TUE</source>
        <translation>周二</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>WED</source>
        <translation>周三</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>THU</source>
        <translation>周四</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>FRI</source>
        <translation>周五</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SAT</source>
        <translation>周六</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>SUN</source>
        <translation>周日</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+76"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+132"/>
        <location line="+53"/>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="-73"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+2"/>
        <source>In Progress</source>
        <translation>进行中</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+1"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Archived</source>
        <translation>已归档</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Task</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Course</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deadline</source>
        <translation>截止时间</translation>
    </message>
    <message>
        <location line="+38"/>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="+51"/>
        <source>Task Details</source>
        <translation>任务详情</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>COURSE</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ilse Varrow</source>
        <translation>Ilse Varrow</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Units</source>
        <translation>单元</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Learning Progress</source>
        <translation>学习进度</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sync ManageBac</source>
        <translation>同步 ManageBac</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Syncing your learning space</source>
        <translation>正在同步你的学习空间</translation>
    </message>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceScenePainter.cpp" line="-188"/>
        <source>Hello, Jorie</source>
        <translation>你好，Jorie</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Your learning, in motion</source>
        <translation>你的学习，动起来</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>CURRENT FOCUS</source>
        <translation>当前重点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Comparing Perspectives</source>
        <translation>比较观点</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Global Perspectives</source>
        <translation>全球视野</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your next milestone starts here.</source>
        <translation>你的下一个里程碑从这里开始。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Upcoming Tasks</source>
        <translation>即将到来的任务</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+4"/>
        <location line="+25"/>
        <source>Courses</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Timetable</source>
        <translation>课表</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ManageBac Connected</source>
        <translation>ManageBac 已连接</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Home</source>
        <translation>主页</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Attendance</source>
        <translation>考勤</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+36"/>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <location line="-34"/>
        <source>PLAN</source>
        <translation>计划</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
</context>
<context>
    <name>EntranceSharedObjectsPainter</name>
    <message>
        <location filename="../src/Onboarding/Entrance/EntranceSharedObjectsPainter.cpp" line="+108"/>
        <location line="+18"/>
        <source>Ilse Varrow</source>
        <translation>Ilse Varrow</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Global Perspectives</source>
        <translation>全球视野</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>New Task</source>
        <translation>新任务</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Compare two sources and decide
which perspective is more reliable.</source>
        <translation>比较两份资料，判断
哪种观点更可靠。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sep</source>
        <translation>9月</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>7:30 AM</source>
        <translation>上午 7:30</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>/ 9</source>
        <translation>/ 9</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>1</source>
        <translation>1</translation>
    </message>
</context>
<context>
    <name>ExternalAPIProfileEditor</name>
    <message>
        <location filename="../src/Intelligence/Settings/ExternalAPIProfileEditor.cpp" line="+140"/>
        <source>The key holds a line break or another control character. Paste the key alone.</source>
        <translation>密钥中含有换行符或其他控制字符。请只粘贴密钥本身。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A key would travel unencrypted over plain http. Use an https address, or this computer&apos;s own server.</source>
        <translation>密钥会经未加密的 http 明文传输。请改用 https 地址，或本机上的服务。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The key could not be stored, so nothing was saved: %1</source>
        <translation>密钥未能保存，因此没有保存任何内容：%1</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The connection test of “%1” failed: %2
Use it for the assistant anyway?</source>
        <translation>“%1”的连接测试失败：%2
仍要让助手使用它吗？</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>Connection succeeded</source>
        <translation>连接测试通过</translation>
    </message>
</context>
<context>
    <name>ExternalAPIProfileEditorSheet</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/ExternalAPIProfileEditorSheet.qml" line="+48"/>
        <source>Import Model API</source>
        <translation>导入外部模型 API</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Model API</source>
        <translation>编辑外部模型 API</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Provider Preset</source>
        <translation>模型服务预设</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Provider</source>
        <translation>服务商</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Connection</source>
        <translation>接口配置</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Display Name</source>
        <translation>显示名称</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Base URL (OpenAI-compatible)</source>
        <translation>接口 Base URL</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Model ID</source>
        <translation>模型名称 (Model ID)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>API Key (Optional for Ollama)</source>
        <translation>API Key（本机 Ollama 可留空）</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>API Key (stored in the system keyring)</source>
        <translation>API Key（安全保存至系统钥匙串）</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Auto-adapt proxy for international endpoints</source>
        <translation>国际接口自动适配 Clash / Stash / 系统代理</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Switch to this model after saving</source>
        <translation>保存后立即设为当前模型</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Keep Editing</source>
        <translation>继续编辑</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save Without Switching</source>
        <translation>保存但不切换</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save and Use</source>
        <translation>保存并使用</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Test Connection</source>
        <translation>测试连接</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>ExtraLearningPicker</name>
    <message>
        <location filename="../src/Components/ExtraLearningPicker.qml" line="+46"/>
        <source>Custom Extra Learning</source>
        <translation>自定义课外学习</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For example: Art Portfolio</source>
        <translation>例如：艺术作品集</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter an item to add to your learning space.</source>
        <translation>输入要添加到学习空间的项目。</translation>
    </message>
</context>
<context>
    <name>FeatureIntroView</name>
    <message>
        <location filename="../src/Onboarding/qml/FeatureIntroView.qml" line="+73"/>
        <source>Get Started</source>
        <translation>开始使用</translation>
    </message>
</context>
<context>
    <name>FormHeader</name>
    <message>
        <location filename="../src/Create/qml/FormHeader.qml" line="+35"/>
        <source>New Task</source>
        <translation>新建任务</translation>
    </message>
</context>
<context>
    <name>GradeDisplayMode</name>
    <message>
        <location filename="../src/Components/GradeEntry.cpp" line="+36"/>
        <source>Numbers</source>
        <translation>数字</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bar Chart</source>
        <translation>柱状图</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Line Chart</source>
        <translation>折线图</translation>
    </message>
</context>
<context>
    <name>GradeModePicker</name>
    <message>
        <location filename="../src/Components/GradeModePicker.qml" line="+8"/>
        <source>Grade Display</source>
        <translation>成绩显示方式</translation>
    </message>
</context>
<context>
    <name>GradeVisualization</name>
    <message>
        <location filename="../src/Components/GradeVisualization.qml" line="+31"/>
        <source>No comparable numeric scores yet</source>
        <translation>暂无可比较的数字成绩</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Bar Chart</source>
        <translation>柱状图</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Grade Trend</source>
        <translation>成绩趋势</translation>
    </message>
</context>
<context>
    <name>HelpArticleView</name>
    <message>
        <location filename="../src/Profile/qml/HelpArticleView.qml" line="+25"/>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>HelpCenterState</name>
    <message>
        <location filename="../src/Profile/HelpCenterState.cpp" line="+126"/>
        <source>Tindrel %@</source>
        <translation>Tindrel %@</translation>
    </message>
</context>
<context>
    <name>HomeAttendanceSection</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/HomeAttendanceSection.qml" line="+23"/>
        <source>Attendance</source>
        <translation>出勤</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Attendance Details</source>
        <translation>出勤详情</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Last 7 Days</source>
        <translation>最近 7 天</translation>
    </message>
</context>
<context>
    <name>HomeAttendanceState</name>
    <message>
        <location filename="../src/ManageBac/Pages/HomeAttendanceState.cpp" line="+33"/>
        <source>No lessons in the last 7 days.</source>
        <translation>过去 7 天没有课程。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync ManageBac to read classroom attendance.</source>
        <translation>同步 ManageBac 以读取课堂出勤。</translation>
    </message>
</context>
<context>
    <name>HomeDashboardView</name>
    <message>
        <location filename="../src/Dashboard/qml/HomeDashboardView.qml" line="+69"/>
        <source>Personal tasks and events will stay. Previous ManageBac content will be archived, and subjects will reset to the new curriculum defaults.</source>
        <translation>个人任务和活动会保留。之前的 ManageBac 内容将被归档，科目会重置为新课程体系的默认科目。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Switch Curriculum?</source>
        <translation>切换课程体系？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Upcoming Tasks</source>
        <translation>即将到来的任务</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Dates and Events</source>
        <translation>日期与活动</translation>
    </message>
</context>
<context>
    <name>HomeWeekCalendar</name>
    <message>
        <location filename="../src/Dashboard/qml/HomeWeekCalendar.qml" line="+25"/>
        <source>Previous Week</source>
        <translation>上一周</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Next Week</source>
        <translation>下一周</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>No tasks</source>
        <translation>没有任务</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
</context>
<context>
    <name>ImportRecovery</name>
    <message>
        <location filename="../src/Tasks/Backup/ImportRecovery.cpp" line="+308"/>
        <source>The recovery snapshot holds a date that cannot be written.</source>
        <translation>恢复快照中有无法写入的日期。</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The recovery snapshot could not be read because it is damaged or incomplete.</source>
        <translation>恢复快照已损坏或不完整，无法读取。</translation>
    </message>
</context>
<context>
    <name>ImportRecoveryControls</name>
    <message>
        <location filename="../src/Tasks/Backup/qml/ImportRecoveryControls.qml" line="+29"/>
        <source>Undo Latest Import</source>
        <translation>撤销最近一次导入</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+30"/>
        <source>Clear All Learning Data</source>
        <translation>清除全部学习数据</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Undo Latest Import?</source>
        <translation>撤销最近一次导入？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore all learning data to before the latest import or sync. Later learning-data edits will be replaced. Your name and avatar stay unchanged. ManageBac sync will be disconnected.</source>
        <translation>将全部学习数据恢复到最近一次导入或同步之前，之后对学习数据所做的修改将被替换。你的姓名和头像保持不变。ManageBac 同步将断开。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore Before Import</source>
        <translation>恢复到导入前</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Clear All Learning Data?</source>
        <translation>清除全部学习数据？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete all tasks, courses, units, grades, teachers, messages, timetable and attendance, including personal tasks and local recovery backups. Your name, avatar and appearance stay unchanged. Sync will be disconnected. Export a backup first.</source>
        <translation>将删除全部任务、课程、单元、成绩、老师、消息、课表和出勤记录，包括个人任务和本地恢复备份。你的姓名、头像和外观设置保持不变。同步将断开。请先导出备份。</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Unable to Save Changes</source>
        <translation>无法保存更改</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Backup/ImportRecoveryControlsState.cpp" line="+91"/>
        <source>Import Undone</source>
        <translation>已撤销导入</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your learning data is back as it was before the latest import or sync.</source>
        <translation>学习数据已恢复到最近一次导入或同步之前的状态。</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Learning Data Cleared</source>
        <translation>已清除学习数据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All tasks, courses and school data have been deleted from this computer.</source>
        <translation>所有任务、课程和学校数据已从这台电脑上删除。</translation>
    </message>
</context>
<context>
    <name>IntelligenceActiveMark</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceActiveMark.qml" line="+9"/>
        <source>Active</source>
        <translation>当前使用</translation>
    </message>
</context>
<context>
    <name>IntelligenceActivityRow</name>
    <message>
        <location filename="../src/Intelligence/UI/qml/IntelligenceActivityRow.qml" line="+30"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>IntelligenceChatView</name>
    <message>
        <location filename="../src/Intelligence/ChatWindow/qml/IntelligenceChatView.qml" line="+129"/>
        <source>Research study materials for your tasks</source>
        <translation>按任务联网查找参考资料</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Search public study resources for this task</source>
        <translation>为该任务检索公开学习资料（不发送私密备注）</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Local Model…</source>
        <translation>本地模型…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set Aside and Start Over</source>
        <translation>移到一旁并重新开始</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Shorten this message before sending.</source>
        <translation>请缩短消息或附件文字后再发送。</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Drop a PDF, text file or picture to read its text</source>
        <translation>拖入 PDF、文本文件或图片以提取其中的文字</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Rename Conversation</source>
        <translation>重命名对话</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Title</source>
        <translation>对话名称</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>IntelligenceCreateState</name>
    <message>
        <location filename="../src/Intelligence/Workspace/IntelligenceCreateState.cpp" line="+71"/>
        <source>Reading notice…</source>
        <translation>正在读取通知…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Extracting tasks…</source>
        <translation>正在提取任务…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Summarizing…</source>
        <translation>正在生成摘要…</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Task Draft</source>
        <translation>任务草稿</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>Choose Subject</source>
        <translation>选择科目</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Notices (%1)</source>
        <translation>通知 (%1)</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>The clipboard contains no text or image.</source>
        <translation>剪贴板中没有文本或图片。</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+14"/>
        <source>Only files on this computer can be read.</source>
        <translation>只能读取这台电脑上的文件。</translation>
    </message>
</context>
<context>
    <name>IntelligenceCreateView</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligenceCreateView.qml" line="+35"/>
        <source>Add with Intelligence</source>
        <translation>智能添加</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Notice</source>
        <translation>通知原文</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Notice Text</source>
        <translation>通知文本</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Paste a notice or write a task…</source>
        <translation>粘贴通知或输入任务…</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+163"/>
        <source>Import…</source>
        <translation>导入…</translation>
    </message>
    <message>
        <location line="-156"/>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+2"/>
        <source>Clear Notice</source>
        <translation>清空通知</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>This notice is too long. Shorten it before continuing.</source>
        <translation>通知太长，请缩短后继续。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Summary</source>
        <translation>摘要</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>No Tasks Found</source>
        <translation>未发现任务</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Review Before Creating</source>
        <translation>核对后创建</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Selected Tasks</source>
        <translation>已选任务</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Tasks awaiting review: </source>
        <translation>待核对任务：</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Local Model…</source>
        <translation>本地模型…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Edit Notice</source>
        <translation>编辑通知</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Create Selected Tasks</source>
        <translation>创建选中任务</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Summarize</source>
        <translation>摘要</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Extract Tasks</source>
        <translation>提取任务</translation>
    </message>
</context>
<context>
    <name>IntelligenceModelRow</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceModelRow.qml" line="+22"/>
        <source>Model Version</source>
        <translation>模型版本</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>Checking model…</source>
        <translation>正在检查模型…</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Verifying model…</source>
        <translation>正在校验模型…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Not Installed</source>
        <translation>未安装</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>In Use</source>
        <translation>当前使用</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resume</source>
        <translation>继续</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+3"/>
        <source>More Model Options</source>
        <translation>更多模型选项</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import Folder…</source>
        <translation>导入文件夹…</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+2"/>
        <source>Delete Model</source>
        <translation>删除模型</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Download Activity</source>
        <translation>下载活动</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Show Download Speed Chart</source>
        <translation>查看下载速度曲线</translation>
    </message>
</context>
<context>
    <name>IntelligenceModelSheet</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceModelSheet.qml" line="+41"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Local Model</source>
        <translation>本地模型</translation>
    </message>
</context>
<context>
    <name>IntelligencePlanPreview</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligencePlanPreview.qml" line="+16"/>
        <source>Plan Preview</source>
        <translation>计划预览</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Total Study Time</source>
        <translation>预计学习总时长</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Additional Sessions</source>
        <translation>没有新增时段</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Insufficient Time</source>
        <translation>时间不足</translation>
    </message>
</context>
<context>
    <name>IntelligencePlanningControl</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligencePlanningControl.qml" line="+34"/>
        <source>Optimize</source>
        <translation>优化计划</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Study Sessions</source>
        <translation>学习时段</translation>
    </message>
</context>
<context>
    <name>IntelligencePlanningState</name>
    <message>
        <location filename="../src/Intelligence/Workspace/IntelligencePlanningState.cpp" line="+164"/>
        <source>Preparing plan…</source>
        <translation>正在生成计划…</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Applying plan…</source>
        <translation>正在应用计划…</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Unsupported constraints: </source>
        <translation>暂不支持的限制：</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>The tasks could not be read, so the plan was not applied. Your study sessions were not changed.</source>
        <translation>无法读取任务，因此未应用此计划。你的学习时段没有更改。</translation>
    </message>
</context>
<context>
    <name>IntelligencePlanningView</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligencePlanningView.qml" line="+38"/>
        <source>Zador Evezadad</source>
        <translation>智能规划</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Schedule</source>
        <translation>安排范围</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Available Tasks</source>
        <translation>可安排任务</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plan For</source>
        <translation>安排时段</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Next 7 Days</source>
        <translation>未来 7 天</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+7"/>
        <source>Study Starts At</source>
        <translation>每日可开始时间</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+8"/>
        <source>Time Available Each Day</source>
        <translation>每日可用时长</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Additional Constraints</source>
        <translation>其他限制</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Example: keep Sunday free</source>
        <translation>例如：周日不安排</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Planning Request</source>
        <translation>计划调整要求</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Shorten your request before previewing the plan.</source>
        <translation>请缩短要求后再预览计划。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Plan Applied</source>
        <translation>已应用计划</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>On-device · %1 tasks available</source>
        <translation>本机规划 · %1 项可安排任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sent to %1 · %2 tasks available</source>
        <translation>发送至 %1 · %2 项可安排任务</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Extract Tasks…</source>
        <translation>提取任务…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Local Model…</source>
        <translation>本地模型…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Refresh Preview</source>
        <translation>刷新预览</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Apply Plan</source>
        <translation>应用计划</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preview Plan</source>
        <translation>预览计划</translation>
    </message>
</context>
<context>
    <name>IntelligencePriorityControl</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligencePriorityControl.qml" line="+48"/>
        <location line="+4"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>AI &amp; Local Assessment</source>
        <translation>AI 与本地判断</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Assessing priority…</source>
        <translation>正在评估优先级…</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Calculated Priority</source>
        <translation>计算优先级</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Local Rules</source>
        <translation>本地算法</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>AI Assessment</source>
        <translation>AI 判断</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Use Manual Priority</source>
        <translation>改为手动</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Use Automatic Priority</source>
        <translation>使用自动优先级</translation>
    </message>
</context>
<context>
    <name>IntelligencePriorityModel</name>
    <message>
        <location filename="../src/Intelligence/Settings/IntelligencePriorityModel.cpp" line="+129"/>
        <source>Not verified</source>
        <translation>未验证</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mandatory or important</source>
        <translation>必做或重要</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No explicit signal</source>
        <translation>无明确重要性说明</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Optional</source>
        <translation>选做</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Could not save the priority.</source>
        <translation>无法保存优先级。</translation>
    </message>
</context>
<context>
    <name>IntelligenceProposalSection</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/IntelligenceProposalSection.qml" line="+33"/>
        <source>Include Task</source>
        <translation>包含此任务</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Custom Type Name</source>
        <translation>自定义类型名称</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Estimated Minutes</source>
        <translation>预计分钟</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Has Deadline</source>
        <translation>有截止日期</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Original Date</source>
        <translation>日期原文</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Requirements</source>
        <translation>要求</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>I Have Reviewed These Fields</source>
        <translation>我已核对以上内容</translation>
    </message>
</context>
<context>
    <name>IntelligenceSettingsModel</name>
    <message>
        <location filename="../src/Intelligence/Settings/IntelligenceSettingsModel.cpp" line="+181"/>
        <source>No local model is installed yet: download one below or import a folder holding it.</source>
        <translation>尚未安装本地模型：请在下方下载，或导入存放模型的文件夹。</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Connected</source>
        <translation>连接成功</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>New version available (in use: %1)</source>
        <translation>发现新版本（当前使用：%1）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Older version (in use: %1)</source>
        <translation>较旧版本（当前已装更新版：%1）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In use: %1</source>
        <translation>当前使用：%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Update Model</source>
        <translation>更新模型</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch to Older Version</source>
        <translation>切换到旧版</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download</source>
        <translation>下载</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace Model</source>
        <translation>更换模型</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 · %2 · %3</source>
        <translation>%1 · %2 · %3</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Connecting to the download server…</source>
        <translation>正在连接下载服务器…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This build cannot download this model: it was built without the model files&apos; digests. Use “Import Folder…” in the ⋯ menu with your own copy instead.</source>
        <translation>此版本无法下载该模型：构建时未提供模型文件的摘要。请改用 ⋯ 菜单中的“导入文件夹…”，导入你自己的模型副本。</translation>
    </message>
    <message>
        <location line="+119"/>
        <source>Delete AI Model?</source>
        <translation>删除 AI 模型？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel the model download?</source>
        <translation>取消模型下载？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Replace the installed model?</source>
        <translation>更换已安装的模型？</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Only model files will be removed.</source>
        <translation>只删除模型文件，不影响任务和本机数据。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The downloaded files for this transfer will be removed. Any installed model will stay available.</source>
        <translation>将删除本次已下载的文件，不影响已经安装的模型。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The current model stays available until the new one has been downloaded and verified.</source>
        <translation>新模型下载并校验成功后才会替换旧模型。本机只保留一个版本。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete Model</source>
        <translation>删除模型</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel Download</source>
        <translation>取消下载</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Download and Replace</source>
        <translation>下载并更换</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Direct</source>
        <translation>直连</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sent to %1</source>
        <translation>发送至 %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On This Computer</source>
        <translation>仅在此电脑上</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>A newer model (v%1) is published. Update Tindrel to download it.</source>
        <translation>线上已发布新版模型 v%1，请先在「软件更新」升级 Tindrel。</translation>
    </message>
</context>
<context>
    <name>IntelligenceSettingsView</name>
    <message>
        <location filename="../src/Intelligence/Settings/qml/IntelligenceSettingsView.qml" line="+87"/>
        <source>Go Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Task Priority</source>
        <translation>任务优先级</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Priority Mode</source>
        <translation>优先级模式</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>On-Device System Model</source>
        <translation>系统端侧模型</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The system model runs on this computer and needs no key. Its availability is up to the operating system.</source>
        <translation>系统端侧模型在本机运行，无需密钥，可用性由操作系统决定。</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+61"/>
        <source>Use</source>
        <translation>设为当前</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>External &amp; Custom Model APIs</source>
        <translation>外部模型 API 导入（DeepSeek · GPT 等）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When an external model is selected, your messages and included task context are sent to that provider.</source>
        <translation>选择外部模型后，消息及随附的任务上下文将发送给该服务商。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import DeepSeek, OpenAI (GPT), Qwen, Kimi, GLM, Ollama, or any OpenAI-compatible API. Keys are stored in the system keyring.</source>
        <translation>支持导入 DeepSeek、OpenAI (GPT)、通义千问、Kimi、智谱 GLM、本机 Ollama 或任意 OpenAI 兼容接口；密钥安全存于系统钥匙串。</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <location line="+34"/>
        <location line="+1"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+1"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Import Model API…</source>
        <translation>导入外部模型 API…</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Installed on This Computer</source>
        <translation>此电脑上的离线模型</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tindrel Local Engine</source>
        <translation>Tindrel 本机离线模型</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Use Local Model</source>
        <translation>切换回本机模型</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Privacy &amp; Network</source>
        <translation>隐私与网络</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>AI Processing</source>
        <translation>AI 处理</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Download Route</source>
        <translation>下载代理</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Web Search (Optional)</source>
        <translation>联网搜索（可选）</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Built-in Search Sources</source>
        <translation>内置免密钥检索源</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bing · Baidu Baike · Google · Wikipedia · OpenAlex</source>
        <translation>必应 · 百度百科 · Google · 维基百科 · OpenAlex</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Google Custom Search API Key (Optional)</source>
        <translation>Google 搜索 API Key（可选，完整全网搜索）</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Google Search Engine ID / CX (Optional)</source>
        <translation>Google 搜索引擎 ID / CX（可选）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Tavily API Key (Optional)</source>
        <translation>Tavily API 密钥（可选，实时全网检索）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Brave Search API Key (Optional)</source>
        <translation>Brave Search API 密钥（可选）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bing China and Baidu Baike connect directly in mainland China; Google, Wikipedia, and global Bing automatically adapt to your system or Clash/Stash proxy.</source>
        <translation>必应中国与百度百科支持国内直连；Google、维基百科与国际必应自动适配系统及 Clash / Stash 代理。联网搜索默认关闭，仅发送脱敏查询词。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Storage</source>
        <translation>存储空间</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Model Cache</source>
        <translation>模型缓存</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Clear Cache</source>
        <translation>清理缓存</translation>
    </message>
</context>
<context>
    <name>IntelligenceWorkspaceServices</name>
    <message>
        <location filename="../src/Intelligence/Workspace/IntelligenceWorkspaceServices.cpp" line="+99"/>
        <source>Not Set</source>
        <translation>未设置</translation>
    </message>
</context>
<context>
    <name>LearningProgressCard</name>
    <message>
        <location filename="../src/Dashboard/qml/LearningProgressCard.qml" line="+14"/>
        <source>Learning Progress</source>
        <translation>学习进度</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Subject Progress</source>
        <translation>科目进度</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Task Completion</source>
        <translation>任务完成情况</translation>
    </message>
</context>
<context>
    <name>MacAccountMenu</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacAccountMenu.qml" line="+41"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+,</source>
        <translation>Ctrl+,</translation>
    </message>
</context>
<context>
    <name>MacAccountSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacAccountSettingsTab.qml" line="+24"/>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+7"/>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+7"/>
        <source>Curriculum</source>
        <translation>课程体系</translation>
    </message>
</context>
<context>
    <name>MacAppearanceSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacAppearanceSettingsTab.qml" line="+16"/>
        <location line="+4"/>
        <source>Display Mode</source>
        <translation>显示模式</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+2"/>
        <location line="+9"/>
        <source>Accent Color</source>
        <translation>强调色</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Reset Appearance</source>
        <translation>恢复默认外观</translation>
    </message>
</context>
<context>
    <name>MacBackupFileReader</name>
    <message>
        <location filename="../src/Desktop/Settings/MacBackupFileReader.cpp" line="+14"/>
        <source>The file no longer exists.</source>
        <translation>该文件已不存在。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The chosen item is not a file.</source>
        <translation>所选项目不是文件。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file is larger than %1, more than a Tindrel backup holds.</source>
        <translation>该文件大于 %1，超出了 Tindrel 备份的大小。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file could not be opened: %1</source>
        <translation>无法打开该文件：%1</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>The file could not be read: %1</source>
        <translation>无法读取该文件：%1</translation>
    </message>
</context>
<context>
    <name>MacCourseDetailView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacCourseDetailView.qml" line="+24"/>
        <source>Courses</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+65"/>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="-64"/>
        <location line="+33"/>
        <source>Units</source>
        <translation>单元</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>Level</source>
        <translation>级别</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Teachers</source>
        <translation>教师</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>No tasks</source>
        <translation>没有任务</translation>
    </message>
</context>
<context>
    <name>MacCoursesWorkspaceView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacCoursesWorkspaceView.qml" line="+29"/>
        <location line="+2"/>
        <source>Courses</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Timetable</source>
        <translation>课程表</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Connect or sync ManageBac</source>
        <translation>连接或同步 ManageBac</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>No Imported Courses</source>
        <translation>没有导入的课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect ManageBac and sync to read your student courses.</source>
        <translation>连接 ManageBac 并同步以读取你的学生课程。</translation>
    </message>
</context>
<context>
    <name>MacDataSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacDataSettingsTab.qml" line="+18"/>
        <source>Task Storage</source>
        <translation>任务存储</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Backup</source>
        <translation>导出备份</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Import Backup</source>
        <translation>导入备份</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Restore Automatic Backup</source>
        <translation>恢复自动备份</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reading the backup…</source>
        <translation>正在读取备份…</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A backup holds your tasks with their checklists, links, reminders and grades, and your courses, units, topics and assessments. It leaves out school messages, teachers, the timetable, attendance, writing projects, AI chats and your settings.</source>
        <translation>备份包含你的任务（连同清单、链接、提醒和成绩），以及课程、单元、主题和评估。学校消息、教师、课表、考勤、写作项目、AI 对话和设置不包含在内。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Backups stay under your control and are saved only where you choose.</source>
        <translation>备份由你掌控，只会保存到你选择的位置。</translation>
    </message>
</context>
<context>
    <name>MacDeletedTaskUndoBanner</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacDeletedTaskUndoBanner.qml" line="+39"/>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Window/MacMainWindowState.cpp" line="+301"/>
        <source>Deleted tasks: %@</source>
        <translation>已删除 %@ 个任务</translation>
    </message>
</context>
<context>
    <name>MacDestination</name>
    <message>
        <location filename="../src/Desktop/Window/MacDestination.cpp" line="+62"/>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Courses</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Attendance</source>
        <translation>出勤</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
</context>
<context>
    <name>MacGeneralSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacGeneralSettingsTab.qml" line="+24"/>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>App</source>
        <translation>应用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Import Recovery</source>
        <translation>导入恢复</translation>
    </message>
    <message>
        <location line="-20"/>
        <source>Writing Process</source>
        <translation>写作过程</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>Count key presses while recording</source>
        <translation>录制时统计键盘敲击次数</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Tindrel counts how many keys you press in any window of this X11 desktop while a writing project records: the number only, never which keys or what you type. Turn it off at any time; counts already recorded stay in their projects.</source>
        <translation>写作项目录制期间，Tindrel 会统计你在本 X11 桌面任意窗口中按键的次数：只记录次数，绝不记录按了哪些键或输入的内容。你可以随时关闭；已记录的次数仍保留在各自的项目中。</translation>
    </message>
</context>
<context>
    <name>MacHomeAttendanceDestination</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacHomeAttendanceDestination.qml" line="+18"/>
        <source>Attendance</source>
        <translation>出勤</translation>
    </message>
</context>
<context>
    <name>MacHomePlanningDestination</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacHomePlanningDestination.qml" line="+22"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
</context>
<context>
    <name>MacImportOptionsDialog</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacImportOptionsDialog.qml" line="+16"/>
        <source>Import Backup</source>
        <translation>导入备份</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Skip Duplicates</source>
        <translation>跳过重复项</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overwrite Matching Tasks</source>
        <translation>覆盖匹配的任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import All as New</source>
        <translation>全部作为新任务导入</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MacMainToolbar</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacMainToolbar.qml" line="+37"/>
        <source>Toggle Sidebar</source>
        <translation>显示或隐藏边栏</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>New Task</source>
        <translation>新建任务</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Unpin Task</source>
        <translation>取消置顶任务</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Pin Task</source>
        <translation>置顶任务</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>MacManageBacSettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacManageBacSettingsTab.qml" line="+24"/>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>School</source>
        <translation>学校</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last Sync</source>
        <translation>上次同步</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Use the Courses workspace to connect or sync ManageBac.</source>
        <translation>请在“课程”工作区连接或同步 ManageBac。</translation>
    </message>
</context>
<context>
    <name>MacMenuBarView</name>
    <message>
        <location filename="../src/Desktop/Tray/qml/MacMenuBarView.qml" line="+53"/>
        <source>Tindrel</source>
        <translation>Tindrel</translation>
    </message>
    <message>
        <location line="+44"/>
        <location line="+10"/>
        <source>Open Tindrel</source>
        <translation>打开 Tindrel</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Open Tasks</source>
        <translation>未完成任务</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No Upcoming Tasks</source>
        <translation>没有待办任务</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Quick Sync</source>
        <translation>快速同步</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Full Sync</source>
        <translation>完整同步</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connect Account</source>
        <translation>连接账户</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Last Sync</source>
        <translation>上次同步</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Quit Tindrel</source>
        <translation>退出 Tindrel</translation>
    </message>
</context>
<context>
    <name>MacPinnedTaskRow</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacPinnedTaskRow.qml" line="+57"/>
        <source>Unpin Task</source>
        <translation>取消置顶任务</translation>
    </message>
</context>
<context>
    <name>MacPlanningView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacPlanningView.qml" line="+110"/>
        <location line="+39"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Workspaces/MacPlanningLayout.cpp" line="+11"/>
        <source>Overdue</source>
        <translation>已逾期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Due Today</source>
        <translation>今天截止</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned Today</source>
        <translation>今天计划</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Workspaces/MacPlanningState.cpp" line="+130"/>
        <source>Nothing Planned Today</source>
        <translation>今天没有计划</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No tasks this week</source>
        <translation>本周没有任务</translation>
    </message>
</context>
<context>
    <name>MacProfileView</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacProfileView.qml" line="+41"/>
        <location line="+3"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <location line="+11"/>
        <location filename="../src/Desktop/Window/MacProfileState.cpp" line="+57"/>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+7"/>
        <location line="+1"/>
        <source>Name</source>
        <translation>姓名</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+8"/>
        <source>Curriculum</source>
        <translation>课程体系</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Your profile stays on this device.</source>
        <translation>你的个人资料仅保存在这台设备上。</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+35"/>
        <source>Change Profile Photo</source>
        <translation>更换头像</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Choose from Pictures</source>
        <translation>从图片文件夹选择</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Choose Image File</source>
        <translation>选择图像文件</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+13"/>
        <source>Use Initials</source>
        <translation>使用姓名缩写</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)</source>
        <translation>图像 (*.png *.jpg *.jpeg *.gif *.bmp *.webp *.tif *.tiff *.heic)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Avatar Update Failed</source>
        <translation>头像更新失败</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Window/MacProfileState.cpp" line="+6"/>
        <source>Learning Space</source>
        <translation>学习空间</translation>
    </message>
</context>
<context>
    <name>MacQuitRequest</name>
    <message>
        <location filename="../src/Desktop/Window/MacQuitRequest.cpp" line="+7"/>
        <source>Stop the recording and quit?</source>
        <translation>要停止录制并退出吗？</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>“%1” is being recorded. Quitting Tindrel stops the recording; the screenshots taken so far are kept.</source>
        <translation>正在录制「%1」。退出 Tindrel 将停止录制，已采集的截图会保留。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Stop Recording and Quit</source>
        <translation>停止录制并退出</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Keep Recording</source>
        <translation>继续录制</translation>
    </message>
</context>
<context>
    <name>MacSettingsView</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacSettingsView.qml" line="+167"/>
        <location line="+10"/>
        <source>JSON files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Settings/MacBackupSettingsState.cpp" line="+55"/>
        <source>backup_failure_format</source>
        <translation>%@</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>The local data is not open yet.</source>
        <translation>本地数据尚未打开。</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>task_count_format</source>
        <translation>本机已存 %&apos;lld 个任务</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>backup_import_preview_format</source>
        <translation>备份中有 %&apos;lld 个任务，其中 %&apos;lld 个与现有任务匹配。要如何导入？</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+29"/>
        <source>Backup Failed</source>
        <translation>备份失败</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/Desktop/Workspaces/MacTaskActions.cpp" line="+180"/>
        <source>Backups are saved only to folders on this computer.</source>
        <translation>备份只能保存到这台电脑上的文件夹。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Backup Saved</source>
        <translation>备份已保存</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your task backup has been saved to the location you chose.</source>
        <translation>你的任务备份已保存到所选位置。</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+7"/>
        <source>Restore Failed</source>
        <translation>恢复失败</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Import Complete</source>
        <translation>导入完成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backup_import_result_format</source>
        <translation>已导入 %&apos;lld 个任务，跳过 %&apos;lld 个重复项。</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Settings/MacSchoolConnectionSettingsState.cpp" line="+52"/>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not Connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Settings/MacSettingsState.cpp" line="+45"/>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ManageBac</source>
        <translation>ManageBac</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel AI</source>
        <translation>Tindrel AI</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
</context>
<context>
    <name>MacSidebar</name>
    <message>
        <location filename="../src/Desktop/Window/qml/MacSidebar.qml" line="+38"/>
        <source>Pinned Tasks</source>
        <translation>置顶任务</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Tindrel</source>
        <translation>Tindrel</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+3"/>
        <source>Search Tasks</source>
        <translation>搜索任务</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Sidebar</source>
        <translation>边栏</translation>
    </message>
    <message>
        <location line="+128"/>
        <source>Help and Feedback</source>
        <translation>帮助与反馈</translation>
    </message>
    <message>
        <location filename="../src/Desktop/Window/MacSidebarState.cpp" line="+119"/>
        <source>Planning</source>
        <translation>规划</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Profile</source>
        <translation>个人资料</translation>
    </message>
</context>
<context>
    <name>MacSoftwareUpdateSettings</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacSoftwareUpdateSettings.qml" line="+32"/>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last Checked</source>
        <translation>上次检查</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Check for Updates…</source>
        <translation>检查更新…</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>This build has no update channel.</source>
        <translation>此版本没有更新渠道。</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+8"/>
        <source>Automatically Check for Updates</source>
        <translation>自动检查更新</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+8"/>
        <source>Download Updates Automatically</source>
        <translation>自动下载更新</translation>
    </message>
</context>
<context>
    <name>MacTaskActions</name>
    <message>
        <location filename="../src/Desktop/Workspaces/MacTaskActions.cpp" line="-96"/>
        <source>Task Details</source>
        <translation>任务详情</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Restore Task</source>
        <translation>恢复任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete Permanently</source>
        <translation>永久删除</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unpin Task</source>
        <translation>取消置顶任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pin Task</source>
        <translation>置顶任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find Study Resources with AI</source>
        <translation>AI 查找参考资料</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mark Incomplete</source>
        <translation>标记为未完成</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Selected JSON</source>
        <translation>导出选中任务 JSON</translation>
    </message>
</context>
<context>
    <name>MacTaskDisplaySettingsTab</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/MacTaskDisplaySettingsTab.qml" line="+16"/>
        <source>Task Display</source>
        <translation>任务显示</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+7"/>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+7"/>
        <source>Sort</source>
        <translation>排序</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Show Completed Tasks</source>
        <translation>显示已完成任务</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Show Progress Percentage</source>
        <translation>显示进度百分比</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+5"/>
        <source>Show Task Notes</source>
        <translation>显示任务备注</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Reset Task Display</source>
        <translation>恢复默认任务显示</translation>
    </message>
</context>
<context>
    <name>MacTaskTable</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacTaskTable.qml" line="+19"/>
        <source>Task</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ManageBac Result</source>
        <translation>ManageBac 成绩</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned Date</source>
        <translation>计划日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>—</source>
        <translation>—</translation>
    </message>
</context>
<context>
    <name>MacTaskWorkspaceView</name>
    <message>
        <location filename="../src/Desktop/Workspaces/qml/MacTaskWorkspaceView.qml" line="+102"/>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>All Tasks</source>
        <translation>全部任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Personal</source>
        <translation>个人</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Current Subject</source>
        <translation>当前科目</translation>
    </message>
    <message numerus="yes">
        <location line="+7"/>
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n 个任务</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All Subjects</source>
        <translation>全部科目</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Active</source>
        <translation>进行中</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Archived</source>
        <translation>已归档</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recently Deleted</source>
        <translation>最近删除</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Connect or sync ManageBac</source>
        <translation>连接或同步 ManageBac</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export JSON</source>
        <translation>导出 JSON</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export selected tasks as JSON</source>
        <translation>将所选任务导出为 JSON</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>No Results for “%1”</source>
        <translation>没有“%1”的结果</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No Tasks Yet</source>
        <translation>还没有任务</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check the spelling or try a new search.</source>
        <translation>请检查拼写或尝试新的搜索。</translation>
    </message>
    <message numerus="yes">
        <location line="+51"/>
        <source>Apply to %n selected task(s)?</source>
        <translation>
            <numerusform>应用到 %n 个所选任务？</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The action changes every selected task that the filters show.</source>
        <translation>此操作会更改筛选条件下显示的每个所选任务。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>JSON files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Failed</source>
        <translation>导出失败</translation>
    </message>
</context>
<context>
    <name>MacUpdateTransferView</name>
    <message>
        <location filename="../src/Desktop/Update/ui/MacUpdateTransferView.qml" line="+92"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <location filename="../src/app/qml/Main.qml" line="+15"/>
        <source>Tindrel</source>
        <translation>Tindrel</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>New Task</source>
        <translation>新建任务</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Settings…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Quit Tindrel</source>
        <translation>退出 Tindrel</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Help</source>
        <translation>帮助(&amp;H)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>About Tindrel</source>
        <translation>关于 Tindrel</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Check for Updates…</source>
        <translation>检查更新…</translation>
    </message>
</context>
<context>
    <name>ManageBacAutomaticSyncHost</name>
    <message>
        <location filename="../src/ManageBac/Sync/ManageBacAutomaticSyncHost.cpp" line="+109"/>
        <location line="+2"/>
        <source>The ManageBac connection changed during the sync.</source>
        <translation>同步期间 ManageBac 连接已更改。</translation>
    </message>
</context>
<context>
    <name>ManageBacConnectionError</name>
    <message>
        <location filename="../src/ManageBac/ManageBacConnectionError.cpp" line="+9"/>
        <source>Import failed. Existing data was preserved.</source>
        <translation>导入失败，现有数据已保留。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This page is not an official ManageBac page.</source>
        <translation>此页面不是 ManageBac 官方页面。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your ManageBac session has expired. Please connect again.</source>
        <translation>你的 ManageBac 登录已过期，请重新连接。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ManageBac changed this page, so syncing was paused without changing your tasks.</source>
        <translation>ManageBac 更改了此页面，同步已暂停，你的任务未被更改。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tindrel could not read the ManageBac response.</source>
        <translation>Tindrel 无法读取 ManageBac 的响应。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connection cancelled.</source>
        <translation>连接已取消。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The ManageBac site could not be reached. Check your internet connection and try again.</source>
        <translation>无法连接 ManageBac 网站。请检查网络连接后重试。</translation>
    </message>
</context>
<context>
    <name>ManageBacConnectionFlowState</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacConnectionFlowState.cpp" line="+135"/>
        <source>The local data is not open.</source>
        <translation>本地数据尚未打开。</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>The sync finished, but the saved ManageBac connection could not be read. Your imported data is kept; connect again from the ManageBac settings.</source>
        <translation>同步已完成，但无法读取已保存的 ManageBac 连接。已导入的数据会保留；请在 ManageBac 设置中重新连接。</translation>
    </message>
    <message>
        <location line="+92"/>
        <location line="+7"/>
        <source>Official Sign In</source>
        <translation>官方登录</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>ManageBac Sync</source>
        <translation>ManageBac 同步</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Preparing Connection</source>
        <translation>正在准备连接</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checking Account</source>
        <translation>正在验证账户</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Courses</source>
        <translation>正在读取课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Identifying Curriculum</source>
        <translation>正在识别课程体系</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Teachers and Units</source>
        <translation>正在读取教师和单元</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Tasks and Deadlines</source>
        <translation>正在读取任务和截止日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Teacher Instructions</source>
        <translation>正在读取教师说明</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading Messages and Timetable</source>
        <translation>正在读取消息和课表</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepare Local Update</source>
        <translation>准备本地更新</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Updating Tindrel</source>
        <translation>正在更新 Tindrel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sign In Required</source>
        <translation>需要登录</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync Paused</source>
        <translation>同步已暂停</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quick Sync Complete</source>
        <translation>快速同步完成</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Full Sync Complete</source>
        <translation>完整同步完成</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Your ManageBac session has expired. Please connect again.</source>
        <translation>你的 ManageBac 登录已过期，请重新连接。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Read %lld courses: %lld new tasks, %lld tasks refreshed.</source>
        <translation>已读取 %lld 门课程：新增 %lld 个任务，刷新 %lld 个任务。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reading course tasks, teachers, units, messages and timetable.</source>
        <translation>正在读取课程任务、教师、单元、消息和课表。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refreshing task lists, current messages and this week&apos;s timetable.</source>
        <translation>正在刷新任务列表、当前消息和本周课表。</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%lld / %lld</source>
        <translation>%lld / %lld</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Sync Mode</source>
        <translation>同步方式</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Courses Read</source>
        <translation>已读取课程</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Units Read</source>
        <translation>已读取单元</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not Rescanned</source>
        <translation>未重新读取</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>New Tasks</source>
        <translation>新任务</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tasks Refreshed</source>
        <translation>已刷新任务</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Messages Read</source>
        <translation>已读取消息</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Lessons Read</source>
        <translation>已读取课节</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Synced Week Attendance</source>
        <translation>同步周出勤</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Needs Review</source>
        <translation>待检查</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The class list names %lld courses, more than the %lld one sync reads: the first %lld were read.</source>
        <translation>课程列表列出了 %lld 门课程，超过一次同步可读取的 %lld 门：已读取前 %lld 门。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The sync stopped after %lld minutes, the longest one sync may read: what it read by then was saved, and the pages left unread keep their earlier data.</source>
        <translation>同步在 %lld 分钟后停止，这是一次同步可读取的最长时间：此前读取的内容已保存，未读取的页面保留原有数据。</translation>
    </message>
</context>
<context>
    <name>ManageBacConnectionFlowView</name>
    <message>
        <location filename="../src/ManageBac/Connection/qml/ManageBacConnectionFlowView.qml" line="+61"/>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+314"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="-307"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location line="+97"/>
        <source>Sync Results</source>
        <translation>同步结果</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>Courses Read</source>
        <translation>已读取课程</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+8"/>
        <source>Sync Progress</source>
        <translation>同步进度</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Synced Week Attendance</source>
        <translation>同步周出勤</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Connect Again</source>
        <translation>重新连接</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Skipping keeps existing data for this item.</source>
        <translation>跳过后将保留此项的现有数据。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Skip This Item</source>
        <translation>跳过此项</translation>
    </message>
    <message>
        <location line="-126"/>
        <source>Skipped Items</source>
        <translation>已跳过的项目</translation>
    </message>
</context>
<context>
    <name>ManageBacCourseContent</name>
    <message>
        <location filename="../src/ManageBac/Pages/ManageBacCourseContent.cpp" line="+45"/>
        <source>ManageBac progress</source>
        <translation>ManageBac 进度</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel task progress</source>
        <translation>Tindrel 任务进度</translation>
    </message>
</context>
<context>
    <name>ManageBacCourseDetailView</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/ManageBacCourseDetailView.qml" line="+57"/>
        <source>Courses</source>
        <translation>课程</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>ManageBac</source>
        <translation>ManageBac</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+119"/>
        <source>Tasks</source>
        <translation>任务</translation>
    </message>
    <message>
        <location line="-118"/>
        <location line="+151"/>
        <source>Units</source>
        <translation>单元</translation>
    </message>
    <message>
        <location line="-145"/>
        <source>Teachers</source>
        <translation>教师</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>ManageBac Source</source>
        <translation>ManageBac 来源</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This course is read from ManageBac and stored only in Tindrel on this device.</source>
        <translation>此课程读取自 ManageBac，仅保存在本设备的 Tindrel 中。</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>No Units Found</source>
        <translation>未找到单元</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync again after your school publishes units in ManageBac.</source>
        <translation>学校在 ManageBac 发布单元后请再次同步。</translation>
    </message>
</context>
<context>
    <name>ManageBacMessageList</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/ManageBacMessageList.qml" line="+25"/>
        <source>No Messages</source>
        <translation>没有消息</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messages visible to your student account will appear after a sync.</source>
        <translation>同步后，你的学生账户可见的消息将显示在这里。</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+5"/>
        <source>Mark All as Read</source>
        <translation>全部标为已读</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Mark as Read</source>
        <translation>标为已读</translation>
    </message>
</context>
<context>
    <name>ManageBacMessageListState</name>
    <message>
        <location filename="../src/ManageBac/Pages/ManageBacMessageListState.cpp" line="+103"/>
        <source>Tindrel could not open this message&apos;s page: no web browser answered.</source>
        <translation>Tindrel 无法打开此消息的页面：没有网页浏览器响应。</translation>
    </message>
</context>
<context>
    <name>ManageBacSettingsState</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacSettingsState.cpp" line="+79"/>
        <source>Updated</source>
        <translation>更新时间</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sync Mode</source>
        <translation>同步方式</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Full Sync</source>
        <translation>上次完整同步</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stored Courses</source>
        <translation>已存储课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tasks Read</source>
        <translation>已读取任务</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Skipped Items</source>
        <translation>已跳过的项目</translation>
    </message>
</context>
<context>
    <name>ManageBacSettingsView</name>
    <message>
        <location filename="../src/ManageBac/Connection/qml/ManageBacSettingsView.qml" line="+51"/>
        <source>ManageBac</source>
        <translation>ManageBac</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Import Recovery</source>
        <translation>导入恢复</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sync Mode</source>
        <translation>同步方式</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+5"/>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+5"/>
        <source>Timetable</source>
        <translation>课表</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+43"/>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <location line="-36"/>
        <source>Connect Account</source>
        <translation>连接账户</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Import courses and tasks from the official ManageBac website.</source>
        <translation>从 ManageBac 官方网站导入课程和任务。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Last Sync</source>
        <translation>上次同步</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Disconnect ManageBac?</source>
        <translation>断开 ManageBac？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your imported tasks will stay in Tindrel. The ManageBac login session will be removed.</source>
        <translation>已导入的任务会保留在 Tindrel 中。ManageBac 登录会话将被移除。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>ManageBacSyncMode</name>
    <message>
        <location filename="../src/ManageBac/ManageBacSyncMode.h" line="+30"/>
        <source>Quick Sync</source>
        <translation>快速同步</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Full Sync</source>
        <translation>完整同步</translation>
    </message>
</context>
<context>
    <name>ManageBacSyncPresentation</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacConnectionFlowState.cpp" line="-43"/>
        <location filename="../src/ManageBac/ManageBacSyncPresentation.cpp" line="+44"/>
        <source>Not Read</source>
        <translation>未读取</translation>
    </message>
    <message>
        <location filename="../src/ManageBac/ManageBacSyncPresentation.cpp" line="-18"/>
        <source>Verify student account</source>
        <translation>验证学生账户</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read courses</source>
        <translation>读取课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Identify curriculum</source>
        <translation>识别课程体系</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read teachers and units</source>
        <translation>读取教师和单元</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read tasks and deadlines</source>
        <translation>读取任务和截止日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read messages and timetable</source>
        <translation>读取消息和课表</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepare Local Update</source>
        <translation>准备本地更新</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save Changes</source>
        <translation>保存更改</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Finish sync</source>
        <translation>完成同步</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Attendance Not Recorded</source>
        <translation>未记录出勤</translation>
    </message>
</context>
<context>
    <name>ManageBacTaskResult</name>
    <message>
        <location filename="../src/Components/ManageBacTaskResult.cpp" line="+135"/>
        <source>ManageBac Result</source>
        <translation>ManageBac 成绩</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
</context>
<context>
    <name>ManageBacTaskResultPanel</name>
    <message>
        <location filename="../src/Components/ManageBacTaskResultPanel.qml" line="+28"/>
        <source>ManageBac Result</source>
        <translation>ManageBac 成绩</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>ManageBac Grade</source>
        <translation>ManageBac 等级</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Score</source>
        <translation>得分</translation>
    </message>
</context>
<context>
    <name>ManageBacTimetableList</name>
    <message>
        <location filename="../src/ManageBac/Pages/qml/ManageBacTimetableList.qml" line="+19"/>
        <source>No Timetable</source>
        <translation>没有课程表</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A timetable appears only when your school enables it in ManageBac.</source>
        <translation>只有学校在 ManageBac 中启用课程表后才会显示。</translation>
    </message>
</context>
<context>
    <name>ManageBacWebSession</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacConnectionFlowState.cpp" line="-2"/>
        <location filename="../src/ManageBac/Sync/ManageBacWebSession.cpp" line="+40"/>
        <source>Messages</source>
        <translation>消息</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/ManageBac/Sync/ManageBacWebSession.cpp" line="+5"/>
        <source>Timetable</source>
        <translation>课表</translation>
    </message>
    <message>
        <location filename="../src/ManageBac/Sync/ManageBacWebSession.cpp" line="+591"/>
        <source>Tindrel did not open %1: sign-in pages must use a secure (https) address.</source>
        <translation>Tindrel 未打开 %1：登录页面必须使用安全的 (https) 地址。</translation>
    </message>
</context>
<context>
    <name>ManageBacWebViewItem</name>
    <message>
        <location filename="../src/ManageBac/Connection/ManageBacWebViewItem.cpp" line="+98"/>
        <source>Official Sign In</source>
        <translation>官方登录</translation>
    </message>
</context>
<context>
    <name>MilestoneEditorRow</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/MilestoneEditorRow.qml" line="+29"/>
        <source>Milestone Name</source>
        <translation>里程碑名称</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Target Date</source>
        <translation>目标日期</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
</context>
<context>
    <name>NewWritingProjectSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/NewWritingProjectSheet.qml" line="+14"/>
        <source>Every 30 seconds</source>
        <translation>每 30 秒</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every 1 minute (Recommended)</source>
        <translation>每 1 分钟（推荐）</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every 2 minutes</source>
        <translation>每 2 分钟</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every 5 minutes</source>
        <translation>每 5 分钟</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>None</source>
        <translation>不关联任务</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>New Writing Project</source>
        <translation>新建写作项目</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Project Title (e.g. IB Extended Essay — Physics)</source>
        <translation>项目名称（例如：IB EE 物理论文过程记录）</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Link to Task (Optional)</source>
        <translation>关联任务（可选）</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Capture Interval</source>
        <translation>截屏频率</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Create</source>
        <translation>创建</translation>
    </message>
</context>
<context>
    <name>OnboardingCopy</name>
    <message>
        <location filename="../src/Onboarding/OnboardingCopy.cpp" line="+32"/>
        <source>Your learning, brought together.</source>
        <translation>把学习，清晰地放在一起。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tasks, courses and progress. One clear place to plan your next step.</source>
        <translation>任务、课程与学习进度。清晰安排下一步。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Make room for what matters</source>
        <translation>把重点放在眼前</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Deadlines, daily plans and task progress, together.</source>
        <translation>截止日期、每天的计划与任务进度，一起掌握。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>See your learning clearly</source>
        <translation>看清每一门课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Courses, grades and your latest timetable.</source>
        <translation>课程、成绩与最新时间表，随时查看。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stay connected to your week</source>
        <translation>了解这一周的状态</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Recent attendance and course messages in one place.</source>
        <translation>最近七天出勤与课程消息，不错过重要更新。</translation>
    </message>
</context>
<context>
    <name>PercentageProgressEditor</name>
    <message>
        <location filename="../src/Create/qml/PercentageProgressEditor.qml" line="+20"/>
        <location line="+23"/>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
</context>
<context>
    <name>PlanningDestinationStrip</name>
    <message>
        <location filename="../src/Dashboard/qml/PlanningDestinationStrip.qml" line="+16"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
</context>
<context>
    <name>PlanningPageView</name>
    <message>
        <location filename="../src/Dashboard/qml/PlanningPageView.qml" line="+64"/>
        <source>Nothing Planned Today</source>
        <translation>今天没有计划</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No tasks</source>
        <translation>没有任务</translation>
    </message>
</context>
<context>
    <name>PlanningTaskRow</name>
    <message>
        <location filename="../src/Dashboard/qml/PlanningTaskRow.qml" line="+29"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
</context>
<context>
    <name>ProfileAvatarError</name>
    <message>
        <location filename="../src/Profile/ProfileAvatarError.cpp" line="+9"/>
        <source>The file couldn’t be opened because it isn’t in the correct format.</source>
        <translation>无法打开该文件，因为它的格式不正确。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file couldn’t be saved.</source>
        <translation>无法存储该文件。</translation>
    </message>
</context>
<context>
    <name>QuickCreateTaskView</name>
    <message>
        <location filename="../src/Create/qml/QuickCreateTaskView.qml" line="+39"/>
        <source>Quick Create</source>
        <translation>快速创建</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+6"/>
        <source>Task Title</source>
        <translation>任务标题</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+4"/>
        <location line="+24"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+11"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Set Date</source>
        <translation>设置日期</translation>
    </message>
</context>
<context>
    <name>RecognitionPreview</name>
    <message>
        <location filename="../src/Create/qml/RecognitionPreview.qml" line="+34"/>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>RecoveryConfirmation</name>
    <message>
        <location filename="../src/Tasks/Backup/qml/RecoveryConfirmation.qml" line="+29"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RecurrenceDraftEditorState</name>
    <message>
        <location filename="../src/Recurrence/RecurrenceDraftEditorState.cpp" line="+187"/>
        <source>Never</source>
        <translation>永不</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On Date</source>
        <translation>按日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>After Count</source>
        <translation>按次数</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>repeat_every_format</source>
        <translation>每 %lld %@</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>repeat_count_format</source>
        <translation>%lld 次</translation>
    </message>
</context>
<context>
    <name>RecurrenceEditorPage</name>
    <message>
        <location filename="../src/Recurrence/qml/RecurrenceEditorPage.qml" line="+13"/>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+5"/>
        <source>Repeat Task</source>
        <translation>重复任务</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+2"/>
        <location line="+5"/>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+5"/>
        <source>Interval Unit</source>
        <translation>间隔单位</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ends</source>
        <translation>结束</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+5"/>
        <source>End Option</source>
        <translation>结束方式</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <source>End Date</source>
        <translation>结束日期</translation>
    </message>
</context>
<context>
    <name>ReminderConfigurationState</name>
    <message>
        <location filename="../src/Reminders/ReminderConfigurationState.cpp" line="+109"/>
        <source>This time has already passed. Choose a later one.</source>
        <translation>这个时间已经过去，请选择更晚的时间。</translation>
    </message>
</context>
<context>
    <name>ReminderCustomRow</name>
    <message>
        <location filename="../src/Reminders/qml/ReminderCustomRow.qml" line="+23"/>
        <location line="+3"/>
        <source>Custom Time</source>
        <translation>自定义时间</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Delete Reminder</source>
        <translation>删除提醒</translation>
    </message>
</context>
<context>
    <name>ReminderEditorPage</name>
    <message>
        <location filename="../src/Reminders/qml/ReminderEditorPage.qml" line="+14"/>
        <source>Reminders</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Notification Access</source>
        <translation>通知权限</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Notifications Enabled</source>
        <translation>通知已开启</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Enable notifications so Tindrel can remind you at the times you choose.</source>
        <translation>开启通知后，Tindrel 会在你选择的时间提醒你。</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>Enable Notifications</source>
        <translation>开启通知</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Notifications Are Off</source>
        <translation>通知已关闭</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Allow Tindrel notifications in GNOME&apos;s notification settings to use reminders.</source>
        <translation>请在 GNOME 的通知设置中允许 Tindrel 发送通知，以使用提醒。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Allow Tindrel notifications in KDE&apos;s notification settings to use reminders.</source>
        <translation>请在 KDE 的通知设置中允许 Tindrel 发送通知，以使用提醒。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No notification service is running. Start your desktop&apos;s notification service to use reminders.</source>
        <translation>没有正在运行的通知服务。请启动桌面的通知服务以使用提醒。</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Notification access status is unavailable.</source>
        <translation>无法获取通知权限状态。</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Open GNOME Notification Settings</source>
        <translation>打开 GNOME 通知设置</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open KDE Notification Settings</source>
        <translation>打开 KDE 通知设置</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Tasks without a deadline can only use custom reminders.</source>
        <translation>没有截止日期的任务只能使用自定义提醒。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Deadline Reminders</source>
        <translation>截止日期提醒</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overdue reminders are removed automatically when the task is completed.</source>
        <translation>任务完成后，过期的提醒会自动移除。</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Reminder Time</source>
        <translation>提醒时间</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Hour</source>
        <translation>小时</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Minute</source>
        <translation>分钟</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Custom Reminders</source>
        <translation>自定义提醒</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You can add multiple custom dates and times.</source>
        <translation>你可以添加多个自定义日期和时间。</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+5"/>
        <source>Add Custom Reminder</source>
        <translation>添加自定义提醒</translation>
    </message>
</context>
<context>
    <name>RenameWritingProjectSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/RenameWritingProjectSheet.qml" line="+18"/>
        <source>Rename Project</source>
        <translation>重命名写作项目</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>RootContentState</name>
    <message>
        <location filename="../src/State/RootContentState.cpp" line="+102"/>
        <source>Importing “%1”…</source>
        <translation>正在导入“%1”…</translation>
    </message>
</context>
<context>
    <name>SafeFileReader</name>
    <message>
        <location filename="../src/Platform/SafeFileReader.cpp" line="+20"/>
        <source>“%1” does not exist.</source>
        <translation>“%1”不存在。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” is a symbolic link and was not followed.</source>
        <translation>“%1”是一个符号链接，未跟随读取。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” is not a regular file and was not read.</source>
        <translation>“%1”不是普通文件，未读取。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>“%1” shares its data with another file (a hard link) and was not used.</source>
        <translation>“%1”与另一个文件共享数据（硬链接），未使用。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>“%1” is larger than %2 and was not read.</source>
        <translation>“%1”大于 %2，未读取。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>“%1” could not be read: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
</context>
<context>
    <name>SelectableChip</name>
    <message>
        <location filename="../src/Components/SelectableChip.qml" line="+31"/>
        <source>Selected</source>
        <translation>已选</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not Selected</source>
        <translation>未选</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <location filename="../src/app/qml/SettingsWindow.qml" line="+13"/>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>ShellState</name>
    <message>
        <location filename="../src/State/ShellState.cpp" line="+131"/>
        <source>Unable to Open Local Data</source>
        <translation>无法打开本地数据</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tindrel could not open its local data, so “%1” was not imported.</source>
        <translation>Tindrel 无法打开本地数据，因此未导入“%1”。</translation>
    </message>
</context>
<context>
    <name>StageProgressEditor</name>
    <message>
        <location filename="../src/Create/qml/StageProgressEditor.qml" line="+21"/>
        <location line="+11"/>
        <source>Stage</source>
        <translation>阶段</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+6"/>
        <source>Custom stage</source>
        <translation>自定义阶段</translation>
    </message>
</context>
<context>
    <name>StoredContentPanel</name>
    <message>
        <location filename="../src/app/qml/StoredContentPanel.qml" line="+45"/>
        <source>Unable to Open Local Data</source>
        <translation>无法打开本地数据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your existing data has not been deleted. Quit Tindrel and check your backup before trying again.</source>
        <translation>你现有的数据没有被删除。请退出 Tindrel，检查备份后再重试。</translation>
    </message>
</context>
<context>
    <name>SubjectPicker</name>
    <message>
        <location filename="../src/Components/SubjectPicker.qml" line="+50"/>
        <source>Custom Subject</source>
        <translation>自定义科目</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>For example: Astronomy</source>
        <translation>例如：天文学</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter a subject name to add to your subject list.</source>
        <translation>输入科目名称，将其添加到科目列表。</translation>
    </message>
</context>
<context>
    <name>SubjectSelectionState</name>
    <message>
        <location filename="../src/Onboarding/SubjectSelectionState.cpp" line="+107"/>
        <source>Switch Curriculum</source>
        <translation>切换课程体系</translation>
    </message>
</context>
<context>
    <name>SubjectSelectionView</name>
    <message>
        <location filename="../src/Onboarding/qml/SubjectSelectionView.qml" line="+36"/>
        <source>Choose Subjects</source>
        <translation>选择科目</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Select what you are studying now.</source>
        <translation>选择你目前正在学习的科目。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Import from ManageBac</source>
        <translation>从 ManageBac 导入</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read courses and tasks</source>
        <translation>读取课程与任务</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Choose Manually</source>
        <translation>手动选择</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Select subjects below</source>
        <translation>在下方选择科目</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Subjects</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Extra Learning</source>
        <translation>课外学习</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Update Curriculum?</source>
        <translation>更新课程体系？</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ManageBac suggests a different curriculum. Review the suggestion before changing your Tindrel learning space.</source>
        <translation>ManageBac 建议使用不同的课程体系。更改 Tindrel 学习空间之前，请先确认这一建议。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Keep Current Curriculum</source>
        <translation>保留当前课程体系</translation>
    </message>
</context>
<context>
    <name>SubtaskEditorView</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/SubtaskEditorView.qml" line="+31"/>
        <source>Edit Subtask</source>
        <translation>编辑子任务</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Subtask</source>
        <translation>子任务</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Subtask Title</source>
        <translation>子任务标题</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Plan</source>
        <translation>计划</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Target Date</source>
        <translation>目标日期</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <source>Estimated Time</source>
        <translation>预计用时</translation>
    </message>
</context>
<context>
    <name>TaskAcademicPlanningEditor</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskAcademicPlanningEditor.qml" line="+45"/>
        <source>Topics</source>
        <translation>主题</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Exam Planning</source>
        <translation>考试规划</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Exam Scope</source>
        <translation>考试范围</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+13"/>
        <source>Target Score</source>
        <translation>目标分数</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Not Set</source>
        <translation>未设置</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Past Papers</source>
        <translation>历年真题</translation>
    </message>
</context>
<context>
    <name>TaskAcademicPlanningPanel</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskAcademicPlanningPanel.qml" line="+64"/>
        <source>Academic Planning</source>
        <translation>学术规划</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Exam Scope</source>
        <translation>考试范围</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Target Score</source>
        <translation>目标分数</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Past Papers</source>
        <translation>历年真题</translation>
    </message>
</context>
<context>
    <name>TaskBackupError</name>
    <message>
        <location filename="../src/Tasks/Backup/TaskBackupError.cpp" line="+8"/>
        <source>File Read Failed</source>
        <translation>文件读取失败</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wrong File</source>
        <translation>文件不正确</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Format Error</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup Data Missing</source>
        <translation>缺少备份数据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unsupported Backup Version</source>
        <translation>不支持的备份版本</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file could not be read. Make sure it is still accessible in the file manager.</source>
        <translation>无法读取该文件。请确认它仍可在文件管理器中访问。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This JSON file is not a Tindrel task backup. Choose a .json backup exported by Tindrel.</source>
        <translation>此 JSON 文件不是 Tindrel 任务备份。请选择由 Tindrel 导出的 .json 备份。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This file is not valid JSON. Choose a .json backup exported by Tindrel.</source>
        <translation>此文件不是有效的 JSON。请选择由 Tindrel 导出的 .json 备份。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The JSON file is readable, but its Tindrel task data is missing or incomplete.</source>
        <translation>此 JSON 文件可以读取，但其中的 Tindrel 任务数据缺失或不完整。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This backup contains no Tindrel data, so nothing was imported.</source>
        <translation>此备份不含 Tindrel 数据，因此未导入任何内容。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tindrel currently imports version 9 backups only.</source>
        <translation>Tindrel 目前仅支持导入第 9 版备份。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>This file is not a Tindrel backup. Choose a .json backup exported by Tindrel.</source>
        <translation>此文件不是 Tindrel 备份。请选择由 Tindrel 导出的 .json 备份。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import Failed</source>
        <translation>导入失败</translation>
    </message>
</context>
<context>
    <name>TaskCompletionConfirmation</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskCompletionConfirmation.qml" line="+32"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TaskDescriptionPanel</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDescriptionPanel.qml" line="+65"/>
        <source>No task description.</source>
        <translation>暂无任务描述。</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Markdown files (*.md)</source>
        <translation>Markdown 文件 (*.md)</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskDescriptionPanelState.cpp" line="+119"/>
        <source>Files are saved only to folders on this computer.</source>
        <translation>文件只能保存到这台电脑上的文件夹中。</translation>
    </message>
</context>
<context>
    <name>TaskDetailActions</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailActions.qml" line="+35"/>
        <source>Delete Task</source>
        <translation>删除任务</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Restore Task</source>
        <translation>恢复任务</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+30"/>
        <source>Delete Permanently</source>
        <translation>永久删除</translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+18"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Delete Permanently?</source>
        <translation>永久删除？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>“%1” will be deleted for good. This cannot be undone.</source>
        <translation>“%1”将被永久删除，且无法撤销。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unable to Delete Task</source>
        <translation>无法删除任务</translation>
    </message>
</context>
<context>
    <name>TaskDetailNavigationBar</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailNavigationBar.qml" line="+22"/>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>TaskDetailSections</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailSections.qml" line="+129"/>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
</context>
<context>
    <name>TaskDetailView</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskDetailView.qml" line="+89"/>
        <source>Task Details</source>
        <translation>任务详情</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Reminders</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>TaskEditForm</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskEditForm.qml" line="+52"/>
        <source>Edit Task</source>
        <translation>编辑任务</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>Save Changes</source>
        <translation>保存更改</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+6"/>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+8"/>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+8"/>
        <source>Subject</source>
        <translation>科目</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>ManageBac Course</source>
        <translation>ManageBac 课程</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+8"/>
        <source>Unit</source>
        <translation>单元</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>No Unit</source>
        <translation>无单元</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>Reminders</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <location line="-92"/>
        <source>Learning Progress</source>
        <translation>学习进度</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Track Progress</source>
        <translation>跟踪进度</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Progress Type</source>
        <translation>进度类型</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+7"/>
        <source>Stage</source>
        <translation>阶段</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Academic Planning</source>
        <translation>学术规划</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+5"/>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
</context>
<context>
    <name>TaskEditScheduleSection</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskEditScheduleSection.qml" line="+15"/>
        <source>Schedule</source>
        <translation>日程</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Planned Date</source>
        <translation>计划日期</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plan For</source>
        <translation>计划于</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+8"/>
        <source>Estimated Time</source>
        <translation>预计用时</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Reminders</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
</context>
<context>
    <name>TaskEditScopeDialog</name>
    <message>
        <location filename="../src/Tasks/Edit/qml/TaskEditScopeDialog.qml" line="+22"/>
        <source>Apply to Repeating Task</source>
        <translation>应用到重复任务</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This Occurrence Only</source>
        <translation>仅此次</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>This and Future Occurrences</source>
        <translation>此次及以后</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Entire Series</source>
        <translation>整个系列</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TaskProgressCard</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskProgressCard.qml" line="+24"/>
        <source>Learning Progress</source>
        <translation>学习进度</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+2"/>
        <source>Edit Timeline</source>
        <translation>编辑时间线</translation>
    </message>
</context>
<context>
    <name>TaskReminderScheduler</name>
    <message>
        <location filename="../src/Reminders/TaskReminderScheduler.cpp" line="+37"/>
        <source>Remind in 1 Hour</source>
        <translation>1 小时后提醒</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remind Tomorrow</source>
        <translation>明天提醒</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>task_reminder_deadline_format</source>
        <translation>%@ · %@ 截止</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>task_reminder_no_deadline_format</source>
        <translation>%@ · 无截止日期</translation>
    </message>
</context>
<context>
    <name>TaskResourcesPanel</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskResourcesPanel.qml" line="+25"/>
        <source>Links and Resources</source>
        <translation>链接与资料</translation>
    </message>
    <message>
        <location line="+20"/>
        <location line="+59"/>
        <source>Add Link</source>
        <translation>添加链接</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Keep reference pages and document links with this task.</source>
        <translation>把参考网页和文档链接与此任务放在一起。</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Use a complete http or https address.</source>
        <translation>请使用完整的 http 或 https 地址。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Link Title</source>
        <translation>链接标题</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>URL</source>
        <translation>网址</translation>
    </message>
</context>
<context>
    <name>TaskScopeDialog</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskScopeDialog.qml" line="+53"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TaskSubtasksPanel</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskSubtasksPanel.qml" line="+27"/>
        <source>Subtasks</source>
        <translation>子任务</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+74"/>
        <source>Add Subtask</source>
        <translation>添加子任务</translation>
    </message>
    <message>
        <location line="-66"/>
        <source>Calculate progress from subtasks</source>
        <translation>根据子任务计算进度</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Break this task into smaller actions.</source>
        <translation>把这个任务拆分成更小的行动。</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Subtask Title</source>
        <translation>子任务标题</translation>
    </message>
</context>
<context>
    <name>TaskTeacherInstructions</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskTeacherInstructions.qml" line="+24"/>
        <source>Teacher Instructions</source>
        <translation>老师说明</translation>
    </message>
</context>
<context>
    <name>TaskTextDialog</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TaskTextDialog.qml" line="+42"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add</source>
        <translation>添加</translation>
    </message>
</context>
<context>
    <name>TimelineEditorView</name>
    <message>
        <location filename="../src/Tasks/Detail/qml/TimelineEditorView.qml" line="+24"/>
        <source>Edit Timeline</source>
        <translation>编辑时间线</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Milestones</source>
        <translation>里程碑</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Add Milestone</source>
        <translation>添加里程碑</translation>
    </message>
</context>
<context>
    <name>Tindrel</name>
    <message>
        <location filename="../src/Models/AssessmentType.cpp" line="+36"/>
        <source>Quiz</source>
        <translation>测验</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/Models/TaskType.cpp" line="+111"/>
        <source>Assignment</source>
        <translation>作业</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lab Report</source>
        <translation>实验报告</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mock Exam</source>
        <translation>模拟考试</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/Models/TaskType.cpp" line="+7"/>
        <source>Exam</source>
        <translation>考试</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <location filename="../src/Models/Curriculum.cpp" line="+33"/>
        <source>IGCSE International Curriculum</source>
        <translation>IGCSE 国际课程</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>IB Diploma Programme</source>
        <translation>IB 文凭课程</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Core subjects and exam preparation</source>
        <translation>核心科目与考试准备</translation>
    </message>
    <message>
        <location filename="../src/Models/ProgressKind.cpp" line="+21"/>
        <location filename="../src/Models/ProgressState.cpp" line="+22"/>
        <source>Stage</source>
        <translation>阶段</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Percentage</source>
        <translation>百分比</translation>
    </message>
    <message>
        <location filename="../src/Models/ProgressState.cpp" line="+0"/>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <location filename="../src/Models/StoreError.cpp" line="+23"/>
        <source>The file couldn’t be opened because it isn’t in the correct format.</source>
        <translation>无法打开该文件，因为它的格式不正确。</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../src/State/TindrelStorage.cpp" line="+25"/>
        <source>The file couldn’t be saved.</source>
        <translation>无法保存该文件。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A file operation failed.</source>
        <translation>文件操作失败。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The local data store could not be used.</source>
        <translation>无法使用本地数据存储。</translation>
    </message>
    <message>
        <location filename="../src/Models/TaskCompletionSnapshot.cpp" line="+16"/>
        <source>task_completion_count_format</source>
        <translation>%lld/%lld</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/LearningWorkloadLevel.cpp" line="+17"/>
        <location filename="../src/Models/TaskPriority.cpp" line="+8"/>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Moderate</source>
        <translation>中等</translation>
    </message>
    <message>
        <location filename="../src/Models/TaskPriority.cpp" line="+1"/>
        <source>Medium</source>
        <translation>中</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/LearningWorkloadLevel.cpp" line="+1"/>
        <location filename="../src/Models/TaskPriority.cpp" line="+1"/>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <location filename="../src/Models/TaskRecurrenceRule.cpp" line="+68"/>
        <source>Daily</source>
        <translation>每天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weekly</source>
        <translation>每周</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+89"/>
        <source>Every Two Weeks</source>
        <translation>每两周</translation>
    </message>
    <message>
        <location line="-88"/>
        <source>Monthly</source>
        <translation>每月</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Models/TaskType.cpp" line="+2"/>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>days</source>
        <translation>天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>weeks</source>
        <translation>周</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>months</source>
        <translation>个月</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Every Day</source>
        <translation>每天</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>every_days_format</source>
        <translation>每 %lld 天</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Every Week</source>
        <translation>每周</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>every_weeks_format</source>
        <translation>每 %lld 周</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Every Month</source>
        <translation>每月</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>every_months_format</source>
        <translation>每 %lld 个月</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>custom_recurrence_format</source>
        <translation>每 %lld %@</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Models/TaskReminder.cpp" line="+86"/>
        <source>days_before_deadline_format</source>
        <translation>
            <numerusform>截止前 %lld 天</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>On Due Date</source>
        <translation>截止当天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Custom Time</source>
        <translation>自定义时间</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>days_after_deadline_format</source>
        <translation>
            <numerusform>截止后 %lld 天</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../src/Models/TaskType.cpp" line="-97"/>
        <source>Research Question</source>
        <translation>研究问题</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Method</source>
        <translation>方法</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Methodology</source>
        <translation>方法设计</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Data Collection</source>
        <translation>数据收集</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Analysis</source>
        <translation>分析</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evaluation</source>
        <translation>评估</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final Submission</source>
        <translation>最终提交</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final</source>
        <translation>最终版</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Topic</source>
        <translation>选题</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Research</source>
        <translation>研究</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outline</source>
        <translation>大纲</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Draft</source>
        <translation>草稿</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reflection</source>
        <translation>反思</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supervisor Feedback</source>
        <translation>导师反馈</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final Reflection</source>
        <translation>最终反思</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prompt</source>
        <translation>题目</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Objects</source>
        <translation>对象</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Commentary</source>
        <translation>评述</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Submission</source>
        <translation>提交</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Plan</source>
        <translation>计划</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Experience</source>
        <translation>体验</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Evidence</source>
        <translation>证据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not started</source>
        <translation>未开始</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In progress</source>
        <translation>进行中</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Review</source>
        <translation>检查</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Submitted</source>
        <translation>已提交</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planning</source>
        <translation>规划</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+62"/>
        <source>Revision</source>
        <translation>复习</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Practice</source>
        <translation>练习</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ready</source>
        <translation>准备好</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned</source>
        <translation>已计划</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Prepared</source>
        <translation>已准备</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brief</source>
        <translation>任务要求</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Preparation</source>
        <translation>准备</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+53"/>
        <source>Practical</source>
        <translation>实验实践</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Content Review</source>
        <translation>知识复习</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Past Papers</source>
        <translation>历年真题</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Weak Areas</source>
        <translation>薄弱环节</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Event</source>
        <translation>活动</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Physics Assignment</source>
        <translation>物理作业</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Physics Practical</source>
        <translation>物理实验</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Math Revision</source>
        <translation>数学复习</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+112"/>
        <source>TOK Exhibition</source>
        <translation>TOK 展览</translation>
    </message>
    <message>
        <location line="-111"/>
        <location line="+112"/>
        <source>CAS Reflection</source>
        <translation>CAS 反思</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Math Mock Exam</source>
        <translation>数学模拟考试</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>University Talk</source>
        <translation>大学讲座</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read Chapter 5</source>
        <translation>阅读第 5 章</translation>
    </message>
    <message>
        <location line="+102"/>
        <source>default_assignment_title_format</source>
        <translation>%@作业</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>default_practical_title_format</source>
        <translation>%@实验</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>default_revision_title_format</source>
        <translation>%@复习</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>default_exam_title_format</source>
        <translation>%@考试</translation>
    </message>
    <message>
        <location filename="../src/Create/CreateTaskFormState.cpp" line="+293"/>
        <location filename="../src/Models/TindrelTask.cpp" line="+210"/>
        <location filename="../src/Tasks/Detail/TindrelDurationFormatter.cpp" line="+10"/>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="+341"/>
        <source>Not Set</source>
        <translation>未设置</translation>
    </message>
    <message>
        <location filename="../src/Create/QuickCreatePreferences.cpp" line="+71"/>
        <source>No reminders</source>
        <translation>无提醒</translation>
    </message>
    <message>
        <location filename="../src/Create/CreateTaskFormState.cpp" line="+1"/>
        <location filename="../src/Create/QuickCreatePreferences.cpp" line="+1"/>
        <location filename="../src/Models/TindrelTask.cpp" line="+1"/>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="+1"/>
        <source>reminder_count_format</source>
        <translation>%lld 个提醒</translation>
    </message>
    <message>
        <location line="+14"/>
        <location filename="../src/Models/TindrelTask.cpp" line="+6"/>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="+13"/>
        <source>Does Not Repeat</source>
        <translation>不重复</translation>
    </message>
    <message>
        <location filename="../src/Models/TindrelTaskSortOrder.cpp" line="+29"/>
        <source>Smart</source>
        <translation>智能</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+230"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+5"/>
        <source>Priority</source>
        <translation>优先级</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+18"/>
        <source>Created</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <location filename="../src/State/RootContentState.cpp" line="-19"/>
        <source>File Read Failed</source>
        <translation>文件读取失败</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file could not be read. Make sure it is still accessible in the file manager.</source>
        <translation>无法读取该文件。请确认它仍可在文件管理器中访问。</translation>
    </message>
    <message>
        <location filename="../src/State/ShellAlertQueue.cpp" line="+14"/>
        <source>Unable to Save Changes</source>
        <translation>无法保存更改</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your changes could not be saved and were reverted. Check available storage and try again.</source>
        <translation>无法保存你的更改，已恢复为之前的内容。请检查可用存储空间后重试。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Backup Failed</source>
        <translation>备份失败</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The previous backup was kept. Check available storage before making further changes.</source>
        <translation>已保留上一份备份。请先检查可用存储空间，再继续修改。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Unable to Save Profile</source>
        <translation>无法保存个人资料</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your profile changes are kept, but the profile file could not be written. Check available storage; Tindrel will write it again with your next change.</source>
        <translation>你对个人资料的更改已保留，但无法写入资料文件。请检查可用存储空间；下次更改时 Tindrel 会再次写入。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Import Complete</source>
        <translation>导入完成</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>backup_import_result_format</source>
        <translation>已导入 %&apos;lld 个任务，跳过 %&apos;lld 个重复项。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>backup_failure_format</source>
        <translation>%@</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Tindrel could not read your learning profile, so your name, curriculum and subjects could not be restored. You can set up your profile again now.</source>
        <translation>Tindrel 无法读取你的学习档案，因此无法恢复你的姓名、课程体系和科目。你现在可以重新设置档案。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>damaged_profile_format</source>
        <translation>Tindrel 无法读取你的学习档案，因此无法恢复你的姓名、课程体系和科目。损坏的文件已另存为 Tindrel 数据文件夹中的“%@”。你现在可以重新设置档案。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile Could Not Be Read</source>
        <translation>无法读取档案</translation>
    </message>
    <message>
        <location filename="../src/State/TindrelAppearanceSettings.cpp" line="+42"/>
        <source>Follow System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amber</source>
        <translation>琥珀色</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pink</source>
        <translation>粉色</translation>
    </message>
    <message>
        <location filename="../src/State/TindrelTaskDisplaySettings.cpp" line="+23"/>
        <source>Compact</source>
        <translation>紧凑</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Comfortable</source>
        <translation>宽松</translation>
    </message>
    <message>
        <location filename="../src/Create/QuickCreateTaskState.cpp" line="+149"/>
        <source>quick_create_defaults_format</source>
        <translation>%@ · %@</translation>
    </message>
    <message>
        <location filename="../src/app/main.cpp" line="+222"/>
        <source>Tindrel is already running</source>
        <translation>Tindrel 已在运行</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The running Tindrel did not answer. Quit it, then open Tindrel again.</source>
        <translation>正在运行的 Tindrel 没有响应。请先退出它，再重新打开 Tindrel。</translation>
    </message>
    <message>
        <location filename="../src/Create/TaskCreationScreens.cpp" line="+52"/>
        <location filename="../src/Tasks/Detail/TaskDescriptionPanelState.cpp" line="-94"/>
        <source>Task Description</source>
        <translation>任务描述</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TindrelDurationFormatter.cpp" line="+2"/>
        <source>minutes_format</source>
        <translation>%lld 分钟</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>hours_format</source>
        <translation>%lld 小时</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>hours_minutes_format</source>
        <translation>%lld 小时 %lld 分钟</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskResourceLinks.cpp" line="+33"/>
        <source>Enter a valid web address.</source>
        <translation>请输入有效的网址。</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/HomeDashboardSnapshot.cpp" line="+203"/>
        <location line="+63"/>
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="+63"/>
        <source>This Week</source>
        <translation>本周</translation>
    </message>
    <message>
        <location line="-166"/>
        <source>None Yet</source>
        <translation>暂无</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/DashboardCalendarState.cpp" line="+173"/>
        <source>calendar_item_count_format</source>
        <translation>
            <numerusform>%lld 项</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <location filename="../src/Dashboard/HomeDashboardSnapshot.cpp" line="+182"/>
        <location filename="../src/Dashboard/PlanningDestinationSummary.cpp" line="+26"/>
        <source>task_count_short_format</source>
        <translation>
            <numerusform>%lld 项任务</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/WeekPlanningSnapshot.cpp" line="+56"/>
        <source>busiest_day_format</source>
        <translation>
            <numerusform>最忙的一天：%@，%lld 项任务</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No tasks this week</source>
        <translation>本周没有任务</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No scheduled tasks this week</source>
        <translation>本周没有已安排的任务</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/DashboardFocusAdvice.cpp" line="+11"/>
        <source>No deadline. Complete your next milestone.</source>
        <translation>没有截止日期。完成你的下一个里程碑。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>focus_no_deadline_saved_format</source>
        <translation>这项%@还没有截止日期。</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>focus_days_left_progress_format</source>
        <translation>
            <numerusform>还剩 %lld 天。</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>focus_days_left_saved_format</source>
        <translation>
            <numerusform>这项%2$@还剩 %1$lld 天。</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Due today. Complete your next milestone.</source>
        <translation>今天截止。完成你的下一个里程碑。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>focus_today_remember_format</source>
        <translation>这项%@今天截止。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Overdue. Complete your next milestone.</source>
        <translation>已逾期。完成你的下一个里程碑。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>focus_date_passed_review_format</source>
        <translation>这项%@的日期已过。</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/DashboardTaskFeed.cpp" line="+143"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="-24"/>
        <source>No deadline</source>
        <translation>无截止日期</translation>
    </message>
    <message>
        <location line="+36"/>
        <location filename="../src/Tasks/Detail/TaskCompletionConfirmationState.cpp" line="+34"/>
        <source>Completing this task will also mark every subtask as complete.</source>
        <translation>完成此任务也会将所有子任务标记为完成。</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/HomeDashboardState.cpp" line="+76"/>
        <source>home_hello_user_format</source>
        <translation>你好，%@</translation>
    </message>
    <message>
        <location line="+82"/>
        <source>Completed This Week</source>
        <translation>本周完成</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Most Active Subject</source>
        <translation>最活跃科目</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>Upcoming Workload</source>
        <translation>近期工作量</translation>
    </message>
    <message>
        <location line="+31"/>
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="+26"/>
        <source>Overdue</source>
        <translation>已逾期</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Dashboard/PlanningPageState.cpp" line="-11"/>
        <source>unscheduled_tasks_format</source>
        <translation>
            <numerusform>%lld 项未安排的任务</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Due Today</source>
        <translation>今天截止</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Planned Today</source>
        <translation>今天计划</translation>
    </message>
    <message>
        <location filename="../src/Dashboard/DashboardResultsState.cpp" line="+82"/>
        <source>All Subjects</source>
        <translation>全部科目</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskCompletionConfirmationState.cpp" line="-17"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+78"/>
        <source>Mark Incomplete</source>
        <translation>标记为未完成</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+30"/>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="+0"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskDetailState.cpp" line="-89"/>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ManageBac Course</source>
        <translation>ManageBac 课程</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unit</source>
        <translation>单元</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Not Planned</source>
        <translation>未计划</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Planned Date</source>
        <translation>计划日期</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Estimated Time</source>
        <translation>预计用时</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+15"/>
        <source>Completed</source>
        <translation>已完成</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>ManageBac Result</source>
        <translation>ManageBac 成绩</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+2"/>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>Open in ManageBac</source>
        <translation>在 ManageBac 中打开</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reminders</source>
        <translation>提醒</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Deleted</source>
        <translation>已删除</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>No Notes</source>
        <translation>无备注</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Restore from Archive</source>
        <translation>从归档恢复</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Archive</source>
        <translation>归档</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Unpin Task</source>
        <translation>取消置顶</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Pin Task</source>
        <translation>置顶任务</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete Repeating Task</source>
        <translation>删除重复任务</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete Task?</source>
        <translation>删除任务？</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>delete_task_confirmation_format</source>
        <translation>“%@”将被移到“最近删除”。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete This Occurrence</source>
        <translation>仅删除此次</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete This and Future</source>
        <translation>删除此次及以后</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete Entire Series</source>
        <translation>删除整个系列</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskSubtasksPanelState.cpp" line="+44"/>
        <source>No target date</source>
        <translation>无目标日期</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>subtask_progress_format</source>
        <translation>已完成 %lld/%lld</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TaskTeacherInstructionsState.cpp" line="+93"/>
        <source>Connect ManageBac on this device to read teacher instructions.</source>
        <translation>在此设备上连接 ManageBac 以读取老师说明。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No readable ManageBac task link was synced.</source>
        <translation>未同步到可读取的 ManageBac 任务链接。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Teacher instructions have not been read yet.</source>
        <translation>尚未读取老师说明。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reading Instructions…</source>
        <translation>正在读取老师说明…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read Teacher Instructions</source>
        <translation>读取老师说明</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refresh Teacher Instructions</source>
        <translation>刷新老师说明</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Could not read the instructions. Check the ManageBac connection and try again.</source>
        <translation>无法读取任务要求。请检查 ManageBac 连接后重试。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No readable instructions were found for this task.</source>
        <translation>未找到此任务可读取的任务要求。</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Instructions are shown but not saved. Finish editing and refresh to save them.</source>
        <translation>任务要求已显示但未保存。完成编辑后刷新即可保存。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Instructions are shown but could not be saved.</source>
        <translation>任务要求已显示，但无法保存。</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Detail/TimelineEditorState.cpp" line="+102"/>
        <source>Reorder milestones as needed. Completion stays synchronized with task progress.</source>
        <translation>可按需调整里程碑顺序。完成状态会与任务进度保持同步。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Milestone dates must follow the timeline order.</source>
        <translation>里程碑日期必须遵循时间线顺序。</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>New Milestone</source>
        <translation>新里程碑</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>The timeline could not be saved. Your changes are kept here; try again.</source>
        <translation>无法保存时间线。你的修改仍保留在这里，请重试。</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Edit/TaskEditFormState.cpp" line="-230"/>
        <source>This task was deleted while you were editing it.</source>
        <translation>在你编辑期间，这项任务已被删除。</translation>
    </message>
    <message>
        <location line="+391"/>
        <source>Your changes were not saved.</source>
        <translation>你的更改未保存。</translation>
    </message>
    <message>
        <location filename="../src/Tasks/Edit/TaskAcademicPlanningEditorState.cpp" line="+110"/>
        <source>Past Papers: %lld / %lld</source>
        <translation>真题：%lld / %lld</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Past Paper Goal: %lld</source>
        <translation>真题目标：%lld</translation>
    </message>
    <message numerus="yes">
        <location filename="../src/Models/TaskRecurrenceSummary.cpp" line="+22"/>
        <source>repeat_end_count_format</source>
        <translation>
            <numerusform>%lld 次</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>repeat_end_date_format</source>
        <translation>截至 %@</translation>
    </message>
</context>
<context>
    <name>TindrelAIWorkspaceState</name>
    <message>
        <location filename="../src/Intelligence/Workspace/TindrelAIWorkspaceState.cpp" line="+153"/>
        <source>New Chat</source>
        <translation>新聊天</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Previous 7 Days</source>
        <translation>最近 7 天</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Earlier</source>
        <translation>更早</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>No conversations yet</source>
        <translation>暂无历史对话</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No matching chats</source>
        <translation>未找到相关对话</translation>
    </message>
</context>
<context>
    <name>TindrelAIWorkspaceView</name>
    <message>
        <location filename="../src/Intelligence/Workspace/qml/TindrelAIWorkspaceView.qml" line="+92"/>
        <source>Hide AI Sidebar</source>
        <translation>隐藏 AI 侧栏</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show AI Sidebar</source>
        <translation>显示 AI 侧栏</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Zador Evezadad</source>
        <translation>智能规划</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Study Assistant</source>
        <translation>学习助手</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Rename Conversation</source>
        <translation>重命名对话</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Title</source>
        <translation>对话名称</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>TindrelAgreementDocument</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelAgreementDocument.qml" line="+8"/>
        <source>Tindrel Privacy Policy</source>
        <translation>Tindrel 隐私政策</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tindrel User Agreement</source>
        <translation>Tindrel 用户协议</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>What stays on your computer</source>
        <translation>保留在你电脑上的信息</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your tasks, notes, courses, attendance, profile information, notices and settings are stored on this computer. None of it is uploaded to Tindrel&apos;s own servers, to analytics or to model-training services. The optional connections to outside services are described below.</source>
        <translation>你的任务、笔记、课程、出勤、个人资料、通知和设置都保存在这台电脑上，不会上传到 Tindrel 自己的服务器，也不会用于统计分析或模型训练。可选的外部连接见下文。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>How Tindrel AI uses your data</source>
        <translation>Tindrel AI 如何使用数据</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The downloadable local model (Tindrel Mini), the on-device models of the system, text recognition in images and the automatic priority scans all run on this computer. When you choose an external model, the current request goes directly to that provider and can contain recent chat turns, relevant task details or text you submitted. API keys are kept in the system keyring and used only to sign in to the provider you chose.</source>
        <translation>可下载的本地模型（Tindrel Mini）、系统自带的端侧模型、图片文字识别和自动优先级扫描都在这台电脑上运行。选择外部模型时，当前请求会直接发给该服务商，其中可能包含最近几轮对话、相关任务信息或你提交的文字。API 密钥保存在系统钥匙串中，只用于登录你选择的服务商。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Conversation history</source>
        <translation>聊天记录</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your conversations with the study assistant are saved on this computer. In a long conversation only the recent turns and short excerpts of earlier messages are given to the on-device model; the saved record stays complete. You can delete a single conversation from the history menu.</source>
        <translation>你与学习助手的对话保存在这台电脑上。长对话中只会把最近几轮和较早消息的简短摘录交给端侧模型，保存的记录保持完整。你可以在历史菜单中删除单个对话。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When Tindrel uses the network</source>
        <translation>什么时候需要联网</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checking for updates and downloading the application or the optional model contact the public download service, which receives ordinary request data such as your IP address but no learning content. Only when you turn on web search or ask the AI to find resources are cleaned-up search keywords (or a task&apos;s subject and title) sent to public reference services or to your own Tavily or Brave key, without notes or personal details. A ManageBac connection, if you set one up, signs in and syncs directly with your school&apos;s service, can be disconnected at any time, and never passes through Tindrel&apos;s servers.</source>
        <translation>检查更新、下载应用或可选模型时会访问公开的下载服务，它会收到 IP 地址等普通请求信息，但不会收到任何学习内容。只有在你开启联网搜索或让 AI 查找资料时，才会把清理过的搜索关键词（或任务的科目和标题）发送给公开的参考服务或你自己的 Tavily、Brave 密钥，不含笔记和个人信息。如果你设置了 ManageBac 连接，它会直接登录并同步学校的服务，可以随时断开，且从不经过 Tindrel 的服务器。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your choices and copies</source>
        <translation>由你决定如何保存和分享</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Local reminders follow the notification settings of your system. You choose where an exported backup is saved or shared; a cloud folder or sharing service you pick follows its own rules. Deleting the local AI model or its downloads deletes no tasks. Your consent choice is stored on this computer.</source>
        <translation>本地提醒遵循系统的通知设置。导出的备份保存或分享到哪里由你决定；你选择的云文件夹或分享服务遵循其自身规则。删除本地 AI 模型或其下载内容不会删除任何任务。你的同意选择保存在这台电脑上。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Using Tindrel</source>
        <translation>使用 Tindrel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel helps you organise your learning. Use it, and any school service you connect, according to the rules that apply to you. Keep backups of important tasks, and treat your school&apos;s official notices as the final word on deadlines and requirements.</source>
        <translation>Tindrel 帮助你整理学习。请按照适用于你的规则使用它以及你连接的学校服务。请为重要任务保留备份；截止日期和要求以学校的正式通知为准。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Review AI suggestions</source>
        <translation>核对 AI 建议</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AI can misread a notice or make an incomplete suggestion. Review draft tasks, dates and study plans before you apply them. Automatic priority may adjust eligible tasks, and you can switch to manual priority at any time.</source>
        <translation>AI 可能误读通知或给出不完整的建议。应用草稿任务、日期和学习计划之前，请先核对。自动优先级可能会调整符合条件的任务，你可以随时改为手动优先级。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Updates and your choice</source>
        <translation>更新与选择</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model and software downloads are optional and managed in Settings. Declining the agreement quits Tindrel and its tray panel without deleting any existing data.</source>
        <translation>模型和软件下载均为可选，可在“设置”中管理。拒绝协议会退出 Tindrel 及其托盘面板，不会删除任何已有数据。</translation>
    </message>
</context>
<context>
    <name>TindrelAlertDialog</name>
    <message>
        <location filename="../src/Components/TindrelAlertDialog.qml" line="+12"/>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TindrelDatePicker</name>
    <message>
        <location filename="../src/Components/TindrelDatePicker.qml" line="+128"/>
        <source>Previous Month</source>
        <translation>上个月</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next Month</source>
        <translation>下个月</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Hour</source>
        <translation>时</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Minute</source>
        <translation>分</translation>
    </message>
</context>
<context>
    <name>TindrelEntranceFilm</name>
    <message>
        <location filename="../src/Onboarding/Entrance/TindrelEntranceFilm.qml" line="+81"/>
        <source>Skip</source>
        <translation>跳过</translation>
    </message>
</context>
<context>
    <name>TindrelFileDialog</name>
    <message>
        <location filename="../src/Components/TindrelFileDialog.cpp" line="+333"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>TindrelFormat</name>
    <message>
        <location filename="../src/Theme/TindrelFormat.cpp" line="+239"/>
        <location line="+1"/>
        <source>General</source>
        <translation>通用</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tutoring</source>
        <translation>补习</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Competitions</source>
        <translation>竞赛</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Language Study</source>
        <translation>语言学习</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other</source>
        <translation>其他</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other Subject</source>
        <translation>其他科目</translation>
    </message>
</context>
<context>
    <name>TindrelLogoMark</name>
    <message>
        <location filename="../src/Components/TindrelLogoMark.qml" line="+12"/>
        <source>Tindrel</source>
        <translation>Tindrel</translation>
    </message>
</context>
<context>
    <name>TindrelOpenFailure</name>
    <message>
        <location filename="../src/Components/TindrelOpenFailure.qml" line="+38"/>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
</context>
<context>
    <name>TindrelPrivacyAgreementView</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelPrivacyAgreementView.qml" line="+68"/>
        <source>Tindrel for Linux</source>
        <translation>适用于 Linux 的 Tindrel</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>TindrelPrivacyWelcome</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelPrivacyWelcome.qml" line="+40"/>
        <source>Obsidian glass &amp; expandable floating AI</source>
        <translation>曜黑液态玻璃与可全屏浮窗</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The Ask AI panel takes on black glass, the AI workspace turns glossy black with its own account menu, and the floating panel expands to full screen.</source>
        <translation>“问 AI”面板换上黑色玻璃外观，AI 工作区变为亮黑色并拥有独立的账户菜单，浮动面板还可以展开到全屏。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>In-chat model &amp; thinking switcher, tables &amp; auto search</source>
        <translation>单 API 切模型与思考、表格渲染与智能联网</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switch the model and the thinking level inside the chat for one remote service, read Markdown tables, formulas and collapsible reasoning, and let the model decide when to search the web with the full task details.</source>
        <translation>在聊天中为同一个远程服务切换模型和思考程度，渲染 Markdown 表格、公式和可折叠的推理过程，并让模型结合完整的任务信息自行决定何时联网搜索。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Markdown sharing &amp; batch JSON export</source>
        <translation>任务导出 Markdown 与批量导出 JSON</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Copy or export a task with its deadline, description and teacher instructions as Markdown, and export several selected tasks at once as JSON.</source>
        <translation>将任务连同截止日期、描述和老师要求复制或导出为 Markdown，还可以把多个选中的任务一次导出为 JSON。</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>What&apos;s New</source>
        <translation>新功能</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>Learning content is stored on this computer. On-device AI does not send it to the cloud. If you choose an external model, Tindrel sends the request directly to that provider.</source>
        <translation>学习内容保存在这台电脑上。端侧 AI 不会将内容发送到云端。只有选择外部模型时，Tindrel 才会把相应请求直接发给该服务商。</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Choosing Agree and Continue confirms that you accept both documents.</source>
        <translation>点击「同意并继续」即表示你接受上述两份文件。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>I agree to the User Agreement and Privacy Policy</source>
        <translation>我同意《用户协议》和《隐私政策》</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Agree and Continue</source>
        <translation>同意并继续</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Decline and Quit</source>
        <translation>拒绝并退出</translation>
    </message>
</context>
<context>
    <name>TindrelWelcomeWindow</name>
    <message>
        <location filename="../src/Desktop/Settings/qml/TindrelWelcomeWindow.qml" line="+28"/>
        <source>Welcome to Tindrel</source>
        <translation>欢迎使用 Tindrel</translation>
    </message>
</context>
<context>
    <name>TodayFocusCard</name>
    <message>
        <location filename="../src/Dashboard/qml/TodayFocusCard.qml" line="+22"/>
        <source>Open task details</source>
        <translation>打开任务详情</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Current Focus</source>
        <translation>当前重点</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Deadline</source>
        <translation>截止日期</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Mark Complete</source>
        <translation>标记为完成</translation>
    </message>
</context>
<context>
    <name>TopicEditorForm</name>
    <message>
        <location filename="../src/Profile/TopicEditorForm.cpp" line="+38"/>
        <source>Edit Topic</source>
        <translation>编辑主题</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Add Topic</source>
        <translation>添加主题</translation>
    </message>
</context>
<context>
    <name>TopicEditorView</name>
    <message>
        <location filename="../src/Profile/qml/TopicEditorView.qml" line="+34"/>
        <location line="+1"/>
        <source>Topic Name</source>
        <translation>主题名称</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+8"/>
        <source>Mastery</source>
        <translation>掌握程度</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+8"/>
        <location line="+1"/>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>UpdateArchiveError</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateArchiveError.cpp" line="+8"/>
        <source>The update archive&apos;s address or size is not allowed.</source>
        <translation>更新包的地址或大小不被允许。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is not enough free disk space for the update.</source>
        <translation>磁盘空间不足，无法下载更新。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The server&apos;s answer does not match the update archive.</source>
        <translation>服务器的响应与更新包不符。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update request could not be read.</source>
        <translation>无法读取更新请求。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update file lies outside the update folder.</source>
        <translation>更新文件不在更新文件夹内。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update could not be downloaded.</source>
        <translation>无法下载更新。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update download was cancelled.</source>
        <translation>更新下载已取消。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The update file could not be written.</source>
        <translation>无法写入更新文件。</translation>
    </message>
</context>
<context>
    <name>UpdateArchiveExtractor</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateArchiveExtractor.cpp" line="+21"/>
        <source>The update archive holds an unsafe entry: %1</source>
        <translation>更新包含有不安全的条目：%1</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>The update archive cannot be opened.</source>
        <translation>无法打开更新包。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The update archive holds too many entries.</source>
        <translation>更新包包含的条目过多。</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>The update archive is damaged: %1</source>
        <translation>更新包已损坏：%1</translation>
    </message>
</context>
<context>
    <name>UpdateFrameworkUpdater</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateFrameworkUpdater.cpp" line="+151"/>
        <location line="+8"/>
        <location line="+163"/>
        <source>The update feed could not be read.</source>
        <translation>无法读取更新源。</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>The update feed is too large.</source>
        <translation>更新源过大。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The update feed could not be read: %1</source>
        <translation>无法读取更新源：%1</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The update archive&apos;s address or size is not allowed.</source>
        <translation>更新包的地址或大小不被允许。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The update archive&apos;s address is not allowed.</source>
        <translation>更新包的地址不被允许。</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+80"/>
        <location line="+70"/>
        <source>The update could not be saved.</source>
        <translation>无法保存更新。</translation>
    </message>
    <message>
        <location line="-81"/>
        <source>The update could not be downloaded.</source>
        <translation>无法下载更新。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The update download timed out.</source>
        <translation>更新下载超时。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The update archive is larger than announced.</source>
        <translation>更新包比声明的更大。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The update could not be downloaded: %1</source>
        <translation>无法下载更新：%1</translation>
    </message>
    <message>
        <location line="+90"/>
        <source>The update is improperly signed and was not installed.</source>
        <translation>更新的签名无效，未安装。</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+12"/>
        <source>The update could not be installed: %1</source>
        <translation>无法安装更新：%1</translation>
    </message>
</context>
<context>
    <name>UpdateInstaller</name>
    <message>
        <location filename="../src/Desktop/Update/UpdateInstaller.cpp" line="+60"/>
        <location line="+9"/>
        <source>The update could not be moved into place.</source>
        <translation>无法将更新移动到位。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The update could not be made the current version.</source>
        <translation>无法将更新设为当前版本。</translation>
    </message>
</context>
<context>
    <name>UpdateStandardWindow</name>
    <message>
        <location filename="../src/Desktop/Update/ui/UpdateStandardWindow.qml" line="+16"/>
        <source>Software Update</source>
        <translation>软件更新</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Checking for updates…</source>
        <translation>正在检查更新…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A new version of Tindrel is available!</source>
        <translation>Tindrel 有新版本可用！</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You’re up to date!</source>
        <translation>已是最新版本！</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Installing update…</source>
        <translation>正在安装更新…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel %1 has been installed.</source>
        <translation>Tindrel %1 已安装。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Update Error</source>
        <translation>更新出错</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Tindrel %1 is now available. Would you like to install it now?</source>
        <translation>Tindrel %1 现已推出。要立即安装吗？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel %1 is currently the newest version available.</source>
        <translation>Tindrel %1 是目前可用的最新版本。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relaunch Tindrel to start using it.</source>
        <translation>重新启动 Tindrel 即可使用新版本。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>It will be used the next time Tindrel starts.</source>
        <translation>下次启动 Tindrel 时将使用新版本。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Skip This Version</source>
        <translation>跳过此版本</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Remind Me Later</source>
        <translation>稍后提醒我</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Install Update</source>
        <translation>安装更新</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Relaunch</source>
        <translation>重新启动</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>OK</source>
        <translation>好</translation>
    </message>
</context>
<context>
    <name>UserNameEntryView</name>
    <message>
        <location filename="../src/Onboarding/qml/UserNameEntryView.qml" line="+42"/>
        <source>What should we call you?</source>
        <translation>我们该怎么称呼你？</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This name will appear on your home page.</source>
        <translation>这个名字会显示在你的主页上。</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Your name</source>
        <translation>你的名字</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>WritingExportResultBox</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingExportResultBox.qml" line="+48"/>
        <source>Show in Folder</source>
        <translation>在文件夹中显示</translation>
    </message>
</context>
<context>
    <name>WritingExportSheetState</name>
    <message>
        <location filename="../src/WritingProcess/UI/WritingExportSheetState.cpp" line="+167"/>
        <source>No file manager on this desktop opened the folder. Copy its path to open it yourself:</source>
        <translation>此桌面上没有文件管理器打开该文件夹。请复制它的路径自行打开：</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No application on this desktop opened the file. Copy its path to open it yourself:</source>
        <translation>此桌面上没有应用程序打开该文件。请复制它的路径自行打开：</translation>
    </message>
</context>
<context>
    <name>WritingFrameCard</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingFrameCard.qml" line="+93"/>
        <source>Excluded</source>
        <translation>未选</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+67"/>
        <source>Exclude from Export</source>
        <translation>取消选中</translation>
    </message>
    <message>
        <location line="-67"/>
        <location line="+67"/>
        <source>Include in Export</source>
        <translation>选入导出</translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+1"/>
        <location line="+29"/>
        <source>Delete Frame</source>
        <translation>删除此截图</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Inspect Full Size</source>
        <translation>查看大图</translation>
    </message>
</context>
<context>
    <name>WritingFrameLightbox</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingFrameLightbox.qml" line="+43"/>
        <source>Previous Frame</source>
        <translation>上一张</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Next Frame</source>
        <translation>下一张</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Include in Video &amp; Storyboard</source>
        <translation>加入导出清单</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Optional milestone note (e.g. Outline, Draft Ch.2)...</source>
        <translation>可选备注（如：列大纲、正文第二段、添加引用）...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Note</source>
        <translation>保存备注</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+14"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Delete Screenshot?</source>
        <translation>确认删除截图？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The image file will be permanently removed, but its timestamp will remain recorded in the exported Storyboard audit trail.</source>
        <translation>删除后图片文件将从本地移除，但该截图的拍摄时间点仍会被保留并记录在导出的 Storyboard 审计说明中。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>WritingProcessPageState</name>
    <message>
        <location filename="../src/WritingProcess/UI/WritingProcessPageState.cpp" line="+57"/>
        <source>Screen capture needs an X11 session of this desktop; Wayland sessions do not allow Tindrel to take screenshots. Sign in with an X11 session and try again.</source>
        <translation>截屏需要桌面的 X11 会话；Wayland 会话不允许 Tindrel 截取屏幕。请以 X11 会话登录后重试。</translation>
    </message>
    <message>
        <location line="+89"/>
        <source>%1 shots</source>
        <translation>%1 张</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Every %1 min</source>
        <translation>每 %1 分钟</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Every %L1s</source>
        <translation>每 %L1 秒</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Last shot: %1</source>
        <translation>最近采集：%1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Screen locked — waiting</source>
        <translation>锁屏中 — 暂停抓拍</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next shot in %1s</source>
        <translation>距下次截屏 %1s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paused</source>
        <translation>已暂停</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Active time: %1</source>
        <translation>累计写作时长：%1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Disk size: %1</source>
        <translation>占用空间：%1</translation>
    </message>
    <message>
        <location line="+154"/>
        <source>No screenshots captured yet</source>
        <translation>还没有采集到截图</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No screenshots match this filter</source>
        <translation>当前筛选条件下没有截图</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Click &quot;Start Recording&quot; to automatically capture your entire display every %1 seconds while writing.</source>
        <translation>点击上方「开始录屏采集」，将在后台每 %1 秒自动截取完整屏幕（默认 1 分钟 1 张）。</translation>
    </message>
    <message>
        <location line="+200"/>
        <source>This will permanently delete &quot;%1&quot; and all %2 captured screenshots.</source>
        <translation>将永久删除「%1」及其全部 %2 张写作截图。</translation>
    </message>
</context>
<context>
    <name>WritingProcessView</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingProcessView.qml" line="+47"/>
        <source>Delete Writing Project?</source>
        <translation>删除写作项目？</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>EE Writing Process Recorder</source>
        <translation>EE 写作过程录屏取证</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Capture full-screen snapshots automatically every minute, select the clearest frames, and export an H.265 timelapse video or A4 Storyboard for school review.</source>
        <translation>全自动定时采集完整屏幕画面（不仅限于 Word），支持筛选截图并导出小体积高清 H.265 过程视频或 A4 Storyboard，用于 IB EE 等写作真实性核查。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Create First Writing Project</source>
        <translation>创建第一个写作项目</translation>
    </message>
    <message>
        <location line="+192"/>
        <location line="+15"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <location line="+14"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>Delete Screenshot?</source>
        <translation>确认删除截图？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The image file will be permanently removed, but its timestamp will remain recorded in the exported Storyboard audit trail.</source>
        <translation>删除后图片文件将从本地移除，但该截图的拍摄时间点仍会被保留并记录在导出的 Storyboard 审计说明中。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Delete All Excluded Screenshots?</source>
        <translation>删除全部未选截图？</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excluded image files will be permanently removed, but their timestamps will remain recorded in the exported Storyboard audit trail.</source>
        <translation>删除后这些未选图片文件将从本地移除，但它们的拍摄时间点仍会被保留并记录在导出的 Storyboard 审计说明中。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete Excluded</source>
        <translation>确认删除</translation>
    </message>
</context>
<context>
    <name>WritingProjectsSidebar</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingProjectsSidebar.qml" line="+33"/>
        <source>Writing Projects</source>
        <translation>写作项目</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>EE &amp; Essay Process Proof</source>
        <translation>EE / 论文创作过程留痕</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>New Writing Project</source>
        <translation>新建写作项目</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No projects yet</source>
        <translation>暂无写作项目</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>New Project</source>
        <translation>新建项目</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>Rename</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>WritingRecordingHeader</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingRecordingHeader.qml" line="+58"/>
        <source>Open Settings</source>
        <translation>打开设置</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Key Presses Are Not Counted</source>
        <translation>未统计键盘敲击</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>Screen Capture Is Not Available</source>
        <translation>无法截取屏幕</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tindrel captures the whole desktop, whatever app you write in, through an X11 session. This session does not let it take screenshots.</source>
        <translation>无论你在哪个应用中写作，Tindrel 都通过 X11 会话截取整个桌面。当前会话不允许截屏。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Try Again</source>
        <translation>重试</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>How to Turn It On</source>
        <translation>如何开启</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>While you record, Tindrel can count how many keys you press in any window of this X11 desktop: the number only, never which keys or what you type. Clicks, scrolling and pointer travel are always counted. Settings can turn this off again.</source>
        <translation>录制期间，Tindrel 可以统计你在本 X11 桌面任意窗口中按键的次数：只记录次数，绝不记录按了哪些键或输入的内容。点击、滚动和指针移动距离始终会被统计。之后可在“设置”中再次关闭。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Count key presses</source>
        <translation>统计键盘敲击</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Display</source>
        <translation>显示器</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Capture Now</source>
        <translation>立即补拍</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Resume</source>
        <translation>继续录制</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Stop</source>
        <translation>结束录制</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Switch &amp; Record</source>
        <translation>切换并开始录制</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Start Recording</source>
        <translation>开始录屏采集</translation>
    </message>
</context>
<context>
    <name>WritingSelectionBar</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingSelectionBar.qml" line="+34"/>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Selected</source>
        <translation>已选</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excluded</source>
        <translation>未选</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Selected %1 / %2</source>
        <translation>已选 %1 / 共 %2 张</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Deselect</source>
        <translation>全不选</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Invert</source>
        <translation>反选</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Delete Excluded (%1)</source>
        <translation>删除未选 (%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Generate Storyboard</source>
        <translation>生成 Storyboard</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Generate H.265 Video</source>
        <translation>生成 H.265 视频</translation>
    </message>
</context>
<context>
    <name>WritingStoryboardExportSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingStoryboardExportSheet.qml" line="+35"/>
        <source>Generate Writing Storyboard</source>
        <translation>生成写作过程 Storyboard</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Output Format</source>
        <translation>输出格式</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Grid Layout</source>
        <translation>每页排版网格</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export Language</source>
        <translation>导出语言</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 selected screenshots across %2 portrait A4 page(s) with project header, input activity stats, timestamps, and notes.</source>
        <translation>共 %1 张已选截图，将排成 %2 页 A4 竖版页面，包含项目标题、时间范围、累计时长、工作期间键鼠操作统计、逐帧时间戳与备注。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Note: Selected %1 of %2 captured frames. Unselected and deleted timestamps will be clearly listed in the Storyboard audit section.</source>
        <translation>提示：当前已选 %1 / 共采集 %2 张。未选与已删除截图的时间点将在 Storyboard 顶部审计说明中明确标注。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Storyboard Ready</source>
        <translation>Storyboard 生成成功</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open Storyboard</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose Save Location &amp; Generate</source>
        <translation>选择保存位置并生成</translation>
    </message>
</context>
<context>
    <name>WritingStoryboardExportState</name>
    <message>
        <location filename="../src/WritingProcess/UI/WritingExportSheetState.cpp" line="+160"/>
        <source>PNG image (*.png)</source>
        <translation>PNG 图片 (*.png)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PDF document (*.pdf)</source>
        <translation>PDF 文档 (*.pdf)</translation>
    </message>
</context>
<context>
    <name>WritingVideoExportSheet</name>
    <message>
        <location filename="../src/WritingProcess/UI/qml/WritingVideoExportSheet.qml" line="+22"/>
        <source>MPEG-4 video (*.mp4)</source>
        <translation>MPEG-4 视频 (*.mp4)</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Export H.265 Writing Video</source>
        <translation>导出 H.265 写作过程视频</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Using HEVC (H.265) keeps file size compact while preserving crisp, readable text across %1 selected screenshots.</source>
        <translation>使用 H.265 (HEVC) 编码在大幅压缩体积的同时保持屏幕文字清晰可读，本次将导出已勾选的 %1 张截图。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Duration per frame</source>
        <translation>每张持续时长</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Resolution</source>
        <translation>输出分辨率</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Show timestamp &amp; frame index watermark</source>
        <translation>在右下角显示时间戳与序号水印</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Estimated duration: %1 seconds</source>
        <translation>预计成片时长：%1 秒</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Encoding H.265 video… %1%</source>
        <translation>正在编码 H.265 视频… %1%</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>H.265 Video Exported</source>
        <translation>H.265 视频导出成功</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Open Video</source>
        <translation>打开视频</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choose Save Location &amp; Export</source>
        <translation>选择保存位置并导出</translation>
    </message>
</context>
</TS>
