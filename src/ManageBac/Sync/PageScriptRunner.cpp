#include "ManageBac/Sync/PageScriptRunner.h"

#include "ManageBac/Sync/PageScriptHost.h"
#include "Platform/Clock.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcPageScripts, "tindrel.managebac.pagescripts")

namespace {

// How often a running call looks into its slot. Scripts take hundreds of milliseconds at least.
constexpr int pollInterval = 25;

QString randomSlot()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return u"tindrel_"_s + QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

// JSON is a JavaScript expression, except that older engines refuse U+2028 and U+2029 in strings.
QString javaScriptLiteral(const QJsonObject &object)
{
    QString literal = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    literal.replace(QChar(0x2028), u"\\u2028"_s).replace(QChar(0x2029), u"\\u2029"_s);
    return literal;
}

QString quoted(const QString &text)
{
    // The slot is hex; quoting through JSON keeps it a plain string all the same.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

std::optional<QJsonValue> parseJsonText(const QString &text)
{
    // Qt's parser takes only objects and arrays at the top; an array of one takes any value.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson((u'[' + text + u']').toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

} // namespace

struct PageScriptRunner::Call
{
    QString name;
    PageScriptAnswerKind kind;
    QString slot;
    Completion done;
    QTimer watchdog;
    QTimer poll;
};

PageScriptRunner::PageScriptRunner(PageScriptHost *host, std::shared_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_host(host), m_clock(std::move(clock))
{
    connect(host, &PageScriptHost::pageLoadStarted, this, &PageScriptRunner::advanceGeneration);
}

PageScriptRunner::~PageScriptRunner() = default;

QString PageScriptRunner::launchSource(const QString &body, const QStringList &declared, const QJsonObject &arguments,
                                       const QString &slot)
{
    const QStringList parameters = QStringList(declared) << u"nowMilliseconds"_s << u"patience"_s;
    QJsonObject passed;
    for (const QString &name : parameters)
        if (arguments.contains(name))
            passed.insert(name, arguments.value(name));
    // Concatenated, never QString::arg(): a script's own text may hold "%1".
    return u"(() => {\n'use strict';\nconst slot = "_s + quoted(slot)
        + u";\nconst settle = (answer) => { globalThis[slot] = answer; };\n(async ({"_s + parameters.join(u", "_s)
        + u"}) => {\n"_s + body + u"\n})("_s + javaScriptLiteral(passed)
        + uR"js().then(
  (value) => settle(typeof value === 'string' ? { kind: 'string', value }
    : value === null || value === undefined ? { kind: 'null' }
    : typeof value === 'boolean' ? { kind: 'boolean', value }
    : { kind: typeof value }),
  (error) => settle({ kind: 'error', value: String((error && error.message) || error) }));
return true;
})()
)js"_s;
}

void PageScriptRunner::run(PageScript script, const QJsonObject &arguments, Completion done,
                           std::optional<std::chrono::milliseconds> watchdog)
{
    const PageScriptDefinition &definition = PageScriptDefinition::of(script);
    runBody(pageScriptName(script), pageScriptBody(script), definition.parameters, definition.answer, arguments,
            watchdog.value_or(pageScriptWatchdog(script, arguments)), std::move(done));
}

void PageScriptRunner::runBody(const QString &name, const QString &body, const QStringList &parameters,
                               PageScriptAnswerKind kind, const QJsonObject &arguments, std::chrono::milliseconds limit,
                               Completion done)
{
    const quint64 id = m_nextId++;
    auto call = std::make_unique<Call>();
    call->name = name;
    call->kind = kind;
    call->slot = randomSlot();
    call->done = std::move(done);

    QJsonObject passed = arguments;
    passed.insert(u"nowMilliseconds"_s, m_clock->now().unixTime() * 1000.0);
    passed.insert(u"patience"_s, m_patience);

    if (limit.count() > 0) {
        call->watchdog.setSingleShot(true);
        call->watchdog.setTimerType(Qt::PreciseTimer);
        connect(&call->watchdog, &QTimer::timeout, this, [this, id, limit] {
            finish(id, Failure{PageScriptError{PageScriptFailure::TimedOut,
                                               u"no answer within %1 ms"_s.arg(limit.count())}});
        });
        call->watchdog.start(limit);
    }
    call->poll.setSingleShot(true);
    connect(&call->poll, &QTimer::timeout, this, [this, id] { poll(id); });

    const QString source = launchSource(body, parameters, passed, call->slot);
    m_calls.emplace(id, std::move(call));
    if (!m_host) {
        QMetaObject::invokeMethod(this, [this, id] {
            finish(id, Failure{PageScriptError{PageScriptFailure::ScriptFailed, u"the page is gone"_s}});
        }, Qt::QueuedConnection);
        return;
    }
    m_host->runIsolated(source, [self = QPointer(this), id](const QVariant &started) {
        if (!self || !self->m_calls.contains(id))
            return;
        if (started.toBool() != true) {
            self->finish(id, Failure{PageScriptError{PageScriptFailure::ScriptFailed, u"the script did not start"_s}});
            return;
        }
        self->poll(id);
    });
}

void PageScriptRunner::poll(quint64 id)
{
    const auto found = m_calls.find(id);
    if (found == m_calls.end() || !m_host)
        return;
    const QString slot = quoted(found->second->slot);
    m_host->runIsolated(u"(() => { const answer = globalThis["_s + slot + u"]; if (answer === undefined) return null; delete globalThis["_s + slot
                            + u"]; return answer; })()"_s,
                        [self = QPointer(this), id](const QVariant &state) {
                            if (self)
                                self->settle(id, state);
                        });
}

void PageScriptRunner::settle(quint64 id, const QVariant &state)
{
    const auto found = m_calls.find(id);
    if (found == m_calls.end())
        return;
    const QVariantMap answer = state.toMap();
    if (answer.isEmpty()) {
        found->second->poll.start(pollInterval);
        return;
    }
    const QString kind = answer.value(u"kind"_s).toString();
    const QVariant value = answer.value(u"value"_s);
    const bool plain = found->second->kind == PageScriptAnswerKind::PlainValue;
    if (kind == u"error")
        return finish(id, Failure{PageScriptError{PageScriptFailure::ScriptFailed, value.toString()}});
    if (plain && kind == u"null")
        return finish(id, QJsonValue(QJsonValue::Null));
    if (plain && kind == u"boolean")
        return finish(id, QJsonValue(value.toBool()));
    if (plain && kind == u"string")
        return finish(id, QJsonValue(value.toString()));
    if (plain || kind != u"string")
        return finish(id, Failure{PageScriptError{PageScriptFailure::InvalidResponse, u"the script answered "_s + kind}});
    if (auto json = parseJsonText(value.toString()))
        return finish(id, *json);
    finish(id, Failure{PageScriptError{PageScriptFailure::MalformedJson, u"the answer is not JSON"_s}});
}

void PageScriptRunner::finish(quint64 id, PageScriptAnswer answer)
{
    const auto found = m_calls.find(id);
    if (found == m_calls.end())
        return;
    std::unique_ptr<Call> call = std::move(found->second);
    m_calls.erase(found);
    if (!answer)
        qCDebug(lcPageScripts) << call->name << "gave no answer:" << answer.error().message;
    call->done(std::move(answer));
}

void PageScriptRunner::advanceGeneration()
{
    ++m_generation;
    std::vector<quint64> running;
    for (const auto &[id, call] : m_calls)
        running.push_back(id);
    for (const quint64 id : running)
        finish(id, Failure{PageScriptError{PageScriptFailure::Abandoned, u"a new page load started"_s}});
}

#include "moc_PageScriptRunner.cpp"
