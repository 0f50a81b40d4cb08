#include "LanguageModel/Blas.h"

#include "LanguageModel/Error.h"

#include <dlfcn.h>

#include <string>

namespace lm {

namespace {

Blas openLibrary()
{
    void *handle = dlopen(TINDREL_OPENBLAS_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Error(std::string("OpenBLAS could not be loaded: ") + dlerror());
    Blas blas;
    blas.sgemm = reinterpret_cast<decltype(blas.sgemm)>(dlsym(handle, "cblas_sgemm"));
    blas.setThreadCount = reinterpret_cast<decltype(blas.setThreadCount)>(dlsym(handle, "openblas_set_num_threads"));
    if (!blas.sgemm || !blas.setThreadCount)
        throw Error(std::string(TINDREL_OPENBLAS_SONAME " lacks cblas_sgemm or openblas_set_num_threads"));
    // Kept open for the life of the process, as a linked library would be.
    return blas;
}

} // namespace

const Blas &Blas::library()
{
    // A failed open throws out of the initialiser, so the next call tries again.
    static const Blas blas = openLibrary();
    return blas;
}

} // namespace lm
