#include "FakeNotificationServer.h"
#include "LondonCalendar.h"
#include "QmlScene.h"
#include "TestMain.h"

#include "Models/ModelContainer.h"
#include "Models/ModelContext.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Reminders/ReminderConfigurationState.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/UserNotificationCenter.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

TaskReminder editedReminder(TaskReminderTiming timing, int hour, int minute = 0)
{
    TaskReminder r;
    r.timing = timing;
    r.hour = hour;
    r.minute = minute;
    return r;
}

/** The shown item of that name in the visual tree (rows made by a Repeater are not QObject children). */
QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findShown(child, name))
            return found;
    }
    return nullptr;
}

QStringList g_warnings;
void recordMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

/** A scheduler over the fake server at Sunday 1 March 2026 10:20; notifications not asked for yet. */
struct Services
{
    QTemporaryDir folder;
    FakeNotificationServer server;
    ManualClock clock{local(2026, 3, 1, 10, 20)};
    std::shared_ptr<TypedDefaults> defaults = std::make_shared<TypedDefaults>(folder.filePath(QStringLiteral("d.ini")));
    UserNotificationCenter center{&clock, [] { return london(); }, defaults,
                                  folder.filePath(QStringLiteral("PendingReminders.json")),
                                  QDBusConnection::sessionBus(), FakeNotificationServer::serviceName};
    TaskReminderScheduler scheduler{&center, &clock, [] { return london(); }};

    void attach(ReminderConfigurationState &editor) { editor.setServices(&scheduler, &clock, [] { return london(); }); }
};

} // namespace

class tst_remindereditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void accessFollowsTheSwitchAndTheServer()
    {
        Services s;
        ReminderConfigurationState editor;
        s.attach(editor);
        editor.setUp({}, local(2026, 3, 10, 18));
        editor.appear();
        QCOMPARE(editor.accessState(), QStringLiteral("notDetermined"));
        QVERIFY(!editor.notificationsAllowed());
        editor.requestAuthorization();
        QTRY_COMPARE(editor.accessState(), QStringLiteral("enabled"));
        s.center.setNotificationsEnabled(false);
        editor.refreshAuthorizationStatus();
        QTRY_COMPARE(editor.accessState(), QStringLiteral("denied"));
    }

    void presetsAndTheSharedTime()
    {
        ReminderConfigurationState editor;
        const TaskReminder odd = editedReminder(TaskReminderTiming::makeDaysBefore(2), 18, 30);
        editor.setUp({odd}, local(2026, 3, 10, 18));
        editor.appear(); // no scheduler: the time still loads from the first relative reminder
        QCOMPARE(editor.relativeHour(), 9);
        Services s;
        s.attach(editor);
        editor.appear();
        QTRY_COMPARE(editor.relativeHour(), 18);
        QCOMPARE(editor.relativeMinute(), 30);

        editor.setPresetSelected(1, true);
        editor.setPresetSelected(1, true);
        QCOMPARE(editor.reminders().size(), 2);
        QCOMPARE(editor.reminders().constLast().timing, TaskReminderTiming::makeDaysBefore(3));
        QCOMPARE(editor.reminders().constLast().hour, 18);
        QVERIFY(editor.presets().at(1).toMap().value(QStringLiteral("selected")).toBool());

        editor.addCustomReminder();
        const TaskReminder custom = editor.reminders().constLast();
        QCOMPARE(custom.timing.date(), local(2026, 3, 1, 11, 20));
        QCOMPARE(custom.hour, 9);
        editor.setRelativeTime(7, 15);
        for (const TaskReminder &r : editor.reminders()) {
            QCOMPARE(r.hour, r.isRelativeToDeadline() ? 7 : 9);
            QCOMPARE(r.minute, r.isRelativeToDeadline() ? 15 : 0);
        }
        editor.setCustomReminderDate(custom.id.toString(QUuid::WithoutBraces), local(2026, 5, 20, 18).toDateTime());
        QCOMPARE(editor.reminders().constLast().timing.date(), local(2026, 5, 20, 18));
        QCOMPARE(editor.reminders().constLast().id, custom.id);
        QCOMPARE(editor.reminders().constLast().hour, 9);
        QCOMPARE(editor.customReminders().constFirst().toMap().value(QStringLiteral("date")).toDateTime(),
                 local(2026, 5, 20, 18).toDateTime());

        editor.setPresetSelected(1, false);
        editor.deleteReminder(custom.id.toString(QUuid::WithoutBraces));
        QCOMPARE(editor.reminders().size(), 1);
        QCOMPARE(editor.reminders().constFirst().id, odd.id); // no toggle, no row, still kept
    }

    void saveWithoutDeadlineKeepsCustomRemindersOnly()
    {
        Services s;
        QTemporaryDir folder;
        auto container = TindrelPersistence::makeContainer(folder.path());
        QVERIFY(container);
        ModelContext &context = *(*container)->mainContext();
        NotificationCenter posts;
        TindrelTaskPersistence persistence(&s.scheduler, &posts);
        auto made = std::make_unique<TindrelTask>(QUuid::createUuid(), QStringLiteral("Read"), QStringLiteral("English"),
                                                  TaskType::assignment, std::nullopt, false, true,
                                                  ProgressState::percentage(0), QString(), s.clock.now(), false,
                                                  std::nullopt, 1, std::nullopt);
        const TaskReminder custom = editedReminder(TaskReminderTiming::makeCustom(local(2026, 3, 4, 9)), 9);
        made->setReminders({editedReminder(TaskReminderTiming::makeAtDeadline(), 9), custom});
        TindrelTask *task = context.insert(std::move(made));
        QVERIFY(persistence.save(context));

        ReminderConfigurationState editor;
        s.attach(editor);
        editor.setUpTask(task, [&](TindrelTask &saved) { persistence.saveAndSynchronize(&saved, context); });
        QVERIFY(!editor.hasDeadline());
        QSignalSpy dismissed(&editor, &ReminderConfigurationState::dismissed);
        editor.save();
        QCOMPARE(dismissed.size(), 1);
        QCOMPARE(task->reminders(), QList<TaskReminder>{custom});
        QVERIFY(!context.hasChanges());
    }

    void openSettingsStartsTheDesktopsNotificationSettings()
    {
        Services s;
        ReminderConfigurationState editor;
        s.attach(editor);
        // Neither desktop's settings is installed here: the page says so and offers nothing to open.
        const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        if (QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QStringLiteral("gnome-notifications-panel.desktop"))
                .isEmpty()
            && QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QStringLiteral("kcm_notifications.desktop")).isEmpty()) {
            QCOMPARE(editor.settingsDesktop(), QString());
            QVERIFY(!editor.openSettings());
        }
        // GNOME's panel entry, as the control centre installs it; its command leaves a mark here.
        QVERIFY(QDir().mkpath(applications));
        const QString mark = QDir(applications).filePath(QStringLiteral("opened"));
        QFile entry(QDir(applications).filePath(QStringLiteral("gnome-notifications-panel.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write(QStringLiteral("[Desktop Entry]\nName=Notifications\nExec=touch \"%1\" %u\nType=Application\n\n"
                                   "[Desktop Action Other]\nExec=false\n")
                        .arg(mark)
                        .toUtf8());
        entry.close();
        QCOMPARE(editor.settingsDesktop(), QStringLiteral("gnome"));
        QVERIFY(editor.openSettings());
        QTRY_VERIFY(QFileInfo::exists(mark));
    }

    void renders_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("light") << false << true;
        QTest::newRow("dark") << true << true;
        QTest::newRow("light, not asked yet") << false << false;
        QTest::newRow("dark, not asked yet") << true << false;
    }
    void renders()
    {
        QFETCH(bool, dark);
        QFETCH(bool, allowed);
        Services s;
        if (allowed)
            s.center.setNotificationsEnabled(true);
        g_warnings.clear();
        const auto previous = qInstallMessageHandler(recordMessage);
        // In the application window, whose palette the page takes.
        QQuickItem *root = nullptr;
        ReminderConfigurationState *editor = nullptr;
        QmlSceneWindow window = QmlScene{.imports = QStringLiteral("import Tindrel.Reminders"),
                                         .body = QStringLiteral(R"(
    ReminderEditorPage {
        objectName: "page"
        anchors.fill: parent
        tint: "#2e6ee0"
    })"),
                                         .size = {600, allowed ? 760 : 260},
                                         .dark = dark,
                                         .configure =
                                             [&](QQuickItem &scene) {
                                                 root = scene.findChild<QQuickItem *>(QStringLiteral("page"));
                                                 editor = root ? root->property("editor").value<ReminderConfigurationState *>() : nullptr;
                                                 if (!editor)
                                                     return;
                                                 s.attach(*editor);
                                                 editor->setUp({editedReminder(TaskReminderTiming::makeDaysBefore(1), 18, 30),
                                                                editedReminder(TaskReminderTiming::makeAtDeadline(), 18, 30),
                                                                editedReminder(TaskReminderTiming::makeCustom(local(2026, 3, 5, 7, 45)), 9)},
                                                               local(2026, 3, 10, 18));
                                             }}
                                    .show();
        QVERIFY(window);
        QVERIFY(root && editor);
        QTRY_COMPARE(editor->notificationsAllowed(), allowed);
        // The shared time loads from the first deadline reminder whatever the access.
        QTRY_COMPARE(editor->relativeHour(), 18);
        QCOMPARE(editor->relativeMinute(), 30);
        const auto shown = [root](const char *name) {
            auto *item = root->findChild<QQuickItem *>(QLatin1String(name));
            return item && item->isVisible();
        };
        QVERIFY(shown("accessSection"));
        QCOMPARE(shown("enableButton"), !allowed);
        // Without access the page is the access section alone.
        QCOMPARE(shown("deadlineSection"), allowed);
        QCOMPARE(shown("reminderTimeRow"), allowed);
        QCOMPARE(shown("customSection"), allowed);
        QVERIFY(!shown("noDeadlineSection"));
        QQuickItem *picker = findShown(root, QStringLiteral("customReminderPicker"));
        QCOMPARE(picker != nullptr, allowed);
        if (allowed) {
            QCOMPARE(picker->property("date").toDateTime(), local(2026, 3, 5, 7, 45).toDateTime());
            QVERIFY(findShown(root, QStringLiteral("preset_2"))->property("checked").toBool());
            QVERIFY(!findShown(root, QStringLiteral("preset_0"))->property("checked").toBool());
        }
        QImage image;
        QTRY_VERIFY([&] {
            const QImage next = window->grabWindow();
            const bool still = next == image;
            image = next;
            return still;
        }());
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(QStringLiteral("reminder-editor-%1%2.png")
                                             .arg(allowed ? QString() : QStringLiteral("access-"),
                                                  dark ? QStringLiteral("dark") : QStringLiteral("light")))));
        if (allowed) {
            // An hour typed and committed with Tab changes the reminder and leaves its picker open
            // for the minutes: the row is kept, not rebuilt.
            const QString id = editor->customReminderIds().constFirst();
            QTest::mouseClick(window.get(), Qt::LeftButton, {},
                              picker->mapToScene(QPointF(picker->width() / 2, picker->height() / 2)).toPoint());
            QTRY_VERIFY(picker->property("popupOpen").toBool());
            auto *hour = picker->findChild<QQuickItem *>(QStringLiteral("datePickerHour"));
            QVERIFY(hour);
            QTest::mouseClick(window.get(), Qt::LeftButton, {},
                              hour->mapToScene(QPointF(hour->width() / 2, hour->height() / 2)).toPoint());
            QTRY_VERIFY(hour->hasActiveFocus());
            QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(window.get(), '2');
            QTest::keyClick(window.get(), '0');
            QTest::keyClick(window.get(), Qt::Key_Tab);
            QTRY_COMPARE(editor->reminders().constLast().timing.date(), local(2026, 3, 5, 20, 45));
            QCOMPARE(findShown(root, QStringLiteral("customReminderPicker")), picker);
            QVERIFY(picker->property("popupOpen").toBool());
            QCOMPARE(editor->customReminderIds(), QStringList{id});
            // A time already past is refused with a word, and the reminder keeps its time.
            QVERIFY(!findShown(root, QStringLiteral("customReminderProblem")));
            editor->setCustomReminderDate(id, local(2026, 3, 1, 9, 0).toDateTime());
            QCOMPARE(editor->reminders().constLast().timing.date(), local(2026, 3, 5, 20, 45));
            QTRY_VERIFY(findShown(root, QStringLiteral("customReminderProblem")));
            QCOMPARE(findShown(root, QStringLiteral("customReminderProblem"))->property("text").toString(),
                     QStringLiteral("This time has already passed. Choose a later one."));
            editor->setCustomReminderDate(id, local(2026, 3, 6, 8, 0).toDateTime());
            QTRY_VERIFY(!findShown(root, QStringLiteral("customReminderProblem")));
        }
        qInstallMessageHandler(previous);
        window.reset();
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_remindereditor)
#include "tst_remindereditor.moc"
