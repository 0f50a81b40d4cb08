// The chat-template interpreter: known chat histories render to exact strings (golden files
// beside the templates), and templates that loop, recurse or grow without end are refused.

#include "TestMain.h"

#include "LanguageModel/ChatTemplate.h"
#include "LanguageModel/Error.h"

#include <QtCore/QFile>

using lm::TemplateArray;
using lm::TemplateObject;
using lm::TemplateValue;

Q_DECLARE_METATYPE(lm::TemplateValue)

namespace {

QByteArray readFixture(const QString &name)
{
    QFile file(QStringLiteral(TINDREL_TEMPLATE_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TemplateValue message(const char *role, const char *content)
{
    return TemplateValue(TemplateObject{{"role", role}, {"content", content}});
}

TemplateValue history()
{
    return TemplateValue(TemplateArray{message("system", "You are helpful."), message("user", "Hi  "),
                                       message("assistant", "Hello!"), message("user", "What is 2+2? 你好")});
}

std::string render(const std::string &source, const TemplateValue &context = TemplateValue(TemplateObject{}),
                   const lm::TemplateLimits &limits = {})
{
    return lm::ChatTemplate::parse(source).render(context, limits);
}

} // namespace

class tst_lmtemplate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersKnownHistories_data();
    void rendersKnownHistories();
    void refuses_data();
    void refuses();
};

void tst_lmtemplate::rendersKnownHistories_data()
{
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<TemplateValue>("context");
    QTest::newRow("chat with a system prompt, thinking off")
        << "chatml.jinja" << "chatml.expected"
        << TemplateValue(TemplateObject{{"messages", history()}, {"add_generation_prompt", true}, {"enable_thinking", false}});
    QTest::newRow("empty system prompt")
        << "chatml.jinja" << "chatml_empty_system.expected"
        << TemplateValue(TemplateObject{{"messages", TemplateValue(TemplateArray{message("system", ""), message("user", "Q")})},
                                        {"add_generation_prompt", true},
                                        {"enable_thinking", false}});
    QTest::newRow("thinking not given, no generation prompt")
        << "chatml.jinja" << "chatml_thinking_unset.expected"
        << TemplateValue(TemplateObject{{"messages", TemplateValue(TemplateArray{message("user", "Q")})},
                                        {"add_generation_prompt", false}});
    QTest::newRow("filters, methods, tests, macros, loop controls")
        << "features.jinja" << "features.expected" << TemplateValue(TemplateObject{{"messages", history()}});
    QTest::newRow("trimmed and stripped blocks, whitespace control")
        << "spaces.jinja" << "spaces.expected"
        << TemplateValue(TemplateObject{{"items", TemplateValue(TemplateArray{"a", "b"})}, {"flag", true}});
}

void tst_lmtemplate::rendersKnownHistories()
{
    QFETCH(QString, templateName);
    QFETCH(QString, expectedName);
    QFETCH(TemplateValue, context);
    QByteArray source = readFixture(templateName);
    QVERIFY(!source.isEmpty());
    if (source.endsWith('\n'))
        source.chop(1); // as the runtime reads chat_template.jinja
    const QByteArray expected = readFixture(expectedName);
    const QByteArray rendered = QByteArray::fromStdString(render(source.toStdString(), context));
    if (rendered != expected) {
        QFile failed(QStringLiteral(TINDREL_TEMPLATE_DIR "/") + expectedName + ".fail");
        if (failed.open(QIODevice::WriteOnly))
            failed.write(rendered);
    }
    QCOMPARE(rendered, expected);
}

void tst_lmtemplate::refuses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::newRow("a loop over a billion numbers") << "{% for i in range(1000000000) %}x{% endfor %}" << "loop iterations";
    QTest::newRow("nested loops past the iteration bound")
        << "{% for a in range(1000) %}{% for b in range(1000) %}{% endfor %}{% endfor %}" << "loop iterations";
    QTest::newRow("a macro that calls itself") << "{% macro f() %}{{ f() }}{% endmacro %}{{ f() }}" << "too deeply";
    QTest::newRow("output past the bound") << "{% for i in range(1000) %}{{ 'x' * 2000 }}{% endfor %}" << "output exceeds";
    QTest::newRow("one huge repeated string") << "{{ 'x' * 100000000000 }}" << "exceeds";
    QTest::newRow("a string doubled in a loop")
        << "{% set ns = namespace(s='x') %}{% for i in range(64) %}{% set ns.s = ns.s ~ ns.s %}{% endfor %}" << "exceeds";
    QTest::newRow("include reaches outside") << "{% include 'secrets.txt' %}" << "unsupported statement 'include'";
    QTest::newRow("import reaches outside") << "{% import 'x' as y %}" << "unsupported statement 'import'";
    QTest::newRow("an unclosed block") << "{% if x %}yes" << "missing {% endif %}";
    QTest::newRow("raise_exception") << "{{ raise_exception('Bad role: ' ~ 'tool') }}" << "Bad role: tool";
    QTest::newRow("an unknown filter") << "{{ 'a' | shout }}" << "unknown filter 'shout'";
    QTest::newRow("a syntax error names its line") << "line one\n{{ 1 + }}" << "template line 2";
}

void tst_lmtemplate::refuses()
{
    QFETCH(QString, source);
    QFETCH(QString, message);
    lm::TemplateLimits limits;
    limits.maximumOutputBytes = 1 << 20;
    limits.maximumLoopIterations = 100000;
    try {
        const std::string out = render(source.toStdString(), TemplateValue(TemplateObject{}), limits);
        QFAIL(qPrintable(QStringLiteral("rendered %1 bytes").arg(out.size())));
    } catch (const lm::Error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(message), error.what());
    }
}

TINDREL_TEST_MAIN(tst_lmtemplate)
#include "tst_lmtemplate.moc"
