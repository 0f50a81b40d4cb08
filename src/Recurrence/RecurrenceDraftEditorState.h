#pragma once

#include "Models/TaskRecurrenceRule.h"
#include "Platform/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

/**
 * The repeat-rule editor page: the repeat switch and a draft rule, written back cleaned up
 * (`normalizedDraft`) whenever either changes. Saves nothing; the form saves the rule.
 */
class RecurrenceDraftEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool repeats READ repeats WRITE setRepeats NOTIFY changed)
    Q_PROPERTY(int frequency READ frequency WRITE setFrequency NOTIFY changed)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY changed)
    Q_PROPERTY(int customUnit READ customUnit WRITE setCustomUnit NOTIFY changed)
    Q_PROPERTY(int endMode READ endMode WRITE setEndMode NOTIFY changed)
    Q_PROPERTY(int endCount READ endCount WRITE setEndCount NOTIFY changed)
    Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)
    Q_PROPERTY(bool usesWeekdays READ usesWeekdays NOTIFY changed)
    Q_PROPERTY(QVariantList weekdays READ weekdays NOTIFY changed)
    Q_PROPERTY(QStringList frequencyTitles READ frequencyTitles CONSTANT)
    Q_PROPERTY(QStringList unitTitles READ unitTitles CONSTANT)
    Q_PROPERTY(QStringList endModeTitles READ endModeTitles CONSTANT)
    Q_PROPERTY(QString intervalLabel READ intervalLabel NOTIFY changed)
    Q_PROPERTY(QString countLabel READ countLabel NOTIFY changed)
    Q_PROPERTY(QString endDateText READ endDateText NOTIFY changed)
    /** The end date of an "On Date" end; a pick before the start stores the start. */
    Q_PROPERTY(QDateTime endDate READ endDateTime WRITE setEndDateTime NOTIFY changed)
    Q_PROPERTY(QString ruleJson READ ruleJson NOTIFY ruleChanged)

public:
    enum EndMode { never, onDate, afterCount };
    Q_ENUM(EndMode)

    explicit RecurrenceDraftEditorState(QObject *parent = nullptr);

    /** The form's rule (nothing: the task does not repeat), its series start and calendar; read once. */
    void setUp(const std::optional<TaskRecurrenceRule> &rule, Date startDate, const Calendar &calendar);
    /** What the form's rule is now. */
    [[nodiscard]] const std::optional<TaskRecurrenceRule> &rule() const { return m_rule; }
    [[nodiscard]] const TaskRecurrenceRule &draft() const { return m_draft; }
    /** The draft with an interval of at least 1 and, for weekday rules without days, the start's weekday. */
    [[nodiscard]] TaskRecurrenceRule normalizedDraft() const;

    [[nodiscard]] bool repeats() const { return m_repeats; }
    void setRepeats(bool repeats);
    [[nodiscard]] int frequency() const { return int(m_draft.frequency); }
    void setFrequency(int frequency);
    [[nodiscard]] int interval() const { return int(m_draft.interval); }
    /** Limited to 1…30. */
    void setInterval(int interval);
    [[nodiscard]] int customUnit() const { return int(m_draft.customUnit); }
    void setCustomUnit(int unit);
    [[nodiscard]] int endMode() const;
    /** never; onDate one month after the start; afterCount 10. */
    void setEndMode(int mode);
    [[nodiscard]] int endCount() const { return int(m_draft.end.count()); }
    /** Limited to 2…500. */
    void setEndCount(int count);
    void setEndDate(Date date);
    [[nodiscard]] QDateTime endDateTime() const;
    void setEndDateTime(const QDateTime &date) { setEndDate(Date::fromDateTime(date)); }
    Q_INVOKABLE void toggleWeekday(int weekday);

    [[nodiscard]] bool isCustom() const { return m_draft.frequency == RecurrenceFrequency::custom; }
    [[nodiscard]] bool usesWeekdays() const;
    /** Seven chips, Sunday first: {symbol, selected}; selected are the days the written rule repeats on. */
    [[nodiscard]] QVariantList weekdays() const;
    [[nodiscard]] QStringList frequencyTitles() const;
    [[nodiscard]] QStringList unitTitles() const;
    [[nodiscard]] QStringList endModeTitles() const;
    [[nodiscard]] QString intervalLabel() const;
    [[nodiscard]] QString countLabel() const;
    [[nodiscard]] QString endDateText() const;
    [[nodiscard]] QString ruleJson() const;
    /** The very short weekday symbol of 1 = Sunday … 7 = Saturday in the preferred locale; "?" outside. */
    [[nodiscard]] static QString weekdaySymbol(int weekday);

Q_SIGNALS:
    void changed();
    void ruleChanged();

private:
    void draftChanged();

    bool m_repeats = false;
    TaskRecurrenceRule m_draft;
    std::optional<TaskRecurrenceRule> m_rule;
    Date m_startDate;
    Calendar m_calendar;
};
