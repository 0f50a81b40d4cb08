#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <deque>
#include <string_view>
#include <unordered_map>
#include <vector>

/**
 * While the context reads every row of a table, texts that repeat down a column (a subject, a
 * type's raw value, a stage, a day key) share one buffer instead of one copy per row: a store of
 * 100,000 tasks otherwise holds 100,000 copies of the same few subjects (and day keys). A column whose texts do
 * not repeat (titles, notes) stops being looked at after its first rows. One per bulk read, on
 * the reading thread; the read codecs find it through `active()`.
 */
class SharedColumnTexts
{
public:
    SharedColumnTexts();
    ~SharedColumnTexts();
    SharedColumnTexts(const SharedColumnTexts &) = delete;
    SharedColumnTexts &operator=(const SharedColumnTexts &) = delete;

    /** The one running on this thread, or null outside a bulk read. */
    [[nodiscard]] static SharedColumnTexts *active();

    /** The text of `size` UTF-8 bytes read from `column`, shared with an equal one read before. */
    [[nodiscard]] QString text(int column, const char *utf8, qsizetype size);

private:
    static constexpr qsizetype longestShared = 64;
    /** Distinct texts remembered per column: enough for every day key of several years. */
    static constexpr int remembered = 4096;
    /** Rows after which a column that found almost nothing to share is read plainly. */
    static constexpr int trialRows = 64;

    struct Column
    {
        std::unordered_map<std::string_view, QString> texts;
        /** The bytes the keys above point into; a deque never moves what it holds. */
        std::deque<QByteArray> bytes;
        int reads = 0;
        int hits = 0;
    };
    std::vector<Column> m_columns;
    SharedColumnTexts *m_previous;
};
