// A calendar row's details popover over a week of rows: its content exists only while it shows,
// follows the row it opened from, and goes again once closed.
#include "Platform/Clock.h"
#include "Tasks/Services/TaskServices.h"
#include "Theme/TindrelQmlSingleton.h"

#include "QmlScene.h"
#include "TestMain.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

// The program's other files import the dashboard's and the components' QML plugins.

namespace {
QQuickItem *sceneItem(QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        if (QQuickItem *found = sceneItem(child, objectName))
            return found;
    return nullptr;
}

// Every row's details made so far, shown or not: a closed popup keeps its content out of the scene.
QList<QQuickItem *> popoverDetails(const QList<QQuickItem *> &rows)
{
    QList<QQuickItem *> found;
    for (QQuickItem *row : rows)
        found += row->findChildren<QQuickItem *>(QStringLiteral("calendarTaskDetails"));
    return found;
}
} // namespace

class tst_calendarpopover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailsExistOnlyWhileShown()
    {
        ManualClock clock;
        TaskServices services(TaskServices::Parts{&clock});
        const QmlScene scene{.imports = QStringLiteral("import Tindrel.Dashboard"),
                             .body = QStringLiteral(R"(
    Column {
        x: 450
        Repeater {
            model: 30
            CalendarTaskDetailsButton {
                objectName: "row" + index
                canOpen: true
                task: ({ id: "task-" + index, title: "Essay " + index, subject: "History SL",
                         deadlineText: "16 Dec 2026, 00:00",
                         openTitle: "Open Task Details", closeText: "Close" })
                Rectangle { width: 300; height: 12 }
            }
        }
    })"),
                             .size = {900, 400},
                             .prepare = [&services](QQmlEngine &engine) { TindrelQml::provide(engine, &services); },
                             .activate = true};
        QmlSceneWindow view = scene.show();
        QVERIFY(view);
        QQuickItem *content = view->contentItem();
        QList<QQuickItem *> rows;
        for (int index = 0; index < 30; ++index)
            rows.append(sceneItem(content, QStringLiteral("row%1").arg(index)));
        QVERIFY(!rows.contains(nullptr));
        QCOMPARE(popoverDetails(rows).size(), 0);

        QQuickItem *third = rows.at(3);
        QQuickItem *later = rows.at(17);
        const auto titleShown = [&](const QString &title) {
            const QList<QQuickItem *> details = popoverDetails(rows);
            return details.size() == 1 && details.first()->isVisible() && details.first()->height() > 0
                   && details.first()->property("task").toMap().value(QStringLiteral("title")) == title;
        };

        // Escape closes it and its content goes; another row's popover then shows that row's task.
        third->setProperty("shown", true);
        QTRY_VERIFY(titleShown(QStringLiteral("Essay 3")));
        QTest::keyClick(view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!third->property("shown").toBool());
        QTRY_COMPARE(popoverDetails(rows).size(), 0);

        later->setProperty("shown", true);
        QTRY_VERIFY(titleShown(QStringLiteral("Essay 17")));
        // A task whose details change while they show is shown anew.
        QVariantMap task = later->property("task").toMap();
        task.insert(QStringLiteral("title"), QStringLiteral("Essay draft"));
        later->setProperty("task", task);
        QTRY_VERIFY(titleShown(QStringLiteral("Essay draft")));

        // Its way on to the task closes it and asks the row's owner for the task.
        QSignalSpy opened(later, SIGNAL(openTask()));
        QVERIFY(QMetaObject::invokeMethod(popoverDetails(rows).first(), "openTask"));
        QCOMPARE(opened.size(), 1);
        QVERIFY(!later->property("shown").toBool());
        QTRY_COMPARE(popoverDetails(rows).size(), 0);

        // Opened again, the same row makes its details again.
        later->setProperty("shown", true);
        QTRY_VERIFY(titleShown(QStringLiteral("Essay draft")));
        view.reset();
    }
};

TINDREL_TEST_MAIN(tst_calendarpopover)
#include "tst_calendarpopover.moc"
