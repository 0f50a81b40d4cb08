#include "ScreenshotHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cstdio>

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
            reportShownPages(window);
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
