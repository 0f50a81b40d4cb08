#include "AppearanceRows.h"
#include "LondonCalendar.h"
#include "QmlScene.h"
#include "TestMain.h"

#include "Recurrence/RecurrenceDraftEditorState.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

// Tuesday 3 March 2026.
Date start()
{
    return *london().date({2026, 3, 3, 18, 0, 0, 0});
}

QStringList g_warnings;
void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

} // namespace

class tst_recurrenceeditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void switchingWritesTheNormalisedDraft()
    {
        RecurrenceDraftEditorState editor;
        editor.setUp(std::nullopt, start(), london());
        QVERIFY(!editor.repeats());
        editor.setRepeats(true);
        QVERIFY(editor.rule());
        QCOMPARE(editor.rule()->frequency, RecurrenceFrequency(RecurrenceFrequency::weekly));
        QCOMPARE(editor.rule()->weekdays, QSet<int>{3});
        QVERIFY(editor.draft().weekdays.isEmpty());

        editor.setFrequency(RecurrenceFrequency::daily);
        editor.setRepeats(false);
        QVERIFY(!editor.rule());
        editor.setRepeats(true);
        QCOMPARE(editor.rule()->frequency, RecurrenceFrequency(RecurrenceFrequency::daily));

        // The chips show the days the written rule repeats on: the start's (a Tuesday) before any is
        // picked, a second day adds to it, and deselecting every chip keeps the start's weekday.
        editor.setFrequency(RecurrenceFrequency::biweekly);
        const auto selected = [&editor] {
            QSet<int> days;
            for (const QVariant &chip : editor.weekdays())
                if (chip.toMap().value(QStringLiteral("selected")).toBool())
                    days.insert(chip.toMap().value(QStringLiteral("weekday")).toInt());
            return days;
        };
        QCOMPARE(selected(), QSet<int>{3});
        editor.toggleWeekday(5);
        QCOMPARE(editor.rule()->weekdays, (QSet<int>{3, 5}));
        QCOMPARE(selected(), (QSet<int>{3, 5}));
        editor.toggleWeekday(5);
        editor.toggleWeekday(3);
        QCOMPARE(editor.rule()->weekdays, QSet<int>{3});
        QCOMPARE(selected(), QSet<int>{3});
    }

    void weekdayChipsAndLimits_data()
    {
        QTest::addColumn<int>("frequency");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("chips");
        QTest::newRow("daily") << int(RecurrenceFrequency::daily) << int(RecurrenceUnit::week) << false;
        QTest::newRow("weekly") << int(RecurrenceFrequency::weekly) << int(RecurrenceUnit::week) << true;
        QTest::newRow("biweekly") << int(RecurrenceFrequency::biweekly) << int(RecurrenceUnit::day) << true;
        QTest::newRow("monthly") << int(RecurrenceFrequency::monthly) << int(RecurrenceUnit::week) << false;
        QTest::newRow("custom weeks") << int(RecurrenceFrequency::custom) << int(RecurrenceUnit::week) << true;
        QTest::newRow("custom days") << int(RecurrenceFrequency::custom) << int(RecurrenceUnit::day) << false;
        QTest::newRow("custom months") << int(RecurrenceFrequency::custom) << int(RecurrenceUnit::month) << false;
    }
    void weekdayChipsAndLimits()
    {
        QFETCH(int, frequency);
        QFETCH(int, unit);
        QFETCH(bool, chips);
        RecurrenceDraftEditorState editor;
        editor.setUp(TaskRecurrenceRule(), start(), london());
        editor.setFrequency(frequency);
        editor.setCustomUnit(unit);
        QCOMPARE(editor.usesWeekdays(), chips);
        editor.setInterval(0);
        QCOMPARE(editor.interval(), 1);
        editor.setInterval(99);
        QCOMPARE(editor.interval(), 30);
    }

    void endModes()
    {
        RecurrenceDraftEditorState editor;
        editor.setUp(TaskRecurrenceRule(), start(), london());
        editor.setEndMode(RecurrenceDraftEditorState::onDate);
        QCOMPARE(editor.rule()->end, RecurrenceEnd::makeOnDate(*london().date({2026, 4, 3, 18, 0, 0, 0})));
        editor.setEndDate(start().addingSeconds(-86400 * 3));
        QCOMPARE(editor.rule()->end.date(), start());
        editor.setEndMode(RecurrenceDraftEditorState::afterCount);
        QCOMPARE(editor.endCount(), 10);
        editor.setEndCount(1);
        QCOMPARE(editor.endCount(), 2);
        editor.setEndCount(900);
        QCOMPARE(editor.endCount(), 500);
        editor.setEndMode(RecurrenceDraftEditorState::never);
        QCOMPARE(editor.rule()->end.kind(), RecurrenceEnd::never);
        QCOMPARE(RecurrenceDraftEditorState::weekdaySymbol(1), QStringLiteral("S"));
        QCOMPARE(RecurrenceDraftEditorState::weekdaySymbol(8), QStringLiteral("?"));
    }

    void renders_data()
    {
        addAppearanceRows();
    }
    void renders()
    {
        QFETCH(bool, dark);
        g_warnings.clear();
        const auto previous = qInstallMessageHandler(recordMessage);
        // As the task forms show it: pushed in a sheet over the application window, set up before it shows.
        TaskRecurrenceRule rule;
        rule.frequency = RecurrenceFrequency::custom;
        rule.interval = 2;
        rule.weekdays = {2, 5};
        rule.end = RecurrenceEnd::makeOnDate(*london().date({2026, 6, 30, 0, 0, 0, 0}));
        QQuickItem *root = nullptr;
        RecurrenceDraftEditorState *editor = nullptr;
        QmlSceneWindow window = QmlScene{.imports = QStringLiteral("import QtQuick.Controls\nimport Tindrel.Recurrence"),
                                         .body = QStringLiteral(R"(
    TindrelSheet {
        id: sheet
        objectName: "sheet"
        minimumWidth: 520
        minimumHeight: 520
        // A form of its own colours around it, as the creation form has.
        content: Control {
            palette.button: "#ff00ff"
            contentItem: StackView { initialItem: RecurrenceEditorPage { objectName: "page"; tint: "#7a4fd6" } }
        }
    }
    Component.onCompleted: sheet.open())"),
                                         .size = {560, 600},
                                         .dark = dark,
                                         .window = QStringLiteral("function appearance(mode) { Theme.displayMode = mode }"),
                                         .beforeShow =
                                             [&](QQuickItem &scene) {
                                                 QTRY_VERIFY((root = scene.window()->findChild<QQuickItem *>(QStringLiteral("page"))));
                                                 if ((editor = root->property("editor").value<RecurrenceDraftEditorState *>()))
                                                     editor->setUp(rule, start(), london());
                                             }}
                                    .show();
        QVERIFY(window);
        QVERIFY(root && editor);
        const auto shown = [root](const char *name) {
            auto *item = root->findChild<QQuickItem *>(QLatin1String(name));
            return item && item->isVisible();
        };
        // The end date shows in the shared date picker, and only for an "On Date" end.
        QVERIFY(root->findChild<QQuickItem *>(QStringLiteral("repeatSwitch"))->property("checked").toBool());
        QTRY_VERIFY(shown("endDateRow"));
        QVERIFY(!shown("endCountRow"));
        auto *picker = root->findChild<QQuickItem *>(QStringLiteral("endDatePicker"));
        QCOMPARE(picker->property("date").toDateTime(), london().date({2026, 6, 30, 0, 0, 0, 0})->toDateTime());
        QVERIFY(!picker->property("showsTime").toBool());
        // The switch slides into place: the picture is kept once two grabs agree.
        QTRY_COMPARE(root->findChild<QQuickItem *>(QStringLiteral("repeatSwitch"))->property("visualPosition").toReal(), 1.0);
        QImage image;
        QTRY_VERIFY([&] {
            const QImage next = window->grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }());
        // A day picked there is the rule's end; one before the start stores the start.
        const QDateTime august = london().date({2026, 8, 14, 0, 0, 0, 0})->toDateTime();
        QVERIFY(QMetaObject::invokeMethod(picker, "picked", Q_ARG(QDateTime, august)));
        QCOMPARE(editor->rule()->end.date().toDateTime(), august);
        QVERIFY(QMetaObject::invokeMethod(picker, "picked", Q_ARG(QDateTime, start().addingSeconds(-86400 * 40).toDateTime())));
        QCOMPARE(editor->rule()->end.date(), start());
        editor->setEndMode(RecurrenceDraftEditorState::afterCount);
        QTRY_VERIFY(shown("endCountRow"));
        QVERIFY(!shown("endDateRow"));
        editor->setRepeats(false);
        QTRY_VERIFY(!shown("endCountRow"));
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(QStringLiteral("recurrence-editor-%1.png").arg(dark ? u"dark" : u"light"))));
        // The appearance switching under the open sheet: the page takes the window's new colours,
        // disabled ones included, and keeps the task's tint for its selections.
        const auto colour = [](QObject *item, const char *group, const char *role) {
            auto *palette = item->property("palette").value<QObject *>();
            if (group)
                palette = palette->property(group).value<QObject *>();
            return palette->property(role).value<QColor>();
        };
        auto *repeatSwitch = root->findChild<QQuickItem *>(QStringLiteral("repeatSwitch"));
        for (const bool switchedToDark : {!dark, dark}) {
            QVERIFY(QMetaObject::invokeMethod(window.get(), "appearance",
                                              Q_ARG(QVariant, switchedToDark ? u"dark"_qs : u"light"_qs)));
            QTRY_COMPARE(colour(window.get(), nullptr, "window").lightness() < 80, switchedToDark);
            for (const char *role : {"window", "windowText", "button", "base", "mid"})
                QTRY_COMPARE(colour(root, nullptr, role), colour(window.get(), nullptr, role));
            QTRY_COMPARE(colour(root, "disabled", "text"), colour(window.get(), "disabled", "text"));
            QCOMPARE(colour(root, nullptr, "window").lightness() < 80, switchedToDark);
            QCOMPARE(colour(repeatSwitch, nullptr, "highlight"), QColor(u"#7a4fd6"_qs));
        }
        qInstallMessageHandler(previous);
        window.reset();
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_recurrenceeditor)
#include "tst_recurrenceeditor.moc"
