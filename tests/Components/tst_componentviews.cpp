#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include "AppearanceRows.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

struct Scene
{
    QString name;
    QSize size;
    QString body;
};

// The scenes looked at by eye after every change; each is drawn on the window background.
QList<Scene> scenes()
{
    const QString ibCatalogue = QStringLiteral(
        "[\"English A Language and Literature HL\", \"Chinese B SL\", \"Mathematics AA HL\", \"Physics HL\", "
        "\"Chemistry SL\", \"Economics HL\", \"Visual Arts SL\", \"TOK\", \"EE\", \"CAS\"]");
    return {
        {QStringLiteral("glass-panel"), {520, 260}, QStringLiteral(R"(
            Row { x: 24; y: 24; spacing: 24
                GlassPanel { width: 220; height: 200
                    Column { spacing: 8
                        TindrelText { text: "Focus"; font.bold: true }
                        TindrelText { text: "Padding 20, corner 28"; color: TindrelStyle.secondaryText }
                    }
                }
                GlassPanel { padding: 0; cornerRadius: 18; tint: Qt.rgba(0.2, 0.4, 0.9, 0.1); interactive: true
                    TindrelText { width: 200; height: 60; text: "Padding 0"; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                }
            })")},
        {QStringLiteral("primary-button"), {520, 220}, QStringLiteral(R"(
            Column { x: 30; y: 30; spacing: 28; width: 460
                TindrelPrimaryButton { width: parent.width; title: "Create Task"; systemImage: "arrow.right" }
                Row { spacing: 20
                    TindrelPrimaryButton { width: 220; title: "Continue"; systemImage: "arrow.right"; isDisabled: true }
                    TindrelPrimaryButton { width: 220; title: "A rather long call to action title"; systemImage: "sparkles" }
                }
            })")},
        {QStringLiteral("chips"), {560, 200}, QStringLiteral(R"(
            Grid { x: 24; y: 24; columns: 3; spacing: 12
                SelectableChip { width: 160; title: "Physics HL"; isSelected: true }
                SelectableChip { width: 160; title: "Economics SL" }
                SelectableChip { width: 160; title: "TOK"; isSelected: true; isLocked: true }
                SelectableChip { width: 160; title: "Language A Literature and Performance HL" }
                SelectableChip { width: 160; title: "Mathematics"; isLocked: true }
                SelectableChip { width: 160; title: "English B Higher Level Language"; isSelected: true }
            })")},
        {QStringLiteral("logo"), {340, 170}, QStringLiteral(R"(
            Row { x: 24; y: 20; spacing: 30
                TindrelLogoMark { size: 72; anchors.verticalCenter: parent.verticalCenter }
                TindrelLogoMark { size: 116 }
            })")},
        {QStringLiteral("mode-pickers"), {560, 280}, QStringLiteral(R"(
            Column { x: 24; y: 24; spacing: 18; width: 512
                GradeModePicker { objectName: "grades"; selection: "bars"; onActivated: value => selection = value }
                MacModePicker { objectName: "sections"; values: ["overview", "timetable", "messages"]; selection: "timetable"
                    title: "Section"; showsLabels: true
                    label: function (v) { return ({ overview: "Overview", timetable: "Timetable", messages: "Messages" })[v] }
                    onActivated: value => selection = value }
                TindrelSegmentedPicker { width: parent.width; title: "Progress"; values: ["percentage", "stage"]; selection: "stage"
                    label: function (v) { return v === "stage" ? "Stage" : "Percentage" } }
                MacModePicker { enabled: false; values: [true, false]; selection: true; title: "Calendar"; showsLabels: true
                    label: function (v) { return v ? "Month" : "Week" } }
            })")},
        {QStringLiteral("dashboard-section"), {520, 300}, QStringLiteral(R"(
            DashboardSection { x: 24; y: 20; width: 472; title: "Subject Progress"; trailing: "This week"
                Column { width: 472; padding: 20; spacing: 14
                    ProgressSubjectRow { width: 432; title: "Physics HL"; value: 0.62; tint: TindrelStyle.blue }
                    ProgressSubjectRow { width: 432; title: "Mathematics Analysis and Approaches HL with a long name"; value: 1.3; tint: TindrelStyle.green }
                    ProgressSubjectRow { width: 432; title: "Chemistry"; value: -0.2; tint: TindrelStyle.deepGreen }
                }
            })")},
        {QStringLiteral("result-views"), {560, 330}, QStringLiteral(R"(
            Row { x: 24; y: 20; spacing: 30
                Column { width: 230; spacing: 14
                    ManageBacTaskResultLabel { width: parent.width; externalSource: "manageBac"; remoteGrade: " A "; remoteScoreEarned: 18; remoteScorePossible: 20 }
                    ManageBacTaskResultLabel { width: parent.width; externalSource: "manageBac"; remoteStatus: "completed" }
                    ManageBacTaskResultLabel { width: parent.width; externalSource: ""; remoteGrade: "A" }
                }
                GlassPanel { width: 270; padding: 16; cornerRadius: 18
                    ManageBacTaskResultPanel { width: 238; externalSource: "manageBac"; remoteStatus: "completed"; remoteGrade: "B+"; remoteScoreEarned: 17.456; remoteScorePossible: 20 }
                }
            })")},
        {QStringLiteral("result-panel-in-layout"), {460, 200}, QStringLiteral(R"(
            ColumnLayout { x: 20; y: 20; width: 420
                TindrelText { text: "Kinematics test" }
                ManageBacTaskResultPanel { externalSource: "manageBac"; remoteGrade: "A"; remoteScoreEarned: 45; remoteScorePossible: 50 }
            })")},
        {QStringLiteral("subject-picker"), {620, 360}, QStringLiteral(R"(
            SubjectPicker { x: 24; y: 24; width: 572
                catalogue: %1
                requiredSubjects: ["TOK", "EE", "CAS"]
                selectedSubjects: ["Physics HL", "TOK", "EE", "CAS", "Astronomy"]
                customSubjects: ["Astronomy"]
            })").arg(ibCatalogue)},
        {QStringLiteral("extra-learning-picker"), {620, 160}, QStringLiteral(R"(
            ExtraLearningPicker { x: 24; y: 24; width: 572
                activities: ["补习", "竞赛", "语言学习", "其他"]
                selectedActivities: ["竞赛", "chess", "Art Portfolio"]
                customActivities: ["chess", "Art Portfolio"]
            })")},
        {QStringLiteral("custom-entry-dialog"), {520, 320}, QStringLiteral(R"(
            SubjectPicker { objectName: "picker"; x: 24; y: 24; width: 472; catalogue: ["Physics"] })")},
        {QStringLiteral("grade-bars"), {620, 280}, QStringLiteral(R"(
            GlassPanel { x: 20; y: 20; width: 580; padding: 16; cornerRadius: 18
                GradeVisualization { width: 548; mode: "bars"; entries: [
                    { title: "Kinematics test", subject: "Physics HL", date: new Date(2026, 2, 3), result: "A · 45 / 50", fraction: 0.9 },
                    { title: "Organic chemistry lab report and reflection", subject: "Chemistry SL", date: new Date(2026, 2, 9), result: "12 / 20", fraction: 0.6 },
                    { title: "Essay", subject: "History", date: new Date(2026, 2, 12), result: "B", fraction: null },
                    { title: "Quiz", subject: "Biology", date: new Date(2026, 2, 14), result: "0 / 10", fraction: 0 },
                    { title: "Paper 1", subject: "Mathematics AA HL", date: new Date(2026, 2, 20), result: "7", fraction: 1 } ] }
            })")},
        {QStringLiteral("grade-line"), {620, 320}, QStringLiteral(R"(
            GlassPanel { x: 20; y: 20; width: 580; padding: 16; cornerRadius: 18
                GradeVisualization { width: 548; mode: "line"; entries: [
                    { title: "T1", subject: "Physics HL", date: new Date(2026, 1, 3), result: "72%", fraction: 0.72 },
                    { title: "T2", subject: "Physics HL", date: new Date(2026, 1, 20), result: "81%", fraction: 0.81 },
                    { title: "T3", subject: "Physics HL", date: new Date(2026, 2, 10), result: "88%", fraction: 0.88 },
                    { title: "Q1", subject: "History", date: new Date(2026, 1, 10), result: "5 / 10", fraction: 0.5 },
                    { title: "Q2", subject: "History", date: new Date(2026, 2, 1), result: "6.5 / 10", fraction: 0.65 } ] }
            })")},
        {QStringLiteral("switches"), {360, 190}, QStringLiteral(R"(
            Column { x: 24; y: 20; spacing: 14
                TindrelSwitch { checked: true; text: "Deadline" }
                TindrelSwitch { text: "Planned Date" }
                TindrelSwitch { checked: true; tint: TindrelStyle.green; enabled: false; text: "Disabled, on" }
                TindrelSwitch { focus: true; focusReason: Qt.TabFocusReason }
            })")},
        {QStringLiteral("grade-empty"), {520, 120}, QStringLiteral(R"(
            GlassPanel { x: 20; y: 20; width: 480; padding: 0; cornerRadius: 18
                GradeVisualization { width: 480; mode: "line"; entries: [ { title: "Essay", subject: "History", result: "B" } ] }
            })")},
    };
}

QString sceneBody(const Scene &scene, const QString &backgroundStyle)
{
    return QStringLiteral(R"(
    TindrelBackground { backgroundStyle: "%1" }
    %2)")
        .arg(backgroundStyle, scene.body);
}

QList<QQuickItem *> descendants(QQuickItem *item)
{
    QList<QQuickItem *> all;
    for (QQuickItem *child : item->childItems()) {
        all.append(child);
        all += descendants(child);
    }
    return all;
}

// The colours an image holds, up to a limit: a blank grab holds one.
int distinctColors(const QImage &image, int limit = 64)
{
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colors.insert(image.pixel(x, y));
            if (colors.size() >= limit)
                return limit;
        }
    }
    return int(colors.size());
}

} // namespace

class tst_componentviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QmlWarnings::messages().clear(); }
    void cleanup();

    void everyComponentLoadsCleanly();
    void renders_data();
    void renders();
    void backgroundIgnoresStyle();
    void pickerKeyboardAndPointer();
    void chipAndButtonKeyboard();
    void switchShowsItsState_data();
    void switchShowsItsState();
    void customEntryDialog();
    void resultPanelFillsItsLayout();
    void chipsKeepTheLevelOfACutName();
    void sheetDimsTheWholeWindow_data();
    void sheetDimsTheWholeWindow();

private:
    static QmlSceneWindow viewFor(const QString &body, QSize size, bool dark = false, const QString &rootType = QStringLiteral("Item"));

    QDir m_renders;
};

void tst_componentviews::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlWarnings::install();
    QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
    m_renders = QDir(QStringLiteral(TINDREL_RENDER_DIR));
}

void tst_componentviews::cleanup()
{
    const QStringList seen = QmlWarnings::take();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
}

QmlSceneWindow tst_componentviews::viewFor(const QString &body, QSize size, bool dark, const QString &rootType)
{
    return QmlScene{.imports = QStringLiteral("import QtQuick.Layouts"), .body = body, .size = size, .dark = dark, .rootType = rootType}.show();
}

void tst_componentviews::everyComponentLoadsCleanly()
{
    QFile qmldir(QStringLiteral(":/Tindrel/Components/qmldir"));
    QVERIFY(qmldir.open(QIODevice::ReadOnly));
    const QRegularExpression typeLine(QStringLiteral(R"(^(\w+) \d+\.\d+ \w+\.qml$)"));
    QStringList types;
    for (const QString &line : QString::fromUtf8(qmldir.readAll()).split(u'\n')) {
        const auto match = typeLine.match(line.trimmed());
        if (match.hasMatch())
            types.append(match.captured(1));
    }
    QVERIFY2(types.size() >= 19, qPrintable(types.join(u',')));

    for (bool dark : {false, true}) {
        for (const QString &type : std::as_const(types)) {
            const QString body = QStringLiteral("%1 { %2 }")
                                     .arg(type,
                                          // The one type that needs an item to work on.
                                          type == u"TindrelWindowPalette" ? u"item: sceneRoot" : u"");
            auto view = viewFor(body, {400, 300}, dark);
            QVERIFY2(view, qPrintable(type));
            const QImage image = view->grabWindow();
            QVERIFY2(!image.isNull(), qPrintable(type));
            QVERIFY2(QmlWarnings::messages().isEmpty(), qPrintable(type + QStringLiteral(": ") + QmlWarnings::messages().join(u'\n')));
        }
    }
}

void tst_componentviews::renders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("dark");
    for (const Scene &scene : scenes()) {
        for (bool dark : {false, true}) {
            const QString row = scene.name + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));
            QTest::newRow(qPrintable(row)) << scene.name << scene.size << scene.body << dark;
        }
    }
}

void tst_componentviews::renders()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, body);
    QFETCH(bool, dark);
    auto view = viewFor(sceneBody({name, size, body}, QStringLiteral("aurora")), size, dark);
    QVERIFY(view);
    if (name.endsWith(QStringLiteral("dialog"))) {
        auto *picker = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("picker"));
        QVERIFY(picker);
        QMetaObject::invokeMethod(picker->property("dialog").value<QObject *>(), "open");
    }
    const QImage image = view->grabWindow();
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), size * view->devicePixelRatio());
    QVERIFY2(distinctColors(image) > 8, "the scene drew nothing over its background");
    const QString file = m_renders.filePath(name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png")));
    QVERIFY(image.save(file));
}

void tst_componentviews::backgroundIgnoresStyle()
{
    // The background follows the appearance only; style and accent change nothing drawn.
    for (bool dark : {false, true}) {
        QImage first;
        for (const QString &style : QStringList{QStringLiteral("aurora"), QStringLiteral("sky"), QStringLiteral("mint"), QStringLiteral("rose")}) {
            const Scene scene{QStringLiteral("background"), {300, 200},
                              QStringLiteral("GlassPanel { x: 20; y: 20; width: 260; height: 160; TindrelText { text: \"Card\" } }")};
            auto view = viewFor(sceneBody(scene, style), scene.size, dark);
            QVERIFY(view);
            const QImage image = view->grabWindow();
            image.save(m_renders.filePath(QStringLiteral("background-%1-%2.png").arg(style, dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            if (first.isNull())
                first = image;
            else
                QCOMPARE(image, first);
        }
        QCOMPARE(first.pixelColor(5, 5), dark ? QColor(0x26, 0x26, 0x28) : QColor(0xec, 0xec, 0xec));
    }
}

void tst_componentviews::pickerKeyboardAndPointer()
{
    auto view = viewFor(QStringLiteral(R"(
    property var chosen: []
    MacModePicker { id: picker; objectName: "picker"; x: 10; y: 10; focus: true
        values: ["numbers", "bars", "line"]; selection: "bars"; title: "Grade Display"
        onActivated: value => { sceneRoot.chosen.push(value); selection = value } })"),
                        {300, 80});
    QVERIFY(view);
    auto *picker = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("picker"));
    QVERIFY(picker);
    QCOMPARE(picker->width(), 156.0);
    QCOMPARE(picker->height(), 38.0);
    picker->forceActiveFocus();

    QTest::keyClick(view.get(), Qt::Key_Right);
    QCOMPARE(picker->property("selection").toString(), QStringLiteral("line"));
    QTest::keyClick(view.get(), Qt::Key_Right); // at the end: consumed, nothing changes
    QCOMPARE(picker->property("selection").toString(), QStringLiteral("line"));
    QTest::keyClick(view.get(), Qt::Key_Left);
    QCOMPARE(picker->property("selection").toString(), QStringLiteral("bars"));

    // A click on the first segment chooses it.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(10 + 20, 10 + 19));
    QCOMPARE(picker->property("selection").toString(), QStringLiteral("numbers"));
    QCOMPARE(view.rootObject()->property("chosen").toList().size(), 3);
    QCOMPARE(picker->property("selectedIndex").toInt(), 0);

    // Held down, the lens wears its glass look over the segments.
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(10 + 120, 10 + 19));
    QTest::mouseMove(view.get(), QPoint(10 + 112, 10 + 19));
    const QImage held = view->grabWindow();
    QVERIFY(held.save(m_renders.filePath(QStringLiteral("mode-picker-held.png"))));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(10 + 112, 10 + 19));
    QCOMPARE(picker->property("selection").toString(), QStringLiteral("line"));
    const QImage settling = view->grabWindow();
    QVERIFY(settling.save(m_renders.filePath(QStringLiteral("mode-picker-settling.png"))));
}

void tst_componentviews::chipAndButtonKeyboard()
{
    auto view = viewFor(QStringLiteral(R"(
    property int chipClicks: 0
    property int buttonClicks: 0
    property int disabledClicks: 0
    Column {
        SelectableChip { objectName: "chip"; width: 160; title: "TOK"; isLocked: true; isSelected: true; onClicked: sceneRoot.chipClicks++ }
        TindrelPrimaryButton { objectName: "button"; width: 300; title: "Next"; systemImage: "arrow.right"; onClicked: sceneRoot.buttonClicks++ }
        TindrelPrimaryButton { objectName: "disabled"; width: 300; title: "Finish"; systemImage: "checkmark"; isDisabled: true; onClicked: sceneRoot.disabledClicks++ }
    })"),
                        {400, 200});
    QVERIFY(view);
    QQuickItem *root = view.rootObject();
    auto *chip = root->findChild<QQuickItem *>(QStringLiteral("chip"));
    auto *button = root->findChild<QQuickItem *>(QStringLiteral("button"));
    auto *disabled = root->findChild<QQuickItem *>(QStringLiteral("disabled"));
    QVERIFY(chip && button && disabled);

    chip->forceActiveFocus();
    QTest::keyClick(view.get(), Qt::Key_Space); // a locked chip still runs its action
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(root->property("chipClicks").toInt(), 2);

    QTest::keyClick(view.get(), Qt::Key_Tab);
    QVERIFY(button->hasActiveFocus());
    QTest::keyClick(view.get(), Qt::Key_Space);
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(root->property("buttonClicks").toInt(), 2);

    QTest::keyClick(view.get(), Qt::Key_Tab);
    QVERIFY(!disabled->hasActiveFocus()); // a disabled button is skipped
    const QPointF centre = disabled->mapToScene(QPointF(disabled->width() / 2, disabled->height() / 2));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, centre.toPoint());
    QCOMPARE(root->property("disabledClicks").toInt(), 0);
    QCOMPARE(disabled->property("opacity").toDouble(), 0.45);
}

void tst_componentviews::switchShowsItsState_data()
{
    addAppearanceRows();
}

void tst_componentviews::switchShowsItsState()
{
    // On: the track left of the knob is the tint. Off: the track right of the knob stands out
    // from the window. Space toggles it and reports the toggle.
    QFETCH(bool, dark);
    auto view = viewFor(QStringLiteral(R"(
    property int toggles: 0
    TindrelBackground {}
    TindrelSwitch { objectName: "on"; x: 10; y: 10; checked: true; tint: "#ff2d55" }
    TindrelSwitch { objectName: "off"; x: 100; y: 10; onToggled: sceneRoot.toggles++ })"),
                        {200, 60}, dark);
    QVERIFY(view);
    auto *on = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("on"));
    auto *off = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("off"));
    QVERIFY(on && off);
    QCOMPARE(on->size(), QSizeF(42, 26));
    const auto pixel = [&](QQuickItem *item, QPointF at) {
        const QImage image = view->grabWindow();
        return image.pixelColor((item->mapToScene(at) * view->devicePixelRatio()).toPoint());
    };
    QCOMPARE(pixel(on, {8, 13}), QColor(0xff, 0x2d, 0x55));
    const QColor window = pixel(off, {-10, 13});
    // The track eases into the appearance set after loading.
    QTRY_VERIFY2(std::abs(pixel(off, {34, 13}).lightness() - window.lightness()) >= 20,
                 qPrintable(pixel(off, {34, 13}).name() + u' ' + window.name()));
    const QColor knob = pixel(off, {11, 13});
    QVERIFY2(knob.lightness() > 220, qPrintable(knob.name()));

    off->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_Space);
    QVERIFY(off->property("checked").toBool());
    QCOMPARE(view.rootObject()->property("toggles").toInt(), 1);
    QTRY_VERIFY(pixel(off, {8, 13}).blue() > pixel(off, {8, 13}).red() + 100); // the theme's blue
}

void tst_componentviews::resultPanelFillsItsLayout()
{
    // Placed in a layout with nothing said about its width, the panel still takes the whole row,
    // so grade and score stand side by side.
    auto view = viewFor(QStringLiteral(R"(
    ManageBacTaskResultPanel { objectName: "panel"; externalSource: "manageBac"; remoteGrade: "A"; remoteScoreEarned: 45; remoteScorePossible: 50 })"),
                        {420, 200}, false, QStringLiteral("ColumnLayout"));
    QVERIFY(view);
    auto *panel = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("panel"));
    auto *grade = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("gradeBlock"));
    auto *score = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("scoreBlock"));
    QVERIFY(panel && grade && score);
    QTRY_COMPARE(panel->width(), 420.0);
    QCOMPARE(score->y(), grade->y());
    QVERIFY(score->x() >= grade->x() + grade->width());
}

void tst_componentviews::customEntryDialog()
{
    auto view = viewFor(QStringLiteral(R"(
    property var addedTitles: []
    property var toggledTitles: []
    SubjectPicker { objectName: "picker"; width: 480
        catalogue: ["Mathematics", "English"]; requiredSubjects: ["Mathematics", "English"]
        selectedSubjects: ["Mathematics", "English"]
        onCustomEntryAdded: title => sceneRoot.addedTitles.push(title)
        onToggled: title => sceneRoot.toggledTitles.push(title) })"),
                        {500, 400});
    QVERIFY(view);
    QQuickItem *root = view.rootObject();
    auto *picker = root->findChild<QQuickItem *>(QStringLiteral("picker"));
    QVERIFY(picker);
    QObject *dialog = picker->property("dialog").value<QObject *>();
    QVERIFY(dialog);

    // Clicking the last chip ("Other Subject") opens the dialog; "Add" hands on the text and empties the field.
    const QList<QQuickItem *> chips = descendants(picker);
    QQuickItem *other = nullptr;
    QQuickItem *maths = nullptr;
    for (QQuickItem *item : chips) {
        if (item->property("title").toString() == u"Other Subject")
            other = item;
        if (item->property("title").toString() == u"Mathematics" && item->property("isLocked").toBool())
            maths = item;
    }
    QVERIFY(other && maths);
    QMetaObject::invokeMethod(maths, "clicked");
    QCOMPARE(root->property("toggledTitles").toList().value(0).toString(), QStringLiteral("Mathematics"));

    QMetaObject::invokeMethod(other, "clicked");
    QVERIFY(dialog->property("opened").toBool() || dialog->property("visible").toBool());
    QVERIFY(root->property("toggledTitles").toList().size() == 1);
    dialog->setProperty("customTitle", QStringLiteral("  Astronomy "));
    QMetaObject::invokeMethod(dialog, "accept");
    QCOMPARE(root->property("addedTitles").toList().value(0).toString(), QStringLiteral("  Astronomy "));
    QCOMPARE(dialog->property("customTitle").toString(), QString());

    QMetaObject::invokeMethod(dialog, "open");
    dialog->setProperty("customTitle", QStringLiteral("Music"));
    QMetaObject::invokeMethod(dialog, "reject");
    QCOMPARE(root->property("addedTitles").toList().size(), 1);
    QCOMPARE(dialog->property("customTitle").toString(), QString());
}

TINDREL_TEST_MAIN(tst_componentviews)
#include "tst_componentviews.moc"

// Two levels of one long subject name read apart: the level is its own mark, and the whole name
// is the chip's tooltip.
void tst_componentviews::chipsKeepTheLevelOfACutName()
{
    auto view = viewFor(QStringLiteral(R"(
    spacing: 10
    SelectableChip { objectName: "higher"; width: 120; title: "English A: Language and Literature HL" }
    SelectableChip { objectName: "standard"; width: 120; title: "English A: Language and Literature SL"; isSelected: true }
    SelectableChip { objectName: "plain"; width: 170; title: "TOK" })"),
                        {180, 140}, false, QStringLiteral("Column"));
    QVERIFY(view);
    QQuickItem *root = view.rootObject();
    const auto part = [root](const char *chip, const char *name) {
        return root->findChild<QQuickItem *>(QLatin1String(chip))->findChild<QQuickItem *>(QLatin1String(name));
    };
    QCOMPARE(part("higher", "chipLevel")->property("text").toString(), QStringLiteral("HL"));
    QCOMPARE(part("standard", "chipLevel")->property("text").toString(), QStringLiteral("SL"));
    QVERIFY(part("higher", "chipLevel")->isVisible() && part("standard", "chipLevel")->isVisible());
    QCOMPARE(part("higher", "chipTitle")->property("text").toString(), QStringLiteral("English A: Language and Literature"));
    QVERIFY(!part("plain", "chipLevel")->isVisible());
    QCOMPARE(part("plain", "chipTitle")->property("text").toString(), QStringLiteral("TOK"));
    auto *higher = root->findChild<QQuickItem *>(QStringLiteral("higher"));
    QVERIFY(part("higher", "chipTitle")->property("truncated").toBool());
    QObject *tip = nullptr;
    for (QObject *child : higher->children()) {
        if (child->inherits("QQuickToolTipAttached"))
            tip = child;
    }
    QVERIFY(tip);
    QCOMPARE(tip->property("text").toString(), QStringLiteral("English A: Language and Literature HL"));
    QTest::mouseMove(view.get(), higher->mapToScene(QPointF(higher->width() / 2, higher->height() / 2)).toPoint());
    QTRY_VERIFY(tip->property("visible").toBool());
    QVERIFY(view->grabWindow().save(m_renders.filePath(QStringLiteral("chips-levels.png"))));
}

void tst_componentviews::sheetDimsTheWholeWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dark");
    QTest::newRow("default-light") << QSize(1180, 760) << false;
    QTest::newRow("1366x768-dark") << QSize(1366, 736) << true;
    QTest::newRow("small-light") << QSize(800, 520) << false;
}

void tst_componentviews::sheetDimsTheWholeWindow()
{
    // The main window has a menu bar, and a sheet is opened over it; every row of the window
    // behind the sheet is dimmed, the last one as the first, also after the window grows (as when
    // maximised) with the sheet open or closed.
    QFETCH(QSize, size);
    QFETCH(bool, dark);
    QmlScene scene;
    scene.size = size;
    scene.dark = dark;
    scene.imports = QStringLiteral("import QtQuick.Controls");
    scene.window = QStringLiteral("menuBar: MenuBar { Menu { title: \"File\" } }");
    scene.body = QStringLiteral(R"(
    Rectangle { anchors.fill: parent; color: TindrelStyle.windowBackground }
    TindrelSheet { objectName: "sheet"; idealWidth: 400; idealHeight: 300; content: Item {} })");
    auto view = scene.show();
    QVERIFY(view);
    const QImage undimmed = view->grabWindow();
    auto *sheet = view->findChild<QObject *>(QStringLiteral("sheet"));
    QVERIFY(sheet);
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());

    const auto everyRowDimmed = [&](const QString &name) {
        const QImage image = view->grabWindow();
        const qreal ratio = image.devicePixelRatio();
        QVERIFY(image.save(m_renders.filePath(name + QStringLiteral(".png"))));
        const int x = 4;
        for (int y = 0; y < image.height(); ++y) {
            const QColor shown = image.pixelColor(x, y);
            const QColor before = undimmed.pixelColor(x, qMin(y, undimmed.height() - 1));
            QVERIFY2(shown.lightness() < before.lightness() || shown.lightness() < 20,
                     qPrintable(QStringLiteral("row %1 of %2 (dpr %3) is not dimmed: %4")
                                    .arg(y).arg(image.height()).arg(ratio).arg(shown.name())));
        }
    };
    everyRowDimmed(QStringLiteral("sheet-dim-") + QTest::currentDataTag());
    if (QTest::currentTestFailed())
        return;
    view->resize(size + QSize(120, 60));
    QTRY_COMPARE(view->contentItem()->height(), size.height() + 60.0);
    everyRowDimmed(QStringLiteral("sheet-dim-resized-") + QTest::currentDataTag());
    if (QTest::currentTestFailed())
        return;

    // Closed, the window maximised or grown, and opened again: the backdrop made at the first
    // opening is used again and must take the window's new size too.
    QMetaObject::invokeMethod(sheet, "close");
    QTRY_VERIFY(!sheet->property("visible").toBool());
    view->resize(size + QSize(180, 90));
    QTRY_COMPARE(view->contentItem()->height(), size.height() + 90.0);
    QMetaObject::invokeMethod(sheet, "open");
    QTRY_VERIFY(sheet->property("opened").toBool());
    everyRowDimmed(QStringLiteral("sheet-dim-reopened-") + QTest::currentDataTag());
}
