#pragma once

#include "Theme/TindrelQmlSingleton.h"
#include "WritingProcess/UI/WritingFileRevealer.h"
#include "WritingProcess/WritingProcessController.h"

class WritingThumbnailCache;

struct WritingProcessRecorderSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(WritingProcessController, WritingProcessRecorder)
};

struct WritingFileRevealerSingleton
{
    Q_GADGET
    TINDREL_QML_SINGLETON(WritingFileRevealer, WritingFileRevealer)
};

namespace WritingProcessQml {

/** Hands `engine` the recorder, the file revealer and the frame picture providers over `cache`; none owned. */
void install(QQmlEngine &engine, WritingProcessController *recorder, WritingFileRevealer *revealer,
             WritingThumbnailCache *cache);

} // namespace WritingProcessQml
