#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>

/** The read-only scripts that read the school site's pages, each a JavaScript file of its own. */
enum class PageScript {
    SignInProbe,
    CourseList,
    CourseDetails,
    TaskList,
    BatchTaskPages,
    NotificationHistory,
    Workspace,
    BatchInstructions,
    PageInstructions,
};

/** What a script hands back: a JSON text to decode, or a plain Boolean, text or null. */
enum class PageScriptAnswerKind { JsonText, PlainValue };

/** How one script is run: its parameters, its answer and its default watchdog. */
struct PageScriptDefinition
{
    /** The resource files that make up its body, helpers first. */
    QStringList files;
    /** The named arguments its body reads; anything else passed is not handed to it. */
    QStringList parameters;
    PageScriptAnswerKind answer = PageScriptAnswerKind::JsonText;
    /** Zero: no watchdog (the probe and the single-page reader answer at once). */
    std::chrono::milliseconds watchdog{0};

    [[nodiscard]] static const PageScriptDefinition &of(PageScript script);
};

/** The script's name for logs. */
[[nodiscard]] QString pageScriptName(PageScript script);

/** The body of the asynchronous function a script runs as: its helpers and its own file. */
[[nodiscard]] const QString &pageScriptBody(PageScript script);

/**
 * The watchdog of one call: the batch instruction reader's follows its time budget (whole
 * seconds of it, plus two); every other script has its definition's.
 */
[[nodiscard]] std::chrono::milliseconds pageScriptWatchdog(PageScript script, const QJsonObject &arguments);
