#pragma once

#include "State/TindrelStore.h"

#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

/** The name page: the field's draft, whether it can be submitted, and handing it to the store. */
class UserNameEntryState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString nameDraft READ nameDraft WRITE setNameDraft NOTIFY nameDraftChanged)
    Q_PROPERTY(QString trimmedName READ trimmedName NOTIFY nameDraftChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY nameDraftChanged)

public:
    using QObject::QObject;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    /** Starts the draft with the store's name. */
    void setStore(TindrelStore *store);
    [[nodiscard]] QString nameDraft() const { return m_nameDraft; }
    void setNameDraft(const QString &draft);
    [[nodiscard]] QString trimmedName() const { return m_nameDraft.trimmed(); }
    [[nodiscard]] bool canContinue() const { return !trimmedName().isEmpty(); }

    /** The button and Return: stores the trimmed name and moves to the curriculum page; nothing while empty. */
    Q_INVOKABLE void continueToCurriculum();

Q_SIGNALS:
    void storeChanged();
    void nameDraftChanged();

private:
    QPointer<TindrelStore> m_store;
    QString m_nameDraft;
};
