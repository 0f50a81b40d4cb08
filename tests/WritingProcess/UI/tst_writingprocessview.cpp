#include "EventLoopWait.h"
#include "TestMain.h"

#include "AppearanceRows.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "WritingPageFixture.h"

#include "Theme/TindrelLocalization.h"
#include "WritingProcess/UI/WritingFileRevealer.h"
#include "WritingProcess/UI/WritingProcessPageState.h"
#include "WritingProcess/UI/WritingProcessQml.h"
#include "WritingProcess/UI/WritingThumbnailCache.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>
#include <QtDBus/QDBusConnection>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_WritingProcessPlugin)

using namespace Qt::StringLiterals;

/** The file manager's FileManager1 service, as a desktop offers it: it records what it was asked to show. */
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &) { shown = uris; }
};

class tst_writingprocessview : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTranslator> m_translator;
    WritingThumbnailCache m_cache;
    WritingFileRevealer m_revealer{[](const QUrl &, const WritingFileRevealer::Done &done) {
        if (done)
            done(true);
    }};

    QmlSceneWindow show(WritingProcessController &recorder, bool dark, QQuickItem **root,
                                     QSize size = QSize(1180, 780), WritingFileRevealer *revealer = nullptr)
    {
        if (!revealer)
            revealer = &m_revealer;
        return QmlScene{.imports = u"import QtQuick.Controls\nimport Tindrel.WritingProcess"_s,
                        .body = u"WritingProcessView { objectName: \"view\"; anchors.fill: parent }"_s,
                        .size = size,
                        .dark = dark,
                        .prepare = [&](QQmlEngine &engine) {
                            WritingProcessQml::install(engine, &recorder, revealer, &m_cache);
                        }}
            .show(root);
    }
    /** Items by name through the visual tree: views' delegates and popups have no QObject parent. */
    static QList<QQuickItem *> findAll(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> found;
        if (root->objectName() == name)
            found.append(root);
        for (QQuickItem *child : root->childItems())
            found += findAll(child, name);
        return found;
    }
    static QQuickItem *find(QQuickItem *root, const QString &name)
    {
        const QList<QQuickItem *> all = findAll(root, name);
        return all.isEmpty() ? nullptr : all.first();
    }
    static QString textOf(QQuickItem *root, const QString &name)
    {
        QQuickItem *item = find(root, name);
        return item ? item->property("text").toString() : u"<missing %1>"_s.arg(name);
    }
    static bool thumbnailsReady(QQuickItem *root)
    {
        const auto images = findAll(root, u"frameThumbnail"_s);
        if (images.isEmpty())
            return false;
        for (QQuickItem *image : images)
            if (image->isVisible() && image->property("status").toInt() != 1) // Image.Ready
                return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QmlWarnings::install();
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
    }
    void cleanup()
    {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            m_translator.reset();
        }
        TindrelLocalization::setUiLanguagesOverride(std::nullopt);
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    void pageWithProject_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        QTest::newRow("light-en") << false << u"en"_s;
        QTest::newRow("dark-en") << true << u"en"_s;
        QTest::newRow("light-zh") << false << u"zh_CN"_s;
        QTest::newRow("dark-zh") << true << u"zh_CN"_s;
    }
    void pageWithProject()
    {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        if (locale != u"en") {
            m_translator = std::make_unique<QTranslator>();
            QVERIFY(m_translator->load(u":/i18n/tindrel_%1.qm"_s.arg(locale)));
            QCoreApplication::installTranslator(m_translator.get());
            TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans-CN"_s});
        }
        WritingPageFixture fx;
        fx.addProject(u"History IA — sources"_s, 2, {}, false);
        WritingProject essay = fx.addProject(u"IB Extended Essay — Physics"_s, 9, {3, 7}, true, QSize(480, 300));
        essay.linkedTaskTitle = u"EE first draft"_s;
        essay.totalActiveSeconds = 2 * 3600 + 14 * 60;
        essay.frames[1].note = u"Outline"_s;
        essay.inputKeyPresses = 1840;
        essay.inputMouseClicks = 312;
        essay.inputMouseScrolls = 95;
        essay.inputMouseDistancePx = 48000;
        essay.inputTrackedSeconds = essay.totalActiveSeconds;
        essay.keyboardTelemetryAuthorized = true;
        QVERIFY(fx.storage().saveProject(essay));
        WritingProcessController &recorder = fx.start();

        QQuickItem *root = nullptr;
        auto view = show(recorder, dark, &root);
        QVERIFY(view);
        QVERIFY(EventLoopWait::until([&] { return thumbnailsReady(root); }, 10000));

        const bool zh = locale != u"en";
        QCOMPARE(textOf(root, u"headerTitle"_s), essay.title);
        QCOMPARE(textOf(root, u"selectionCount"_s), zh ? u"已选 7 / 共 9 张"_s : u"Selected 7 / 9"_s);
        QCOMPARE(textOf(root, u"deleteExcludedButton"_s), zh ? u"删除未选 (2)"_s : u"Delete Excluded (2)"_s);
        QCOMPARE(textOf(root, u"startButton"_s), zh ? u"开始录屏采集"_s : u"Start Recording"_s);
        QVERIFY(find(root, u"linkChip"_s)->isVisible());
        QVERIFY(textOf(root, u"statsLine"_s).contains(u"2h 14m"_s));
        QVERIFY(find(root, u"frameCard_#09"_s));
        QCOMPARE(findAll(root, u"projectDot"_s).size(), 2);
        QVERIFY(find(root, u"activityLine"_s)->isVisible());

        const QImage image = view->grabWindow();
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(u"writingprocess-%1-%2.png"_s.arg(dark ? u"dark"_s : u"light"_s, locale))));
    }

    void emptyAndFilteredStates()
    {
        WritingPageFixture fx;
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root);
        QVERIFY(view);
        QVERIFY(find(root, u"noProjectPlaceholder"_s)->isVisible());
        QVERIFY(view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"writingprocess-empty.png"_s)));

        auto *state = find(root, u"view"_s)->property("pageState").value<WritingProcessPageState *>();
        QVERIFY(state);
        state->createProject(u"Essay"_s, QString(), 120);
        QVERIFY(EventLoopWait::until([&] { return !find(root, u"noProjectPlaceholder"_s)->isVisible(); }));
        QCOMPARE(textOf(root, u"emptyFramesTitle"_s), u"No screenshots captured yet"_s);
        QVERIFY(textOf(root, u"emptyFramesHint"_s).endsWith(u"every 120 seconds while writing."_s));
        QVERIFY(!find(root, u"selectAllButton"_s)->isEnabled());
        QVERIFY(!find(root, u"invertButton"_s)->isEnabled());
        QVERIFY(!find(root, u"storyboardButton"_s)->isEnabled());
        QVERIFY(!find(root, u"deleteExcludedButton"_s)->isVisible());
    }

    void lightboxOpensFromCard()
    {
        WritingPageFixture fx;
        fx.addProject(u"Essay"_s, 3, {}, true, QSize(480, 300));
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, true, &root);
        QVERIFY(view);
        auto *state = find(root, u"view"_s)->property("pageState").value<WritingProcessPageState *>();
        const QString second = state->frames()->data(state->frames()->index(1), WritingFrameListModel::FrameIdRole).toString();
        QQuickItem *card = find(root, u"frameCard_#02"_s);
        QVERIFY(card);
        QMetaObject::invokeMethod(card, "openPreview");
        QCOMPARE(state->previewFrameId(), second);
        QQuickItem *position = nullptr;
        QVERIFY(EventLoopWait::until([&] {
            position = find(view->contentItem(), u"lightboxPosition"_s);
            return position && position->isVisible();
        }));
        QCOMPARE(position->property("text").toString(), u"#02 / 3"_s);
        QQuickItem *picture = find(view->contentItem(), u"lightboxImage"_s);
        QVERIFY(EventLoopWait::until([&] { return picture->property("status").toInt() == 1; }, 10000));
        QVERIFY(view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"writingprocess-lightbox.png"_s)));
        state->deletePreviewFrame();
        QVERIFY(EventLoopWait::until([&] { return position->property("text").toString() == u"#02 / 2"_s; }));
    }

    void sheets_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new project") << u"newProjectSheet"_s << u"createProjectButton"_s << u"Create"_s;
        QTest::newRow("video") << u"videoSheet"_s << u"videoEstimate"_s << u"Estimated duration: 7.0 seconds"_s;
        QTest::newRow("storyboard") << u"storyboardSheet"_s << u"storyboardDescription"_s
                                    << u"7 selected screenshots across 2 portrait A4 page(s) with project header, "
                                       u"input activity stats, timestamps, and notes."_s;
    }
    void sheets()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, probe);
        QFETCH(QString, shown);
        WritingPageFixture fx;
        fx.addProject(u"Essay"_s, 9, {3, 7});
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, true, &root, QSize(1000, 700));
        QVERIFY(view);
        QObject *popup = nullptr;
        for (QObject *child : find(root, u"view"_s)->children())
            if (child->objectName() == sheet)
                popup = child;
        QVERIFY(popup);
        QMetaObject::invokeMethod(popup, "open");
        QQuickItem *item = nullptr;
        QVERIFY(EventLoopWait::until([&] { return (item = find(view->contentItem(), probe)) && item->isVisible(); }));
        QCOMPARE(item->property("text").toString(), shown);
        if (sheet == u"storyboardSheet")
            QVERIFY(find(view->contentItem(), u"storyboardSelectionNote"_s)->isVisible());
        QTest::qWait(300); // the sheet's opening transition
        QVERIFY(view->grabWindow().save(
            QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"writingprocess-%1.png"_s.arg(sheet))));
    }

    /** Every visible control of the page: buttons, switches and pickers; the frame grid's cards scroll. */
    static QList<QQuickItem *> controls(QQuickItem *root)
    {
        QList<QQuickItem *> found;
        if (root->objectName() == u"frameGrid")
            return {root};
        if (root->isVisible() && (root->inherits("QQuickAbstractButton") || root->inherits("QQuickComboBox")))
            found.append(root);
        if (root->isVisible())
            for (QQuickItem *child : root->childItems())
                found += controls(child);
        return found;
    }

    // The page's area in the main window: beside the 220-px sidebar and below the 52-px toolbar,
    // at the default window size (1180 × 760) and at its minimum (900 × 600).
    void controlsFitTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("consent");
        QTest::newRow("default-en-idle") << QSize(959, 708) << u"en"_s << false << false;
        QTest::newRow("default-en-recording") << QSize(959, 708) << u"en"_s << true << true;
        QTest::newRow("minimum-en-idle") << QSize(679, 548) << u"en"_s << false << false;
        QTest::newRow("minimum-en-recording") << QSize(679, 548) << u"en"_s << true << true;
        QTest::newRow("minimum-zh-idle") << QSize(679, 548) << u"zh_CN"_s << false << false;
        QTest::newRow("minimum-zh-recording") << QSize(679, 548) << u"zh_CN"_s << true << false;
        // The page of a window maximised on a 1366 × 768 screen, less the sidebar, toolbar and title bar.
        QTest::newRow("maximised1366-en-idle") << QSize(1145, 690) << u"en"_s << false << false;
        QTest::newRow("maximised1366-zh-recording") << QSize(1145, 690) << u"zh_CN"_s << true << false;
        QTest::newRow("maximised1366-en-recording") << QSize(1145, 690) << u"en"_s << true << false;
        QTest::newRow("maximised1366-en-recording-counted") << QSize(1145, 690) << u"en"_s << true << true;
    }
    void controlsFitTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, locale);
        QFETCH(bool, recording);
        QFETCH(bool, consent);
        if (locale != u"en") {
            m_translator = std::make_unique<QTranslator>();
            QVERIFY(m_translator->load(u":/i18n/tindrel_%1.qm"_s.arg(locale)));
            QCoreApplication::installTranslator(m_translator.get());
            TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans-CN"_s});
        }
        WritingPageFixture fx;
        fx.consent = consent;
        const WritingProject project = fx.addProject(u"IB Extended Essay — Physics: how a pendulum's length sets its period"_s,
                                                     6, {2}, true, QSize(480, 300));
        WritingProcessController &recorder = fx.start();
        if (recording)
            recorder.startRecording(project.id);
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root, size);
        QVERIFY(view);
        QVERIFY(EventLoopWait::until([&] { return thumbnailsReady(root); }, 10000));
        const QStringList names = recording ? QStringList{u"stopButton"_s, u"videoButton"_s, u"storyboardButton"_s,
                                                          u"deleteExcludedButton"_s, u"stateBadge"_s}
                                            : QStringList{u"startButton"_s, u"videoButton"_s, u"deleteExcludedButton"_s,
                                                          u"keyCountingSwitch"_s, u"keyCountingSettingsButton"_s};
        for (const QString &name : names)
            QVERIFY2(find(root, name) && find(root, name)->isVisible(), qPrintable(name));
        const QRectF window(QPointF(0, 0), QSizeF(size));
        const QList<QQuickItem *> shown = controls(root) << find(root, recording ? u"stateBadge"_s : u"startButton"_s);
        QVERIFY(shown.size() >= 12);
        for (QQuickItem *control : shown) {
            const QRectF rect = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            // Inside the window, and a button never narrower than its text (a project row and a
            // picker elide their text by design).
            const bool whole = control->inherits("QQuickItemDelegate") || control->inherits("QQuickComboBox")
                || rect.width() >= control->implicitWidth() - 0.5;
            QVERIFY2(window.contains(rect) && whole,
                     qPrintable(u"%1 “%2” at %3,%4 %5×%6 (needs %7)"_s.arg(control->objectName(), control->property("text").toString())
                                    .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height()).arg(control->implicitWidth())));
        }
        if (recording) {
            QVERIFY(textOf(root, u"stateBadgeText"_s).length() > 6);
            // The activity line shows every part whole, inside the window: it wraps between them.
            const QList<QQuickItem *> parts = findAll(root, u"activityPart"_s);
            QVERIFY(parts.size() >= 4);
            QString shownActivity;
            for (QQuickItem *part : parts) {
                const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
                QVERIFY2(part->isVisible() && !part->property("truncated").toBool() && window.contains(rect)
                             && rect.width() >= part->implicitWidth() - 0.5,
                         qPrintable(part->property("text").toString()));
                shownActivity += part->property("text").toString();
            }
            QCOMPARE(shownActivity, recorder.activeProject()->formattedInputStats(locale != u"en", 0, 0, 0, 0,
                                                                                 recorder.sessionElapsedSeconds(),
                                                                                 consent, false));
        }
        QVERIFY(view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                            .filePath(u"writingprocess-fit-%1.png"_s.arg(QString::fromLatin1(QTest::currentDataTag())))));
    }

    void keyCountingSwitchGivesAndWithdrawsConsent()
    {
        WritingPageFixture fx;
        fx.consent = false;
        fx.addProject(u"Essay"_s, 1, {}, true);
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root);
        QVERIFY(view);
        QQuickItem *banner = find(root, u"inputPermissionBanner"_s);
        QQuickItem *toggle = find(root, u"keyCountingSwitch"_s);
        QVERIFY(banner->isVisible() && !toggle->property("checked").toBool());
        QVERIFY(!banner->property("explanation").toString().contains(u"Word"_s));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, toggle->mapToScene(QPointF(10, toggle->height() / 2)).toPoint());
        QVERIFY(fx.consent);
        QVERIFY(recorder.hasInputPermission());
        QVERIFY(EventLoopWait::until([&] { return !banner->isVisible(); }));
        // Withdrawn elsewhere (the Settings window): the banner and its switch come back, off.
        recorder.setKeyCountingConsent(false);
        QVERIFY(!fx.consent);
        QVERIFY(EventLoopWait::until([&] { return banner->isVisible(); }));
        QVERIFY(!toggle->property("checked").toBool());
        // "Open Settings" asks for the Settings window's switch.
        QSignalSpy asked(&recorder, &WritingProcessController::inputMonitoringSettingsRequested);
        QQuickItem *open = find(root, u"keyCountingSettingsButton"_s);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, open->mapToScene(QPointF(open->width() / 2, open->height() / 2)).toPoint());
        QCOMPARE(asked.size(), 1);
    }

    void screenBannerSaysWhatThisDesktopNeeds_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("en") << u"en"_s;
        QTest::newRow("zh_CN") << u"zh_CN"_s;
    }
    void screenBannerSaysWhatThisDesktopNeeds()
    {
        QFETCH(QString, locale);
        const bool zh = locale != u"en";
        if (zh) {
            m_translator = std::make_unique<QTranslator>();
            QVERIFY(m_translator->load(u":/i18n/tindrel_%1.qm"_s.arg(locale)));
            QCoreApplication::installTranslator(m_translator.get());
            TindrelLocalization::setUiLanguagesOverride(QStringList{u"zh-Hans-CN"_s});
        }
        WritingPageFixture fx;
        fx.capture->available = false; // a Wayland session, say
        const WritingProject project = fx.addProject(u"Essay"_s, 1, {}, true);
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root);
        QVERIFY(view);
        QQuickItem *banner = find(root, u"screenPermissionBanner"_s);
        QVERIFY(banner && banner->isVisible());
        // No other platform's programs, and no permission this desktop does not have.
        for (const char *property : {"title", "explanation"}) {
            const QString text = banner->property(property).toString();
            QVERIFY2(!text.contains(u"Word"_s) && !text.contains(u"ermission"_s), qPrintable(text));
        }
        QVERIFY(banner->property("explanation").toString().contains(u"X11"_s));
        QCOMPARE(banner->property("title").toString(), zh ? u"无法截取屏幕"_s : u"Screen Capture Is Not Available"_s);
        const auto press = [&](const QString &name) {
            QQuickItem *button = find(root, name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            QTest::mouseClick(view.get(), Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        };
        press(u"screenCaptureHelpButton"_s);
        QVERIFY(EventLoopWait::until([&] { return find(root, u"settingsGuidance"_s)->isVisible(); }));
        QVERIFY(textOf(root, u"settingsGuidance"_s).contains(u"X11"_s));

        recorder.startRecording(project.id); // refused before it waits on anything
        QCOMPARE(recorder.lastError(), zh ? u"当前会话无法截取屏幕，无法采集完整桌面写作画面。"_s
                                          : u"Screen capture is not available in this session, so no full-screen writing frames can be taken."_s);
        QVERIFY(EventLoopWait::until([&] { return find(root, u"errorBanner"_s)->isVisible(); }));
        QVERIFY(view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(u"writingprocess-nocapture-%1.png"_s.arg(locale))));

        // Capture works once the session allows it: "Try Again" finds it and the banner goes.
        fx.capture->available = true;
        press(u"screenCaptureRetryButton"_s);
        QVERIFY(recorder.hasScreenPermission());
        QVERIFY(EventLoopWait::until([&] { return !banner->isVisible(); }));
    }

    void keyboardInSheetsAndAlerts()
    {
        WritingPageFixture fx;
        const WritingProject project = fx.addProject(u"Essay"_s, 3, {}, true);
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root);
        QVERIFY(view);
        view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QQuickItem *page = find(root, u"view"_s);
        const auto child = [&](const QString &name) {
            for (QObject *c : page->children())
                if (c->objectName() == name)
                    return c;
            return static_cast<QObject *>(nullptr);
        };

        // Return in the new project's title creates it.
        QMetaObject::invokeMethod(child(u"newProjectSheet"_s), "open");
        QQuickItem *title = nullptr;
        QVERIFY(EventLoopWait::until([&] { return (title = find(view->contentItem(), u"newProjectTitle"_s)) && title->isVisible(); }));
        title->forceActiveFocus();
        title->setProperty("text", u"Draft two"_s);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(recorder.projects().size(), 2);
        QCOMPARE(recorder.projects().first().title, u"Draft two"_s);
        QVERIFY(EventLoopWait::until([&] { return !child(u"newProjectSheet"_s)->property("visible").toBool(); }));
        recorder.setActiveProjectID(project.id);

        // Return in a delete confirmation is Cancel: nothing is deleted; the Delete button is red.
        QObject *alert = child(u"deleteFrameAlert"_s);
        page->setProperty("heldFrameId", project.frames[0].id.toString(QUuid::WithoutBraces));
        QMetaObject::invokeMethod(alert, "ask");
        QVERIFY(EventLoopWait::until([&] { return alert->property("opened").toBool(); }));
        QQuickItem *deleteButton = find(view->contentItem(), u"alertDefaultButton"_s);
        QVERIFY(deleteButton && !deleteButton->property("highlighted").toBool());
        QVERIFY(find(view->contentItem(), u"alertCancelButton"_s)->property("highlighted").toBool());
        QTest::keyClick(view.get(), Qt::Key_Return);
        QVERIFY(EventLoopWait::until([&] { return !alert->property("visible").toBool(); }));
        QCOMPARE(recorder.activeProject()->frames.size(), 3);
    }

    void exportSheetKeepsARunningExport()
    {
        WritingPageFixture fx;
        fx.addProject(u"Essay"_s, 3, {}, true, QSize(320, 200));
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root);
        QVERIFY(view);
        view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QObject *sheet = nullptr;
        for (QObject *c : find(root, u"view"_s)->children())
            if (c->objectName() == u"videoSheet")
                sheet = c;
        QMetaObject::invokeMethod(sheet, "open");
        QVERIFY(EventLoopWait::until([&] { return sheet->property("opened").toBool(); }));
        auto *content = sheet->property("contentItemLoaded").value<QQuickItem *>();
        auto *state = content->property("exportState").value<QObject *>();
        QSignalSpy finished(state, SIGNAL(finished()));
        QTemporaryDir out;
        QMetaObject::invokeMethod(state, "exportTo", Q_ARG(QString, out.filePath(u"essay.mp4"_s)));
        QVERIFY(state->property("isExporting").toBool());
        // Escape while it runs changes nothing: the sheet stays and the export finishes.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QVERIFY(sheet->property("visible").toBool());
        QVERIFY(finished.wait(60000));
        QVERIFY2(state->property("errorMessage").toString().isEmpty(), qPrintable(state->property("errorMessage").toString()));
        QVERIFY(QFileInfo(out.filePath(u"essay.mp4"_s)).size() > 0);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QVERIFY(EventLoopWait::until([&] { return !sheet->property("visible").toBool(); }));
    }

    void twoThousandFramesLoadOnlyWhatIsShown()
    {
        WritingPageFixture fx;
        fx.addProject(u"Long essay"_s, 2000, {}, true, QSize(32, 20));
        WritingProcessController &recorder = fx.start();
        m_cache.waitForIdle();
        const int before = m_cache.decodeCount();
        QQuickItem *root = nullptr;
        auto view = show(recorder, false, &root);
        QVERIFY(view);
        QVERIFY(EventLoopWait::until([&] { return thumbnailsReady(root); }, 10000));
        const int shown = findAll(root, u"frameThumbnail"_s).size();
        QVERIFY2(shown < 100, qPrintable(QString::number(shown)));
        QVERIFY(m_cache.decodeCount() - before <= shown);

        auto *grid = find(root, u"frameGrid"_s);
        QMetaObject::invokeMethod(grid, "positionViewAtEnd");
        QVERIFY(EventLoopWait::until([&] { return find(root, u"frameCard_#2000"_s) && thumbnailsReady(root); }, 10000));
        const int decoded = m_cache.decodeCount() - before;
        QVERIFY2(decoded < 300, qPrintable(QString::number(decoded)));
    }

    void recordingDotFollowsTheRecorder()
    {
        WritingPageFixture fx;
        const WritingProject project = fx.addProject(u"Essay"_s, 1, {}, false);
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        auto view = QmlScene{.imports = u"import Tindrel.WritingProcess"_s,
                             .body = u"property alias dot: indicator.state\nWritingRecordingIndicator { id: indicator }"_s,
                             .size = QSize(100, 100),
                             .prepare = [&](QQmlEngine &engine) {
                                 WritingProcessQml::install(engine, &recorder, &m_revealer, &m_cache);
                             }}
                        .show(&root);
        QVERIFY(view);
        QCOMPARE(root->property("dot").toString(), QString());
        recorder.startRecording(project.id);
        QVERIFY(EventLoopWait::until([&] { return root->property("dot").toString() == u"recording"_s; }));
        recorder.pauseRecording();
        QCOMPARE(root->property("dot").toString(), u"paused"_s);
        recorder.stopRecording();
        QCOMPARE(root->property("dot").toString(), QString());
    }

    void showInFolderAsksTheFileManager()
    {
        QDBusConnection fmBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"fake-file-manager"_s);
        FakeFileManager manager;
        QVERIFY(fmBus.registerObject(u"/org/freedesktop/FileManager1"_s, &manager, QDBusConnection::ExportAllSlots));
        QVERIFY(fmBus.registerService(u"org.freedesktop.FileManager1"_s));

        QList<QUrl> opened;
        WritingFileRevealer revealer([&](const QUrl &url, const WritingFileRevealer::Done &done) {
            opened.append(url);
            if (done)
                done(true);
        });
        QSignalSpy shown(&revealer, &WritingFileRevealer::shown);
        revealer.showItems({u"/tmp/board-1.png"_s, u"/tmp/board page 2.png"_s});
        QVERIFY(shown.wait());
        QCOMPARE(shown.first().first().toBool(), true);
        QCOMPARE(manager.shown, (QStringList{u"file:///tmp/board-1.png"_s, u"file:///tmp/board%20page%202.png"_s}));
        QVERIFY(opened.isEmpty());

        // Without the service the folder itself is opened.
        fmBus.unregisterService(u"org.freedesktop.FileManager1"_s);
        QDBusConnection::disconnectFromBus(u"fake-file-manager"_s);
        revealer.showItems({u"/tmp/video.mp4"_s});
        QVERIFY(shown.wait());
        QCOMPARE(shown.last().first().toBool(), false);
        QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(u"/tmp"_s)});
        revealer.open(u"/tmp/video.mp4"_s);
        QCOMPARE(opened.last(), QUrl::fromLocalFile(u"/tmp/video.mp4"_s));
    }

    // Where the desktop opens nothing (no file manager's service, no xdg-open on PATH), the result
    // box says so in place and gives the folder's or the file's path to copy.
    void exportResultSaysWhatDidNotOpen_data() { addAppearanceRows(); }
    void exportResultSaysWhatDidNotOpen()
    {
        QFETCH(bool, dark);
        const QTemporaryDir empty;
        const QByteArray path = qgetenv("PATH");
        const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
        qputenv("PATH", QFile::encodeName(empty.path()));
        WritingFileRevealer revealer; // opens through xdg-open, as the application's does
        WritingPageFixture fx;
        fx.addProject(u"Essay"_s, 3, {}, true, QSize(320, 200));
        WritingProcessController &recorder = fx.start();
        QQuickItem *root = nullptr;
        // The page of a window maximised on a 1366 × 768 screen.
        auto view = show(recorder, dark, &root, QSize(1146, 660), &revealer);
        QVERIFY(view);
        QObject *sheet = nullptr;
        for (QObject *c : find(root, u"view"_s)->children())
            if (c->objectName() == u"storyboardSheet")
                sheet = c;
        QMetaObject::invokeMethod(sheet, "open");
        QVERIFY(EventLoopWait::until([&] { return sheet->property("opened").toBool(); }));
        auto *content = sheet->property("contentItemLoaded").value<QQuickItem *>();
        auto *state = content->property("exportState").value<QObject *>();
        QSignalSpy finished(state, SIGNAL(finished()));
        QTemporaryDir out;
        QMetaObject::invokeMethod(state, "exportTo", Q_ARG(QString, out.filePath(u"board.pdf"_s)));
        QVERIFY(finished.wait(60000));
        QVERIFY2(state->property("errorMessage").toString().isEmpty(), qPrintable(state->property("errorMessage").toString()));
        const auto press = [&](const QString &name) {
            QQuickItem *button = find(view->contentItem(), name);
            QVERIFY(button && button->isVisible());
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        };
        QQuickItem *message = find(view->contentItem(), u"openFailureMessage"_s);
        QQuickItem *target = find(view->contentItem(), u"openFailureTarget"_s);
        QVERIFY(message && target && !message->isVisible());

        press(u"showInFolderButton"_s);
        QVERIFY(EventLoopWait::until([&] { return message->isVisible(); }, 10000));
        QCOMPARE(message->property("text").toString(),
                 u"No file manager on this desktop opened the folder. Copy its path to open it yourself:"_s);
        QCOMPARE(target->property("text").toString(), QDir::toNativeSeparators(out.path()));
        QVERIFY(target->isVisible() && find(view->contentItem(), u"openFailureCopy"_s)->isVisible());
        QImage shot;
        QVERIFY(EventLoopWait::until([&] {
            const QImage next = view->grabWindow();
            const bool same = !next.isNull() && next == shot;
            shot = next;
            return same;
        }));
        QVERIFY(shot.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                            .filePath(u"writingprocess-open-failed-%1.png"_s.arg(QLatin1String(QTest::currentDataTag())))));

        press(u"openResultButton"_s);
        QVERIFY(EventLoopWait::until([&] { return message->property("text").toString().startsWith(u"No application"_s); }, 10000));
        QCOMPARE(target->property("text").toString(), QDir::toNativeSeparators(out.filePath(u"board.pdf"_s)));
    }
};

TINDREL_TEST_MAIN(tst_writingprocessview)
#include "tst_writingprocessview.moc"
