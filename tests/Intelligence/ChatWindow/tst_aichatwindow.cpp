// The chat window over the real session, back-end store and task store: the send gate and what a
// message carries, the input-method-aware composer, attachments, statistics and the drawer.
#include "ChatWindowWorld.h"
#include "EventLoopWait.h"
#include "TestMain.h"
#include "Utf8Literal.h"

#include "Intelligence/Core/MLXLiveTelemetry.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QInputMethodEvent>
#include <QtCore/QDir>
#include <QtTest/QSignalSpy>

Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ReplyPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

/** A remote profile whose context window gives the budget under test. */
void useRemoteWindow(ChatWindowWorld &world, qint64 window)
{
    AIExternalAPIProfile profile = world.chat.backends.useRemote(QStringLiteral("http://127.0.0.1:9/v1"));
    profile.contextWindow = window;
    (void)QCoro::waitFor(world.chat.backends.store->upsert(profile));
}

/** The on-device model with its default 4096-token window. */
void useOnDevice(ChatWindowWorld &world)
{
    world.chat.backends.store->refreshAppleAvailability();
    world.chat.backends.store->select(AIActiveBackend::appleSiriLocal());
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

/** Drags `urls` from outside onto the middle of the window and drops them there, as a file manager does; whether the drop was taken. */
bool dragAndDrop(ChatWindowWorld &world, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at(world.view->width() / 2, world.view->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(world.view.get(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(world.view.get(), &move);
    const bool hovering = world.find("dropHighlight")->isVisible();
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(world.view.get(), &drop);
    return hovering && drop.isAccepted();
}

} // namespace

class tst_aichatwindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendGateCountsUtf8Bytes_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("sendable");
        // A 2048-token window keeps 512 for the reply, so one message may hold 1536 bytes.
        QTest::newRow("exactly the limit in Chinese") << QString(512, QChar(0x4E2D)) << true;
        QTest::newRow("one character over") << QString(513, QChar(0x4E2D)) << false;
        QTest::newRow("same characters in ASCII") << QString(513, u'a') << true;
        QTest::newRow("only blanks") << QStringLiteral("  \n\t ") << false;
    }
    void sendGateCountsUtf8Bytes()
    {
        QFETCH(QString, draft);
        QFETCH(bool, sendable);
        ChatWindowWorld world;
        useRemoteWindow(world, 2048);
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        world.type(draft);
        QCOMPARE(world.sendEnabled(), sendable);
        QCOMPARE(world.find("overLimitHint")->isVisible(), utf8Size(draft.trimmed()) > 1536);
        world.pressReturn();
        QCOMPARE(world.chat.answering.calls.size(), sendable ? 1 : 0);
        // Return on a refused message is swallowed: no line break is added.
        QCOMPARE(world.input()->property("text").toString(), sendable ? QString() : draft);
    }

    void payloadCarriesTheAttachmentUnderItsHeader_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<QString>("sent");
        QTest::newRow("no draft") << QString() << QStringLiteral("[Extracted text from notes.txt]\nmitosis phases");
        QTest::newRow("draft with blank lines")
            << QStringLiteral("\n  explain this \n\n")
            << QStringLiteral("explain this\n\n[Extracted text from notes.txt]\nmitosis phases");
    }
    void payloadCarriesTheAttachmentUnderItsHeader()
    {
        QFETCH(QString, draft);
        QFETCH(QString, sent);
        ChatWindowWorld world;
        useRemoteWindow(world, 32768);
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        world.chat.answering.scripted = ScriptedChatAnswering::Answer(TindrelIntelligence::ChatAnswer{QStringLiteral("ok"), {}});
        AIChatWindowModel *model = world.model();
        QSignalSpy finished(model, &AIChatWindowModel::attachmentFinished);
        model->attachFile(QUrl::fromLocalFile(writeFile(world.storeFolder, QStringLiteral("notes.txt"), "\n  mitosis phases \n")), false);
        // The read runs on a worker thread and may already be over here.
        if (model->isExtractingAttachment()) {
            QVERIFY(world.find("extractingRow")->isVisible());
            QVERIFY(!world.sendEnabled());
        }
        QVERIFY(!finished.isEmpty() || finished.wait());
        QVERIFY(world.find("attachmentBanner")->isVisible());
        QCOMPARE(world.find("attachmentCount")->property("text").toString(), QStringLiteral("OCR · 14 chars"));
        world.type(draft);
        const int token = model->editorFocusToken();
        world.pressReturn();
        QCOMPARE(world.chat.answering.calls.size(), 1);
        QCOMPARE(world.chat.session.current()->messages.first().text, sent);
        // Sending clears the composer and asks for the caret again.
        QVERIFY(!model->hasAttachment());
        QVERIFY(!world.find("attachmentBanner")->isVisible());
        QCOMPARE(model->editorFocusToken(), token + 1);
    }

    void attachmentsKeepWholeCharactersWithinTheirLimit()
    {
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        AIChatWindowModel *model = world.model();
        QSignalSpy finished(model, &AIChatWindowModel::attachmentFinished);
        // 5001 bytes of three-byte characters: 1000 of them fit in 3000 bytes.
        const QByteArray text = QString(1667, QChar(0x6587)).toUtf8();
        model->attachFile(QUrl::fromLocalFile(writeFile(world.storeFolder, QStringLiteral("long.txt"), text)), false);
        QVERIFY(!finished.isEmpty() || finished.wait());
        QCOMPARE(utf8Size(model->attachmentText()), 3000);
        QCOMPARE(model->attachmentText(), QString(1000, QChar(0x6587)));
        QCOMPARE(model->attachmentCount(), QStringLiteral("OCR · 1000 chars"));

        // A refused file keeps the earlier attachment and says which file failed.
        finished.clear();
        model->attachFile(QUrl::fromLocalFile(writeFile(world.storeFolder, QStringLiteral("blank.txt"), " \n \n")), false);
        QVERIFY(!finished.isEmpty() || finished.wait());
        QCOMPARE(model->attachmentText().size(), 1000);
        QCOMPARE(world.find("attachmentError")->property("message").toString(),
                 QStringLiteral("Could not recognize text from blank.txt. Try a clearer image or shorter file."));
    }

    void filesDroppedOnTheChatAreRead()
    {
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        AIChatWindowModel *model = world.model();
        QSignalSpy finished(model, &AIChatWindowModel::attachmentFinished);
        const QUrl notes = QUrl::fromLocalFile(writeFile(world.storeFolder, QStringLiteral("notes.txt"), "  Photosynthesis\nlight reactions  "));
        QVERIFY(dragAndDrop(world, {notes}));
        QVERIFY(!finished.isEmpty() || finished.wait());
        QCOMPARE(model->attachmentName(), QStringLiteral("notes.txt"));
        QCOMPARE(model->attachmentText(), QStringLiteral("Photosynthesis\nlight reactions"));
        QVERIFY(!model->attachmentIsOCR());
        QVERIFY(world.find("attachmentBanner")->isVisible());
        QVERIFY(!world.find("dropHighlight")->isVisible());

        // Several files at once are refused with a word; the attachment held stays.
        const QUrl other = QUrl::fromLocalFile(writeFile(world.storeFolder, QStringLiteral("other.txt"), "x"));
        QVERIFY(!dragAndDrop(world, {notes, other}));
        QCOMPARE(model->attachmentError(), QStringLiteral("Drop one file at a time."));
        QVERIFY(!model->isExtractingAttachment());
        QCOMPARE(model->attachmentName(), QStringLiteral("notes.txt"));

        // What is not a regular file reaches the importer's refusal, shown as for a picked file.
        finished.clear();
        QVERIFY(QDir(world.storeFolder.path()).mkdir(QStringLiteral("Biology")));
        QVERIFY(dragAndDrop(world, {QUrl::fromLocalFile(world.storeFolder.filePath(QStringLiteral("Biology")))}));
        QVERIFY(!finished.isEmpty() || finished.wait());
        QCOMPARE(world.find("attachmentError")->property("message").toString(),
                 QStringLiteral("Could not recognize text from Biology. Try a clearer image or shorter file."));
        QCOMPARE(model->attachmentName(), QStringLiteral("notes.txt"));

        // A web address carries no file here: the drag is not taken and nothing changes.
        model->removeAttachment();
        QVERIFY(!dragAndDrop(world, {QUrl(QStringLiteral("https://example.org/notes.txt"))}));
        QVERIFY(!model->hasAttachment());
        QVERIFY(model->attachmentError().isEmpty());
        QVERIFY(!model->isExtractingAttachment());
    }

    void droppedPicturesGoToRecognition()
    {
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        AIChatWindowModel *model = world.model();
        QSignalSpy finished(model, &AIChatWindowModel::attachmentFinished);
        // A TIFF picture goes to recognition; a blank one has no text to give.
        QImage picture(24, 24, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const QString path = world.storeFolder.filePath(QStringLiteral("board.tiff"));
        QVERIFY(picture.save(path, "TIFF"));
        QVERIFY(dragAndDrop(world, {QUrl::fromLocalFile(path)}));
        QVERIFY(model->isExtractingAttachment());
        QVERIFY(world.find("extractingRow")->isVisible());
        QVERIFY(!world.find("attachButton")->isEnabled());
        // While one is read, a second drop is not taken.
        QVERIFY(!dragAndDrop(world, {QUrl::fromLocalFile(path)}));
        QVERIFY(!finished.isEmpty() || finished.wait(240000));
        QCOMPARE(model->attachmentError(), QStringLiteral("Could not recognize text from board.tiff. Try a clearer image or shorter file."));
        QVERIFY(!model->isExtractingAttachment());
    }

    void attachMenuOffersResearchOnlyForOpenTasks()
    {
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        auto *menu = world.find<QObject>("attachMenu");
        const auto hasResearch = [&] {
            for (int i = 0; i < menu->property("count").toInt(); ++i) {
                QQuickItem *item = nullptr;
                QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
                const auto *submenu = item ? item->property("subMenu").value<QObject *>() : nullptr;
                if (submenu && submenu->objectName() == u"researchMenu")
                    return true;
            }
            return false;
        };
        QVERIFY(!hasResearch());
        for (int i = 0; i < 10; ++i)
            world.addTask(QStringLiteral("Essay %1").arg(i), QStringLiteral("English A"), i + 1);
        LOOP_TRY_VERIFY(hasResearch());
        QCOMPARE(world.model()->researchMenuTasks().size(), 8);
        QCOMPARE(world.model()->researchMenuTasks().first().toMap().value(QStringLiteral("menuTitle")).toString(),
                 QStringLiteral("English A · Essay 0"));
    }

    void clipboardWithoutAPictureSaysSoAtOnce()
    {
        ChatWindowWorld world;
        QVERIFY(world.show());
        QGuiApplication::clipboard()->setText(QStringLiteral("just words"));
        world.model()->attachClipboardImage();
        QVERIFY(!world.model()->isExtractingAttachment());
        QCOMPARE(world.model()->attachmentError(), QStringLiteral("No image found on the clipboard."));
    }

    void filePickerOffersWhatTheImporterReads()
    {
        QCOMPARE(AIChatWindowModel::imageFileFilters(),
                 QStringList{QStringLiteral("Images (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG *.heic *.HEIC *.tif *.TIF *.tiff *.TIFF)")});
        QCOMPARE(AIChatWindowModel::documentFileFilters(), QStringList{QStringLiteral("PDF or plain text (*.pdf *.PDF *.txt *.TXT)")});
        // The dialog's own matching, case-sensitive as on this desktop, lists a camera's and a scanner's files.
        for (const auto &[filter, name] : {std::pair{AIChatWindowModel::imageFileFilters().first(), QStringLiteral("IMG_0001.JPG")},
                                           std::pair{AIChatWindowModel::imageFileFilters().first(), QStringLiteral("scan.tif")},
                                           std::pair{AIChatWindowModel::documentFileFilters().first(), QStringLiteral("Scan.PDF")}}) {
            const QString patterns = filter.section(u'(', 1).chopped(1);
            bool listed = false;
            for (const QString &glob : patterns.split(u' '))
                listed = listed || QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob)).match(name).hasMatch();
            QVERIFY2(listed, qPrintable(name));
        }
    }

    void taskContextFitsTheBackend_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("maxBytes");
        QTest::newRow("on-device summary") << "onDevice" << "automatic" << "what tasks are due" << "summary" << 3600;
        QTest::newRow("small remote window still JSON") << "remote2048" << "automatic" << "what tasks are due" << "json" << 1024;
        QTest::newRow("large remote window") << "remote128000" << "automatic" << "what tasks are due" << "json" << 32000;
        QTest::newRow("pure chat without trigger") << "remote128000" << "pureChat" << "what tasks are due" << "none" << 0;
        QTest::newRow("pure chat with /tasks") << "remote128000" << "pureChat" << "plan /tasks" << "json" << 32000;
        QTest::newRow("unknown mode reads as automatic") << "remote128000" << "sometimes" << "what tasks are due" << "json" << 32000;
    }
    void taskContextFitsTheBackend()
    {
        QFETCH(QString, backend);
        QFETCH(QString, mode);
        QFETCH(QString, message);
        QFETCH(QString, kind);
        QFETCH(int, maxBytes);
        ChatWindowWorld world;
        if (backend == u"onDevice")
            useOnDevice(world);
        else
            useRemoteWindow(world, backend.mid(6).toLongLong());
        world.addTasksAtOnce([&] {
            for (int i = 0; i < 60; ++i)
                world.addTask(QStringLiteral("Lab report %1 on enzyme kinetics and reaction rates").arg(i), QStringLiteral("Biology HL"), i % 20);
        });
        world.chat.backends.defaults->setText(QStringLiteral("tindrel.aiChat.contextMode"), mode);
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        world.type(message);
        world.pressReturn();
        QCOMPARE(world.chat.answering.calls.size(), 1);
        const QString context = world.chat.answering.calls.first().context;
        QVERIFY(utf8Size(context) <= maxBytes);
        if (kind == u"none")
            QCOMPARE(context, QString());
        else if (kind == u"json")
            QVERIFY2(context.startsWith(u'{'), qPrintable(context.left(80)));
        else
            QVERIFY2(!context.isEmpty() && !context.startsWith(u'{'), qPrintable(context.left(80)));
    }

    void researchRequestSizesItsTaskJSON()
    {
        ChatWindowWorld world;
        TindrelTask *task = world.addTask(QStringLiteral("Essay"), QStringLiteral("English A"), 3);
        task->setNotes(QString(20000, u'n'));
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        const auto open = world.model()->allIncompleteTasks();
        QCOMPARE(open.size(), 1);
        QVERIFY(utf8Size(world.model()->researchRequest(open.first()).taskContext) <= 2000);
        useRemoteWindow(world, 32768);
        const AIResearchRequest remote = world.model()->researchRequest(open.first());
        QVERIFY(utf8Size(remote.taskContext) > 2000 && utf8Size(remote.taskContext) <= 12000);
        QCOMPARE(remote.title, QStringLiteral("Essay"));
    }

    void returnDuringPreeditNeverSends()
    {
        ChatWindowWorld world;
        useRemoteWindow(world, 32768);
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        auto *input = qobject_cast<QQuickItem *>(world.input());
        input->forceActiveFocus();
        world.type(QStringLiteral("ab"));
        QInputMethodEvent preedit(QStringLiteral("ni"), {});
        QCoreApplication::sendEvent(input, &preedit);
        QVERIFY(input->property("inputMethodComposing").toBool());
        world.pressReturn();
        QCOMPARE(world.chat.answering.calls.size(), 0);
        // A state change while composing does not clear the field.
        world.model()->setDraft(QString());
        QCOMPARE(input->property("text").toString(), QStringLiteral("ab"));
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("你好"));
        QCoreApplication::sendEvent(input, &commit);
        QCOMPARE(world.model()->draft(), QStringLiteral("ab你好"));
        world.pressReturn(Qt::ShiftModifier);
        QCOMPARE(world.chat.answering.calls.size(), 0);
        QCOMPARE(world.model()->draft(), QStringLiteral("ab你好\n"));
        world.pressReturn();
        QCOMPARE(world.chat.answering.calls.size(), 1);
        QCOMPARE(world.chat.answering.calls.first().question.contains(QStringLiteral("你好")), true);
        QCOMPARE(input->property("text").toString(), QString());
    }

    void statisticsTrustOnlyThisReplysGeneration()
    {
        ChatWindowWorld world;
        useRemoteWindow(world, 32768); // history budget 2 × 24576 bytes, window 32768
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        AIChatWindowModel *model = world.model();
        QCOMPARE(model->pillText(), QStringLiteral("0%"));
        world.type(QString(220, u'x'));
        QCOMPARE(model->displayedContextTokens(), 99);
        QCOMPARE(model->statisticsRows().first().toMap().value("value").toString(), QStringLiteral("99 / 32,768 tok"));

        // The previous reply left its figures behind.
        MLXLiveTelemetry &live = world.chat.backends.telemetry;
        live.beginChatGeneration(5000);
        live.updateStreaming(40, 55.5, 0.2);
        live.cancelChatGeneration();
        world.pressReturn();
        QVERIFY(model->replying());
        QCOMPARE(model->pillText(), QStringLiteral("Generating…"));
        QVERIFY(model->waitingForSpeed());
        QCOMPARE(model->displayedContextTokens(), 99);

        live.beginChatGeneration(300);
        QCOMPARE(model->displayedContextTokens(), 300);
        live.updateStreaming(12, 12.34, 0.56);
        QCOMPARE(model->pillText(), QStringLiteral("12.3 tok/s"));
        QStringList labels;
        for (const QVariant &row : model->statisticsRows())
            labels.append(row.toMap().value("label").toString() + u'=' + row.toMap().value("value").toString());
        QCOMPARE(labels, (QStringList{QStringLiteral("Context Window=312 / 32,768 tok"), QStringLiteral("Generation Speed=12.3 tok/s"),
                                      QStringLiteral("First Token Latency=0.56 s"), QStringLiteral("Last Reply Tokens=12 tokens"),
                                      QStringLiteral("Open Tasks=0 · Smart Context")}));
        world.chat.answering.release(QStringLiteral("done"));
        LOOP_TRY_VERIFY(!model->replying());
        QVERIFY(model->pillText().endsWith(u'%'));
    }

    void ratioLevelsAndRounding_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("level");
        // The 2048-token window; bytes ÷ 2.2 tokens.
        QTest::newRow("empty") << 0 << "0%" << "normal";
        QTest::newRow("one byte is one token") << 1 << "0%" << "normal";
        QTest::newRow("0.65 is not above") << 2929 << "65%" << "normal";
        QTest::newRow("just above 0.65") << 2935 << "65%" << "raised";
        QTest::newRow("above 0.85") << 3840 << "85%" << "high";
    }
    void ratioLevelsAndRounding()
    {
        QFETCH(int, bytes);
        QFETCH(QString, pill);
        QFETCH(QString, level);
        ChatWindowWorld world;
        useRemoteWindow(world, 2048);
        QVERIFY(world.chat.load());
        QVERIFY(world.show());
        world.type(QString(bytes, u'y'));
        QCOMPARE(world.model()->pillText(), pill);
        QCOMPARE(world.model()->ratioLevel(), level);
    }

    void drawerSearchFindsTitlesAndReplies()
    {
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        AIChatThread physics;
        physics.customTitle = QStringLiteral("PHYSICS revision");
        physics.messages = {AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("hi"))};
        AIChatThread chem;
        chem.messages = {AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("Question")),
                         AIChatMessage::make(AIChatMessage::Role::assistant, QStringLiteral("Use the café method"))};
        AIChatThread blank;
        blank.customTitle = QStringLiteral("   ");
        world.chat.session.setThreads({physics, chem, blank});
        QVERIFY(world.show(QStringLiteral("hasFloatingActions: true")));
        AIChatWindowModel *model = world.model();
        const auto titles = [model] {
            QStringList list;
            for (const QVariant &row : model->drawerThreads())
                list.append(row.toMap().value("title").toString());
            return list;
        };
        QCOMPARE(titles(), (QStringList{QStringLiteral("PHYSICS revision"), QStringLiteral("Question"), QStringLiteral("New Chat")}));
        model->setDrawerSearch(QStringLiteral("  physics "));
        QCOMPARE(titles(), QStringList{QStringLiteral("PHYSICS revision")});
        model->setDrawerSearch(QStringLiteral("CAFÉ"));
        QCOMPARE(titles(), QStringList{QStringLiteral("Question")});
        model->setDrawerSearch(QStringLiteral("cafe"));
        QCOMPARE(titles(), QStringList());
        QCOMPARE(model->drawerEmptyText(), QStringLiteral("No matching chats"));
        model->setDrawerSearch(QStringLiteral("new chat")); // the placeholder is never searched
        QCOMPARE(titles(), QStringList());
        model->setDrawerSearch(QStringLiteral(" \n "));
        QCOMPARE(titles().size(), 3);
    }

    void subjectGroupsTakeTheNearestFour()
    {
        ChatWindowWorld world;
        const QStringList subjects{QStringLiteral("Physics"), QStringLiteral("Chemistry"), QStringLiteral("History"),
                                   QStringLiteral("Music"), QStringLiteral("Spanish")};
        for (int i = 0; i < subjects.size(); ++i)
            world.addTask(subjects[i] + QStringLiteral(" task"), subjects[i], i + 1);
        for (int i = 0; i < 6; ++i)
            world.addTask(QStringLiteral("Physics extra %1").arg(i), QStringLiteral("Physics"), 10 + i);
        world.addTask(QStringLiteral("Undated chore"), QString());
        world.addTask(QStringLiteral("Planned read"), QStringLiteral("Music"), std::nullopt, 0);
        QVERIFY(world.chat.load());
        QVERIFY(world.show(QStringLiteral("hasFloatingActions: true")));
        AIChatWindowModel *model = world.model();
        const auto groups = [model] {
            QStringList list;
            for (const QVariant &group : model->subjectGroups()) {
                QStringList tasks;
                for (const QVariant &task : group.toMap().value("tasks").toList())
                    tasks.append(task.toMap().value("title").toString());
                list.append(group.toMap().value("subject").toString() + u':' + tasks.join(u','));
            }
            return list;
        };
        QCOMPARE(groups(), (QStringList{QStringLiteral("Music:Planned read,Music task"),
                                        QStringLiteral("Physics:Physics task,Physics extra 0,Physics extra 1,Physics extra 2"),
                                        QStringLiteral("Chemistry:Chemistry task"), QStringLiteral("History:History task")}));
        model->setDrawerSearch(QStringLiteral("general"));
        QCOMPARE(groups(), QStringList{QStringLiteral("General:Undated chore")});
        model->setDrawerSearch(QStringLiteral("span"));
        QCOMPARE(groups(), QStringList{QStringLiteral("Spanish:Spanish task")});
        model->setDrawerSearch(QStringLiteral("nothing like it"));
        QVERIFY(model->subjectGroups().isEmpty());
    }

    void sourcesOpenOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("openable");
        QTest::newRow("https") << "https://example.org/cells" << true;
        QTest::newRow("http upper-case scheme") << "HTTP://example.org" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no host") << "https:///path" << false;
        QTest::newRow("not a url") << "see the textbook" << false;
    }
    void sourcesOpenOnlyWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, openable);
        QCOMPARE(AIChatWindowModel::isOpenableSource(url), openable);
    }

    void privacyNoteNamesWhereDataGoes()
    {
        ChatWindowWorld world;
        QVERIFY(world.show());
        QVERIFY(world.model()->privacyNote().startsWith(QStringLiteral("All processing stays on this computer.")));
        world.chat.backends.useRemote(QStringLiteral("https://api.example.com/v1"));
        QCOMPARE(world.model()->privacyNote(),
                 QStringLiteral("Messages and the task JSON you choose to share are sent to Loopback (api.example.com)."));
    }
};

TINDREL_TEST_MAIN(tst_aichatwindow)
#include "tst_aichatwindow.moc"
