// The chat-template interpreter: known chat histories render to exact strings (golden files
// beside the templates), and templates that loop, recurse or grow without end are refused.

#include "TestMain.h"

#include "LanguageModel/ChatTemplate.h"
#include "LanguageModel/Error.h"

#include <QtCore/QFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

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
    void boundsHostileTemplates_data();
    void boundsHostileTemplates();
    void keepsWorkingTemplates_data();
    void keepsWorkingTemplates();
    void stopsWhenCancelled();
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

namespace {

std::string repeated(const std::string &piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

/** 2^30 items without a loop: each `set` doubles the list. */
std::string doubledWithoutLoop(const std::string &seed)
{
    std::string source = "{% set a = " + seed + " %}";
    for (int i = 0; i < 30; ++i)
        source += "{% set a = a + a %}";
    return source + "{{ a | length }}";
}

} // namespace

// Each hostile template runs in a child process, so a crash fails its own row only; the child writes
// the error it met, and the row checks that it is the named refusal, met within a few seconds.
void tst_lmtemplate::boundsHostileTemplates_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("message");
    QTest::newRow("50,000 nots") << QByteArray::fromStdString("{{ " + repeated("not ", 50000) + "1 }}") << "";
    QTest::newRow("100,000 prefix minus signs") << QByteArray::fromStdString("{{ " + repeated("-", 100000) + "1 }}") << "";
    QTest::newRow("100,000 prefix plus signs") << QByteArray::fromStdString("{{ " + repeated("+", 100000) + "1 }}") << "";
    QTest::newRow("deep parentheses") << QByteArray::fromStdString("{{ " + repeated("(", 50000) + "1" + repeated(")", 50000) + " }}")
                                      << "nested too deeply";
    QTest::newRow("deep list literal") << QByteArray::fromStdString("{{ " + repeated("[", 50000) + repeated("]", 50000) + " }}")
                                       << "nested too deeply";
    QTest::newRow("a namespace that holds itself, printed")
        << QByteArray("{% set ns = namespace(a=1) %}{% set ns.self = ns %}{{ ns }}") << "nested too deeply";
    QTest::newRow("a namespace that holds itself, as JSON")
        << QByteArray("{% set ns = namespace(a=1) %}{% set ns.self = ns %}{{ ns | tojson }}") << "nested too deeply";
    QTest::newRow("a namespace that holds itself, compared")
        << QByteArray("{% set ns = namespace(a=1) %}{% set ns.self = ns %}{% set m = namespace(a=1) %}{% set m.self = m %}"
                      "{{ ns == m }}")
        << "nested too deeply";
    QTest::newRow("a list nested 30,000 deep")
        << QByteArray("{% set ns = namespace(a=[]) %}{% for i in range(30000) %}{% set ns.a = [ns.a] %}{% endfor %}{{ ns.a }}")
        << "nested too deeply";
    QTest::newRow("a namespace chain 30,000 long")
        << QByteArray("{% set ns = namespace(a=1) %}{% for i in range(30000) %}{% set ns.a = namespace(b=ns.a) %}{% endfor %}"
                      "{{ ns.a }}")
        << "nested too deeply";
    QTest::newRow("a range near the largest integer")
        << QByteArray("{% for i in range(9223372036854775806, 9223372036854775807, 10) %}{{ i }}{% endfor %}") << "=9223372036854775806";
    QTest::newRow("a range across the whole integer line")
        << QByteArray("{{ range(-9223372036854775807, 9223372036854775807, 4611686018427387904) | length }}") << "=4";
    QTest::newRow("a range too long to build")
        << QByteArray("{{ range(-9223372036854775807, 9223372036854775807) | length }}") << "loop iterations";
    QTest::newRow("a slice with a huge step") << QByteArray("{{ [1, 2, 3][0::9223372036854775807] }}") << "=[1]";
    QTest::newRow("a backwards slice with a huge step") << QByteArray("{{ 'abc'[::-9223372036854775807] }}") << "=c";
    QTest::newRow("the smallest integer modulo minus one") << QByteArray("{{ (-9223372036854775807 - 1) % -1 }}") << "=0";
    QTest::newRow("the smallest integer floor-divided by minus one")
        << QByteArray("{{ (-9223372036854775807 - 1) // -1 }}") << "integer overflow";
    QTest::newRow("the smallest integer negated") << QByteArray("{{ -(-9223372036854775807 - 1) }}") << "=9.223372036854776e+18";
    QTest::newRow("the smallest integer's abs") << QByteArray("{{ (-9223372036854775807 - 1) | abs }}") << "=9.223372036854776e+18";
    QTest::newRow("an attribute index past the integers") << QByteArray("{{ [1].99999999999999999999999 }}") << "out of range";
    QTest::newRow("a list doubled in a loop")
        << QByteArray("{% set ns = namespace(a=[1]) %}{% for i in range(64) %}{% set ns.a = ns.a + ns.a %}{% endfor %}") << "exceeds";
    QTest::newRow("a list doubled by 30 sets") << QByteArray::fromStdString(doubledWithoutLoop("[1]")) << "exceeds";
    QTest::newRow("nested lists doubled by 30 sets") << QByteArray::fromStdString(doubledWithoutLoop("[[1, 2], [3]]")) << "exceeds";
    QTest::newRow("a shared tree printed")
        << QByteArray::fromStdString("{% set a = [1] %}" + repeated("{% set a = [a, a] %}", 40) + "{{ a }}") << "";
    QTest::newRow("a shared tree compared")
        << QByteArray::fromStdString("{% set a = [1] %}{% set b = [1] %}" + repeated("{% set a = [a, a] %}{% set b = [b, b] %}", 40)
                                     + "{{ a == b }}")
        << "exceeds";
    QTest::newRow("shared trees compared within the size bound")
        << QByteArray::fromStdString("{% set a = [1] %}{% set b = [1] %}" + repeated("{% set a = [a, a] %}{% set b = [b, b] %}", 16)
                                     + "{% for i in range(100) %}{% if a == b %}{% endif %}{% endfor %}")
        << "step limit";
    QTest::newRow("unique over 100,000 items") << QByteArray("{{ range(100000) | unique | length }}") << "step limit";
    QTest::newRow("99,999 'in' tests over 100,000 items")
        << QByteArray("{% set items = range(100000) %}{% for i in range(99999) %}{% if -1 in items %}{% endif %}{% endfor %}")
        << "step limit";
    QTest::newRow("indexing a megabyte of text")
        << QByteArray("{% set s = 'x' * 1000000 %}{% for i in range(100000) %}{% set c = s[999999] %}{% endfor %}") << "step limit";
    QTest::newRow("a self-holding namespace rendered 300 times")
        << QByteArray("{% set ns = namespace(big='x' * 1000000) %}{% set ns.self = ns %}{{ ns.big == ns.self.big }}") << "=True";
}

void tst_lmtemplate::boundsHostileTemplates()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, message);
    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(pipe[0]);
        // The bound is the child's own processor time, not the wall clock: on a loaded machine a
        // bounded template may wait long for a core, yet one that runs away is still stopped.
        const rlimit cpu{20, 21};
        ::setrlimit(RLIMIT_CPU, &cpu);
        std::string report;
        try {
            const lm::ChatTemplate program = lm::ChatTemplate::parse(source.toStdString());
            // Rendering again and again shows a leak as growth the row's memory limit stops.
            const int renders = QTest::currentDataTag() == QByteArray("a self-holding namespace rendered 300 times") ? 300 : 1;
            const auto resident = [] {
                long pages = 0, rss = 0;
                if (FILE *f = std::fopen("/proc/self/statm", "r")) {
                    if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2)
                        rss = 0;
                    std::fclose(f);
                }
                return rss * ::sysconf(_SC_PAGESIZE);
            };
            const long before = resident();
            for (int i = 0; i < renders; ++i)
                report = "=" + program.render(TemplateValue(TemplateObject{}));
            if (resident() - before > (100L << 20))
                report = "leaked " + std::to_string((resident() - before) >> 20) + " MB";
        } catch (const lm::Error &error) {
            report = error.what();
        }
        [[maybe_unused]] const auto written = ::write(pipe[1], report.data(), std::min<std::size_t>(report.size(), 4096));
        ::_exit(0);
    }
    ::close(pipe[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) {
        ::close(pipe[0]);
        QFAIL("the template ran for more than 20 s of processor time");
    }
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, int(n));
    ::close(pipe[0]);
    QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
             qPrintable(QStringLiteral("the child died (signal %1)").arg(WIFSIGNALED(status) ? WTERMSIG(status) : 0)));
    if (message.startsWith(u'='))
        QCOMPARE(QString::fromUtf8(report), message);
    else if (!message.isEmpty())
        QVERIFY2(QString::fromUtf8(report).contains(message), report.constData());
}

// The bounds leave the templates of real models alone: the long conversations they meet render.
void tst_lmtemplate::keepsWorkingTemplates_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not not") << QByteArray("{{ not not 1 }} {{ not 0 }} {{ 1 not in [2] }}") << "True True True";
    QTest::newRow("signs") << QByteArray("{{ --3 }} {{ -+-3 }} {{ +3 }} {{ ---3 }}") << "3 3 3 -3";
    QTest::newRow("floor division and modulo")
        << QByteArray("{{ 7 // 2 }} {{ -7 // 2 }} {{ 7 // -2 }} {{ -7 % 3 }} {{ 7 % -3 }} {{ 5 // -1 }}") << "3 -4 -4 2 -2 -5";
    QTest::newRow("ranges") << QByteArray("{{ range(5) | list }} {{ range(5, 0, -2) | list }} {{ range(3, 3) | list }}")
                            << "[0, 1, 2, 3, 4] [5, 3, 1] []";
    QTest::newRow("indexing text") << QByteArray("{{ 'héllo'[1] }}{{ 'héllo'[-1] }}{{ 'abc'[5] }}") << "éo";
    QTest::newRow("a namespace that holds itself, used")
        << QByteArray("{% set ns = namespace(n=0) %}{% set ns.self = ns %}{% for i in range(3) %}{% set ns.self.n = 1 %}"
                      "{% endfor %}{{ ns.n }}")
        << "";
}

void tst_lmtemplate::keepsWorkingTemplates()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, expected);
    if (expected.isEmpty()) {
        // `set ns.self.n` is not an assignment the language has: it must fail cleanly.
        QVERIFY_THROWS_EXCEPTION(lm::Error, render(source.toStdString()));
        return;
    }
    QCOMPARE(QString::fromStdString(render(source.toStdString())), expected);
}

// The runtime renders on its worker with its cancel flag in the limits: a long rendering stops on it.
void tst_lmtemplate::stopsWhenCancelled()
{
    const std::string source = "{% for i in range(50000) %}{{ i }}{% endfor %}";
    std::atomic<bool> cancel{false};
    lm::TemplateLimits limits;
    limits.cancel = &cancel;
    QVERIFY(render(source, TemplateValue(TemplateObject{}), limits).size() > 50000);
    cancel = true;
    QVERIFY_THROWS_EXCEPTION(lm::Error, render(source, TemplateValue(TemplateObject{}), limits));
    try {
        (void)render(source, TemplateValue(TemplateObject{}), limits);
    } catch (const lm::Error &error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("cancelled"), error.what());
    }
}

TINDREL_TEST_MAIN(tst_lmtemplate)
#include "tst_lmtemplate.moc"
