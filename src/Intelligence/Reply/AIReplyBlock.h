#pragma once

#include "Intelligence/Reply/AIReplyTable.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

/** One item of a numbered list: its index as written followed by "." (‹3)› gives ‹3.›) and its text. */
struct AINumberedItem
{
    QString index;
    QString text;
    friend bool operator==(const AINumberedItem &, const AINumberedItem &) = default;
};

/**
 * One typed block of an assistant's reply. `kind` says which payload fields are meaningful:
 * prose, blockquote and mathBlock use `text`; heading `level` and `text`; bulletList `items`;
 * numberedList `numbered`; table `table`; code `language` and `text`; divider none.
 */
struct AIReplyBlock
{
    enum class Kind { prose, heading, bulletList, numberedList, blockquote, table, mathBlock, code, divider };

    /**
     * Characters of prose one block holds at most: a longer paragraph continues in the next
     * block, closed at a line's end or cut before a word.
     */
    static constexpr qsizetype proseBlockLimit = 4096;

    Kind kind = Kind::prose;
    int level = 0;
    QString text;
    QString language;
    QStringList items;
    QList<AINumberedItem> numbered;
    AIReplyTable table;

    /**
     * The blocks of a reply, hidden reasoning removed. Any text parses; a reply still streaming in
     * shows its unterminated fence or maths block with what has arrived. One pass over the lines.
     */
    [[nodiscard]] static QList<AIReplyBlock> parse(const QString &text);
    /**
     * Where a parse can start afresh (the end of a blank line outside code and maths, or where a
     * long paragraph was closed) and the blocks before it.
     */
    struct Checkpoint
    {
        qsizetype offset = -1;
        qsizetype blocks = 0;
    };
    /**
     * parse(), also reporting the last checkpoint of the text that lies before any hidden
     * reasoning tag or carriage return (offsets there are the same in the text as given).
     */
    [[nodiscard]] static QList<AIReplyBlock> parse(const QString &text, Checkpoint *checkpoint);
    /** The text without `<think>`/`<thought>` sections; an unclosed one hides everything after it. */
    [[nodiscard]] static QString stripHiddenThinkingTags(const QString &text);
    /** A JSON object or array pretty-printed with sorted keys; nothing for any other text. */
    [[nodiscard]] static std::optional<QString> prettyJSON(const QString &text);

    friend bool operator==(const AIReplyBlock &, const AIReplyBlock &) = default;
};
