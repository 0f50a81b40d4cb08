#include "Create/TaskCreationScreens.h"
#include "Create/CreateTaskFormState.h"
#include "Reminders/TaskReminderScheduler.h"
#include "Reminders/UserNotificationCenter.h"
#include "Theme/TindrelQmlSingleton.h"

#include "../Reminders/FakeNotificationServer.h"
#include "CreateFixture.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_CreatePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RecurrencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_RemindersPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

QList<QQuickItem *> descendants(QQuickItem *item)
{
    QList<QQuickItem *> all;
    for (QQuickItem *child : item->childItems()) {
        all.append(child);
        all += descendants(child);
    }
    return all;
}

QQuickItem *find(QQuickItem *root, const QString &name)
{
    for (QQuickItem *item : descendants(root)) {
        if (item->objectName() == name && item->isVisible())
            return item;
    }
    return nullptr;
}

void click(QQuickWindow &view, QQuickItem *item)
{
    QTest::mouseClick(&view, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

} // namespace

class tst_createscreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { QmlWarnings::messages().clear(); }
    void cleanup();
    void renders_data();
    void renders();
    void quickEntryCreatesATaskFromOneLine();
    void fullFormSavesFromItsButton();
    void formHostsTheReminderAndRepeatEditors();
    void datePickerClosesOnAPickAndFits();
    void formTakesTheWindowPalette();
    void quickEntryListsSubjectsAsPlainText();

private:
    QmlSceneWindow show(const QString &body, QSize size, bool dark, QQuickItem **root = nullptr, TaskServices *services = nullptr);
    CreateFixture &fixture();

    std::unique_ptr<CreateFixture> m_fixture;
};

void tst_createscreens::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QmlWarnings::install({QStringLiteral("could not save changes")});
    QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
}

void tst_createscreens::cleanup()
{
    const QStringList seen = QmlWarnings::take();
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    m_fixture.reset();
}

CreateFixture &tst_createscreens::fixture()
{
    if (!m_fixture) {
        m_fixture = std::make_unique<CreateFixture>(
            Curriculum::ib, QStringList{u"Physics HL"_qs, u"Mathematics AA HL"_qs, u"Chinese A: Literature SL"_qs, u"TOK"_qs, u"EE"_qs, u"CAS"_qs},
            QStringList{u"竞赛"_qs});
        TindrelCourse *course = m_fixture->addCourse(u"Mathematics AA HL"_qs);
        m_fixture->addUnit(*course, u"Calculus"_qs);
        m_fixture->saveRecords();
    }
    return *m_fixture;
}

QmlSceneWindow tst_createscreens::show(const QString &body, QSize size, bool dark, QQuickItem **rootOut,
                                       TaskServices *services)
{
    TaskServices *given = services ? services : &fixture().services;
    const QmlScene scene{.imports = u"import QtQuick.Controls\nimport Tindrel.Create"_qs,
                         .body = body,
                         .size = size,
                         .dark = dark,
                         .prepare = [given](QQmlEngine &engine) { TindrelQml::provide(engine, given); }};
    return scene.show(rootOut);
}

void tst_createscreens::renders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("dark");
    QList<std::tuple<QString, QString, QSize>> scenes{
        {u"chooser"_qs, u"CreateTaskSheet { anchors.fill: parent }"_qs, {560, 860}},
        {u"quick-entry"_qs,
         u"StackView { anchors.fill: parent; initialItem: QuickCreateTaskView { Component.onCompleted: entry.title = \"physics lab report tomorrow urgent\" } }"_qs,
         {560, 560}},
    };
    for (const TaskType type : TaskType::allCases())
        scenes.append({u"form-"_qs + type.rawValue(),
                       u"StackView { anchors.fill: parent; initialItem: CreateTaskFormView { taskType: \"%1\" } }"_qs.arg(type.rawValue()),
                       {560, 1500}});
    for (const auto &[name, body, size] : scenes) {
        for (bool dark : {false, true})
            QTest::newRow(qPrintable(name + (dark ? u"-dark"_qs : u"-light"_qs))) << name << body << size << dark;
    }
}

void tst_createscreens::renders()
{
    QFETCH(QString, name);
    QFETCH(QString, body);
    QFETCH(QSize, size);
    QFETCH(bool, dark);
    auto view = show(body, size, dark);
    QVERIFY(view);
    const QImage image = view->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(QStringLiteral(TINDREL_RENDER_DIR "/create-%1-%2.png").arg(name, dark ? u"dark"_qs : u"light"_qs)));
}

void tst_createscreens::quickEntryCreatesATaskFromOneLine()
{
    QQuickItem *root = nullptr;
    auto view = show(u"CreateTaskSheet { objectName: \"sheet\"; anchors.fill: parent }"_qs, {560, 760}, false, &root);
    QVERIFY(view);
    auto *sheet = find(root, u"sheet"_qs);
    QSignalSpy completed(sheet, SIGNAL(completed()));
    QVERIFY(find(root, u"closeButton"_qs));

    click(*view, find(root, u"quickCreateCard"_qs));
    auto *stack = sheet->property("stack").value<QQuickItem *>();
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QQuickItem *title = find(root, u"titleField"_qs);
    // The line is typed straight away, without a click into the field.
    QTRY_VERIFY(title->hasActiveFocus());
    for (const char c : QByteArrayLiteral("math homework: chapter 3 tomorrow"))
        QTest::keyClick(view.get(), c);
    QTRY_VERIFY(find(root, u"recognitionPreview"_qs));
    click(*view, find(root, u"applyButton"_qs));
    QTRY_COMPARE(title->property("text").toString(), u"chapter 3"_qs);
    QTRY_VERIFY(!find(root, u"recognitionPreview"_qs));

    QQuickItem *save = find(root, u"saveButton"_qs);
    QVERIFY(save && save->isEnabled());
    click(*view, save);
    QTRY_COMPARE(completed.count(), 1);
    const QList<TindrelTask *> tasks = m_fixture->tasks();
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks.first()->title(), u"chapter 3"_qs);
    QCOMPARE(tasks.first()->subject(), u"Mathematics AA HL"_qs);
    QCOMPARE(tasks.first()->type(), TaskType::assignment);
    // The screen closed itself: the chooser is shown again.
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
}

void tst_createscreens::fullFormSavesFromItsButton()
{
    QQuickItem *root = nullptr;
    auto view = show(u"CreateTaskSheet { objectName: \"sheet\"; anchors.fill: parent }"_qs, {560, 1500}, true, &root);
    QVERIFY(view);
    auto *sheet = find(root, u"sheet"_qs);
    QSignalSpy completed(sheet, SIGNAL(completed()));
    QVERIFY(find(root, u"typeCard_event"_qs));
    QVERIFY(!find(root, u"typeCard_practical"_qs)); // an IGCSE type
    click(*view, find(root, u"typeCard_ia"_qs));
    auto *stack = sheet->property("stack").value<QQuickItem *>();
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QVERIFY(find(root, u"saveButton"_qs));
    QTRY_COMPARE(find(root, u"titleField"_qs)->property("text").toString(), u"Mathematics AA HL IA"_qs);
    const QImage image = view->grabWindow();
    QVERIFY(image.save(QStringLiteral(TINDREL_RENDER_DIR "/create-form-pushed-dark.png")));
    click(*view, find(root, u"saveButton"_qs));
    QTRY_COMPARE(completed.count(), 1);
    QCOMPARE(m_fixture->tasks().size(), 1);
    QCOMPARE(m_fixture->tasks().first()->type(), TaskType::ia);
    QCOMPARE(m_fixture->tasks().first()->courseID().has_value(), true);
    QCOMPARE(m_fixture->store->selectedTab(), MainTab::home);
}

void tst_createscreens::formHostsTheReminderAndRepeatEditors()
{
    // The sheet's reminder page reads notification access from the scheduler of the task services.
    CreateFixture &f = fixture();
    QTemporaryDir folder;
    FakeNotificationServer server;
    auto defaults = std::make_shared<TypedDefaults>(folder.filePath(u"n.ini"_qs));
    const auto calendar = [] { return CreateFixture::calendar(); };
    UserNotificationCenter notifications{&f.clock, calendar, defaults, folder.filePath(u"Pending.json"_qs),
                                         QDBusConnection::sessionBus(), FakeNotificationServer::serviceName};
    notifications.setNotificationsEnabled(true);
    TaskReminderScheduler scheduler{&notifications, &f.clock, calendar};
    TaskServices::Parts parts = f.parts();
    parts.scheduler = &scheduler;
    TaskServices services(parts);
    services.setContext(f.context(), f.store.get());
    QQuickItem *root = nullptr;
    auto view = show(u"CreateTaskSheet { objectName: \"sheet\"; anchors.fill: parent }"_qs, {560, 1500}, false, &root, &services);
    QVERIFY(view);

    auto *sheet = find(root, u"sheet"_qs);
    QSignalSpy completed(sheet, SIGNAL(completed()));
    auto *stack = sheet->property("stack").value<QQuickItem *>();
    click(*view, find(root, u"typeCard_ia"_qs));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    auto *form = qobject_cast<CreateTaskFormState *>(stack->property("currentItem").value<QQuickItem *>()->property("form").value<QObject *>());
    QVERIFY(form);
    form->setHasDeadline(true);

    // Reminders: the row pushes the editor over the form's list; a preset switched on there is the form's.
    QQuickItem *reminders = find(root, u"remindersRow"_qs);
    QVERIFY(reminders && reminders->isEnabled());
    const QString before = form->reminderSummary();
    click(*view, reminders);
    QTRY_COMPARE(stack->property("depth").toInt(), 3);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QTRY_VERIFY(find(root, u"deadlineSection"_qs));
    click(*view, find(root, u"preset_2"_qs)); // one day before
    QTRY_COMPARE(form->reminders().size(), 1);
    QCOMPARE(form->reminders().first().timing, TaskReminderTiming::makeDaysBefore(1));
    QVERIFY(form->reminderSummary() != before);
    QVERIFY(view->grabWindow().save(QStringLiteral(TINDREL_RENDER_DIR "/create-form-reminders-light.png")));
    click(*view, find(root, u"backButton"_qs));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());

    // Repeat: the switch on the pushed page gives the form a weekly rule.
    click(*view, find(root, u"repeatRow"_qs));
    QTRY_COMPARE(stack->property("depth").toInt(), 3);
    QTRY_VERIFY(!stack->property("busy").toBool());
    QTRY_VERIFY(find(root, u"repeatSwitch"_qs));
    click(*view, find(root, u"repeatSwitch"_qs));
    QTRY_VERIFY(form->hasRecurrenceRule());
    QCOMPARE(form->recurrenceRule()->frequency, RecurrenceFrequency::weekly);
    QVERIFY(find(root, u"endDateRow"_qs) == nullptr);
    click(*view, find(root, u"backButton"_qs));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());

    click(*view, find(root, u"saveButton"_qs));
    QTRY_COMPARE(completed.count(), 1);
    const QList<TindrelTask *> tasks = m_fixture->tasks();
    QVERIFY(!tasks.isEmpty());
    TindrelTask *saved = tasks.first();
    QCOMPARE(saved->reminders().size(), 1);
    QVERIFY(saved->recurrenceRule().has_value());
}

void tst_createscreens::datePickerClosesOnAPickAndFits()
{
    QQuickItem *root = nullptr;
    auto view = show(u"StackView { anchors.fill: parent; initialItem: CreateTaskFormView { taskType: \"assignment\" } }"_qs,
                     {560, 760}, false, &root);
    QVERIFY(view);
    QQuickItem *picker = nullptr;
    QTRY_VERIFY((picker = find(root, u"deadlinePicker"_qs)));
    click(*view, picker);
    QTRY_VERIFY(picker->property("popupOpen").toBool());
    QQuickItem *popup = nullptr;
    QTRY_VERIFY((popup = find(view->contentItem(), u"datePickerPopup"_qs)));
    // The whole month shows inside the window, above the field when there is no room below it.
    const QRectF shown = popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height()));
    QVERIFY2(shown.top() >= 0 && shown.bottom() <= view->height(), qPrintable(QStringLiteral("%1 %2").arg(shown.top()).arg(shown.bottom())));
    QVERIFY(popup->height() >= popup->implicitHeight() - 1);
    const QString chosen = picker->property("date").toDateTime().date().addDays(1).toString(Qt::ISODate);
    QQuickItem *day = find(view->contentItem(), chosen);
    QVERIFY(day);
    click(*view, day);
    QTRY_VERIFY(!picker->property("popupOpen").toBool());
    QCOMPARE(picker->property("date").toDateTime().date().toString(Qt::ISODate), chosen);
}

void tst_createscreens::formTakesTheWindowPalette()
{
    QQuickItem *root = nullptr;
    auto view = show(u"function setDark(on) { Theme.displayMode = on ? \"dark\" : \"light\" }\n"
                     "StackView { anchors.fill: parent; initialItem: CreateTaskFormView { taskType: \"assignment\" } }"_qs,
                     {560, 760}, false, &root);
    QVERIFY(view);
    QQuickItem *title = nullptr;
    QTRY_VERIFY((title = find(root, u"titleField"_qs)));
    // The page's controls show the window's colours, placeholders included, and follow it
    // through a light/dark switch.
    const auto same = [&](const char *role) { return scenePaletteColor(title, role) == scenePaletteColor(view.get(), role); };
    const QColor lightButton = scenePaletteColor(view.get(), "button");
    QVERIFY(lightButton.isValid());
    QVERIFY(same("button") && same("text") && same("placeholderText") && same("highlight"));
    QVERIFY(QMetaObject::invokeMethod(view.rootObject(), "setDark", Q_ARG(QVariant, true)));
    QTRY_VERIFY(scenePaletteColor(view.get(), "button") != lightButton);
    QTRY_VERIFY(same("button"));
    QVERIFY(same("text") && same("placeholderText") && same("base"));
}

// The student's own extra learning is a stored text: the quick entry's subject list never reads it
// as markup.
void tst_createscreens::quickEntryListsSubjectsAsPlainText()
{
    const QString named = u"<b>Robotics</b>"_qs;
    m_fixture = std::make_unique<CreateFixture>(Curriculum::ib, QStringList{u"Physics HL"_qs}, QStringList{named});
    m_fixture->saveRecords();
    QQuickItem *root = nullptr;
    auto view = show(u"StackView { anchors.fill: parent; initialItem: QuickCreateTaskView {} }"_qs, {560, 560}, false, &root);
    QVERIFY(view);
    QQuickItem *picker = nullptr;
    QTRY_VERIFY((picker = find(root, u"subjectPicker"_qs)));
    QVERIFY(picker->property("model").toStringList().contains(named));
    auto *popup = picker->property("popup").value<QObject *>();
    QVERIFY(popup);
    QVERIFY(QMetaObject::invokeMethod(popup, "open"));
    QQuickItem *label = nullptr;
    QTRY_VERIFY([&] {
        for (QQuickItem *item : descendants(view->contentItem())) {
            if (item->inherits("QQuickText") && item->property("text").toString() == named && item->isVisible())
                label = item;
        }
        return label != nullptr;
    }());
    QCOMPARE(label->property("textFormat").toInt(), 0); // Text.PlainText
}

TINDREL_TEST_MAIN(tst_createscreens)
#include "tst_createscreens.moc"
