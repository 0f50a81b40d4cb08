#include "ManageBac/ManageBacTextFolding.h"

#include <QtCore/QLocale>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Only the wide and narrow compatibility forms are width; the rest of NFKD (ligatures, circled
// digits, superscripts) stays as written.
icu::UnicodeString foldWidth(const icu::UnicodeString &text, const icu::Normalizer2 &nfkd)
{
    icu::UnicodeString out;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        i += U16_LENGTH(c);
        const auto type = UDecompositionType(u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE));
        icu::UnicodeString decomposition;
        if ((type == U_DT_WIDE || type == U_DT_NARROW) && nfkd.getDecomposition(c, decomposition))
            out.append(decomposition);
        else
            out.append(c);
    }
    return out;
}

} // namespace

QString ManageBacTextFolding::folded(const QString &text, bool width)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2 *nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2 *nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::Normalizer2 *nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status))
        return text.toCaseFolded().toLower();

    icu::UnicodeString value = toIcu(text);
    if (width)
        value = foldWidth(value, *nfkd);
    const icu::UnicodeString decomposed = nfd->normalize(value, status);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        i += U16_LENGTH(c);
        if (u_charType(c) != U_NON_SPACING_MARK)
            bare.append(c);
    }
    icu::UnicodeString composed = nfc->normalize(bare, status);
    if (U_FAILURE(status))
        return text.toCaseFolded().toLower();
    composed.foldCase();
    composed.toLower(icu::Locale(QLocale().name().toUtf8().constData()));
    return fromIcu(composed);
}

QString ManageBacTextFolding::normalizedKey(const QString &text)
{
    return folded(text.trimmed(), true);
}
