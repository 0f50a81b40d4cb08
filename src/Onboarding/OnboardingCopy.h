#pragma once

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

/**
 * The welcome and feature pages' own texts in English, Simplified Chinese and Japanese, chosen
 * by the language of a locale: any Chinese gives the Simplified texts, Japanese the Japanese
 * ones, anything else English. The Japanese catalogue mirrors the Japanese texts.
 */
class OnboardingCopy : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /** A locale name ("zh_Hant_TW", "ja_JP"); empty for the system's current locale. */
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY localeChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY localeChanged)
    Q_PROPERTY(QString introduction READ introduction NOTIFY localeChanged)
    Q_PROPERTY(QString tasksTitle READ tasksTitle NOTIFY localeChanged)
    Q_PROPERTY(QString tasksDetail READ tasksDetail NOTIFY localeChanged)
    Q_PROPERTY(QString coursesTitle READ coursesTitle NOTIFY localeChanged)
    Q_PROPERTY(QString coursesDetail READ coursesDetail NOTIFY localeChanged)
    Q_PROPERTY(QString attendanceTitle READ attendanceTitle NOTIFY localeChanged)
    Q_PROPERTY(QString attendanceDetail READ attendanceDetail NOTIFY localeChanged)

public:
    enum class Language { english, chinese, japanese };

    struct Entry
    {
        const char *english;
        const char *chinese;
        const char *japanese;
    };

    explicit OnboardingCopy(QObject *parent = nullptr);

    [[nodiscard]] QString localeName() const { return m_localeName; }
    void setLocaleName(const QString &name);

    [[nodiscard]] static Language languageOf(const QLocale &locale);
    /** Every text of the copy, in property order. */
    [[nodiscard]] static const std::array<Entry, 8> &entries();

    [[nodiscard]] QString subtitle() const { return text(0); }
    [[nodiscard]] QString introduction() const { return text(1); }
    [[nodiscard]] QString tasksTitle() const { return text(2); }
    [[nodiscard]] QString tasksDetail() const { return text(3); }
    [[nodiscard]] QString coursesTitle() const { return text(4); }
    [[nodiscard]] QString coursesDetail() const { return text(5); }
    [[nodiscard]] QString attendanceTitle() const { return text(6); }
    [[nodiscard]] QString attendanceDetail() const { return text(7); }

Q_SIGNALS:
    void localeChanged();

private:
    [[nodiscard]] QString text(int index) const;

    QString m_localeName;
    Language m_language = Language::english;
};
