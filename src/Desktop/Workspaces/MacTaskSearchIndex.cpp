#include "Desktop/Workspaces/MacTaskSearchIndex.h"

#include "Models/TindrelTask.h"

#include <QtCore/QStringMatcher>

namespace {
// Between a task's title, subject and notes, so that no match runs from one into the next. A
// noncharacter: a search that holds it anyway is answered without the index.
constexpr char16_t fieldSeparator = u'\uFFFF';
} // namespace

void MacTaskSearchIndex::appendFolded(QString &out, QStringView text)
{
    const char16_t *p = text.utf16();
    const char16_t *const end = p + text.size();
    const auto appendCodePoint = [&out](char32_t c) {
        if (QChar::requiresSurrogates(c)) {
            out.append(QChar(QChar::highSurrogate(c)));
            out.append(QChar(QChar::lowSurrogate(c)));
        } else {
            out.append(QChar(char16_t(c)));
        }
    };
    for (; p < end; ++p) {
        const char16_t c = *p;
        if (c < 0x80) {
            out.append(QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c));
        } else if (QChar::isHighSurrogate(c) && p + 1 < end && QChar::isLowSurrogate(p[1])) {
            appendCodePoint(QChar::toCaseFolded(QChar::surrogateToUcs4(c, p[1])));
            ++p;
        } else {
            appendCodePoint(QChar::toCaseFolded(char32_t(c)));
        }
    }
}

MacTaskSearchIndex::Entry MacTaskSearchIndex::entryFor(TindrelTask *task)
{
    const qsizetype offset = m_texts.size();
    appendFolded(m_texts, task->title());
    m_texts.append(QChar(fieldSeparator));
    appendFolded(m_texts, task->subject());
    m_texts.append(QChar(fieldSeparator));
    appendFolded(m_texts, task->notes());
    return {task, offset, m_texts.size() - offset, MacTaskFilter::statusOf(*task), task->externalSource().has_value()};
}

void MacTaskSearchIndex::build(const QList<TindrelTask *> &ordered)
{
    clear();
    m_entries.reserve(size_t(ordered.size()));
    for (TindrelTask *task : ordered)
        m_entries.push_back(entryFor(task));
    m_built = true;
}

void MacTaskSearchIndex::clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_texts = QString();
    m_unused = 0;
    m_built = false;
}

void MacTaskSearchIndex::insert(qsizetype position, TindrelTask *task)
{
    if (!m_built)
        return;
    const Entry entry = entryFor(task);
    m_entries.insert(m_entries.begin() + position, entry);
}

void MacTaskSearchIndex::remove(qsizetype position)
{
    if (!m_built)
        return;
    m_unused += m_entries[size_t(position)].length;
    m_entries.erase(m_entries.begin() + position);
    compactIfSparse();
}

void MacTaskSearchIndex::removeTasks(const QSet<const TindrelTask *> &leaving)
{
    if (!m_built)
        return;
    std::erase_if(m_entries, [this, &leaving](const Entry &entry) {
        if (!leaving.contains(entry.task))
            return false;
        m_unused += entry.length;
        return true;
    });
    compactIfSparse();
}

void MacTaskSearchIndex::refresh(qsizetype position)
{
    if (!m_built)
        return;
    Entry &entry = m_entries[size_t(position)];
    m_unused += entry.length;
    entry = entryFor(entry.task);
    compactIfSparse();
}

void MacTaskSearchIndex::compactIfSparse()
{
    // Changed tasks append their texts anew; once most of the buffer is old texts it is written
    // again in list order, which also puts the texts back in the order a keystroke reads them.
    if (m_unused < 4096 || m_unused * 2 < m_texts.size())
        return;
    QString texts;
    texts.reserve(m_texts.size() - m_unused);
    for (Entry &entry : m_entries) {
        const qsizetype offset = texts.size();
        texts.append(QStringView(m_texts).mid(entry.offset, entry.length));
        entry.offset = offset;
    }
    m_texts = std::move(texts);
    m_unused = 0;
}

bool MacTaskSearchIndex::passes(const Entry &entry, const MacTaskFilter &filter, const QStringMatcher *search) const
{
    if (entry.status != filter.status)
        return false;
    switch (filter.source) {
    case MacTaskSource::all:
        break;
    case MacTaskSource::personal:
        if (entry.external)
            return false;
        break;
    case MacTaskSource::manageBac:
        if (!entry.external)
            return false;
        break;
    case MacTaskSource::subject:
        // The one exact comparison: the folded subject would also take "tok" for "TOK".
        if (!filter.selectedSubject.isEmpty() && entry.task->subject() != filter.selectedSubject)
            return false;
        break;
    }
    return !search || search->indexIn(QStringView(m_texts).mid(entry.offset, entry.length)) >= 0;
}

QList<TindrelTask *> MacTaskSearchIndex::passing(const MacTaskFilter &filter, const QList<TindrelTask *> *among) const
{
    const QString needle = filter.trimmedSearch();
    QString folded;
    appendFolded(folded, needle);
    if (folded.contains(QChar(fieldSeparator))) {
        if (among)
            return filter.passing(*among);
        QList<TindrelTask *> ordered;
        ordered.reserve(qsizetype(m_entries.size()));
        for (const Entry &entry : m_entries)
            ordered.append(entry.task);
        return filter.passing(ordered);
    }
    const std::optional<QStringMatcher> matcher =
        folded.isEmpty() ? std::nullopt : std::optional<QStringMatcher>(std::in_place, folded, Qt::CaseSensitive);
    const QStringMatcher *search = matcher ? &*matcher : nullptr;

    QList<TindrelTask *> result;
    if (!among) {
        result.reserve(qsizetype(m_entries.size()));
        for (const Entry &entry : m_entries)
            if (passes(entry, filter, search))
                result.append(entry.task);
        return result;
    }
    result.reserve(among->size());
    // The candidates are in the list order: one walk down the entries finds each of them.
    size_t at = 0;
    for (TindrelTask *task : *among) {
        while (at < m_entries.size() && m_entries[at].task != task)
            ++at;
        if (at == m_entries.size())
            return filter.passing(*among); // not in the list's order after all: the tasks themselves answer
        if (passes(m_entries[at], filter, search))
            result.append(task);
        ++at;
    }
    return result;
}
