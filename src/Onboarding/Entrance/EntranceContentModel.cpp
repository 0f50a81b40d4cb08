#include "Onboarding/Entrance/EntranceContentModel.h"

namespace EntranceContentModel {

std::span<const EntranceTaskModel> tasks()
{
    static const std::array<EntranceTaskModel, 9> list{{
        {0, QStringLiteral("Comparing Perspectives"), QStringLiteral("Global Perspectives"), TaskType::assignment,
         QStringLiteral("Sep 24 · 7:30 AM"), 24, 5},
        {1, QStringLiteral("Evaluating Evidence"), QStringLiteral("Global Perspectives"), TaskType::assignment,
         QStringLiteral("Sep 24 · 9:25 AM"), 24, 2},
        {2, QStringLiteral("Logical Fallacies"), QStringLiteral("Global Perspectives"), TaskType::revision,
         QStringLiteral("Sep 22 · 3:05 PM"), 22, 1},
        {3, QStringLiteral("Motion Lab Report"), QStringLiteral("Physics"), TaskType::practical,
         QStringLiteral("Sep 23 · 7:30 AM"), 23, 6},
        {4, QStringLiteral("Measurement & Safety"), QStringLiteral("Chemistry"), TaskType::practical,
         QStringLiteral("Sep 25 · 10:00 AM"), 25, 3},
        {5, QStringLiteral("Functions Quiz"), QStringLiteral("Mathematics"), TaskType::exam,
         QStringLiteral("Sep 26 · 1:20 PM"), 26, 0},
        {6, QStringLiteral("描写训练：《雨巷》"), QStringLiteral("Chinese"), TaskType::assignment,
         QStringLiteral("Sep 21 · 1:00 PM"), 21, 7},
        {7, QStringLiteral("Digital Life · Exam Practice"), QStringLiteral("English"), TaskType::exam,
         QStringLiteral("Sep 27 · 10:30 AM"), 27, 4},
        {8, QStringLiteral("术语阅读练习"), QStringLiteral("Chinese"), TaskType::revision,
         QStringLiteral("Sep 25 · 9:25 AM"), 25, 7},
    }};
    return list;
}

std::span<const EntranceCourseModel> courses()
{
    static const std::array<EntranceCourseModel, 6> list{{
        {0, QStringLiteral("Global Perspectives"), QStringLiteral("Ilse Varrow"), 82},
        {1, QStringLiteral("Physics"), QStringLiteral("Owen Castell"), 60},
        {2, QStringLiteral("Chemistry"), QStringLiteral("Idris Haddad"), 83},
        {3, QStringLiteral("Mathematics"), QStringLiteral("Dr. Okafor"), 100},
        {4, QStringLiteral("English"), QStringLiteral("Simon Pell"), 100},
        {5, QStringLiteral("Chinese"), QStringLiteral("Lin Zhou"), 70},
    }};
    return list;
}

std::span<const EntranceMessageModel> messages()
{
    static const std::array<EntranceMessageModel, 7> list{{
        {0, QStringLiteral("New Task · Comparing Perspectives"), QStringLiteral("Ilse Varrow"),
         QStringLiteral("Due Sep 24 · 7:30 AM")},
        {1, QStringLiteral("Task Updated · Motion Lab Report"), QStringLiteral("Owen Castell"),
         QStringLiteral("Room changed · Lab 204")},
        {2, QStringLiteral("Feedback · Digital Life"), QStringLiteral("Simon Pell"),
         QStringLiteral("New feedback is available")},
        {3, QStringLiteral("Discussion · Water and Communities"), QStringLiteral("Mei Chen"),
         QStringLiteral("2 new replies")},
        {4, QStringLiteral("Reminder · Functions Quiz"), QStringLiteral("Dr. Okafor"),
         QStringLiteral("Tomorrow · 1:20 PM")},
        {5, QStringLiteral("New Task · 描写训练：《雨巷》"), QStringLiteral("Lin Zhou"), QStringLiteral("Due Friday")},
        {6, QStringLiteral("New Task · Measurement & Safety"), QStringLiteral("Chemistry"),
         QStringLiteral("Due Sep 26")},
    }};
    return list;
}

std::span<const int> progressOrder()
{
    static constexpr std::array<int, 6> order{2, 5, 4, 0, 3, 1};
    return order;
}

std::span<const EntranceSyncCount> syncCounts()
{
    static const std::array<EntranceSyncCount, 6> list{{
        {QStringLiteral("Courses"), QStringLiteral("12")},
        {QStringLiteral("New Tasks"), QStringLiteral("1")},
        {QStringLiteral("Updated Tasks"), QStringLiteral("2")},
        {QStringLiteral("Messages"), QStringLiteral("1")},
        {QStringLiteral("Timetable"), QStringLiteral("44")},
        {QStringLiteral("Needs Review"), QStringLiteral("0")},
    }};
    return list;
}

} // namespace EntranceContentModel
