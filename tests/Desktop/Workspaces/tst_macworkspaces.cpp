// The workspace rules over a real store file: the task table's filters and order, its extended
// selection, the row actions and the export, and what a course page matches and counts.
#include "Desktop/Workspaces/MacCourseDetail.h"
#include "Desktop/Workspaces/MacTaskActions.h"
#include "Desktop/Workspaces/MacTaskSelection.h"
#include "Desktop/Workspaces/MacTaskTableModel.h"
#include "Models/LiveQueryModel.h"
#include "Models/ModelContainer.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"
#include "Models/TindrelUnit.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/NotificationCenter.h"
#include "Platform/NotificationNames.h"
#include "Recurrence/RecurringTaskEngine.h"
#include "Platform/TypedDefaults.h"
#include "Tasks/Backup/AutomaticTaskBackup.h"
#include "ChatSessionFixture.h"
#include "Intelligence/Chat/AIResearchHandOver.h"
#include "Intelligence/Core/AIWebSearchQueryBuilder.h"
#include "ResearchRoute/TindrelAIResearchRoute.h"
#include "Tasks/Backup/TaskBackupCodec.h"
#include "Tasks/Scheduling/TindrelTaskOperations.h"
#include "Tasks/Scheduling/TindrelTaskPersistence.h"
#include "TestMain.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <QtTest/QSignalSpy>

#include <sys/stat.h>

// The fixtures name only the fields that differ from a plain open task.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {
struct WorkspaceTaskSpec
{
    QString title;
    QString subject = QStringLiteral("Physics");
    QString notes;
    bool completed = false;
    bool archived = false;
    bool deleted = false;
    bool manageBac = false;
};

QString text(const QUuid &id) { return id.toString(QUuid::WithoutBraces); }

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> container;
    LiveQueryModel *tasks = nullptr;
    MacTaskTableModel table;
    /** Checks the table's every signal against what it reports, in every case that uses the fixture. */
    QAbstractItemModelTester tester{&table, QAbstractItemModelTester::FailureReportingMode::QtTest};
    MacTaskSelection selection;
    double nextCreated = 1000;

    Fixture()
    {
        container = std::move(
            ModelContainer::open(dir.filePath(QStringLiteral("Tindrel.store")), TindrelPersistence::models()).value());
        tasks = LiveQueryModel::create<TindrelTask>(
            &context(), {}, [](const TindrelTask &a, const TindrelTask &b) { return a.createdDate() > b.createdDate(); },
            &table);
        table.setSourceModel(tasks);
        selection.setTable(&table);
    }
    ModelContext &context() const { return *container->mainContext(); }
    TindrelTask *add(const WorkspaceTaskSpec &spec)
    {
        auto made = std::make_unique<TindrelTask>(QUuid::createUuid(), spec.title, spec.subject, TaskType::ia,
                                                  std::nullopt, false, false, ProgressState::percentage(0), spec.notes,
                                                  Date(nextCreated += 10), spec.completed, std::nullopt, 1, std::nullopt);
        if (spec.archived)
            made->setArchivedDate(Date(5));
        if (spec.deleted)
            made->setDeletedDate(Date(6));
        if (spec.manageBac)
            made->setExternalSourceRawValue(QStringLiteral("manageBac"));
        return context().insert(std::move(made));
    }
    void settle()
    {
        QVERIFY(context().save());
        tasks->refresh();
    }
    QStringList titles() const
    {
        QStringList result;
        for (const TindrelTask *task : table.rows())
            result.append(task->title());
        return result;
    }
    TindrelTask *titled(const QString &title) const
    {
        for (TindrelTask *task : table.allTasks())
            if (task->title() == title)
                return task;
        return nullptr;
    }
};
using TableChange = std::function<void(Fixture &)>;
} // namespace

Q_DECLARE_METATYPE(TableChange)

class TestMacWorkspaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filtersPartitionTheTasks_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Titles in newest-first order: the fixture's tasks are added oldest first.
        QTest::newRow("active") << "all" << "active" << "" << "" << QStringList{"school", "open"};
        QTest::newRow("completed, not archived") << "all" << "completed" << "" << "" << QStringList{"done"};
        QTest::newRow("archived wins over completed")
            << "all" << "archived" << "" << "" << QStringList{"done and archived"};
        QTest::newRow("deleted wins over everything")
            << "all" << "deleted" << "" << "" << QStringList{"deleted and archived"};
        QTest::newRow("personal") << "personal" << "active" << "" << "" << QStringList{"open"};
        QTest::newRow("school") << "manageBac" << "active" << "" << "" << QStringList{"school"};
        QTest::newRow("no subject chosen") << "subject" << "active" << "" << "" << QStringList{"school", "open"};
        QTest::newRow("subject exact") << "subject" << "active" << "Biology" << "" << QStringList{"school"};
        QTest::newRow("subject is case-sensitive") << "subject" << "active" << "biology" << "" << QStringList{};
        QTest::newRow("spaces filter nothing") << "all" << "active" << "" << "   \n" << QStringList{"school", "open"};
        QTest::newRow("search finds subject and notes") << "all" << "active" << "" << " bio " << QStringList{"school", "open"};
        QTest::newRow("search misses") << "all" << "active" << "" << "chemistry" << QStringList{};
    }
    void filtersPartitionTheTasks()
    {
        QFETCH(QString, source);
        QFETCH(QString, status);
        QFETCH(QString, subject);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        Fixture f;
        f.add({.title = "open", .notes = "read BIO chapter"});
        f.add({.title = "done", .completed = true});
        f.add({.title = "done and archived", .completed = true, .archived = true});
        f.add({.title = "deleted and archived", .archived = true, .deleted = true});
        f.add({.title = "school", .subject = "Biology", .manageBac = true});
        f.settle();
        f.table.setSourceValue(source);
        f.table.setStatusValue(status);
        f.table.setSelectedSubject(subject);
        f.table.setSearchText(search);
        QCOMPARE(f.titles(), expected);
        QCOMPARE(f.table.isSearching(), !search.trimmed().isEmpty());
    }

    // The search ignores case in every script: ASCII needles and texts fold their letters (and only
    // their letters) themselves; any other text or needle folds as Qt does.
    void searchIgnoresCase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("mixed case") << "cHAPTER" << QStringList{"Read chapter 4"};
        QTest::newRow("at the text's end") << "Er 4" << QStringList{"Read chapter 4"};
        QTest::newRow("longer than the text") << "read chapter 4 twice" << QStringList{};
        QTest::newRow("only letters fold") << "@X" << QStringList{};
        QTest::newRow("ASCII needle in a non-ASCII text") << "STRA" << QStringList{"Straße essay"};
        QTest::newRow("a sign that folds to an ASCII letter") << "5 k" << QStringList{"Cool to 5 \u212A"};
        QTest::newRow("non-ASCII needle") << "ÜBER" << QStringList{"über alles"};
        QTest::newRow("non-ASCII needle, other script") << "σοφια" << QStringList{"ΣΟΦΙΑ notes"};
    }
    void searchIgnoresCase()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        Fixture f;
        for (const char *title : {"Read chapter 4", "Straße essay", "über alles", "Cool to 5 \u212A", "ΣΟΦΙΑ notes", "mark `x`"})
            f.add({.title = QString::fromUtf8(title)});
        f.settle();
        f.table.setSearchText(search);
        QCOMPARE(f.titles(), expected);
    }

    // The search reads each of a task's three texts on its own, folded as Qt folds them.
    void searchReadsEachTextOnItsOwn_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("in the subject") << "CHEM" << QStringList{"Lab report"};
        QTest::newRow("in the notes") << "Outline" << QStringList{"Essay"};
        QTest::newRow("not from the title into the subject") << "reportchem" << QStringList{};
        QTest::newRow("not from the subject into the notes") << "englishoutline" << QStringList{};
        QTest::newRow("a letter beyond the basic plane") << QString::fromUtf8("\U00010428") << QStringList{"Diary"};
    }
    void searchReadsEachTextOnItsOwn()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        Fixture f;
        f.add({.title = "Lab report", .subject = "Chemistry"});
        f.add({.title = "Essay", .subject = "English", .notes = "outline first"});
        f.add({.title = "Diary", .notes = QString::fromUtf8("\U00010400 entries")});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        f.table.setSearchText(search);
        QCOMPARE(f.titles(), expected);
    }

    // Typing on, changing, adding and removing tasks while searching, and widening again: the rows
    // are always what filtering every task afresh gives.
    void searchFollowsTypingAndChanges()
    {
        Fixture f;
        f.add({.title = "Essay"});
        f.add({.title = "Lab essay"});
        f.add({.title = "Map", .notes = "essay map"});
        f.add({.title = "Done essay", .completed = true});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        const auto matchesAfresh = [&f] {
            QStringList result;
            for (const TindrelTask *task : f.table.filter().apply(f.table.allTasks(), TindrelTaskSortOrder::title))
                result.append(task->title());
            return result;
        };
        const QList<TableChange> steps{
            [](Fixture &x) { x.table.setSearchText("es"); },
            [](Fixture &x) { x.table.setSearchText("ess"); },
            [](Fixture &x) {
                x.titled("Map")->setNotes("");
                x.settle();
            },
            [](Fixture &x) { x.table.setSearchText("essa"); },
            [](Fixture &x) {
                x.add({.title = "Essay plan"});
                x.titled("Done essay")->setIsCompleted(false);
                x.settle();
            },
            [](Fixture &x) {
                x.titled("Lab essay")->setTitle("Lab");
                x.settle();
            },
            [](Fixture &x) {
                x.context().remove(x.titled("Essay"));
                x.settle();
            },
            [](Fixture &x) { x.table.setSearchText("ES"); },
            [](Fixture &x) { x.table.setStatusValue("completed"); },
            [](Fixture &x) { x.table.setStatusValue("active"); },
            [](Fixture &x) { x.table.setSearchText(""); },
        };
        for (qsizetype step = 0; step < steps.size(); ++step) {
            steps[step](f);
            QVERIFY2(f.titles() == matchesAfresh(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(f.titles().join(u','))));
        }
        QCOMPARE(f.titles(), (QStringList{"Done essay", "Essay plan", "Lab", "Map"}));
    }

    void followsTheStoreAndTheOrder()
    {
        Fixture f;
        f.add({.title = "Essay"});
        f.add({.title = "Lab", .subject = "  "});
        TindrelTask *newer = f.add({.title = "Essay", .subject = ""});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        QCOMPARE(f.titles(), (QStringList{"Essay", "Essay", "Lab"}));
        QCOMPARE(f.table.taskAt(0), newer);
        // The spaces are a subject; the empty one is not.
        QCOMPARE(f.table.subjects(), (QStringList{"  ", "Physics"}));

        newer->setIsCompleted(true);
        f.settle();
        QCOMPARE(f.titles(), (QStringList{"Essay", "Lab"}));
        QCOMPARE(f.table.rowOf(text(newer->id())), -1);
        QVERIFY(f.table.reveal(text(newer->id())));
        QCOMPARE(f.table.statusValue(), QStringLiteral("completed"));
        QCOMPARE(f.table.sourceValue(), QStringLiteral("all"));
        QCOMPARE(f.table.rowOf(text(newer->id())), 0);
        QVERIFY(!f.table.reveal(text(QUuid::createUuid())));
    }

    // One change of one task while a search and a sort order are on: exactly that row moves, comes
    // or goes (never a reset of the table), and the rows are what sorting and filtering every task
    // again gives.
    void oneChangeTouchesOneRow_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<TableChange>("change");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("signal");
        const auto edit = [](const char *title, std::function<void(TindrelTask &)> write) {
            return TableChange([=](Fixture &f) {
                write(*f.titled(QString::fromLatin1(title)));
                f.settle();
            });
        };
        // The fixture: "Essay", "Essay plan", "Lab essay", "Notes" (notes mention an essay), "Map", newest last.
        const QStringList before{"Essay", "Essay plan", "Lab essay", "Notes"};
        QTest::newRow("renamed: moves") << "title" << edit("Essay", [](TindrelTask &t) { t.setTitle("Zoo essay"); })
                                        << QStringList{"Essay plan", "Lab essay", "Notes", "Zoo essay"} << "moved";
        QTest::newRow("renamed out of the search") << "title" << edit("Lab essay", [](TindrelTask &t) { t.setTitle("Lab"); })
                                                   << QStringList{"Essay", "Essay plan", "Notes"} << "removed";
        QTest::newRow("renamed into the search") << "title" << edit("Map", [](TindrelTask &t) { t.setTitle("Map essay"); })
                                                 << QStringList{"Essay", "Essay plan", "Lab essay", "Map essay", "Notes"}
                                                 << "inserted";
        QTest::newRow("completed") << "title" << edit("Essay plan", [](TindrelTask &t) { t.setIsCompleted(true); })
                                   << QStringList{"Essay", "Lab essay", "Notes"} << "removed";
        QTest::newRow("notes written: in place") << "title" << edit("Essay", [](TindrelTask &t) { t.setNotes("more"); })
                                                 << before << "changed";
        QTest::newRow("added, a tie goes before the older")
            << "title"
            << TableChange([](Fixture &f) {
                   f.add({.title = "Essay plan"});
                   f.settle();
               })
            << QStringList{"Essay", "Essay plan", "Essay plan", "Lab essay", "Notes"} << "inserted";
        QTest::newRow("removed from the store")
            << "title"
            << TableChange([](Fixture &f) {
                   f.context().remove(f.titled("Notes"));
                   f.settle();
               })
            << QStringList{"Essay", "Essay plan", "Lab essay"} << "removed";
        QTest::newRow("pinned: first in the smart order")
            << "smart" << edit("Essay", [](TindrelTask &t) { t.setIsPinned(true); })
            << QStringList{"Essay", "Notes", "Lab essay", "Essay plan"} << "moved";
        QTest::newRow("created earlier: last in the smart order, newest first")
            << "smart" << edit("Lab essay", [](TindrelTask &t) { t.setCreatedDate(Date(1)); })
            << QStringList{"Notes", "Essay plan", "Essay", "Lab essay"} << "moved";
    }
    void oneChangeTouchesOneRow()
    {
        QFETCH(QString, order);
        QFETCH(TableChange, change);
        QFETCH(QStringList, expected);
        QFETCH(QString, signal);
        Fixture f;
        f.add({.title = "Essay"});
        f.add({.title = "Essay plan"});
        f.add({.title = "Lab essay"});
        f.add({.title = "Notes", .notes = "for the essay"});
        f.add({.title = "Map"});
        f.settle();
        f.table.setSortOrderValue(order);
        f.table.setSearchText(QStringLiteral(" essay"));
        const QStringList before = f.titles();
        QSignalSpy reset(&f.table, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&f.table, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&f.table, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&f.table, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&f.table, &QAbstractItemModel::dataChanged);
        change(f);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(f.titles(), expected);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(inserted.count(), signal == "inserted" ? 1 : 0);
        QCOMPARE(removed.count(), signal == "removed" ? 1 : 0);
        QCOMPARE(moved.count(), signal == "moved" ? 1 : 0);
        for (const QList<QVariant> &told : changed) // never the whole table for one task
            QCOMPARE(told.at(0).toModelIndex().row(), told.at(1).toModelIndex().row());
        if (signal == "changed")
            QVERIFY(changed.count() > 0);
        if (signal != "changed")
            QVERIFY(f.titles() != before);

        const QList<TindrelTask *> followed = f.table.rows();
        f.table.refilter();
        QCOMPARE(f.table.rows(), followed);
        MacTaskTableModel fresh;
        fresh.setSortOrderValue(order);
        fresh.setSearchText(QStringLiteral(" essay"));
        fresh.setSourceModel(f.tasks);
        QCOMPARE(fresh.rows(), followed);
    }

    // Typing on looks only at what the shorter search found; a deleted character or a new filter
    // looks at every task again.
    void typingOnAndBack()
    {
        Fixture f;
        f.add({.title = "Essay"});
        f.add({.title = "Lab", .notes = "ESSAY draft"});
        f.add({.title = "Eset"});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        const QList<std::pair<QString, QStringList>> steps{{"es", {"Eset", "Essay", "Lab"}},
                                                           {"ess", {"Essay", "Lab"}},
                                                           {"Essay d", {"Lab"}},
                                                           {"es", {"Eset", "Essay", "Lab"}},
                                                           {"SET", {"Eset"}}};
        for (const auto &[search, titles] : steps) {
            f.table.setSearchText(search);
            QCOMPARE(f.titles(), titles);
        }
    }

    void extendedSelection()
    {
        Fixture f;
        for (const char *title : {"e", "d", "c", "b", "a"})
            f.add({.title = title});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        const QList<QUuid> ids = f.table.rowIds();
        const auto selected = [&] {
            QStringList rows;
            for (int row = 0; row < ids.size(); ++row)
                if (f.selection.selected().contains(ids[row]))
                    rows.append(f.table.taskAt(row)->title());
            return rows;
        };
        f.selection.click(1, Qt::NoModifier);
        QCOMPARE(f.selection.activeTaskID(), text(ids[1]));
        f.selection.click(3, Qt::ShiftModifier);
        QCOMPARE(selected(), (QStringList{"b", "c", "d"}));
        QCOMPARE(f.selection.activeTaskID(), QString());
        f.selection.click(2, Qt::ControlModifier);
        QCOMPARE(selected(), (QStringList{"b", "d"}));
        // Shift ranges from the last plain or Ctrl click.
        f.selection.click(0, Qt::ShiftModifier);
        QCOMPARE(selected(), (QStringList{"a", "b", "c"}));
        f.selection.click(4, Qt::NoModifier);
        f.selection.move(-1, true);
        f.selection.move(-1, true);
        QCOMPARE(selected(), (QStringList{"c", "d", "e"}));
        f.selection.move(1, false);
        QCOMPARE(selected(), (QStringList{"d"}));
        f.selection.move(5, false);
        QCOMPARE(selected(), (QStringList{"e"}));
        f.selection.selectAll();
        QCOMPARE(f.selection.count(), 5);
        f.selection.clear();
        QCOMPARE(f.selection.count(), 0);
    }

    void rowActionsNeverPickAnArbitraryRow()
    {
        Fixture f;
        TindrelTask *a = f.add({.title = "a"});
        TindrelTask *b = f.add({.title = "b"});
        TindrelTask *c = f.add({.title = "c"});
        TindrelTask *gone = f.add({.title = "gone", .deleted = true});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        MacTaskActions actions(&f.table, &f.selection, &f.context(), nullptr, nullptr);

        f.selection.click(0, Qt::NoModifier);
        f.selection.click(1, Qt::ControlModifier);
        // A click outside the selection acts on that row alone.
        QCOMPARE(actions.targets(text(c->id())), (QList<TindrelTask *>{c}));
        QVERIFY(!actions.needsConfirmation(text(c->id())));
        QCOMPARE(actions.exportIds(text(c->id())), QStringList{text(c->id())});
        // A click on one of several selected rows acts on all of them once confirmed.
        QCOMPARE(actions.targets(text(a->id())), (QList<TindrelTask *>{b, a}));
        QVERIFY(actions.needsConfirmation(text(a->id())));
        actions.perform(QStringLiteral("pin"), text(a->id()));
        QVERIFY(a->isPinned() && b->isPinned() && !c->isPinned());

        // Rows hidden by a filter are left out of what a change acts on, not of the export.
        b->setIsCompleted(true);
        f.settle();
        QCOMPARE(f.selection.count(), 2);
        QCOMPARE(actions.bulkTargets(), (QList<TindrelTask *>{a}));
        QCOMPARE(actions.targets(text(a->id())), (QList<TindrelTask *>{a}));
        QCOMPARE(actions.exportIds(text(a->id())).size(), 2);

        const auto menu = [&](const TindrelTask *task) {
            QStringList entries;
            for (const QVariant &entry : actions.menuEntries(text(task->id()))) {
                const QVariantMap map = entry.toMap();
                entries.append(map.value(QStringLiteral("separator")).toBool() ? QStringLiteral("-")
                                                                                 : map.value(QStringLiteral("action")).toString());
            }
            return entries;
        };
        QCOMPARE(menu(c), (QStringList{"details", "pin", "research", "-", "complete", "-", "export"}));
        QCOMPARE(menu(gone), (QStringList{"details", "restore", "deletePermanently", "-", "export"}));
        QCOMPARE(actions.menuEntries(text(QUuid::createUuid())).size(), 2);
        QVERIFY(actions.menuEntries(QString()).isEmpty());
    }

    // "Find Study Resources with AI" left while the AI page is away waits for it; when the page
    // comes on screen, the chat reads its conversations and then researches the request.
    void researchWaitsForTheAiPageAndReachesTheChat()
    {
        Fixture f;
        TindrelTask *a = f.add({.title = "Cell walls", .subject = "Biology"});
        f.settle();
        NotificationCenter center;
        ChatSessionFixture chat;
        AIResearchHandOver handOver(&chat.session, &center);
        MacTaskActions actions(&f.table, &f.selection, &f.context(), nullptr, nullptr);
        actions.setNotificationCenter(&center);
        actions.research(text(a->id()));
        QVERIFY(chat.session.threads().isEmpty());
        QSignalSpy handed(&handOver, &AIResearchHandOver::handedOver);
        handOver.setOnScreen(true);
        QVERIFY(handed.wait());
        QCOMPARE(chat.session.threads().size(), 1);
        QCOMPARE(chat.front().messages.first().text,
                 AIWebSearchQueryBuilder::promptForTaskResearch(QStringLiteral("Cell walls"), QStringLiteral("Biology"), {}));
        QVERIFY(!TindrelAIResearchRoute::takePending());
    }

    // The research entry hands the clicked task alone to the AI page; a later one replaces it.
    void researchLeavesOneRequestForTheAiPage()
    {
        Fixture f;
        TindrelTask *a = f.add({.title = "a", .subject = "Biology"});
        TindrelTask *b = f.add({.title = "b"});
        f.settle();
        NotificationCenter center;
        int posts = 0;
        center.addObserver(NotificationNames::openAiResearch, nullptr, [&](const QString &, const QVariantMap &) { ++posts; });
        MacTaskActions actions(&f.table, &f.selection, &f.context(), nullptr, nullptr);
        actions.setNotificationCenter(&center);
        f.selection.selectAll();
        actions.research(text(a->id()));
        actions.research(text(b->id()));
        QCOMPARE(posts, 2);
        const std::optional<AIResearchRequest> taken = TindrelAIResearchRoute::takePending();
        QVERIFY(taken);
        QCOMPARE(taken->title, QStringLiteral("b"));
        QCOMPARE(taken->subject, QStringLiteral("Physics"));
        QCOMPARE(taken->type, QStringLiteral("ia"));
        QVERIFY(taken->taskContext.isEmpty());
        QVERIFY(!TindrelAIResearchRoute::takePending());
        actions.research(text(QUuid::createUuid()));
        QCOMPARE(posts, 2);
    }

    void deletingAndRestoringGoThroughTheTaskOperations()
    {
        Fixture f;
        ManualClock clock(Date(9000));
        NotificationCenter center;
        TindrelTaskPersistence persistence(nullptr, &center);
        const Calendar calendar(QTimeZone("UTC"), QLocale(QLocale::English));
        RecurringTaskEngine engine(&clock, [&] { return calendar; }, &persistence);
        QTemporaryDir backupFolder;
        AutomaticTaskBackup backup(backupFolder.path(), &center,
                                   std::make_shared<TypedDefaults>(backupFolder.filePath(QStringLiteral("d.ini"))), &clock);
        TindrelTaskOperations operations(&clock, &persistence, &engine, &backup);
        TindrelTask *a = f.add({.title = "a"});
        TindrelTask *b = f.add({.title = "b"});
        TindrelTask *c = f.add({.title = "c"});
        f.settle();
        f.table.setSortOrder(TindrelTaskSortOrder::title);
        MacTaskActions actions(&f.table, &f.selection, &f.context(), &operations, &persistence);

        f.selection.selectAll();
        // A filter hides c while it is selected: the Delete key leaves it alone.
        c->setIsCompleted(true);
        f.settle();
        actions.moveToRecentlyDeleted(text(a->id()));
        f.tasks->refresh();
        QVERIFY(a->isDeleted() && b->isDeleted());
        QVERIFY(!c->isDeleted());
        QCOMPARE(a->deletedDate(), std::optional<Date>(Date(9000)));

        f.table.setStatusValue(QStringLiteral("deleted"));
        f.selection.clear();
        actions.perform(QStringLiteral("restore"), text(b->id()));
        f.tasks->refresh();
        QVERIFY(!b->isDeleted() && a->isDeleted());
        const QUuid gone = a->id();
        actions.perform(QStringLiteral("deletePermanently"), text(gone));
        f.tasks->refresh();
        QVERIFY(!f.table.taskWithId(gone));
        QCOMPARE(f.tasks->count(), 2);
    }

    void exportReadsBackAsABackup()
    {
        Fixture f;
        TindrelTask *older = f.add({.title = "older", .notes = "line one\nline two"});
        f.add({.title = "not chosen"});
        TindrelTask *hidden = f.add({.title = "hidden", .archived = true});
        f.settle();
        MacTaskActions actions(&f.table, &f.selection, &f.context(), nullptr, nullptr);

        auto text = actions.exportJson({older->id(), hidden->id(), QUuid::createUuid()});
        QVERIFY(text);
        auto read = TaskBackupCodec::content(text.value(), false, Calendar());
        QVERIFY(read);
        const QList<TindrelTask *> back = read.value().taskList();
        QCOMPARE(back.size(), 2);
        QCOMPARE(back[0]->title(), QStringLiteral("hidden"));
        QCOMPARE(back[1]->title(), QStringLiteral("older"));
        QCOMPARE(back[1]->notes(), older->notes());
        QCOMPARE(back[1]->id(), older->id());
        QVERIFY(read.value().courses.empty() && read.value().units.empty());
        QVERIFY(actions.exportJson({QUuid::createUuid()}).value().isEmpty());

        const QString path = f.dir.filePath(QStringLiteral("tindrel-selected-tasks.json"));
        QVERIFY(actions.exportToFile({::text(older->id())}, QUrl::fromLocalFile(path)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(TaskBackupCodec::tasks(QString::fromUtf8(file.readAll()), Calendar()).value().size(), size_t(1));
        QVERIFY(!actions.exportToFile({::text(older->id())}, QUrl::fromLocalFile(f.dir.filePath("missing/x.json"))));
        QVERIFY(!actions.exportError().isEmpty());
        actions.clearExportError();
        QVERIFY(!actions.exportToFile({::text(older->id())}, QUrl(QStringLiteral("https://example.com/x.json"))));
        QVERIFY(!actions.exportError().isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("x.json")));

        // A FIFO (or any target that is not a file) is refused, and stays what it was.
        actions.clearExportError();
        const QString fifo = f.dir.filePath(QStringLiteral("pipe.json"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!actions.exportToFile({::text(older->id())}, QUrl::fromLocalFile(fifo)));
        QCOMPARE(actions.exportError(), QStringLiteral("“pipe.json” is not a regular file and cannot be replaced."));
        QVERIFY(!QFileInfo(fifo).isFile() && QFileInfo::exists(fifo));
    }

    void courseDetailMatchesByIdentifier()
    {
        Fixture f;
        auto *course = f.context().insert(std::make_unique<TindrelCourse>(
            QUuid::createUuid(), QStringLiteral("Biology HL"), QStringLiteral("IB Biology"), QStringLiteral("Biology"),
            CourseLevel::hl, Curriculum::ib, QStringList{QStringLiteral("Ms Ode ode@school.org"), QStringLiteral("Mr Li")},
            std::nullopt, std::nullopt, std::nullopt, false, false, std::nullopt));
        const auto unit = [&](const QString &title, bool archived, QUuid courseID) {
            return f.context().insert(std::make_unique<TindrelUnit>(QUuid::createUuid(), courseID, title, std::nullopt,
                                                                    std::nullopt, std::nullopt, std::nullopt,
                                                                    std::nullopt, std::nullopt, archived, std::nullopt));
        };
        TindrelUnit *cells = unit(QStringLiteral("Cells"), false, course->id());
        TindrelUnit *old = unit(QStringLiteral("Old"), true, course->id());
        unit(QStringLiteral("Other course"), false, QUuid::createUuid());
        const auto task = [&](const WorkspaceTaskSpec &spec, std::optional<QUuid> unitID, bool ofCourse = true) {
            TindrelTask *made = f.add(spec);
            if (ofCourse)
                made->setCourseID(course->id());
            made->setUnitID(unitID);
            return made;
        };
        for (int i = 0; i < 11; ++i)
            task({.title = QStringLiteral("cell %1").arg(i)}, cells->id());
        task({.title = "done", .completed = true}, std::nullopt);
        task({.title = "in archived unit"}, old->id());
        task({.title = "archived", .archived = true}, cells->id());
        task({.title = "deleted", .deleted = true}, cells->id());
        task({.title = "same subject, no course", .subject = "Biology"}, cells->id(), false);
        QVERIFY(f.context().save());

        auto *courses = LiveQueryModel::create<TindrelCourse>(&f.context(), {}, {}, &f.table);
        auto *units = LiveQueryModel::create<TindrelUnit>(&f.context(), {}, {}, &f.table);
        f.tasks->refresh();
        MacCourseDetail detail(courses, units, f.tasks);
        detail.setCourseID(text(course->id()));
        QVERIFY(detail.exists());
        QCOMPARE(detail.taskCount(), 13);
        QCOMPARE(detail.unitCount(), 1);
        QCOMPARE(detail.levelTitle(), QStringLiteral("HL"));
        QCOMPARE(detail.units().size(), 1);
        QCOMPARE(detail.units()[0].toMap().value("taskCount").toInt(), 11);
        const QVariantList newest = detail.newestTasks();
        QCOMPARE(newest.size(), 10);
        QCOMPARE(newest[0].toMap().value("title").toString(), QStringLiteral("in archived unit"));
        QCOMPARE(detail.teachers().size(), 2);
        QStringList teachers;
        for (const QVariant &teacher : detail.teachers())
            teachers.append(teacher.toMap().value("name").toString() + u'|' + teacher.toMap().value("email").toString());
        teachers.sort();
        QCOMPARE(teachers, (QStringList{"Mr Li|", "Ms Ode|ode@school.org"}));
    }
};

TINDREL_TEST_MAIN(TestMacWorkspaces)
#include "tst_macworkspaces.moc"

