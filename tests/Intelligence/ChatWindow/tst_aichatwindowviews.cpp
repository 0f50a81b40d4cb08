// The chat window drawn with a conversation: a streamed reply with its reasoning, a finished reply
// with web sources, the composer with an attachment, in both appearances and both languages.
#include "ChatWindowWorld.h"
#include "AppearanceRows.h"
#include "TestMain.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>

Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ChatWindowPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_IntelligencePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ReplyPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)

namespace {

/** The items drawn under `root`, walked through the item tree (list delegates have no object parent). */
QList<QQuickItem *> shownItems(QQuickItem *root)
{
    QList<QQuickItem *> items;
    if (!root->isVisible())
        return items;
    items.append(root);
    for (QQuickItem *child : root->childItems())
        items.append(shownItems(child));
    return items;
}

QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> items;
    for (QQuickItem *item : shownItems(root))
        if (item->objectName() == name)
            items.append(item);
    return items;
}

QStringList shownTexts(QQuickItem *root)
{
    QStringList texts;
    for (QQuickItem *item : shownItems(root))
        if (item->inherits("QQuickText"))
            texts.append(item->property("text").toString());
    return texts;
}

} // namespace

class tst_aichatwindowviews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR)); }

    void conversationWithStreamedReplyAndSources_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("locale");
        for (const char *locale : {"en", "zh_CN"}) {
            QTest::newRow(qPrintable(QStringLiteral("light-%1").arg(QLatin1String(locale)))) << false << QString::fromLatin1(locale);
            QTest::newRow(qPrintable(QStringLiteral("dark-%1").arg(QLatin1String(locale)))) << true << QString::fromLatin1(locale);
        }
    }
    void conversationWithStreamedReplyAndSources()
    {
        QFETCH(bool, dark);
        QFETCH(QString, locale);
        const bool chinese = locale == u"zh_CN";
        QTranslator translator;
        const QLocale previousLocale;
        if (chinese) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/tindrel_zh_CN.qm")));
            QCoreApplication::installTranslator(&translator);
            QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        }
        const auto untranslate = qScopeGuard([&] {
            QCoreApplication::removeTranslator(&translator);
            QLocale::setDefault(previousLocale);
        });

        ChatWindowWorld world;
        AIExternalAPIProfile profile = world.chat.backends.useRemote(QStringLiteral("https://api.deepseek.com/v1"), QString(),
                                                                      AIExternalAPIPreset::deepSeek, QStringLiteral("deepseek-chat"));
        world.addTask(chinese ? QStringLiteral("细胞呼吸实验报告") : QStringLiteral("Cell respiration lab report"), QStringLiteral("Biology HL"), 2);
        world.addTask(chinese ? QStringLiteral("历史论文提纲") : QStringLiteral("History essay outline"), QStringLiteral("History SL"), 4);
        QVERIFY(world.chat.load());

        AIChatThread thread;
        thread.customTitle = chinese ? QStringLiteral("细胞呼吸复习") : QStringLiteral("Cell respiration revision");
        AIChatMessage question = AIChatMessage::make(AIChatMessage::Role::user,
            chinese ? QStringLiteral("有氧呼吸的三个阶段是什么？") : QStringLiteral("What are the three stages of aerobic respiration?"));
        AIChatMessage answer = AIChatMessage::make(AIChatMessage::Role::assistant,
            chinese ? QStringLiteral("有氧呼吸分为糖酵解、克雷布斯循环和电子传递链三个阶段。")
                    : QStringLiteral("Aerobic respiration has three stages: glycolysis, the Krebs cycle and the electron transport chain."));
        answer.sources = QList<AIWebSource>{
            {QStringLiteral("Cellular respiration"), QStringLiteral("https://example.org/respiration"), QString(), QStringLiteral("Example Encyclopedia")},
            {QStringLiteral("Krebs cycle notes"), QStringLiteral("javascript:alert(1)"), QString(), QStringLiteral("Study Notes")}};
        AIChatMessage followUp = AIChatMessage::make(AIChatMessage::Role::user,
            chinese ? QStringLiteral("那 ATP 产量呢？") : QStringLiteral("And how much ATP does each stage make?"));
        thread.messages = {question, answer, followUp};
        world.chat.session.setThreads({thread});
        world.chat.session.select(thread.id);

        QVERIFY(world.show(QStringLiteral("userName: \"Mia\""), dark, {820, 700}));
        // A reply in progress for the open conversation, streamed through the session.
        world.chat.answering.decision = {};
        world.chat.session.send(chinese ? QStringLiteral("继续") : QStringLiteral("Go on"), QString(), AIWebSearchMode::off);
        QTRY_VERIFY(world.chat.answering.onPartial);
        world.chat.answering.onPartialReasoning(QStringLiteral("Count per glucose molecule."));
        world.chat.answering.onPartial(chinese ? QStringLiteral("每分子葡萄糖：糖酵解净得 2 个 ATP，")
                                               : QStringLiteral("Per glucose: glycolysis nets 2 ATP, the Krebs cycle 2 ATP,"));
        QTRY_VERIFY(world.find("streamingBubble")->isVisible());
        world.model()->setDraft(chinese ? QStringLiteral("请举例说明") : QStringLiteral("Give an example"));
        QCoreApplication::processEvents();
        QTest::qWait(50);

        QCOMPARE(world.find("headerTitle")->property("text").toString(), thread.customTitle.value());
        QCOMPARE(visibleNamed(world.root, QStringLiteral("sourceChip")).size(), 2);
        QCOMPARE(visibleNamed(world.root, QStringLiteral("sourcesStrip")).size(), 1);
        const QStringList texts = shownTexts(world.root);
        QVERIFY(texts.contains(chinese ? QStringLiteral("参考来源") : QStringLiteral("Sources")));
        QVERIFY(texts.contains(QStringLiteral("Example Encyclopedia")));
        QVERIFY(texts.contains(chinese ? QStringLiteral("生成中…") : QStringLiteral("Generating…")));
        QVERIFY(texts.contains(QStringLiteral("DeepSeek Chat")) || texts.join(u' ').contains(QStringLiteral("DeepSeek Chat")));
        QVERIFY(world.find("sendButton")->isEnabled()); // the stop control

        const QImage image = world.view->grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(QStringLiteral("chat-%1-%2.png").arg(locale, dark ? QStringLiteral("dark") : QStringLiteral("light")))));
        world.chat.answering.release(QStringLiteral("done"));
        QTRY_VERIFY(!world.chat.session.replying());
    }

    void emptyStateAndFloatingSidebar_data() { addAppearanceRows(); }
    void emptyStateAndFloatingSidebar()
    {
        QFETCH(bool, dark);
        ChatWindowWorld world;
        world.addTask(QStringLiteral("Physics IA draft"), QStringLiteral("Physics HL"), 1);
        world.addTask(QStringLiteral("Spanish oral"), QStringLiteral("Spanish B"), 3);
        world.addTask(QStringLiteral("Maths problem set"), QStringLiteral("Mathematics AA HL"), 5);
        world.addTask(QStringLiteral("TOK reflection"), QString(), 7);
        QVERIFY(world.chat.load());
        QVERIFY(world.show(QStringLiteral("userName: \"Mia\"; hasFloatingActions: true"), dark, {720, 620}));
        QVERIFY(world.find("emptyState")->isVisible());
        QCOMPARE(world.find("greeting")->property("text").toString(), QStringLiteral("Hi, Mia"));
        QCOMPARE(world.find<QObject>("researchChips")->property("count").toInt(), 3);
        QImage image = world.view->grabWindow();
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-empty-floating-%1.png").arg(dark ? "dark" : "light"))));

        world.root->setProperty("showsFloatingSidebar", true);
        QTest::qWait(400);
        QVERIFY(world.find("sidebarPanel")->isVisible());
        QVERIFY(world.find("subjectGroups")->isVisible());
        QCOMPARE(world.find("drawerEmpty")->property("text").toString(), QStringLiteral("No conversations yet"));
        image = world.view->grabWindow();
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-sidebar-%1.png").arg(dark ? "dark" : "light"))));
    }

    void composerPopups_data() { addAppearanceRows(); }
    void composerPopups()
    {
        QFETCH(bool, dark);
        ChatWindowWorld world;
        AIExternalAPIProfile profile = world.chat.backends.useRemote(QStringLiteral("https://api.openai.com/v1"), QString(),
                                                                      AIExternalAPIPreset::deepSeek, QStringLiteral("deepseek-chat"));
        world.addTask(QStringLiteral("Chemistry lab"), QStringLiteral("Chemistry SL"), 2);
        QVERIFY(world.chat.load());
        QVERIFY(world.show(QString(), dark, {820, 700}));
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        const auto click = [&](const char *name) {
            QQuickItem *item = world.find(name);
            QTest::mouseClick(world.view.get(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
            QTest::qWait(150);
        };
        for (const char *button : {"modelPicker", "webSearchButton", "contextBadge", "statisticsPill"}) {
            click(button);
            const QImage image = world.view->grabWindow();
            QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                   .filePath(QStringLiteral("chat-popup-%1-%2.png").arg(QLatin1String(button), suffix))));
            click(button);
        }
        // The thinking chips of the open profile act on the store; the capsule follows.
        QVERIFY(shownTexts(world.root).join(u' ').contains(QStringLiteral("DeepSeek Chat")));
        world.model()->chooseProfileThinking(profile.id.toString(QUuid::WithoutBraces), QStringLiteral("max"));
        QCOMPARE(world.chat.backends.store->profiles().first().thinking, AIExternalThinking::max);
    }
};

TINDREL_TEST_MAIN(tst_aichatwindowviews)
#include "tst_aichatwindowviews.moc"
