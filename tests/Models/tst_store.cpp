#include "StoreFixture.h"

#include "FilePermissionsObeyed.h"

#include "Models/LiveQueryModel.h"
#include "Models/ModelContext.h"
#include "Models/TindrelCourse.h"
#include "Models/TindrelResourceLink.h"
#include "Models/TindrelSubtask.h"
#include "Models/TindrelTask.h"
#include "Platform/Clock.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <sqlite3.h>

#include <future>

using Change = std::function<void(ModelContext *, TindrelTask *a, TindrelTask *b)>;
Q_DECLARE_METATYPE(Change)

namespace {

QStringList titles(const QList<TindrelTask *> &tasks)
{
    QStringList result;
    for (const TindrelTask *task : tasks)
        result.append(task->title());
    return result;
}

bool byTitle(const TindrelTask &a, const TindrelTask &b)
{
    return a.title() < b.title();
}

QStringList subtaskTitles(const TindrelTask *task)
{
    QStringList result;
    for (const TindrelSubtask *subtask : TindrelSubtask::inChecklistOrder(task->subtasks()))
        result.append(subtask->title());
    return result;
}

/** Saves tasks "a" and "b" (b with two checklist items and a link) and "c". */
void seed(ModelContext *context)
{
    context->insert(makeTask(QStringLiteral("a")));
    TindrelTask *b = context->insert(makeTask(QStringLiteral("b")));
    context->insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.title = QStringLiteral("b1"), .sortOrder = 0, .task = b}));
    context->insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.title = QStringLiteral("b2"), .sortOrder = 1, .task = b}));
    context->insert(std::make_unique<TindrelResourceLink>(
        TindrelResourceLink::Init{.title = QStringLiteral("notes"), .urlString = QStringLiteral("https://example.org"), .task = b}));
    context->insert(makeTask(QStringLiteral("c")));
    QVERIFY(context->save());
}

} // namespace

class tst_store : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneObjectPerRow()
    {
        StoreFixture store;
        {
            auto container = store.open();
            seed(container->mainContext());
        }
        auto container = store.open();
        ModelContext *context = container->mainContext();
        TindrelTask *b = context->fetch<TindrelTask>([](const TindrelTask &t) { return t.title() == u"b"; })->value(0);
        QVERIFY(b);
        const QList<TindrelTask *> all = context->fetch<TindrelTask>({}, byTitle).value();
        QCOMPARE(titles(all), QStringList({"a", "b", "c"}));
        QCOMPARE(all.at(1), b);
        QCOMPARE(context->record<TindrelTask>(b->id()), b);
        // Loading the checklist first and the task later still gives the one task object.
        QCOMPARE(b->subtasks().size(), 2);
        for (TindrelSubtask *subtask : context->fetch<TindrelSubtask>().value())
            QCOMPARE(subtask->task(), b);
        QCOMPARE(context->fetch<TindrelSubtask>()->size(), 2);
    }

    void childrenLoadBeforeTheirTask()
    {
        StoreFixture store;
        {
            auto container = store.open();
            seed(container->mainContext());
        }
        auto container = store.open();
        ModelContext *context = container->mainContext();
        const QList<TindrelResourceLink *> links = context->fetch<TindrelResourceLink>().value();
        QCOMPARE(links.size(), 1);
        TindrelTask *b = links.first()->task();
        QVERIFY(b);
        QCOMPARE(b->title(), u"b");
        QCOMPARE(b->resourceLinks(), links);
        QCOMPARE(subtaskTitles(b), QStringList({"b1", "b2"}));
        QCOMPARE(context->fetch<TindrelTask>({}, byTitle)->at(1), b);
    }

    void secondContainerSeesSavedData()
    {
        StoreFixture store;
        auto first = store.open();
        ModelContext *context = first->mainContext();
        seed(context);
        TindrelTask *a = context->fetch<TindrelTask>({}, byTitle)->first();
        a->setTitle(QStringLiteral("a edited"));
        a->setDeadline(Date(5000));
        a->setHasDeadline(true);
        QVERIFY(context->hasChanges());
        QVERIFY(context->save());
        QVERIFY(!context->hasChanges());

        auto second = store.open();
        const QList<TindrelTask *> seen = second->mainContext()->fetch<TindrelTask>({}, byTitle).value();
        QCOMPARE(titles(seen), QStringList({"a edited", "b", "c"}));
        QCOMPARE(seen.first()->deadline(), std::optional<Date>(Date(5000)));
        QVERIFY(seen.first() != a);
    }

    // The program opens its store file on a thread of its own while the window loads and makes
    // the container on the main thread: the container works there as one opened there does, and a
    // file opened and never adopted is closed again.
    void fileOpenedOnAnotherThreadIsAdoptedHere()
    {
        StoreFixture store;
        seed(store.open()->mainContext());
        auto opening = std::async(std::launch::async, [path = store.path()] {
            return ModelContainer::openFile(path, TindrelPersistence::models());
        });
        StoreResult<ModelContainer::File> file = opening.get();
        QVERIFY(file);
        QCOMPARE(file.value().path(), store.path());
        auto container = ModelContainer::adopt(std::move(file.value()), TindrelPersistence::models());
        ModelContext *context = container->mainContext();
        QCOMPARE(context->thread(), QThread::currentThread());
        QSignalSpy saved(context, &ModelContext::didSave);
        TindrelTask *a = context->fetch<TindrelTask>({}, byTitle)->first();
        a->setTitle(QStringLiteral("a edited"));
        QVERIFY(context->save());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(titles(store.open()->mainContext()->fetch<TindrelTask>({}, byTitle).value()),
                 QStringList({"a edited", "b", "c"}));

        // Left unadopted, the file's connection is closed with it.
        container.reset();
        const auto descriptorsOfTheFile = [&store] {
            int count = 0;
            for (const QFileInfo &entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                count += entry.symLinkTarget() == QFileInfo(store.path()).canonicalFilePath();
            return count;
        };
        QCOMPARE(descriptorsOfTheFile(), 0);
        {
            StoreResult<ModelContainer::File> unused = ModelContainer::openFile(store.path(), TindrelPersistence::models());
            QVERIFY(unused);
            QCOMPARE(descriptorsOfTheFile(), 1);
        }
        QCOMPARE(descriptorsOfTheFile(), 0);
    }

    void onlyChangedColumnsAreWritten()
    {
        StoreFixture store;
        auto first = store.open();
        seed(first->mainContext());
        TindrelTask *a = first->mainContext()->fetch<TindrelTask>({}, byTitle)->first();

        // Another writer changes the notes behind our back; our save of the title must not undo that.
        auto second = store.open();
        TindrelTask *other = second->mainContext()->record<TindrelTask>(a->id());
        other->setNotes(QStringLiteral("written elsewhere"));
        QVERIFY(second->mainContext()->save());

        a->setTitle(QStringLiteral("renamed"));
        QVERIFY(first->mainContext()->save());
        auto third = store.open();
        TindrelTask *reread = third->mainContext()->record<TindrelTask>(a->id());
        QCOMPARE(reread->title(), u"renamed");
        QCOMPARE(reread->notes(), u"written elsewhere");
    }

    void rollbackUndoesEveryUnsavedChange_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("insert") << Change([](ModelContext *c, TindrelTask *, TindrelTask *) {
            c->insert(makeTask(QStringLiteral("new")));
        });
        QTest::newRow("delete") << Change([](ModelContext *c, TindrelTask *a, TindrelTask *) { c->remove(a); });
        QTest::newRow("field edit") << Change([](ModelContext *, TindrelTask *a, TindrelTask *) {
            a->setTitle(QStringLiteral("edited"));
            a->setTopicIDs({QUuid::createUuid()});
            a->setIsPinned(true);
        });
        QTest::newRow("delete with children") << Change([](ModelContext *c, TindrelTask *, TindrelTask *b) {
            c->remove(b);
            QCOMPARE(b->subtasks().size(), 0);
        });
        QTest::newRow("move checklist item") << Change([](ModelContext *, TindrelTask *a, TindrelTask *b) {
            b->subtasks().first()->setTask(a);
            QCOMPARE(a->subtasks().size(), 1);
        });
        QTest::newRow("id edit") << Change([](ModelContext *, TindrelTask *a, TindrelTask *) { a->setId(QUuid::createUuid()); });
        // Import recovery's path: every record deleted, then records with the same ids inserted.
        QTest::newRow("delete then insert the same id") << Change([](ModelContext *c, TindrelTask *a, TindrelTask *) {
            const QUuid id = a->id();
            c->remove(a);
            auto again = makeTask(QStringLiteral("again"));
            again->setId(id);
            TindrelTask *inserted = c->insert(std::move(again));
            QVERIFY(inserted != a);
            QCOMPARE(c->record<TindrelTask>(id), inserted);
        });
        QTest::newRow("merge insert") << Change([](ModelContext *c, TindrelTask *a, TindrelTask *) {
            auto same = makeTask(QStringLiteral("merged"));
            same->setId(a->id());
            same->setIsPinned(true);
            QCOMPARE(c->insert(std::move(same)), a);
            QCOMPARE(a->title(), u"merged");
        });
    }
    void rollbackUndoesEveryUnsavedChange()
    {
        QFETCH(Change, change);
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        const QList<TindrelTask *> before = context->fetch<TindrelTask>({}, byTitle).value();
        TindrelTask *a = before.at(0);
        TindrelTask *b = before.at(1);
        const QUuid aId = a->id();

        change(context, a, b);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(context->hasChanges());
        context->rollback();
        QVERIFY(!context->hasChanges());

        const QList<TindrelTask *> after = context->fetch<TindrelTask>({}, byTitle).value();
        QCOMPARE(after, before);
        QCOMPARE(a->title(), u"a");
        QVERIFY(!a->isPinned());
        QVERIFY(!a->topicIDsData());
        QCOMPARE(a->id(), aId);
        QCOMPARE(context->record<TindrelTask>(aId), a);
        QCOMPARE(a->subtasks().size(), 0);
        QCOMPARE(subtaskTitles(b), QStringList({"b1", "b2"}));
        QCOMPARE(b->resourceLinks().size(), 1);
        QCOMPARE(context->fetch<TindrelSubtask>()->size(), 2);
        // Nothing to write after the rollback, and the file still reads as seeded.
        QVERIFY(context->save());
        auto reopened = store.open();
        QCOMPARE(titles(reopened->mainContext()->fetch<TindrelTask>({}, byTitle).value()), QStringList({"a", "b", "c"}));
        QCOMPARE(reopened->mainContext()->fetch<TindrelSubtask>()->size(), 2);
        // The id still answers with the original: a record inserted with it merges and saves.
        auto again = makeTask(QStringLiteral("a again"));
        again->setId(aId);
        QCOMPARE(context->insert(std::move(again)), a);
        QVERIFY(context->save());
    }

    void deletingATaskDeletesItsChecklistAndLinks()
    {
        StoreFixture store;
        {
            auto container = store.open();
            ModelContext *context = container->mainContext();
            seed(context);
            TindrelTask *c = context->fetch<TindrelTask>({}, byTitle)->at(2);
            context->insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.title = QStringLiteral("c1"), .task = c}));
            QVERIFY(context->save());
        }
        {
            // A fresh context: the checklist rows are not loaded when the task goes.
            auto container = store.open();
            ModelContext *context = container->mainContext();
            context->remove(context->fetch<TindrelTask>({}, byTitle)->at(1));
            QVERIFY(context->save());
        }
        auto container = store.open();
        ModelContext *context = container->mainContext();
        QCOMPARE(titles(context->fetch<TindrelTask>({}, byTitle).value()), QStringList({"a", "c"}));
        const QList<TindrelSubtask *> items = context->fetch<TindrelSubtask>().value();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->title(), u"c1");
        QCOMPARE(context->fetch<TindrelResourceLink>()->size(), 0);
    }

    void childrenOfManyTasksLoadInAFixedNumberOfQueries_data()
    {
        QTest::addColumn<bool>("removing");
        QTest::newRow("reading every checklist") << false;
        QTest::newRow("removing every task") << true;
    }
    void childrenOfManyTasksLoadInAFixedNumberOfQueries()
    {
        QFETCH(bool, removing);
        // The same walk over 40 and over 400 tasks must cost the same queries, not one per task.
        QList<quint64> costs;
        for (const int count : {40, 400}) {
            StoreFixture store;
            {
                auto container = store.open();
                ModelContext *context = container->mainContext();
                for (int i = 0; i < count; ++i) {
                    TindrelTask *task = context->insert(makeTask(QString::number(i)));
                    context->insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.sortOrder = 0, .task = task}));
                    context->insert(std::make_unique<TindrelSubtask>(TindrelSubtask::Init{.sortOrder = 1, .task = task}));
                    context->insert(std::make_unique<TindrelResourceLink>(TindrelResourceLink::Init{.task = task}));
                }
                QVERIFY(context->save());
            }
            auto container = store.open();
            ModelContext *context = container->mainContext();
            const quint64 before = context->readQueryCount();
            const QList<TindrelTask *> tasks = context->fetch<TindrelTask>().value();
            qsizetype children = 0;
            if (removing) {
                context->remove(tasks);
                QVERIFY(context->save());
            } else {
                for (const TindrelTask *task : tasks)
                    children += task->subtasks().size() + task->resourceLinks().size();
                QCOMPARE(children, qsizetype(count) * 3);
            }
            costs.append(context->readQueryCount() - before);
            if (removing) {
                // Every child went with its task.
                auto reopened = store.open();
                QCOMPARE(reopened->mainContext()->fetch<TindrelSubtask>()->size(), 0);
                QCOMPARE(reopened->mainContext()->fetch<TindrelResourceLink>()->size(), 0);
            }
        }
        QCOMPARE(costs.at(1), costs.at(0));
        QVERIFY2(costs.at(0) < 40, qPrintable(QString::number(costs.at(0))));
    }

    void deletingOneChecklistItemLeavesTheRest()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        TindrelTask *b = context->fetch<TindrelTask>({}, byTitle)->at(1);
        TindrelSubtask *first = TindrelSubtask::inChecklistOrder(b->subtasks()).first();
        context->remove(first);
        QCOMPARE(subtaskTitles(b), QStringList({"b2"}));
        QVERIFY(context->save());
        auto reopened = store.open();
        TindrelTask *reread = reopened->mainContext()->record<TindrelTask>(b->id());
        QCOMPARE(subtaskTitles(reread), QStringList({"b2"}));
        QCOMPARE(reread->resourceLinks().size(), 1);
    }

    void movingAChecklistItemIsSaved()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        const QList<TindrelTask *> tasks = context->fetch<TindrelTask>({}, byTitle).value();
        TindrelTask *newTask = context->insert(makeTask(QStringLiteral("d")));
        newTask->addSubtask(TindrelSubtask::inChecklistOrder(tasks.at(1)->subtasks()).first());
        QCOMPARE(subtaskTitles(tasks.at(1)), QStringList({"b2"}));
        QCOMPARE(subtaskTitles(newTask), QStringList({"b1"}));
        QVERIFY(context->save());
        auto reopened = store.open();
        QCOMPARE(subtaskTitles(reopened->mainContext()->record<TindrelTask>(newTask->id())), QStringList({"b1"}));
        QCOMPARE(subtaskTitles(reopened->mainContext()->record<TindrelTask>(tasks.at(1)->id())), QStringList({"b2"}));
    }

    void insertingAnExistingIdUpdatesThatRecord()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        TindrelTask *a = context->fetch<TindrelTask>({}, byTitle)->first();
        auto again = makeTask(QStringLiteral("a again"));
        again->setId(a->id());
        QCOMPARE(context->insert(std::move(again)), a);
        QCOMPARE(a->title(), u"a again");
        QVERIFY(context->save());
        auto reopened = store.open();
        QCOMPARE(titles(reopened->mainContext()->fetch<TindrelTask>({}, byTitle).value()), QStringList({"a again", "b", "c"}));
    }

    void mergeInsertWritesAndTellsOnlyChangedFields()
    {
        StoreFixture store;
        auto first = store.open();
        ModelContext *context = first->mainContext();
        seed(context);
        TindrelTask *a = context->fetch<TindrelTask>({}, byTitle)->first();
        auto second = store.open();
        second->mainContext()->record<TindrelTask>(a->id())->setNotes(QStringLiteral("written elsewhere"));
        QVERIFY(second->mainContext()->save());

        QSignalSpy changed(context, &ModelContext::objectChanged);
        QCOMPARE(context->insert(TindrelTask::fromValues(a->values())), a);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!context->hasChanges());
        TindrelTaskValues values = a->values();
        values.title = QStringLiteral("renamed");
        QCOMPARE(context->insert(TindrelTask::fromValues(values)), a);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(1).toInt(), int(TindrelTask::Fields::title));
        QVERIFY(context->save());
        auto third = store.open();
        TindrelTask *reread = third->mainContext()->record<TindrelTask>(a->id());
        QCOMPARE(reread->title(), u"renamed");
        QCOMPARE(reread->notes(), u"written elsewhere");
    }

    void recordsThatLeaveAreFreed()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        QCOMPARE(context->fetch<TindrelTask>()->size(), 3);
        const qsizetype held = context->heldRecordCount();
        // A sync that brings the same records again and again, a rollback, a deletion.
        for (int round = 0; round < 5; ++round) {
            for (TindrelTask *task : context->fetch<TindrelTask>().value())
                context->insert(TindrelTask::fromValues(task->values()));
            context->insert(makeTask(QStringLiteral("rolled back")));
            context->rollback();
            QCoreApplication::processEvents();
            QCOMPARE(context->heldRecordCount(), held);
        }
        context->remove(context->fetch<TindrelTask>({}, byTitle)->at(1)); // with two checklist items and a link
        QVERIFY(context->save());
        QCoreApplication::processEvents();
        QCOMPARE(context->heldRecordCount(), held - 4);
        QCOMPARE(titles(context->fetch<TindrelTask>({}, byTitle).value()), QStringList({"a", "c"}));
    }

    void batchTellsEachTypeOnce()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        std::unique_ptr<LiveQueryModel> model(LiveQueryModel::create<TindrelTask>(context, {}, byTitle));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(context, &ModelContext::objectChanged);
        QSignalSpy types(context, &ModelContext::objectsChanged);
        QSignalSpy dataChanged(model.get(), &QAbstractItemModel::dataChanged);
        {
            ModelContext::Batch batch(*context);
            ModelContext::Batch nested(*context);
            for (TindrelTask *task : model->records<TindrelTask>())
                task->setTitle(task->title() + QStringLiteral("!"));
            context->insert(makeTask(QStringLiteral("0 first")));
            QVERIFY(context->isBatching());
        }
        QVERIFY(!context->isBatching());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first().at(0).value<const EntityDescriptor *>(), &TindrelTask::entityDescriptor());
        QCOMPARE(titles(model->records<TindrelTask>()), QStringList({"0 first", "a!", "b!", "c!"}));
        QVERIFY(!dataChanged.isEmpty()); // the held-back values reach the view

        // A deletion saved inside a batch that lets the event loop run: the record stays until the view lets go.
        {
            ModelContext::Batch batch(*context);
            context->remove(model->records<TindrelTask>().first());
            QVERIFY(context->save());
            QCoreApplication::processEvents();
            QCOMPARE(model->rowCount(), 4);
            QCOMPARE(model->index(0).data(LiveQueryModel::roleForField(TindrelTask::Fields::title)).toString(), u"0 first");
        }
        QCOMPARE(titles(model->records<TindrelTask>()), QStringList({"a!", "b!", "c!"}));
        QCoreApplication::processEvents();
    }

    void liveQueryPlacesEachChangedRow()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        std::unique_ptr<LiveQueryModel> model(LiveQueryModel::create<TindrelTask>(
            context, [](const TindrelTask &t) { return !t.isPinned(); }, byTitle));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy moved(model.get(), &QAbstractItemModel::rowsMoved);
        const QList<TindrelTask *> tasks = context->fetch<TindrelTask>({}, byTitle).value();

        tasks.at(0)->setTitle(QStringLiteral("d")); // to the end
        QCoreApplication::processEvents();
        QCOMPARE(titles(model->records<TindrelTask>()), QStringList({"b", "c", "d"}));
        tasks.at(2)->setTitle(QStringLiteral("a")); // "c" to the front
        QCoreApplication::processEvents();
        QCOMPARE(titles(model->records<TindrelTask>()), QStringList({"a", "b", "d"}));
        QCOMPARE(moved.size(), 2);
        tasks.at(1)->setIsPinned(true); // leaves
        context->insert(makeTask(QStringLiteral("c")));
        QCoreApplication::processEvents();
        QCOMPARE(titles(model->records<TindrelTask>()), QStringList({"a", "c", "d"}));
        QVERIFY(context->save());
        tasks.at(1)->setIsPinned(false); // comes back
        context->remove(tasks.at(0));
        QVERIFY(context->save());
        QCOMPARE(titles(model->records<TindrelTask>()), QStringList({"a", "b", "c"}));
        QCOMPARE(reset.size(), 0);
        // The same as a fresh run of the query.
        QCOMPARE(model->records<TindrelTask>(),
                 context->fetch<TindrelTask>([](const TindrelTask &t) { return !t.isPinned(); }, byTitle).value());
    }

    void failedSaveLeavesTheFileAsItWas()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        const QByteArray before = store.bytes();
        const QList<TindrelTask *> tasks = context->fetch<TindrelTask>({}, byTitle).value();
        context->insert(makeTask(QStringLiteral("new")));
        context->remove(tasks.at(2));
        tasks.at(0)->setTitle(QStringLiteral("edited"));
        tasks.at(1)->setId(tasks.at(0)->id()); // breaks the unique id

        const StoreResult<void> saved = context->save();
        QVERIFY(!saved);
        QVERIFY2(saved.error().description().contains(store.path()), qPrintable(saved.error().description()));
        QCOMPARE(store.bytes(), before);
        QVERIFY(!QFileInfo::exists(store.path() + QStringLiteral("-journal")));
        // The changes wait in the context; a rollback returns to the saved state.
        QVERIFY(context->hasChanges());
        QCOMPARE(tasks.at(0)->title(), u"edited");
        context->rollback();
        QCOMPARE(titles(context->fetch<TindrelTask>({}, byTitle).value()), QStringList({"a", "b", "c"}));
        tasks.at(0)->setTitle(QStringLiteral("edited"));
        QVERIFY(context->save());
        auto reopened = store.open();
        QCOMPARE(titles(reopened->mainContext()->fetch<TindrelTask>({}, byTitle).value()), QStringList({"b", "c", "edited"}));
    }

    void openFailsWithThePath_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("folder at the store path") << 0;
        QTest::newRow("not a database") << 1;
    }
    void openFailsWithThePath()
    {
        QFETCH(int, what);
        StoreFixture store;
        QByteArray content;
        if (what == 0) {
            QVERIFY(QDir().mkpath(store.path()));
        } else {
            content = QByteArray("this is not a database, just some text that is long enough").repeated(40);
            QFile file(store.path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto container = ModelContainer::open(store.path(), TindrelPersistence::models());
        QVERIFY(!container);
        QVERIFY2(container.error().description().contains(store.path()), qPrintable(container.error().description()));
        if (what == 0)
            QVERIFY(QFileInfo(store.path()).isDir());
        else
            QCOMPARE(store.bytes(), content);
    }

    void adoptsAForeignTableLayout()
    {
        // A table as the other editions lay it out: bookkeeping columns we do not use, and fields we have not seen.
        StoreFixture store;
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(store.path()).constData(), &db), SQLITE_OK);
        const char *sql = "CREATE TABLE ZTINDRELTASK (Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, "
                          "ZID BLOB, ZTITLE VARCHAR, ZISCOMPLETED INTEGER, ZCREATEDDATE TIMESTAMP, ZLEGACYONLY VARCHAR);"
                          "INSERT INTO ZTINDRELTASK VALUES (7, 1, 3, x'00112233445566778899AABBCCDDEEFF', 'old', 1, 123.5, 'x');";
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        auto container = store.open();
        QVERIFY(container);
        ModelContext *context = container->mainContext();
        const QList<TindrelTask *> tasks = context->fetch<TindrelTask>().value();
        QCOMPARE(tasks.size(), 1);
        TindrelTask *task = tasks.first();
        QCOMPARE(task->id(), QUuid::fromString(u"00112233-4455-6677-8899-aabbccddeeff"));
        QCOMPARE(task->title(), u"old");
        QVERIFY(task->isCompleted());
        QCOMPARE(task->createdDate(), Date(123.5));
        QVERIFY(task->tracksProgress()); // no such column yet: the declared default
        QVERIFY(!task->deadline());
        QCOMPARE(task->primaryKey(), 7);
        task->setNotes(QStringLiteral("kept"));
        context->insert(makeTask(QStringLiteral("new")));
        QVERIFY(context->save());
        auto reopened = store.open();
        QCOMPARE(titles(reopened->mainContext()->fetch<TindrelTask>({}, byTitle).value()), QStringList({"new", "old"}));
    }

    void recordsTakeTheTimeFromTheContextClock()
    {
        StoreFixture store;
        auto clock = std::make_shared<ManualClock>(Date(812345678.0));
        auto container = ModelContainer::open(store.path(), TindrelPersistence::models(), clock);
        QVERIFY(container);
        ModelContext *context = (*container)->mainContext();
        TindrelTask *task = context->insert(makeTask(QStringLiteral("t")));
        task->setCompleted(true, false);
        QCOMPARE(task->completedDate(), std::optional<Date>(Date(812345678.0)));
        clock->advance(60);
        task->setCompleted(false, false);
        task->setCompleted(true, false);
        QCOMPARE(task->completedDate(), std::optional<Date>(Date(812345738.0)));
    }

    void schemaStepsRunOnce()
    {
        StoreFixture store;
        const auto userVersion = [&store] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(QFile::encodeName(store.path()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt *pragma = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &pragma, nullptr);
            const int version = sqlite3_step(pragma) == SQLITE_ROW ? sqlite3_column_int(pragma, 0) : -1;
            sqlite3_finalize(pragma);
            sqlite3_close(db);
            return version;
        };
        QVERIFY(store.open());
        QCOMPARE(userVersion(), 2);
        // A store that has taken the steps is not touched again, even where an index is missing.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(store.path()).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP INDEX ZTINDRELTOPIC_ZID", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const QByteArray before = store.bytes();
        QVERIFY(store.open());
        QCOMPARE(store.bytes(), before);
        // One from before the version was kept (0) takes it.
        QCOMPARE(sqlite3_open(QFile::encodeName(store.path()).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "PRAGMA user_version=0", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        QVERIFY(store.open());
        QCOMPARE(userVersion(), 2);
        QVERIFY(store.bytes() != before);
    }

    // The index the home's ordered lists read comes to a store made before it at its next open;
    // a store we may not write opens as it is, without it, and gains it once it may be written.
    void readIndexesJoinEarlierStores()
    {
        StoreFixture store;
        seed(store.open()->mainContext());
        const QByteArray index = "ZTINDRELTASK_ZOPENINHOMEORDER";
        const auto state = [&store, &index] {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(QFile::encodeName(store.path()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt *query = nullptr;
            sqlite3_prepare_v2(db, "SELECT (SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?1), "
                               "(SELECT user_version FROM pragma_user_version)", -1, &query, nullptr);
            sqlite3_bind_text(query, 1, index.constData(), int(index.size()), SQLITE_STATIC);
            QPair<int, int> found{-1, -1};
            if (sqlite3_step(query) == SQLITE_ROW)
                found = {sqlite3_column_int(query, 0), sqlite3_column_int(query, 1)};
            sqlite3_finalize(query);
            sqlite3_close(db);
            return found; // (index present, user_version)
        };
        QCOMPARE(state(), qMakePair(1, 2));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(store.path()).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, ("DROP INDEX " + index + "; PRAGMA user_version=1").constData(), nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);

        QVERIFY(QFile::setPermissions(store.path(), QFile::ReadOwner | QFile::ReadUser));
        const auto restore = qScopeGuard([&store] { QFile::setPermissions(store.path(), QFile::ReadOwner | QFile::WriteOwner); });
        {
            const FilePermissionsObeyed obeyed;
            auto readOnly = store.open();
            QVERIFY(readOnly);
            QCOMPARE(titles(readOnly->mainContext()->fetch<TindrelTask>({}, byTitle).value()), QStringList({"a", "b", "c"}));
        }
        QCOMPARE(state(), qMakePair(0, 1));
        QVERIFY(QFile::setPermissions(store.path(), QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(store.open());
        QCOMPARE(state(), qMakePair(1, 2));
    }

    void everyWriteNotifies()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        TindrelTask *a = context->fetch<TindrelTask>({}, byTitle)->first();
        QSignalSpy changed(context, &ModelContext::objectChanged);
        a->setTitle(QStringLiteral("x"));
        a->setReminders({});           // already absent: no write
        a->setPriority(TaskPriority::high);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).value<PersistentModel *>(), a);
        QCOMPARE(changed.at(0).at(1).toInt(), int(TindrelTask::Fields::title));
        QCOMPARE(changed.at(1).at(1).toInt(), int(TindrelTask::Fields::importance));
    }

    // A query with a store filter reads only the rows the filter selects, yet lists what the
    // predicate accepts in memory: an unsaved edit counts, a row the filter misses is never built.
    void storeFilteredQueryReadsOnlyItsRows()
    {
        StoreFixture fixture;
        {
            auto container = fixture.open();
            ModelContext *context = container->mainContext();
            for (int i = 0; i < 20; ++i) {
                TindrelTask *task = context->insert(makeTask(QStringLiteral("t%1").arg(i), 1000.0 + i));
                task->setIsPinned(i % 5 == 0);
                task->setIsCompleted(i == 10);
            }
            QVERIFY(context->save());
        }
        auto container = fixture.open();
        ModelContext *context = container->mainContext();
        const std::function<bool(const TindrelTask &)> pinned = [](const TindrelTask &task) {
            return task.isPinned() && !task.isCompleted() && !task.isArchived() && !task.isDeleted();
        };
        std::unique_ptr<LiveQueryModel> query(LiveQueryModel::create<TindrelTask>(
            context, pinned, byTitle, nullptr, ModelContext::StoreFilter{"\"ZISPINNED\"=?1", {1}}));
        QAbstractItemModelTester tester(query.get());
        QCOMPARE(titles(query->records<TindrelTask>()), (QStringList{"t0", "t15", "t5"}));
        QCOMPARE(context->heldRecordCount(), 4); // the pinned rows, t10 among them
        QVERIFY(!context->isFullyLoaded(TindrelTask::entityDescriptor()));

        // A task read another way and pinned in memory joins; the unpinned one leaves.
        auto byKey = context->fetchStored(TindrelTask::entityDescriptor(), "WHERE \"ZTITLE\"=?1", {QStringLiteral("t3")});
        QCOMPARE(byKey.value().size(), 1);
        static_cast<TindrelTask *>(byKey->first())->setIsPinned(true);
        context->record<TindrelTask>(query->records<TindrelTask>().first()->id())->setIsPinned(false);
        QTRY_COMPARE(titles(query->records<TindrelTask>()), (QStringList{"t15", "t3", "t5"}));
        query->refresh();
        QCOMPARE(titles(query->records<TindrelTask>()), (QStringList{"t15", "t3", "t5"}));
        QCOMPARE(context->heldRecordCount(), 5);
    }

    // Aggregate reads bind their values: a text that looks like SQL is only a value.
    void readRowsBindsValues()
    {
        StoreFixture fixture;
        auto container = fixture.open();
        ModelContext *context = container->mainContext();
        context->insert(makeTask(QStringLiteral("a")));
        context->insert(makeTask(QStringLiteral("x' OR '1'='1")));
        QVERIFY(context->save());
        const auto rows = context->readRows("SELECT COUNT(*) FROM \"ZTINDRELTASK\" WHERE \"ZTITLE\"=?1",
                                            {QStringLiteral("x' OR '1'='1")});
        QCOMPARE(rows.value(), (QList<QVariantList>{{qint64(1)}}));
        QVERIFY(!context->readRows("SELECT nothing FROM nowhere"));
    }

    void liveQueryFollowsTheContext()
    {
        StoreFixture store;
        auto container = store.open();
        ModelContext *context = container->mainContext();
        seed(context);
        std::unique_ptr<LiveQueryModel> model(LiveQueryModel::create<TindrelTask>(
            context, [](const TindrelTask &t) { return !t.isDeleted(); }, byTitle));
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const auto titleRole = LiveQueryModel::roleForField(TindrelTask::Fields::title);
        QCOMPARE(model->roleNames().value(titleRole), QByteArray("title"));
        QCOMPARE(model->roleNames().size(), int(TindrelTask::Fields::count));
        auto column = [&] {
            QStringList values;
            for (int row = 0; row < model->rowCount(); ++row)
                values.append(model->index(row).data(titleRole).toString());
            return values;
        };
        QCOMPARE(column(), QStringList({"a", "b", "c"}));

        QSignalSpy dataChanged(model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        TindrelTask *b = context->fetch<TindrelTask>({}, byTitle)->at(1);
        b->setTitle(QStringLiteral("z"));
        QCOMPARE(dataChanged.size(), 1);
        QCOMPARE(dataChanged.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(dataChanged.first().at(2).value<QList<int>>(), QList<int>({titleRole}));
        QCoreApplication::processEvents(); // the coalesced re-run moves the row
        QCOMPARE(column(), QStringList({"a", "c", "z"}));

        context->insert(makeTask(QStringLiteral("b")));
        b->setDeletedDate(Date(1));
        QVERIFY(context->save());
        QCOMPARE(column(), QStringList({"a", "b", "c"}));
        QCOMPARE(model->count(), 3);

        context->remove(model->records<TindrelTask>().first());
        model->records<TindrelTask>().at(1)->setTitle(QStringLiteral("edited"));
        dataChanged.clear();
        context->rollback();
        QCOMPARE(column(), QStringList({"a", "b", "c"}));
        QCOMPARE(dataChanged.size(), 1); // the restored title reaches the view
        QCOMPARE(dataChanged.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model->index(0).data(LiveQueryModel::roleForField(TindrelTask::Fields::deadline)), QVariant());
    }
};

TINDREL_TEST_MAIN(tst_store)
#include "tst_store.moc"
