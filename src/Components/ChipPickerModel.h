#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/** One chip of a subject or extra-learning picker. */
struct ChipOption
{
    QString title;
    QString displayName;
    bool isSelected = false;
    bool isLocked = false;
    /** The reserved other chip: never selected, opens the custom-entry dialog. */
    bool isOther = false;

    friend bool operator==(const ChipOption &, const ChipOption &) = default;
};

/**
 * The chips of the two chip pickers. Subjects: the curriculum's catalogue, the student's custom
 * subjects by code point, then "其他科目". Extra learning: the built-in activities (ending with
 * "其他") and the student's own ones by code point.
 */
class ChipPickerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(QStringList catalogue READ catalogue WRITE setCatalogue NOTIFY changed)
    Q_PROPERTY(QStringList customTitles READ customTitles WRITE setCustomTitles NOTIFY changed)
    Q_PROPERTY(QStringList selectedTitles READ selectedTitles WRITE setSelectedTitles NOTIFY changed)
    Q_PROPERTY(QStringList lockedTitles READ lockedTitles WRITE setLockedTitles NOTIFY changed)
    /** One map per chip: title, displayName, selected, locked, other. */
    Q_PROPERTY(QVariantList chips READ chipsVariant NOTIFY changed)

public:
    enum Kind { Subjects, ExtraLearning };
    Q_ENUM(Kind)

    using QObject::QObject;

    static inline const QString otherSubjectTitle = QStringLiteral("其他科目");
    static inline const QString otherActivityTitle = QStringLiteral("其他");

    [[nodiscard]] Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    [[nodiscard]] QStringList catalogue() const { return m_catalogue; }
    void setCatalogue(const QStringList &titles);
    [[nodiscard]] QStringList customTitles() const { return m_customTitles; }
    void setCustomTitles(const QStringList &titles);
    [[nodiscard]] QStringList selectedTitles() const { return m_selectedTitles; }
    void setSelectedTitles(const QStringList &titles);
    [[nodiscard]] QStringList lockedTitles() const { return m_lockedTitles; }
    void setLockedTitles(const QStringList &titles);

    [[nodiscard]] QList<ChipOption> chips() const;
    [[nodiscard]] QVariantList chipsVariant() const;

    /** The custom entries shown: not in the catalogue, not the reserved title, each once, by code point. */
    [[nodiscard]] static QStringList orderedCustomTitles(const QStringList &titles, const QStringList &catalogue,
                                                        const QString &reservedTitle);

Q_SIGNALS:
    void changed();

private:
    Kind m_kind = Subjects;
    QStringList m_catalogue;
    QStringList m_customTitles;
    QStringList m_selectedTitles;
    QStringList m_lockedTitles;
};
