#include "Models/SubjectLibrary.h"

#include <algorithm>

namespace {

// Titles count as equal when canonically equivalent, so membership is tested on the NFC form.
QString canonical(const QString &title)
{
    return title.normalized(QString::NormalizationForm_C);
}

QSet<QString> canonicalSet(const QStringList &titles)
{
    QSet<QString> set;
    for (const QString &title : titles)
        set.insert(canonical(title));
    return set;
}

} // namespace

namespace SubjectLibrary {

const QStringList &ibSubjects()
{
    static const QStringList titles{
        QStringLiteral("Mathematics AA HL"), QStringLiteral("Mathematics AA SL"),
        QStringLiteral("Mathematics AI HL"), QStringLiteral("Mathematics AI SL"),
        QStringLiteral("English A: Language and Literature HL"), QStringLiteral("English A: Language and Literature SL"),
        QStringLiteral("English A: Literature HL"), QStringLiteral("English A: Literature SL"),
        QStringLiteral("Physics HL"), QStringLiteral("Physics SL"),
        QStringLiteral("Biology HL"), QStringLiteral("Biology SL"),
        QStringLiteral("Chemistry HL"), QStringLiteral("Chemistry SL"),
        QStringLiteral("Computer Science HL"), QStringLiteral("Computer Science SL"),
        QStringLiteral("Design Technology HL"), QStringLiteral("Design Technology SL"),
        QStringLiteral("Environmental Systems and Societies HL"), QStringLiteral("Environmental Systems and Societies SL"),
        QStringLiteral("Sports, Exercise and Health Science HL"), QStringLiteral("Sports, Exercise and Health Science SL"),
        QStringLiteral("Literature and Performance SL"), QStringLiteral("English B SL"),
        QStringLiteral("English B HL"), QStringLiteral("Chinese B HL"),
        QStringLiteral("Chinese B SL"), QStringLiteral("Chinese A: Language and Literature HL"),
        QStringLiteral("Chinese A: Language and Literature SL"), QStringLiteral("Chinese A: Literature HL"),
        QStringLiteral("Chinese A: Literature SL"), QStringLiteral("Chinese ab initio SL"),
        QStringLiteral("Spanish B HL"), QStringLiteral("Spanish B SL"),
        QStringLiteral("Spanish ab initio SL"), QStringLiteral("French B HL"),
        QStringLiteral("French B SL"), QStringLiteral("French ab initio SL"),
        QStringLiteral("German B HL"), QStringLiteral("German B SL"),
        QStringLiteral("Latin HL"), QStringLiteral("Latin SL"),
        QStringLiteral("Business Management HL"), QStringLiteral("Business Management SL"),
        QStringLiteral("Economics HL"), QStringLiteral("Economics SL"),
        QStringLiteral("Geography HL"), QStringLiteral("Geography SL"),
        QStringLiteral("Global Politics HL"), QStringLiteral("Global Politics SL"),
        QStringLiteral("History HL"), QStringLiteral("History SL"),
        QStringLiteral("Digital Society HL"), QStringLiteral("Digital Society SL"),
        QStringLiteral("Philosophy HL"), QStringLiteral("Philosophy SL"),
        QStringLiteral("Psychology HL"), QStringLiteral("Psychology SL"),
        QStringLiteral("Social and Cultural Anthropology HL"), QStringLiteral("Social and Cultural Anthropology SL"),
        QStringLiteral("World Religions SL"), QStringLiteral("Visual Arts HL"),
        QStringLiteral("Visual Arts SL"), QStringLiteral("Music HL"),
        QStringLiteral("Music SL"), QStringLiteral("Theatre HL"),
        QStringLiteral("Theatre SL"), QStringLiteral("Film HL"),
        QStringLiteral("Film SL"), QStringLiteral("Dance HL"),
        QStringLiteral("Dance SL"), QStringLiteral("TOK"),
        QStringLiteral("EE"), QStringLiteral("CAS"),
    };
    return titles;
}

const QStringList &igcseSubjects()
{
    static const QStringList titles{
        QStringLiteral("Mathematics"), QStringLiteral("English"),
        QStringLiteral("Additional Mathematics"), QStringLiteral("International Mathematics"),
        QStringLiteral("English First Language"), QStringLiteral("English Second Language"),
        QStringLiteral("English Literature"), QStringLiteral("English as an Additional Language"),
        QStringLiteral("Physics"), QStringLiteral("Chemistry"),
        QStringLiteral("Biology"), QStringLiteral("Combined Science"),
        QStringLiteral("Co-ordinated Sciences"), QStringLiteral("Physical Science"),
        QStringLiteral("Marine Science"), QStringLiteral("Environmental Management"),
        QStringLiteral("Computer Science"), QStringLiteral("Information and Communication Technology"),
        QStringLiteral("Accounting"), QStringLiteral("Business"),
        QStringLiteral("Business Studies"), QStringLiteral("Economics"),
        QStringLiteral("Enterprise"), QStringLiteral("Commerce"),
        QStringLiteral("Geography"), QStringLiteral("History"),
        QStringLiteral("Global Perspectives"), QStringLiteral("Sociology"),
        QStringLiteral("Psychology"), QStringLiteral("Religious Studies"),
        QStringLiteral("Islamiyat"), QStringLiteral("Pakistan Studies"),
        QStringLiteral("Art & Design"), QStringLiteral("Design & Technology"),
        QStringLiteral("Drama"), QStringLiteral("Music"),
        QStringLiteral("Physical Education"), QStringLiteral("Food & Nutrition"),
        QStringLiteral("Travel & Tourism"), QStringLiteral("Agriculture"),
        QStringLiteral("Statistics"), QStringLiteral("World Literature"),
        QStringLiteral("Arabic First Language"), QStringLiteral("Arabic Foreign Language"),
        QStringLiteral("Bahasa Indonesia"), QStringLiteral("Chinese First Language"),
        QStringLiteral("Chinese Second Language"), QStringLiteral("Chinese Foreign Language"),
        QStringLiteral("French First Language"), QStringLiteral("French Foreign Language"),
        QStringLiteral("German First Language"), QStringLiteral("German Foreign Language"),
        QStringLiteral("Hindi as a Second Language"), QStringLiteral("Italian Foreign Language"),
        QStringLiteral("Japanese Foreign Language"), QStringLiteral("Latin"),
        QStringLiteral("Malay First Language"), QStringLiteral("Malay Foreign Language"),
        QStringLiteral("Portuguese First Language"), QStringLiteral("Spanish First Language"),
        QStringLiteral("Spanish Foreign Language"), QStringLiteral("Spanish Literature"),
        QStringLiteral("Thai First Language"), QStringLiteral("Turkish First Language"),
        QStringLiteral("Urdu as a Second Language"), QStringLiteral("Vietnamese First Language"),
    };
    return titles;
}

const QStringList &requiredIBSubjects()
{
    static const QStringList titles{QStringLiteral("TOK"), QStringLiteral("EE"), QStringLiteral("CAS")};
    return titles;
}

const QStringList &requiredIGCSESubjects()
{
    static const QStringList titles{QStringLiteral("Mathematics"), QStringLiteral("English")};
    return titles;
}

const QStringList &defaultIBSubjects()
{
    static const QStringList titles = QStringList{QStringLiteral("Physics HL"), QStringLiteral("Mathematics AA HL"),
                                                  QStringLiteral("English B SL")}
                                      + requiredIBSubjects();
    return titles;
}

const QSet<QString> &ibCoreSubjects()
{
    static const QSet<QString> titles{QStringLiteral("TOK"), QStringLiteral("EE"), QStringLiteral("CAS")};
    return titles;
}

const QStringList &builtInExtraLearning()
{
    static const QStringList keys{QStringLiteral("补习"), QStringLiteral("竞赛"), QStringLiteral("语言学习")};
    return keys;
}

const QStringList &extraLearning()
{
    static const QStringList keys = builtInExtraLearning() + QStringList{QStringLiteral("其他")};
    return keys;
}

QSet<QString> allKnownSubjects()
{
    return canonicalSet(ibSubjects() + igcseSubjects());
}

QList<SubjectOption> subjects(Curriculum curriculum)
{
    const QStringList &titles = curriculum == Curriculum::igcse ? igcseSubjects() : ibSubjects();
    QList<SubjectOption> options;
    options.reserve(titles.size());
    for (const QString &title : titles)
        options.append(SubjectOption{title});
    return options;
}

QStringList defaultSubjects(Curriculum curriculum)
{
    return curriculum == Curriculum::igcse ? requiredIGCSESubjects() : defaultIBSubjects();
}

QStringList requiredSubjects(Curriculum curriculum)
{
    return curriculum == Curriculum::igcse ? requiredIGCSESubjects() : requiredIBSubjects();
}

bool isRequiredSubject(const QString &title, Curriculum curriculum)
{
    const QString key = canonical(title);
    const QStringList required = requiredSubjects(curriculum);
    return std::any_of(required.begin(), required.end(), [&](const QString &r) { return r == key; });
}

bool isCoreSubject(const QString &title, Curriculum curriculum)
{
    return curriculum == Curriculum::ib && ibCoreSubjects().contains(canonical(title));
}

bool isCustomSubject(const QString &title, Curriculum)
{
    const QString trimmed = canonical(title.trimmed());
    if (trimmed.isEmpty() || trimmed == QStringView(otherSubjectLabel))
        return false;
    return !allKnownSubjects().contains(trimmed);
}

QSet<QString> normalizedSubjects(Curriculum curriculum, const QSet<QString> &selection, const QSet<QString> &kept)
{
    const QSet<QString> catalogue = canonicalSet(curriculum == Curriculum::igcse ? igcseSubjects() : ibSubjects());
    QSet<QString> result;
    for (const QString &title : selection) {
        if (catalogue.contains(canonical(title)) || isCustomSubject(title, curriculum) || kept.contains(title))
            result.insert(title);
    }
    if (result.isEmpty()) {
        const QStringList defaults = defaultSubjects(curriculum);
        return QSet<QString>(defaults.begin(), defaults.end());
    }
    for (const QString &title : requiredSubjects(curriculum))
        result.insert(title);
    return result;
}

} // namespace SubjectLibrary
