#pragma once

#include "Intelligence/Models/DownloadMonitor.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <optional>

/** Lets the activity views hold a monitor as a typed property. */
struct DownloadActivityMonitorForeign
{
    Q_GADGET
    QML_FOREIGN(DownloadMonitor)
    QML_NAMED_ELEMENT(DownloadMonitor)
    QML_UNCREATABLE("Made by its download")
};

/**
 * What the download rate label and activity panel show of one monitor: the speed, remaining
 * time and requests figures with their texts, and the speed chart of the last two minutes.
 */
class DownloadActivityState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DownloadMonitor *monitor READ monitor WRITE setMonitor NOTIFY setupChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString speedText READ speedText NOTIFY changed)
    Q_PROPERTY(QString speedAccessibleText READ speedAccessibleText NOTIFY changed)
    Q_PROPERTY(bool etaVisible READ etaVisible NOTIFY changed)
    Q_PROPERTY(QString etaText READ etaTextNow NOTIFY changed)
    Q_PROPERTY(QString etaAccessibleText READ etaAccessibleText NOTIFY changed)
    Q_PROPERTY(QString requestsText READ requestsText NOTIFY changed)
    Q_PROPERTY(QString requestsHelp READ requestsHelp CONSTANT)
    Q_PROPERTY(QString requestsAccessibleText READ requestsAccessibleText NOTIFY changed)
    Q_PROPERTY(QVariantList chartPoints READ chartPoints NOTIFY changed)
    Q_PROPERTY(double chartMaximum READ chartMaximum NOTIFY changed)
    Q_PROPERTY(bool waitingVisible READ waitingVisible NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText CONSTANT)
    Q_PROPERTY(QStringList axisLabels READ axisLabels CONSTANT)
    Q_PROPERTY(QString axisTitle READ axisTitle CONSTANT)
    Q_PROPERTY(QString chartAccessibleText READ chartAccessibleText CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] DownloadMonitor *monitor() const { return m_monitor; }
    void setMonitor(DownloadMonitor *monitor);

    /** The byte count in decimal units, followed by "/s". */
    [[nodiscard]] static QString speed(qint64 bytesPerSecond);
    /** Nothing while not running; otherwise the estimate as the student reads it. */
    [[nodiscard]] static std::optional<QString> etaText(std::optional<double> seconds, bool running);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString speedText() const;
    [[nodiscard]] QString speedAccessibleText() const;
    [[nodiscard]] bool etaVisible() const;
    [[nodiscard]] QString etaTextNow() const;
    [[nodiscard]] QString etaAccessibleText() const;
    [[nodiscard]] QString requestsText() const;
    [[nodiscard]] QString requestsHelp() const;
    [[nodiscard]] QString requestsAccessibleText() const;
    /** {x: seconds before the newest sample (≤ 0), y: MB/s} per sample, oldest first. */
    [[nodiscard]] QVariantList chartPoints() const;
    [[nodiscard]] double chartMaximum() const;
    [[nodiscard]] bool waitingVisible() const;
    [[nodiscard]] QString waitingText() const;
    /** The labels at −120, −60 and 0 seconds. */
    [[nodiscard]] QStringList axisLabels() const;
    [[nodiscard]] QString axisTitle() const;
    [[nodiscard]] QString chartAccessibleText() const;

Q_SIGNALS:
    void setupChanged();
    void changed();

private:
    QPointer<DownloadMonitor> m_monitor;
};
