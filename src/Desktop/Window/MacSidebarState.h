#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Desktop/Window/MacMainWindowState.h"

class LiveQueryModel;
class ModelContext;
class MacMainWindowState;

/**
 * The sidebar: its page rows in two sections, the seven newest open pinned tasks, the unread
 * badge, the search action on user edits, and which of the two cards (account, help) is shown.
 */
class MacSidebarState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacMainWindowState *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList pinnedTasks READ pinnedTasks NOTIFY pinnedTasksChanged)
    Q_PROPERTY(QString accountTitle READ accountTitle NOTIFY accountTitleChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY accountTitleChanged)
    Q_PROPERTY(bool isShowingAccountMenu READ isShowingAccountMenu NOTIFY cardsChanged)
    Q_PROPERTY(bool isShowingHelp READ isShowingHelp NOTIFY cardsChanged)
    Q_PROPERTY(QVariantList helpEntries READ helpEntries CONSTANT)

public:
    static constexpr int pinnedTaskLimit = 7;

    explicit MacSidebarState(QObject *parent = nullptr);
    ~MacSidebarState() override;

    [[nodiscard]] MacMainWindowState *window() const { return m_window; }
    void setWindow(MacMainWindowState *window);

    /** {raw, title, symbol, section ("" or "Planning"), badge}; the Profile page has no row. */
    [[nodiscard]] QVariantList rows() const;
    /** {id, title, symbol}, newest first. */
    [[nodiscard]] QVariantList pinnedTasks() const { return m_pinnedTasks; }
    /** The stored name, or "Profile" when it is empty. */
    [[nodiscard]] QString accountTitle() const;
    [[nodiscard]] QString userName() const;
    [[nodiscard]] bool isShowingAccountMenu() const { return m_isShowingAccountMenu; }
    [[nodiscard]] bool isShowingHelp() const { return m_isShowingHelp; }
    /** {title, symbol, category}: English or Chinese by the locale; a divider follows the first. */
    [[nodiscard]] static QVariantList helpEntries();

    /** Choosing a page row; the Tasks row also clears the selected task. */
    Q_INVOKABLE void choose(const QString &raw);
    /** A pinned row selects its task on the Tasks page. */
    Q_INVOKABLE void choosePinnedTask(const QString &id);
    Q_INVOKABLE void unpinTask(const QString &id);
    /** Every user edit of the search field and Return: the Tasks page with no task selected. */
    Q_INVOKABLE void searchEdited(const QString &text);
    Q_INVOKABLE void toggleAccountMenu();
    Q_INVOKABLE void toggleHelp();
    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void windowChanged();
    void rowsChanged();
    void pinnedTasksChanged();
    void accountTitleChanged();
    void cardsChanged();

private:
    void rebuildQuery();
    void refreshPinned();

    QPointer<MacMainWindowState> m_window;
    LiveQueryModel *m_pinned = nullptr;
    /** The context `m_pinned` reads. */
    QPointer<ModelContext> m_pinnedContext;
    QVariantList m_pinnedTasks;
    bool m_isShowingAccountMenu = false;
    bool m_isShowingHelp = false;
};
