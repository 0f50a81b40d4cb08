#pragma once

#include "Intelligence/Models/DownloadMonitor.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

/** What the "Software Update" download panel shows of a monitor: progress, sizes, speed and its texts. */
class MacUpdateTransferState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DownloadMonitor *monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(bool indeterminate READ indeterminate NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString byteText READ byteText NOTIFY changed)
    Q_PROPERTY(QString speedText READ speedText NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    Q_PROPERTY(QString requestsText READ requestsText NOTIFY changed)
    Q_PROPERTY(QString panelTitle READ panelTitle CONSTANT)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle CONSTANT)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage CONSTANT)
    Q_PROPERTY(QString cancelDownloadText READ cancelDownloadText CONSTANT)
    Q_PROPERTY(QString keepDownloadingText READ keepDownloadingText CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] DownloadMonitor *monitor() const { return m_monitor; }
    void setMonitor(DownloadMonitor *monitor);

    /** No total of at least one byte known yet. */
    [[nodiscard]] bool indeterminate() const;
    /** min(completed, total) / total. */
    [[nodiscard]] double fraction() const;
    /** "12.3 MB / 45.6 MB"; empty while indeterminate. */
    [[nodiscard]] QString byteText() const;
    [[nodiscard]] QString speedText() const;
    /** "1:05" style; empty while no estimate exists. */
    [[nodiscard]] QString remainingText() const;
    [[nodiscard]] QString requestsText() const;

    [[nodiscard]] static QString panelTitle();
    [[nodiscard]] static QString heading();
    [[nodiscard]] static QString confirmationTitle();
    [[nodiscard]] static QString confirmationMessage();
    [[nodiscard]] static QString cancelDownloadText();
    [[nodiscard]] static QString keepDownloadingText();

    /** A byte count in the file style: decimal units ("12.3 MB"). */
    [[nodiscard]] static QString fileSize(qint64 bytes);

Q_SIGNALS:
    void monitorChanged();
    void changed();

private:
    QPointer<DownloadMonitor> m_monitor;
};
