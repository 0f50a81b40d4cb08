#pragma once

#include <QtCore/QString>

#include <functional>

class QQmlApplicationEngine;

/**
 * `--screenshot <file>`: once the main window (the consent window while consent is due, as the
 * main window is hidden then) has drawn its content, saves it as a PNG and quits
 * with status 0 (1 when saving failed); with `withSettings` the settings window is then shown and
 * saved beside it as "<name>-settings.png". Before saving, the object names of the visible page
 * roots of that window (items named "…Page") are written to standard output, one
 * "shown page: <name>" line each. Used by the start-up test under Xvfb. With `askSettings`, the
 * settings window is asked for through it instead of the menu, and its shown tab and focused
 * control are written as "settings tab: <key>" and "settings focus: <name>".
 */
void installScreenshotHook(QQmlApplicationEngine &engine, const QString &file, bool withSettings,
                           std::function<void()> askSettings = {});

/**
 * `--screenshot-walk <folder>`: once the main window shows its pages, walks the sidebar with the
 * keyboard (Down through every page row, then Tab to the account button and Return twice to the
 * profile page), saving each page as "<n>-<page>.png" and the pages reached in "pages.txt", then
 * quits with status 0 (1 when the pages never appeared or a picture could not be saved).
 */
void installScreenshotWalk(QQmlApplicationEngine &engine, const QString &folder);

/**
 * TINDREL_FIRST_FRAME_REPORT=1: prints "first main-window frame at <ns since the epoch>" once the
 * main window has swapped its first frame showing the main window's pages, then quits; while
 * consent is due, "start-up consent at <ns>" as the consent window shows ("start-up painted at <ns>"
 * after it when it mapped with its first frame already drawn) and "first consent-window frame at
 * <ns>" at its own first frame. Read by the cold-start benchmark.
 */
void installFirstFrameReport(QQmlApplicationEngine &engine);

/**
 * `--screenshot-sync <file>`: once the main window shows its pages, prints "web engine at the first
 * frame: yes|no" (whether QtWebEngine is mapped into the process), opens the sync sheet through
 * `openSync`, and once the sheet shows its web view prints "web engine with the sync sheet: yes|no",
 * saves the window as a PNG and quits with status 0 (1 when the sheet never showed within 30 s or
 * saving failed). Used by the desktop-integration test to see where the web engine is loaded.
 */
void installSyncSheetShot(QQmlApplicationEngine &engine, const QString &file, std::function<void()> openSync);
