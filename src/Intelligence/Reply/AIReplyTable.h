#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

enum class AITableAlignment { leading, center, trailing };

/** A table of a reply: headers, one alignment per column and rows as wide as the headers. */
struct AIReplyTable
{
    QStringList headers;
    QList<AITableAlignment> alignments;
    QList<QStringList> rows;

    /** The table written back as Markdown, cells escaped so that it reads as the same table. */
    [[nodiscard]] QString markdown() const;
    /** The width of each header column in points, from the widest text measured in `visualUnits`. */
    [[nodiscard]] QList<double> columnWidths() const;

    /** The widest line of `text` in units: 2 per CJK ideograph, kana or full-width form, 1 for any other code point. */
    [[nodiscard]] static int visualUnits(const QString &text);

    friend bool operator==(const AIReplyTable &, const AIReplyTable &) = default;
};
