#include "Onboarding/OnboardingCopy.h"

#include <QtCore/QCoreApplication>

OnboardingCopy::OnboardingCopy(QObject *parent) : QObject(parent)
{
    m_language = languageOf(QLocale::system());
}

void OnboardingCopy::setLocaleName(const QString &name)
{
    if (name == m_localeName)
        return;
    m_localeName = name;
    m_language = languageOf(name.isEmpty() ? QLocale::system() : QLocale(name));
    Q_EMIT localeChanged();
}

OnboardingCopy::Language OnboardingCopy::languageOf(const QLocale &locale)
{
    switch (locale.language()) {
    case QLocale::Chinese: return Language::chinese;
    case QLocale::Japanese: return Language::japanese;
    default: return Language::english;
    }
}

const std::array<OnboardingCopy::Entry, 8> &OnboardingCopy::entries()
{
    // The English texts are catalogue keys too, so the Japanese catalogue can be checked against them.
    static const std::array<Entry, 8> list{{
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Your learning, brought together."), "把学习，清晰地放在一起。",
         "学びを、ひとつの場所に。"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Tasks, courses and progress. One clear place to plan your next step."),
         "任务、课程与学习进度。清晰安排下一步。", "タスク、コース、学習の進捗。次の一歩をわかりやすく。"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Make room for what matters"), "把重点放在眼前", "大切なことを、目の前に"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Deadlines, daily plans and task progress, together."),
         "截止日期、每天的计划与任务进度，一起掌握。", "期限、日々の予定、タスクの進捗をまとめて確認。"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "See your learning clearly"), "看清每一门课程", "コースごとの学びを確認"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Courses, grades and your latest timetable."),
         "课程、成绩与最新时间表，随时查看。", "コース、成績、最新の時間割をいつでも確認。"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Stay connected to your week"), "了解这一周的状态", "今週の状況を把握"},
        {QT_TRANSLATE_NOOP("OnboardingCopy", "Recent attendance and course messages in one place."),
         "最近七天出勤与课程消息，不错过重要更新。", "最近7日間の出席とコースのメッセージをひとつに。"},
    }};
    return list;
}

QString OnboardingCopy::text(int index) const
{
    const Entry &entry = entries()[size_t(index)];
    switch (m_language) {
    case Language::chinese: return QString::fromUtf8(entry.chinese);
    case Language::japanese: return QString::fromUtf8(entry.japanese);
    case Language::english: break;
    }
    return QString::fromUtf8(entry.english);
}

#include "moc_OnboardingCopy.cpp"
