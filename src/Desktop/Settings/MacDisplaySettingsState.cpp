#include "Desktop/Settings/MacDisplaySettingsState.h"

MacDisplaySettingsState::MacDisplaySettingsState(QObject *parent)
    : QObject(parent)
{
}

MacDisplaySettingsState::~MacDisplaySettingsState() = default;

void MacDisplaySettingsState::setStore(TindrelStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        connect(m_store, &TindrelStore::appearanceSettingsChanged, this, &MacDisplaySettingsState::appearanceChanged);
        connect(m_store, &TindrelStore::taskDisplaySettingsChanged, this, &MacDisplaySettingsState::taskDisplayChanged);
    }
    Q_EMIT storeChanged();
    Q_EMIT appearanceChanged();
    Q_EMIT taskDisplayChanged();
}

QStringList MacDisplaySettingsState::displayModes()
{
    QStringList modes;
    for (TindrelDisplayMode mode : TindrelDisplayMode::allCases())
        modes.append(mode.rawValue());
    return modes;
}

QStringList MacDisplaySettingsState::displayModeTitles()
{
    QStringList titles;
    for (TindrelDisplayMode mode : TindrelDisplayMode::allCases())
        titles.append(mode.title());
    return titles;
}

QString MacDisplaySettingsState::displayMode() const
{
    return (m_store ? m_store->appearanceSettings() : TindrelAppearanceSettings{}).displayMode.rawValue();
}

QVariantList MacDisplaySettingsState::accents()
{
    QVariantList list;
    for (TindrelAccent accent : TindrelAccent::allCases()) {
        const ModelColor color = accent.color();
        list.append(QVariantMap{{QStringLiteral("title"), accent.title()},
                                {QStringLiteral("light"), color.light},
                                {QStringLiteral("dark"), color.dark}});
    }
    return list;
}

int MacDisplaySettingsState::accentIndex() const
{
    return int((m_store ? m_store->appearanceSettings() : TindrelAppearanceSettings{}).accent);
}

QStringList MacDisplaySettingsState::densityTitles()
{
    QStringList titles;
    for (TindrelTaskDensity density : TindrelTaskDensity::allCases())
        titles.append(density.title());
    return titles;
}

int MacDisplaySettingsState::densityIndex() const
{
    return int((m_store ? m_store->taskDisplaySettings() : TindrelTaskDisplaySettings{}).density);
}

QStringList MacDisplaySettingsState::sortTitles()
{
    QStringList titles;
    for (TindrelTaskSortOrder order : TindrelTaskSortOrder::allCases())
        titles.append(order.localizedTitle());
    return titles;
}

int MacDisplaySettingsState::sortIndex() const
{
    return int((m_store ? m_store->taskDisplaySettings() : TindrelTaskDisplaySettings{}).sortOrder);
}

bool MacDisplaySettingsState::showsCompletedTasks() const
{
    return (m_store ? m_store->taskDisplaySettings() : TindrelTaskDisplaySettings{}).showsCompletedTasks;
}

bool MacDisplaySettingsState::showsProgressPercentage() const
{
    return (m_store ? m_store->taskDisplaySettings() : TindrelTaskDisplaySettings{}).showsProgressPercentage;
}

bool MacDisplaySettingsState::showsNotes() const
{
    return (m_store ? m_store->taskDisplaySettings() : TindrelTaskDisplaySettings{}).showsNotes;
}

void MacDisplaySettingsState::setDisplayMode(const QString &raw)
{
    const auto mode = TindrelDisplayMode::fromRawValue(raw);
    if (!m_store || !mode)
        return;
    m_store->updateAppearance([&](TindrelAppearanceSettings &settings) { settings.displayMode = *mode; });
}

void MacDisplaySettingsState::setAccentIndex(int index)
{
    const auto cases = TindrelAccent::allCases();
    if (!m_store || index < 0 || index >= int(cases.size()))
        return;
    m_store->updateAppearance([&](TindrelAppearanceSettings &settings) { settings.accent = cases[size_t(index)]; });
}

void MacDisplaySettingsState::resetAppearance()
{
    if (m_store)
        m_store->resetAppearance();
}

void MacDisplaySettingsState::setDensityIndex(int index)
{
    const auto cases = TindrelTaskDensity::allCases();
    if (!m_store || index < 0 || index >= int(cases.size()))
        return;
    m_store->updateTaskDisplay([&](TindrelTaskDisplaySettings &settings) { settings.density = cases[size_t(index)]; });
}

void MacDisplaySettingsState::setSortIndex(int index)
{
    const auto cases = TindrelTaskSortOrder::allCases();
    if (!m_store || index < 0 || index >= int(cases.size()))
        return;
    m_store->updateTaskDisplay([&](TindrelTaskDisplaySettings &settings) { settings.sortOrder = cases[size_t(index)]; });
}

void MacDisplaySettingsState::setShowsCompletedTasks(bool shows)
{
    if (m_store)
        m_store->updateTaskDisplay([&](TindrelTaskDisplaySettings &settings) { settings.showsCompletedTasks = shows; });
}

void MacDisplaySettingsState::setShowsProgressPercentage(bool shows)
{
    if (m_store)
        m_store->updateTaskDisplay([&](TindrelTaskDisplaySettings &settings) { settings.showsProgressPercentage = shows; });
}

void MacDisplaySettingsState::setShowsNotes(bool shows)
{
    if (m_store)
        m_store->updateTaskDisplay([&](TindrelTaskDisplaySettings &settings) { settings.showsNotes = shows; });
}

void MacDisplaySettingsState::resetTaskDisplay()
{
    if (m_store)
        m_store->resetTaskDisplay();
}

#include "moc_MacDisplaySettingsState.cpp"
