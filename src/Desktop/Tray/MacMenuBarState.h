#pragma once

#include "Platform/NotificationCenter.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class Clock;
class LiveQueryModel;
class MacRoutes;
class ModelContext;
class WritingProcessController;
struct ManageBacConnectionSnapshot;

/**
 * What the tray panel shows and does: the open tasks in ranked order (two rows, all counted), the
 * school connection's sync buttons, the recording strip, and the hand-overs to the main window.
 * It never edits data: a row or a sync button leaves a request on the routes, then opens the window.
 */
class MacMenuBarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray's controller")
    Q_PROPERTY(int openTaskCount READ openTaskCount NOTIFY tasksChanged)
    Q_PROPERTY(QString openTaskCountText READ openTaskCountText NOTIFY tasksChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY tasksChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY connectionChanged)
    Q_PROPERTY(QString askAITitle READ askAITitle CONSTANT)
    Q_PROPERTY(bool stripVisible READ stripVisible NOTIFY recordingChanged)
    Q_PROPERTY(bool stripRecording READ stripRecording NOTIFY recordingChanged)
    Q_PROPERTY(QString stripTitle READ stripTitle NOTIFY recordingChanged)
    Q_PROPERTY(QString stripProgress READ stripProgress NOTIFY recordingChanged)
    Q_PROPERTY(QString captureTitle READ captureTitle CONSTANT)
    Q_PROPERTY(QString pauseTitle READ pauseTitle NOTIFY recordingChanged)
    Q_PROPERTY(QString stopTitle READ stopTitle CONSTANT)

public:
    struct Services
    {
        Clock *clock = nullptr;
        NotificationCenter *center = nullptr;
        MacRoutes *routes = nullptr;
        std::function<std::optional<ManageBacConnectionSnapshot>()> loadConnection;
        std::function<void()> openMain;
        std::function<void()> askAI;
        std::function<void()> quit;
    };

    explicit MacMenuBarState(Services services, QObject *parent = nullptr);
    ~MacMenuBarState() override;

    /** Follows the tasks of this context from now on; null shows none. */
    void setContext(ModelContext *context);
    /** The recorder whose running session the strip shows; null shows no strip. */
    void setWritingProcess(WritingProcessController *controller);
    /** Works the ranking and the deadlines' colours out afresh (the panel calls it on opening). */
    Q_INVOKABLE void refresh();

    [[nodiscard]] int openTaskCount() const;
    [[nodiscard]] QString openTaskCountText() const;
    [[nodiscard]] QVariantList rows() const { return m_rows; }
    [[nodiscard]] bool isConnected() const { return m_connected; }
    [[nodiscard]] QString lastSyncText() const { return m_lastSyncText; }
    [[nodiscard]] QString askAITitle() const;
    [[nodiscard]] bool stripVisible() const;
    [[nodiscard]] bool stripRecording() const;
    [[nodiscard]] QString stripTitle() const;
    [[nodiscard]] QString stripProgress() const;
    [[nodiscard]] QString captureTitle() const;
    [[nodiscard]] QString pauseTitle() const;
    [[nodiscard]] QString stopTitle() const;

    Q_INVOKABLE void openTask(const QString &taskID);
    /** "quick" or "full". */
    Q_INVOKABLE void sync(const QString &mode);
    Q_INVOKABLE void connectAccount();
    Q_INVOKABLE void openMain();
    Q_INVOKABLE void askAI();
    Q_INVOKABLE void quit();
    Q_INVOKABLE void captureNow();
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void stopRecording();

Q_SIGNALS:
    void tasksChanged();
    void connectionChanged();
    void recordingChanged();

private:
    void rebuildRows();
    void reloadConnection();

    Services m_services;
    ModelContext *m_context = nullptr;
    LiveQueryModel *m_tasks = nullptr;
    QVariantList m_rows;
    bool m_connected = false;
    QString m_lastSyncText;
    QPointer<WritingProcessController> m_writing;
    NotificationCenter::ObserverToken m_connectionObserver = 0;
};
