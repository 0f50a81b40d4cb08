// Writes a learning space with <count> tasks into <data folder>/Tindrel: the store file and the
// learning profile, as a student who has used the application for years would have them.
#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_seed_store <data folder> <count>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("Tindrel"));
    const int count = QString::fromLatin1(argv[2]).toInt();
    QDir().mkpath(folder);
    auto container = ModelContainer::open(folder + QStringLiteral("/Tindrel.store"), TindrelPersistence::models());
    if (!container) {
        std::fprintf(stderr, "%s\n", qPrintable(container.error().description()));
        return 1;
    }
    ModelContext &context = *container.value()->mainContext();
    const QStringList subjects{"Physics HL", "Mathematics AA HL", "English B SL", "TOK", "EE", "CAS"};
    for (int i = 0; i < count; ++i) {
        auto task = std::make_unique<TindrelTask>(
            QUuid::createUuid(), QStringLiteral("Task %1").arg(i), subjects.at(i % subjects.size()),
            TaskType(TaskType::allCases()[size_t(i % 10)]), Date(800'000'000.0 + i * 3600.0), true, true,
            ProgressState::percentage((i % 10) / 10.0), QStringLiteral("Notes for task %1").arg(i),
            Date(790'000'000.0 + i * 60.0), i % 3 == 0, std::nullopt, i % 3, std::nullopt);
        task->setIsPinned(i % 500 == 0);
        context.insert(std::move(task));
    }
    if (auto saved = context.save(); !saved) {
        std::fprintf(stderr, "%s\n", qPrintable(saved.error().description()));
        return 1;
    }
    QFile profile(folder + QStringLiteral("/LearningProfile.json"));
    if (!profile.open(QIODevice::WriteOnly))
        return 1;
    profile.write("{\"name\":\"Ana Lima\",\"curriculum\":\"ib\",\"subjects\":[\"Physics HL\",\"TOK\",\"EE\",\"CAS\"],"
                  "\"extraLearning\":[],\"completedTasks\":0,\"totalTasks\":0}");
    return 0;
}
