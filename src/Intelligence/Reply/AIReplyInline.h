#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

/** One styled stretch of a block's text after inline Markdown. */
struct AIReplyRun
{
    QString text;
    bool strong = false;
    bool emphasis = false;
    bool strikethrough = false;
    bool code = false;
    /** Inline maths shown as its source, monospaced, with no other style. */
    bool math = false;
    /** The link target; set only for targets that may be opened (see isOpenableLink). */
    QString link;

    [[nodiscard]] bool sameStyle(const AIReplyRun &other) const
    {
        return strong == other.strong && emphasis == other.emphasis && strikethrough == other.strikethrough
            && code == other.code && math == other.math && link == other.link;
    }
    friend bool operator==(const AIReplyRun &, const AIReplyRun &) = default;
};

/**
 * Inline Markdown of one block (emphasis, strong emphasis, strikethrough, code spans, links and
 * autolinks) turned into runs, with inline maths (`$…$`, `\(…\)`) kept out of the Markdown
 * reading and shown as its source. Block syntax is never read here; every space and line break
 * stays. No markup language is parsed and nothing is loaded.
 */
namespace AIReplyInline {

/** The text with each inline-maths span replaced by a token, and the (token, source) pairs in order. */
struct ProtectedText
{
    QString text;
    QList<std::pair<QString, QString>> replacements;
    /**
     * The private-use character that opens and closes every token. It is chosen absent from the
     * input, so no text of the reply can pass for a token. Null when no such character is free.
     */
    QChar marker;
};

[[nodiscard]] ProtectedText protectInlineMath(const QString &text);

/** The runs of one block's text, neighbouring runs of one style merged. */
[[nodiscard]] QList<AIReplyRun> runs(const QString &text);

/** Whether a link may be opened: an http or https URL with a host. */
[[nodiscard]] bool isOpenableLink(const QString &target);

} // namespace AIReplyInline
