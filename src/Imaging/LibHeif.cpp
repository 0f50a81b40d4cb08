#include "Imaging/LibHeif.h"

#include <QtCore/QStringList>

#include <dlfcn.h>

namespace LibHeif {

namespace {

struct Opened
{
    Functions functions;
    QString error;
};

const Opened &opened()
{
    static const Opened result = [] {
        Opened loaded;
        void *handle = dlopen(TINDREL_LIBHEIF_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            loaded.error = QStringLiteral("HEIC pictures need libheif, which could not be loaded: %1")
                               .arg(QString::fromLocal8Bit(dlerror()));
            return loaded;
        }
        QStringList missing;
#define TINDREL_LIBHEIF_FIND(name) \
    if (!(loaded.functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)))) \
        missing.append(QStringLiteral(#name));
        TINDREL_LIBHEIF_FUNCTIONS(TINDREL_LIBHEIF_FIND)
#undef TINDREL_LIBHEIF_FIND
        if (!missing.isEmpty())
            loaded.error = QStringLiteral("The installed libheif lacks %1").arg(missing.join(QStringLiteral(", ")));
        // Kept open for the life of the process, as a linked library would be.
        return loaded;
    }();
    return result;
}

} // namespace

const Functions *functions()
{
    const Opened &library = opened();
    return library.error.isEmpty() ? &library.functions : nullptr;
}

QString error() { return opened().error; }

} // namespace LibHeif
