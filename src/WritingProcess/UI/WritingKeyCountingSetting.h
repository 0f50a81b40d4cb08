#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class WritingProcessController;

/**
 * The student's consent to count key presses while recording, for the Settings window's switch:
 * it shows the stored answer and gives or withdraws it. Without a recorder set it takes the one its
 * engine was given.
 */
class WritingKeyCountingSetting : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_MOC_INCLUDE("WritingProcess/WritingProcessController.h")
    Q_PROPERTY(WritingProcessController *recorder READ recorder WRITE setRecorder NOTIFY recorderChanged)
    Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY consentChanged)

public:
    explicit WritingKeyCountingSetting(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] WritingProcessController *recorder() const;
    void setRecorder(WritingProcessController *recorder);
    [[nodiscard]] bool consent() const;
    void setConsent(bool consent);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void recorderChanged();
    void consentChanged();
    /** The recorder's "Open Settings": the window shows this switch. */
    void shownRequested();

private:
    QPointer<WritingProcessController> m_recorder;
};
