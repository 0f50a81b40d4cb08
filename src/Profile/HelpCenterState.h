#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

/** What the help centre shows for its search text, its opening category and its language. */
class HelpCenterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    /** The category the unfiltered list is restricted to; empty for all. */
    Q_PROPERTY(QString initialCategory READ initialCategory WRITE setInitialCategory NOTIFY changed)
    /** The language of every text (a BCP 47 name); the application's language unless set. */
    Q_PROPERTY(QString localeName READ localeName WRITE setLocaleName NOTIFY changed)
    /** One {id, title, symbol, articles: [{id, title, body}]} per listed category. */
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(bool showsIntroduction READ showsIntroduction NOTIFY changed)
    Q_PROPERTY(bool showsNoResults READ showsNoResults NOTIFY changed)
    Q_PROPERTY(QString noResultsTitle READ noResultsTitle NOTIFY changed)
    Q_PROPERTY(QString noResultsHint READ noResultsHint NOTIFY changed)
    Q_PROPERTY(QString centreTitle READ centreTitle NOTIFY changed)
    Q_PROPERTY(QString searchPrompt READ searchPrompt NOTIFY changed)
    Q_PROPERTY(QString introduction READ introduction NOTIFY changed)
    Q_PROPERTY(QString reportLinkTitle READ reportLinkTitle NOTIFY changed)
    Q_PROPERTY(QString doneTitle READ doneTitle NOTIFY changed)
    Q_PROPERTY(QString articlePageTitle READ articlePageTitle NOTIFY changed)
    /** "Tindrel 2.3.0"; empty when the application has no version. */
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QUrl issueUrl READ issueUrl CONSTANT)

public:
    explicit HelpCenterState(QObject *parent = nullptr);

    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QString initialCategory() const { return m_initialCategory; }
    void setInitialCategory(const QString &category);
    [[nodiscard]] QString localeName() const { return m_localeName; }
    void setLocaleName(const QString &name);

    [[nodiscard]] QVariantList sections() const;
    /** Only while the raw query is empty (a query of spaces hides it). */
    [[nodiscard]] bool showsIntroduction() const { return m_query.isEmpty(); }
    [[nodiscard]] bool showsNoResults() const;
    [[nodiscard]] QString noResultsTitle() const;
    [[nodiscard]] QString noResultsHint() const;
    [[nodiscard]] QString centreTitle() const;
    [[nodiscard]] QString searchPrompt() const;
    [[nodiscard]] QString introduction() const;
    [[nodiscard]] QString reportLinkTitle() const;
    [[nodiscard]] QString doneTitle() const;
    [[nodiscard]] QString articlePageTitle() const;
    [[nodiscard]] QString versionText() const;
    [[nodiscard]] QUrl issueUrl() const;

    /** Opens the issue page in the browser (only its fixed https address). */
    Q_INVOKABLE void openIssuePage() const;

Q_SIGNALS:
    void changed();

private:
    QString m_query;
    QString m_initialCategory;
    QString m_localeName;
};
