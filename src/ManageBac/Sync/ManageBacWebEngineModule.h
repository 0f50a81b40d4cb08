#pragma once

#include "ManageBac/Sync/ManageBacWebEngine.h"

#include <QtCore/QStringList>

#include <memory>

/**
 * The web engine of the sync, opened from its own library at first use: the first page, view,
 * instruction read or clear loads QtWebEngine and the school's profile, not the start of the
 * application. A library that cannot be opened is a fatal installation fault, said in the log.
 */
class ManageBacWebEngineModule : public ManageBacWebEngine
{
public:
    /** `libraries`: where the library may be, tried in order; `folder`: the web profile's folder. */
    ManageBacWebEngineModule(QStringList libraries, QString folder);
    ~ManageBacWebEngineModule() override;

    [[nodiscard]] std::unique_ptr<ManageBacSessionPage> makePage(ManageBacSessionPage::Owner &owner,
                                                               std::shared_ptr<Clock> clock, double patience) override;
    [[nodiscard]] QWidget *makeView(ManageBacSessionPage &page) override;
    QObject *readInstructions(const QUrl &page, const QString &schoolHost, std::shared_ptr<Clock> clock,
                              const ManageBacSite &site,
                              std::function<void(ManageBacTaskInstructionReader::Outcome)> done) override;
    void clearProfile() override;

    [[nodiscard]] bool isLoaded() const { return m_engine != nullptr; }

    /** The library's file name. */
    [[nodiscard]] static QString libraryName();

private:
    ManageBacWebEngine &engine();

    QStringList m_libraries;
    QString m_folder;
    std::unique_ptr<ManageBacWebEngine> m_engine;
};
