#include "Components/ChipPickerModel.h"

#include "Platform/CodePointOrder.h"
#include "Components/ComponentFormat.h"

#include <QtCore/QVariantMap>

void ChipPickerModel::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    Q_EMIT changed();
}

void ChipPickerModel::setCatalogue(const QStringList &titles)
{
    if (titles == m_catalogue)
        return;
    m_catalogue = titles;
    Q_EMIT changed();
}

void ChipPickerModel::setCustomTitles(const QStringList &titles)
{
    if (titles == m_customTitles)
        return;
    m_customTitles = titles;
    Q_EMIT changed();
}

void ChipPickerModel::setSelectedTitles(const QStringList &titles)
{
    if (titles == m_selectedTitles)
        return;
    m_selectedTitles = titles;
    Q_EMIT changed();
}

void ChipPickerModel::setLockedTitles(const QStringList &titles)
{
    if (titles == m_lockedTitles)
        return;
    m_lockedTitles = titles;
    Q_EMIT changed();
}

QStringList ChipPickerModel::orderedCustomTitles(const QStringList &titles, const QStringList &catalogue,
                                                 const QString &reservedTitle)
{
    QStringList kept;
    for (const QString &title : titles) {
        if (title != reservedTitle && !catalogue.contains(title) && !kept.contains(title))
            kept.append(title);
    }
    return CodePointOrder::sorted(kept);
}

QList<ChipOption> ChipPickerModel::chips() const
{
    const QString &other = m_kind == Subjects ? otherSubjectTitle : otherActivityTitle;
    QStringList titles = m_catalogue;
    titles.removeAll(other);
    const QStringList custom = orderedCustomTitles(m_customTitles, titles, other);
    if (m_kind == ExtraLearning) {
        // The built-in "其他" keeps its catalogue place, before the student's own activities.
        if (m_catalogue.contains(other))
            titles = m_catalogue;
        titles += custom;
    } else {
        titles += custom;
        titles.append(other);
    }

    QList<ChipOption> result;
    for (const QString &title : titles) {
        ChipOption chip;
        chip.title = title;
        chip.displayName = ComponentFormat::subjectDisplayName(title);
        chip.isOther = title == other;
        chip.isSelected = !chip.isOther && m_selectedTitles.contains(title);
        chip.isLocked = !chip.isOther && m_kind == Subjects && m_lockedTitles.contains(title);
        result.append(chip);
    }
    return result;
}

QVariantList ChipPickerModel::chipsVariant() const
{
    QVariantList list;
    for (const ChipOption &chip : chips()) {
        list.append(QVariantMap{
            {QStringLiteral("title"), chip.title},
            {QStringLiteral("displayName"), chip.displayName},
            {QStringLiteral("selected"), chip.isSelected},
            {QStringLiteral("locked"), chip.isLocked},
            {QStringLiteral("other"), chip.isOther},
        });
    }
    return list;
}

#include "moc_ChipPickerModel.cpp"
