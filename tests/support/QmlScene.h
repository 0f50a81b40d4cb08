#pragma once

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <functional>
#include <memory>

/**
 * A view test's window: `body` placed in a root item of `size` with the application's QML modules
 * importable and the theme in light or dark, shown and waited for. Header-only, as only the GUI
 * tests that link Qt Quick include it.
 */
struct QmlScene
{
    /** Import lines beyond QtQuick and Tindrel.Theme. */
    QString imports = {};
    /** The root's properties and children. */
    QString body = {};
    QSize size = {};
    bool dark = false;
    QString rootType = QStringLiteral("Item");
    /**
     * Objects the body binds to by name, as the views' own properties are bound in the application:
     * each becomes a required property of the root, handed in as the scene is made.
     */
    QVariantMap objects = {};
    /** Runs on the engine before the scene loads: hands it the services its singletons stand for. */
    std::function<void(QQmlEngine &)> prepare = {};
    /** Waits for keyboard focus too, for tests that type or press keys. */
    bool activate = false;

    /** The shown window, or null (with the component's errors logged) when the scene does not load or show. */
    std::unique_ptr<QQuickView> show(QQuickItem **rootOut = nullptr) const
    {
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        if (prepare)
            prepare(*view->engine());
        QQmlComponent component(view->engine());
        component.setData(QStringLiteral(R"(
import QtQuick
import Tindrel.Theme
%1
%2 {
    width: %3; height: %4
    %7
    Component.onCompleted: Theme.displayMode = "%5"
    %6
})")
                              .arg(imports, rootType)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), body, objectProperties())
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
        auto *root = qobject_cast<QQuickItem *>(component.createWithInitialProperties(objects, view->engine()->rootContext()));
        if (!root) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        view->setContent(QUrl(), nullptr, root);
        view->resize(size);
        view->show();
        if (activate)
            view->requestActivate();
        if (!QTest::qWaitForWindowExposed(view.get()) || (activate && !QTest::qWaitForWindowActive(view.get())))
            return nullptr;
        if (rootOut)
            *rootOut = root;
        return view;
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
