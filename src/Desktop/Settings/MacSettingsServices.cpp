#include "Desktop/Settings/MacSettingsServices.h"

MacSettingsServices::MacSettingsServices(Parts parts, QObject *parent)
    : QObject(parent), m_parts(std::move(parts))
{
}

MacSettingsServices::~MacSettingsServices() = default;

#include "moc_MacSettingsServices.cpp"
