#include "ManageBac/Sync/ManageBacWebEngineModule.h"

#include <QtCore/QLibrary>
#include <QtCore/QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcWebEngineModule, "tindrel.managebac.webengine")

using Maker = ManageBacWebEngine *(*)(const QString *folder);

} // namespace

ManageBacWebEngineModule::ManageBacWebEngineModule(QStringList libraries, QString folder)
    : m_libraries(std::move(libraries)), m_folder(std::move(folder))
{
}

// The engine goes before the process ends; the library itself stays loaded, as the engine's own
// threads and exit handlers live in it.
ManageBacWebEngineModule::~ManageBacWebEngineModule() = default;

QString ManageBacWebEngineModule::libraryName()
{
    return QStringLiteral("libtindrel_schoolweb.so");
}

ManageBacWebEngine &ManageBacWebEngineModule::engine()
{
    if (m_engine)
        return *m_engine;
    QStringList failures;
    for (const QString &file : std::as_const(m_libraries)) {
        QLibrary library(file);
        // Unloading it would tear the engine out from under its own exit handlers.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto make = reinterpret_cast<Maker>(library.resolve("tindrel_make_managebac_web_engine"))) {
            m_engine.reset(make(&m_folder));
            return *m_engine;
        }
        failures << library.errorString();
    }
    // Without it the program is incomplete: no sync could run, and going on would only crash later.
    qCCritical(lcWebEngineModule).noquote() << "The school sync's web engine could not be loaded:" << failures.join(u"; ");
    qFatal("The school sync's web engine (%s) is missing: reinstall Tindrel", qPrintable(libraryName()));
}

std::unique_ptr<ManageBacSessionPage> ManageBacWebEngineModule::makePage(ManageBacSessionPage::Owner &owner,
                                                                        std::shared_ptr<Clock> clock, double patience)
{
    return engine().makePage(owner, std::move(clock), patience);
}

QWidget *ManageBacWebEngineModule::makeView(ManageBacSessionPage &page)
{
    return engine().makeView(page);
}

QObject *ManageBacWebEngineModule::readInstructions(const QUrl &page, const QString &schoolHost, std::shared_ptr<Clock> clock,
                                                    const ManageBacSite &site,
                                                    std::function<void(ManageBacTaskInstructionReader::Outcome)> done)
{
    return engine().readInstructions(page, schoolHost, std::move(clock), site, std::move(done));
}

void ManageBacWebEngineModule::clearProfile()
{
    engine().clearProfile();
}
