#pragma once

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <utility>

/**
 * A shown scene: its window, the engine the window's objects live in, and the root item of the
 * scene's body. Used like a pointer to the window (`get()`, `->grabWindow()`, `*scene` for QTest
 * input); the window goes before the engine, whose types and singletons its bindings still read
 * while it is torn down.
 */
class QmlSceneWindow
{
public:
    QmlSceneWindow() = default;
    QmlSceneWindow(std::unique_ptr<QQmlEngine> engine, std::unique_ptr<QQuickWindow> window, QQuickItem *root)
        : m_engine(std::move(engine)), m_window(std::move(window)), m_root(root)
    {
    }
    QmlSceneWindow(QmlSceneWindow &&other) noexcept
        : m_engine(std::move(other.m_engine)), m_window(std::move(other.m_window)), m_root(std::exchange(other.m_root, nullptr))
    {
    }
    QmlSceneWindow &operator=(QmlSceneWindow &&other) noexcept
    {
        reset();
        m_engine = std::move(other.m_engine);
        m_window = std::move(other.m_window);
        m_root = std::exchange(other.m_root, nullptr);
        return *this;
    }
    ~QmlSceneWindow() { reset(); }

    QQuickWindow *get() const { return m_window.get(); }
    QQuickWindow *operator->() const { return m_window.get(); }
    QQuickWindow &operator*() const { return *m_window; }
    explicit operator bool() const { return m_window != nullptr; }
    /** The root item of the scene's body, inside the window's content item. */
    QQuickItem *rootObject() const { return m_root; }
    QQmlEngine *engine() const { return m_engine.get(); }

    void reset()
    {
        m_root = nullptr;
        m_window.reset();
        m_engine.reset();
    }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
};

/**
 * A view test's window: `body` placed in a root item of `size` inside the application's window
 * (`TindrelApplicationWindow`, so the controls and popups take the palette they have in the app),
 * with the application's QML modules importable and the theme in light or dark, shown and waited
 * for. Header-only, as only the GUI tests that link Qt Quick include it.
 */
struct QmlScene
{
    /** Import lines beyond QtQuick, Tindrel.Theme and Tindrel.Components. */
    QString imports = {};
    /** The root item's (`sceneRoot`) properties and children; its own properties are read as `sceneRoot.name`. */
    QString body = {};
    QSize size = {};
    bool dark = false;
    QString rootType = QStringLiteral("Item");
    /**
     * Objects the body binds to by name, as the views' own properties are bound in the application:
     * each becomes a required property of the window (`scene`), handed in as the scene is made.
     */
    QVariantMap objects = {};
    /** Runs on the engine before the scene loads: hands it the services its singletons stand for. */
    std::function<void(QQmlEngine &)> prepare = {};
    /** Waits for keyboard focus too, for tests that type or press keys. */
    bool activate = false;
    /** Properties of the window itself (for example `accent`), one binding per line. */
    QString window = {};
    /** Runs on the body's root before the scene completes: sets what the views read as they are made. */
    std::function<void(QQuickItem &)> configure = {};
    /** Runs on the body's root once the scene is made, before its window shows. */
    std::function<void(QQuickItem &)> beforeShow = {};

    /** The shown window, or an empty one (with the component's errors logged) when the scene does not load or show. */
    QmlSceneWindow show(QQuickItem **rootOut = nullptr) const
    {
        auto engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        if (prepare)
            prepare(*engine);
        QQmlComponent component(engine.get());
        component.setData(QStringLiteral(R"(
import QtQuick
import Tindrel.Theme
import Tindrel.Components
%1
TindrelApplicationWindow {
    id: scene
    width: %3; height: %4
    %7
    %8
    Component.onCompleted: Theme.displayMode = "%5"
    property alias sceneRoot: sceneRoot
    %2 {
        id: sceneRoot
        // Bound, not anchored: a test may size the root apart from the window, as in a view.
        width: parent.width; height: parent.height
        %6
    }
})")
                              .arg(imports, rootType)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), body, objectProperties(), window)
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
        std::unique_ptr<QQuickWindow> shown(qobject_cast<QQuickWindow *>(component.beginCreate(engine->rootContext())));
        if (!shown) {
            qWarning().noquote() << component.errorString();
            return {};
        }
        component.setInitialProperties(shown.get(), objects);
        auto *root = shown->property("sceneRoot").value<QQuickItem *>();
        if (configure)
            configure(*root);
        component.completeCreate();
        if (component.isError()) {
            qWarning().noquote() << component.errorString();
            return {};
        }
        // Under the window's own root item, as a view's root is: searches from `contentItem()` find the body.
        root->setParent(shown->contentItem());
        if (beforeShow)
            beforeShow(*root);
        shown->show();
        if (activate)
            shown->requestActivate();
        if (!QTest::qWaitForWindowExposed(shown.get()) || (activate && !QTest::qWaitForWindowActive(shown.get())))
            return {};
        if (rootOut)
            *rootOut = root;
        return {std::move(engine), std::move(shown), root};
    }

private:
    QString objectProperties() const
    {
        QString lines;
        for (auto it = objects.cbegin(); it != objects.cend(); ++it)
            lines += QStringLiteral("required property QtObject %1\n    ").arg(it.key());
        return lines;
    }
};

/** One role's colour of the palette an item or window holds (invalid when it holds none). */
inline QColor scenePaletteColor(QObject *holder, const char *role)
{
    auto *palette = holder->property("palette").value<QObject *>();
    return palette ? palette->property(role).value<QColor>() : QColor();
}
