#pragma once

#include "Platform/Date.h"

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

/**
 * The texts the components write: numbers, percentages, dates and subject names. The only place
 * the components reach the shared formatters, so that they follow the application's choices.
 */
namespace ComponentFormat {

/** A number in the locale's default style: grouping, as many fraction digits as it has. */
[[nodiscard]] QString number(double value, const QLocale &locale = QLocale());
/** A number with 0 to 2 fraction digits ("17.46", "18"). */
[[nodiscard]] QString shortNumber(double value, const QLocale &locale = QLocale());
/** A fraction clamped to 0…1 as a whole percentage; "—" when not finite. */
[[nodiscard]] QString percent(double value);
/** Abbreviated month and day ("Mar 8"). */
[[nodiscard]] QString monthDay(Date date);
/** The text shown for a stored subject or activity title (built-in keys become interface texts). */
[[nodiscard]] QString subjectDisplayName(const QString &title);

} // namespace ComponentFormat

/** QML's `ComponentFormat` singleton over the functions above. */
class ComponentFormatObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ComponentFormat)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString percent(double value) const { return ComponentFormat::percent(value); }
    Q_INVOKABLE QString number(double value) const { return ComponentFormat::number(value); }
    Q_INVOKABLE QString subjectDisplayName(const QString &title) const { return ComponentFormat::subjectDisplayName(title); }
    Q_INVOKABLE QString monthDay(const QDateTime &date) const { return ComponentFormat::monthDay(Date::fromDateTime(date)); }
};
