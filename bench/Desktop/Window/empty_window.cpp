// The yardstick of the cold start: the least a Qt Quick application of the same kind does before
// its first frame (a widgets application object, the QML engine, one Controls window with a label),
// reported the way the application reports its own first main-window frame.
#include <QtCore/QDateTime>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject *object) {
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window)
            return;
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
            static bool reported = false;
            if (std::exchange(reported, true))
                return;
            std::printf("first main-window frame at %lld\n",
                        static_cast<long long>(QDateTime::currentDateTimeUtc().toMSecsSinceEpoch()) * 1000000);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        }, Qt::QueuedConnection);
    });
    engine.loadData("import QtQuick\nimport QtQuick.Controls\n"
                    "ApplicationWindow { visible: true; width: 1200; height: 800; title: \"Home\"\n"
                    "  Label { anchors.centerIn: parent; text: \"Home\" } }\n");
    return QApplication::exec();
}
