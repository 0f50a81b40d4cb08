// The yardstick of the cold start: the least a Qt Quick application of the same kind does before
// its first frame (a widgets application object, the QML engine, one Controls window with a label),
// reported the way the application reports its own first main-window frame.
#include <QtCore/QDateTime>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include <atomic>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        // The moment is taken on the render thread as the frame is swapped, as the application
        // takes its own; the report and the quit go to the main thread.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
            static std::atomic<bool> reported = false;
            if (reported.exchange(true))
                return;
            const qint64 at = QDateTime::currentDateTimeUtc().toMSecsSinceEpoch() * 1000000;
            QMetaObject::invokeMethod(QCoreApplication::instance(), [at] {
                std::printf("first main-window frame at %lld\n", static_cast<long long>(at));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }, Qt::QueuedConnection);
        }, Qt::DirectConnection);
    });
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { visible: true; width: 1200; height: 800; title: \"Home\"\n"
                    "  Label { anchors.centerIn: parent; text: \"Home\" } }\n");
    return QApplication::exec();
}
