#pragma once

#include "Intelligence/Models/DownloadMeter.h"
#include "Desktop/Update/UpdateUserDriver.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class DownloadMonitor;
class MacUpdateDownloadBridge;

/**
 * The standard user driver with the application's own "Software Update" download panel in place
 * of the standard progress window; the panel follows the bridge's monitor.
 */
class MacUpdateUserDriver : public UpdateUserDriver
{
    Q_OBJECT
    Q_PROPERTY(bool panelOpen READ panelOpen NOTIFY panelOpenChanged)
    Q_PROPERTY(DownloadMonitor *monitor READ monitor CONSTANT)

public:
    explicit MacUpdateUserDriver(MacUpdateDownloadBridge *bridge, QObject *parent = nullptr);

    [[nodiscard]] bool panelOpen() const { return m_panelOpen; }
    [[nodiscard]] DownloadMonitor *monitor() const;
    [[nodiscard]] std::shared_ptr<DownloadMeter> directMeter() const { return m_directMeter; }

    void showDownloadInitiated(std::function<void()> cancellation) override;
    void showDownloadDidReceiveExpectedContentLength(quint64 length) override;
    void showDownloadDidReceiveData(quint64 length) override;
    void showDownloadDidStartExtractingUpdate() override;
    void dismissUpdateInstallation() override;
    void showUpdateInFocus() override;

    /** "Cancel Download" in the panel's confirmation: closes the panel, then cancels the download. */
    Q_INVOKABLE void cancelTransfer();

Q_SIGNALS:
    void panelOpenChanged();
    /** The open panel should become key and come to the front. */
    void panelRaised();

private:
    void closeTransfer();

    MacUpdateDownloadBridge *m_bridge;
    bool m_panelOpen = false;
    std::shared_ptr<DownloadMeter> m_directMeter;
    std::function<void()> m_cancellation;
};
