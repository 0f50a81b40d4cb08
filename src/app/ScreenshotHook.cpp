#include "ScreenshotHook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>

void installScreenshotHook(QQmlApplicationEngine &engine, const QString &file)
{
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [file](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window || window->objectName() != QLatin1String("main"))
            return;
        auto frames = std::make_shared<int>(0);
        // A few frames in, bindings that depend on the first layout have settled.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, file, frames] {
            if (++*frames < 3) {
                window->update();
                return;
            }
            if (*frames > 3)
                return;
            QTimer::singleShot(0, window, [window, file] {
                const QImage image = window->grabWindow();
                QCoreApplication::exit(!image.isNull() && image.save(file, "PNG") ? 0 : 1);
            });
        });
        window->update();
    });
}
