#pragma once

#include <QtCore/QString>

#include <vector>

/** The schedule of the eleven mock-up scenes of the application's screens. */
namespace EntranceInterfaceScenes {

enum class Scene {
    phoneHome,
    courses,
    macChrome,
    messages,
    calendar,
    taskTable,
    inspector,
    courseContext,
    syncSupport,
    phoneTasks,
    phoneTask,
};

struct Showing
{
    Scene scene;
    double opacity;
};

/** The scenes present at `t` (start included, end excluded), bottom to top, with their opacity. */
[[nodiscard]] std::vector<Showing> schedule(double t);
/** 0 on the light phone, 1 on the dark desktop window. */
[[nodiscard]] double dark(double t);
/** The centre y of the messages page. */
[[nodiscard]] double messagesCentreY(double t);
/** The height of the messages page's blank band where the hero card rests. */
[[nodiscard]] double messagesHeroBand(double t);
/** The inspector's offset to the right of its place. */
[[nodiscard]] double inspectorOffset(double t);
/** The time part of a deadline: what follows the last " · ", or the whole text. */
[[nodiscard]] QString chipTime(const QString &deadline);
/** How far the phone task detail page has scrolled up. */
[[nodiscard]] double phoneTaskLift(double t);
/** How far a phone task-list row with that id stands right of its place. */
[[nodiscard]] double phoneTaskRowShift(double t, int id);

} // namespace EntranceInterfaceScenes
