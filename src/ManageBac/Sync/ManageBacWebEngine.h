#pragma once

#include "ManageBac/ManageBacSite.h"
#include "ManageBac/Sync/ManageBacSessionPage.h"
#include "ManageBac/Sync/ManageBacTaskInstructionReader.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

class Clock;
class QObject;
class QWidget;

/**
 * What the sync needs of a web engine: pages, a view to show one, the instruction reads and the
 * clearing of the school's web profile. The sessions and the screens hold this alone, so nothing
 * of the engine loads before a page is first needed (the one over QtWebEngine is its own library).
 */
class ManageBacWebEngine
{
public:
    virtual ~ManageBacWebEngine() = default;

    /** A new page in the school's profile, asking `owner` its rules. */
    [[nodiscard]] virtual std::unique_ptr<ManageBacSessionPage> makePage(ManageBacSessionPage::Owner &owner,
                                                                       std::shared_ptr<Clock> clock, double patience) = 0;
    /** A new view showing `page` (the caller owns it). */
    [[nodiscard]] virtual QWidget *makeView(ManageBacSessionPage &page) = 0;
    /** Starts reading one task page's instructions; the returned reader is the caller's, deleting it cancels. */
    virtual QObject *readInstructions(const QUrl &page, const QString &schoolHost, std::shared_ptr<Clock> clock,
                                      const ManageBacSite &site,
                                      std::function<void(ManageBacTaskInstructionReader::Outcome)> done) = 0;
    /** Cookies, visited links and the sites' storage of the school's profile. */
    virtual void clearProfile() = 0;

    /**
     * Sets the web engine's process-wide switches; before the application object, as the engine reads
     * them once. The sync's pages are never on screen (a hidden view, a view-less page), and the engine
     * would run a hidden page's timers once a second, so a page that fills itself in from a timer
     * would be read empty: hidden pages run at full speed. The user's own switches are kept. The
     * engine also needs a process-wide shared OpenGL context before the first window shows: the
     * program makes its own (SharedOpenGLContext), tests set Qt::AA_ShareOpenGLContexts.
     */
    static void prepareProcess();

    /** The web profile's folder name under the application's folder. */
    [[nodiscard]] static QString folderName();
};
