// Plays the whole entrance film in a 1200 × 800 window on the current display and reports the
// intervals between the frames shown. Run it by hand under a display, for example
//   QT_QUICK_BACKEND=software scripts/test-session build/bench/Onboarding/bench_entranceplayback

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Onboarding_EntrancePlugin)

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(view.engine());
    component.setData(R"(
import QtQuick
import Tindrel.Onboarding.Entrance
TindrelEntranceFilm { width: 1200; height: 800; reduceMotion: false; collectsLandings: false }
)", QUrl(QStringLiteral("qrc:/bench/Playback.qml")));
    auto *film = qobject_cast<QQuickItem *>(component.create());
    if (!film) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    view.setContent(QUrl(), nullptr, film);
    view.resize(1200, 800);

    std::vector<double> intervals;
    QElapsedTimer clock;
    clock.start();
    double last = -1;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        if (last >= 0)
            intervals.push_back(now - last);
        last = now;
    });
    QObject::connect(film, SIGNAL(completed()), &app, SLOT(quit()));
    QTimer::singleShot(30000, &app, &QGuiApplication::quit);
    view.show();
    app.exec();

    if (intervals.empty()) {
        std::fprintf(stderr, "no frames shown\n");
        return 1;
    }
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    const auto slow = std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 20.0; });
    std::printf("frames %zu, median interval %.2f ms, 95th percentile %.2f ms, over 20 ms: %lld (%.1f %%), "
                "mean rate %.1f fps\n",
                sorted.size(), sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], qint64(slow),
                100.0 * double(slow) / double(sorted.size()), 1000.0 * double(sorted.size()) / (clock.nsecsElapsed() / 1e6));
    return 0;
}
