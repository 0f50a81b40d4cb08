#pragma once

#include "Desktop/Settings/MacSettingsServices.h"
#include "Platform/NotificationCenter.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * The settings window's frame: its eight tabs, the inline English/Chinese texts, the one alert
 * every flow reports through, the agreement sheet, the version row, the window-close behaviour
 * (the only value the window stores itself).
 */
class MacSettingsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacSettingsServices *settingsServices READ settingsServices WRITE setSettingsServices NOTIFY setupChanged)
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QVariantMap texts READ texts CONSTANT)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    Q_PROPERTY(bool isShowingAlert READ isShowingAlert NOTIFY alertChanged)
    Q_PROPERTY(QString agreementDocument READ agreementDocument NOTIFY agreementDocumentChanged)
    Q_PROPERTY(QStringList closeBehaviorTitles READ closeBehaviorTitles CONSTANT)
    Q_PROPERTY(int closeBehaviorIndex READ closeBehaviorIndex NOTIFY closeBehaviorChanged)

public:
    explicit MacSettingsState(QObject *parent = nullptr);
    ~MacSettingsState() override;

    [[nodiscard]] MacSettingsServices *settingsServices() const { return m_services; }
    void setSettingsServices(MacSettingsServices *services);

    /** Each tab as {key, title, symbol}, in the window's order. */
    [[nodiscard]] static QVariantList tabs();
    /** The inline pairs, picked for the preferred locale: account, agreements, closeWindow. */
    [[nodiscard]] static QVariantMap texts();
    /** "<short version> (<build>)", both the build's own version. */
    [[nodiscard]] static QString appVersion();

    [[nodiscard]] QString alertTitle() const { return m_alertTitle; }
    [[nodiscard]] QString alertMessage() const { return m_alertMessage; }
    [[nodiscard]] bool isShowingAlert() const { return m_isShowingAlert; }
    Q_INVOKABLE void presentAlert(const QString &title, const QString &message);
    /** The alert's "OK". */
    Q_INVOKABLE void dismissAlert();

    /** "terms", "privacy", or empty while the agreement sheet is closed. */
    [[nodiscard]] QString agreementDocument() const { return m_agreementDocument; }
    Q_INVOKABLE void showAgreement(const QString &document);
    Q_INVOKABLE void closeAgreement();

    [[nodiscard]] static QStringList closeBehaviorTitles();
    [[nodiscard]] int closeBehaviorIndex() const;
    /** Writes the choice's raw value to the defaults at once. */
    Q_INVOKABLE void setCloseBehaviorIndex(int index);


Q_SIGNALS:
    void setupChanged();
    void alertChanged();
    void agreementDocumentChanged();
    void closeBehaviorChanged();

private:
    QPointer<MacSettingsServices> m_services;
    QPointer<NotificationCenter> m_observedCenter;
    QString m_alertTitle;
    QString m_alertMessage;
    bool m_isShowingAlert = false;
    QString m_agreementDocument;
};
