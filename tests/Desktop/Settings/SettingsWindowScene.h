#pragma once

#include <QtCore/QString>

/**
 * A test's content inside the settings window's own frame: the application's window with its
 * palette. Popups take their colours from the window, not from the item that opens them,
 * so only this shows dialogs in the colours the application gives them. The content names the
 * item the test works on `scene`. `properties` declares the window's own properties, such as the
 * required ones through which a test hands the content what the application's window would.
 */
inline QString settingsWindowScene(const QString &content, bool dark, const QString &properties = {})
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Desktop.Settings
TindrelApplicationWindow {
    property Item scene: sceneItem
    width: 620
    height: 520
    %3
    Component.onCompleted: Theme.displayMode = "%1"
    %2
}
)")
        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), content, properties);
}
