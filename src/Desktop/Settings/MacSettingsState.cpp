#include "Desktop/Settings/MacSettingsState.h"

#include "Desktop/Update/UpdateVersion.h"

#include "Desktop/Settings/MacSoftwareUpdateSettingsState.h"
#include "Desktop/Window/MacCloseBehavior.h"
#include "Platform/NotificationCenter.h"
#include "Platform/TypedDefaults.h"
#include "Theme/TindrelBilingualText.h"

#include <QtCore/QCoreApplication>

MacSettingsState::MacSettingsState(QObject *parent)
    : QObject(parent)
{
}

MacSettingsState::~MacSettingsState() = default;

void MacSettingsState::setSettingsServices(MacSettingsServices *services)
{
    if (m_services == services)
        return;
    if (m_observedCenter)
        m_observedCenter->removeObservers(this);
    m_services = services;
    m_observedCenter = services ? services->center() : nullptr;
    // The close question answered in its own window changes the stored choice this tab shows.
    if (m_observedCenter)
        m_observedCenter->addObserver(MacCloseBehaviors::changedNotification, this,
                                      [this](const QString &, const QVariantMap &) { Q_EMIT closeBehaviorChanged(); });
    Q_EMIT setupChanged();
    Q_EMIT closeBehaviorChanged();
}

QVariantList MacSettingsState::tabs()
{
    const auto tab = [](const char *key, const QString &title, const char *symbol) {
        return QVariantMap{{QStringLiteral("key"), QString::fromLatin1(key)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("symbol"), QString::fromLatin1(symbol)}};
    };
    return {
        tab("account", TindrelBilingualText::pick(QStringLiteral("Account"), QStringLiteral("账户")), "person.crop.circle"),
        tab("general", QCoreApplication::translate("MacSettingsView", "General"), "gearshape"),
        tab("appearance", QCoreApplication::translate("MacSettingsView", "Appearance"), "paintpalette"),
        tab("tasks", QCoreApplication::translate("MacSettingsView", "Tasks"), "checklist"),
        tab("data", QCoreApplication::translate("MacSettingsView", "Data"), "externaldrive"),
        tab("managebac", QCoreApplication::translate("MacSettingsView", "ManageBac"), "building.columns"),
        tab("ai", QCoreApplication::translate("MacSettingsView", "Tindrel AI"), "sparkles"),
        tab("update", QCoreApplication::translate("MacSettingsView", "Software Update"), "arrow.triangle.2.circlepath"),
    };
}

QVariantMap MacSettingsState::texts()
{
    using TindrelBilingualText::pick;
    return {
        {QStringLiteral("account"), pick(QStringLiteral("Account"), QStringLiteral("账户"))},
        {QStringLiteral("agreements"), pick(QStringLiteral("Agreements"), QStringLiteral("协议"))},
        {QStringLiteral("closeWindow"), pick(QStringLiteral("When Closing the Main Window"), QStringLiteral("关闭主窗口"))},
    };
}

// The one version text of the program, the same in General, Software Update and About.
QString MacSettingsState::appVersion() { return UpdateVersion::runningText(); }

void MacSettingsState::presentAlert(const QString &title, const QString &message)
{
    m_alertTitle = title;
    m_alertMessage = message;
    m_isShowingAlert = true;
    Q_EMIT alertChanged();
}

void MacSettingsState::dismissAlert()
{
    if (!m_isShowingAlert)
        return;
    m_isShowingAlert = false;
    Q_EMIT alertChanged();
}

void MacSettingsState::showAgreement(const QString &document)
{
    const QString chosen = document == QLatin1String("privacy") ? document : QStringLiteral("terms");
    if (m_agreementDocument == chosen)
        return;
    m_agreementDocument = chosen;
    Q_EMIT agreementDocumentChanged();
}

void MacSettingsState::closeAgreement()
{
    if (m_agreementDocument.isEmpty())
        return;
    m_agreementDocument.clear();
    Q_EMIT agreementDocumentChanged();
}

QStringList MacSettingsState::closeBehaviorTitles()
{
    QStringList titles;
    for (MacCloseBehavior behavior : MacCloseBehaviors::allCases())
        titles.append(MacCloseBehaviors::title(behavior));
    return titles;
}

int MacSettingsState::closeBehaviorIndex() const
{
    if (!m_services || !m_services->defaults())
        return 0;
    return int(MacCloseBehaviors::allCases().indexOf(MacCloseBehaviors::stored(*m_services->defaults())));
}

void MacSettingsState::setCloseBehaviorIndex(int index)
{
    const auto &cases = MacCloseBehaviors::allCases();
    if (!m_services || !m_services->defaults() || index < 0 || index >= cases.size())
        return;
    MacCloseBehaviors::store(*m_services->defaults(), cases[index]);
    Q_EMIT closeBehaviorChanged();
}


#include "moc_MacSettingsState.cpp"
