#pragma once

#include "State/TindrelStore.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * The Appearance and Tasks tabs: each control shows the store's current value and writes its one
 * field through the store, which saves the whole record at once; the two resets save in any case.
 */
class MacDisplaySettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TindrelStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QStringList displayModes READ displayModes CONSTANT)
    Q_PROPERTY(QStringList displayModeTitles READ displayModeTitles CONSTANT)
    Q_PROPERTY(QString displayMode READ displayMode NOTIFY appearanceChanged)
    Q_PROPERTY(QVariantList accents READ accents CONSTANT)
    Q_PROPERTY(int accentIndex READ accentIndex NOTIFY appearanceChanged)
    Q_PROPERTY(QStringList densityTitles READ densityTitles CONSTANT)
    Q_PROPERTY(int densityIndex READ densityIndex NOTIFY taskDisplayChanged)
    Q_PROPERTY(QStringList sortTitles READ sortTitles CONSTANT)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY taskDisplayChanged)
    Q_PROPERTY(bool showsCompletedTasks READ showsCompletedTasks NOTIFY taskDisplayChanged)
    Q_PROPERTY(bool showsProgressPercentage READ showsProgressPercentage NOTIFY taskDisplayChanged)
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY taskDisplayChanged)

public:
    explicit MacDisplaySettingsState(QObject *parent = nullptr);
    ~MacDisplaySettingsState() override;

    [[nodiscard]] TindrelStore *store() const { return m_store; }
    void setStore(TindrelStore *store);

    /** The raw values, in the picker's order. */
    [[nodiscard]] static QStringList displayModes();
    [[nodiscard]] static QStringList displayModeTitles();
    [[nodiscard]] QString displayMode() const;
    /** Each accent as {title, light, dark}. */
    [[nodiscard]] static QVariantList accents();
    [[nodiscard]] int accentIndex() const;
    [[nodiscard]] static QStringList densityTitles();
    [[nodiscard]] int densityIndex() const;
    [[nodiscard]] static QStringList sortTitles();
    [[nodiscard]] int sortIndex() const;
    [[nodiscard]] bool showsCompletedTasks() const;
    [[nodiscard]] bool showsProgressPercentage() const;
    [[nodiscard]] bool showsNotes() const;

    /** A raw value of `displayModes`; anything else is ignored. */
    Q_INVOKABLE void setDisplayMode(const QString &raw);
    Q_INVOKABLE void setAccentIndex(int index);
    Q_INVOKABLE void resetAppearance();
    Q_INVOKABLE void setDensityIndex(int index);
    Q_INVOKABLE void setSortIndex(int index);
    Q_INVOKABLE void setShowsCompletedTasks(bool shows);
    Q_INVOKABLE void setShowsProgressPercentage(bool shows);
    Q_INVOKABLE void setShowsNotes(bool shows);
    Q_INVOKABLE void resetTaskDisplay();

Q_SIGNALS:
    void storeChanged();
    void appearanceChanged();
    void taskDisplayChanged();

private:
    QPointer<TindrelStore> m_store;
};
