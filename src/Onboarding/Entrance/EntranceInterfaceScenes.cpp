#include "Onboarding/Entrance/EntranceInterfaceScenes.h"

#include "Onboarding/Entrance/EntranceTimeline.h"

using namespace EntranceTimeline;

namespace EntranceInterfaceScenes {

std::vector<Showing> schedule(double t)
{
    struct Row
    {
        Scene scene;
        double start;
        double end;
        double ramp; // 0: the home screen's own fade
    };
    static constexpr Row rows[] = {
        {Scene::phoneHome, -1e9, 1.12, 0},
        {Scene::courses, 0.95, 2.55, 0.19},
        {Scene::macChrome, 2.1, 7.6, 0.3},
        {Scene::messages, 2.3, 3.78, 0.22},
        {Scene::calendar, 3.85, 4.9, 0.2},
        {Scene::taskTable, 4.68, 6.1, 0.2},
        {Scene::inspector, 5.05, 6.2, 0.2},
        {Scene::courseContext, 6.0, 6.85, 0.12},
        {Scene::syncSupport, 6.48, 8.45, 0.12},
        {Scene::phoneTasks, 8.08, 8.7, 0.12},
        {Scene::phoneTask, 8.55, 9.6, 0.12},
    };
    std::vector<Showing> showing;
    for (const Row &row : rows) {
        if (!(t >= row.start && t < row.end))
            continue;
        const double opacity = row.scene == Scene::phoneHome ? 1 - smooth(t, 0.95, 1.12)
                                                             : visibility(t, row.start, row.end, row.ramp);
        showing.push_back({row.scene, opacity});
    }
    return showing;
}

double dark(double t)
{
    return smooth(t, 1.8, 2.65) * (1 - smooth(t, 7.25, 7.95));
}

double messagesCentreY(double t)
{
    return 467 - 18 * out(t, 2.65, 2.88) + 72 * smooth(t, 3.08, 3.32);
}

double messagesHeroBand(double t)
{
    return 88 + 145 * smooth(t, 3.08, 3.32);
}

double inspectorOffset(double t)
{
    return 80 * (1 - out(t, 5.08, 5.45));
}

QString chipTime(const QString &deadline)
{
    const QString separator = QStringLiteral(" · ");
    const qsizetype at = deadline.lastIndexOf(separator);
    return at < 0 ? deadline : deadline.mid(at + separator.size());
}

double phoneTaskLift(double t)
{
    return 470 * smooth(t, 8.58, 8.98);
}

double phoneTaskRowShift(double t, int id)
{
    return 70 * (1 - out(t, 8.16 + 0.015 * id, 8.5));
}

} // namespace EntranceInterfaceScenes
