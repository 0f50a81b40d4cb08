#pragma once

#include "Tasks/Detail/TaskViewModel.h"

#include <QtCore/QUrl>

/**
 * The description section: the task's description, Markdown copy and export of the whole task,
 * and whether a school-site task's teacher-instructions section (TaskTeacherInstructionsState) follows.
 */
class TaskDescriptionPanelState : public TaskViewModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY changed)
    Q_PROPERTY(bool hasDescription READ hasDescription NOTIFY changed)
    /** "No task description." stands in for a student's own task without one. */
    Q_PROPERTY(bool showsPlaceholder READ showsPlaceholder NOTIFY changed)
    Q_PROPERTY(bool showsInstructions READ showsInstructions NOTIFY changed)
    Q_PROPERTY(bool copiedMarkdown READ copiedMarkdown NOTIFY copiedChanged)
    Q_PROPERTY(QString copyTitle READ copyTitle NOTIFY copiedChanged)
    Q_PROPERTY(QString copySymbol READ copySymbol NOTIFY copiedChanged)
    Q_PROPERTY(QString copyHelp READ copyHelp CONSTANT)
    Q_PROPERTY(QString exportTitle READ exportTitle CONSTANT)
    Q_PROPERTY(QString exportHelp READ exportHelp CONSTANT)
    Q_PROPERTY(QString exportFailedTitle READ exportFailedTitle CONSTANT)
    /** The file name offered by the save panel, with ".md". */
    Q_PROPERTY(QString suggestedFileName READ suggestedFileName NOTIFY changed)
    Q_PROPERTY(QString exportError READ exportError NOTIFY exportErrorChanged)

public:
    explicit TaskDescriptionPanelState(QObject *parent = nullptr);
    ~TaskDescriptionPanelState() override;

    [[nodiscard]] static QString heading();
    [[nodiscard]] QString descriptionText() const;
    [[nodiscard]] bool hasDescription() const { return !descriptionText().isEmpty(); }
    [[nodiscard]] bool showsPlaceholder() const;
    [[nodiscard]] bool showsInstructions() const;
    [[nodiscard]] bool copiedMarkdown() const { return m_copied; }
    [[nodiscard]] QString copyTitle() const;
    [[nodiscard]] QString copySymbol() const;
    [[nodiscard]] static QString copyHelp();
    [[nodiscard]] static QString exportTitle();
    [[nodiscard]] static QString exportHelp();
    [[nodiscard]] static QString exportFailedTitle();
    [[nodiscard]] QString suggestedFileName() const;
    [[nodiscard]] QString exportError() const { return m_exportError; }

    /** The whole task as Markdown, labelled in the preferred language. */
    [[nodiscard]] QString markdown() const;
    /** Puts the Markdown on the clipboard; the label says "Copied MD" for 1.5 seconds. */
    Q_INVOKABLE void copyMarkdown();
    /** Writes the Markdown as UTF-8 to the chosen file; false with `exportError` set when it fails. */
    Q_INVOKABLE bool exportMarkdown(const QUrl &file);
    Q_INVOKABLE void clearExportError();

Q_SIGNALS:
    void copiedChanged();
    void exportErrorChanged();

private:
    void setCopied(bool copied);

    bool m_copied = false;
    QString m_exportError;
};
