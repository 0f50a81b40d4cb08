#include "Profile/TindrelHelpContent.h"

#include "Profile/LocalizedSearch.h"

namespace {

struct BaseArticle
{
    const char *id;
    const char *enTitle;
    const char *zhTitle;
    const char *enBody;
    const char *zhBody;
};

struct BaseCategory
{
    const char *id;
    const char *symbol;
    const char *enTitle;
    const char *zhTitle;
    QList<BaseArticle> articles;
};

// Chinese and English only; the Japanese texts come from JapaneseHelpContent.
const QList<BaseCategory> &baseTable()
{
    static const QList<BaseCategory> table{
        {"start", "sparkles", "Get started", "开始使用",
         {{"first", "What should I do first?", "第一次打开该做什么？",
           "Choose your curriculum and subjects, then create your first task with New Task. Connecting ManageBac is "
           "optional. Once it is connected, your school courses, tasks, messages and timetable appear in their own views.",
           "先选择课程体系和科目，再用“新建任务”创建第一个任务。连接 ManageBac 是可选的；连接之后，学校的课程、任务、"
           "消息和时间表会出现在各自的页面中。"},
          {"navigation", "Where are Today and This Week?", "在哪里找到今天和本周？",
           "Today and This Week open from the sidebar. Home shows your focus task and a calendar preview; its arrows move "
           "between weeks. Select any task to see its details.",
           "“今天”和“本周”都可以从侧边栏打开。首页显示当前的重点任务和日历预览，点击箭头可以在各周之间切换。选中任意任务即可查看详情。"},
          {"search", "How do I find a task quickly?", "怎样快速找到任务？",
           "Type a title or keyword into the search field of the sidebar or of the page you are on. The task list can also "
           "be filtered by status and by source.",
           "在侧边栏或当前页面的搜索框中输入标题或关键词即可。任务列表还可以按状态和来源筛选。"}}},
        {"managebac", "arrow.triangle.2.circlepath", "ManageBac sync", "ManageBac 同步",
         {{"sync-modes", "Quick or full sync?", "快速同步和完整同步有什么区别？",
           "Quick sync reads global task lists, the current message page and this week's timetable without rescanning "
           "every course's units or message history. Full sync also reads course tasks, teachers, units and message "
           "history; first connections use full sync. Automatic sync runs only while active, at most every 15 minutes, "
           "with a full refresh every 24 hours. Home attendance covers imported lessons from the last 7 days. On the "
           "desktop, closing the window can leave Tindrel running in the system tray; choose Quit Tindrel to exit.",
           "快速同步会读取全局任务列表、当前的消息页和本周时间表，不会重新扫描每门课程的单元和历史消息。完整同步还会读取课程任务、"
           "教师、单元和历史消息；首次连接时使用完整同步。自动同步只在应用处于活动状态时进行，最多每 15 分钟一次，并每 24 小时完整刷新一次。"
           "首页的出勤统计涵盖最近 7 天导入的课节。在桌面上关闭窗口后，Tindrel 可以继续在系统托盘中运行；选择“退出 Tindrel”即可完全退出。"},
          {"connect", "How do I connect ManageBac?", "如何连接 ManageBac？",
           "Open ManageBac from Courses, sign in on your school's own web page, then review what will be imported. Your "
           "school password is entered only on the school's page, never into a task form of Tindrel.",
           "在“课程”中打开 ManageBac，在学校自己的网页上登录，然后检查将要导入的内容。学校密码只在学校的网页上输入，不会填写到 Tindrel 的任何任务表单中。"},
          {"resync", "Why is a new task missing?", "为什么新任务还没出现？",
           "Sync again from the connection page and look for the course and task in the import results. A task is missing "
           "when the school has not published it yet, when your sign-in has expired or when the network is down.",
           "请在连接页面重新同步，并在导入结果中查找对应的课程和任务。如果学校还没有发布该任务、登录已过期或网络中断，任务就不会出现。"},
          {"remote-status", "Does ungraded mean incomplete?", "未评分是否表示没完成？",
           "No. Being graded and being complete are different things, and submitted work may simply not be graded yet. "
           "Compare the completion state on the school site and sync again.",
           "不是。是否评分和是否完成是两回事，已提交的作业也可能还没有评分。请在学校网站上核对完成状态，然后重新同步。"},
          {"sync-limit", "Does syncing change school records?", "同步会修改学校里的内容吗？",
           "No. Sync only reads and imports from your school's pages. Your local plans, pins and notes stay in Tindrel "
           "and submit nothing to the school.",
           "不会。同步只会读取并导入学校网页上的内容。你在本地的计划、置顶和笔记只保存在 Tindrel 中，不会向学校提交任何内容。"}}},
        {"tasks", "checklist", "Tasks and reminders", "任务与提醒",
         {{"create", "How do I create or edit a task?", "如何新建或编辑任务？",
           "Choose New Task and give it a title, a subject and a date. Open a task to change its progress, subtasks, "
           "planned time, reminders and other details.",
           "选择“新建任务”，填写标题、科目和日期。打开任务后，可以修改进度、子任务、计划时间、提醒和其他详情。"},
          {"deadline", "What is the difference between due and planned dates?", "截止日期和计划日期有什么区别？",
           "The due date is when the task must be finished; the planned date is when you mean to work on it. Changing "
           "your plan never changes a school deadline.",
           "截止日期是任务必须完成的时间；计划日期是你打算处理它的时间。修改计划不会改变学校设定的截止日期。"},
          {"completion", "What happens when I complete a task?", "完成任务后会发生什么？",
           "A completed task moves from In Progress to Completed. Completing an imported task here does not submit it "
           "to the school; the school's own status arrives with a later sync.",
           "完成的任务会从“进行中”移到“已完成”。在这里完成导入的任务并不会向学校提交；学校那边的状态会在之后的同步中更新。"},
          {"reminders", "Why did a reminder not appear?", "提醒为什么没有出现？",
           "A reminder needs a due time, reminders switched on for the task and desktop notifications allowed for "
           "Tindrel. Completed tasks and reminder times that have passed no longer notify.",
           "提醒需要任务设置了截止时间、开启了提醒，并且允许 Tindrel 发送桌面通知。已完成的任务和已经过去的提醒时间不会再发出通知。"},
          {"archive", "How are archive and delete different?", "归档与删除有何区别？",
           "Archiving takes a task off your daily lists and keeps it in Archive. Deleting moves it to Recently Deleted, "
           "where you can review it before it is removed for good.",
           "归档会把任务从日常列表中移到“归档”。删除会把任务移到“最近删除”，在彻底删除之前你还可以再检查一遍。"}}},
        {"learning", "books.vertical", "Courses and calendar", "课程与日历",
         {{"courses", "Where do courses and subjects come from?", "课程和科目从哪里来？",
           "You choose your subjects yourself. After you connect ManageBac, your school courses and teacher details come "
           "in through sync and appear in Courses.",
           "科目由你自己选择。连接 ManageBac 之后，学校的课程和教师信息会通过同步导入，并显示在“课程”中。"},
          {"calendar", "What appears on the calendar?", "日历里显示哪些内容？",
           "The calendar preview shows tasks that have a due or planned date, and you can switch between weeks and "
           "months. The school timetable is under Courses.",
           "日历预览会显示设置了截止日期或计划日期的任务，可以在周视图和月视图之间切换。学校的时间表在“课程”中。"},
          {"missing-timetable", "Why is the timetable empty?", "为什么看不到时间表？",
           "The timetable appears only when your school publishes it on ManageBac and the last sync succeeded. Check the "
           "school site, then sync again.",
           "只有学校在 ManageBac 上发布了时间表，并且上一次同步成功，时间表才会显示。请先查看学校网站，然后重新同步。"}}},
        {"results", "chart.bar.xaxis", "Grades and attendance", "成绩与出勤",
         {{"grades", "When do grades update?", "成绩何时更新？",
           "A grade arrives with the next sync after your teacher posts it, and an ungraded task does not become "
           "incomplete. Courses shows grades as numbers, bars or a line, and Home has its own grade display modes.",
           "老师发布成绩后，下一次同步时就会导入；没有评分的任务并不会因此变成未完成。“课程”可以用数字、柱状图或折线图查看成绩，首页也有自己的成绩显示方式。"},
          {"attendance", "How is attendance calculated?", "出勤率如何计算？",
           "Among recorded lessons, Present and Late count toward attendance; Absent does not. Unrecorded lessons are "
           "excluded from the denominator. The school timetable summary can be more complete than individual lesson "
           "records; the school page is authoritative.",
           "在已记录的课节中，“出席”和“迟到”计入出勤，“缺席”不计入。未记录的课节不计入分母。学校时间表的汇总可能比单节课的记录更完整；以学校网页为准。"},
          {"unrecorded", "Why does attendance say Unrecorded?", "为什么出勤显示未记录？",
           "Your teacher may not have recorded the lesson yet, or the sync could not read its state. Check the details "
           "in the school timetable and sync again; the colour of a card alone is not a final record.",
           "可能老师还没有记录这节课，也可能同步时没有读取到它的状态。请在学校时间表中查看详情并重新同步；卡片的颜色本身并不是最终记录。"}}},
        {"data", "externaldrive", "Data and updates", "数据与更新",
         {{"backup", "How do I back up or restore tasks?", "怎样备份或恢复任务？",
           "Backup and Restore are in Profile: export a JSON file and keep it somewhere safe. When you import, review the "
           "preview and the duplicate handling before you confirm. Back up before reinstalling or clearing your data.",
           "备份与恢复位于“个人资料”中：导出一个 JSON 文件并妥善保存。导入时，请先检查预览和重复项的处理方式，再确认导入。重新安装或清除数据之前，请先备份。"},
          {"import-recovery", "How do I remove incorrectly imported courses?", "导入了错误的课程怎么办？",
           "Undo Latest Import, offered by the sync, in Settings and in Profile, restores all learning data from before "
           "the latest import or sync, and discards later edits too. You can also clear all learning data, personal "
           "tasks and recovery backups included. Both keep your name, avatar and appearance and disconnect the sync; "
           "export a backup before clearing.",
           "“撤销最近一次导入”可以在同步页面、设置和个人资料中找到，它会把所有学习数据恢复到最近一次导入或同步之前，之后的修改也会一并撤销。"
           "你也可以清除全部学习数据，包括个人任务和恢复备份。两种方式都会保留你的名字、头像和外观设置，并断开同步；清除之前请先导出备份。"},
          {"local-data", "Where is my information stored?", "我的资料存在哪里？",
           "Your tasks and personal settings are stored on this computer, in the Tindrel folder of your data folder "
           "(~/.local/share). The school's records stay authoritative on its website. Local data does not reappear on "
           "another device after you remove Tindrel.",
           "你的任务和个人设置保存在这台电脑上，位于数据文件夹（~/.local/share）的 Tindrel 文件夹中。学校的记录以学校网站为准。删除 Tindrel 后，本地数据不会在其他设备上重新出现。"},
          {"updates", "How do I check for updates?", "如何检查软件更新？",
           "On the desktop, open Software Update in Settings, or choose Check for Updates. Other devices get new "
           "versions from where they were installed.",
           "在桌面上，打开“设置”中的“软件更新”，或选择“检查更新”。其他设备请从原来的安装渠道获取新版本。"}}},
        {"trouble", "wrench.and.screwdriver", "Troubleshooting", "故障排查",
         {{"sync-failed", "What if sync fails?", "同步失败怎么办？",
           "Check your network and that the school website opens, then try again. If a sign-in is required, complete it "
           "in the connection flow. If it still fails, note the page and the error, and do not delete Tindrel's data first.",
           "请检查网络，并确认学校网站能够打开，然后重试。如果需要登录，请在连接流程中完成登录。如果仍然失败，请记下页面和错误信息，不要先删除 Tindrel 的数据。"},
          {"wrong-data", "What if a task, grade, or time looks wrong?", "任务、分数或时间不对怎么办？",
           "Compare the record with its page on your school's ManageBac site and sync again. If you report it, give the "
           "Tindrel and system versions, the page and the result you expected, and hide personal details in screenshots.",
           "请把这条记录与学校 ManageBac 网站上的对应页面进行比较，然后重新同步。如需反馈，请提供 Tindrel 和系统的版本、相关页面以及你期望的结果，并在截图中隐藏个人信息。"},
          {"feedback", "How do I report a problem?", "怎样反馈问题？",
           "Open the project's issue page with the link below and describe the steps you took and what happened. Never "
           "post school passwords, sign-in cookies, full transcripts or classmates' details.",
           "点击下方链接打开项目的问题反馈页面，描述你的操作步骤和发生的情况。请不要发布学校密码、登录 Cookie、完整成绩单或同学的个人信息。"}}},
    };
    return table;
}

HelpCopy withJapanese(const char *en, const char *zh, std::optional<QString> ja)
{
    return HelpCopy{QString::fromUtf8(zh), QString::fromUtf8(en), std::move(ja)};
}

QList<HelpCategory> build()
{
    QList<HelpCategory> categories;
    for (const BaseCategory &base : baseTable()) {
        const QString id = QString::fromUtf8(base.id);
        HelpCategory category{id, withJapanese(base.enTitle, base.zhTitle, JapaneseHelpContent::category(id)),
                              QString::fromUtf8(base.symbol), {}};
        for (const BaseArticle &a : base.articles) {
            const QString articleId = QString::fromUtf8(a.id);
            const auto japanese = JapaneseHelpContent::article(articleId);
            category.articles.append(
                HelpArticle{articleId,
                            withJapanese(a.enTitle, a.zhTitle, japanese ? std::optional(japanese->title) : std::nullopt),
                            withJapanese(a.enBody, a.zhBody, japanese ? std::optional(japanese->body) : std::nullopt)});
        }
        categories.append(category);
    }
    return categories;
}

} // namespace

const QList<HelpCategory> &TindrelHelpContent::categories()
{
    static const QList<HelpCategory> content = build();
    return content;
}

QList<HelpCategory> TindrelHelpContent::search(const QString &query, const QLocale &locale,
                                               const std::optional<QString> &categoryID)
{
    const QString needle = query.trimmed();
    if (needle.isEmpty()) {
        if (!categoryID)
            return categories();
        QList<HelpCategory> only;
        for (const HelpCategory &category : categories())
            if (category.id == *categoryID)
                only.append(category);
        return only;
    }

    const LocalizedSearch matcher(needle, locale);
    QList<HelpCategory> result;
    for (const HelpCategory &category : categories()) {
        const bool titleMatches = matcher.isFoundIn(category.title.value(locale));
        HelpCategory kept{category.id, category.title, category.symbol, {}};
        for (const HelpArticle &article : category.articles)
            if (titleMatches || matcher.isFoundIn(article.title.value(locale))
                || matcher.isFoundIn(article.body.value(locale)))
                kept.articles.append(article);
        if (!kept.articles.isEmpty())
            result.append(kept);
    }
    return result;
}
