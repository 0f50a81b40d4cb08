#pragma once

#include "Components/GradeEntry.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/**
 * What the grade view draws from a list of entries and a display mode: the empty state, the bar
 * columns in the entries' order, or the trend lines per subject by date with their legend.
 */
class GradeVisualizationModel : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GradeVisualizationModel)
    Q_PROPERTY(QVariantList entries READ entriesVariant WRITE setEntriesVariant NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY changed)
    Q_PROPERTY(qreal barAreaHeight READ barAreaHeight WRITE setBarAreaHeight NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool showsBars READ showsBars NOTIFY changed)
    Q_PROPERTY(bool showsChart READ showsChart NOTIFY changed)
    /** One map per plotted entry: title, subjectName, result, dateText, fraction, barHeight, color. */
    Q_PROPERTY(QVariantList bars READ bars NOTIFY changed)
    /** One map per subject: subject, color, points [{x, y, result}], x and y from 0 to 1. */
    Q_PROPERTY(QVariantList series READ series NOTIFY changed)
    /** Labels of the time axis: [{x, text}]. */
    Q_PROPERTY(QVariantList dateTicks READ dateTicks NOTIFY changed)
    /** One map per legend subject: name, color. */
    Q_PROPERTY(QVariantList legend READ legend NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] QList<GradeEntry> entries() const { return m_entries; }
    void setEntries(const QList<GradeEntry> &entries);
    [[nodiscard]] QVariantList entriesVariant() const;
    void setEntriesVariant(const QVariantList &entries);
    [[nodiscard]] QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    [[nodiscard]] bool isDark() const { return m_dark; }
    void setDark(bool dark);
    [[nodiscard]] qreal barAreaHeight() const { return m_barAreaHeight; }
    void setBarAreaHeight(qreal height);

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool showsBars() const;
    [[nodiscard]] bool showsChart() const;
    [[nodiscard]] QVariantList bars() const;
    [[nodiscard]] QVariantList series() const;
    [[nodiscard]] QVariantList dateTicks() const;
    [[nodiscard]] QVariantList legend() const;

Q_SIGNALS:
    void changed();

private:
    QList<GradeEntry> m_entries;
    QString m_mode = QStringLiteral("bars");
    bool m_dark = false;
    qreal m_barAreaHeight = 108;
};

/** QML's `GradeModes` singleton: the display modes, their titles and symbols. */
class GradeDisplayModesObject : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GradeModes)
    QML_SINGLETON
    Q_PROPERTY(QStringList all READ all CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] QStringList all() const;
    Q_INVOKABLE QString title(const QString &mode) const;
    Q_INVOKABLE QString symbol(const QString &mode) const;
    Q_INVOKABLE bool isValid(const QString &mode) const { return GradeDisplayModes::fromRawValue(mode).has_value(); }
    /** The colour of a subject on every screen. */
    Q_INVOKABLE QColor subjectTint(const QString &subject, bool dark) const;
};
