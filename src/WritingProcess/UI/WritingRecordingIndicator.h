#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class WritingProcessController;

/**
 * Whether the recorder is recording or paused, for the main window's sidebar dot. Without a
 * recorder set it takes the one its engine was given, and shows nothing when there is none.
 */
class WritingRecordingIndicator : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("WritingProcess/WritingProcessController.h")
    Q_PROPERTY(WritingProcessController *recorder READ recorder WRITE setRecorder NOTIFY recorderChanged)
    /** "recording", "paused" or empty. */
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)

public:
    explicit WritingRecordingIndicator(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] WritingProcessController *recorder() const;
    void setRecorder(WritingProcessController *recorder);
    [[nodiscard]] QString state() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void recorderChanged();
    void stateChanged();

private:
    QPointer<WritingProcessController> m_recorder;
};
