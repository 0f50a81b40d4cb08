#pragma once

#include "Desktop/Window/ProfileFields.h"
#include "State/TindrelStore.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

/**
 * The Account tab: the name field, which keeps its own text while the student types (the store
 * gets the trimmed text) and takes the store's name only when it changes elsewhere, and the
 * curriculum picker.
 */
class MacAccountSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString nameText READ nameText NOTIFY nameTextChanged)
    Q_PROPERTY(QStringList curriculumTitles READ curriculumTitles CONSTANT)
    Q_PROPERTY(int curriculumIndex READ curriculumIndex NOTIFY curriculumChanged)

public:
    explicit MacAccountSettingsState(QObject *parent = nullptr);
    ~MacAccountSettingsState() override;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);

    [[nodiscard]] QString nameText() const { return m_fields.nameText(); }
    [[nodiscard]] static QStringList curriculumTitles();
    [[nodiscard]] int curriculumIndex() const;

    /** A keystroke in "Name": the field keeps `text`, the store gets it trimmed and saves the profile. */
    Q_INVOKABLE void editName(const QString &text);
    Q_INVOKABLE void selectCurriculum(int index);

Q_SIGNALS:
    void storeChanged();
    void nameTextChanged();
    void curriculumChanged();

private:
    void storeNameChanged();

    QPointer<TindrelStore> m_store;
    ProfileFields m_fields;
};
