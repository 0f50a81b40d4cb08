#include "Platform/CodePointOrder.h"

#include <algorithm>

namespace CodePointOrder {

bool lessThan(QStringView a, QStringView b)
{
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

bool canonicalLessThan(const QString &a, const QString &b)
{
    return lessThan(a.normalized(QString::NormalizationForm_C), b.normalized(QString::NormalizationForm_C));
}

QStringList sorted(QStringList texts, Normalization normalization)
{
    if (normalization == Normalization::none) {
        std::stable_sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return lessThan(a, b); });
        return texts;
    }
    std::stable_sort(texts.begin(), texts.end(), canonicalLessThan);
    return texts;
}

} // namespace CodePointOrder
