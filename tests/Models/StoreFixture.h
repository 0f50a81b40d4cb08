#pragma once

#include "Models/ModelContainer.h"
#include "Models/TindrelPersistence.h"
#include "Models/TindrelTask.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

/** A store file in a fresh temporary folder, opened as often as a test needs. */
struct StoreFixture
{
    QTemporaryDir dir;

    [[nodiscard]] QString path() const { return QDir(dir.path()).filePath(QStringLiteral("Tindrel.store")); }

    [[nodiscard]] std::unique_ptr<ModelContainer> open() const
    {
        auto container = ModelContainer::open(path(), TindrelPersistence::models());
        if (!container) {
            qWarning() << container.error().description();
            return nullptr;
        }
        return std::move(container.value());
    }

    [[nodiscard]] QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

/** A percentage-tracked assignment with the given title, created at a fixed moment. */
inline std::unique_ptr<TindrelTask> makeTask(const QString &title, double created = 1000.0)
{
    return std::make_unique<TindrelTask>(QUuid::createUuid(), title, QStringLiteral("Physics"), TaskType::assignment,
                                         std::nullopt, false, true, ProgressState::percentage(0.25), QString(),
                                         Date(created), false, std::nullopt, 1, std::nullopt);
}
