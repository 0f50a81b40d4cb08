#include "WritingProcess/UI/WritingProcessQml.h"

#include "WritingProcess/UI/WritingFrameImageProvider.h"

namespace WritingProcessQml {

void install(QQmlEngine &engine, WritingProcessController *recorder, WritingFileRevealer *revealer,
             WritingThumbnailCache *cache)
{
    TindrelQml::provide(engine, recorder);
    TindrelQml::provide(engine, revealer);
    engine.addImageProvider(QLatin1String(WritingFrameImageProvider::thumbnailId),
                            new WritingFrameImageProvider(cache, WritingFrameImageProvider::Kind::thumbnail));
    engine.addImageProvider(QLatin1String(WritingFrameImageProvider::fullId),
                            new WritingFrameImageProvider(cache, WritingFrameImageProvider::Kind::full));
}

} // namespace WritingProcessQml

#include "moc_WritingProcessQml.cpp"
