#include "Profile/LocalizedSearch.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

// Without ICU's collator: fold case and drop combining marks, then a plain search.
QString folded(const QString &text)
{
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

} // namespace

struct LocalizedSearch::Icu
{
    std::unique_ptr<icu::RuleBasedCollator> collator;
    icu::UnicodeString pattern;
};

LocalizedSearch::LocalizedSearch(const QString &needle, const QLocale &locale) : m_needle(needle)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale = icu::Locale::forLanguageTag(locale.bcp47Name().toStdString(), status);
    if (U_FAILURE(status))
        return;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icuLocale, status));
    auto *ruleBased = dynamic_cast<icu::RuleBasedCollator *>(collator.get());
    if (U_FAILURE(status) || !ruleBased)
        return;
    // Primary strength: base letters only, so case and accents never decide a match.
    ruleBased->setStrength(icu::Collator::PRIMARY);
    collator.release();
    m_icu = std::make_unique<Icu>(Icu{std::unique_ptr<icu::RuleBasedCollator>(ruleBased), toIcu(needle)});
}

LocalizedSearch::~LocalizedSearch() = default;

bool LocalizedSearch::isFoundIn(const QString &text) const
{
    if (m_needle.isEmpty())
        return true;
    if (text.isEmpty())
        return false;
    if (m_icu) {
        UErrorCode status = U_ZERO_ERROR;
        icu::StringSearch search(m_icu->pattern, toIcu(text), m_icu->collator.get(), nullptr, status);
        if (U_SUCCESS(status)) {
            const int32_t at = search.first(status);
            if (U_SUCCESS(status))
                return at != USEARCH_DONE;
        }
    }
    return folded(text).contains(folded(m_needle));
}
