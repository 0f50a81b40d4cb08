#pragma once

#include "State/TindrelStore.h"

#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * The curriculum page: one card per curriculum (title, subtitle, symbol, tints, whether it is the
 * store's), selecting one in the store and moving on to the subject page.
 */
class CurriculumSelectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    /** [{curriculum, title, subtitle, symbol, badge, tintLight, tintDark, isSelected}] in case order. */
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)

public:
    using QObject::QObject;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);
    [[nodiscard]] QVariantList cards() const;

    /** "ib" or "igcse"; other texts change nothing. */
    Q_INVOKABLE void select(const QString &curriculum);
    Q_INVOKABLE void continueToSubjects();

Q_SIGNALS:
    void storeChanged();
    void cardsChanged();

private:
    QPointer<TindrelStore> m_store;
    QMetaObject::Connection m_curriculumConnection;
};
