#include "Intelligence/Reply/AIReplyBlockModel.h"
#include "Intelligence/Reply/AIReplyContentState.h"
#include "Platform/Clock.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include "QmlScene.h"
#include "QmlWarnings.h"
#include "TestMain.h"

Q_IMPORT_QML_PLUGIN(Tindrel_ComponentsPlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_ThemePlugin)
Q_IMPORT_QML_PLUGIN(Tindrel_Intelligence_ReplyPlugin)

namespace {

// A reply with every kind of block, as a model streams it.
const char *const everyBlockReply = R"(<think>internal plan</think># Projectile motion
A ball is thrown at **20 m/s** at an angle of $\theta = 30^\circ$; see [the notes](https://example.test/notes).
Horizontal and vertical motion are *independent*, and `g` stays constant.

## Steps
- Split the velocity: $u_x = u\cos\theta$
- Use \(s = ut + \tfrac{1}{2}at^2\) vertically
1. Find the time of flight
2) Multiply by $u_x$

> Air resistance is ignored here.

| Quantity | 符号 | Value |
|:--|:-:|--:|
| Initial speed | $u$ | 20 m/s |
| Angle | θ | 30° |
| Range | R | 35.3 m |

$$
R = \frac{u^2 \sin 2\theta}{g}
$$

```json
{"range":35.3,"angle":30}
```
---
That is the whole method.)";

/** Opens links the reply view hands to the desktop, so a test sees which targets got through. */
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

// Every item drawn below `root`, through the visual tree (delegates are not QObject children).
QList<QQuickItem *> itemsBelow(QQuickItem *root)
{
    QList<QQuickItem *> items;
    for (QQuickItem *child : root->childItems()) {
        items.append(child);
        items.append(itemsBelow(child));
    }
    return items;
}

QQuickItem *findNamed(QQuickItem *root, const QString &name)
{
    for (QQuickItem *item : itemsBelow(root))
        if (item->objectName() == name)
            return item;
    return nullptr;
}

QList<QQuickItem *> blockItems(QQuickItem *root, const QString &kind)
{
    QList<QQuickItem *> found;
    for (QQuickItem *item : itemsBelow(root))
        if (item->isVisible() && item->objectName() == QStringLiteral("block-") + kind)
            found.append(item);
    return found;
}

// A TextEdit whose text is `text`, among the visible ones below `root`.
QQuickItem *textEditShowing(QQuickItem *root, const QString &text)
{
    for (QQuickItem *item : itemsBelow(root))
        if (item->inherits("QQuickTextEdit") && item->isVisible() && item->property("text").toString() == text)
            return item;
    return nullptr;
}

QPoint centreOfText(QQuickItem *edit, const QString &part)
{
    const int at = int(edit->property("text").toString().indexOf(part));
    QRectF first;
    QMetaObject::invokeMethod(edit, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, at + 1));
    return edit->mapToScene(first.center()).toPoint();
}

} // namespace

class tst_aireplyview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QmlWarnings::install();
        QDir().mkpath(QStringLiteral(TINDREL_RENDER_DIR));
    }
    void init() { QmlWarnings::messages().clear(); }
    void cleanup()
    {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            m_translator.reset();
        }
        const QStringList seen = QmlWarnings::take();
        QVERIFY2(seen.isEmpty(), qPrintable(seen.join(u'\n')));
    }

    void streamed_reply_renders_every_block_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        for (const char *language : {"en", "zh_CN"})
            for (bool dark : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(language), dark ? u"dark" : u"light")))
                    << QString::fromLatin1(language) << dark;
    }
    void streamed_reply_renders_every_block()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        const bool chinese = language != u"en";
        if (chinese) {
            m_translator = std::make_unique<QTranslator>();
            QVERIFY(m_translator->load(QStringLiteral(":/i18n/tindrel_%1.qm").arg(language)));
            QCoreApplication::installTranslator(m_translator.get());
        }
        QQuickItem *root = nullptr;
        auto view = scene(dark, &root, QSize(620, 780));
        QVERIFY(view);
        auto *content = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("content")));
        QVERIFY(content);

        // Stream the reply in 60 chunks, as the chat window passes each partial text on.
        const QString reply = QString::fromUtf8(everyBlockReply);
        const QString reasoning = chinese ? QStringLiteral("先分解速度，再求飞行时间。") : QStringLiteral("Split the velocity first, then find the time of flight.");
        auto *state = content->property("replyState").value<AIReplyContentState *>();
        QVERIFY(state);
        QSignalSpy resets(state->blocks(), &QAbstractItemModel::modelReset);
        // Every change the stream makes to the rows is one a view can follow.
        QAbstractItemModelTester tester(state->blocks(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        for (int chunk = 1; chunk <= 60; ++chunk) {
            content->setProperty("message", QVariantMap{{QStringLiteral("role"), QStringLiteral("assistant")},
                                                        {QStringLiteral("text"), reply.left(reply.size() * chunk / 60)},
                                                        {QStringLiteral("reasoning"), reasoning}});
            QCoreApplication::processEvents();
        }
        QCOMPARE(resets.count(), 0);
        content->setProperty("isReasoningExpanded", true);

        // One view per block of the finished reply, of the right kind, in order.
        const QStringList kinds{"heading", "prose", "heading", "bulletList", "numberedList", "blockquote",
                                "table", "mathBlock", "code", "divider", "prose"};
        QStringList shownKinds;
        const QList<QQuickItem *> children = content->childItems();
        for (QQuickItem *child : children)
            if (child->objectName().startsWith(u"block-"))
                shownKinds.append(child->objectName().mid(6));
        QCOMPARE(shownKinds, kinds);

        // What the reader sees: styled text without Markdown markers, maths as its source, the JSON
        // as written and only indented, and the texts of the interface in the chosen language.
        QVERIFY(textEditShowing(root, QStringLiteral("Projectile motion")));
        QVERIFY(textEditShowing(root, QStringLiteral("A ball is thrown at 20 m/s at an angle of \\theta = 30^\\circ; see the notes.\n"
                                                     "Horizontal and vertical motion are independent, and g stays constant.")));
        QVERIFY(textEditShowing(root, QStringLiteral("Split the velocity: u_x = u\\cos\\theta")));
        QVERIFY(textEditShowing(root, QStringLiteral("R = \\frac{u^2 \\sin 2\\theta}{g}")));
        QVERIFY(textEditShowing(root, QStringLiteral("{\n    \"range\": 35.3,\n    \"angle\": 30\n}")));
        QVERIFY(textEditShowing(root, reasoning));
        QVERIFY(!textEditShowing(root, QStringLiteral("internal plan")));
        auto *codeLabel = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("codeLabel")));
        QVERIFY(codeLabel);
        QCOMPARE(codeLabel->property("text").toString(), QStringLiteral("JSON"));
        const QStringList interfaceTexts = chinese ? QStringList{"深度思考过程", "表格", "公式", "复制"}
                                                   : QStringList{"Thought Process", "Table", "Formula", "Copy"};
        for (const QString &text : interfaceTexts)
            QVERIFY2(shownTexts(root).contains(text), qPrintable(text));

        // The table grid is as wide as its columns.
        auto *grid = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("tableGrid")));
        QVERIFY(grid);
        QCOMPARE(grid->width(), (13 * 7.2 + 28) + 88.0 + 88.0); // "Initial speed" is 13 units

        const QImage image = view->grabWindow();
        QVERIFY(image.save(QDir(QStringLiteral(TINDREL_RENDER_DIR))
                               .filePath(QStringLiteral("reply-%1-%2.png").arg(language, dark ? u"dark" : u"light"))));
        // Every block takes room and follows the one before, 10 apart, inside the window.
        qreal bottom = -10;
        for (QQuickItem *child : children) {
            if (!child->isVisible() || child->height() <= 0)
                continue;
            QCOMPARE(child->y(), bottom + 10);
            bottom = child->y() + child->height();
        }
        QVERIFY(content->mapToScene(QPointF(0, bottom)).y() < view->height());
    }

    void user_message_and_reasoning_visibility_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reasoning");
        QTest::addColumn<bool>("reasoningShown");
        QTest::addColumn<int>("blocks");
        QTest::newRow("user text shown literally") << "user" << "# Title\n- not a list" << "ignored" << false << 0;
        QTest::newRow("no reasoning") << "assistant" << "# Title" << "" << false << 1;
        QTest::newRow("blank reasoning") << "assistant" << "Hi" << " \n\t\n" << false << 1;
        QTest::newRow("reasoning only") << "assistant" << "" << "thinking…" << true << 0;
    }
    void user_message_and_reasoning_visibility()
    {
        QFETCH(QString, role);
        QFETCH(QString, text);
        QFETCH(QString, reasoning);
        QFETCH(bool, reasoningShown);
        QFETCH(int, blocks);
        QQuickItem *root = nullptr;
        auto view = scene(false, &root, QSize(400, 300));
        QVERIFY(view);
        auto *content = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("content")));
        content->setProperty("message", QVariantMap{{QStringLiteral("role"), role}, {QStringLiteral("text"), text},
                                                    {QStringLiteral("reasoning"), reasoning}});
        QCoreApplication::processEvents();
        auto *section = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("reasoning")));
        QCOMPARE(section->isVisible(), reasoningShown);
        auto *userText = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("userText")));
        QCOMPARE(userText->isVisible(), role == u"user");
        if (role == u"user")
            QCOMPARE(userText->property("text").toString(), text);
        int shownBlocks = 0;
        for (QQuickItem *child : content->childItems())
            shownBlocks += child->objectName().startsWith(u"block-") ? 1 : 0;
        QCOMPARE(shownBlocks, blocks);
        // The reasoning starts closed and opens on a click of its label.
        if (reasoningShown) {
            auto *reasoningText = qobject_cast<QQuickItem *>(findNamed(section, QStringLiteral("reasoningText")));
            QVERIFY(!reasoningText->isVisible());
            auto *toggle = qobject_cast<QQuickItem *>(findNamed(section, QStringLiteral("reasoningToggle")));
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, toggle->mapToScene(QPointF(20, toggle->height() / 2)).toPoint());
            QTRY_VERIFY(reasoningText->isVisible());
            QCOMPARE(reasoningText->property("text").toString(), QStringLiteral("thinking…"));
        }
    }

    // The chat window hands its message over as a JavaScript object.
    void message_as_a_javascript_object()
    {
        QQuickItem *root = nullptr;
        auto view = scene(false, &root, QSize(400, 200));
        QVERIFY(view);
        auto *content = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("content")));
        QQmlExpression assign(qmlContext(content), content,
                              QStringLiteral("message = ({ role: 'assistant', text: '**Hi** there', reasoning: 'why' })"));
        assign.evaluate();
        QVERIFY(!assign.hasError());
        QCoreApplication::processEvents();
        QVERIFY(textEditShowing(root, QStringLiteral("Hi there")));
        QVERIFY(findNamed(root, QStringLiteral("reasoning"))->isVisible());
    }

    // A streaming reply handed over as one object whose text and reasoning change in place: each
    // change is followed, the text's alone re-reads the blocks, and an object handed over before
    // is no longer followed once another message takes its place.
    void a_reply_object_that_changes_in_place()
    {
        QQuickItem *root = nullptr;
        auto view = scene(false, &root, QSize(400, 300));
        QVERIFY(view);
        auto *content = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("content")));
        QQmlComponent make(qmlEngine(content));
        make.setData("import QtQml\nQtObject { property string role: 'assistant'; property string text; property string reasoning }",
                     QUrl(QStringLiteral("qrc:/tests/Reply.qml")));
        std::unique_ptr<QObject> reply(make.create());
        QVERIFY2(reply, qPrintable(make.errorString()));
        content->setProperty("message", QVariant::fromValue(reply.get()));
        auto *state = content->property("replyState").value<AIReplyContentState *>();
        QVERIFY(state);
        reply->setProperty("text", QStringLiteral("# Title\nFirst"));
        QCoreApplication::processEvents();
        QCOMPARE(state->blocks()->rowCount(), 2);
        QSignalSpy changed(state->blocks(), &QAbstractItemModel::dataChanged);
        reply->setProperty("reasoning", QStringLiteral("  thinking  "));
        QCoreApplication::processEvents();
        QCOMPARE(state->reasoning(), QStringLiteral("thinking"));
        QVERIFY(findNamed(root, QStringLiteral("reasoning"))->isVisible());
        QCOMPARE(changed.count(), 0);
        reply->setProperty("text", QStringLiteral("# Title\nFirst paragraph"));
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 1);
        QVERIFY(textEditShowing(root, QStringLiteral("First paragraph")));

        content->setProperty("message", QVariantMap{{QStringLiteral("role"), QStringLiteral("assistant")},
                                                    {QStringLiteral("text"), QStringLiteral("The finished reply")}});
        reply->setProperty("text", QStringLiteral("# Another"));
        reply->setProperty("reasoning", QStringLiteral("more"));
        QCoreApplication::processEvents();
        QCOMPARE(state->blocks()->rowCount(), 1);
        QVERIFY(textEditShowing(root, QStringLiteral("The finished reply")));
        QVERIFY(!state->hasReasoning());
    }

    // A streamed chunk that only grows the last block changes that row alone.
    void streaming_changes_only_the_growing_block()
    {
        AIReplyContentState state;
        auto send = [&](const QString &text) {
            state.setMessage(QVariantMap{{QStringLiteral("role"), QStringLiteral("assistant")}, {QStringLiteral("text"), text}});
        };
        QAbstractItemModelTester tester(state.blocks(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        send(QStringLiteral("# Title\nFirst para"));
        QSignalSpy changed(state.blocks(), &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(state.blocks(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(state.blocks(), &QAbstractItemModel::rowsRemoved);
        send(QStringLiteral("# Title\nFirst paragraph"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed[0][0].toModelIndex().row(), 1);
        QCOMPARE(inserted.count(), 0);
        send(QStringLiteral("# Title\nFirst paragraph\n\n- item"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(inserted.count(), 1);
        // A line that turns the last block into another kind replaces that row.
        send(QStringLiteral("# Title\nFirst paragraph\n\n- item\n|a|b|\n|-|-|"));
        send(QStringLiteral("# Title\nFirst paragraph"));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(state.blocks()->rowCount(), 2);
        // Another reply in its place, then none: the rows go without leaving stale ones behind.
        send(QStringLiteral("```\ncode\n```"));
        QCOMPARE(state.blocks()->rowCount(), 1);
        QCOMPARE(state.blocks()->data(state.blocks()->index(0), AIReplyBlockModel::KindRole).toString(), QStringLiteral("code"));
        send(QString());
        QCOMPARE(state.blocks()->rowCount(), 0);
    }

    void copy_buttons_copy_and_confirm_for_a_while()
    {
        ManualClock clock;
        QQuickItem *root = nullptr;
        auto view = scene(false, &root, QSize(560, 640), &clock);
        QVERIFY(view);
        auto *content = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("content")));
        content->setProperty("message", QVariantMap{
            {QStringLiteral("role"), QStringLiteral("assistant")},
            {QStringLiteral("text"), QStringLiteral("|a|b|\n|:-:|--:|\n|x\\|y|1<br>2|\n```JSON\n{\"b\":1,\"a\":2}\n```\n"
                                                    "```json\n{\"b\":\n```\n$$ \\sqrt{x} $$")}});
        QCoreApplication::processEvents();
        // Clicked where the buttons are drawn: the reply placed as a frame shows it.
        view->grabWindow();
        QList<QQuickItem *> buttons;
        for (const QString &kind : {QStringLiteral("table"), QStringLiteral("code"), QStringLiteral("mathBlock")})
            for (QQuickItem *block : blockItems(content, kind))
                for (QQuickItem *item : itemsBelow(block))
                    if (item->inherits("QQuickAbstractButton"))
                        buttons.append(item);
        QCOMPARE(buttons.size(), 4);
        const QStringList expected{QStringLiteral("| a | b |\n| :---: | ---: |\n| x\\|y | 1<br>2 |"),
                                   QStringLiteral("{\n    \"b\": 1,\n    \"a\": 2\n}"), QStringLiteral("{\"b\":"),
                                   QStringLiteral("\\sqrt{x}")};
        auto click = [&](QQuickItem *button) {
            QTest::mouseClick(view.get(), Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        };
        for (int i = 0; i < buttons.size(); ++i) {
            click(buttons[i]);
            QTRY_COMPARE(QGuiApplication::clipboard()->text(), expected[i]);
            QCOMPARE(buttons[i]->property("text").toString(), QStringLiteral("Copied"));
        }
        clock.advance(1.2);
        for (QQuickItem *button : buttons)
            QCOMPARE(button->property("text").toString(), QStringLiteral("Copy"));

        // A second click 1.0 s after the first does not hold the confirmation past the first's 1.2 s.
        click(buttons[0]);
        clock.advance(1.0);
        click(buttons[0]);
        QVERIFY(buttons[0]->property("copied").toBool());
        clock.advance(0.19);
        QVERIFY(buttons[0]->property("copied").toBool());
        clock.advance(0.01);
        QVERIFY(!buttons[0]->property("copied").toBool());
    }

    // Only a web link with a host reaches the desktop's handler; every link shows its target on hover.
    void links_open_only_for_web_targets()
    {
        LinkCatcher catcher;
        const auto schemes = {"http", "https", "file", "javascript"};
        for (const char *scheme : schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
        auto unset = qScopeGuard([&] {
            for (const char *scheme : schemes)
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        });
        QQuickItem *root = nullptr;
        auto view = scene(false, &root, QSize(560, 200));
        QVERIFY(view);
        auto *content = qobject_cast<QQuickItem *>(findNamed(root, QStringLiteral("content")));
        content->setProperty("message", QVariantMap{
            {QStringLiteral("role"), QStringLiteral("assistant")},
            {QStringLiteral("text"), QStringLiteral("Read [the guide](https://example.test/guide) or [this file](file:///etc/passwd) "
                                                    "or [that](javascript:alert(1)).")}});
        QCoreApplication::processEvents();
        QQuickItem *prose = textEditShowing(root, QStringLiteral("Read the guide or this file or that."));
        QVERIFY(prose);

        const QPoint guide = centreOfText(prose, QStringLiteral("guide"));
        QTest::mouseMove(view.get(), guide);
        QTRY_COMPARE(prose->property("hoveredLink").toString(), QStringLiteral("https://example.test/guide"));
        // The tooltip popup shows the whole target.
        QTRY_VERIFY(shownTexts(view->contentItem()).contains(QStringLiteral("https://example.test/guide")));
        QVERIFY(view->grabWindow().save(QDir(QStringLiteral(TINDREL_RENDER_DIR)).filePath(QStringLiteral("reply-link-target.png"))));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, guide);
        QTRY_COMPARE(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://example.test/guide"))}));

        for (const QString &label : {QStringLiteral("file"), QStringLiteral("that")}) {
            const QPoint at = centreOfText(prose, label);
            QTest::mouseMove(view.get(), at);
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, at);
            QCoreApplication::processEvents();
            QCOMPARE(prose->property("hoveredLink").toString(), QString());
        }
        QCOMPARE(catcher.opened.size(), 1);
        // The door itself refuses what the document never marks as a link.
        auto *state = content->property("replyState").value<AIReplyContentState *>();
        QVERIFY(!state->openLink(QStringLiteral("file:///etc/passwd")));
    }

private:
    QmlSceneWindow scene(bool dark, QQuickItem **root, QSize size, Clock *clock = nullptr)
    {
        QmlScene scene;
        scene.imports = QStringLiteral("import Tindrel.Components\nimport Tindrel.Intelligence.Reply");
        scene.size = size;
        scene.dark = dark;
        scene.rootType = QStringLiteral("Rectangle");
        scene.objects = {{QStringLiteral("testClock"), QVariant::fromValue<QObject *>(clock)}};
        // A message bubble's ground, as the chat window draws the assistant's.
        scene.body = QStringLiteral(R"(
            color: TindrelStyle.windowBackground
            Rectangle {
                x: 16; y: 16; width: parent.width - 32; height: content.height + 28
                radius: 14
                color: TindrelStyle.controlBackground
                AIReplyContent { id: content; objectName: "content"; x: 14; y: 14; width: parent.width - 28; clock: testClock }
            })");
        return scene.show(root);
    }

    static QStringList shownTexts(QQuickItem *root)
    {
        QStringList texts;
        for (QQuickItem *item : itemsBelow(root))
            if (item->isVisible() && (item->inherits("QQuickText") || item->inherits("QQuickAbstractButton")))
                texts.append(item->property("text").toString());
        return texts;
    }

    std::unique_ptr<QTranslator> m_translator;
};

TINDREL_TEST_MAIN(tst_aireplyview)
#include "tst_aireplyview.moc"
