#include "BackupFixture.h"
#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

#include "Platform/AppPaths.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/ImportRecovery.h"
#include "Tasks/Backup/ImportRecoveryControlsState.h"
#include "Theme/TindrelTheme.h"

#include <QtCore/QtPlugin>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_TasksPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

using namespace Qt::StringLiterals;

namespace {

struct Profiles
{
    QList<LearningProfile> saved;
};

std::unique_ptr<TindrelStore> makeStore(Profiles &profiles)
{
    TindrelStorage storage;
    storage.loadProfile = [] { return std::optional<LearningProfile>(); };
    storage.saveProfile = [&profiles](const LearningProfile &p) { profiles.saved.append(p); };
    storage.clearProfile = [] {};
    auto defaults = std::make_shared<TypedDefaults>(QDir(supportFolder()).filePath(u"../defaults.ini"_s));
    auto store = std::make_unique<TindrelStore>(storage, false, defaults);
    store->setCurriculum(Curriculum::ib);
    store->setSelectedSubjects({u"Physics"_s, u"History"_s});
    store->stageDeletedTasks(u"{}"_s, 1);
    return store;
}


} // namespace

class tst_importrecoverycontrols : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QDir(supportFolder()).removeRecursively(); }

    void undoIsOfferedOnlyWithASnapshot()
    {
        ImportRecoveryControlsState state;
        state.setRecovery(&recovery());
        QVERIFY(!state.hasRecovery());
        state.requestRestore();
        QVERIFY(!state.confirmRestore());

        StoreFile store = StoreFile::live();
        QVERIFY(*recovery().begin(store.context()));
        QVERIFY(!state.hasRecovery());
        NotificationCenter::defaultCenter()->post(u"tindrel.managebac.connectionDidChange"_s);
        QVERIFY(state.hasRecovery());
        state.requestRestore();
        QVERIFY(state.confirmRestore());
        state.cancelConfirmation();
        QVERIFY(!state.confirmRestore());
        QVERIFY(state.hasRecovery());
    }

    void restoreBringsTheStoreInLine()
    {
        Profiles profiles;
        auto appStore = makeStore(profiles);
        StoreFile store = StoreFile::live();
        recovery().setServices({[] {
                                         return std::optional<LearningProfile>(
                                             LearningProfile{u"Ana"_s, Curriculum::igcse, {u"Maths"_s}, {}, 12, 15});
                                     },
                                     {}, {}});
        QVERIFY(*recovery().begin(store.context()));
        store.context().insert(makePlainTask(u"Imported"_s));
        QVERIFY(store.context().save());

        ImportRecoveryControlsState state;
        state.setRecovery(&recovery());
        state.setStore(appStore.get());
        state.setContext(&store.context());
        QVERIFY(state.hasRecovery());
        state.requestRestore();
        state.restore();
        QVERIFY(!state.showsError());
        QVERIFY(!state.confirmRestore());
        QVERIFY(!state.hasRecovery());
        QCOMPARE(store.context().fetch<TindrelTask>()->size(), 0);
        QCOMPARE(appStore->curriculum(), Curriculum(Curriculum::igcse));
        QCOMPARE(appStore->selectedSubjects(), QSet<QString>{u"Maths"_s});
        QVERIFY(!appStore->hasPendingDeletionUndo());
        QCOMPARE(profiles.saved.size(), 1);
        // The student is told it worked, until they dismiss it.
        QVERIFY(state.showsNotice());
        QCOMPARE(state.noticeTitle(), u"Import Undone"_s);
        QCOMPARE(state.noticeMessage(), u"Your learning data is back as it was before the latest import or sync."_s);
        state.dismissNotice();
        QVERIFY(!state.showsNotice());
        recovery().setServices({});
    }

    void restoreWithoutRecordedCurriculumKeepsIt()
    {
        Profiles profiles;
        auto appStore = makeStore(profiles);
        StoreFile store = StoreFile::live();
        QVERIFY(*recovery().begin(store.context()));
        appStore->setCurriculum(Curriculum::igcse);
        ImportRecoveryControlsState state;
        state.setRecovery(&recovery());
        state.setStore(appStore.get());
        state.setContext(&store.context());
        state.restore();
        QCOMPARE(appStore->curriculum(), Curriculum(Curriculum::igcse));
        QVERIFY(appStore->selectedSubjects().isEmpty());
    }

    void failedRestoreShowsTheErrorAndChangesNothing()
    {
        Profiles profiles;
        auto appStore = makeStore(profiles);
        StoreFile store = StoreFile::live();
        QVERIFY(AppPaths::writeFileAtomically(recovery().url(), "broken"));
        ImportRecoveryControlsState state;
        state.setRecovery(&recovery());
        state.setStore(appStore.get());
        state.setContext(&store.context());
        QVERIFY(state.hasRecovery());
        state.restore();
        QVERIFY(state.showsError());
        QVERIFY(!state.errorMessage().isEmpty());
        QVERIFY(state.hasRecovery());
        QCOMPARE(appStore->selectedSubjects().size(), 2);
        QVERIFY(appStore->hasPendingDeletionUndo());
        QVERIFY(profiles.saved.isEmpty());
        state.dismissError();
        QVERIFY(!state.showsError());
    }

    void clearEmptiesSubjectsAndKeepsCurriculum()
    {
        Profiles profiles;
        auto appStore = makeStore(profiles);
        appStore->setCurriculum(Curriculum::igcse);
        StoreFile store = StoreFile::live();
        store.context().insert(makePlainTask(u"Mine"_s));
        QVERIFY(store.context().save());
        ImportRecoveryControlsState state;
        state.setRecovery(&recovery());
        state.setStore(appStore.get());
        state.setContext(&store.context());
        state.requestClear();
        QVERIFY(state.confirmClear());
        state.clearAll();
        QVERIFY(!state.confirmClear());
        QVERIFY(!state.showsError());
        QCOMPARE(store.context().fetch<TindrelTask>()->size(), 0);
        QVERIFY(appStore->selectedSubjects().isEmpty());
        QCOMPARE(appStore->curriculum(), Curriculum(Curriculum::igcse));
        QCOMPARE(profiles.saved.size(), 1);
        QCOMPARE(profiles.saved.first().curriculum, Curriculum(Curriculum::igcse));
        QVERIFY(profiles.saved.first().subjects.isEmpty());
    }

    void renders_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("dialog");
        for (const QString &dialog : {u"none"_s, u"disabled"_s, u"restore"_s, u"clear"_s, u"error"_s, u"undone"_s}) {
            QTest::newRow(qPrintable(dialog + u"-light"_s)) << false << dialog;
            QTest::newRow(qPrintable(dialog + u"-dark"_s)) << true << dialog;
        }
    }
    void renders()
    {
        QFETCH(bool, dark);
        QFETCH(QString, dialog);
        StoreFile store = StoreFile::live();
        QVERIFY(*recovery().begin(store.context()));
        QmlWarnings::install();
        QmlWarnings::messages().clear();

        QQuickItem *root = nullptr;
        QmlSceneWindow view = QmlScene{.imports = u"import QtQuick.Controls\nimport Tindrel.Tasks"_s,
                                       .body = u"ImportRecoveryControls { objectName: \"controls\"; x: 8; y: 8 }"_s,
                                       .size = {560, dialog == u"none"_s || dialog == u"disabled"_s ? 140 : 320},
                                       .dark = dark,
                                       .rootType = u"Pane"_s}
                                  .show(&root);
        QVERIFY(view);
        auto *controls = root->findChild<QObject *>(u"controls"_s);
        auto *state = controls->property("state").value<ImportRecoveryControlsState *>();
        QVERIFY(state);
        if (dialog == u"disabled"_s) {
            // Without a recovery point there is nothing to undo.
            QVERIFY(!state->hasRecovery());
            auto *undo = root->findChild<QQuickItem *>(u"undoLatestImport"_s);
            QVERIFY(undo && !undo->isEnabled());
        } else {
            controls->setProperty("recovery", QVariant::fromValue(&recovery()));
            QVERIFY(state->hasRecovery());
        }
        if (dialog == u"restore"_s)
            state->requestRestore();
        else if (dialog == u"clear"_s)
            state->requestClear();
        else if (dialog == u"error"_s) {
            QVERIFY(AppPaths::writeFileAtomically(recovery().url(), "broken"));
            Profiles profiles;
            auto appStore = makeStore(profiles);
            state->setStore(appStore.get());
            state->setContext(&store.context());
            state->restore();
            QVERIFY(state->showsError());
            state->setStore(nullptr);
        }
        // A restore that works, chosen with the pointer in the window: the alert says it is done.
        Profiles undoneProfiles;
        auto undoneStore = dialog == u"undone"_s ? makeStore(undoneProfiles) : nullptr;
        if (undoneStore) {
            state->setStore(undoneStore.get());
            state->setContext(&store.context());
            auto *undo = root->findChild<QQuickItem *>(u"undoLatestImport"_s);
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, undo->mapToScene(QPointF(undo->width() / 2, undo->height() / 2)).toPoint());
            QVERIFY(state->confirmRestore());
            state->restore();
            auto *done = root->findChild<QObject *>(u"doneAlert"_s);
            QVERIFY(done);
            QTRY_VERIFY(done->property("opened").toBool());
            QCOMPARE(done->property("title").toString(), u"Import Undone"_s);
        }
        QTest::qWait(350); // popup enter transitions
        const QImage image = view->grabWindow();
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(u"import-recovery-%1-%2.png"_s.arg(dialog, dark ? u"dark"_s : u"light"_s))));
        QmlWarnings::uninstall();
        view.reset();
        const QStringList warnings = QmlWarnings::take();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }
};

TINDREL_TEST_MAIN(tst_importrecoverycontrols)
#include "tst_importrecoverycontrols.moc"
