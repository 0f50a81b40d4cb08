#include "ScreenshotHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>

namespace {

// Calls `done` once the window has drawn a few frames: bindings that depend on the first layout have settled.
void afterSettledFrames(QQuickWindow *window, std::function<void()> done)
{
    auto frames = std::make_shared<int>(0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, frames, connection, done] {
        if (++*frames < 3) {
            window->update();
            return;
        }
        QObject::disconnect(*connection);
        QTimer::singleShot(0, window, done);
    });
    window->update();
}

bool save(QQuickWindow *window, const QString &file)
{
    const QImage image = window->grabWindow();
    return !image.isNull() && image.save(file, "PNG");
}

} // namespace

void installScreenshotHook(QQmlApplicationEngine &engine, const QString &file, bool withSettings)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [file, withSettings](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window || window->objectName() != QLatin1String("main"))
            return;
        afterSettledFrames(window, [window, file, withSettings] {
            if (!save(window, file)) {
                QCoreApplication::exit(1);
                return;
            }
            auto *settings = window->findChild<QQuickWindow *>(QStringLiteral("settings"));
            if (!withSettings || !settings) {
                QCoreApplication::exit(withSettings ? 1 : 0);
                return;
            }
            const QFileInfo info(file);
            const QString settingsFile = info.path() + u'/' + info.completeBaseName() + QStringLiteral("-settings.png");
            settings->show();
            afterSettledFrames(settings, [settings, settingsFile] {
                QCoreApplication::exit(save(settings, settingsFile) ? 0 : 1);
            });
        });
    });
}

namespace {

/** One walk through the sidebar, driven by key events sent to the window as the keyboard would. */
struct Walk
{
    QQuickWindow *window;
    QString folder;
    QStringList pages;
    int step = 0;
    int waited = 0;

    QObject *mainView() const { return window->findChild<QObject *>(QStringLiteral("macMainView")); }
    QString page() const
    {
        QObject *view = mainView();
        QObject *state = view ? view->property("viewState").value<QObject *>() : nullptr;
        return state ? state->property("page").toString() : QString();
    }
    void press(int key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &up);
    }
    bool shoot()
    {
        const QString name = page();
        pages.append(name);
        return save(window, folder + QStringLiteral("/%1-%2.png").arg(pages.size(), 2, 10, QLatin1Char('0')).arg(name));
    }
    void finish(int status)
    {
        QFile list(folder + QStringLiteral("/pages.txt"));
        if (list.open(QIODevice::WriteOnly))
            list.write(pages.join(u'\n').toUtf8());
        QCoreApplication::exit(status);
    }
};

void walkStep(std::shared_ptr<Walk> walk)
{
    afterSettledFrames(walk->window, [walk] {
        if (!walk->shoot()) {
            walk->finish(1);
            return;
        }
        ++walk->step;
        // Eight Downs pass the nine page rows; then the account card leads to the profile page.
        if (walk->step <= 8) {
            walk->press(Qt::Key_Down);
        } else if (walk->step == 9) {
            walk->press(Qt::Key_Tab);
            walk->press(Qt::Key_Return);
            QTimer::singleShot(250, walk->window, [walk] {
                walk->press(Qt::Key_Return);
                walkStep(walk);
            });
            return;
        } else {
            walk->finish(0);
            return;
        }
        walkStep(walk);
    });
}

void waitForPages(std::shared_ptr<Walk> walk)
{
    if (walk->mainView()) {
        auto *list = walk->window->findChild<QQuickItem *>(QStringLiteral("sidebarList"));
        if (!list) {
            walk->finish(1);
            return;
        }
        list->forceActiveFocus(Qt::TabFocusReason);
        walkStep(walk);
        return;
    }
    if (++walk->waited > 200) {
        walk->finish(1);
        return;
    }
    QTimer::singleShot(50, walk->window, [walk] { waitForPages(walk); });
}

} // namespace

void installScreenshotWalk(QQmlApplicationEngine &engine, const QString &folder)
{
    QDir().mkpath(folder);
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [folder](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window || window->objectName() != QLatin1String("main"))
            return;
        auto walk = std::make_shared<Walk>();
        walk->window = window;
        walk->folder = folder;
        afterSettledFrames(window, [walk] { waitForPages(walk); });
    });
}
