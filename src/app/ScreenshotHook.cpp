#include "ScreenshotHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QOpenGLContext>
#include <QtQuick/QQuickItem>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickGraphicsConfiguration>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Calls `done` once the window has drawn a few frames: bindings that depend on the first layout have settled.
void afterSettledFrames(QQuickWindow *window, std::function<void()> done)
{
    auto frames = std::make_shared<int>(0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, frames, connection, done] {
        // Frames already on their way when the third arrived come here after the disconnect too.
        if (!*connection)
            return;
        if (++*frames < 3) {
            window->update();
            return;
        }
        QObject::disconnect(*connection);
        *connection = {};
        QTimer::singleShot(0, window, done);
    });
    window->update();
}

void collectShownItems(const QQuickItem *item, const QString &prefix, QStringList &names)
{
    if (!item->isVisible())
        return;
    if (item->objectName().startsWith(prefix))
        names.append(item->objectName());
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        collectShownItems(child, prefix, names);
}

void collectShownPages(const QQuickItem *item, QStringList &names)
{
    if (!item->isVisible())
        return;
    if (item->objectName().endsWith(QLatin1String("Page")))
        names.append(item->objectName());
    const auto children = item->childItems();
    for (const QQuickItem *child : children)
        collectShownPages(child, names);
}

void reportShownPages(QQuickWindow *window)
{
    QStringList names;
    collectShownPages(window->contentItem(), names);
    for (const QString &name : std::as_const(names))
        std::printf("shown page: %s\n", qPrintable(name));
    std::fflush(stdout);
}

bool save(QQuickWindow *window, const QString &file)
{
    const QImage image = window->grabWindow();
    if (image.isNull())
        std::fprintf(stderr, "screenshot: the window %s gave no image\n", qPrintable(window->objectName()));
    else if (!image.save(file, "PNG"))
        std::fprintf(stderr, "screenshot: could not write %s\n", qPrintable(file));
    else
        return true;
    return false;
}

} // namespace

void installScreenshotHook(QQmlApplicationEngine &engine, const QString &file, bool withSettings,
                           std::function<void()> askSettings)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [file, withSettings, askSettings](QObject *object) {
        auto *main = qobject_cast<QQuickWindow *>(object);
        if (!main || main->objectName() != QLatin1String("main"))
            return;
        // While consent is due the main window stays hidden and the consent window is what shows.
        auto *consent = qobject_cast<QQuickWindow *>(main->property("consentWindow").value<QObject *>());
        QQuickWindow *window = consent && consent->isVisible() ? consent : main;
        afterSettledFrames(window, [main, window, file, withSettings, askSettings] {
            reportShownPages(window);
            if (!save(window, file)) {
                QCoreApplication::exit(1);
                return;
            }
            if (!withSettings) {
                QCoreApplication::exit(0);
                return;
            }
            // The settings window is made the first time it is asked for, as the menu asks.
            if (askSettings)
                askSettings();
            else
                QMetaObject::invokeMethod(main, "showSettings");
            auto *settings = main->findChild<QQuickWindow *>(QStringLiteral("settings"));
            if (!settings) {
                std::fprintf(stderr, "screenshot: no settings window\n");
                QCoreApplication::exit(1);
                return;
            }
            const QFileInfo info(file);
            const QString settingsFile = info.path() + u'/' + info.completeBaseName() + QStringLiteral("-settings.png");
            afterSettledFrames(settings, [settings, settingsFile, reportFocus = bool(askSettings)] {
                if (reportFocus) {
                    QStringList tabs;
                    collectShownItems(settings->contentItem(), QStringLiteral("page-"), tabs);
                    for (const QString &tab : std::as_const(tabs))
                        std::printf("settings tab: %s\n", qPrintable(tab.mid(5)));
                    const QQuickItem *focus = settings->activeFocusItem();
                    std::printf("settings focus: %s\n", focus ? qPrintable(focus->objectName()) : "");
                    std::fflush(stdout);
                }
                QCoreApplication::exit(save(settings, settingsFile) ? 0 : 1);
            });
        });
    });
}

namespace {

/**
 * One walk through the sidebar, driven by key events sent to the window as the keyboard would:
 * each key is followed by a wait until the page it leads to is shown, so a slow machine only
 * makes the walk slower.
 */
class Walk : public QObject
{
public:
    Walk(QQuickWindow *window, QString folder)
        : QObject(window)
        , m_window(window)
        , m_folder(std::move(folder))
    {
        connect(&m_timer, &QTimer::timeout, this, &Walk::tick);
        m_timer.start(40);
    }

private:
    // Nine page rows by Down; then Tab to the account button, Return opens its card, Return again
    // on its profile row.
    static inline const QStringList expected{"home", "tasks", "courses", "attendance", "messages", "today", "week",
                                             "intelligence", "writingProcess", "profile"};

    QString page() const
    {
        QObject *view = m_window->findChild<QObject *>(QStringLiteral("mainPage"));
        QObject *state = view ? view->property("viewState").value<QObject *>() : nullptr;
        return state ? state->property("page").toString() : QString();
    }
    void press(int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &up);
    }
    void finish(int status)
    {
        m_timer.stop();
        QFile list(m_folder + QStringLiteral("/pages.txt"));
        if (list.open(QIODevice::WriteOnly))
            list.write(m_pages.join(u'\n').toUtf8());
        QCoreApplication::exit(status);
    }
    // The walk's next key for the page it wants; none while that page is on screen.
    void pressFor(const QString &wanted)
    {
        if (wanted == QLatin1String("profile")) {
            if (m_window->findChild<QObject *>(QStringLiteral("accountProfileRow"))) {
                press(Qt::Key_Return);
            } else {
                auto *account = m_window->findChild<QQuickItem *>(QStringLiteral("accountButton"));
                if (account && !account->hasActiveFocus()) {
                    auto *list = m_window->findChild<QQuickItem *>(QStringLiteral("sidebarList"));
                    if (list)
                        list->forceActiveFocus(Qt::TabFocusReason);
                    press(Qt::Key_Tab);
                }
                press(Qt::Key_Return);
            }
            return;
        }
        auto *list = m_window->findChild<QQuickItem *>(QStringLiteral("sidebarList"));
        if (list && !list->hasActiveFocus())
            list->forceActiveFocus(Qt::TabFocusReason);
        press(Qt::Key_Down);
    }
    void tick()
    {
        if (++m_ticks > 1500) { // a minute without reaching the next page
            finish(1);
            return;
        }
        // Other programs on the same display may take the focus; keys go only to an active window.
        if (!m_window->isActive()) {
            m_window->requestActivate();
            return;
        }
        if (page().isEmpty() || !m_window->findChild<QQuickItem *>(QStringLiteral("sidebarList")))
            return;
        const QString wanted = expected.value(m_pages.size());
        if (page() != wanted) {
            // A key that found no focus (or the card still coming) is sent again after a while; the
            // account card hands its profile row the focus as it opens, so that row's Return goes
            // at once rather than at the next retry.
            auto *row = wanted == QLatin1String("profile") && !m_rowPressed
                ? m_window->findChild<QQuickItem *>(QStringLiteral("accountProfileRow"))
                : nullptr;
            const bool rowFocused = row && row->hasActiveFocus();
            m_rowPressed = m_rowPressed || rowFocused;
            if (rowFocused || m_ticks % 25 == 1)
                pressFor(wanted);
            return;
        }
        // Two quiet ticks on the page let its layout settle before the picture.
        if (++m_settled < 3)
            return;
        m_settled = 0;
        m_ticks = 0;
        const QImage image = m_window->grabWindow();
        m_pages.append(wanted);
        if (image.isNull()
            || !image.save(m_folder + QStringLiteral("/%1-%2.png").arg(m_pages.size(), 2, 10, QLatin1Char('0')).arg(wanted))) {
            finish(1);
            return;
        }
        if (m_pages.size() == expected.size())
            finish(0);
    }

    QQuickWindow *m_window;
    QString m_folder;
    QStringList m_pages;
    QTimer m_timer;
    int m_ticks = 0;
    int m_settled = 0;
    bool m_rowPressed = false;
};

} // namespace

void installScreenshotWalk(QQmlApplicationEngine &engine, const QString &folder)
{
    QDir().mkpath(folder);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [folder](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (window && window->objectName() == QLatin1String("main"))
            new Walk(window, folder);
    });
}

namespace {
qint64 nowNs()
{
    return QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000000;
}

void printMoment(const char *what, qint64 at = nowNs())
{
    std::printf("%s at %lld\n", what, static_cast<long long>(at));
    std::fflush(stdout);
}

/**
 * Reports `what` at the moment the first frame of `window` for which `shown` holds was swapped, and
 * quits. The moment is taken on the render thread as the frame is swapped: with the threaded loop
 * the main thread may be busy with the next frame by then, and a moment taken there would come a
 * frame late. `shown` is asked as each frame is synchronised, while the main thread waits, so it
 * may read the window's items.
 */
void reportFirstFrame(QQuickWindow *window, const char *what, std::function<bool()> shown)
{
    struct State {
        std::atomic<bool> showing = false;
        std::atomic<bool> reported = false;
    };
    auto state = std::make_shared<State>();
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [state, shown = std::move(shown)] {
        if (!state->showing.load())
            state->showing.store(shown());
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [state, what] {
        if (!state->showing.load() || state->reported.exchange(true))
            return;
        const qint64 at = nowNs();
        QMetaObject::invokeMethod(QCoreApplication::instance(), [what, at] {
            printMoment(what, at);
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    }, Qt::DirectConnection);
}
} // namespace

void installFirstFrameReport(QQmlApplicationEngine &engine)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window || window->objectName() != QLatin1String("main"))
            return;
        // While consent is due the consent window is the first thing drawn: the moment it was
        // shown, then its first frame (what lies between shows as an empty window).
        if (auto *consent = qobject_cast<QQuickWindow *>(window->property("consentWindow").value<QObject *>());
            consent && consent->isVisible()) {
            printMoment("start-up consent");
            // Mapped with its first frame already drawn by the X server: nothing empty showed.
            if (consent->property("paintedBeforeShown").toBool())
                printMoment("start-up painted");
            reportFirstFrame(consent, "first consent-window frame", [] { return true; });
            return;
        }
        reportFirstFrame(window, "first main-window frame", [window] {
            auto *page = window->findChild<QQuickItem *>(QStringLiteral("mainPage"));
            return page && page->isVisible();
        });
    });
}

namespace {

/** Whether the process has loaded the library whose file name starts with `name`. */
bool hasLoaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

/** Whether the window draws with a context in the share group the web view composites from. */
bool sharesWebEngineContext(QQuickWindow *window)
{
    QOpenGLContext *const shared = QOpenGLContext::globalShareContext();
    auto *const own = static_cast<QOpenGLContext *>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::OpenGLContextResource));
    return shared && shared->isValid() && own && QOpenGLContext::areSharing(own, shared);
}

const char *yesNo(bool value)
{
    return value ? "yes" : "no";
}

} // namespace

void installSyncSheetShot(QQmlApplicationEngine &engine, const QString &file, std::function<void()> openSync)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [file, openSync](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window || window->objectName() != QLatin1String("main"))
            return;
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, file, openSync, connection] {
            auto *page = window->findChild<QQuickItem *>(QStringLiteral("mainPage"));
            // Frames queued before the first of them was handled come here too.
            if (!*connection || !page || !page->isVisible())
                return;
            QObject::disconnect(*connection);
            *connection = {};
            std::printf("web engine at the first frame: %s\n", yesNo(hasLoaded("libQt6WebEngineCore.so")));
            std::printf("HEIC library at the first frame: %s\n", yesNo(hasLoaded("libheif.so")));
            std::printf("window shares the web view's graphics context: %s\n", yesNo(sharesWebEngineContext(window)));
            std::printf("window draws with a depth buffer: %s\n",
                        yesNo(window->graphicsConfiguration().isDepthBufferEnabledFor2D()));
            std::fflush(stdout);
            // The sheet opens over the key window only, as a request from the tray would.
            window->requestActivate();
            openSync();
            // A tenth of a second apart, for at most 30 s: until the sheet's web view is placed.
            auto *poll = new QTimer(window);
            poll->setInterval(100);
            QObject::connect(poll, &QTimer::timeout, window, [window, file, poll, ticks = 0]() mutable {
                auto *view = window->findChild<QQuickItem *>(QStringLiteral("webView"));
                const bool shown = view && view->isVisible() && view->width() > 0;
                if (!shown && ++ticks < 300)
                    return;
                poll->stop();
                if (!shown) {
                    std::fprintf(stderr, "the sync sheet did not show its web view\n");
                    QCoreApplication::exit(1);
                    return;
                }
                afterSettledFrames(window, [window, file] {
                    std::printf("web engine with the sync sheet: %s\n", yesNo(hasLoaded("libQt6WebEngineCore.so")));
                    std::fflush(stdout);
                    QCoreApplication::exit(save(window, file) ? 0 : 1);
                });
            });
            poll->start();
        }, Qt::QueuedConnection);
    });
}
