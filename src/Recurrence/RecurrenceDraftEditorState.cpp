#include "Recurrence/RecurrenceDraftEditorState.h"

#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace {

// A format key falls back to its English text while the catalogue has none.
QString orEnglish(const QString &translated, const char *key, const char *english)
{
    return translated == QLatin1StringView(key) ? QString::fromUtf8(english) : translated;
}

} // namespace

RecurrenceDraftEditorState::RecurrenceDraftEditorState(QObject *parent) : QObject(parent) {}

void RecurrenceDraftEditorState::setUp(const std::optional<TaskRecurrenceRule> &rule, Date startDate,
                                       const Calendar &calendar)
{
    m_repeats = rule.has_value();
    m_draft = rule.value_or(TaskRecurrenceRule());
    m_rule = rule;
    m_startDate = startDate;
    m_calendar = calendar;
    Q_EMIT changed();
    Q_EMIT ruleChanged();
}

TaskRecurrenceRule RecurrenceDraftEditorState::normalizedDraft() const
{
    TaskRecurrenceRule rule = m_draft;
    rule.interval = std::max<qint64>(rule.interval, 1);
    if (usesWeekdays() && rule.weekdays.isEmpty())
        rule.weekdays = {m_calendar.weekday(m_startDate)};
    return rule;
}

void RecurrenceDraftEditorState::setRepeats(bool repeats)
{
    if (m_repeats == repeats)
        return;
    m_repeats = repeats;
    // The draft stays, so switching off and on again brings the same rule back.
    m_rule = repeats ? std::optional<TaskRecurrenceRule>(normalizedDraft()) : std::nullopt;
    Q_EMIT changed();
    Q_EMIT ruleChanged();
}

void RecurrenceDraftEditorState::draftChanged()
{
    if (m_repeats) {
        m_rule = normalizedDraft();
        Q_EMIT ruleChanged();
    }
    Q_EMIT changed();
}

void RecurrenceDraftEditorState::setFrequency(int frequency)
{
    if (frequency < 0 || frequency > int(RecurrenceFrequency::custom) || frequency == int(m_draft.frequency))
        return;
    m_draft.frequency = RecurrenceFrequency::Value(frequency);
    draftChanged();
}

void RecurrenceDraftEditorState::setInterval(int interval)
{
    interval = std::clamp(interval, 1, 30);
    if (interval == m_draft.interval)
        return;
    m_draft.interval = interval;
    draftChanged();
}

void RecurrenceDraftEditorState::setCustomUnit(int unit)
{
    if (unit < 0 || unit > int(RecurrenceUnit::month) || unit == int(m_draft.customUnit))
        return;
    m_draft.customUnit = RecurrenceUnit::Value(unit);
    draftChanged();
}

int RecurrenceDraftEditorState::endMode() const
{
    switch (m_draft.end.kind()) {
    case RecurrenceEnd::never: return never;
    case RecurrenceEnd::onDate: return onDate;
    case RecurrenceEnd::afterCount: return afterCount;
    }
    return never;
}

void RecurrenceDraftEditorState::setEndMode(int mode)
{
    if (mode == onDate)
        m_draft.end = RecurrenceEnd::makeOnDate(m_calendar.adding(Calendar::Unit::Month, 1, m_startDate));
    else if (mode == afterCount)
        m_draft.end = RecurrenceEnd::makeAfterCount(10);
    else
        m_draft.end = RecurrenceEnd::makeNever();
    draftChanged();
}

void RecurrenceDraftEditorState::setEndCount(int count)
{
    m_draft.end = RecurrenceEnd::makeAfterCount(std::clamp(count, 2, 500));
    draftChanged();
}

void RecurrenceDraftEditorState::setEndDate(Date date)
{
    m_draft.end = RecurrenceEnd::makeOnDate(std::max(date, m_startDate));
    draftChanged();
}

QDateTime RecurrenceDraftEditorState::endDateTime() const
{
    return m_draft.end.kind() == RecurrenceEnd::onDate ? m_draft.end.date().toDateTime() : QDateTime();
}

void RecurrenceDraftEditorState::toggleWeekday(int weekday)
{
    // The chips show the day the rule repeats on (the start's, while none is picked): a press
    // changes that shown set, so a second day adds to the start's rather than replacing it.
    if (m_draft.weekdays.isEmpty())
        m_draft.weekdays = normalizedDraft().weekdays;
    if (m_draft.weekdays.contains(weekday))
        m_draft.weekdays.remove(weekday);
    else
        m_draft.weekdays.insert(weekday);
    draftChanged();
}

bool RecurrenceDraftEditorState::usesWeekdays() const
{
    return m_draft.frequency == RecurrenceFrequency::weekly || m_draft.frequency == RecurrenceFrequency::biweekly ||
           (m_draft.frequency == RecurrenceFrequency::custom && m_draft.customUnit == RecurrenceUnit::week);
}

QVariantList RecurrenceDraftEditorState::weekdays() const
{
    // What the rule written back repeats on: with no day picked that is the start's weekday.
    const QSet<int> shown = normalizedDraft().weekdays;
    QVariantList chips;
    for (int n = 1; n <= 7; ++n)
        chips.append(QVariantMap{{QStringLiteral("weekday"), n},
                                 {QStringLiteral("symbol"), weekdaySymbol(n)},
                                 {QStringLiteral("selected"), shown.contains(n)}});
    return chips;
}

QString RecurrenceDraftEditorState::weekdaySymbol(int weekday)
{
    const QLocale locale = TindrelLocalization::preferredLocale();
    QStringList symbols;
    // QLocale counts Monday = 1 … Sunday = 7; the chips count Sunday first.
    for (int qtDay : {7, 1, 2, 3, 4, 5, 6})
        symbols.append(locale.standaloneDayName(qtDay, QLocale::NarrowFormat));
    if (std::any_of(symbols.cbegin(), symbols.cend(), [](const QString &s) { return s.isEmpty(); }))
        symbols = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("T"), QStringLiteral("W"),
                   QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("S")};
    return weekday >= 1 && weekday <= symbols.size() ? symbols.at(weekday - 1) : QStringLiteral("?");
}

QStringList RecurrenceDraftEditorState::frequencyTitles() const
{
    QStringList titles;
    for (RecurrenceFrequency f : RecurrenceFrequency::allCases())
        titles.append(f.title());
    return titles;
}

QStringList RecurrenceDraftEditorState::unitTitles() const
{
    QStringList titles;
    for (RecurrenceUnit u : RecurrenceUnit::allCases())
        titles.append(u.title());
    return titles;
}

QStringList RecurrenceDraftEditorState::endModeTitles() const
{
    return {QCoreApplication::translate("RecurrenceDraftEditorState", "Never"),
            QCoreApplication::translate("RecurrenceDraftEditorState", "On Date"),
            QCoreApplication::translate("RecurrenceDraftEditorState", "After Count")};
}

QString RecurrenceDraftEditorState::intervalLabel() const
{
    return TindrelLocalization::format(
        orEnglish(QCoreApplication::translate("RecurrenceDraftEditorState", "repeat_every_format"), "repeat_every_format",
                  "Every %lld %@"),
                                       {qlonglong(m_draft.interval), m_draft.customUnit.title()});
}

QString RecurrenceDraftEditorState::countLabel() const
{
    return TindrelLocalization::format(
        orEnglish(QCoreApplication::translate("RecurrenceDraftEditorState", "repeat_count_format"), "repeat_count_format",
                  "%lld Times"),
        {qlonglong(endCount())});
}

QString RecurrenceDraftEditorState::endDateText() const
{
    if (m_draft.end.kind() != RecurrenceEnd::onDate)
        return {};
    const QDateTime when = m_draft.end.date().toDateTime().toTimeZone(m_calendar.timeZone());
    return TindrelLocalization::preferredLocale().toString(when.date(), QLocale::LongFormat);
}

QString RecurrenceDraftEditorState::ruleJson() const
{
    if (!m_rule)
        return {};
    const auto bytes = m_rule->encode();
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

#include "moc_RecurrenceDraftEditorState.cpp"
