#include "WritingProcess/WritingLibAv.h"

#include <QtCore/QStringList>

#include <dlfcn.h>

#include <vector>

namespace WritingLibAv {

namespace {

const Functions *opened = nullptr;

} // namespace

QString open()
{
    static const QString failure = [] {
        static Functions av;
        std::vector<void *> handles;
        for (const char *library : {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
                                    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
                                    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
                                    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR)}) {
            void *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                return QStringLiteral("the video libraries could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
            handles.push_back(handle);
        }
        const auto find = [&handles](const char *name) -> void * {
            for (void *handle : handles)
                if (void *symbol = dlsym(handle, name))
                    return symbol;
            return nullptr;
        };
        QStringList missing;
#define TINDREL_LIBAV_FIND(name) \
    if (!(av.name = reinterpret_cast<decltype(av.name)>(find(#name)))) \
        missing.append(QStringLiteral(#name));
        TINDREL_LIBAV_FUNCTIONS(TINDREL_LIBAV_FIND)
#undef TINDREL_LIBAV_FIND
        if (!missing.isEmpty())
            return QStringLiteral("the video libraries lack %1").arg(missing.join(QStringLiteral(", ")));
        // Kept open for the life of the process, as linked libraries would be.
        opened = &av;
        return QString();
    }();
    return failure;
}

const Functions &functions() { return *opened; }

QString errorText(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    functions().av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

} // namespace WritingLibAv
