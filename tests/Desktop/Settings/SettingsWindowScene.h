#pragma once

#include <QtCore/QString>

/**
 * A test's content inside the settings window's own frame: an application window with the
 * window's palette. Popups take their colours from the window, not from the item that opens them,
 * so only this shows dialogs in the colours the application gives them. The content names the
 * item the test works on `scene`.
 */
inline QString settingsWindowScene(const QString &content, bool dark)
{
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import Tindrel.Components
import Tindrel.Theme
import Tindrel.Desktop.Settings
ApplicationWindow {
    property Item scene: sceneItem
    width: 620
    height: 520
    Component.onCompleted: Theme.displayMode = "%1"
    color: TindrelStyle.windowBackground
    palette.window: TindrelStyle.windowBackground
    palette.windowText: Theme.ink
    palette.text: Theme.ink
    palette.buttonText: Theme.ink
    palette.base: TindrelStyle.controlBackground
    palette.button: Theme.dark ? "#3A3B3E" : "#F6F6F7"
    palette.mid: Theme.dark ? "#55565A" : "#C8C8CC"
    palette.light: Theme.dark ? "#4A4B4F" : "#FFFFFF"
    palette.dark: Theme.dark ? "#121214" : "#A0A0A5"
    palette.placeholderText: Theme.dark ? "#8E8E93" : "#8A8A8E"
    palette.highlight: Theme.blue
    palette.highlightedText: Theme.onAccent
    palette.toolTipBase: TindrelStyle.controlBackground
    palette.toolTipText: Theme.ink
    %2
}
)")
        .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), content);
}
