#pragma once

#include "Intelligence/Workspace/IntelligenceWorkspaceServices.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

class AIChatSession;
class Clock;
class TaskServices;

/**
 * The AI page: which mode the detail pane shows, the conversation drawer (its search, date
 * groups, hover, rename) and the two sheets the drawer opens. Each time the page comes on screen
 * it reads the conversations, refreshes the model list while no local model is installed, and
 * then becomes the research route's taker: a request handed over switches the page to the assistant.
 */
class TindrelAIWorkspaceState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Intelligence/Chat/AIChatSession.h")
    Q_MOC_INCLUDE("Tasks/Services/TaskServices.h")
    Q_PROPERTY(AIChatSession *session READ session WRITE setSession NOTIFY setupChanged)
    Q_PROPERTY(TaskServices *services READ services WRITE setServices NOTIFY setupChanged)
    Q_PROPERTY(IntelligenceWorkspaceServices *workspace READ workspace WRITE setWorkspace NOTIFY setupChanged)
    Q_PROPERTY(bool onScreen READ onScreen WRITE setOnScreen NOTIFY onScreenChanged)
    /** "assistant" or "planning". */
    Q_PROPERTY(QString mode READ modeValue NOTIFY modeChanged)
    Q_PROPERTY(bool isDrawerExpanded READ isDrawerExpanded NOTIFY drawerChanged)
    Q_PROPERTY(QString sidebarSearch READ sidebarSearch WRITE setSidebarSearch NOTIFY threadsChanged)
    Q_PROPERTY(QString hoveredThreadID READ hoveredThreadID NOTIFY threadsChanged)
    /** {label, items: [{id, title, selected}]} per non-empty date group. */
    Q_PROPERTY(QVariantList groupedThreads READ groupedThreads NOTIFY threadsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY threadsChanged)
    Q_PROPERTY(bool newChatSelected READ newChatSelected NOTIFY threadsChanged)
    Q_PROPERTY(bool isRenaming READ isRenaming NOTIFY renameChanged)
    Q_PROPERTY(QString renameDraft READ renameDraft WRITE setRenameDraft NOTIFY renameChanged)
    Q_PROPERTY(bool showsModels READ showsModels WRITE setShowsModels NOTIFY sheetsChanged)
    Q_PROPERTY(bool showsIntake READ showsIntake WRITE setShowsIntake NOTIFY sheetsChanged)

public:
    enum class Mode { assistant, planning };

    explicit TindrelAIWorkspaceState(QObject *parent = nullptr);
    ~TindrelAIWorkspaceState() override;

    [[nodiscard]] AIChatSession *session() const { return m_session; }
    void setSession(AIChatSession *session);
    [[nodiscard]] TaskServices *services() const { return m_services; }
    void setServices(TaskServices *services);
    [[nodiscard]] IntelligenceWorkspaceServices *workspace() const { return m_workspace; }
    void setWorkspace(IntelligenceWorkspaceServices *workspace);
    [[nodiscard]] bool onScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] QString modeValue() const;
    [[nodiscard]] bool isDrawerExpanded() const { return m_drawerExpanded; }
    [[nodiscard]] QString sidebarSearch() const { return m_search; }
    void setSidebarSearch(const QString &search);
    [[nodiscard]] QString hoveredThreadID() const { return m_hovered; }
    [[nodiscard]] QVariantList groupedThreads() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] bool newChatSelected() const;
    [[nodiscard]] bool isRenaming() const { return m_renaming.has_value(); }
    [[nodiscard]] QString renameDraft() const { return m_renameDraft; }
    void setRenameDraft(const QString &draft);
    [[nodiscard]] bool showsModels() const { return m_showsModels; }
    void setShowsModels(bool shows);
    [[nodiscard]] bool showsIntake() const { return m_showsIntake; }
    void setShowsIntake(bool shows);

    Q_INVOKABLE void toggleDrawer();
    Q_INVOKABLE void switchToPlanning();
    Q_INVOKABLE void switchToAssistant();
    Q_INVOKABLE void newChat();
    Q_INVOKABLE void openThread(const QString &id);
    Q_INVOKABLE void hoverThread(const QString &id, bool inside);
    Q_INVOKABLE void beginRename(const QString &id);
    Q_INVOKABLE void commitRename();
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void deleteThread(const QString &id);

Q_SIGNALS:
    void setupChanged();
    void onScreenChanged();
    void modeChanged();
    void drawerChanged();
    void threadsChanged();
    void renameChanged();
    void sheetsChanged();

private:
    [[nodiscard]] Date now() const;
    QCoro::Task<> comeOnScreen(quint64 showing);
    void setMode(Mode mode);

    QPointer<AIChatSession> m_session;
    QPointer<TaskServices> m_services;
    QPointer<IntelligenceWorkspaceServices> m_workspace;
    QList<QMetaObject::Connection> m_sessionConnections;
    QMetaObject::Connection m_handOverConnection;
    bool m_onScreen = false;
    quint64 m_showing = 0;
    Mode m_mode = Mode::assistant;
    bool m_drawerExpanded = true;
    QString m_search;
    QString m_hovered;
    std::optional<QUuid> m_renaming;
    QString m_renameDraft;
    bool m_showsModels = false;
    bool m_showsIntake = false;
};
