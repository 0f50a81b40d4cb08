#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/QQmlEngine>

/** QML's `Localization` singleton: the text pick and the shared formatters for views. */
class TindrelLocalizationBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Localization)
    QML_SINGLETON
    Q_PROPERTY(QStringList weekdays READ weekdays CONSTANT)

public:
    explicit TindrelLocalizationBridge(QObject *parent = nullptr);

    /** The English/Chinese text pick for the preferred locale. */
    Q_INVOKABLE [[nodiscard]] QString pick(const QString &english, const QString &chinese) const;
    Q_INVOKABLE [[nodiscard]] QString format(const QString &format, const QVariantList &arguments) const;
    Q_INVOKABLE [[nodiscard]] QString percent(double value) const;
    /** `secondsSinceReference`: a stored date, seconds since 2001-01-01T00:00:00Z. */
    Q_INVOKABLE [[nodiscard]] QString monthDay(double secondsSinceReference) const;
    Q_INVOKABLE [[nodiscard]] QString monthYear(double secondsSinceReference) const;
    Q_INVOKABLE [[nodiscard]] QString subjectDisplayName(const QString &name) const;
    [[nodiscard]] QStringList weekdays() const;
};
