#include "Tasks/Detail/TaskDescriptionPanelState.h"

#include "Models/TindrelTask.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Tasks/Services/TaskServices.h"
#include "Tasks/Detail/TaskDetailText.h"
#include "Tasks/Backup/TaskMarkdownExporter.h"
#include "Theme/TindrelBilingualText.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSaveFile>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

TaskDescriptionPanelState::TaskDescriptionPanelState(QObject *parent) : TaskViewModel(parent) {}

TaskDescriptionPanelState::~TaskDescriptionPanelState() = default;

QString TaskDescriptionPanelState::heading()
{
    return TaskDetailText::text("Task Description");
}

QString TaskDescriptionPanelState::descriptionText() const
{
    const TindrelTask *t = task();
    return t ? t->detailText() : QString();
}

bool TaskDescriptionPanelState::showsPlaceholder() const
{
    const TindrelTask *t = task();
    return t && !t->externalSource() && !hasDescription();
}

bool TaskDescriptionPanelState::showsInstructions() const
{
    const TindrelTask *t = task();
    return t && t->externalSource().has_value();
}

QString TaskDescriptionPanelState::copyTitle() const
{
    return m_copied ? TindrelBilingualText::pick(QStringLiteral("Copied MD"), QStringLiteral("已复制 MD"))
                    : TindrelBilingualText::pick(QStringLiteral("Copy MD"), QStringLiteral("复制 MD"));
}

QString TaskDescriptionPanelState::copySymbol() const
{
    return m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc");
}

QString TaskDescriptionPanelState::copyHelp()
{
    return TindrelBilingualText::pick(QStringLiteral("Copy task details, DDL, and teacher instructions as Markdown"),
                                      QStringLiteral("复制任务详情、截止时间与老师原文为 Markdown"));
}

QString TaskDescriptionPanelState::exportTitle()
{
    return TindrelBilingualText::pick(QStringLiteral("Export .md"), QStringLiteral("导出 .md"));
}

QString TaskDescriptionPanelState::exportHelp()
{
    return TindrelBilingualText::pick(QStringLiteral("Export task as Markdown (.md)"), QStringLiteral("导出为 Markdown 文件 (.md)"));
}

QString TaskDescriptionPanelState::exportFailedTitle()
{
    return TindrelBilingualText::pick(QStringLiteral("Export Failed"), QStringLiteral("导出失败"));
}

QString TaskDescriptionPanelState::suggestedFileName() const
{
    const TindrelTask *t = task();
    return t ? TaskMarkdownExporter::suggestedFilename(*t) + QStringLiteral(".md") : QString();
}

QString TaskDescriptionPanelState::markdown() const
{
    const TindrelTask *t = task();
    TaskServices *s = services();
    if (!t)
        return {};
    return TaskMarkdownExporter::markdown(*t, TindrelLocalization::preferredLocale(), s ? s->calendar() : Calendar());
}

void TaskDescriptionPanelState::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    Q_EMIT copiedChanged();
}

void TaskDescriptionPanelState::copyMarkdown()
{
    if (!task())
        return;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::clipboard()->setText(markdown());
    setCopied(true);
    // Each copy resets the label on its own; an earlier reset is not put off by a later copy.
    if (TaskServices *s = services(); s && s->clock())
        s->clock()->callAfter(1.5, this, [this] { setCopied(false); });
}

bool TaskDescriptionPanelState::exportMarkdown(const QUrl &file)
{
    if (!task())
        return false;
    // Only a local path is a file name; anything else would be read relative to the process.
    if (!file.isLocalFile()) {
        m_exportError = QCoreApplication::translate("TaskDescriptionPanel", "Files are saved only to folders on this computer.");
        Q_EMIT exportErrorChanged();
        return false;
    }
    if (auto target = AppPaths::checkReplaceableFile(file.toLocalFile()); !target) {
        m_exportError = target.error();
        Q_EMIT exportErrorChanged();
        return false;
    }
    QSaveFile out(file.toLocalFile());
    if (!out.open(QIODevice::WriteOnly) || out.write(TaskMarkdownDocument{markdown()}.fileContents()) < 0 || !out.commit()) {
        m_exportError = out.errorString();
        Q_EMIT exportErrorChanged();
        return false;
    }
    return true;
}

void TaskDescriptionPanelState::clearExportError()
{
    if (m_exportError.isEmpty())
        return;
    m_exportError.clear();
    Q_EMIT exportErrorChanged();
}

#include "moc_TaskDescriptionPanelState.cpp"
