#pragma once

#include <QtCore/QDebug>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>

/** A shown scene window with the engine it was made in, which outlives it. */
class SceneWindow
{
public:
    SceneWindow() = default;
    SceneWindow(std::unique_ptr<QQmlEngine> engine, std::unique_ptr<QQuickWindow> window)
        : m_engine(std::move(engine)), m_window(std::move(window))
    {
    }

    explicit operator bool() const { return m_window != nullptr; }
    [[nodiscard]] QQuickWindow *get() const { return m_window.get(); }
    QQuickWindow *operator->() const { return m_window.get(); }
    QQuickWindow &operator*() const { return *m_window; }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window; // after the engine, so it goes first
};

/**
 * A view test's window as the application shows its views: `body` inside a
 * `TindrelApplicationWindow` of `size`, whose one palette the views and their popups take, with
 * the theme in light or dark; shown and waited for. Header-only, as only GUI tests include it.
 */
struct WindowScene
{
    /** Import lines beyond QtQuick, Tindrel.Components and Tindrel.Theme. */
    QString imports = {};
    /** The window's children (and properties). */
    QString body = {};
    QSize size = {};
    bool dark = false;
    /** Objects the body binds to by name: each becomes a required property of the window. */
    QVariantMap objects = {};
    /** Runs on the engine before the scene loads: hands it the services its singletons stand for. */
    std::function<void(QQmlEngine &)> prepare = {};
    /** Waits for keyboard focus too, for tests that type or press keys. */
    bool activate = false;

    /**
     * The shown window, or none (with the component's errors logged); `rootOut` receives the
     * window's root item, above the body and the popups' overlay.
     */
    SceneWindow show(QQuickItem **rootOut = nullptr) const
    {
        auto engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        if (prepare)
            prepare(*engine);
        QQmlComponent component(engine.get());
        QString required;
        for (auto it = objects.cbegin(); it != objects.cend(); ++it)
            required += QStringLiteral("required property QtObject %1\n    ").arg(it.key());
        component.setData(QStringLiteral(R"(
import QtQuick
import Tindrel.Components
import Tindrel.Theme
%1
TindrelApplicationWindow {
    width: %2; height: %3
    %4
    Component.onCompleted: Theme.displayMode = "%5"
    %6
})")
                              .arg(imports)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(required, dark ? QStringLiteral("dark") : QStringLiteral("light"), body)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
        std::unique_ptr<QQuickWindow> window(
            qobject_cast<QQuickWindow *>(component.createWithInitialProperties(objects, engine->rootContext())));
        if (!window) {
            qWarning().noquote() << component.errorString();
            return {};
        }
        window->show();
        if (activate)
            window->requestActivate();
        if (!QTest::qWaitForWindowExposed(window.get()) || (activate && !QTest::qWaitForWindowActive(window.get())))
            return {};
        if (rootOut)
            *rootOut = window->contentItem();
        return SceneWindow(std::move(engine), std::move(window));
    }
};
