// The chat window drawn with a conversation: a streamed reply with its reasoning, a finished reply
// with web sources, the composer with an attachment, in both appearances and both languages.
#include "ChatWindowWorld.h"
#include "AppearanceRows.h"
#include "EventLoopWait.h"
#include "TestMain.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <QtTest/QSignalSpy>

#include "Theme/TindrelLocalization.h"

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

/** Every item under `root` named `name`, drawn or not, in the item tree's order. */
QList<QQuickItem *> namedItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> items;
    if (root->objectName() == name)
        items.append(root);
    for (QQuickItem *child : root->childItems())
        items.append(namedItems(child, name));
    return items;
}

/** The text edit a reply's block shows its text in. */
QQuickItem *blockEdit(QQuickItem *block)
{
    for (QQuickItem *child : block->childItems()) {
        if (child->inherits("QQuickTextEdit"))
            return child;
        if (QQuickItem *edit = blockEdit(child))
            return edit;
    }
    return nullptr;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

/** Whether `inner` lies within `outer`, give or take half a point of rounding. */
bool inside(const QRectF &inner, const QRectF &outer)
{
    return outer.adjusted(-0.5, -0.5, 0.5, 0.5).contains(inner);
}

/** The controls of the composer's bottom bar, left to right (the nested group taken apart). */
QList<QQuickItem *> barControls(QQuickItem *bar)
{
    QList<QQuickItem *> controls;
    for (QQuickItem *child : bar->childItems()) {
        if (!child->isVisible() || child->width() <= 0)
            continue;
        if (child->inherits("QQuickRowLayout")) {
            controls.append(barControls(child));
            continue;
        }
        if (child->objectName().isEmpty() && !child->inherits("QQuickAbstractButton"))
            continue; // a spacer
        controls.append(child);
    }
    return controls;
}

/** Shows a popup-opening control by clicking it as the student would. */
void click(ChatWindowWorld &world, QQuickItem *item)
{
    // The press and release redraw the control: once that frame is out, the popup it opens or closes is in place.
    QSignalSpy frames(world.view.get(), &QQuickWindow::frameSwapped);
    QTest::mouseClick(world.view.get(), Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    (void)EventLoopWait::until([&] { return frames.count() > 0; }, 1000);
}

/** Installs the Chinese catalogue and locale for the scope when `chinese`. */
struct Language
{
    QTranslator translator;
    QLocale previous;
    bool installed = false;
    explicit Language(bool chinese)
    {
        if (!chinese)
            return;
        installed = translator.load(QStringLiteral(":/i18n/tindrel_zh_CN.qm"));
        QCoreApplication::installTranslator(&translator);
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        TindrelLocalization::setUiLanguagesOverride(QStringList{QStringLiteral("zh-CN")});
    }
    ~Language()
    {
        if (!installed)
            return;
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(previous);
        TindrelLocalization::setUiLanguagesOverride(std::nullopt);
    }
};

void addLanguageAndAppearanceRows()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("chinese");
    for (bool chinese : {false, true})
        for (bool dark : {false, true})
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(chinese ? u"zh" : u"en", dark ? u"dark" : u"light"))) << dark << chinese;
}


/** The relative luminance of a colour, as contrast ratios are worked out. */
double luminance(QColor color)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

/**
 * The contrast of a text as drawn: its backdrop is the commonest luminance inside its box (most of a
 * line of text is ground), its ink the pixel that stands furthest from that ground.
 */
double drawnContrast(const QImage &image, const QRect &box)
{
    QList<double> levels;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            levels.append(luminance(image.pixelColor(x, y)));
    if (levels.isEmpty())
        return 0;
    std::sort(levels.begin(), levels.end());
    const double ground = levels.at(levels.size() / 2);
    const double ink = std::abs(levels.first() - ground) > std::abs(levels.last() - ground) ? levels.first() : levels.last();
    return (std::max(ground, ink) + 0.05) / (std::min(ground, ink) + 0.05);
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
        const Language language(chinese);
        QVERIFY(language.installed == chinese);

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
        LOOP_TRY_VERIFY(world.chat.answering.onPartial);
        world.chat.answering.onPartialReasoning(QStringLiteral("Count per glucose molecule."));
        world.chat.answering.onPartial(chinese ? QStringLiteral("每分子葡萄糖：糖酵解净得 2 个 ATP，")
                                               : QStringLiteral("Per glucose: glycolysis nets 2 ATP, the Krebs cycle 2 ATP,"));
        LOOP_TRY_VERIFY(world.find("streamingBubble")->isVisible());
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
        QVERIFY(texts.contains(chinese ? QStringLiteral("智能联网") : QStringLiteral("Auto Search")));

        // Each short question sits on one line in a bubble at the trailing edge, clear of the replies.
        const QList<QQuickItem *> userTexts = visibleNamed(world.root, QStringLiteral("userText"));
        QCOMPARE(userTexts.size(), 3);
        QRectF previousBottom;
        for (QQuickItem *text : userTexts) {
            QCOMPARE(text->property("lineCount").toInt(), 1);
            QQuickItem *fill = text->parentItem()->parentItem();
            const QRectF bubble = sceneRect(fill);
            const QRectF row = sceneRect(fill->parentItem());
            QVERIFY2(qAbs(bubble.right() - row.right()) < 1 && bubble.width() > 40 && bubble.left() >= row.left() + 36,
                     qPrintable(QStringLiteral("bubble at %1,%2 %3 wide").arg(bubble.x()).arg(bubble.y()).arg(bubble.width())));
            QVERIFY(bubble.top() >= previousBottom.bottom());
            previousBottom = bubble;
        }

        const QImage image = world.view->grabWindow();
        QVERIFY(!image.isNull());
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(QStringLiteral("chat-%1-%2.png").arg(locale, dark ? QStringLiteral("dark") : QStringLiteral("light")))));
        world.chat.answering.release(QStringLiteral("done"));
        LOOP_TRY_VERIFY(!world.chat.session.replying());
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
        LOOP_TRY_COMPARE(world.find("sidebarPanel")->x(), 8.0); // slid in
        QVERIFY(world.find("sidebarPanel")->isVisible());
        QVERIFY(world.find("subjectGroups")->isVisible());
        QCOMPARE(world.find("drawerEmpty")->property("text").toString(), QStringLiteral("No conversations yet"));
        QVERIFY(world.find("expandButton")->isVisible());
        image = world.view->grabWindow();
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-sidebar-%1.png").arg(dark ? "dark" : "light"))));
    }

    // A fresh home, no model installed and no service added: Send answers in the conversation with
    // why nothing can reply and the two ways forward, each opening its place; the question stays.
    void freshHomeSaysWhyAndOffersTheWaysForward_data() { addAppearanceRows(); }
    void freshHomeSaysWhyAndOffersTheWaysForward()
    {
        QFETCH(bool, dark);
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show({}, dark, {720, 560}));
        QVERIFY(!world.find("setupCard")->isVisible());
        world.type(QStringLiteral("What is osmosis?"));
        QVERIFY(world.sendEnabled());
        world.pressReturn();
        QVERIFY(world.chat.answering.calls.isEmpty());
        LOOP_TRY_VERIFY(world.find("setupCard")->isVisible());
        QVERIFY(world.find("emptyState")->isVisible());
        QCOMPARE(world.find("setupPromptText")->property("text").toString(),
                 QStringLiteral("No model is set up yet, so nothing can answer. Add a model folder from this computer, "
                                "or add a chat service with its address and key."));
        QCOMPARE(world.input()->property("text").toString(), QStringLiteral("What is osmosis?"));
        QQuickItem *addService = world.find("addServiceButton");
        QQuickItem *addFolder = world.find("addModelFolderButton");
        QVERIFY(addService->isVisible() && addFolder->isVisible());
        QVERIFY(inside(sceneRect(addService), QRectF(QPointF(), QSizeF(world.view->size()))));
        QImage image = world.view->grabWindow();
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-fresh-home-%1.png").arg(dark ? "dark" : "light"))));

        // Add Service opens the local-model settings with the add-service sheet over them.
        QObject *sheet = world.root->findChild<QObject *>(QStringLiteral("modelSheet"));
        QVERIFY(sheet);
        click(world, addService);
        LOOP_TRY_VERIFY(sheet->property("opened").toBool());
        auto *page = sheet->property("contentItemLoaded").value<QQuickItem *>();
        QVERIFY(page);
        // The sheet takes its ideal size where the window has room (20 around it), and no less
        // than its minimum, which the settings page inside it fits, where the window has none.
        QCOMPARE(QSizeF(sheet->property("width").toReal(), sheet->property("height").toReal()), QSizeF(600, 480));
        world.view->resize(560, 420);
        LOOP_TRY_COMPARE(QSizeF(sheet->property("width").toReal(), sheet->property("height").toReal()), QSizeF(520, 380));
        world.view->resize(480, 360);
        LOOP_TRY_COMPARE(QSizeF(sheet->property("width").toReal(), sheet->property("height").toReal()), QSizeF(500, 380));
        QCOMPARE_GE(page->width(), 500);
        world.view->resize(720, 560);
        LOOP_TRY_COMPARE(sheet->property("width").toReal(), 600.0);
        QObject *editor = page->findChild<QObject *>(QStringLiteral("profileEditorSheet"));
        QVERIFY(editor);
        LOOP_TRY_VERIFY(editor->property("opened").toBool());
        QMetaObject::invokeMethod(editor, "close");
        QMetaObject::invokeMethod(sheet, "close");
        LOOP_TRY_VERIFY(!sheet->property("visible").toBool());

        // Add Model Folder opens the same settings (their folder import needs the catalogue,
        // which this window's world has none of).
        click(world, addFolder);
        LOOP_TRY_VERIFY(sheet->property("opened").toBool());
        QVERIFY(sheet->property("contentItemLoaded").value<QQuickItem *>());
        QMetaObject::invokeMethod(sheet, "close");
        LOOP_TRY_VERIFY(!sheet->property("visible").toBool());

        // Once a service is there, the prompt goes and the question can be sent.
        world.chat.backends.useRemote(QStringLiteral("http://127.0.0.1:9/v1"));
        LOOP_TRY_VERIFY(!world.find("setupCard")->isVisible());
    }

    // The floating panel lies on black glass whatever the desktop's theme: every text of a reply,
    // its reasoning, headings, lists, quotes, tables and code, is drawn light on it.
    void floatingPanelTextReadsOnItsGlass_data() { addAppearanceRows(); }
    void floatingPanelTextReadsOnItsGlass()
    {
        QFETCH(bool, dark);
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        AIChatThread thread;
        thread.customTitle = QStringLiteral("Projectile motion");
        AIChatMessage answer = AIChatMessage::make(AIChatMessage::Role::assistant, QStringLiteral(
            "# Projectile motion\nA ball is thrown at **20 m/s**; see [the notes](https://example.org/notes).\n\n"
            "## Steps\n- Split the velocity\n1. Find the time of flight\n\n> Air resistance is ignored here.\n\n"
            "| Quantity | Value |\n|:--|--:|\n| Speed | 20 m/s |\n| Range | 35.3 m |\n\n"
            "```json\n{\"range\":35.3}\n```\nThat is the whole method."));
        answer.reasoning = QStringLiteral("Split the motion into its parts.");
        thread.messages = {AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("How far does the ball go?")), answer};
        world.chat.session.setThreads({thread});
        world.chat.session.select(thread.id);
        QVERIFY(world.show(QStringLiteral("userName: \"Mia\"; hasFloatingActions: true"), dark, {560, 900}));
        auto *list = world.find("messageList");
        LOOP_TRY_VERIFY(list->property("count").toInt() == 2);
        QCoreApplication::processEvents();
        const QImage image = world.view->grabWindow().convertToFormat(QImage::Format_RGB32);
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-floating-reply-%1.png").arg(dark ? "dark" : "light"))));

        const QRect shown = sceneRect(list).toAlignedRect().intersected(image.rect());
        int checked = 0;
        for (QQuickItem *item : shownItems(list)) {
            if (!(item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) || item->property("text").toString().trimmed().isEmpty())
                continue;
            const QRect box = sceneRect(item).toAlignedRect().intersected(shown);
            if (box.width() < 4 || box.height() < 4)
                continue;
            const double contrast = drawnContrast(image, box);
            QVERIFY2(contrast >= 3.0, qPrintable(QStringLiteral("\"%1\" drawn at contrast %2").arg(item->property("text").toString().left(40)).arg(contrast)));
            ++checked;
        }
        QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));
    }

    // A follow-up and its streaming reply stay on screen while tokens arrive: the bubbles already
    // drawn are never made again per token (that left the list blank past them for seconds).
    void aFollowUpStaysShownWhileItsReplyStreams()
    {
        ChatWindowWorld world;
        world.chat.backends.useRemote(QStringLiteral("https://api.deepseek.com/v1"), QString(), AIExternalAPIPreset::deepSeek,
                                      QStringLiteral("deepseek-chat"));
        QVERIFY(world.chat.load());
        AIChatThread thread;
        thread.customTitle = QStringLiteral("Osmosis");
        thread.messages = {AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("What is osmosis?")),
                           AIChatMessage::make(AIChatMessage::Role::assistant, QStringLiteral("Water moving across a membrane. ").repeated(30))};
        world.chat.session.setThreads({thread});
        world.chat.session.select(thread.id);
        QVERIFY(world.show(QStringLiteral("userName: \"Mia\""), false, {720, 560}));
        world.chat.answering.decision = {};
        world.model()->setDraft(QStringLiteral("And in plant cells?"));
        world.model()->send();
        LOOP_TRY_VERIFY(world.chat.answering.onPartial);
        QQuickItem *list = world.find("messageList");
        LOOP_TRY_COMPARE(visibleNamed(list, QStringLiteral("userText")).size(), 2);
        const QList<QQuickItem *> before = visibleNamed(list, QStringLiteral("userText"));
        QString partial;
        for (int token = 0; token < 40; ++token) {
            partial += QStringLiteral("Plant cells take water in by osmosis. ");
            world.chat.answering.onPartial(partial);
            QCoreApplication::processEvents();
        }
        LOOP_TRY_VERIFY(world.find("streamingBubble")->isVisible());
        QCOMPARE(visibleNamed(list, QStringLiteral("userText")), before);
        // The follow-up or its reply is in view: the list is never scrolled past what it holds.
        LOOP_TRY_VERIFY(sceneRect(list).intersects(sceneRect(world.find("streamingBubble"))));
        world.chat.answering.release(QStringLiteral("done"));
        LOOP_TRY_VERIFY(!world.chat.session.replying());
    }

    // A reply far longer than the window, streaming and then finished: every block is made with
    // its text and keeps its place while chunks arrive, but only the blocks near the list's view
    // are drawn (drawing them all made each chunk cost more as the reply grew). Whatever is in
    // view is drawn, wherever the list is scrolled.
    void aLongReplyDrawsTheBlocksInViewOnly_data() { addAppearanceRows(); }
    void aLongReplyDrawsTheBlocksInViewOnly()
    {
        QFETCH(bool, dark);
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show(QStringLiteral("userName: \"Mia\""), dark, {720, 560}));
        world.chat.answering.decision = {};
        world.chat.session.send(QStringLiteral("Tell me everything"), QString(), AIWebSearchMode::off);
        LOOP_TRY_VERIFY(world.chat.answering.onPartial);
        QQuickItem *list = world.find("messageList");
        QQuickItem *bubble = world.find("streamingBubble");
        const auto squeezed = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
        // What the student sees: the whole reply in the blocks, every block in view drawn with its
        // text, and the blocks far out of sight holding no laid-out text at all.
        const auto checkShown = [&](QQuickItem *under, const QString &text) {
            const QList<QQuickItem *> blocks = namedItems(under, QStringLiteral("block-prose"));
            QString shown;
            int made = 0;
            for (QQuickItem *block : blocks) {
                shown += block->property("blockText").toString();
                QQuickItem *edit = blockEdit(block);
                if (sceneRect(block).intersects(sceneRect(list))
                    && (!edit || !edit->isVisible() || edit->property("text").toString() != block->property("blockText").toString()))
                    return false;
                made += edit ? 1 : 0;
            }
            return squeezed(shown) == squeezed(text) && made > 0 && made < blocks.size();
        };
        // One paragraph without a break, as a service that never stops sends it.
        const QString chunk = QStringLiteral("and more words ");
        QString text = chunk.repeated(3000);
        world.chat.answering.onPartial(text);
        LOOP_TRY_VERIFY(bubble->isVisible());
        LOOP_TRY_VERIFY(checkShown(bubble, text));
        const QList<QQuickItem *> blocks = namedItems(bubble, QStringLiteral("block-prose"));
        QVERIFY(blocks.size() >= 8);
        QList<QPointer<QQuickItem>> kept(blocks.begin(), blocks.end() - 1);
        for (int i = 0; i < 30; ++i) {
            text += chunk;
            world.chat.answering.onPartial(text);
            QCoreApplication::processEvents();
        }
        // The list follows the reply's end (once the blocks let go out of sight have settled); the
        // blocks before the growing one are the same items.
        LOOP_TRY_VERIFY(checkShown(bubble, text)
                        && sceneRect(list).intersects(sceneRect(namedItems(bubble, QStringLiteral("block-prose")).last())));
        QVERIFY(!blockEdit(blocks.first()));
        const QList<QQuickItem *> after = namedItems(bubble, QStringLiteral("block-prose"));
        for (qsizetype i = 0; i < kept.size(); ++i)
            QCOMPARE(after.value(i), kept.at(i).data());
        const QString name = dark ? QStringLiteral("dark") : QStringLiteral("light");
        QVERIFY(world.view->grabWindow().save(
            QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-long-streaming-%1.png").arg(name))));

        // Finished, the reply is a message of the list, drawn the same way at its end and at its top.
        world.chat.answering.release(text);
        LOOP_TRY_VERIFY(!world.chat.session.replying());
        LOOP_TRY_VERIFY(checkShown(list, text));
        QMetaObject::invokeMethod(list, "positionViewAtBeginning");
        LOOP_TRY_VERIFY(checkShown(list, text));
        QVERIFY(blockEdit(namedItems(list, QStringLiteral("block-prose")).first())->isVisible());
        QVERIFY(world.view->grabWindow().save(
            QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-long-finished-top-%1.png").arg(name))));
    }

    void composerBarNeverOverlaps_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("dark");
        for (const char *form : {"plain", "workspace", "floating"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1-light").arg(QLatin1String(form)))) << QString::fromLatin1(form) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1-dark").arg(QLatin1String(form)))) << QString::fromLatin1(form) << true;
        }
    }
    void composerBarNeverOverlaps()
    {
        QFETCH(QString, form);
        QFETCH(bool, dark);
        ChatWindowWorld world;
        // A long profile name and a long model title: the widest capsule the picker draws.
        world.chat.backends.useRemote(QStringLiteral("https://api.deepseek.com/v1"), QString(), AIExternalAPIPreset::deepSeek,
                                      QStringLiteral("deepseek-reasoner"));
        world.addTask(QStringLiteral("Chemistry lab"), QStringLiteral("Chemistry SL"), 2);
        QVERIFY(world.chat.load());
        const QString properties = form == u"workspace" ? QStringLiteral("hasDrawerToggle: true; hasPlanningSwitch: true")
                                 : form == u"floating"  ? QStringLiteral("hasFloatingActions: true; userName: \"Mia\"")
                                                        : QString();
        QVERIFY(world.show(properties, dark, {772, 600}));
        QQuickItem *composer = world.root->property("composerItem").value<QQuickItem *>();
        QQuickItem *bar = world.find("composerBottomBar");
        // Every width the window allows, from the floating panel's narrowest (350) up, across each point where a part drops out.
        for (int width : {740, 640, 560, 559, 500, 420, 419, 380, 360, 359, 318}) {
            // The frame drawn at the new size comes after every layout pass it needed (titles elided).
            QSignalSpy frames(world.view.get(), &QQuickWindow::frameSwapped);
            world.root->parentItem()->setSize(QSizeF(width + 32, 600));
            world.view->resize(width + 32, 600);
            LOOP_TRY_COMPARE(qRound(composer->width()), width);
            LOOP_TRY_VERIFY(!frames.isEmpty());
            // A title that elides changes its own width, which lays the bar out once more on a later
            // frame: the checks below hold once that settles.
            const auto spills = [&] {
                for (QQuickItem *control : barControls(bar))
                    for (QQuickItem *part : shownItems(control))
                        if ((part->inherits("QQuickText") || part->inherits("SymbolImage") || part->inherits("QQuickCanvasItem"))
                            && !inside(sceneRect(part), sceneRect(control)))
                            return true;
                return false;
            };
            (void)EventLoopWait::until([&] { return !spills(); }, 2000);
            const QList<QQuickItem *> controls = barControls(bar);
            const QStringList names = [&] {
                QStringList list;
                for (QQuickItem *control : controls)
                    list.append(control->objectName());
                return list;
            }();
            QCOMPARE(names.contains(QStringLiteral("statisticsPill")), width >= 560);
            // The badge gives way before the chips would cut their labels, and always below 420.
            const bool badgeFits = composer->property("showsContextBadge").toBool();
            QCOMPARE(names.contains(QStringLiteral("contextBadge")), badgeFits);
            if (width < 420 || width >= 640)
                QCOMPARE(badgeFits, width >= 640);
            QCOMPARE(names.first(), QStringLiteral("attachButton"));
            QCOMPARE(names.last(), QStringLiteral("sendButton"));
            const QRectF barRect = sceneRect(bar);
            QVERIFY2(inside(barRect, sceneRect(composer)), qPrintable(QStringLiteral("the bar leaves the composer at %1").arg(width)));
            for (qsizetype i = 0; i < controls.size(); ++i) {
                const QRectF rect = sceneRect(controls[i]);
                QVERIFY2(inside(rect, barRect), qPrintable(QStringLiteral("%1 leaves the bar at %2").arg(names[i]).arg(width)));
                for (qsizetype j = i + 1; j < controls.size(); ++j)
                    QVERIFY2(!rect.intersected(sceneRect(controls[j])).adjusted(0.5, 0.5, -0.5, -0.5).isValid(),
                             qPrintable(QStringLiteral("%1 overlaps %2 at %3").arg(names[i], names[j]).arg(width)));
                // Nothing a control draws (symbols, titles, the ring) spills out of it.
                for (QQuickItem *part : shownItems(controls[i]))
                    if (part->inherits("QQuickText") || part->inherits("SymbolImage") || part->inherits("QQuickCanvasItem"))
                        QVERIFY2(inside(sceneRect(part), rect),
                                 qPrintable(QStringLiteral("a part of %1 spills out at %2: %3 at %4,%5 %6×%7 in %8,%9 %10×%11")
                                                .arg(names[i]).arg(width).arg(QString::fromLatin1(part->metaObject()->className()))
                                                .arg(sceneRect(part).x()).arg(sceneRect(part).y()).arg(sceneRect(part).width()).arg(sceneRect(part).height())
                                                .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
            }
            const QQuickItem *webTitle = nullptr;
            for (QQuickItem *part : shownItems(world.find("webSearchButton")))
                if (part->objectName() == u"glassTitle")
                    webTitle = part;
            QCOMPARE(webTitle != nullptr, width >= 360);
            if (width == 740 || width == 559 || width == 419 || width == 318) {
                const QImage image = world.view->grabWindow();
                QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                       .filePath(QStringLiteral("chat-composer-%1-%2-%3.png").arg(form).arg(width).arg(dark ? u"dark" : u"light"))));
            }
        }
    }

    void floatingComposerShowsWholeChips_data() { addLanguageAndAppearanceRows(); }
    void floatingComposerShowsWholeChips()
    {
        // The floating panel's compact width with the app's own model: every chip left in the bar
        // shows its whole label; the context modes the bar has no room for are in the + menu.
        QFETCH(bool, dark);
        QFETCH(bool, chinese);
        const Language language(chinese);
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        QVERIFY(world.show(QStringLiteral("hasFloatingActions: true; userName: \"Mia\""), dark, {456, 600}));
        QQuickItem *bar = world.find("composerBottomBar");
        const auto cutTitles = [&] {
            QStringList cut;
            for (QQuickItem *control : barControls(bar))
                for (QQuickItem *part : shownItems(control))
                    if (part->objectName() == u"glassTitle" && part->property("truncated").toBool())
                        cut.append(part->property("text").toString());
            return cut;
        };
        (void)EventLoopWait::until([&] { return cutTitles().isEmpty(); }, 2000);
        QVERIFY2(cutTitles().isEmpty(), qPrintable(cutTitles().join(u", ")));
        QVERIFY(world.find("webSearchButton")->isVisible());
        QVERIFY(world.find("modelPicker")->isVisible());
        QVERIFY(world.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                                  .filePath(QStringLiteral("chat-floating-chips-%1-%2.png")
                                                                .arg(chinese ? u"zh" : u"en", dark ? u"dark" : u"light"))));
        if (world.find("contextBadge")->isVisible())
            return;
        click(world, world.find("attachButton"));
        QList<QQuickItem *> items = visibleNamed(world.view->contentItem(), QStringLiteral("contextMenuItem"));
        QCOMPARE(items.size(), world.model()->contextModes().size());
        QVERIFY(world.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                                                  .filePath(QStringLiteral("chat-floating-context-menu-%1-%2.png")
                                                                .arg(chinese ? u"zh" : u"en", dark ? u"dark" : u"light"))));
        const QString other = world.model()->contextModes().constLast().toMap().value(QStringLiteral("raw")).toString();
        QVERIFY(other != world.model()->contextModeRaw());
        click(world, items.constLast());
        QCOMPARE(world.model()->contextModeRaw(), other);
    }

    void composerPopups_data() { addLanguageAndAppearanceRows(); }
    void composerPopups()
    {
        QFETCH(bool, dark);
        QFETCH(bool, chinese);
        const Language language(chinese);
        ChatWindowWorld world;
        AIExternalAPIProfile profile = world.chat.backends.useRemote(QStringLiteral("https://api.deepseek.com/v1"), QString(),
                                                                      AIExternalAPIPreset::deepSeek, QStringLiteral("deepseek-chat"));
        world.addTask(chinese ? QStringLiteral("化学实验") : QStringLiteral("Chemistry lab"), QStringLiteral("Chemistry SL"), 2);
        QVERIFY(world.chat.load());
        QVERIFY(world.show(QString(), dark, {820, 700}));
        const QString suffix = QStringLiteral("%1-%2").arg(chinese ? u"zh" : u"en", dark ? u"dark" : u"light");
        const auto shot = [&](const QString &name) {
            QVERIFY(world.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-popup-%1-%2.png").arg(name, suffix))));
        };
        const auto popupTexts = [&](const char *name) {
            QQuickItem *popup = world.find<QObject>(name)->property("contentItem").value<QQuickItem *>();
            return popup && popup->isVisible() ? shownTexts(popup) : QStringList();
        };

        // Each control, its popover and texts the popover shows (English, Chinese).
        struct Shown
        {
            const char *button;
            const char *popup;
            QList<std::pair<const char *, const char *>> texts;
        };
        const QList<Shown> popovers{
            {"modelPicker", "modelPickerPopup", {{"Models & Thinking", "模型与思考模式"}, {"Manage…", "管理…"}, {"DeepSeek Reasoner", "DeepSeek Reasoner"}}},
            {"webSearchButton", "webSearchPopup", {{"Web Search", "联网搜索"}, {"Auto Search", "智能联网"}, {"Default", "默认"}}},
            {"contextBadge", "contextPopup", {{"This Conversation", "当前对话"}, {"Pure Chat", "纯净对话"}}},
            {"statisticsPill", "statisticsPopup", {{"Model Usage", "模型用量"}, {"Context Window", "上下文占用"}, {"Open Tasks", "全部未完成任务"}, {"Chemistry lab", "化学实验"}}}};
        for (const Shown &shown : popovers) {
            click(world, world.find(shown.button));
            const QStringList texts = popupTexts(shown.popup);
            // The whole popover shows, however near the window's edge its button sits.
            QQuickItem *card = world.find<QObject>(shown.popup)->property("background").value<QQuickItem *>();
            QVERIFY2(card && inside(sceneRect(card), QRectF(QPointF(0, 0), world.view->size())), shown.popup);
            for (const auto &[english, chinese_] : shown.texts)
                QVERIFY2(texts.contains(QString::fromUtf8(chinese ? chinese_ : english)), shown.popup);
            if (QByteArrayView(shown.popup) == "statisticsPopup") { // the task's date in the language shown
                const QRegularExpression date(chinese ? QStringLiteral("^\\d+月\\d+日$") : QStringLiteral("^[A-Z][a-z]{2} \\d+$"));
                QVERIFY2(std::any_of(texts.begin(), texts.end(), [&](const QString &text) { return date.match(text).hasMatch(); }),
                         qPrintable(texts.join(u'|')));
            }
            if (QByteArrayView(shown.popup) == "modelPickerPopup") {
                QCOMPARE(visibleNamed(world.view->contentItem(), QStringLiteral("profileCard")).size(), 1);
                QCOMPARE(visibleNamed(world.view->contentItem(), QStringLiteral("modelChip")).size(), 4);
            }
            shot(QString::fromLatin1(shown.button));
            click(world, world.find(shown.button));
        }

        // The thinking chips of the open profile act on the store; the capsule follows.
        QVERIFY(shownTexts(world.root).join(u' ').contains(QStringLiteral("DeepSeek Chat")));
        world.model()->chooseProfileThinking(profile.id.toString(QUuid::WithoutBraces), QStringLiteral("max"));
        QCOMPARE(world.chat.backends.store->profiles().first().thinking, AIExternalThinking::max);
    }

    void headerPopovers_data() { addLanguageAndAppearanceRows(); }
    void headerPopovers()
    {
        QFETCH(bool, dark);
        QFETCH(bool, chinese);
        const Language language(chinese);
        ChatWindowWorld world;
        QVERIFY(world.chat.load());
        AIChatThread thread;
        thread.customTitle = chinese ? QStringLiteral("光合作用") : QStringLiteral("Photosynthesis");
        thread.messages = {AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("<b>bold?</b>"))};
        AIChatThread markup;
        markup.customTitle = QStringLiteral("<i>Essay</i> plan");
        markup.messages = {AIChatMessage::make(AIChatMessage::Role::user, QStringLiteral("x"))};
        world.chat.session.setThreads({thread, markup});
        world.chat.session.select(thread.id);
        const QString suffix = QStringLiteral("%1-%2").arg(chinese ? u"zh" : u"en", dark ? u"dark" : u"light");
        const auto shot = [&](const QString &name) {
            QVERIFY(world.view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("chat-header-%1-%2.png").arg(name, suffix))));
        };
        const auto popupTexts = [&](const char *name) {
            QQuickItem *popup = world.find<QObject>(name)->property("contentItem").value<QQuickItem *>();
            return popup && popup->isVisible() ? shownTexts(popup) : QStringList();
        };

        // The plain form: the history popover lists the conversations as written, markup included.
        QVERIFY(world.show(QString(), dark, {720, 560}));
        click(world, world.find("conversationsButton"));
        QStringList texts = popupTexts("historyPopup");
        QVERIFY(texts.contains(chinese ? QStringLiteral("新对话") : QStringLiteral("New Conversation")));
        QVERIFY(texts.contains(QStringLiteral("<i>Essay</i> plan")));
        for (QQuickItem *item : shownItems(world.view->contentItem()))
            if (item->inherits("QQuickText") && item->property("text").toString().contains(u'<'))
                QCOMPARE(item->property("textFormat").toInt(), int(Qt::PlainText));
        shot(QStringLiteral("history"));
        click(world, world.find("conversationsButton"));

        click(world, world.find("conversationActions"));
        texts = popupTexts("conversationActionsPopup");
        QCOMPARE(texts, (QStringList{chinese ? QStringLiteral("重命名…") : QStringLiteral("Rename…"),
                                     chinese ? QStringLiteral("新聊天") : QStringLiteral("New Chat"),
                                     chinese ? QStringLiteral("删除当前对话") : QStringLiteral("Delete Conversation")}));
        shot(QStringLiteral("actions"));

        // Rename starts from the title; a blank one keeps it, a new one replaces it.
        auto *dialog = world.find<QObject>("renameDialog");
        for (const QString &typed : {QStringLiteral("   "), QStringLiteral("Light reactions")}) {
            if (!world.find<QObject>("conversationActionsPopup")->property("opened").toBool())
                click(world, world.find("conversationActions"));
            click(world, visibleNamed(world.view->contentItem(), QStringLiteral("renameRow")).value(0));
            LOOP_TRY_VERIFY(dialog->property("opened").toBool());
            QQuickItem *field = visibleNamed(world.view->contentItem(), QStringLiteral("renameField")).value(0);
            QVERIFY(field);
            QCOMPARE(field->property("text").toString(), world.chat.session.threads().first().title().value_or(QString()));
            auto *footer = dialog->property("footer").value<QQuickItem *>();
            QStringList buttons;
            for (QQuickItem *item : shownItems(footer))
                if (item->inherits("QQuickAbstractButton"))
                    buttons.append(item->property("text").toString());
            QCOMPARE(buttons, (QStringList{chinese ? QStringLiteral("保存") : QStringLiteral("Save"),
                                           chinese ? QStringLiteral("取消") : QStringLiteral("Cancel")}));
            if (typed.trimmed().isEmpty())
                shot(QStringLiteral("rename"));
            field->setProperty("text", typed);
            QMetaObject::invokeMethod(dialog, "accept");
            LOOP_TRY_VERIFY(!dialog->property("opened").toBool());
        }
        QCOMPARE(world.chat.session.threads().first().title(), QStringLiteral("Light reactions"));
        QCOMPARE(world.find("headerTitle")->property("text").toString(), QStringLiteral("Light reactions"));

        click(world, world.find("conversationActions"));
        click(world, visibleNamed(world.view->contentItem(), QStringLiteral("deleteRow")).value(0));
        QCOMPARE(world.chat.session.threads().size(), 1);
        QVERIFY(!world.find<QObject>("conversationActionsPopup")->property("opened").toBool());

        // The floating form: the account popover names the student and the model's state.
        QVERIFY(world.show(QStringLiteral("hasFloatingActions: true; userName: \"Mia\""), dark, {456, 600}));
        click(world, world.find("accountButton"));
        texts = popupTexts("accountPopup");
        QVERIFY(texts.contains(QStringLiteral("Mia")));
        QVERIFY(texts.contains(chinese ? QStringLiteral("Tindrel Mini · 未安装") : QStringLiteral("Tindrel Mini · Not Installed")));
        QVERIFY(texts.contains(chinese ? QStringLiteral("打开 Tindrel 主窗口") : QStringLiteral("Open Main Window")));
        shot(QStringLiteral("account"));

        // A floating host with no main window to open and no size to change offers neither.
        QVERIFY(world.show(QStringLiteral("hasFloatingActions: true; hasOpenMain: false; hasToggleExpand: false; userName: \"\""), dark, {456, 600}));
        click(world, world.find("accountButton"));
        texts = popupTexts("accountPopup");
        QVERIFY(texts.contains(QStringLiteral("Tindrel")));
        QVERIFY(texts.contains(chinese ? QStringLiteral("新聊天") : QStringLiteral("New Chat")));
        QVERIFY(!texts.contains(chinese ? QStringLiteral("打开 Tindrel 主窗口") : QStringLiteral("Open Main Window")));
        click(world, world.find("accountButton"));
        world.root->setProperty("showsFloatingSidebar", true);
        LOOP_TRY_VERIFY(world.find("sidebarPanel")->isVisible());
        QVERIFY(!world.find("expandButton")->isVisible());
    }
};

TINDREL_TEST_MAIN(tst_aichatwindowviews)
#include "tst_aichatwindowviews.moc"
