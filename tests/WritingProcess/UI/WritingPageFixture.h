#pragma once

#include "../WritingProcessFakes.h"

#include "WritingProcess/WritingProcessController.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>

/**
 * A recorder over a folder of generated projects: the frames are real JPEG files, each a flat
 * colour with its number drawn in, written through the storage the recorder reads.
 */
struct WritingPageFixture
{
    QTemporaryDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(Date::fromDateTime(
        QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC)));
    std::shared_ptr<FakeScreenCapture> capture = std::make_shared<FakeScreenCapture>();
    std::unique_ptr<WritingProcessController> recorder;
    /** The stored key-counting consent the recorder reads and writes. */
    bool consent = true;

    [[nodiscard]] WritingProcessStorage storage() const { return WritingProcessStorage(dir.filePath(QStringLiteral("wp"))); }

    /** A project of `count` frames a minute apart; `excluded` lists 1-based numbers left out. */
    WritingProject addProject(const QString &title, int count, QList<int> excluded = {}, bool writeImages = true,
                              QSize imageSize = QSize(64, 40))
    {
        WritingProject project;
        project.id = QUuid::createUuid();
        project.title = title;
        project.createdAt = clock->now();
        project.updatedAt = clock->now().addingSeconds(projects++);
        project.intervalSeconds = 60;
        const WritingProcessStorage store = storage();
        (void)store.ensureDirectories(project.id);
        QByteArray jpeg;
        for (int i = 1; i <= count; ++i) {
            WritingFrame frame;
            frame.id = QUuid::createUuid();
            frame.capturedAt = clock->now().addingSeconds(60.0 * i);
            frame.fileName = WritingProcessStorage::makeFrameFileName(frame.capturedAt, frame.id, QStringLiteral("jpg"));
            frame.width = 2880;
            frame.height = 1800;
            frame.byteSize = 120000;
            frame.isIncluded = !excluded.contains(i);
            if (writeImages) {
                QImage image(imageSize, QImage::Format_RGB32);
                image.fill(QColor::fromHsv((i * 37) % 360, 90, 200));
                image.save(store.frameURL(project.id, frame.fileName), "JPG");
            }
            project.frames.append(frame);
        }
        (void)store.saveProject(project);
        return project;
    }

    WritingProcessController &start()
    {
        WritingProcessEnvironment env;
        env.clock = clock;
        env.capture = capture;
        env.screens = [] { return QList<WritingScreenInfo>(); };
        env.inputMonitor = new FakeInputMonitor;
        env.systemObserver = new WritingSystemObserver;
        env.inputConsent = [this] { return consent; };
        env.setInputConsent = [this](bool value) { consent = value; };
        env.allowHeic = false;
        recorder = std::make_unique<WritingProcessController>(storage(), std::move(env));
        return *recorder;
    }

private:
    int projects = 0;
};
