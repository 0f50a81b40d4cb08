#pragma once

#include "Intelligence/Models/DownloadMonitor.h"
#include "Desktop/Update/MacSoftwareUpdater.h"
#include "Desktop/Update/MacUpdateUserDriver.h"
#include "State/SoftwareUpdaterControl.h"

#include "Theme/TindrelQmlSingleton.h"

/** The shell's view of the software updater. */
class MacSoftwareUpdaterControl : public SoftwareUpdaterControl
{
    Q_OBJECT

public:
    explicit MacSoftwareUpdaterControl(MacSoftwareUpdater *updater, QObject *parent = nullptr)
        : SoftwareUpdaterControl(parent)
        , m_updater(updater)
    {
        connect(updater, &MacSoftwareUpdater::canCheckForUpdatesChanged, this, &SoftwareUpdaterControl::canCheckForUpdatesChanged);
    }

    [[nodiscard]] bool canCheckForUpdates() const override { return m_updater->canCheckForUpdates(); }
    void start() override { m_updater->start(); }
    void checkForUpdates() override { m_updater->checkForUpdates(); }

private:
    MacSoftwareUpdater *m_updater;
};

/** QML's `SoftwareUpdater` singleton: the one updater the composition root made. */
struct MacSoftwareUpdaterSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(MacSoftwareUpdater, SoftwareUpdater)
};

struct MacUpdateUserDriverForeign
{
    Q_GADGET
    QML_FOREIGN(MacUpdateUserDriver)
    QML_NAMED_ELEMENT(MacUpdateUserDriver)
    QML_UNCREATABLE("Made by the software updater")
};

struct DownloadMonitorForeign
{
    Q_GADGET
    QML_FOREIGN(DownloadMonitor)
    QML_NAMED_ELEMENT(DownloadMonitor)
    QML_UNCREATABLE("Made by its download")
};
