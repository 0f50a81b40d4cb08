#pragma once

#include "Models/Curriculum.h"
#include "Models/ModelContext.h"
#include "State/TindrelStore.h"
#include "Tasks/Backup/ImportRecovery.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>


/**
 * The rules of the import-recovery section: whether "Undo Latest Import" is offered, the two
 * confirmations, the error alert, and bringing the app-wide store in line after a restore or clear.
 */
class ImportRecoveryControlsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(ModelContext *context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(ImportRecovery *recovery READ recovery WRITE setRecovery NOTIFY recoveryChanged)
    Q_PROPERTY(bool hasRecovery READ hasRecovery NOTIFY hasRecoveryChanged)
    Q_PROPERTY(bool confirmRestore READ confirmRestore NOTIFY confirmRestoreChanged)
    Q_PROPERTY(bool confirmClear READ confirmClear NOTIFY confirmClearChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY errorMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool showsNotice READ showsNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeChanged)

public:
    /** Offers nothing until it has the recovery; `hasRecovery` then follows whether its snapshot file exists. */
    explicit ImportRecoveryControlsState(QObject *parent = nullptr);
    ~ImportRecoveryControlsState() override;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);
    [[nodiscard]] ModelContext *context() const { return m_context; }
    void setContext(ModelContext *context);
    [[nodiscard]] ImportRecovery *recovery() const { return m_recovery; }
    void setRecovery(ImportRecovery *recovery);

    [[nodiscard]] bool hasRecovery() const { return m_hasRecovery; }
    [[nodiscard]] bool confirmRestore() const { return m_confirmRestore; }
    [[nodiscard]] bool confirmClear() const { return m_confirmClear; }
    [[nodiscard]] bool showsError() const { return m_errorMessage.has_value(); }
    /** The failure's description while the alert is shown; empty otherwise. */
    [[nodiscard]] QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    /** After a restore or clear that worked: what it did, until the student dismisses it. */
    [[nodiscard]] bool showsNotice() const { return !m_noticeTitle.isEmpty(); }
    [[nodiscard]] QString noticeTitle() const { return m_noticeTitle; }
    [[nodiscard]] QString noticeMessage() const { return m_noticeMessage; }

    /** Looks at the snapshot file again (when the section is shown, and on every connection change). */
    Q_INVOKABLE void refresh();
    /** "Undo Latest Import": asks first; does nothing while there is no snapshot. */
    Q_INVOKABLE void requestRestore();
    /** "Clear All Learning Data": asks first. */
    Q_INVOKABLE void requestClear();
    /** Either dialog closed without its action. */
    Q_INVOKABLE void cancelConfirmation();
    /** "Restore Before Import": replaces all learning data by the snapshot, then the store's subjects and curriculum. */
    Q_INVOKABLE void restore();
    /** Deletes all learning data, then empties the store's subject selection. */
    Q_INVOKABLE void clearAll();
    /** The alert's "OK" or any other dismissal. */
    Q_INVOKABLE void dismissError();
    /** The notice's "OK" or any other dismissal. */
    Q_INVOKABLE void dismissNotice();

Q_SIGNALS:
    void storeChanged();
    void contextChanged();
    void recoveryChanged();
    void hasRecoveryChanged();
    void confirmRestoreChanged();
    void confirmClearChanged();
    void errorMessageChanged();
    void noticeChanged();

private:
    [[nodiscard]] bool snapshotExists() const;
    void setHasRecovery(bool value);
    void setConfirmRestore(bool value);
    void setConfirmClear(bool value);
    void fail(const QString &message);
    void tell(const QString &title, const QString &message);
    void bringStoreInLine(const QStringList &subjects, std::optional<Curriculum> curriculum);

    QPointer<TindrelStore> m_store;
    QPointer<ModelContext> m_context;
    QPointer<ImportRecovery> m_recovery;
    bool m_hasRecovery = false;
    bool m_confirmRestore = false;
    bool m_confirmClear = false;
    std::optional<QString> m_errorMessage;
    QString m_noticeTitle;
    QString m_noticeMessage;
    quint64 m_observer = 0;
};
