#include "Intelligence/Extraction/AISubjectMapping.h"

#include <utility>

namespace {
struct Family
{
    QStringList names;
    QStringList qualifiers;
};

QStringList utf8List(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

const QList<Family> &aliases()
{
    static const QList<Family> families{
        {utf8List({"mathematics", "math", "maths", "数学", "數學"}),
         utf8List({"aa", "ai", "aahl", "aasl", "aihl", "aisl", "hl", "sl"})},
        {utf8List({"physics", "物理"}), utf8List({"hl", "sl"})},
        {utf8List({"chemistry", "化学", "化學"}), utf8List({"hl", "sl"})},
        {utf8List({"biology", "生物"}), utf8List({"hl", "sl"})},
        {utf8List({"economics", "经济", "经济学", "經濟學"}), utf8List({"hl", "sl"})},
        {utf8List({"history", "历史", "歷史"}), utf8List({"hl", "sl"})},
        {utf8List({"geography", "地理"}), utf8List({"hl", "sl"})},
        {utf8List({"business", "商科", "商业", "商業", "工商管理"}),
         utf8List({"studies", "managementhl", "managementsl", "management"})},
        {utf8List({"english", "英语", "英語"}),
         utf8List({"firstlanguage", "secondlanguage", "literature", "asanadditionallanguage", "bhl", "bsl",
                   "alanguageandliteraturehl", "alanguageandliteraturesl", "aliteraturehl", "aliteraturesl"})},
        {utf8List({"chinese", "中文", "语文", "語文", "汉语", "漢語"}),
         utf8List({"firstlanguage", "secondlanguage", "foreignlanguage", "bhl", "bsl", "abinitiosl",
                   "alanguageandliteraturehl", "alanguageandliteraturesl", "aliteraturehl", "aliteraturesl"})},
        {utf8List({"computerscience", "计算机科学", "計算機科學"}), utf8List({"hl", "sl"})},
        {utf8List({"general", "通用"}), {}},
    };
    return families;
}

std::pair<QString, QString> descriptor(const QString &key)
{
    for (const Family &family : aliases())
        for (const QString &name : family.names)
            if (key.startsWith(name)) {
                const QString rest = key.mid(name.size());
                if (rest.isEmpty() || family.qualifiers.contains(rest))
                    return {family.names.first(), rest};
            }
    return {key, QString()};
}
} // namespace

QString AISubjectMapping::key(const QString &name)
{
    // Compatibility decomposition folds width (full-width letters and digits) and splits accents
    // off their letters; the accents are then dropped with the other non-spacing marks.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD).toCaseFolded();
    QString out;
    out.reserve(decomposed.size());
    const QList<uint> scalars = decomposed.toUcs4();
    for (uint c : scalars) {
        const auto category = QChar::category(char32_t(c));
        if (category == QChar::Mark_NonSpacing)
            continue;
        if (QChar::isLetterOrNumber(char32_t(c)) || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing)
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
    }
    return out;
}

bool AISubjectMapping::matches(const QString &subject, const QString &candidate)
{
    const QString subjectKey = key(subject);
    if (subjectKey.isEmpty())
        return false;
    const auto [family, qualifier] = descriptor(subjectKey);
    const auto [otherFamily, otherQualifier] = descriptor(key(candidate));
    if (family != otherFamily)
        return false;
    return qualifier.isEmpty() || qualifier == otherQualifier;
}

std::optional<QString> AISubjectMapping::resolve(const QString &subject, const QStringList &options)
{
    const QString subjectKey = key(subject);
    if (subjectKey.isEmpty())
        return std::nullopt;
    QStringList exact;
    for (const QString &option : options)
        if (key(option) == subjectKey)
            exact.append(option);
    if (!exact.isEmpty())
        return exact.size() == 1 ? std::optional(exact.first()) : std::nullopt;
    QStringList loose;
    for (const QString &option : options)
        if (matches(subject, option))
            loose.append(option);
    return loose.size() == 1 ? std::optional(loose.first()) : std::nullopt;
}
