#include "Desktop/Settings/MacSchoolConnectionSettingsState.h"

#include "ManageBac/ManageBacConnectionStorage.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <memory>

namespace {

// The current locale's abbreviated date and short time, as ICU writes them ("Mar 1, 2026, 9:05 AM").
QString formatLastSync(Date date)
{
    const QByteArray tag = QLocale().bcp47Name().toUtf8();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag.constData(), status);
    if (U_FAILURE(status))
        locale = icu::Locale("en");
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, locale));
    if (!format)
        return QLocale().toString(date.toDateTime().toLocalTime(), QLocale::ShortFormat);
    icu::UnicodeString text;
    format->format(date.toDateTime().toMSecsSinceEpoch(), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

MacSchoolConnectionSettingsState::MacSchoolConnectionSettingsState(QObject *parent)
    : QObject(parent)
{
}

MacSchoolConnectionSettingsState::~MacSchoolConnectionSettingsState() = default;

void MacSchoolConnectionSettingsState::setSettingsServices(MacSettingsServices *services)
{
    if (m_services == services)
        return;
    m_services = services;
    Q_EMIT setupChanged();
    refresh();
}

QString MacSchoolConnectionSettingsState::statusText() const
{
    return m_isConnected ? QCoreApplication::translate("MacSettingsView", "Connected")
                         : QCoreApplication::translate("MacSettingsView", "Not Connected");
}

void MacSchoolConnectionSettingsState::refresh()
{
    const auto snapshot = m_services && m_services->connection() ? m_services->connection()->load() : std::nullopt;
    m_isConnected = snapshot.has_value();
    m_schoolHost = snapshot ? snapshot->schoolHost : QString();
    m_lastSyncText = snapshot ? formatLastSync(snapshot->lastSyncDate) : QString();
    Q_EMIT connectionChanged();
}

#include "moc_MacSchoolConnectionSettingsState.cpp"
