#include "Profile/HelpCenterState.h"

#include "Profile/TindrelHelpContent.h"
#include "Theme/TindrelLocalization.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QVariantMap>
#include <QtGui/QDesktopServices>

#ifndef TINDREL_ISSUE_URL
#error "TINDREL_ISSUE_URL is set by the build"
#endif

namespace {

HelpCopy copy(const char *en, const char *zh, const char *ja)
{
    return HelpCopy{QString::fromUtf8(zh), QString::fromUtf8(en), QString::fromUtf8(ja)};
}

} // namespace

HelpCenterState::HelpCenterState(QObject *parent)
    : QObject(parent), m_localeName(TindrelLocalization::preferredLocale().bcp47Name())
{
}

void HelpCenterState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT changed();
}

void HelpCenterState::setInitialCategory(const QString &category)
{
    if (m_initialCategory == category)
        return;
    m_initialCategory = category;
    Q_EMIT changed();
}

void HelpCenterState::setLocaleName(const QString &name)
{
    if (m_localeName == name)
        return;
    m_localeName = name;
    Q_EMIT changed();
}

QVariantList HelpCenterState::sections() const
{
    const QLocale locale(m_localeName);
    const auto categories = TindrelHelpContent::search(
        m_query, locale, m_initialCategory.isEmpty() ? std::nullopt : std::optional(m_initialCategory));
    QVariantList sections;
    for (const HelpCategory &category : categories) {
        QVariantList articles;
        for (const HelpArticle &article : category.articles)
            articles.append(QVariantMap{{QStringLiteral("id"), article.id},
                                        {QStringLiteral("title"), article.title.value(m_localeName)},
                                        {QStringLiteral("body"), article.body.value(m_localeName)}});
        sections.append(QVariantMap{{QStringLiteral("id"), category.id},
                                    {QStringLiteral("title"), category.title.value(m_localeName)},
                                    {QStringLiteral("symbol"), category.symbol},
                                    {QStringLiteral("articles"), articles}});
    }
    return sections;
}

bool HelpCenterState::showsNoResults() const
{
    return sections().isEmpty();
}

QString HelpCenterState::noResultsTitle() const
{
    return copy("No Results for “%1”", "没有“%1”的结果", "“%1”の検索結果はありません").value(m_localeName).arg(m_query.trimmed());
}

QString HelpCenterState::noResultsHint() const
{
    return copy("Check the spelling or try a new search.", "请检查拼写或尝试新的搜索。", "スペルを確認するか、別の言葉で検索してください。")
        .value(m_localeName);
}

QString HelpCenterState::centreTitle() const
{
    return copy("Help Center", "帮助中心", "ヘルプセンター").value(m_localeName);
}

QString HelpCenterState::searchPrompt() const
{
    return copy("Search help", "搜索问题", "ヘルプを検索").value(m_localeName);
}

QString HelpCenterState::introduction() const
{
    return copy("Keep plans, courses, and school information in one place. Choose a question for a short answer.",
                "让计划、课程和学校信息各归其位。选择一个问题，几步就能找到答案。",
                "予定、科目、学校の情報をひとつに。質問を選ぶと、簡潔な回答を確認できます。")
        .value(m_localeName);
}

QString HelpCenterState::reportLinkTitle() const
{
    return copy("Report an issue", "反馈问题", "問題を報告").value(m_localeName);
}

QString HelpCenterState::doneTitle() const
{
    return copy("Done", "完成", "完了").value(m_localeName);
}

QString HelpCenterState::articlePageTitle() const
{
    return copy("Help", "帮助", "ヘルプ").value(m_localeName);
}

QString HelpCenterState::versionText() const
{
    const QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        return {};
    const QString text = tr("Tindrel %@");
    return TindrelLocalization::format(text, version);
}

QUrl HelpCenterState::issueUrl() const
{
    return QUrl(QStringLiteral(TINDREL_ISSUE_URL));
}

void HelpCenterState::openIssuePage() const
{
    const QUrl url = issueUrl();
    if (url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        QDesktopServices::openUrl(url);
}

#include "moc_HelpCenterState.cpp"
