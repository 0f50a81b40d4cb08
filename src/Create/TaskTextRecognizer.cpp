#include "Create/TaskTextRecognizer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>
#include <bitset>
#include <vector>

namespace {

constexpr auto expressionOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;
};

constexpr size_t pairSlots = 1 << 16;

/** The slot of two adjacent UTF-16 units of folded text; distinct pairs may share one. */
quint16 pairSlot(QChar a, QChar b)
{
    return quint16((a.unicode() * 40503u) ^ b.unicode());
}

/** A table word or alias ready to be searched: a cheap pre-check, then its expression, compiled on first need. */
struct Token
{
    QString word;
    qsizetype length = 0; // user-perceived characters
    QString folded;
    std::vector<quint16> pairs;
    QString pattern;
    mutable std::optional<QRegularExpression> expression;

    const QRegularExpression &compiled() const
    {
        if (!expression) {
            expression.emplace(pattern, expressionOptions);
            expression->optimize();
        }
        return *expression;
    }
};

qsizetype graphemeCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

Token makeToken(const QString &word)
{
    QString pattern = QRegularExpression::escape(word);
    if (!word.isEmpty() && isAsciiLetter(word.front()))
        pattern.prepend(QStringLiteral("(?<![A-Za-z0-9])"));
    if (!word.isEmpty() && isAsciiLetter(word.back()))
        pattern.append(QStringLiteral("(?![A-Za-z0-9])"));
    Token token{word, graphemeCount(word), word.toCaseFolded(), {}, pattern, std::nullopt};
    for (qsizetype i = 1; i < token.folded.size(); ++i)
        token.pairs.push_back(pairSlot(token.folded.at(i - 1), token.folded.at(i)));
    return token;
}

/**
 * The line as searched, with its case folding and the set of adjacent pairs in it: a word can only
 * match caselessly where its folded text occurs in the folded line, so most words are ruled out by
 * a few bit tests instead of a search through the whole line.
 */
struct Line
{
    QString text;
    QString folded;
    std::bitset<pairSlots> pairs;

    explicit Line(const QString &trimmed) : text(trimmed), folded(trimmed.toCaseFolded())
    {
        for (qsizetype i = 1; i < folded.size(); ++i)
            pairs.set(pairSlot(folded.at(i - 1), folded.at(i)));
    }

    [[nodiscard]] bool mayContain(const Token &token) const
    {
        if (token.folded.isEmpty())
            return false;
        for (quint16 slot : token.pairs) {
            if (!pairs.test(slot))
                return false;
        }
        return folded.contains(token.folded);
    }
};

std::optional<Span> firstMatch(const QRegularExpression &expression, const QString &line)
{
    if (!expression.isValid())
        return std::nullopt;
    const QRegularExpressionMatch match = expression.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return Span{match.capturedStart(), match.capturedEnd()};
}

std::optional<Span> tokenRange(const Token &token, const Line &line)
{
    if (!line.mayContain(token))
        return std::nullopt;
    return firstMatch(token.compiled(), line.text);
}

template<class Value>
struct Entry
{
    Value value;
    Token token;
};

template<class Value>
struct Found
{
    Value value;
    Span span;
};

template<class Value>
void sortLongestFirst(std::vector<Entry<Value>> &entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry<Value> &a, const Entry<Value> &b) { return a.token.length > b.token.length; });
}

// --- The word tables -------------------------------------------------------------------------

struct AliasRow
{
    const char16_t *key;
    std::vector<const char16_t *> aliases;
};

const std::vector<AliasRow> &subjectAliasTable()
{
    static const std::vector<AliasRow> rows{
        // The short forms students type ("Bio", "Chem", "Phys"…) stand beside the full words.
        {u"mathematics", {u"math", u"maths", u"数学", u"數學", u"数学科"}},
        {u"physics", {u"physics", u"phys", u"物理"}},
        {u"chemistry", {u"chemistry", u"chem", u"化学", u"化學"}},
        {u"biology", {u"biology", u"bio", u"生物"}},
        {u"computer science", {u"computer science", u"comp sci", u"compsci", u"cs", u"计算机", u"計算機", u"コンピュータサイエンス"}},
        {u"economics", {u"economics", u"econ", u"econs", u"经济", u"經濟", u"経済"}},
        {u"history", {u"history", u"hist", u"历史", u"歷史", u"歴史"}},
        {u"geography", {u"geography", u"geog", u"geo", u"地理"}},
        {u"english", {u"english", u"eng", u"英语", u"英語"}},
        {u"chinese", {u"chinese", u"中文", u"语文", u"中国語"}},
        {u"business", {u"business", u"商科", u"商业", u"商業"}},
        {u"psychology", {u"psychology", u"psych", u"心理学", u"心理學"}},
        {u"visual arts", {u"visual arts", u"art", u"美术", u"美術"}},
        {u"environmental systems", {u"ess"}},
    };
    return rows;
}

struct TypeRow
{
    TaskType type;
    std::vector<Entry<TaskType>> keywords; // longest first
};

std::vector<TypeRow> makeTypeTable()
{
    const std::vector<std::pair<TaskType, std::vector<const char16_t *>>> rows{
        {TaskType::practical, {u"practical", u"lab report", u"experiment", u"实验", u"實驗", u"实验报告", u"実験"}},
        {TaskType::revision, {u"revision", u"revise", u"review", u"复习", u"複習", u"復習"}},
        {TaskType::exam, {u"mock exam", u"exam", u"test", u"quiz", u"考试", u"考試", u"测验", u"測驗", u"試験", u"テスト"}},
        {TaskType::assignment, {u"assignment", u"homework", u"coursework", u"作业", u"作業", u"功课", u"宿題"}},
        {TaskType::event, {u"event", u"meeting", u"lecture", u"活动", u"活動", u"讲座", u"講座", u"会議"}},
        {TaskType::ia, {u"IA"}},
        {TaskType::ee, {u"EE", u"extended essay"}},
        {TaskType::tok, {u"TOK", u"theory of knowledge"}},
        {TaskType::cas, {u"CAS"}},
    };
    std::vector<TypeRow> table;
    for (const auto &[type, words] : rows) {
        TypeRow row{type, {}};
        for (const char16_t *word : words)
            row.keywords.push_back({type, makeToken(QString::fromUtf16(word))});
        sortLongestFirst(row.keywords);
        table.push_back(std::move(row));
    }
    return table;
}

std::vector<Entry<TaskPriority>> makePriorityTable()
{
    std::vector<Entry<TaskPriority>> words;
    for (const char16_t *word : {u"not urgent", u"low priority", u"低优先级", u"低優先級", u"不急"})
        words.push_back({TaskPriority::low, makeToken(QString::fromUtf16(word))});
    for (const char16_t *word : {u"high priority", u"urgent", u"important", u"高优先级", u"高優先級", u"紧急", u"緊急", u"重要", u"至急"})
        words.push_back({TaskPriority::high, makeToken(QString::fromUtf16(word))});
    sortLongestFirst(words);
    return words;
}

std::vector<Entry<int>> makeRelativeDayTable()
{
    const std::vector<std::pair<const char16_t *, int>> rows{
        {u"day after tomorrow", 2}, {u"后天", 2}, {u"後天", 2}, {u"明後日", 2}, {u"tomorrow", 1},
        {u"明天", 1}, {u"明日", 1}, {u"today", 0}, {u"今天", 0}, {u"今日", 0},
    };
    std::vector<Entry<int>> table;
    for (const auto &[word, days] : rows)
        table.push_back({days, makeToken(QString::fromUtf16(word))});
    return table;
}

std::vector<Entry<int>> makeWeekdayTable()
{
    const std::vector<std::pair<int, std::vector<const char16_t *>>> rows{
        {2, {u"next monday", u"monday", u"mon", u"下星期一", u"下周一", u"星期一", u"周一", u"来週月曜日", u"月曜日"}},
        {3, {u"next tuesday", u"tuesday", u"tue", u"下星期二", u"下周二", u"星期二", u"周二", u"来週火曜日", u"火曜日"}},
        {4, {u"next wednesday", u"wednesday", u"wed", u"下星期三", u"下周三", u"星期三", u"周三", u"来週水曜日", u"水曜日"}},
        {5, {u"next thursday", u"thursday", u"thu", u"下星期四", u"下周四", u"星期四", u"周四", u"来週木曜日", u"木曜日"}},
        {6, {u"next friday", u"friday", u"fri", u"下星期五", u"下周五", u"星期五", u"周五", u"来週金曜日", u"金曜日"}},
        {7, {u"next saturday", u"saturday", u"sat", u"下星期六", u"下周六", u"星期六", u"周六", u"来週土曜日", u"土曜日"}},
        {1, {u"next sunday", u"sunday", u"sun", u"下星期日", u"下周日", u"下周天", u"星期日", u"周日", u"周天", u"来週日曜日", u"日曜日"}},
    };
    std::vector<Entry<int>> table;
    for (const auto &[weekday, words] : rows) {
        for (const char16_t *word : words)
            table.push_back({weekday, makeToken(QString::fromUtf16(word))});
    }
    return table;
}

/** Everything fixed, compiled once per thread (a compiled expression is not shared across threads). */
struct Tables
{
    std::vector<TypeRow> types = makeTypeTable();
    std::vector<Entry<TaskPriority>> priorities = makePriorityTable();
    std::vector<Entry<int>> relativeDays = makeRelativeDayTable();
    std::vector<Entry<int>> weekdays = makeWeekdayTable();
    std::vector<QRegularExpression> datePatterns = [] {
        std::vector<QRegularExpression> patterns;
        for (const char *pattern : {R"((?<!\d)(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?!\d))",
                                    R"((?<!\d)(\d{1,2})[-/.](\d{1,2})(?![-/.\d]))",
                                    "(?<!\\d)(\\d{1,2})\u6708(\\d{1,2})[\u65e5\u53f7\u865f]?"}) {
            patterns.emplace_back(QString::fromUtf8(pattern), expressionOptions);
            patterns.back().optimize();
        }
        return patterns;
    }();
    QRegularExpression whiteSpaceRun{QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption};
};

Tables &tables()
{
    thread_local Tables instance;
    return instance;
}

// --- Subjects --------------------------------------------------------------------------------

/**
 * What a student writes of a subject's own name: the name without its level ("Mathematics AA" of
 * "Mathematics AA HL"), and its first word ("Spanish" of "Spanish B SL"). First words that only
 * qualify the subject ("Additional Mathematics", "Global Politics") name nothing alone, and a level
 * or a word of one or two letters is shared by too many subjects to stand for one.
 */
QStringList ownWords(const QString &subject)
{
    thread_local const QRegularExpression level(QStringLiteral("\\s+(?:HL|SL)$"), QRegularExpression::CaseInsensitiveOption);
    thread_local const QRegularExpression firstWord(QStringLiteral("^\\p{L}+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QStringList qualifiers{QStringLiteral("additional"), QStringLiteral("international"),
                                        QStringLiteral("combined"),   QStringLiteral("physical"),
                                        QStringLiteral("social"),     QStringLiteral("world"),
                                        QStringLiteral("global"),     QStringLiteral("digital"),
                                        QStringLiteral("environmental"), QStringLiteral("information"),
                                        QStringLiteral("visual")};
    QStringList words;
    const QString trimmed = subject.trimmed();
    QString withoutLevel = trimmed;
    withoutLevel.remove(level);
    if (withoutLevel != trimmed && !withoutLevel.isEmpty())
        words.append(withoutLevel);
    const QString head = firstWord.match(trimmed).captured();
    const bool latinWord = !head.isEmpty() && std::all_of(head.begin(), head.end(), [](QChar c) { return c.unicode() < 0x250; });
    if (latinWord && head.size() >= 3 && head.size() < trimmed.size() && !qualifiers.contains(head.toLower()))
        words.append(head);
    return words;
}

QString foldedForAliases(const QString &name, const QLocale &locale)
{
    QString decomposed = name.normalized(QString::NormalizationForm_D);
    decomposed.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return locale.toLower(decomposed.normalized(QString::NormalizationForm_C));
}

/** The subject candidates of one subject list and locale, longest alias first. */
struct SubjectCandidates
{
    QStringList subjects;
    QString localeName;
    std::vector<Entry<qsizetype>> candidates; // value: index into subjects
};

const SubjectCandidates &candidatesFor(const QStringList &subjects, const QLocale &locale)
{
    thread_local SubjectCandidates cache;
    thread_local bool filled = false;
    if (filled && cache.subjects == subjects && cache.localeName == locale.bcp47Name())
        return cache;
    cache.subjects = subjects;
    cache.localeName = locale.bcp47Name();
    cache.candidates.clear();
    for (qsizetype i = 0; i < subjects.size(); ++i) {
        for (const QString &alias : TaskTextRecognizer::subjectAliases(subjects.at(i), locale))
            cache.candidates.push_back({i, makeToken(alias)});
    }
    sortLongestFirst(cache.candidates);
    filled = true;
    return cache;
}

std::optional<Found<QString>> matchSubject(const Line &line, const QStringList &subjects, const QLocale &locale)
{
    const SubjectCandidates &all = candidatesFor(subjects, locale);
    std::vector<Found<qsizetype>> found;
    qsizetype longest = 0;
    for (const Entry<qsizetype> &candidate : all.candidates) {
        // Sorted longest first: once a hit is known, shorter aliases can no longer be kept.
        if (!found.empty() && candidate.token.length < longest)
            break;
        if (const auto span = tokenRange(candidate.token, line)) {
            longest = std::max(longest, candidate.token.length);
            found.push_back({candidate.value, *span});
        }
    }
    if (found.empty())
        return std::nullopt;
    const QString &name = subjects.at(found.front().value);
    for (const auto &hit : found) {
        if (subjects.at(hit.value) != name)
            return std::nullopt; // two subjects tie: ambiguous, neither is recognised
    }
    return Found<QString>{name, found.front().span};
}

// --- Types, priorities, dates ----------------------------------------------------------------

std::optional<Found<TaskType>> matchType(const Line &line, const QList<TaskType> &availableTypes)
{
    for (const TypeRow &row : tables().types) {
        if (!availableTypes.contains(row.type))
            continue;
        for (const Entry<TaskType> &keyword : row.keywords) {
            if (const auto span = tokenRange(keyword.token, line))
                return Found<TaskType>{row.type, *span};
        }
    }
    return std::nullopt;
}

std::optional<Found<TaskPriority>> matchPriority(const Line &line)
{
    for (const Entry<TaskPriority> &word : tables().priorities) {
        if (const auto span = tokenRange(word.token, line))
            return Found<TaskPriority>{word.value, *span};
    }
    return std::nullopt;
}

std::optional<int> asciiNumber(QStringView text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return text.toInt();
}

Date startOfDay(int year, int month, int day, const Calendar &calendar)
{
    DateComponents c;
    c.year = year;
    c.month = month;
    c.day = day;
    return calendar.dateLenient(c);
}

std::optional<Date> explicitDate(const QRegularExpressionMatch &match, bool hasYearPattern, Date today,
                                 Date now, const Calendar &calendar)
{
    QList<int> numbers;
    for (int group = 1; group <= match.lastCapturedIndex(); ++group) {
        if (const auto number = asciiNumber(match.capturedView(group)))
            numbers.append(*number);
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (hasYearPattern && numbers.size() == 3) {
        year = numbers[0];
        month = numbers[1];
        day = numbers[2];
    } else if (numbers.size() == 2) {
        month = numbers[0];
        day = numbers[1];
        year = calendar.components(now).year;
        // A month and day never lie in the past: a day already gone this year is next year's.
        if (startOfDay(year, month, day, calendar) < today)
            ++year;
    } else {
        return std::nullopt;
    }
    const Date date = startOfDay(year, month, day, calendar);
    const DateComponents back = calendar.components(date);
    if (back.year != year || back.month != month || back.day != day)
        return std::nullopt; // 2/30, month 13, month 0
    return date;
}

std::optional<Found<Date>> matchDate(const Line &line, Date now, const Calendar &calendar)
{
    Tables &t = tables();
    const Date today = calendar.startOfDay(now);
    const auto daysAfterToday = [&](int days) { return calendar.startOfDay(calendar.adding(Calendar::Unit::Day, days, today)); };

    for (const Entry<int> &word : t.relativeDays) {
        if (const auto span = tokenRange(word.token, line))
            return Found<Date>{daysAfterToday(word.value), *span};
    }
    for (size_t i = 0; i < t.datePatterns.size(); ++i) {
        const QRegularExpression &pattern = t.datePatterns[i];
        if (!pattern.isValid())
            continue;
        const QRegularExpressionMatch match = pattern.match(line.text);
        if (!match.hasMatch())
            continue;
        if (const auto date = explicitDate(match, i == 0, today, now, calendar))
            return Found<Date>{*date, {match.capturedStart(), match.capturedEnd()}};
    }
    for (const Entry<int> &word : t.weekdays) {
        if (const auto span = tokenRange(word.token, line)) {
            int days = (word.value - calendar.weekday(today) + 7) % 7;
            if (days == 0)
                days = 7;
            return Found<Date>{daysAfterToday(days), *span};
        }
    }
    return std::nullopt;
}

// --- Title -----------------------------------------------------------------------------------

bool isTrimmed(QChar c)
{
    static const QString punctuation = QStringLiteral(",\uFF0C:\uFF1A;\uFF1B|@#-");
    return c.isSpace() || punctuation.contains(c);
}

QString cleanedTitle(const QString &line, const QList<Span> &ranges)
{
    QString kept = line;
    if (!ranges.isEmpty()) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        const auto atBoundary = [&](qsizetype position) {
            graphemes.setPosition(position);
            return graphemes.isAtBoundary();
        };
        std::vector<bool> removed(size_t(line.size()), false);
        for (const Span &span : ranges) {
            if (span.start < 0 || span.end > line.size() || span.start >= span.end || !atBoundary(span.start) || !atBoundary(span.end))
                continue;
            std::fill(removed.begin() + span.start, removed.begin() + span.end, true);
        }
        kept.clear();
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (!removed[size_t(i)])
                kept.append(line.at(i));
        }
    }
    kept.replace(tables().whiteSpaceRun, QStringLiteral(" "));
    qsizetype first = 0;
    qsizetype last = kept.size();
    while (first < last && isTrimmed(kept.at(first)))
        ++first;
    while (last > first && isTrimmed(kept.at(last - 1)))
        --last;
    const QString title = kept.mid(first, last - first);
    return title.isEmpty() ? line : title;
}

} // namespace

namespace TaskTextRecognizer {

QStringList subjectAliases(const QString &subject, const QLocale &locale)
{
    QStringList aliases{subject};
    aliases.append(ownWords(subject));
    const QString folded = foldedForAliases(subject, locale);
    for (const AliasRow &row : subjectAliasTable()) {
        if (!folded.contains(QString::fromUtf16(row.key)))
            continue;
        for (const char16_t *alias : row.aliases)
            aliases.append(QString::fromUtf16(alias));
    }
    aliases.removeDuplicates();
    std::vector<std::pair<qsizetype, QString>> measured;
    for (const QString &alias : std::as_const(aliases))
        measured.emplace_back(graphemeCount(alias), alias);
    std::stable_sort(measured.begin(), measured.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList sorted;
    for (auto &[length, alias] : measured)
        sorted.append(std::move(alias));
    return sorted;
}

QStringList priorityWordOrder()
{
    QStringList words;
    for (const auto &entry : tables().priorities)
        words.append(entry.token.word);
    return words;
}

TaskRecognitionResult recognize(const QString &text, const QStringList &subjects, const QList<TaskType> &availableTypes,
                                Date now, const Calendar &calendar, const QLocale &locale)
{
    TaskRecognitionResult result;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return result;
    const Line line(trimmed);

    QList<Span> ranges;
    if (const auto subject = matchSubject(line, subjects, locale)) {
        result.subject = subject->value;
        ranges.append(subject->span);
    }
    if (const auto type = matchType(line, availableTypes)) {
        result.type = type->value;
        ranges.append(type->span);
    }
    if (const auto date = matchDate(line, now, calendar)) {
        result.deadline = date->value;
        ranges.append(date->span);
    }
    if (const auto priority = matchPriority(line)) {
        result.priority = priority->value;
        ranges.append(priority->span);
    }
    result.title = cleanedTitle(trimmed, ranges);
    return result;
}

} // namespace TaskTextRecognizer
