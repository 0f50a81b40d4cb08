#include "ManageBac/Sync/PageScript.h"

#include <QtCore/QFile>
#include <QtCore/QHash>

#include <array>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString text = u"PageText.js"_s;
const QString tasks = u"TaskDocument.js"_s;
const QString instructions = u"InstructionReader.js"_s;

// In the order of the enumeration.
const std::array<PageScriptDefinition, 9> definitions{{
    {{text, u"SignInProbe.js"_s}, {}, PageScriptAnswerKind::PlainValue, 10s},
    {{text, u"CourseList.js"_s}, {u"courseLimit"_s}, PageScriptAnswerKind::JsonText, 30s},
    {{text, u"CourseDetails.js"_s}, {u"courseRequests"_s}, PageScriptAnswerKind::JsonText, 30s},
    {{text, tasks, u"TaskList.js"_s}, {u"sourceView"_s}, PageScriptAnswerKind::JsonText, 30s},
    {{text, tasks, u"BatchTaskPages.js"_s}, {u"taskRequests"_s}, PageScriptAnswerKind::JsonText, 18s},
    {{text, u"NotificationHistory.js"_s}, {}, PageScriptAnswerKind::JsonText, 55s},
    {{text, u"Workspace.js"_s}, {u"courseRecords"_s}, PageScriptAnswerKind::JsonText, 30s},
    {{text, instructions, u"BatchInstructions.js"_s}, {u"taskURLs"_s, u"budgetMilliseconds"_s}, PageScriptAnswerKind::JsonText, 0ms},
    {{text, instructions, u"PageInstructions.js"_s}, {}, PageScriptAnswerKind::PlainValue, 0ms},
}};

QString readScriptFile(const QString &name)
{
    QFile file(u":/ManageBac/Sync/scripts/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("page script %s is missing from the resources", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

} // namespace

const PageScriptDefinition &PageScriptDefinition::of(PageScript script)
{
    return definitions.at(static_cast<size_t>(script));
}

QString pageScriptName(PageScript script)
{
    const QString &file = PageScriptDefinition::of(script).files.constLast();
    return file.chopped(3);
}

const QString &pageScriptBody(PageScript script)
{
    // Composed once per run; every caller is on the main thread.
    static QHash<PageScript, QString> bodies;
    auto found = bodies.constFind(script);
    if (found == bodies.cend()) {
        QString body;
        for (const QString &file : PageScriptDefinition::of(script).files)
            body += readScriptFile(file) + u'\n';
        found = bodies.insert(script, body);
    }
    return *found;
}

std::chrono::milliseconds pageScriptWatchdog(PageScript script, const QJsonObject &arguments)
{
    if (script == PageScript::BatchInstructions)
        return std::chrono::seconds(arguments.value(u"budgetMilliseconds"_s).toInteger() / 1000 + 2);
    return PageScriptDefinition::of(script).watchdog;
}
